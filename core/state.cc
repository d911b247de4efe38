// The core state object and its reset.
#include "core/state.h"

#include <new>

namespace mq::core {

CoreState::CoreState()
    : A01_Members{&A01_Company01, &A01_Company02, &A01_Company03, &A01_Company04,
                  &A01_Company05, &A01_Company06, &A01_Company07, &A01_Company08,
                  &A01_Company09, &A01_Company10, &A01_Company11, &A01_Company12},
      A01_Record{&A01_ParameterNo,   &A01_Parameter,  &A01_Description, &A01_Password,
                 &A01_LastReference, &A01_GSTAccount, &A01_StartYear,   &A01_UnitPrice,
                 &A01_Company01,     &A01_Company02,  &A01_Company03,   &A01_Company04,
                 &A01_Company05,     &A01_Company06,  &A01_Company07,   &A01_Company08,
                 &A01_Company09,     &A01_Company10,  &A01_Company11,   &A01_Company12,
                 &A01_StoredForm},
      A01_Record_NO(A01_Record.RecNo),
      B01_Record{&B01_Company,    &B01_AcctNo,       &B01_Description, &B01_Flag1,
                 &B01_Flag2,      &B01_Flag3,        &B01_Flag4,       &B01_BalanceIndicator,
                 &B01_CntlAcctNo, &B01_Depreciation, &B01_UnitPrice},
      B01_Record_NO(B01_Record.RecNo),
      B01_AltIdx_Record{&B01_AltIdx_AcctNo, &B01_AltIdx_Company, &B01_AltIdx_RecNo},
      B01_AltIdx_Record_NO(B01_AltIdx_Record.RecNo),
      B02_Record{&B02_Company,       &B02_TranDate,     &B02_TranTime,     &B02_DRAcctNo,
                 &B02_CRAcctNo,      &B02_DRCntlAcctNo, &B02_CRCntlAcctNo, &B02_Description,
                 &B02_Value,         &B02_NoOfUnits,    &B02_Reference,    &B02_INVTranType,
                 &B02_INVAcctNo,     &B02_INVParcelNo,  &B02_INVGrouping,  &B02_FrankedAmt,
                 &B02_ImputedCredit, &B02_SUnitPrice,   &B02_SReference},
      B02_Record_NO(B02_Record.RecNo),
      B03_Record{&B03_TranRecNo,      &B03_TranDate,        &B03_Company, &B03_DRAcctNo,
                 &B03_CRAcctNo,       &B03_Description,     &B03_Value,   &B03_NoOfUnits,
                 &B03_RunningBalance, &B03_BalanceIndicator},
      B03_Record_NO(B03_Record.RecNo) {}

namespace {
// Static storage for the one state object, constructed on first use and
// rebuilt in place by resetState, so that its address never changes.
alignas(CoreState) unsigned char storage[sizeof(CoreState)];
CoreState* current = nullptr;
}  // namespace

CoreState& state() {
  if (current == nullptr) current = new (storage) CoreState();
  return *current;
}

void resetState() {
  if (current != nullptr) current->~CoreState();
  current = new (storage) CoreState();
}

}  // namespace mq::core
