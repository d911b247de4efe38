// Typed numbers and amounts into the core's fields, by the shared rules.
#include "panel/inputs.h"

#include "frontend/fields.h"
#include "panel/messages.h"
#include "panel/panel.h"

namespace mq::panel {

bool put_number(Number& field, std::string_view text, std::string_view name) {
  // A blank input goes in as "0", so an emptied number box stores zero rather than being refused;
  // any other text must fit the field exactly or the user gets the refusal.
  const typed::Fit fit = frontend::putNumber(field, is_blank(text) ? "0" : text);
  if (fit == typed::Fit::fits) return true;
  tell(frontend::refusal(name, fit, field.picture()));
  return false;
}

bool put_amount(Word& mirror, const Number& field, std::string_view text, std::string_view name) {
  if (is_blank(text)) {
    // An empty mirror, not "0", is what stands for no amount when the core's save converts the
    // mirror into B02 fields.
    mirror.assign("");
    return true;
  }
  const typed::Fit fit = frontend::putAmount(mirror, field, text);
  if (fit == typed::Fit::fits) return true;
  tell(frontend::refusal(name, fit, field.picture()));
  return false;
}

}  // namespace mq::panel
