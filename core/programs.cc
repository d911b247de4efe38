// The programs of the core by table number. Adding a program is one line
// here: its table number and its entry.
#include "core/a01/a01.h"
#include "core/b01/b01.h"
#include "core/b02/b02.h"
#include "core/b03/b03.h"
#include "core/b04/b04.h"
#include "core/b07/b07.h"
#include "core/b99/b99.h"
#include "core/process.h"

namespace mq::core {

namespace {
struct Registration {
  int64_t tableNo;
  ProgramEntry program;
};

// In the order MQ_PROCESS compares the table numbers.
constexpr Registration kPrograms[] = {
    {c_A01, A01_Process},  // system parameters
    {c_B01, B01_Process},  // chart of accounts
    {c_B02, B02_Process},  // general journal
    {c_B03, B03_Process},  // account enquiry and account listing
    {c_B04, B04_Process},  // financial statements
    {c_B07, B07_Process},  // end of year
    {c_B99, B99_Process},
};
}  // namespace

ProgramEntry programFor(int64_t tableNo) {
  for (const Registration& r : kPrograms) {
    if (r.tableNo == tableNo) return r.program;
  }
  return nullptr;
}

}  // namespace mq::core
