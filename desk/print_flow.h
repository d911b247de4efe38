// The print flow of every print dialog: the dialog has moved its ranges and
// options into the core's selection items; the core writes the report; the
// dialog closes and the report display shows the file the core wrote.
#ifndef DESK_PRINT_FLOW_H_
#define DESK_PRINT_FLOW_H_

#include <cstdint>

#include "core/contract.h"
#include "desk/unit0.h"
#include "runtime/files/files.h"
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

}  // namespace mq::desk

#endif  // DESK_PRINT_FLOW_H_
