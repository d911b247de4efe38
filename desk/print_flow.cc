// A print request, then the display of the file it wrote.
#include "desk/print_flow.h"

#include "desk/forms.h"
#include "desk/messages.h"

namespace mq::desk {

core::Outcome printAndShow(ui::Window& dialog, TableNo table, int64_t recNo,
                           const FileControlBlock& file) {
  const core::Outcome printed = mq_Call(table, RequestCode::print, recNo);
  // A listing that walks its rows to the end answers the walk's last code:
  // its report is written all the same.
  const bool written =
      printed.ok() || (printed.code == core::code::rows::kNoFurtherRow && printed.message.empty());
  if (!written) {
    showCoreMessage(printed, kFormMessages);
    return printed;
  }
  dialog.hide();
  showPrintFile(file);
  return printed;
}

void showPrintFile(const FileControlBlock& file) {
  unit0().Str = file.path();
  Dsp1().window().showModal();
}

void PrintDialog::build(ui::Bounds bounds, std::string_view title,
                        std::span<const ui::Place> layout) {
  form_.create(bounds, title, {.modal = true}, layout);
  form_.button("bPrint").onClick([this] { bPrintClick(); });
  window().onShow([this] { FormShow(); });
}

std::optional<std::vector<int64_t>> PrintDialog::wholeNumbers(
    std::initializer_list<NamedEdit> edits) {
  std::vector<int64_t> values;
  for (const NamedEdit& e : edits) {
    const std::optional<int64_t> value =
        wholeNumber(form_.input(e.edit).value(), e.name, kFormMessages);
    if (!value) return std::nullopt;
    values.push_back(*value);
  }
  return values;
}

bool inOrder(int64_t start, int64_t end, std::string_view refusal) {
  if (end >= start) return true;
  inform(refusal, kFormMessages);
  return false;
}

}  // namespace mq::desk
