// Where a view of a journal row (Table::view) shows the fields that the
// core's walks over the journal look at.
#ifndef CORE_JOURNAL_SCAN_H_
#define CORE_JOURNAL_SCAN_H_

#include "runtime/tables/tables.h"

namespace mq {
class Record;
}  // namespace mq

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

#endif  // CORE_JOURNAL_SCAN_H_
