// The system parameters' print dialog: two ranges checked, then the
// listing printed and shown.
#include "desk/system2.h"

#include "core/contract.h"
#include "desk/messages.h"
#include "desk/print_flow.h"
#include "desk/unit0.h"

namespace mq::desk {

namespace {

// Each range edit takes at most two digit characters, so every bound typed here lies between 0 and
// 99.
constexpr ui::Edit kDigits2(std::string_view name) {
  return {.maxBytes = 2, .filter = ui::KeyFilter::digits, .name = name};
}

const ui::Place kSys2[] = {
    {"start_parameterno",
     ui::Kind::input,
     "Parameter No",
     110,
     10,
     30,
     24,
     {},
     kDigits2("Start Parameter No")},
    {"end_parameterno", ui::Kind::input, "to", 170, 10, 30, 24, {}, kDigits2("End Parameter No")},
    {"start_parameter",
     ui::Kind::input,
     "Parameter",
     110,
     45,
     30,
     24,
     {},
     kDigits2("Start Parameter")},
    {"end_parameter", ui::Kind::input, "to", 170, 45, 30, 24, {}, kDigits2("End Parameter")},
    {"bPrint", ui::Kind::button, "Print", 300, 10, 75, 25},
};

}  // namespace

// The defaults cover parameter numbers 1 to 3 and parameters 1 to 99.
void TSys2::create() {
  build(kBounds, "Print System Parameters", kSys2);
  form_.input("start_parameterno").setValue("1");
  form_.input("end_parameterno").setValue("3");
  form_.input("start_parameter").setValue("1");
  form_.input("end_parameter").setValue("99");
}

void TSys2::bPrintClick() {
  core::CoreState& s = core::state();
  // The answer holds the four values in the order listed, so r[0] and r[1] are the
  // parameter-number range and r[2] and r[3] the parameter range; an empty answer ends the click
  // with nothing printed.
  const std::optional<std::vector<int64_t>> range =
      wholeNumbers({{"start_parameterno", "Start Parameter No"},
                    {"end_parameterno", "End Parameter No"},
                    {"start_parameter", "Start Parameter"},
                    {"end_parameter", "End Parameter"}});
  if (!range) return;
  const std::vector<int64_t>& r = *range;
  // Both ranges are checked before any work item is written, so a refused range leaves the
  // previous ranges in the core untouched.
  if (!inOrder(r[0], r[1], "End Parameter No cannot be less then Start Parameter No") ||
      !inOrder(r[2], r[3], "End Parameter cannot be less then Start Parameter")) {
    return;
  }
  // The ranges go into the core's work items before printAndShow, so the parameters listing it
  // prints sees them.
  s.n_StartParmNo.setValue(r[0]);
  s.n_EndParmNo.setValue(r[1]);
  s.n_StartParm.setValue(r[2]);
  s.n_EndParm.setValue(r[3]);
  printAndShow(window(), TableNo::parameters, 0, s.A01_PRINT);
}

}  // namespace mq::desk
