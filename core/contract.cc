// The front ends' entry over MQ_PROCESS.
#include "core/contract.h"

#include "core/process.h"
#include "runtime/common/common.h"

namespace mq::core {

Number& memberPlace(int place) {
  // Place 1 is element 0 of A01_Members.
  return *state().A01_Members[static_cast<size_t>(place - 1)];
}

namespace {

// Number fields become 0 and Word fields become spaces; any other kind of item keeps its value.
void clear(Record& record) {
  for (Item* field : record.fields()) {
    if (field->isNumber()) {
      static_cast<Number*>(field)->setValue(0);
    } else if (field->isWord()) {
      static_cast<Word*>(field)->fill(' ');
    }
  }
}

}  // namespace

void freshParameterRow() {
  clear(state().A01_Record);
}

void freshAccount() {
  clear(state().B01_Record);
}

void freshEntry() {
  clear(state().B02_Record);
}

Outcome request(TableNo table, RequestCode request, int64_t recNo, int64_t acctNo, int64_t accts) {
  MQ_PROCESS(static_cast<int64_t>(table), static_cast<int64_t>(request), recNo, acctNo, accts);
  // The code comes from RETURN_CODE as the request left it, not from MQ_PROCESS's value.
  return Outcome{returnCode(), lastMessage()};
}

Item* fieldItem(TableNo table, int64_t fieldNo) {
  // The field number travels in the record-number slot, and MQ_PROCESS's untyped result is the
  // field's item.
  return static_cast<Item*>(MQ_PROCESS(static_cast<int64_t>(table), c_Interface, fieldNo, 0, 0));
}

}  // namespace mq::core
