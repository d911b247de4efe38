// The account edits of the journal, the enquiry and the listing dialog:
// five digits, an up-down beside each that steps through the current
// company's value accounts, and F2 that opens the account search from it.
// Where an edit has a description label, the label shows the name of the
// account in the edit: looked up again as the edit is left, and taken
// from the account a step or a pick arrives at.
#ifndef DESK_ACCOUNT_EDIT_H_
#define DESK_ACCOUNT_EDIT_H_

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "desk/form_behaviour.h"
#include "ui/widget.h"

namespace mq::desk {

// The name a label shows for an account number: the account's, or empty
// where the form has no such account to show.
using AccountNamer = std::function<std::string(int64_t account)>;

struct AccountEdit {
  int64_t id = 0;  // S.ID of the search (search1.h)
  ui::Input* edit = nullptr;
  ui::Label* description = nullptr;
  ui::UpDown* upDown = nullptr;
  // The field's name, as the form labels it.
  std::string_view name = {};
};

// Makes each edit the search's target for its id, plugs its up-down, lets
// F2 released in one of them open the search from it while `when` holds
// (always when it is empty), and has each label show `namer`'s name for
// its edit's number as the edit is left.
void plugAccountEdits(FunctionKeys& keys, const std::vector<AccountEdit>& edits, AccountNamer namer,
                      std::function<bool()> when = {});

// The label shows `namer`'s name for the number in the edit; empty when
// the edit holds no whole number.
void showAccountName(const AccountEdit& account, const AccountNamer& namer);

// An up-down click: the next (+1) or previous (-1) account after the number
// in the edit. Found: the edit shows it, the label its description, and the
// edit takes the focus. None: nothing changes. An edit without a number
// gets the conversion error.
void stepAccount(const AccountEdit& account, int direction);

}  // namespace mq::desk

#endif  // DESK_ACCOUNT_EDIT_H_
