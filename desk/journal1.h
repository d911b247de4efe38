// The general journal Jrn1: enters, changes and deletes the dated entries of
// the company chosen on the main window. The "Transaction" tab holds the two
// accounts, the description, value, units and reference; "Investment" the
// investment type, account, parcel and grouping; "Dividends" the franked
// amount and imputed credit. A new entry of a company with a GST account may
// be split for GST as it is saved.
//
// It opens from the sidebar in key mode on today's date (F5 starts a new
// entry on the date typed, a click on a list row opens that entry), and from
// the account enquiry on one entry in details mode (FROM_ENQUIRY), a little
// lower and to the right, with its delete question and answers there too.
#ifndef DESK_JOURNAL1_H_
#define DESK_JOURNAL1_H_

#include <cstdint>
#include <string>
#include <string_view>

#include "desk/account_edit.h"
#include "desk/calculator.h"
#include "desk/form_behaviour.h"
#include "desk/messages.h"
#include "ui/form.h"
#include "ui/widget.h"

namespace mq::desk {

// The investment transaction types 1 to 8: what the type's label says and
// the grouping code it sets.
struct InvestmentType {
  std::string_view description;
  std::string_view grouping;
};
// The type's row, or null for a type outside 1 to 8.
const InvestmentType* investmentType(int64_t type);

class TJrn1 {
 public:
  static constexpr ui::Bounds kBounds{100, 100, 615, 640};
  // Where it stands, and puts its delete question, while it shows an entry
  // opened from the enquiry.
  static constexpr ui::Bounds kFromEnquiryBounds{150, 150, 615, 640};

  void create();
  ui::Form& form() { return form_; }
  ui::Window& window() { return form_.window(); }

  // Opens entry b02_recNo (unit0.h), which the enquiry has set, in details
  // mode, and returns when the journal has closed. Nothing opens, and the
  // answer is false, when the entry cannot be read (or, for record 0, a new
  // entry, when the date edits hold no valid date).
  bool FROM_ENQUIRY();
  bool fromEnquiry() const { return bFromEnquiry; }

 private:
  void FormShow();
  void Key_Enable();
  void Details_Enable();
  void TRAN_LISTVIEW();
  bool GET_TRAN();
  void init_trans();
  bool DETAILS_OKAY();
  void ListViewClick(int line);
  void invtrantype_spinnerClick(int direction);
  void showType(int64_t type);
  void TabSheet3Show();
  void bSaveClick();
  void bDeleteClick();
  void bCancelClick();
  // The entry's fields from the record (after a read).
  void showEntry();

  // The names beside the three account edits (its description label),
  // each that account's.
  void showAccountNames();

  ui::Form form_;
  FunctionKeys keys_;
  FormModes modes_;
  Calculator calc_;
  std::vector<AccountEdit> accounts_;
  bool bFromEnquiry = false;
  // The date and time a new entry was started with (GET_TRAN, init_trans).
  std::string newDate_;
  std::string newTime_;
  // Where the delete question and its answers stand.
  MessagePlace mess_ = kFormMessages;
};

}  // namespace mq::desk

#endif  // DESK_JOURNAL1_H_
