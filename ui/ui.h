// The prototype's window layer: the few windows, widgets, menus and events
// that the prototype's screens are made of. Every call into the toolkit
// lives behind this header, so the screens name only these types and the
// toolkit underneath can be replaced without touching them.
//
// A widget object starts empty and is built by its create() call inside
// the window or group being built (between that container's create() and
// end()). Widgets live as long as their window; the prototype keeps its
// windows for the whole run.
#ifndef UI_UI_H_
#define UI_UI_H_

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace mq::ui {

// A colour: one of the toolkit's named inks or a red, green, blue triple.
struct Color {
  enum class Kind : uint8_t { black, blue, rgb };
  Kind kind = Kind::black;
  uint8_t r = 0, g = 0, b = 0;
  static constexpr Color black() { return Color{Kind::black}; }
  static constexpr Color blue() { return Color{Kind::blue}; }
  static constexpr Color rgb(uint8_t r, uint8_t g, uint8_t b) { return Color{Kind::rgb, r, g, b}; }
};

// How a widget's box is drawn.
enum class Frame { none, flat, thinUp, engraved, roundDown };

// A menu shortcut: Alt and a letter, or none.
struct Shortcut {
  char letter = 0;
  static constexpr Shortcut none() { return Shortcut{}; }
  static constexpr Shortcut alt(char c) { return Shortcut{c}; }
};

// Keys that the program's key hook is told about.
enum class Key { F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12, other };

using Action = std::function<void()>;

class Window;

class Widget {
 public:
  Widget() = default;
  Widget(const Widget&) = delete;
  Widget& operator=(const Widget&) = delete;
  virtual ~Widget() = default;

  bool built() const { return native_ != nullptr; }
  void show();
  void hide();
  bool visible() const;
  void activate();
  void deactivate();
  bool active() const;
  void redraw();

  void setLabel(std::string_view text);
  std::string label() const;
  void setFrame(Frame frame);
  void setColor(Color color);
  void setLabelColor(Color color);
  // Label drawn inside the box at its left edge.
  void alignLabelLeftInside();

  int x() const;
  int y() const;
  int w() const;
  int h() const;

  // The toolkit object; only the layer's own code and window tests use it.
  void* native() const { return native_; }

 protected:
  void adopt(void* native);
  void* native_ = nullptr;
};

// A window. Its close action runs when the user closes it (close box or
// Escape); without one the window hides itself.
class Window : public Widget {
 public:
  struct Options {
    bool doubleBuffered = false;
    bool modal = false;
  };
  void create(int w, int h, std::string_view title, Options options);
  void create(int w, int h, std::string_view title) { create(w, h, title, Options{}); }
  // Ends the building of its children.
  void end();
  void onClose(Action action);
  // Shows the window with the given point of it under the mouse.
  void showUnderMouse(int dx, int dy);

 private:
  friend struct Dispatch;
  Action close_;
};

// A plain container of widgets; children are built between create and end.
class Group : public Widget {
 public:
  void create(int x, int y, int w, int h, std::string_view label = {});
  void end();
};

// Tabbed pages: each page is a Group built inside the tabs.
class Tabs : public Widget {
 public:
  void create(int x, int y, int w, int h);
  void end();
  // The page shown in front.
  void select(Group& page);
};

// A box that only shows a label (and maybe a frame).
class Box : public Widget {
 public:
  void create(int x, int y, int w, int h, std::string_view label = {});
};

// A one-line text the user may not edit.
class Output : public Widget {
 public:
  void create(int x, int y, int w, int h, std::string_view label = {});
  void setValue(std::string_view text);
  std::string value() const;
  void setTextColor(Color color);
};

// A one-line text the user types.
class Input : public Widget {
 public:
  void create(int x, int y, int w, int h, std::string_view label = {});
  void setValue(std::string_view text);
  std::string value() const;
};

// A push button.
class Button : public Widget {
 public:
  void create(int x, int y, int w, int h, std::string_view label);
  void onClick(Action action);

 private:
  Action click_;
};

// A round radio button; the buttons of one group exclude each other.
class RadioButton : public Widget {
 public:
  void create(int x, int y, int w, int h, std::string_view label);
  void onClick(Action action);
  void setDownFrame(Frame frame);
  bool value() const;
  void setValue(bool on);

 private:
  Action click_;
};

// A whole number with up and down buttons.
class Spinner : public Widget {
 public:
  void create(int x, int y, int w, int h, std::string_view label = {});
  void setRange(int low, int high);
  int value() const;
  void setValue(int value);
  void setTextColor(Color color);
  // Runs whenever the value changes, by a button or by typing.
  void onChange(Action action);

 private:
  Action change_;
};

// A drop-down list of texts; the value is the 0-based position chosen, -1
// when none.
class Choice : public Widget {
 public:
  void create(int x, int y, int w, int h, std::string_view label = {});
  void clear();
  // Adds the text exactly as given (no menu syntax is read from it).
  void add(std::string_view text);
  int size() const;
  int value() const;
  void setValue(int position);
  std::string text(int position) const;
};

// A list of lines in tab-separated columns, from which the user picks.
// Lines may begin with the toolkit's format codes; lineText() gives what
// the line holds, codes included.
class List : public Widget {
 public:
  void create(int x, int y, int w, int h);
  // Several lines may be selected at once.
  void setMultiSelect();
  void setTextColor(Color color);
  void setColumns(std::vector<int> widths, char separator);
  void clear();
  void add(std::string_view line);
  int size() const;
  // Line n, 1-based.
  std::string lineText(int n) const;
  // The pick action gets the 1-based line that was picked, or 0 when the
  // pick landed on no line (a click below the last line).
  void onPick(std::function<void(int line)> action);

 private:
  friend struct Dispatch;
  std::vector<int> widths_;
  std::function<void(int)> pick_;
};

// A menu bar; items are added by path ("Menu/Item").
class MenuBar : public Widget {
 public:
  struct ItemStyle {
    Color color = Color::black();
    int labelSize = 0;  // 0: the toolkit's size
    bool dividerBelow = false;
  };
  void create(int x, int y, int w, int h);
  // A submenu title or an item; an item without action does nothing.
  void add(std::string_view path, Shortcut shortcut, Action action, ItemStyle style);
  // Styles the title of a submenu that its items created.
  void styleSubmenu(std::string_view path, ItemStyle style);

 private:
  std::deque<Action> actions_;
};

// The look of the whole program; call before any window is built.
void setStyle(std::string_view scheme, Color background, int normalTextSize);

// Called for every key press before the key goes on to the windows, with
// the window that receives it (a modal window up receives every key).
using KeyHook = std::function<void(Key key, Window* receiver)>;
void setKeyHook(KeyHook hook);

// Runs the event loop until the last window is hidden; returns its result.
int run();

}  // namespace mq::ui

#endif  // UI_UI_H_
