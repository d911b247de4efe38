// The shared parts of the panel's windows.
#include "panel/layout.h"

#include <string>
#include <utility>

#include "core/contract.h"
#include "frontend/fields.h"
#include "frontend/session.h"
#include "panel/dispatch.h"
#include "panel/inputs.h"
#include "panel/messages.h"
#include "panel/panel.h"
#include "panel/panes.h"

namespace mq::panel {

void menu_entry(ui::RadioButton& entry, std::function<void()> action) {
  entry.setDownFrame(ui::Frame::roundDown);
  // The entry is captured by reference, so the button must outlive the callback set here. An empty
  // action only takes the mark off, as for the General Ledger menu's two entries that have no
  // action.
  entry.onClick([&entry, action = std::move(action)] {
    entry.setValue(false);
    if (action) action();
  });
}

void exit_button(ui::Button& exit) {
  exit.setFrame(ui::Frame::thinUp);
  exit.onClick(exit_window_cb);
}

void title_window(ui::Window& window, std::string_view title, Of of) {
  window.setTitle(title);
  // A system window keeps the plain title set above and gets no show hook.
  if (of == Of::system) return;
  // The title is copied into the lambda because the view passed in need not outlive this call. The
  // company is read on every show, so the title follows the company chosen at that moment.
  window.onShow([&window, title = std::string(title)] {
    window.setTitle(title + " - " + frontend::currentCompany());
  });
}

void DataGroups::key_mode() {
  key->activate();
  detail->deactivate();
  list->activate();
}

void DataGroups::details_mode(bool is_new) {
  key->deactivate();
  detail->activate();
  list->deactivate();
  // `remove` may be null; then only the three groups change.
  if (remove) remove->setActive(!is_new);
}

// Key mode is read from the key group alone. key_mode and details_mode switch key and detail
// together, so the key group's state stands for the mode.
bool DataGroups::in_key_mode() const {
  return key->active();
}

DataGroups build_data_window(ui::Form& form, const DataWindow& w) {
  form.window().onCloseBox(exit_window_cb);
  exit_button(form.button("exit"));
  // Each pair gives a button name in the form and the DataWindow callback that button gets. The
  // names must match the form's places for form.button to find them.
  const std::pair<const char*, void (*)()> buttons[] = {
      {"cancel", w.cancel}, {"delete", w.remove}, {"okay", w.okay}};
  for (const auto& [name, action] : buttons) {
    form.button(name).setFrame(ui::Frame::thinUp);
    form.button(name).onClick(action);
  }
  for (const DataWindow::Heading& heading : w.headings) {
    set_up_heading(form.box(heading.name), heading.align);
  }
  set_up_footer(form.box("footer"));
  set_up_list(form.list("list"), w.widths, w.aligns);
  on_pick_row(form.list("list"), w.picked);
  // The list group and the Delete button always have fixed names; only the key and detail group
  // names come from the caller.
  DataGroups groups{&form.widget(w.keyGroup), &form.widget(w.detailGroup),
                    &form.widget("listGroup"), &form.button("delete")};
  // A data window starts in key mode, so the user enters a key before any details.
  groups.key_mode();
  pane(w.pane).window = &form.window();
  return groups;
}

void set_up_list(ui::List& list, std::span<const int> widths, std::span<const ui::Align> aligns) {
  std::vector<ui::Column> columns;
  // Each width makes one column. Its alignment comes from the same index in `aligns`, and columns
  // past the end of `aligns` are left-aligned. For example, widths {60, 200, 80} with aligns
  // {right} give right, left, left.
  for (size_t i = 0; i < widths.size(); i++) {
    columns.push_back(ui::Column{widths[i], i < aligns.size() ? aligns[i] : ui::Align::left});
  }
  list.setMultiSelect();
  list.setTextColor(ui::Color::blue());
  list.setColumns(std::move(columns));
  list.setStripes(kStripe);
}

void on_pick_row(ui::List& list, std::function<void(int64_t row)> picked) {
  list.onPick([&list, picked = std::move(picked)](int line) {
    if (line <= 0 || line > list.size()) return;
    picked(list.data(line));
  });
}

void set_up_heading(ui::Box& heading, ui::Align align) {
  heading.setFrame(ui::Frame::thinUp);
  ui::alignLabelInside(heading, align);
}

void set_up_footer(ui::Box& footer) {
  footer.setFrame(ui::Frame::thinDown);
  footer.alignLabelLeftInside();
}

void date_into_field(const ui::Input& day, const ui::Input& month, const ui::Input& year,
                     Word& field) {
  frontend::putDate(field, day.value(), month.value(), year.value());
}

void show_date(const Word& date, ui::Input& day, ui::Input& month, ui::Input& year) {
  const frontend::DateParts parts = frontend::dateParts(date);
  day.setValue(parts.day);
  month.setValue(parts.month);
  year.setValue(parts.year);
}

void show_today(ui::Input& day, ui::Input& month, ui::Input& year) {
  // The core's today request leaves the date in w_Date, which show_date then splits into the three
  // inputs.
  call_core(core::TableNo::date, core::RequestCode::today);
  show_date(core::state().w_Date, day, month, year);
}

bool date_is_valid(const ui::Input& day, const ui::Input& month, const ui::Input& year,
                   Word& field) {
  date_into_field(day, month, year, field);
  core::CoreState& s = core::state();
  // When `field` is w_Date itself the copy is skipped. Otherwise the typed date is placed in
  // w_Date before the checkDate request, and the result of that request alone decides the answer.
  if (&field != &s.w_Date) s.w_Date.assign(field.view());
  return call_core(core::TableNo::date, core::RequestCode::checkDate).ok();
}

bool number_into_field(const ui::IntInput& input, Number& field) {
  // A field's name as its label gives it: "Start Year..:" is "Start Year".
  return put_number(field, input.text(), input.name());
}

bool amount_into_field(const ui::Input& input, Word& mirror, const Number& field) {
  std::string text;
  // Only commas are dropped, so "1,234.50" becomes "1234.50". Spaces and any other characters
  // reach put_amount, which decides whether to refuse them.
  for (char c : input.value()) {
    if (c != ',') text += c;
  }
  return put_amount(mirror, field, text, input.name());
}

void set_up_date_inputs(ui::Input& day, ui::Input& month, ui::Input& year) {
  for (ui::Input* part : {&day, &month}) {
    part->setMaxBytes(2);
    part->setFilter(ui::KeyFilter::digits);
  }
  year.setMaxBytes(4);
  year.setFilter(ui::KeyFilter::digits);
  // The label before the day names the date.
  month.setName(day.name());
  year.setName(day.name());
}

}  // namespace mq::panel
