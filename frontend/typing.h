// What a key or a paste puts into a field of a window: the one rule of both
// programs, which the window layer asks for every key typed and every text
// pasted into an input (ui::setTypingRule), so that a field holds only what
// its user typed and is never cut without a word.
//
// A number field (one whose keys are filtered, or one that holds a number
// without a filter, as an amount does) takes no minus sign: a minus typed
// or pasted is refused with a message that names the field. A key that
// would take a field past its width is refused with the bell; a paste that
// would take a number past it is refused whole with a message, never cut.
// Keys that a filter does not take are dropped, as the forms' key filters
// drop them. A paste into a number field may bring blanks about the number
// and commas that group its digits in threes, which are left out, and
// nothing else that its keys could not type.
//
// A text field takes one line: a paste keeps its first line, without tabs
// and control characters, as much of it as the field has room for, cut on
// a character boundary of UTF-8; what was left out, the user is told.
#ifndef FRONTEND_TYPING_H_
#define FRONTEND_TYPING_H_

#include "runtime/common/typed.h"

namespace mq::frontend {

typed::Admitted admit(const typed::Field& field, const typed::Entry& entry);

}  // namespace mq::frontend

#endif  // FRONTEND_TYPING_H_
