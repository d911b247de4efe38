// What the panel's inputs put into the core's fields. A number or an amount
// goes in only when its field holds it exactly as typed; otherwise the user
// is told what the field takes, naming it as the window labels it, and no
// request is made. Texts go in cut or padded to their field's width
// (frontend::putText).
#ifndef PANEL_INPUTS_H_
#define PANEL_INPUTS_H_

#include <string_view>

#include "runtime/common/item.h"

namespace mq::panel {

// A typed number into a number field; a blank input is 0 (a value input
// always shows a number). False, after the message, when the field cannot
// hold it.
bool put_number(Number& field, std::string_view text, std::string_view name);

// A typed amount into the text mirror of its amount field (w_B02_Value for
// B02_Value ...), which the core's save converts; a blank input is no
// amount. False, after the message, when the field cannot hold it.
bool put_amount(Word& mirror, const Number& field, std::string_view text, std::string_view name);

}  // namespace mq::panel

#endif  // PANEL_INPUTS_H_
