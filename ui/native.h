// What the layer's own sources share about the toolkit underneath. Only
// the layer's .cc files include this header; nothing outside ui/ sees the
// toolkit.
#ifndef UI_NATIVE_H_
#define UI_NATIVE_H_

#include <FL/Enumerations.H>
#include <FL/Fl.H>
#include <FL/Fl_Widget.H>
#include <FL/Fl_Window.H>

#include <string>
#include <string_view>

#include "ui/tree.h"
#include "ui/widget.h"

namespace mq::ui {

class Window;

namespace native {

inline Fl_Widget* W(void* p) {
  return static_cast<Fl_Widget*>(p);
}

Fl_Color color(Color c);
Fl_Boxtype box(Frame f);

// The label type that draws a label as typed: no symbol, no underlined
// shortcut letter.
Fl_Labeltype plainLabel();
// Copies the text into the widget as its label, drawn as typed.
void setPlainLabel(Fl_Widget* w, std::string_view text);

// The layer's widget for a toolkit widget: the widget itself or the
// nearest container of it that the layer built; null for none.
void remember(Fl_Widget* native, Widget* widget);
void forget(Fl_Widget* native);
Widget* layerWidget(Fl_Widget* native);
// The layer's widget of exactly this toolkit widget, null once it is gone:
// a toolkit widget that outlives its layer widget (while its window is
// deleted) asks for it here instead of keeping a pointer.
Widget* ownerOf(const Fl_Widget* native);
Window* layerWindow(Fl_Window* native);

// Whether a widget can take keys now: it is there, shown and usable, and
// no modal window other than its own stands over it.
bool canTakeKeys(Fl_Widget* w);
// Gives the keyboard focus back to a widget as it was (its text and its
// insertion point untouched); false when it cannot take keys now.
bool giveFocusBack(Fl_Widget* w);
// The field (an input of the layer) of a window that had the keyboard
// focus last while the window has been up, or null.
Fl_Widget* lastField(Fl_Window* window);

// The bounds of a window moved (never resized) so that it lies on the
// screen that holds its top-left corner, frame and all, as far as it fits.
Bounds keptOnScreen(Bounds b);

// Takes the DestroyNotify of the program's own windows before the toolkit
// checks the input method on it (input_method.cc). Called before any
// window is shown; a second call does nothing.
void takeOwnWindowEnds();

// Answers a test session's sync request (session_sync.cc) when the event
// being handled is one; false for every other event.
bool answeredSyncRequest();
// Whether every message is also written to standard error, and one line
// written there whole.
bool messagesEchoed();
void echoLine(const std::string& line);

}  // namespace native

// The entry points that the toolkit calls back, and the layer's own reach
// into its widgets' private parts. One struct, defined here once, with its
// functions beside the widgets they serve.
struct Dispatch {
  // A widget's Action, passed as the callback's data.
  static void action(Fl_Widget*, void* data);
  // The close box of a layer window (and Escape).
  static void windowCallback(Fl_Widget*, void* data);
  // Every event of the program, before the toolkit hands it on.
  static int event(int e, Fl_Window* window);
  static void installEvents();
  static void listPicked(Fl_Widget*, void* data);
  static void tabsChanged(Fl_Widget*, void* data);
  static void stepUp(Fl_Widget*, void* data);
  static void stepDown(Fl_Widget*, void* data);
  static void treeChanged(Fl_Widget*, void* data);
  static void treeClicked(Tree& tree, int node);
  // What an input does once the user has typed.
  static void settleInt(Input& in);
  static void left(Input& in);
  // An input takes the keyboard focus: it becomes its window's last field.
  // Whether its text is selected (the focus came from the keyboard or the
  // program) or stays as it was (a click in it, or its window getting the
  // focus back).
  static bool selectsOnFocus(Fl_Widget* input);
  // An input that has the focus (it is typed into) or has had it until now
  // (it loses it): its window's last field.
  static void fieldHadFocus(Fl_Widget* input);
  static Fl_Widget* lastField(Fl_Window* window);
  // The character a secret input shows for each of its own, 0 for the
  // toolkit's placeholder.
  static char mask(const Input& in);
};

}  // namespace mq::ui

#endif  // UI_NATIVE_H_
