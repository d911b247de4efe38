// Windows, keys and the event loop on FLTK 1.3.
#include "ui/window.h"

#include <FL/Fl_Double_Window.H>

#include <algorithm>
#include <string>

#include "ui/native.h"

namespace mq::ui {

using native::W;

namespace native {

Window* layerWindow(Fl_Window* w) {
  return dynamic_cast<Window*>(layerWidget(w));
}

bool canTakeKeys(Fl_Widget* w) {
  if (!w || !w->visible_r() || !w->active_r()) return false;
  return !Fl::modal() || Fl::modal() == w->top_window();
}

bool giveFocusBack(Fl_Widget* w) {
  if (!canTakeKeys(w)) return false;
  if (Fl::focus() != w) {
    Fl::focus(w);
    w->redraw();
  }
  return true;
}

Fl_Widget* lastField(Fl_Window* window) {
  return window ? Dispatch::lastField(window) : nullptr;
}

}  // namespace native

namespace {

Fl_Window* fl(void* native) {
  return static_cast<Fl_Window*>(native);
}

KeyHook& keyHook() {
  static KeyHook hook;
  return hook;
}

// The X key codes of AltGr and of the last of the modifier keys, which
// the toolkit names none.
constexpr int kLevel3Shift = 0xfe03;
constexpr int kHyperR = 0xffee;

Key keyOf(int flKey) {
  if (flKey >= FL_F + 1 && flKey <= FL_F + 12) return static_cast<Key>(flKey - (FL_F + 1));
  switch (flKey) {
    case FL_Escape:
      return Key::escape;
    case FL_Enter:
    case FL_KP_Enter:
      return Key::enter;
    case FL_KP + '*':
      return Key::padMultiply;
    case FL_KP + '+':
      return Key::padPlus;
    case FL_KP + '-':
      return Key::padMinus;
    case FL_KP + '/':
      return Key::padDivide;
    case FL_Caps_Lock:
    case FL_Num_Lock:
    case FL_Scroll_Lock:
    case kLevel3Shift:
      return Key::modifier;
    default:
      // Shift_L to Hyper_R.
      return flKey >= FL_Shift_L && flKey <= kHyperR ? Key::modifier : Key::other;
  }
}

}  // namespace

namespace {

// The toolkit's state of the key event being dispatched. A hook or a key
// preview that runs a nested event loop (a blocking dialog) leaves that
// state as the last event of the nested loop set it: the key that closed
// the dialog. Put back, the key goes on to the widgets as the key that
// came, not as Return pressed again where the focus is now.
class KeyEventState {
 public:
  KeyEventState()
      : keysym_(Fl::e_keysym),
        original_(Fl::e_original_keysym),
        state_(Fl::e_state),
        text_(Fl::e_text ? Fl::e_text : "", static_cast<size_t>(std::max(0, Fl::e_length))) {}
  void putBack() {
    Fl::e_keysym = keysym_;
    Fl::e_original_keysym = original_;
    Fl::e_state = state_;
    Fl::e_text = text_.data();
    Fl::e_length = static_cast<int>(text_.size());
  }

 private:
  int keysym_;
  int original_;
  int state_;
  std::string text_;
};

}  // namespace

// A key goes first to the program's hook, then to the key preview of the
// window it is for (the modal window, when one is up); either may consume
// it. A test session's sync request is answered (an X event the toolkit
// does not know comes as event 0). Every other event goes on unchanged.
int Dispatch::event(int e, Fl_Window* w) {
  if (e == 0 && native::answeredSyncRequest()) return 1;
  if (e == FL_KEYBOARD || e == FL_KEYUP) {
    KeyEventState came;
    Fl_Window* to = Fl::grab() ? Fl::grab() : Fl::modal() ? Fl::modal() : w;
    Window* receiver = to ? native::layerWindow(to) : nullptr;
    KeyEvent key;
    key.key = keyOf(Fl::event_key());
    key.released = e == FL_KEYUP;
    key.focus = Fl::focus() ? native::layerWidget(Fl::focus()) : nullptr;
    if (keyHook() && keyHook()(key, receiver)) return 1;
    came.putBack();
    if (receiver && receiver->key_ && receiver->key_(key)) return 1;
    came.putBack();
    return Fl::handle_(e, w);
  }
  return Fl::handle_(e, w);
}

void Dispatch::fieldHadFocus(Fl_Widget* input) {
  if (Window* window = native::layerWindow(input->top_window())) window->lastField_ = input;
}

bool Dispatch::selectsOnFocus(Fl_Widget* input) {
  Window* window = native::layerWindow(input->top_window());
  const int came = Fl::event();
  const bool clicked =
      (came == FL_PUSH || came == FL_DND_ENTER || came == FL_DND_DRAG || came == FL_DND_RELEASE) &&
      Fl::event_inside(input);
  // The toolkit hands a window that gets the focus from the window system
  // (FL_FOCUS) to the widget that had it before.
  const bool windowBack = came == FL_FOCUS && window && window->lastField_ == input;
  if (window) window->lastField_ = input;
  return !clicked && !windowBack;
}

Fl_Widget* Dispatch::lastField(Fl_Window* w) {
  Window* window = native::layerWindow(w);
  if (!window || !window->lastField_) return nullptr;
  // A field that has gone since is no field of the window's.
  auto* field = W(window->lastField_);
  if (!native::ownerOf(field)) {
    window->lastField_ = nullptr;
    return nullptr;
  }
  return field;
}

void Dispatch::installEvents() {
  Fl::event_dispatch(Dispatch::event);
  native::takeOwnWindowEnds();
}

// The close box, and Escape (which the toolkit turns into the same call).
void Dispatch::windowCallback(Fl_Widget*, void* data) {
  auto* win = static_cast<Window*>(data);
  const bool escape = Fl::event() == FL_SHORTCUT && Fl::event_key() == FL_Escape;
  if (escape && !win->options_.escapeCloses) return;
  if (win->closeBox_) {
    win->closeBox_();
  } else {
    win->close();
  }
}

Window::~Window() {
  if (!native_) return;
  native::forget(W(native_));
  delete fl(native_);
  native_ = nullptr;
}

void Window::build(void* native, std::string_view title, Options options) {
  adopt(native);
  options_ = options;
  Fl_Window* win = fl(native);
  setTitle(title);
  if (options.modal) win->set_modal();
  win->callback(Dispatch::windowCallback, this);
  Dispatch::installEvents();
}

void Window::create(int w, int h, std::string_view title, Options options) {
  building_ = Fl_Group::current();
  Fl_Group::current(nullptr);  // a window of its own, whatever is being built
  Fl_Window* win = options.doubleBuffered ? new Fl_Double_Window(w, h) : new Fl_Window(w, h);
  build(win, title, options);
}

void Window::create(Bounds b, std::string_view title, Options options) {
  building_ = Fl_Group::current();
  Fl_Group::current(nullptr);
  Fl_Window* win = options.doubleBuffered ? new Fl_Double_Window(b.x, b.y, b.w, b.h)
                                          : new Fl_Window(b.x, b.y, b.w, b.h);
  placed_ = true;
  build(win, title, options);
}

void Window::end() {
  fl(native_)->end();
  // Building goes on where it was when this window was made.
  Fl_Group::current(static_cast<Fl_Group*>(building_));
}

void Window::setTitle(std::string_view title) {
  // A window's title is the window system's to draw: it reads no codes.
  if (title.empty()) {
    fl(native_)->copy_label("");
  } else {
    fl(native_)->copy_label(std::string(title).c_str());
  }
}

std::string Window::title() const {
  const char* t = fl(native_)->label();
  return t ? t : "";
}

void Window::setBounds(Bounds b) {
  placed_ = true;
  fl(native_)->resize(b.x, b.y, b.w, b.h);
  if (fl(native_)->shown()) putOnScreen();
}

Bounds Window::screenBounds() const {
  Fl_Window* win = fl(native_);
  return Bounds{win->x(), win->y(), win->w(), win->h()};
}

bool Window::prepare() {
  showing_ = true;
  closedWhileShowing_ = false;
  if (show_) show_();
  showing_ = false;
  return !closedWhileShowing_;
}

void Window::putOnScreen() {
  if (!placed_) return;
  Fl_Window* win = fl(native_);
  const Bounds on = native::keptOnScreen(screenBounds());
  if (on.x != win->x() || on.y != win->y()) win->position(on.x, on.y);
}

void Window::show() {
  if (!prepare()) return;
  putOnScreen();
  fl(native_)->show();
}

void Window::showUnderMouse(int dx, int dy) {
  if (!prepare()) return;
  Fl_Window* win = fl(native_);
  win->hotspot(dx, dy);
  win->show();
}

void Window::showModal() {
  if (!prepare()) return;
  Fl_Window* win = fl(native_);
  win->set_modal();
  putOnScreen();
  win->show();
  // The window's own event loop: inner modal windows run theirs inside it.
  while (win->shown() && win->visible()) Fl::wait();
  if (!options_.modal) win->clear_modal_states();
}

void Window::hide() {
  if (showing_) closedWhileShowing_ = true;
  Fl_Window* win = fl(native_);
  const bool wasUp = win->shown() && win->visible();
  win->hide();
  // Shown again, it starts afresh.
  lastField_ = nullptr;
  // The toolkit leaves no widget with the focus when the window that had
  // it goes: the window the user is back in gives it to its field.
  if (wasUp && !Fl::focus()) {
    Fl_Window* back = Fl::modal() ? Fl::modal() : Fl::first_window();
    native::giveFocusBack(native::lastField(back));
  }
}

bool Window::close() {
  if (query_ && !query_()) return false;
  hide();
  if (closed_) closed_();
  return true;
}

void Window::onShow(Action action) {
  show_ = std::move(action);
}
void Window::onCloseQuery(std::function<bool()> query) {
  query_ = std::move(query);
}
void Window::onClosed(Action action) {
  closed_ = std::move(action);
}
void Window::onCloseBox(Action action) {
  closeBox_ = std::move(action);
}
void Window::onKey(KeyHandler handler) {
  key_ = std::move(handler);
}

// ---- Program

void setStyle(std::string_view scheme, Color background, int normalTextSize) {
  Fl::scheme(std::string(scheme).c_str());
  Fl::background(background.r, background.g, background.b);
  FL_NORMAL_SIZE = normalTextSize;
}

void setKeyHook(KeyHook hook) {
  keyHook() = std::move(hook);
  Dispatch::installEvents();
}

int run() {
  return Fl::run();
}

int run(Window& main) {
  Fl_Window* win = fl(main.native());
  if (!win->shown()) main.show();
  while (win->shown() && win->visible()) Fl::wait();
  while (Fl_Window* other = Fl::first_window()) other->hide();
  return 0;
}

}  // namespace mq::ui
