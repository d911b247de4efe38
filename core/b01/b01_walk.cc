// The walk over a company's accounts, on the common frame of the
// maintenance programs.
#include "core/b01/b01_walk.h"

#include "core/checks.h"
#include "core/frame.h"
#include "core/state.h"

namespace mq::core {

namespace {

bool ofCurrentCompany() {
  return state().B01_Company.value() == state().A01_Parameter.value();
}
// f_ValueAcct answers in RETURN_CODE; the request's own code is kept.
bool valueAccount() {
  return checkAnswer(f_ValueAcct);
}
bool qualifies() {
  return ofCurrentCompany() && valueAccount();
}

}  // namespace

void B01_Start() {
  startRequest(chartTable(), state().B01_StartRecNo, qualifies, &state().B01_Company);
}

void B01_PreviousNext() {
  stepRequest(chartTable(), ofCurrentCompany, valueAccount);
}

}  // namespace mq::core
