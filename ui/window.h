// Windows, keys and the event loop of the window layer.
//
// A window is placed at a position and size of its own (or left to the
// toolkit), can be moved and resized at run time, and is kept on screen
// when the screen is smaller than its place. It is shown one of three ways:
//   show()       returns at once; a window created modal then takes all
//                input until it is hidden (a non-blocking modal window),
//                any other stands beside the windows already up;
//   showModal()  a blocking modal window: returns when the window closes;
//                modal windows opened from it nest inside it;
//   showUnderMouse()  as show(), with a given point of it under the mouse.
// Each way runs the window's show action first; a window that closes
// itself there (or opens and closes a modal window of its own) is never
// put on screen and its show call returns at once.
//
// Closing: close() asks the window's close query and, when it agrees,
// hides the window and runs its closed action. The close box and, where
// the window allows it, Escape close the window the same way, unless the
// window has a close-box action of its own, which then decides alone.
// hide() only hides.
//
// Focus. A field (an input) that gets the keyboard focus from the keyboard
// or from the program holds its text selected, so that what the user types
// replaces it; a click puts the insertion point where it lands. A window
// remembers the field that had the focus last while it is up: when a
// window over it closes, or it gets the focus back, that field has the
// focus again with its text as it was.
#ifndef UI_WINDOW_H_
#define UI_WINDOW_H_

#include <functional>
#include <string>
#include <string_view>

#include "ui/widget.h"

namespace mq::ui {

// The keys the programs give a meaning to.
enum class Key {
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  escape,
  enter,
  // The numeric keypad's operators.
  padMultiply,
  padPlus,
  padMinus,
  padDivide,
  // Shift, Control, Alt, Meta, the locks: keys that only change others.
  modifier,
  other,
};

// A key going down (press) or coming up (release), with the widget that
// has the keyboard focus (null when none of the layer's widgets has it).
struct KeyEvent {
  Key key = Key::other;
  bool released = false;
  Widget* focus = nullptr;
};

// Acts on a key before any widget sees it; true when it acted on the key,
// which is then consumed: no widget receives it.
using KeyHandler = std::function<bool(const KeyEvent&)>;

class Window : public Widget {
 public:
  // Takes the toolkit's window, and with it every widget built in it.
  ~Window() override;
  struct Options {
    bool doubleBuffered = false;
    bool modal = false;
    // Escape closes the window as its close box does.
    bool escapeCloses = false;
  };
  // A window the toolkit places (or showUnderMouse places).
  void create(int w, int h, std::string_view title, Options options);
  void create(int w, int h, std::string_view title) { create(w, h, title, Options{}); }
  // A window at this place on the screen.
  void create(Bounds bounds, std::string_view title, Options options);
  // Ends the building of its children. A window made while another was
  // being built is a window of its own; after its end() the building of the
  // other goes on.
  void end();

  void setTitle(std::string_view title);
  std::string title() const;
  // Moves and resizes the window (kept on screen when it is up).
  void setBounds(Bounds bounds);
  // Where it is on the screen.
  Bounds screenBounds() const;

  void show() override;
  void showUnderMouse(int dx, int dy);
  void showModal();
  void hide() override;
  // The close query, then hide and the closed action; whether it closed.
  bool close();

  // Runs each time the window is about to be shown.
  void onShow(Action action);
  // Asked before the window closes; false keeps it open.
  void onCloseQuery(std::function<bool()> query);
  // Runs after close() has hidden the window.
  void onClosed(Action action);
  // Takes the place of close() for the close box (and Escape where the
  // window allows it).
  void onCloseBox(Action action);
  // Sees every key that reaches the window, pressed and released, before
  // its widgets do (the window's key preview).
  void onKey(KeyHandler handler);

 private:
  friend struct Dispatch;
  void build(void* native, std::string_view title, Options options);
  // Runs the show action; false when the window closed itself meanwhile.
  bool prepare();
  void putOnScreen();
  Options options_;
  void* building_ = nullptr;
  bool placed_ = false;
  Bounds requested_;
  bool showing_ = false;
  bool closedWhileShowing_ = false;
  Action show_;
  std::function<bool()> query_;
  Action closed_;
  Action closeBox_;
  KeyHandler key_;
  // The toolkit's input that had the focus last while the window is up.
  void* lastField_ = nullptr;
};

// The look of the whole program; call before any window is built.
void setStyle(std::string_view scheme, Color background, int normalTextSize);

// Sees every key of the program before the window it goes to (the
// receiver: the modal window when one is up), before that window's key
// preview; true consumes the key.
using KeyHook = std::function<bool(const KeyEvent& key, Window* receiver)>;
void setKeyHook(KeyHook hook);

// Runs the event loop until the last window is hidden.
int run();
// Runs the event loop until the main window is hidden, then hides every
// other window: closing the main window ends the program.
int run(Window& main);

}  // namespace mq::ui

#endif  // UI_WINDOW_H_
