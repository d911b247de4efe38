// Window test kit: drives FLTK windows from inside a test program the way a
// user would (clicks at positions, key presses, typing, menu picks) and reads
// back what the windows show. Any program built on FLTK can use it; tests
// find widgets by what the user sees (their label or their place in the
// window), not by the program's variables.
//
// Window tests run on a private X display that the kit's test main starts
// (see private_display.h), never on the user's screen.
#ifndef TESTS_WINDOW_WINDOW_KIT_H_
#define TESTS_WINDOW_WINDOW_KIT_H_

#include <FL/Fl.H>
#include <FL/Fl_Browser.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Menu_Bar.H>
#include <FL/Fl_Widget.H>
#include <FL/Fl_Window.H>

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace windowkit {

// Lets the toolkit handle everything pending (mapping, drawing).
void settle();

// The windows that are shown, topmost first.
std::vector<Fl_Window*> shownWindows();
// The shown window with exactly this size, or null.
Fl_Window* shownWindowSized(int w, int h);

// The first widget under `root` (depth first, root included) that satisfies
// the predicate, or null.
Fl_Widget* findWidget(Fl_Widget* root, const std::function<bool(Fl_Widget*)>& pred);
// The widget at exactly this place and size (window coordinates).
Fl_Widget* widgetAt(Fl_Widget* root, int x, int y, int w, int h);
// The widget with exactly this label.
Fl_Widget* widgetLabelled(Fl_Widget* root, std::string_view label);
// The widget's label, "" for none.
std::string labelOf(const Fl_Widget* w);
// A widget counts as usable when it and every parent are shown and active.
bool usable(const Fl_Widget* w);

// A left click at window coordinates (press and release), then settle.
void clickAt(Fl_Window* window, int x, int y);
// A left click at the centre of the widget.
void click(Fl_Widget* w);

// A key press delivered to the window as the X server would deliver it:
// the key goes down, then comes up. `state` holds modifiers (FL_ALT ...);
// `text` is what the key types. keyDown and keyUp are its two halves.
void pressKey(Fl_Window* window, int key, int state = 0, std::string_view text = {});
void keyDown(Fl_Window* window, int key, int state = 0, std::string_view text = {});
void keyUp(Fl_Window* window, int key, int state = 0);
// Alt and a letter.
void pressAlt(Fl_Window* window, char letter);
// Gives the widget the keyboard focus and types the text into it.
void typeInto(Fl_Widget* w, std::string_view text);
// Types the text key by key on the window, one key for each character of
// UTF-8: the keys go to whatever has the focus, where the program put it.
void typeKeys(Fl_Window* window, std::string_view text);
// Selects the whole text of an input and deletes it, as a user would.
void clearInput(Fl_Widget* input);

// What a window manager shows as a shown window's title, read back from
// the X server: its WM_NAME and its _NET_WM_NAME ("" for one it lacks).
struct XTitles {
  std::string wmName;
  std::string netWmName;
  bool operator==(const XTitles&) const = default;
};
XTitles xTitles(Fl_Window* window);
// Both titles of the window, when they are the same; otherwise the two,
// joined by " | ", so that a test that compares it sees both.
std::string xTitle(Fl_Window* window);

// The window manager's close: what the close box does.
void closeWindow(Fl_Window* window);

// A paste of the text into the widget that has the focus, as the middle
// button or a drop delivers it.
void pasteText(Fl_Widget* target, std::string_view text);
// A paste from another program, as a user makes it: a client of the kit's
// own holds the text on the X clipboard, and the paste key (Ctrl+V) is
// pressed in the window, where the widget that has the focus asks the X
// server for it. True once the text was handed over and taken in (false
// when the toolkit did not ask for it within the time limit).
bool pasteFromOtherProgram(Fl_Window* window, std::string_view text);

// Runs `body` inside the next modal window that comes up, with that
// window: the steps of a test inside a window whose blocking show has not
// returned yet (a dialog, a modal form, a form it opens in turn). Bodies
// run one after the other, each on a modal window other than the one that
// was up when the body before it began. A body that no window comes for
// within the time limit fails the test and closes whatever modal window
// is up, so that the test goes on.
void onModal(std::function<void(Fl_Window* modal)> body, double seconds = 5);
// Bodies scheduled and not run yet.
int pendingModalBodies();
// Answers the next blocking dialog by pressing the button with this label;
// `shown` (when given) gets the dialog's text.
void answerDialog(std::string_view button, std::string* shown = nullptr);
// The texts of a window that are not on buttons, one per line.
std::string windowText(Fl_Window* window);

// Writes the whole screen as NAME.png into the test program's artifacts
// folder (artifacts/PROGRAM in the build folder) and returns its path.
std::string screenshot(std::string_view name);

// The 1-based line of a list at window coordinate y, 0 for none.
int listLineAt(Fl_Browser* list, int y);
// Scrolls line n (1-based) of a list into view and clicks it. False when
// the list has no such line.
bool clickListLine(Fl_Browser* list, int n);

// Runs the action of a menu item as choosing it from the menu does.
// Pull-down menus run their own event loop, so tests pick items here and
// leave real menu clicks to tests of the whole program.
bool pickMenu(Fl_Menu_Bar* bar, std::string_view path);
// Chooses the item of a choice whose label is exactly `label`, as picking it
// from the choice's pop-up does (the pop-up runs an event loop of its own):
// the choice takes it and runs its callback. False when the choice has no
// such item or cannot be used.
bool pickChoice(Fl_Choice* choice, std::string_view label);
// The item's label colour and label size, and whether it has a divider below.
struct MenuItemLook {
  Fl_Color color = FL_BLACK;
  int size = 0;
  bool divider = false;
  int shortcut = 0;
};
MenuItemLook menuItemLook(Fl_Menu_Bar* bar, std::string_view path);

// The columns of a list line as the browser draws them: the line split at
// the column character, each column without the format codes it starts
// with ("@B52", "@.", ...).
std::vector<std::string> shownColumns(Fl_Browser* list, int line);

}  // namespace windowkit

#endif  // TESTS_WINDOW_WINDOW_KIT_H_
