// The account edits of the journal, the enquiry and the listing dialog:
// five digits, an up-down beside each that steps through the current
// company's value accounts, and F2 that opens the account search from it.
// Where an edit has a description label, a step or a pick shows the
// account's description there.
#ifndef DESK_ACCOUNT_EDIT_H_
#define DESK_ACCOUNT_EDIT_H_

#include <cstdint>
#include <functional>
#include <vector>

#include "desk/form_behaviour.h"
#include "ui/widget.h"

namespace mq::desk {

struct AccountEdit {
  int64_t id = 0;  // S.ID of the search (search1.h)
  ui::Input* edit = nullptr;
  ui::Label* description = nullptr;
  ui::UpDown* upDown = nullptr;
};

// Makes each edit the search's target for its id, plugs its up-down, and
// lets F2 released in one of them open the search from it, while `when`
// holds (always when it is empty).
void plugAccountEdits(FunctionKeys& keys, const std::vector<AccountEdit>& edits,
                      std::function<bool()> when = {});

// An up-down click: the next (+1) or previous (-1) account after the number
// in the edit. Found: the edit shows it, the label its description, and the
// edit takes the focus. None: nothing changes. An edit without a number
// gets the conversion error.
void stepAccount(const AccountEdit& account, int direction);

}  // namespace mq::desk

#endif  // DESK_ACCOUNT_EDIT_H_
