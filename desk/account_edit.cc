// Account edits: the search on F2 and the up-down.
#include "desk/account_edit.h"

#include "core/contract.h"
#include "desk/forms.h"
#include "desk/messages.h"
#include "desk/search1.h"
#include "desk/unit0.h"

namespace mq::desk {

void plugAccountEdits(FunctionKeys& keys, const std::vector<AccountEdit>& edits, AccountNamer namer,
                      std::function<bool()> when) {
  for (const AccountEdit& a : edits) {
    Sch1().setTarget(a.id, *a.edit, a.description);
    if (a.upDown) a.upDown->onStep([a](int direction) { stepAccount(a, direction); });
    if (a.description) a.edit->onLeave([a, namer] { showAccountName(a, namer); });
  }
  // The handler holds its own copy of the edits (pointers and ids), so the caller's vector need
  // not outlive this call; the edits' widgets must.
  keys.on(ui::Key::F2, [edits, when](const ui::KeyEvent& key) {
    if (when && !when()) return false;
    for (const AccountEdit& a : edits) {
      // Only the edit holding the focus when F2 is released opens the search, with that edit's own
      // id and field name; with none of them focused the handler answers false.
      if (key.focus != a.edit) continue;
      openSearch(a.id, *a.edit, a.name);
      return true;
    }
    return false;
  });
}

void showAccountName(const AccountEdit& account, const AccountNamer& namer) {
  if (!account.description) return;
  // A text that is not a whole number blanks the label instead of leaving a stale name or calling
  // the namer.
  const std::optional<int64_t> number = readWhole(account.edit->value());
  account.description->setLabel(number ? namer(*number) : "");
}

void stepAccount(const AccountEdit& account, int direction) {
  const std::optional<int64_t> typed =
      wholeNumber(account.edit->value(), account.name, kFormMessages);
  if (!typed) return;
  const int64_t next = ACCT_SPINNER(*typed, direction);
  // A result of 0 or below leaves the edit, the label and the focus as they were.
  if (next <= 0) return;
  account.edit->setValue(std::to_string(next));
  // The label takes its text from the core's chart record, not from the namer.
  if (account.description) account.description->setLabel(core::state().B01_Description.view());
  account.edit->focus();
}

}  // namespace mq::desk
