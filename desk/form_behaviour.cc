// Function keys, the two modes, record lists and captions of the desk's forms.
#include "desk/form_behaviour.h"

#include "core/state.h"
#include "runtime/common/typed.h"

namespace mq::desk {

// Map assignment means a second action for the same key replaces the first.
void FunctionKeys::on(ui::Key key, KeyAction action) {
  actions_[key] = std::move(action);
}

// The installed callback holds this, so the FunctionKeys object must stay where it is for as long
// as the window can deliver keys.
void FunctionKeys::install(ui::Window& window) {
  window.onKey([this](const ui::KeyEvent& key) { return handle(key); });
}

void FunctionKeys::onOtherRelease(std::function<void(const ui::KeyEvent&)> observer) {
  observers_.push_back(std::move(observer));
}

void FunctionKeys::ownPresses(ui::Key key) {
  ownedPresses_.insert(key);
}

// A press is consumed only for an owned key. A release goes to the key's action first; when there
// is none, or it answers false, every observer sees the release and it is passed on unconsumed.
bool FunctionKeys::handle(const ui::KeyEvent& key) const {
  if (!key.released) return ownedPresses_.count(key.key) > 0;
  auto found = actions_.find(key.key);
  if (found != actions_.end() && found->second(key)) return true;
  for (const auto& observer : observers_) observer(key);
  return false;
}

// Null buttons and a null list are skipped, so a form without one of them can still use the modes.
void FormModes::keyMode() const {
  for (ui::Widget* w : keys) w->activate();
  for (ui::Widget* w : details) w->deactivate();
  for (ui::Widget* w : {save, remove, cancel}) {
    if (w) w->deactivate();
  }
  if (list) list->activate();
}

void FormModes::detailsMode(bool deleteToo, ui::Widget* first) const {
  for (ui::Widget* w : keys) w->deactivate();
  for (ui::Widget* w : details) w->activate();
  if (save) save->activate();
  if (cancel) cancel->activate();
  // Delete is the only control whose state depends on the caller, such as leaving it off for a
  // record that is not yet stored.
  if (remove) remove->setActive(deleteToo);
  if (list) list->deactivate();
  if (first) first->focus();
}

// Expects the form to already hold controls named ListView, bSave, bDelete, bCancel and Panel3.
// Cancel goes back to key mode through Key_Enable.
void RecordForm::wireRecords() {
  form_.reportList("ListView").onPick([this](int line) { ListViewClick(line); });
  form_.button("bSave").onClick([this] { bSaveClick(); });
  form_.button("bDelete").onClick([this] { bDeleteClick(); });
  form_.button("bCancel").onClick([this] { Key_Enable(); });
  form_.box("Panel3").alignLabelLeftInside();
  modes_.save = &form_.widget("bSave");
  modes_.remove = &form_.widget("bDelete");
  modes_.cancel = &form_.widget("bCancel");
  modes_.list = &form_.widget("ListView");
  // FormCreate: the form sees every key first.
  keys_.on(ui::Key::F5, [this](const ui::KeyEvent&) { return enter(); });
  keys_.on(ui::Key::F3, [this](const ui::KeyEvent&) { return print(); });
  keys_.install(window());
}

std::string whole(int64_t value, size_t width, char fill) {
  std::string text = std::to_string(value);
  if (text.size() >= width) return text;
  // Zeros go after the sign, blanks before it.
  const size_t at = fill == '0' && value < 0 ? 1 : 0;
  text.insert(at, width - text.size(), fill);
  return text;
}

std::string recordCaption(int64_t recNo) {
  return whole(recNo, 3, '0');
}

std::optional<int64_t> recordOfRow(const ui::List& list, int line) {
  // Rows are numbered from 1; the record number is read back from the caption in column 0, and a
  // caption that does not read as a number gives none.
  if (line < 1 || line > list.size()) return std::nullopt;
  int64_t recNo = 0;
  if (!typed::read(list.cell(line, 0), 0, recNo)) return std::nullopt;
  return recNo;
}

void addRecordRow(ui::List& list, int64_t recNo, std::initializer_list<std::string_view> cells) {
  // The caption is held in a local because the row only keeps string_views of it until addRow.
  const std::string caption = recordCaption(recNo);
  std::vector<std::string_view> row{caption};
  row.insert(row.end(), cells.begin(), cells.end());
  list.addRow(row, recNo);
}

void showFirstRow(ui::List& list) {
  if (list.size() > 0) list.showLine(1);
}

void fillYesNo(ui::Choice& combo, bool yes) {
  combo.clear();
  combo.add("Y");
  combo.add("N");
  combo.setValue(yes ? 0 : 1);
}

std::string_view yesNo(const ui::Choice& combo) {
  return combo.value() == 0 ? "Y" : "N";
}

std::string companyCaption(std::string_view title) {
  // The company or group number comes from A01_Parameter of the core state.
  return whole(core::state().A01_Parameter.value(), 2, '0') + std::string(title);
}

}  // namespace mq::desk
