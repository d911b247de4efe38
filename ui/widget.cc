// The widgets of the window layer on FLTK 1.3.
#include "ui/widget.h"

#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Menu_Bar.H>
#include <FL/Fl_Output.H>
#include <FL/Fl_Radio_Round_Button.H>
#include <FL/Fl_Secret_Input.H>
#include <FL/Fl_Spinner.H>
#include <FL/Fl_Tabs.H>
#include <FL/fl_ask.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <string>
#include <unordered_map>

#include "ui/message.h"
#include "ui/native.h"

namespace mq::ui {

using native::W;

// ---- What the layer's sources share

namespace native {

// Maps a layer colour to the toolkit's. The three named inks map to the toolkit's constants. The
// index kind carries its colour-map entry in r, so Color::index(52) gives entry 52. The rgb kind
// leaves the switch and is built from r, g and b.
Fl_Color color(Color c) {
  switch (c.kind) {
    case Color::Kind::black:
      return FL_BLACK;
    case Color::Kind::blue:
      return FL_BLUE;
    case Color::Kind::white:
      return FL_WHITE;
    case Color::Kind::index:
      return static_cast<Fl_Color>(c.r);
    case Color::Kind::rgb:
      break;
  }
  // Reached only for rgb or a kind outside the enum; g and b are read only here.
  return fl_rgb_color(c.r, c.g, c.b);
}

// standard and none both give FL_NO_BOX here. Widget::setFrame never passes standard, so a widget
// given standard keeps the toolkit's own box.
Fl_Boxtype box(Frame f) {
  switch (f) {
    case Frame::standard:
    case Frame::none:
      return FL_NO_BOX;
    case Frame::flat:
      return FL_FLAT_BOX;
    case Frame::up:
      return FL_UP_BOX;
    case Frame::thinUp:
      return FL_THIN_UP_BOX;
    case Frame::thinDown:
      return FL_THIN_DOWN_BOX;
    case Frame::engraved:
      return FL_ENGRAVED_BOX;
    case Frame::roundDown:
      return FL_ROUND_DOWN_BOX;
  }
  // Reached only for a Frame value outside the enum.
  return FL_NO_BOX;
}

namespace {

// The toolkit reads a label's first and last "@" as symbol names and, in
// buttons and menus, "&" as the mark of an underlined letter. A label of
// this type is drawn with neither, so data shows exactly as typed.
void drawPlain(const Fl_Label* label, int x, int y, int w, int h, Fl_Align align) {
  // The font and colour come from the label itself, since this draw function sets them on its own.
  fl_font(label->font, label->size);
  fl_color(static_cast<Fl_Color>(label->color));
  // fl_draw_shortcut is global toolkit state, so it is cleared only for this draw and then
  // restored; the 0 passed to fl_draw keeps '@' plain.
  const char shortcut = fl_draw_shortcut;
  fl_draw_shortcut = 0;
  fl_draw(label->value, x, y, w, h, align, label->image, 0);
  fl_draw_shortcut = shortcut;
}

// Must measure exactly as drawPlain draws, with the same font and the shortcut mark off. Otherwise
// the toolkit would size and align the label for another width.
void measurePlain(const Fl_Label* label, int& w, int& h) {
  fl_font(label->font, label->size);
  const char shortcut = fl_draw_shortcut;
  fl_draw_shortcut = 0;
  fl_measure(label->value, w, h, 0);
  fl_draw_shortcut = shortcut;
}

// Maps each adopted toolkit object to its layer widget. It is filled by adopt() through remember()
// and emptied by the widget's destructor through forget().
std::unordered_map<Fl_Widget*, Widget*>& registry() {
  // Never destroyed: widgets of static storage forget themselves at exit.
  static auto* all = new std::unordered_map<Fl_Widget*, Widget*>;
  return *all;
}

}  // namespace

Fl_Labeltype plainLabel() {
  // Registers the plain drawing in the toolkit's first free label-type slot on the first call
  // only; every later call returns the same type.
  static const Fl_Labeltype type = [] {
    Fl::set_labeltype(FL_FREE_LABELTYPE, drawPlain, measurePlain);
    return FL_FREE_LABELTYPE;
  }();
  return type;
}

// An empty text clears the label. copy_label gives the toolkit its own copy, so the view need not
// outlive the call.
void setPlainLabel(Fl_Widget* w, std::string_view text) {
  w->labeltype(plainLabel());
  if (text.empty()) {
    w->label(nullptr);
  } else {
    w->copy_label(std::string(text).c_str());
  }
}

void remember(Fl_Widget* native, Widget* widget) {
  registry()[native] = widget;
}

void forget(Fl_Widget* native) {
  registry().erase(native);
}

// Looks up only the object itself; an inner part of a composite gives null here, unlike in
// layerWidget.
Widget* ownerOf(const Fl_Widget* native) {
  auto found = registry().find(const_cast<Fl_Widget*>(native));
  return found == registry().end() ? nullptr : found->second;
}

// Climbs the parent chain to the nearest adopted object. So an inner part, such as an arrow button
// in UpDown's group, answers for the layer widget around it.
Widget* layerWidget(Fl_Widget* native) {
  for (Fl_Widget* w = native; w; w = w->parent()) {
    auto found = registry().find(w);
    if (found != registry().end()) return found->second;
  }
  return nullptr;
}

// The toolkit itself moves a window onto the screen when it first shows
// it, keeping room for a minimal frame (a title bar of 20, borders of 1);
// windows moved later are kept the same way, so that a window goes to the
// same place whenever it is shown.
Bounds keptOnScreen(Bounds b) {
  // Example: on a 1024 by 768 screen at 0,0, a 300 by 200 window at x 900 would end at 1201, past
  // 1024, so x becomes 1024 - 1 - 300 = 723. Right and bottom are tested first, so a window larger
  // than the screen keeps its left and top on screen.
  constexpr int kTop = 20, kSide = 1;
  int sx = 0, sy = 0, sw = 0, sh = 0;
  // The screen used is the one that holds the window's top-left corner.
  Fl::screen_xywh(sx, sy, sw, sh, b.x, b.y);
  if (b.x + b.w + kSide > sx + sw) b.x = sx + sw - kSide - b.w;
  if (b.x - kSide < sx) b.x = sx + kSide;
  if (b.y + b.h + kSide > sy + sh) b.y = sy + sh - kSide - b.h;
  // Leaves 20 above y for the title bar, so the bar never goes off the top.
  if (b.y - kTop < sy) b.y = sy + kTop;
  return b;
}

}  // namespace native

// The callback of buttons, radio buttons, spinners and menu items, given the address of the stored
// Action; an empty Action does nothing.
void Dispatch::action(Fl_Widget*, void* data) {
  auto* a = static_cast<Action*>(data);
  if (a && *a) (*a)();
}

// ---- Widget

Widget::~Widget() {
  // A widget never built adopted nothing. Otherwise the entry must go, or the registry would keep
  // pointing at a destroyed widget.
  if (native_) native::forget(W(native_));
}
// Called from each create(). The registry entry is how toolkit handlers and callbacks find the
// layer widget.
void Widget::adopt(void* native) {
  native_ = native;
  native::remember(W(native), this);
}
void Widget::show() {
  W(native_)->show();
}
void Widget::hide() {
  W(native_)->hide();
}
bool Widget::visible() const {
  // A window is visible once it is on screen, not before its first show.
  Fl_Window* window = W(native_)->as_window();
  // The toolkit's visible() is already true for a window never shown, so windows must also be
  // shown().
  return W(native_)->visible() != 0 && (!window || window->shown());
}
void Widget::activate() {
  W(native_)->activate();
}
void Widget::deactivate() {
  W(native_)->deactivate();
}
bool Widget::active() const {
  return W(native_)->active() != 0;
}
void Widget::redraw() {
  W(native_)->redraw();
}
bool Widget::focus() {
  return W(native_)->take_focus() != 0;
}
bool Widget::hasFocus() const {
  // Uses layerWidget, so focus on an inner part of a composite counts as focus of the widget that
  // owns it.
  return Fl::focus() && native::layerWidget(Fl::focus()) == this;
}
void Widget::setLabel(std::string_view text) {
  native::setPlainLabel(W(native_), text);
  // redraw_label also repaints a label drawn outside the widget's box.
  W(native_)->redraw_label();
}
std::string Widget::label() const {
  const char* l = W(native_)->label();
  return l ? l : "";
}
void Widget::setFrame(Frame frame) {
  if (frame != Frame::standard) W(native_)->box(native::box(frame));
}
void Widget::setColor(Color color) {
  W(native_)->color(native::color(color));
}
void Widget::setLabelColor(Color color) {
  W(native_)->labelcolor(native::color(color));
}
void Widget::alignLabelLeftInside() {
  W(native_)->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE);
}
int Widget::x() const {
  return W(native_)->x();
}
int Widget::y() const {
  return W(native_)->y();
}
int Widget::w() const {
  return W(native_)->w();
}
int Widget::h() const {
  return W(native_)->h();
}
void Widget::setBounds(Bounds b) {
  W(native_)->resize(b.x, b.y, b.w, b.h);
  // The whole window is redrawn, so the place the widget left is repainted too.
  if (W(native_)->window()) W(native_)->window()->redraw();
}

// ---- Containers

void Group::create(int x, int y, int w, int h, std::string_view label) {
  // The toolkit adds the new group to whatever group is being built, and children made after it go
  // inside until end().
  auto* g = new Fl_Group(x, y, w, h);
  adopt(g);
  native::setPlainLabel(g, label);
}
void Group::end() {
  // Ends this group, so widgets made after it go to the enclosing container.
  static_cast<Fl_Group*>(native_)->end();
}

namespace {

// A group with an engraved frame whose caption interrupts its top edge.
class GroupBoxNative : public Fl_Group {
 public:
  GroupBoxNative(int x, int y, int w, int h) : Fl_Group(x, y, w, h) {
    // No box: draw() paints the background and frame itself.
    box(FL_NO_BOX);
    // Inside: the caption is this widget's to draw, not its parent's.
    align(FL_ALIGN_TOP_LEFT | FL_ALIGN_INSIDE);
  }
  void draw() override {
    // When only children changed, the frame and caption are left as they are.
    if (damage() & ~FL_DAMAGE_CHILD) {
      fl_rectf(x(), y(), w(), h(), color());
      // The frame's top runs through the middle of the caption: with kCaptionHeight 16 it starts 8
      // below the top, and its height loses those 8.
      const int top = y() + GroupBox::kCaptionHeight / 2;
      draw_box(FL_ENGRAVED_FRAME, x(), top, w(), h() - (top - y()), color());
      if (label() && *label()) {
        int lw = 0, lh = 0;
        measure_label(lw, lh);
        // Blanks the frame line behind the caption with the background, from x+6 and 4 wider than
        // the text, which is drawn from x+8.
        fl_rectf(x() + 6, y(), lw + 4, GroupBox::kCaptionHeight, color());
        draw_label(x() + 8, y(), lw, GroupBox::kCaptionHeight, FL_ALIGN_LEFT | FL_ALIGN_INSIDE);
      }
    }
    draw_children();
  }
};

}  // namespace

void GroupBox::create(int x, int y, int w, int h, std::string_view caption) {
  auto* g = new GroupBoxNative(x, y, w, h);
  adopt(g);
  native::setPlainLabel(g, caption);
}
void GroupBox::end() {
  static_cast<Fl_Group*>(native_)->end();
}
// Example: a group box at 10,40 has its client area start at 12,56 (kInset 2 right, kCaptionHeight
// 16 down).
int GroupBox::clientX() const {
  return x() + kInset;
}
int GroupBox::clientY() const {
  return y() + kCaptionHeight;
}

void Tabs::create(int x, int y, int w, int h) {
  auto* t = new Fl_Tabs(x, y, w, h);
  adopt(t);
  // With FL_WHEN_CHANGED the callback runs each time the user brings another tab to front.
  t->callback(Dispatch::tabsChanged, this);
  t->when(FL_WHEN_CHANGED);
}
void Tabs::end() {
  auto* t = static_cast<Fl_Tabs*>(native_);
  t->end();
  // Records the front page once the pages exist, so select_ runs only when a different page comes
  // to front.
  front_ = t->value();
}
void Tabs::select(Group& page) {
  // Setting the page from code runs no toolkit callback, so changed() updates front_ and runs
  // select_ here.
  static_cast<Fl_Tabs*>(native_)->value(W(page.native()));
  changed();
}
Group* Tabs::selected() const {
  Fl_Widget* front = static_cast<Fl_Tabs*>(native_)->value();
  // Null also when the front child is not a layer Group.
  return front ? dynamic_cast<Group*>(native::layerWidget(front)) : nullptr;
}
void Tabs::onSelect(std::function<void(Group&)> action) {
  select_ = std::move(action);
}
void Tabs::changed() {
  auto* t = static_cast<Fl_Tabs*>(native_);
  Fl_Widget* front = t->value();
  // The page already in front runs nothing, so select_ never fires twice for one page.
  if (front == front_) return;
  front_ = front;
  Group* page = selected();
  if (page && select_) select_(*page);
}

// The user brought a page to front. A page that is not active may not come
// to front: the previous page goes back.
void Dispatch::tabsChanged(Fl_Widget* w, void* data) {
  auto* tabs = static_cast<Tabs*>(data);
  auto* t = static_cast<Fl_Tabs*>(w);
  // Without a recorded previous page (front_ null), even an inactive page stays in front.
  if (t->value() && !t->value()->active() && tabs->front_) {
    // Puts the previous page back, and nothing is run.
    t->value(W(tabs->front_));
    t->redraw();
    return;
  }
  tabs->changed();
}

// ---- Simple widgets

void Box::create(int x, int y, int w, int h, std::string_view label) {
  auto* b = new Fl_Box(x, y, w, h);
  adopt(b);
  native::setPlainLabel(b, label);
}

void Label::create(int x, int y, int w, int h, std::string_view text) {
  auto* b = new Fl_Box(x, y, w, h);
  adopt(b);
  b->box(FL_NO_BOX);
  // The text starts at the left edge inside the widget, with no frame.
  b->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE);
  native::setPlainLabel(b, text);
}

void Output::create(int x, int y, int w, int h, std::string_view label) {
  auto* o = new Fl_Output(x, y, w, h);
  adopt(o);
  native::setPlainLabel(o, label);
}
void Output::setValue(std::string_view text) {
  // Copies by the view's size, so no terminating zero is needed in the view.
  static_cast<Fl_Output*>(native_)->value(text.data(), static_cast<int>(text.size()));
}
std::string Output::value() const {
  auto* o = static_cast<Fl_Output*>(native_);
  // Copies by size, not up to the first zero byte.
  return std::string(o->value(), o->size());
}
void Output::setTextColor(Color color) {
  static_cast<Fl_Output*>(native_)->textcolor(native::color(color));
}

// ---- Inputs

namespace {

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// The program's typing rule and how it tells its user; never destroyed,
// as inputs of static storage may be typed into until the end.
struct Typing {
  TypingRule rule;
  std::function<void(std::string_view)> tell;
};
Typing& typing() {
  // Allocated and never freed, so the rule outlives inputs of static storage.
  static auto* t = new Typing;
  return *t;
}

// What the program's rule lets in of an entry into the input.
typed::Admitted admitted(const Input& owner, const typed::Entry& entry) {
  const std::string name = owner.name();
  // maxBytes() is never negative, since setMaxBytes clamps it at 0, so the cast keeps the value; 0
  // means no limit.
  const typed::Field field{name, owner.filter(), owner.number(),
                           static_cast<size_t>(owner.maxBytes())};
  if (typing().rule) return typing().rule(field, entry);
  // Without a rule: the first line of the typed text, no message and no bell.
  return typed::Admitted{typed::oneLine(entry.typed).line, "", false};
}

// Puts what the rule lets in of `text` in place of the selection (and of
// `del` bytes before the insertion point, for composed keys); then the bell
// or the rule's message.
void insert(Fl_Input* in, const Input& owner, std::string_view text, int del, bool pasted) {
  // A read-only input takes nothing from keys or pastes; the bell rings and the rule is not asked.
  if (in->readonly()) {
    fl_beep();
    return;
  }
  // Position and mark may be either way round; sorting makes b..e the selection.
  int b = in->position(), e = in->mark();
  if (b > e) std::swap(b, e);
  // Example: a composed key with del 1 at insertion point 4 and no selection gives b 3 and e 4, so
  // the byte before is replaced. b never goes below 0.
  b = std::max(0, b - del);
  const typed::Admitted taken =
      admitted(owner, typed::Entry{std::string_view(in->value(), static_cast<size_t>(in->size())),
                                   static_cast<size_t>(b), static_cast<size_t>(e), text, pasted});
  // An empty kept text changes nothing, so a refused key leaves even the selection in place.
  if (!taken.kept.empty())
    in->replace(b, e, taken.kept.data(), static_cast<int>(taken.kept.size()));
  // Either the bell or the message, not both. The message is told only if a tell function was set.
  if (taken.bell) {
    ring(taken.why);
  } else if (!taken.why.empty() && typing().tell) {
    typing().tell(taken.why);
  }
}

// The toolkit's input (plain or secret) under the input rules of the layer.
template <class Base>
class EditNative : public Base {
 public:
  using Base::Base;

  int handle(int e) override {
    // A toolkit input that no layer Input adopted behaves as the toolkit's own.
    Input* owner = dynamic_cast<Input*>(native::ownerOf(this));
    if (!owner) return Base::handle(e);
    switch (e) {
      case FL_KEYBOARD: {
        Dispatch::fieldHadFocus(this);
        // Return or keypad Enter settles an IntInput's text to its value. The key then goes on to
        // the toolkit's handling.
        if (Fl::event_key() == FL_Enter || Fl::event_key() == FL_KP_Enter) {
          Dispatch::settleInt(*owner);
          break;
        }
        int del = 0;
        // Keys that add no text (arrows, shortcuts) are not composed and go to the toolkit.
        if (!Fl::compose(del)) break;
        // A compose step that adds and removes nothing is consumed without asking the rule.
        if (Fl::event_length() == 0 && del == 0) return 1;
        insert(this, *owner,
               std::string_view(Fl::event_text(), static_cast<size_t>(Fl::event_length())), del,
               false);
        return 1;
      }
      case FL_PASTE:
        // Only plain-text pastes are taken; others are refused with 0.
        if (std::string_view(Fl::event_clipboard_type()) != Fl::clipboard_plain_text) return 0;
        insert(this, *owner,
               std::string_view(Fl::event_text(), static_cast<size_t>(Fl::event_length())), 0,
               true);
        return 1;
      case FL_FOCUS: {
        const int taken = Base::handle(e);
        // position(size, 0) selects the whole text with the insertion point at its end. This
        // applies only when selectsOnFocus allows it and the toolkit took the focus.
        if (taken && Dispatch::selectsOnFocus(this)) this->position(this->size(), 0);
        return taken;
      }
      case FL_UNFOCUS: {
        // Order matters: the number is settled first, then the toolkit's unfocus runs, then
        // onLeave, so the leave action sees the settled text.
        Dispatch::fieldHadFocus(this);
        Dispatch::settleInt(*owner);
        const int handled = Base::handle(e);
        Dispatch::left(*owner);
        return handled;
      }
      default:
        break;
    }
    return Base::handle(e);
  }

  void draw() override {
    const Input* owner = dynamic_cast<Input*>(native::ownerOf(this));
    // Masked drawing is only for a SecretInput whose mask is set; mask 0 keeps the toolkit's own
    // drawing.
    const char mask = owner ? Dispatch::mask(*owner) : 0;
    if (mask == 0) {
      Base::draw();
      return;
    }
    drawMasked(mask);
  }

 private:
  // The text drawn as the toolkit draws an input's text, with `mask` for
  // each of its characters; the selection and the insertion point too
  // while the input has the focus. The whole inside is drawn each time.
  void drawMasked(char mask) {
    const Fl_Boxtype b = this->box();
    this->draw_box(b, this->color());
    // X, Y, W, H are the inside of the box, where the text goes.
    const int X = this->x() + Fl::box_dx(b), Y = this->y() + Fl::box_dy(b);
    const int W = this->w() - Fl::box_dw(b), H = this->h() - Fl::box_dh(b);
    // One mask for each character of the text, not for each byte.
    const std::string_view text(this->value(), static_cast<size_t>(this->size()));
    const auto characters = [&](int bytes) {
      int n = 0;
      // Counts every byte that is not a UTF-8 continuation byte (10xxxxxx). So a two-byte
      // character counts once and gets one mask.
      for (int i = 0; i < bytes; i++) n += (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
      return n;
    };
    const std::string shown(static_cast<size_t>(characters(this->size())), mask);
    // from, to and at are character counts, used as indexes into shown.
    const int from = characters(std::min(this->position(), this->mark()));
    const int to = characters(std::max(this->position(), this->mark()));
    const int at = characters(this->position());
    fl_font(this->textfont(), this->textsize());
    const int height = fl_height();
    const int top = Y + (H - height) / 2;
    const int baseline = top + height - fl_descent();
    const auto widthOf = [&](int n) { return fl_width(shown.data(), n); };
    // The insertion point stays in view.
    const double left = X + 1 - std::max(0.0, widthOf(at) - (W - 3));
    const bool focused = Fl::focus() == this;
    fl_push_clip(X, Y, W, H);
    fl_color(this->active_r() ? this->textcolor() : fl_inactive(this->textcolor()));
    fl_draw(shown.data(), static_cast<int>(shown.size()), static_cast<float>(left),
            static_cast<float>(baseline));
    // With a selection, the selected masks are redrawn on the selection colour. Otherwise an
    // editable input gets a caret 2 pixels wide.
    if (focused && from < to) {
      const int x1 = static_cast<int>(left + widthOf(from) + 0.5);
      const int x2 = static_cast<int>(left + widthOf(to) + 0.5);
      fl_color(this->selection_color());
      fl_rectf(x1, top, x2 - x1, height);
      fl_color(fl_contrast(this->textcolor(), this->selection_color()));
      fl_draw(shown.data() + from, to - from, static_cast<float>(x1), static_cast<float>(baseline));
    } else if (focused && !this->readonly()) {
      fl_color(this->cursor_color());
      fl_rectf(static_cast<int>(left + widthOf(at) + 0.5), top, 2, height);
    }
    fl_pop_clip();
  }
};

}  // namespace

void Dispatch::settleInt(Input& in) {
  // Only an IntInput is settled; any other input keeps its text as typed.
  if (auto* number = dynamic_cast<IntInput*>(&in)) number->settle();
}

void Dispatch::left(Input& in) {
  if (in.leave_) in.leave_();
}

char Dispatch::mask(const Input& in) {
  auto* secret = dynamic_cast<const SecretInput*>(&in);
  return secret ? secret->mask_ : 0;
}

void Input::build(int x, int y, int w, int h, std::string_view label, bool secret) {
  // Both kinds get the same EditNative handling over a different toolkit base.
  Fl_Input* in = secret ? static_cast<Fl_Input*>(new EditNative<Fl_Secret_Input>(x, y, w, h))
                        : new EditNative<Fl_Input>(x, y, w, h);
  adopt(in);
  native::setPlainLabel(in, label);
}
void Input::create(int x, int y, int w, int h, std::string_view label) {
  build(x, y, w, h, label, false);
}
void Input::setValue(std::string_view text) {
  static_cast<Fl_Input*>(native_)->value(text.data(), static_cast<int>(text.size()));
}
std::string Input::value() const {
  auto* i = static_cast<Fl_Input*>(native_);
  return std::string(i->value(), i->size());
}
void setTypingRule(TypingRule rule, std::function<void(std::string_view)> tell) {
  typing() = Typing{std::move(rule), std::move(tell)};
}

void Input::enter(std::string_view text) {
  auto* in = static_cast<Fl_Input*>(native_);
  // Selects the whole text so the entry replaces all of it, as a paste. A read-only input still
  // refuses it.
  in->position(0, in->size());
  insert(in, *this, text, 0, true);
}
void Input::setMaxBytes(int bytes) {
  // A negative width becomes 0, which means no limit.
  maxBytes_ = std::max(0, bytes);
}
int Input::maxBytes() const {
  return maxBytes_;
}
void Input::setFilter(KeyFilter filter) {
  filter_ = filter;
}
KeyFilter Input::filter() const {
  return filter_;
}
void Input::setNumber(bool on) {
  number_ = on;
}
bool Input::number() const {
  return number_;
}
void Input::setName(std::string_view name) {
  name_ = std::string(name);
}
std::string Input::name() const {
  // Example: the label "Account No.: " gives the name "Account No". Only the dots, colons and
  // blanks at the end go.
  if (!name_.empty()) return name_;
  std::string named = label();
  while (!named.empty() && (named.back() == '.' || named.back() == ':' || named.back() == ' ')) {
    named.pop_back();
  }
  return named;
}
void Input::setReadOnly(bool on) {
  static_cast<Fl_Input*>(native_)->readonly(on ? 1 : 0);
}
bool Input::readOnly() const {
  return static_cast<Fl_Input*>(native_)->readonly() != 0;
}
void Input::setInsertionPoint(int offset) {
  auto* i = static_cast<Fl_Input*>(native_);
  // Clamped to 0..size, and the point is set with no selection.
  offset = std::clamp(offset, 0, i->size());
  i->position(offset, offset);
}
int Input::insertionPoint() const {
  return static_cast<Fl_Input*>(native_)->position();
}
void Input::setTextColor(Color color) {
  static_cast<Fl_Input*>(native_)->textcolor(native::color(color));
}
void Input::onLeave(Action action) {
  leave_ = std::move(action);
}

void SecretInput::create(int x, int y, int w, int h, std::string_view label) {
  build(x, y, w, h, label, true);
}
void SecretInput::setMask(char mask) {
  mask_ = mask;
  // Redrawn so the new mask shows at once.
  redraw();
}

void IntInput::create(int x, int y, int w, int h, std::string_view label) {
  build(x, y, w, h, label, false);
  // Keys may add digits only: the filter is what the typing rule reads.
  setFilter(KeyFilter::digits);
}
void IntInput::setRange(int64_t low, int64_t high) {
  // Bounds given in either order are accepted: setRange(10, 1) gives 1..10. The text is not
  // changed until it is read or settled.
  low_ = std::min(low, high);
  high_ = std::max(low, high);
}
int64_t IntInput::value() const {
  const std::string t = text();
  size_t i = 0;
  while (i < t.size() && t[i] == ' ') i++;
  const bool negative = i < t.size() && t[i] == '-';
  if (negative) i++;
  // Digits beyond what 64 bits hold stay at the end of the range.
  int64_t v = 0;
  for (; i < t.size() && isDigit(t[i]); i++) {
    const int d = t[i] - '0';
    if (negative) {
      // Each step is tested before it multiplies, so nothing overflows. Once v reaches a limit,
      // later digits keep it there.
      v = v < (INT64_MIN + d) / 10 ? INT64_MIN : v * 10 - d;
    } else {
      v = v > (INT64_MAX - d) / 10 ? INT64_MAX : v * 10 + d;
    }
  }
  return std::clamp(v, low_, high_);
}
void IntInput::setValue(int64_t value) {
  // Stored clamped, so value() reads back what was set.
  Input::setValue(std::to_string(std::clamp(value, low_, high_)));
}
void IntInput::settle() {
  const std::string shown = std::to_string(value());
  // Examples: "007" becomes "7", and "" becomes "0" when 0 is in range. A text that already shows
  // its value is not rewritten.
  if (text() != shown) Input::setValue(shown);
}

// ---- Buttons

void Button::create(int x, int y, int w, int h, std::string_view label) {
  auto* b = new Fl_Button(x, y, w, h);
  adopt(b);
  native::setPlainLabel(b, label);
  // The callback holds the address of click_, so onClick can replace the action at any time
  // without touching the toolkit.
  b->callback(Dispatch::action, &click_);
}
void Button::onClick(Action action) {
  click_ = std::move(action);
}
void Button::setSymbol(std::string_view symbol) {
  auto* b = W(native_);
  // The normal label type lets the toolkit read '@' symbols, unlike every other label of the
  // layer.
  b->labeltype(FL_NORMAL_LABEL);
  b->copy_label(std::string(symbol).c_str());
}

void RadioButton::create(int x, int y, int w, int h, std::string_view label) {
  auto* b = new Fl_Radio_Round_Button(x, y, w, h);
  adopt(b);
  native::setPlainLabel(b, label);
  b->callback(Dispatch::action, &click_);
}
void RadioButton::onClick(Action action) {
  click_ = std::move(action);
}
void RadioButton::setDownFrame(Frame frame) {
  static_cast<Fl_Button*>(native_)->down_box(native::box(frame));
}
bool RadioButton::value() const {
  return static_cast<Fl_Button*>(native_)->value() != 0;
}
void RadioButton::setValue(bool on) {
  auto* b = static_cast<Fl_Button*>(native_);
  // Turning one on turns the others of its group off, as a click does.
  if (on) {
    // setonly turns off the other radio buttons of the same parent group.
    b->setonly();
  } else {
    // Turning one off touches only that button, so a group can be left with none on.
    b->value(0);
  }
}

void Spinner::create(int x, int y, int w, int h, std::string_view label) {
  auto* s = new Fl_Spinner(x, y, w, h);
  adopt(s);
  native::setPlainLabel(s, label);
  s->callback(Dispatch::action, &change_);
}
void Spinner::setRange(int low, int high) {
  static_cast<Fl_Spinner*>(native_)->range(low, high);
}
int Spinner::value() const {
  return static_cast<int>(static_cast<Fl_Spinner*>(native_)->value());
}
void Spinner::setValue(int value) {
  static_cast<Fl_Spinner*>(native_)->value(value);
}
void Spinner::setTextColor(Color color) {
  static_cast<Fl_Spinner*>(native_)->textcolor(native::color(color));
}
void Spinner::onChange(Action action) {
  change_ = std::move(action);
}

void UpDown::create(int x, int y, int w, int h) {
  auto* g = new Fl_Group(x, y, w, h);
  adopt(g);
  // The upper button gets half the height, rounded down, and the lower the rest: for h 25, 12 and
  // 13.
  const int top = h / 2;
  auto* up = new Fl_Button(x, y, w, top, "@-28>");
  up->callback(Dispatch::stepUp, this);
  auto* down = new Fl_Button(x, y + top, w, h - top, "@-22>");
  down->callback(Dispatch::stepDown, this);
  for (Fl_Button* b : {up, down}) {
    b->box(FL_THIN_UP_BOX);
    // The arrows are not given a focus mark or the keyboard focus by tabbing.
    b->visible_focus(0);
  }
  // Ends the inner group, so widgets made next go to the enclosing container.
  g->end();
}
void UpDown::onStep(std::function<void(int)> action) {
  step_ = std::move(action);
}
void Dispatch::stepUp(Fl_Widget*, void* data) {
  auto* u = static_cast<UpDown*>(data);
  if (u->step_) u->step_(1);
}
void Dispatch::stepDown(Fl_Widget*, void* data) {
  auto* u = static_cast<UpDown*>(data);
  if (u->step_) u->step_(-1);
}

// ---- Choice

void Choice::create(int x, int y, int w, int h, std::string_view label) {
  auto* c = new Fl_Choice(x, y, w, h);
  adopt(c);
  native::setPlainLabel(c, label);
}
void Choice::clear() {
  static_cast<Fl_Choice*>(native_)->clear();
}
void Choice::add(std::string_view text) {
  // A placeholder replaced by the text, so that '/', '&' and '|' in the text
  // stay plain characters instead of being read as menu syntax; the item is
  // drawn as typed.
  auto* c = static_cast<Fl_Choice*>(native_);
  // add() reads its text as menu syntax, so a one-letter placeholder is added and its index kept
  // for the real text.
  int n = c->add("x", 0, nullptr, nullptr, 0);
  c->replace(n, std::string(text).c_str());
  // menu() returns const items; the cast lets the new item take the plain label type.
  const_cast<Fl_Menu_Item*>(&c->menu()[n])->labeltype(native::plainLabel());
}
int Choice::size() const {
  auto* c = static_cast<Fl_Choice*>(native_);
  // The toolkit counts the end mark: three items give size 4, and this returns 3.
  return c->size() > 0 ? c->size() - 1 : 0;  // without the menu's end mark
}
int Choice::value() const {
  return static_cast<Fl_Choice*>(native_)->value();
}
void Choice::setValue(int position) {
  auto* c = static_cast<Fl_Choice*>(native_);
  if (position < 0 || position >= size()) {
    // Out of range clears the choice, so value() then reads -1.
    c->value(static_cast<const Fl_Menu_Item*>(nullptr));
  } else {
    c->value(position);
  }
  c->redraw();
}
std::string Choice::text(int position) const {
  auto* c = static_cast<Fl_Choice*>(native_);
  // Out of range gives an empty text.
  if (position < 0 || position >= size()) return "";
  const char* t = c->menu()[position].label();
  return t ? t : "";
}

// ---- Menu bar

void MenuBar::create(int x, int y, int w, int h) {
  adopt(new Fl_Menu_Bar(x, y, w, h));
}

namespace {
void styleItem(Fl_Menu_Item* item, const MenuBar::ItemStyle& style) {
  item->labelcolor(native::color(style.color));
  // A size of 0 keeps the toolkit's label size.
  if (style.labelSize > 0) item->labelsize(style.labelSize);
  if (style.dividerBelow) item->flags |= FL_MENU_DIVIDER;
}
}  // namespace

void MenuBar::add(std::string_view path, Shortcut shortcut, Action action, ItemStyle style) {
  auto* bar = static_cast<Fl_Menu_Bar*>(native_);
  // A deque keeps its elements' addresses when more are pushed back. So each menu item's pointer
  // to its Action stays valid as items are added.
  actions_.push_back(std::move(action));
  // FL_ALT plus the letter makes an Alt shortcut; letter 0 gives none.
  int key = shortcut.letter ? FL_ALT + shortcut.letter : 0;
  // Unlike Choice::add, the path is read as menu syntax, with '/' separating submenu and item.
  int n = bar->add(std::string(path).c_str(), key, Dispatch::action, &actions_.back());
  styleItem(const_cast<Fl_Menu_Item*>(&bar->menu()[n]), style);
}
void MenuBar::styleSubmenu(std::string_view path, ItemStyle style) {
  auto* bar = static_cast<Fl_Menu_Bar*>(native_);
  // When no item has that path, find_item gives null and nothing is styled.
  auto* item = const_cast<Fl_Menu_Item*>(bar->find_item(std::string(path).c_str()));
  if (item) styleItem(item, style);
}

}  // namespace mq::ui
