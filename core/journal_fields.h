// Where a view of a journal row (Table::view) shows the fields that the
// core's walks over the journal look at: the enquiry, the statements'
// balances and postings, the journal's index.
#ifndef CORE_JOURNAL_FIELDS_H_
#define CORE_JOURNAL_FIELDS_H_

#include "runtime/common/item.h"
#include "runtime/tables/tables.h"

namespace mq::core {

struct JournalFields {
  Table::NumberField company, debit, credit, value, units;
  Table::TextField date, time, narration, reference;
  // The journal record's layout never changes: the places are worked out
  // once, from the record itself, and copied.
  JournalFields();

 private:
  explicit JournalFields(const Record& journal);
};

}  // namespace mq::core

#endif  // CORE_JOURNAL_FIELDS_H_
