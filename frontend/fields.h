// Moving what a person typed into the core's current record and back, the
// same way in every window: texts cut or padded to their field's width,
// numbers and amounts refused before any request when their field cannot
// hold them, dates joined from day, month and year; and the words both
// programs tell their user when a field or a request is refused.
#ifndef FRONTEND_FIELDS_H_
#define FRONTEND_FIELDS_H_

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "core/contract.h"
#include "runtime/common/item.h"
#include "runtime/common/typed.h"

namespace mq::frontend {

// A typed text into a core text field: as much of it as the field's width
// holds, cut on a character boundary of UTF-8, then blanks up to the width.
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
// labels it; empty when the text fits. The field's room is its picture's,
// or one given (a width of an edit, a whole number's places of 0).
std::string refusal(std::string_view fieldName, typed::Fit why, std::string_view picture);
std::string refusal(std::string_view fieldName, typed::Fit why, const typed::Room& room);

// True when a typed text holds nothing but white space (blank, tab, line
// feed, vertical tab, form feed, carriage return), and for an empty text:
// every required-field check of both programs asks this. (What a user
// types or pastes reaches an edit without control characters, so for a
// typed text this is: nothing but blanks.)
bool isBlank(std::string_view text);

// A window's words for a code that a request of the core answered.
struct CodeText {
  int64_t code;
  std::string_view text;
};
// The words for `code` among `texts`; empty when it has none there.
std::string_view textOf(std::span<const CodeText> texts, int64_t code);

// The words that both programs use alike. Where a program's own windows
// word a refusal otherwise, it keeps its own; each program also keeps its
// own order of checks.
namespace words {

// A journal save the core refuses.
inline constexpr CodeText kInvalidDebitAccount{core::code::journal::kNoDebitAccount,
                                               "Invalid Debit Account"};
inline constexpr CodeText kInvalidCreditAccount{core::code::journal::kNoCreditAccount,
                                                "Invalid Credit Account"};
inline constexpr CodeText kInvalidInvestmentAccount{core::code::journal::kNoInvestmentAccount,
                                                    "Invalid Investment Account"};
inline constexpr CodeText kValueCannotBeZero{core::code::journal::kNoValue, "Value cannot be zero"};
inline constexpr CodeText kJournalSave[] = {kInvalidDebitAccount, kInvalidCreditAccount,
                                            kInvalidInvestmentAccount, kValueCannotBeZero};

// A system-parameter row the core refuses to save or to delete.
inline constexpr CodeText kCompanyHasAccounts{
    core::code::parameters::kCompanyHasAccounts,
    "Accounts exist for this Company so it cannot be deleted"};
inline constexpr CodeText kInvalidGSTAccount{core::code::parameters::kNoGSTAccount,
                                             "Invalid GST Account"};
inline constexpr CodeText kGroupNumberTaken{
    core::code::parameters::kGroupNumberTaken,
    "Consolidated Group No must be different to Company No"};

// An account the core refuses to delete: the journal names it.
inline constexpr CodeText kAccountHasTransactions{core::code::chart::kAccountInJournal,
                                                  "Account has active transactions"};

// A statement the core refuses: the special accounts it needs.
inline constexpr CodeText kStatements[] = {
    {core::code::statements::kNoProfitAccounts, "Missing PA or PL Account"},
    {core::code::statements::kNoStockAccounts, "Missing AS,TO or TC Account"},
};

// The date of a new journal entry, refused by the core's date check.
inline constexpr std::string_view kInvalidDate = "Invalid Date";

// Required fields left empty.
inline constexpr std::string_view kEnterDebitAccount = "Please enter a Debit Account No";
inline constexpr std::string_view kEnterCreditAccount = "Please enter a Credit Account No";
inline constexpr std::string_view kEnterDescription = "Please enter a description";

}  // namespace words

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

// Whether the period in w_StartDate and w_EndDate runs forward, its end not
// before its start, in the order in which the core compares dates
// (compareText): a window refuses a period that does not.
bool periodInOrder();

}  // namespace mq::frontend

#endif  // FRONTEND_FIELDS_H_
