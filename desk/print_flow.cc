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

}  // namespace mq::desk
