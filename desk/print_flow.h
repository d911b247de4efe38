// The print flow of every print dialog: the dialog has moved its ranges and
// options into the core's selection items; the core writes the report; the
// dialog closes and the report display shows the file the core wrote.
#ifndef DESK_PRINT_FLOW_H_
#define DESK_PRINT_FLOW_H_

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "core/contract.h"
#include "desk/unit0.h"
#include "runtime/files/files.h"
#include "ui/form.h"
#include "ui/window.h"

namespace mq::desk {

// Asks the core to print (table, print request, recNo) into `file`. Done
// (0, or 10 from a listing whose walk ran to the end of its rows):
// the dialog closes, Str names the file the core wrote (its own path, so
// the name always matches the file) and the report display opens modally.
// Refused with a message of the core (a report that could not be written):
// the message is shown at the form position and the dialog stays open.
// The outcome is returned either way; a refusal without a message is the
// dialog's to map (the statements' codes 1 and 2).
core::Outcome printAndShow(ui::Window& dialog, TableNo table, int64_t recNo,
                           const FileControlBlock& file);

// The report display over the file the core just wrote.
void showPrintFile(const FileControlBlock& file);

// A print dialog: a modal form whose "Print" button checks what was typed,
// moves it into the core's selection items and prints (printAndShow).
class PrintDialog {
 public:
  PrintDialog() = default;
  PrintDialog(const PrintDialog&) = delete;
  PrintDialog& operator=(const PrintDialog&) = delete;
  virtual ~PrintDialog() = default;

  ui::Form& form() { return form_; }
  ui::Window& window() { return form_.window(); }

 protected:
  // The modal form of `layout`, its "bPrint" button calling bPrintClick and
  // each showing calling FormShow.
  void build(ui::Bounds bounds, std::string_view title, std::span<const ui::Place> layout);
  // What the dialog opens with each time it is shown; nothing by default.
  virtual void FormShow() {}
  virtual void bPrintClick() = 0;

  // An edit of the dialog and its field's name, as the dialog labels it.
  struct NamedEdit {
    const char* edit;
    std::string_view name;
  };
  // The whole numbers typed into `edits`, in order; none once one of them
  // holds no whole number, which has been said at the form's place.
  std::optional<std::vector<int64_t>> wholeNumbers(std::initializer_list<NamedEdit> edits);

  ui::Form form_;
};

// Whether a range's end is not below its start; when it is, `refusal` is
// said at the form's place.
bool inOrder(int64_t start, int64_t end, std::string_view refusal);

}  // namespace mq::desk

#endif  // DESK_PRINT_FLOW_H_
