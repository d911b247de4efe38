// ledgerpanel's start-up.
#include "panel/startup.h"

#include <cstdio>
#include <string_view>

#include "core/contract.h"
#include "frontend/session.h"
#include "frontend/typing.h"
#include "panel/dispatch.h"
#include "panel/layout.h"
#include "panel/messages.h"
#include "panel/msgwin/message_window.h"
#include "panel/panes.h"
#include "ui/ui.h"

namespace mq::panel {

namespace {

// Printed to stdout for --help, and to stderr after the error line when the command line is
// refused.
constexpr std::string_view kUsage =
    "usage: ledgerpanel [--message-window] [YEAR]\n"
    "  YEAR              the financial year to open, 1 to 9999 (default: the one today falls\n"
    "                    in, 1 July to 30 June, named by the June);\n"
    "                    a year with no data files here is begun only when the question\n"
    "                    before it is answered Yes\n"
    "  --message-window  show messages and questions in the panel's own message window\n"
    "                    instead of the toolkit's dialogs\n"
    "  --help            show this text\n";

// The refusal quotes the text as typed: an argument "abc" is told as this sentence followed by ",
// not \"abc\"".
constexpr std::string_view kBadYear = "The year must be a whole number from 1 to 9999";

// Before a start, nothing of an earlier one is up.
void hideEverything() {
  // Every PaneId from 0 to kPaneCount - 1 is hidden, so a later start in the same process begins
  // with no pane of the earlier one up.
  for (int i = 0; i < kPaneCount; i++) hide_pane(static_cast<PaneId>(i));
  // The message window is built only on a start in window mode, so it is hidden only once built.
  if (message_window().built()) message_window().window().hide();
}

// The financial year: as given, or the one today falls in.
bool takeYear(const StartOptions& options) {
  PanelState& p = panel();
  // A given year keeps its text as typed; a text yearFromArgument refuses becomes 0, which the
  // return marks as refused.
  if (options.year) {
    p.year_text = *options.year;
    p.year_number = frontend::yearFromArgument(p.year_text).value_or(0);
  } else {
    p.year_number = frontend::financialYearToday();
    p.year_text = std::to_string(p.year_number);
  }
  // A year text "7" gives the heading "7 System".
  p.system_heading = p.year_text + " System";
  return p.year_number != 0;
}

}  // namespace

CommandLine parse_command_line(int argc, const char* const* argv) {
  CommandLine c;
  // A later error replaces an earlier one, and --help wins over any error because panel_main
  // checks it first; "5 6" ends with "one year only, not also 6".
  for (int i = 1; i < argc; i++) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      c.help = true;
    } else if (arg == "--message-window") {
      c.options.mode = MessageMode::window;
    } else if (arg.starts_with("--")) {
      c.error = "unknown option " + std::string(arg);
    } else if (!c.options.year) {
      c.options.year = std::string(arg);
    } else {
      c.error = "one year only, not also " + std::string(arg);
    }
  }
  return c;
}

std::string usage_text() {
  return std::string(kUsage);
}

Started panel_open(const StartOptions& options) {
  hideEverything();
  resetPanelState();
  PanelState& p = panel();
  p.message_mode = options.mode;
  // The key hook and the typing rule are installed before any window or message can take input.
  ui::setKeyHook(dispatch_event);
  ui::setTypingRule(frontend::admit, [](std::string_view why) { tell(why); });

  // The year is only taken here; its refusal waits until the presenter is chosen so that it is
  // told through the chosen one.
  const bool yearTaken = takeYear(options);

  ui::setStyle("base", kPanelGrey, 11);
  if (options.mode == MessageMode::window) {
    // Built before the load: a failed load is told through it.
    if (!message_window().built()) message_window().build();
    ui::setPresenter(&message_window());
  } else {
    ui::setPresenter(nullptr);
  }
  ui::showFatalErrors(kMessageWindowX, kMessageWindowY, kProgramName);

  if (!yearTaken) {
    tell(std::string(kBadYear) + ", not \"" + p.year_text + "\"");
    return Started::badYear;
  }
  if (const std::string question = frontend::newYearQuestion(p.year_number);
      !question.empty() && !confirm(question)) {
    return Started::notWanted;
  }
  const frontend::Opened opened = frontend::openYear(p.year_number);
  if (!opened.ok()) {
    tell("Missing/Full file system", opened.why);
    return Started::loadFailed;
  }
  // The loaded parameter row starts as both the System Parameters row and the company shown.
  p.params_record_no = core::state().A01_Record_NO.value();
  p.company_record_no = p.params_record_no;

  // Panes are installed and built only after a successful load.
  install_panes();
  build_panes();
  p.window_state = kSystemsMenuState;
  open_pane(PaneId::systemsMenu);
  return Started::systemsMenu;
}

int panel_main(int argc, const char* const* argv) {
  const CommandLine c = parse_command_line(argc, argv);
  if (c.help) {
    std::fputs(usage_text().c_str(), stdout);
    return 0;
  }
  if (!c.error.empty()) {
    std::fprintf(stderr, "ledgerpanel: %s\n%s", c.error.c_str(), usage_text().c_str());
    return 2;
  }
  ui::echoMessagesIfAsked();
  const Started started = panel_open(c.options);
  // The event loop runs until the Systems Menu window closes.
  if (started == Started::systemsMenu) return ui::run(*pane(PaneId::systemsMenu).window);
  // The question has had its answer.
  if (started == Started::notWanted) return 1;
  // The message window stays up until it is closed; a dialog has been.
  if (c.options.mode == MessageMode::window) ui::run();
  // Of the outcomes left here, badYear exits 2 and loadFailed exits 1.
  return started == Started::badYear ? 2 : 1;
}

}  // namespace mq::panel
