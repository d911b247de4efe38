// The core state object and its reset.
#include "core/state.h"

#include <new>

namespace mq::core {

// A field with its own name.
#define NAMED(field)   \
  Record::NamedField { \
#field, &field     \
  }

// Builds every record from its fields' addresses, each paired by NAMED with its own member name;
// the order listed is the order of the row image's columns, with A01_StoredForm last. Each
// _Record_NO reference binds to its record's RecNo, so each record must be declared before its
// reference in CoreState.
CoreState::CoreState()
    : A01_Members{&A01_Company01, &A01_Company02, &A01_Company03, &A01_Company04,
                  &A01_Company05, &A01_Company06, &A01_Company07, &A01_Company08,
                  &A01_Company09, &A01_Company10, &A01_Company11, &A01_Company12},
      A01_Record{NAMED(A01_ParameterNo), NAMED(A01_Parameter),     NAMED(A01_Description),
                 NAMED(A01_Password),    NAMED(A01_LastReference), NAMED(A01_GSTAccount),
                 NAMED(A01_StartYear),   NAMED(A01_UnitPrice),     NAMED(A01_Company01),
                 NAMED(A01_Company02),   NAMED(A01_Company03),     NAMED(A01_Company04),
                 NAMED(A01_Company05),   NAMED(A01_Company06),     NAMED(A01_Company07),
                 NAMED(A01_Company08),   NAMED(A01_Company09),     NAMED(A01_Company10),
                 NAMED(A01_Company11),   NAMED(A01_Company12),     NAMED(A01_StoredForm)},
      A01_Record_NO(A01_Record.RecNo),
      B01_Record{NAMED(B01_Company),     NAMED(B01_AcctNo),
                 NAMED(B01_Description), NAMED(B01_Flag1),
                 NAMED(B01_Flag2),       NAMED(B01_Flag3),
                 NAMED(B01_Flag4),       NAMED(B01_BalanceIndicator),
                 NAMED(B01_CntlAcctNo),  NAMED(B01_Depreciation),
                 NAMED(B01_UnitPrice)},
      B01_Record_NO(B01_Record.RecNo),
      B01_AltIdx_Record{NAMED(B01_AltIdx_AcctNo), NAMED(B01_AltIdx_Company),
                        NAMED(B01_AltIdx_RecNo)},
      B01_AltIdx_Record_NO(B01_AltIdx_Record.RecNo),
      B02_Record{NAMED(B02_Company),      NAMED(B02_TranDate),      NAMED(B02_TranTime),
                 NAMED(B02_DRAcctNo),     NAMED(B02_CRAcctNo),      NAMED(B02_DRCntlAcctNo),
                 NAMED(B02_CRCntlAcctNo), NAMED(B02_Description),   NAMED(B02_Value),
                 NAMED(B02_NoOfUnits),    NAMED(B02_Reference),     NAMED(B02_INVTranType),
                 NAMED(B02_INVAcctNo),    NAMED(B02_INVParcelNo),   NAMED(B02_INVGrouping),
                 NAMED(B02_FrankedAmt),   NAMED(B02_ImputedCredit), NAMED(B02_SUnitPrice),
                 NAMED(B02_SReference)},
      B02_Record_NO(B02_Record.RecNo),
      B03_Record{NAMED(B03_TranRecNo),       NAMED(B03_TranDate),  NAMED(B03_Company),
                 NAMED(B03_DRAcctNo),        NAMED(B03_CRAcctNo),  NAMED(B03_Description),
                 NAMED(B03_Value),           NAMED(B03_NoOfUnits), NAMED(B03_RunningBalance),
                 NAMED(B03_BalanceIndicator)},
      B03_Record_NO(B03_Record.RecNo) {}

#undef NAMED

namespace {
// Static storage for the one state object, constructed on first use and
// rebuilt in place by resetState, so that its address never changes.
alignas(CoreState) unsigned char storage[sizeof(CoreState)];
// Null until the first call of state() or resetState(); from then on it always points into
// storage.
CoreState* current = nullptr;
}  // namespace

CoreState& state() {
  // The first call constructs the object in storage; every later call returns that same object.
  if (current == nullptr) current = new (storage) CoreState();
  return *current;
}

void resetState() {
  // The old object is destroyed before the new one is built, so its members release what they hold
  // and no two objects share storage; with no object yet, this only constructs.
  if (current != nullptr) current->~CoreState();
  // Rebuilding in the same storage keeps the address, so references to its items that the front
  // ends and records hold stay bound to the fresh, initial items.
  current = new (storage) CoreState();
}

}  // namespace mq::core
