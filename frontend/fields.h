// Moving what a person typed into the core's current record and back, the
// same way in every window: texts cut or padded to their field's width,
// numbers and amounts refused before any request when their field cannot
// hold them, dates joined from day, month and year.
#ifndef FRONTEND_FIELDS_H_
#define FRONTEND_FIELDS_H_

#include <string>
#include <string_view>

#include "runtime/common/item.h"
#include "runtime/common/typed.h"

namespace mq::frontend {

// A typed text into a core text field: at most the field's width of its
// characters, then blanks up to the width.
void putText(Word& field, std::string_view text);

// A typed number into a number field, exactly as typed. A text that the
// field's picture cannot hold leaves the field as it was and answers why.
typed::Fit putNumber(Number& field, std::string_view text);

// A typed amount into the text mirror of an amount field (w_B02_Value for
// B02_Value ...), which the core's save converts. Refused like putNumber,
// by the amount field's picture, with the mirror left as it was.
typed::Fit putAmount(Word& mirror, const Number& field, std::string_view text);

// A number field as a window shows it: its value with exactly its places
// ("12", "1.1000").
std::string numberText(const Number& field);

// The message that refuses a typed text, naming the field as the window
// labels it; empty when the text fits.
std::string refusal(std::string_view fieldName, typed::Fit why, std::string_view picture);

// A date field from the day, month and year texts (typed::joinDate), cut or
// padded to the field's width, and the three parts of a date YYYY/MM/DD
// back (characters 9-10, 6-7 and 1-4).
void putDate(Word& field, std::string_view day, std::string_view month, std::string_view year);
struct DateParts {
  std::string day;
  std::string month;
  std::string year;
};
DateParts dateParts(const Word& field);

}  // namespace mq::frontend

#endif  // FRONTEND_FIELDS_H_
