// Where a view of a journal row shows its fields.
#include "core/journal_fields.h"

#include "core/state.h"

namespace mq::core {

// Works out each field's place from the journal record: a number field by the slot its value takes
// among the record's numbers, a text field by its first column and its length, so that a row view
// can find it.
JournalFields::JournalFields(const Record& journal) {
  const CoreState& s = state();
  auto number = [&](const Number& field) { return Table::NumberField{journal.numberPlace(field)}; };
  auto text = [&](const Word& field) {
    return Table::TextField{journal.column(journal.place(field)), field.length()};
  };
  company = number(s.B02_Company);
  debit = number(s.B02_DRAcctNo);
  credit = number(s.B02_CRAcctNo);
  value = number(s.B02_Value);
  units = number(s.B02_NoOfUnits);
  date = text(s.B02_TranDate);
  time = text(s.B02_TranTime);
  narration = text(s.B02_Description);
  reference = text(s.B02_Reference);
}

JournalFields::JournalFields() {
  // Built once, from B02_Record, on the first default construction; every later one copies these
  // places.
  static const JournalFields laidOut(state().B02_Record);
  *this = laidOut;
}

}  // namespace mq::core
