// The minimal main window's table of the core's items.
#include "desk/linux/unit0.h"

#include <string>

#include "core/contract.h"
#include "frontend/fields.h"
#include "runtime/common/common.h"

namespace mq::desk {

namespace {

CoreItems items;

// The width of each text field of the table; 0 for a number field.
constexpr std::array<size_t, field::kCount> kTextWidth = {0, 0, 0, 30, 8, 10};
constexpr size_t kDateWidth = 10;

// The field-address request's answer for (table, field), checked to be of
// the kind the window reads it as.
Item* addressOf(core::TableNo table, int fieldNo, size_t textWidth) {
  Item* item = core::fieldItem(table, fieldNo);
  const bool right =
      item != nullptr &&
      (textWidth == 0 ? item->isNumber()
                      : item->isWord() && static_cast<Word*>(item)->length() == textWidth);
  if (!right) {
    _SYSERROR("The field-address request answered no " +
              std::string(textWidth == 0 ? "number" : "text") + " for field " +
              std::to_string(fieldNo) + " of table " + std::to_string(static_cast<int64_t>(table)));
  }
  return item;
}

}  // namespace

CoreItems& coreItems() {
  return items;
}

void MQ_GetAddress() {
  for (int n = 1; n <= field::kCount; ++n) {
    items.fields[n - 1] = addressOf(core::TableNo::parameters, n, kTextWidth[n - 1]);
  }
  // Any table but 1 answers the date for field 1.
  items.pSysDate = addressOf(core::TableNo::date, 1, kDateWidth);
}

std::string MQ_String_To_Text(const Item* P, int64_t nlength) {
  const auto* text = dynamic_cast<const Word*>(P);
  std::string S(static_cast<size_t>(nlength < 0 ? 0 : nlength), ' ');
  if (text != nullptr) {
    const std::string_view characters = text->view().substr(0, S.size());
    S.replace(0, characters.size(), characters);
  }
  return S;
}

std::string numberText(const Item* P) {
  const auto* number = dynamic_cast<const Number*>(P);
  return number != nullptr ? frontend::numberText(*number) : std::string();
}

}  // namespace mq::desk
