// How every form of the desk behaves: function keys acted on at their
// release through the form's key preview, key mode and details mode of the
// maintenance forms, record lists whose first column is the core's record
// number, and the company caption.
#ifndef DESK_FORM_BEHAVIOUR_H_
#define DESK_FORM_BEHAVIOUR_H_

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "ui/form.h"
#include "ui/list.h"
#include "ui/widget.h"
#include "ui/window.h"

namespace mq::desk {

// The function keys of a form. The form's key preview sees every key
// before its controls; a key with an action is acted on when it is
// released, and the action answers whether it acted, in which case the
// release is consumed. Presses reach the controls as typed (a key filter
// drops what an edit does not take).
class FunctionKeys {
 public:
  // The action gets the key event (its focus tells which control had it).
  using KeyAction = std::function<bool(const ui::KeyEvent&)>;
  void on(ui::Key key, KeyAction action);
  // Sees every release that no action consumed (a key typed into an edit).
  void onOtherRelease(std::function<void(const ui::KeyEvent&)> observer);
  // The presses of `key` are the form's too, and type nothing into the edit
  // that has the focus: a key whose every release the form acts on (the
  // keypad's operators, which drive the calculator wherever the focus is).
  void ownPresses(ui::Key key);
  // Takes over the window's key preview.
  void install(ui::Window& window);
  // What the preview does with one key; true when it is consumed.
  bool handle(const ui::KeyEvent& key) const;

 private:
  std::map<ui::Key, KeyAction> actions_;
  std::set<ui::Key> ownedPresses_;
  std::vector<std::function<void(const ui::KeyEvent&)>> observers_;
};

// The controls of a maintenance form by their part in its two modes.
struct FormModes {
  std::vector<ui::Widget*> keys;     // the key edits
  std::vector<ui::Widget*> details;  // every detail control
  ui::Widget* save = nullptr;
  ui::Widget* remove = nullptr;
  ui::Widget* cancel = nullptr;
  ui::Widget* list = nullptr;

  // Key mode: the key edits and the list usable; the details, Save, Delete
  // and Cancel not.
  void keyMode() const;
  // Details mode: the details, Save and Cancel usable, Delete as asked;
  // the key edits and the list not; the first detail takes the focus.
  void detailsMode(bool deleteToo, ui::Widget* first) const;
};

// A record form (the chart of accounts, the system parameters): its list
// "ListView" of the records, its buttons "bSave", "bDelete" and "bCancel",
// its prompt "Panel3" (kRecordPrompt), and F5 and F3 acted on by the form.
class RecordForm {
 public:
  RecordForm() = default;
  RecordForm(const RecordForm&) = delete;
  RecordForm& operator=(const RecordForm&) = delete;
  virtual ~RecordForm() = default;

  ui::Form& form() { return form_; }
  ui::Window& window() { return form_.window(); }

 protected:
  // Once the form is created: the list's picks, the buttons, F5 and F3
  // wired to the form's own, the buttons and the list put in their modes,
  // the prompt's text at the left, and the form sees every key first.
  void wireRecords();
  virtual void ListViewClick(int line) = 0;
  virtual void bSaveClick() = 0;
  virtual void bDeleteClick() = 0;
  virtual void Key_Enable() = 0;
  // F5 and F3: whether the form acted on them.
  virtual bool enter() = 0;
  virtual bool print() = 0;

  ui::Form form_;
  FunctionKeys keys_;
  FormModes modes_;
};
// The prompt box at the foot of a record form.
inline constexpr ui::Place kRecordPrompt{
    "Panel3", ui::Kind::box,      "(PF5)Enter; (PF3)Print", 10, 607, 595, 25, {},
    {},       ui::Frame::thinDown};

// The caption of a record-list row: the record number with at least three
// digits, zero-filled ("%0.3d").
std::string recordCaption(int64_t recNo);
// The record number a list row's caption names, or none for no row.
std::optional<int64_t> recordOfRow(const ui::List& list, int line);
// One row of a record list: the record's caption, then the other cells.
void addRecordRow(ui::List& list, int64_t recNo, std::initializer_list<std::string_view> cells);
// After a list is filled: its first row scrolled into view when it has one.
void showFirstRow(ui::List& list);

// A form's caption for the company or group chosen: its number with at
// least two digits ("%0.2d"), then the title (" General Journal" gives
// "07 General Journal" for company 7).
std::string companyCaption(std::string_view title);

// What the desk's edits let through: digits only (account numbers, dates,
// units), or digits and the point (amounts and the calculator); `name` is
// the edit's in the typing rule's messages, where its label is a row of
// its own.
constexpr ui::Edit digitEdit(int bytes, std::string_view name = {}) {
  return ui::Edit{.maxBytes = bytes, .filter = ui::KeyFilter::digits, .name = name};
}
constexpr ui::Edit amountEdit(int bytes, std::string_view name = {}) {
  return ui::Edit{.maxBytes = bytes, .filter = ui::KeyFilter::digitsAndPoint, .name = name};
}
// A text of `bytes` bytes at most, named in the typing rule's messages.
constexpr ui::Edit textEdit(int bytes, std::string_view name = {}) {
  return ui::Edit{.maxBytes = bytes, .name = name};
}

// The Y/N options of the print dialogs: the items "Y" and "N", with "Y"
// selected or not; and what one says, "Y" when its first item is selected,
// else "N".
void fillYesNo(ui::Choice& combo, bool yes);
std::string_view yesNo(const ui::Choice& combo);

// A whole number right-aligned in at least `width` characters: blank-filled
// ("%5d") or zero-filled ("%0.3d", zeros after a minus sign).
std::string whole(int64_t value, size_t width, char fill = ' ');

}  // namespace mq::desk

#endif  // DESK_FORM_BEHAVIOUR_H_
