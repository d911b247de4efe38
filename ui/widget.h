// The widgets of the window layer: what every window of the programs is
// made of. A widget object starts empty and is built by its create() call
// inside the window or group being built; widgets live as long as their
// window, and the programs keep their windows for the whole run.
//
// Every text a widget shows (labels, captions, list cells, choice items)
// is shown as typed: no character of it is read as a toolkit code. Only
// Button::setSymbol() asks for one of the toolkit's drawn symbols.
#ifndef UI_WIDGET_H_
#define UI_WIDGET_H_

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>

#include "runtime/common/typed.h"

namespace mq::ui {

// A colour: one of the toolkit's named inks, an entry of its colour map
// (the panel's striped lists use entry 52), or a red, green, blue triple.
struct Color {
  enum class Kind : uint8_t { black, blue, white, index, rgb };
  Kind kind = Kind::black;
  uint8_t r = 0, g = 0, b = 0;
  static constexpr Color black() { return Color{Kind::black}; }
  static constexpr Color blue() { return Color{Kind::blue}; }
  static constexpr Color white() { return Color{Kind::white}; }
  static constexpr Color index(uint8_t n) { return Color{Kind::index, n}; }
  static constexpr Color rgb(uint8_t r, uint8_t g, uint8_t b) { return Color{Kind::rgb, r, g, b}; }
};

// How a widget's box is drawn; standard leaves the widget's own.
enum class Frame { standard, none, flat, up, thinUp, thinDown, engraved, roundDown };

enum class Align { left, center, right };

// A place on the screen or in a window: top-left corner and size.
struct Bounds {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const Bounds&) const = default;
};

using Action = std::function<void()>;

class Widget {
 public:
  Widget() = default;
  Widget(const Widget&) = delete;
  Widget& operator=(const Widget&) = delete;
  virtual ~Widget();

  bool built() const { return native_ != nullptr; }
  virtual void show();
  virtual void hide();
  // Not hidden (a window: up on the screen).
  bool visible() const;
  void activate();
  void deactivate();
  void setActive(bool on) { on ? activate() : deactivate(); }
  bool active() const;
  void redraw();
  // Gives the widget the keyboard focus; whether it took it.
  bool focus();
  bool hasFocus() const;

  // The label (beside or on the widget), shown as typed.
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
  Bounds bounds() const { return Bounds{x(), y(), w(), h()}; }
  // Moves and resizes the widget inside its window.
  void setBounds(Bounds b);

  // The toolkit object; only the layer's own code and window tests use it.
  void* native() const { return native_; }

 protected:
  // Takes the toolkit object just made for this widget.
  void adopt(void* native);
  void* native_ = nullptr;
};

// A plain container of widgets; children are built between create and end.
class Group : public Widget {
 public:
  void create(int x, int y, int w, int h, std::string_view label = {});
  void end();
};

// A framed group with a caption in its top edge, which may change at run
// time. Children are placed relative to its client area, which begins
// below the caption (clientX(), clientY() in window coordinates).
class GroupBox : public Widget {
 public:
  void create(int x, int y, int w, int h, std::string_view caption = {});
  void end();
  int clientX() const;
  int clientY() const;
  static constexpr int kCaptionHeight = 16;
  static constexpr int kInset = 2;
};

// Tabbed pages: each page is a Group built inside the tabs, its label the
// tab's caption. A page that is not active cannot be brought to front by
// the user; code selects any page.
class Tabs : public Widget {
 public:
  void create(int x, int y, int w, int h);
  void end();
  // Brings the page to front.
  void select(Group& page);
  // The page in front, null before any page was built.
  Group* selected() const;
  // Runs whenever another page comes to front, by the user or by select().
  void onSelect(std::function<void(Group& page)> action);

 private:
  friend struct Dispatch;
  void changed();
  std::function<void(Group&)> select_;
  void* front_ = nullptr;
};

// A box that only shows a label (and maybe a frame).
class Box : public Widget {
 public:
  void create(int x, int y, int w, int h, std::string_view label = {});
};

// A caption on the window's background, drawn from its left edge.
class Label : public Widget {
 public:
  void create(int x, int y, int w, int h, std::string_view text = {});
};

// A one-line text the user may not edit.
class Output : public Widget {
 public:
  void create(int x, int y, int w, int h, std::string_view label = {});
  void setValue(std::string_view text);
  std::string value() const;
  void setTextColor(Color color);
};

// Which characters a key may add to an input: any, digits only, or digits
// and the point.
using KeyFilter = typed::KeyFilter;

// What a key typed or a text pasted into an input puts into it, as the
// program decides: the input as a field (its name, filter, whether it holds
// a number, its width) and the entry (its text, the part replaced, what was
// typed or pasted) in, what goes in place of that part out, with the bell
// or a message where something was refused or left out.
using TypingRule = std::function<typed::Admitted(const typed::Field&, const typed::Entry&)>;
// The rule of every input from now on, and how the program tells its user
// a message of the rule's (after the entry is in). Without a rule an input
// takes the first line of what is typed or pasted, without its control
// characters.
void setTypingRule(TypingRule rule, std::function<void(std::string_view)> tell);

// A one-line text the user types or pastes. What gets in from the user is
// what the program's typing rule lets in (setTypingRule); setValue() sets
// any text.
class Input : public Widget {
 public:
  void create(int x, int y, int w, int h, std::string_view label = {});
  void setValue(std::string_view text);
  std::string value() const;
  // Puts `text` in place of the whole text as a paste over all of it puts
  // it: through the typing rule, as a user would.
  void enter(std::string_view text);
  // What the typing rule knows of the input: at most this many bytes (0:
  // no limit), the characters its keys add, whether it holds a number, and
  // its name, which is its label without the dots, colons and blanks it
  // ends in unless one is given.
  void setMaxBytes(int bytes);
  int maxBytes() const;
  void setFilter(KeyFilter filter);
  KeyFilter filter() const;
  void setNumber(bool on);
  bool number() const;
  void setName(std::string_view name);
  std::string name() const;
  void setReadOnly(bool on);
  bool readOnly() const;
  // The insertion point as a byte offset into the text.
  void setInsertionPoint(int offset);
  int insertionPoint() const;
  void setTextColor(Color color);
  // Runs each time the keyboard focus leaves the input: the user tabbed or
  // clicked elsewhere, or a message or another window came up over it.
  void onLeave(Action action);

 protected:
  friend struct Dispatch;
  // Makes the toolkit input: plain or secret.
  void build(int x, int y, int w, int h, std::string_view label, bool secret);
  int maxBytes_ = 0;
  KeyFilter filter_ = KeyFilter::none;
  bool number_ = false;
  std::string name_;
  Action leave_;
};

// An input that shows a mask in place of every character and lets nothing
// be copied, cut or dragged out of it.
class SecretInput : public Input {
 public:
  void create(int x, int y, int w, int h, std::string_view label = {});
  // Shows `mask` for every character, in place of the toolkit's own
  // placeholder.
  void setMask(char mask);

 private:
  friend struct Dispatch;
  char mask_ = 0;
};

// An input of a whole number: its keys add digits. Its value is the number
// typed kept within the range; an empty text reads as 0 (kept within the
// range). When the user leaves the input or presses Return the text shows
// that value.
class IntInput : public Input {
 public:
  void create(int x, int y, int w, int h, std::string_view label = {});
  void setRange(int64_t low, int64_t high);
  int64_t low() const { return low_; }
  int64_t high() const { return high_; }
  int64_t value() const;
  void setValue(int64_t value);
  // The text as typed.
  std::string text() const { return Input::value(); }

 private:
  friend struct Dispatch;
  void settle();
  int64_t low_ = INT64_MIN;
  int64_t high_ = INT64_MAX;
};

// A push button.
class Button : public Widget {
 public:
  void create(int x, int y, int w, int h, std::string_view label);
  void onClick(Action action);
  // Draws one of the toolkit's symbols ("@-38>" an arrow) as the label.
  void setSymbol(std::string_view symbol);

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

// Two stacked arrow buttons beside an input, up above down. They hold no
// value: each click steps, +1 for up and -1 for down.
class UpDown : public Widget {
 public:
  void create(int x, int y, int w, int h);
  void onStep(std::function<void(int direction)> action);

 private:
  friend struct Dispatch;
  std::function<void(int)> step_;
};

// A read-only drop-down list of texts; the value is the 0-based position
// chosen, -1 when none.
class Choice : public Widget {
 public:
  void create(int x, int y, int w, int h, std::string_view label = {});
  void clear();
  void add(std::string_view text);
  int size() const;
  int value() const;
  void setValue(int position);
  std::string text(int position) const;
};

// A menu shortcut: Alt and a letter, or none.
struct Shortcut {
  char letter = 0;
  static constexpr Shortcut none() { return Shortcut{}; }
  static constexpr Shortcut alt(char c) { return Shortcut{c}; }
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

}  // namespace mq::ui

#endif  // UI_WIDGET_H_
