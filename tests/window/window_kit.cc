// Window test kit: synthetic events through FLTK's own dispatch.
#include "tests/window/window_kit.h"

#include "tests/window/screen_png.h"

#include <FL/Fl_Button.H>
#include <FL/Fl_Input_.H>
#include <FL/Fl_Menu_Item.H>
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace windowkit {

void settle() {
  Fl::flush();
  for (int i = 0; i < 5; i++) Fl::check();
  // A window just shown is drawn once the X server has mapped it; until
  // then the toolkit keeps its damage pending. Bounded.
  for (int i = 0; i < 100 && Fl::damage(); i++) Fl::wait(0.005);
}

std::vector<Fl_Window*> shownWindows() {
  std::vector<Fl_Window*> all;
  for (Fl_Window* w = Fl::first_window(); w; w = Fl::next_window(w)) {
    if (w->shown() && w->visible()) all.push_back(w);
  }
  return all;
}

Fl_Window* shownWindowSized(int w, int h) {
  for (Fl_Window* win : shownWindows()) {
    if (win->w() == w && win->h() == h) return win;
  }
  return nullptr;
}

Fl_Widget* findWidget(Fl_Widget* root, const std::function<bool(Fl_Widget*)>& pred) {
  if (!root) return nullptr;
  if (pred(root)) return root;
  Fl_Group* g = root->as_group();
  if (!g) return nullptr;
  for (int i = 0; i < g->children(); i++) {
    if (Fl_Widget* found = findWidget(g->child(i), pred)) return found;
  }
  return nullptr;
}

Fl_Widget* widgetAt(Fl_Widget* root, int x, int y, int w, int h) {
  return findWidget(root, [&](Fl_Widget* c) {
    return c != root && c->x() == x && c->y() == y && c->w() == w && c->h() == h;
  });
}

std::string labelOf(const Fl_Widget* w) {
  return w->label() ? w->label() : "";
}

Fl_Widget* widgetLabelled(Fl_Widget* root, std::string_view label) {
  return findWidget(root, [&](Fl_Widget* c) { return labelOf(c) == label; });
}

bool usable(const Fl_Widget* w) {
  return w->visible_r() && w->active_r();
}

namespace {

// Where the mouse is in the window, in both the window's and the screen's
// coordinates.
void placeMouse(Fl_Window* window, int x, int y) {
  Fl::e_x = x;
  Fl::e_y = y;
  Fl::e_x_root = window->x_root() + x;
  Fl::e_y_root = window->y_root() + y;
}

}  // namespace

void clickAt(Fl_Window* window, int x, int y) {
  placeMouse(window, x, y);
  Fl::e_keysym = FL_Button + 1;
  Fl::e_clicks = 0;
  Fl::e_is_click = 1;
  Fl::e_state = FL_BUTTON1;
  Fl::handle(FL_PUSH, window);
  Fl::e_state = 0;
  Fl::handle(FL_RELEASE, window);
  settle();
}

void click(Fl_Widget* w) {
  Fl_Window* win = w->as_window() ? w->as_window() : w->window();
  clickAt(win, w->x() + w->w() / 2, w->y() + w->h() / 2);
}

void keyDown(Fl_Window* window, int key, int state, std::string_view text) {
  static std::string typed;
  typed.assign(text);
  Fl::e_keysym = key;
  Fl::e_original_keysym = key;
  Fl::e_state = state;
  Fl::e_text = typed.data();
  Fl::e_length = static_cast<int>(typed.size());
  Fl::handle(FL_KEYBOARD, window);
  Fl::e_state = 0;
  settle();
}

void keyUp(Fl_Window* window, int key, int state) {
  static char none[1] = {0};
  Fl::e_keysym = key;
  Fl::e_original_keysym = key;
  Fl::e_state = state;
  Fl::e_text = none;
  Fl::e_length = 0;
  Fl::handle(FL_KEYUP, window);
  Fl::e_state = 0;
  settle();
}

void pressKey(Fl_Window* window, int key, int state, std::string_view text) {
  keyDown(window, key, state, text);
  keyUp(window, key, state);
}

void pressAlt(Fl_Window* window, char letter) {
  pressKey(window, letter, FL_ALT, std::string_view(&letter, 1));
}

void typeInto(Fl_Widget* w, std::string_view text) {
  Fl::focus(w);
  for (char c : text) pressKey(w->window(), static_cast<unsigned char>(c), 0, std::string(1, c));
}

void typeKeys(Fl_Window* window, std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    size_t n = 1;
    while (i + n < text.size() && (static_cast<unsigned char>(text[i + n]) & 0xC0) == 0x80) n++;
    const std::string ch(text.substr(i, n));
    pressKey(window, static_cast<unsigned char>(ch[0]), 0, ch);
    i += n;
  }
}

void clearInput(Fl_Widget* input) {
  auto* in = static_cast<Fl_Input_*>(input);
  Fl::focus(in);
  in->position(in->size(), 0);
  pressKey(in->window(), FL_BackSpace);
}

void closeWindow(Fl_Window* window) {
  Fl::handle(FL_CLOSE, window);
  settle();
}

void pasteText(Fl_Widget* target, std::string_view text) {
  static std::string pasted;
  pasted.assign(text);
  Fl::e_text = pasted.data();
  Fl::e_length = static_cast<int>(pasted.size());
  Fl::e_clipboard_type = Fl::clipboard_plain_text;
  target->handle(FL_PASTE);
  settle();
}

namespace {

// The bodies waiting for their modal window. The first of them waits for
// a modal window other than `before`, the one up when it became first.
struct ModalBody {
  std::function<void(Fl_Window*)> body;
  double seconds = 5;
  double waited = 0;
  Fl_Window* before = nullptr;
};
std::deque<ModalBody>& modalBodies() {
  static std::deque<ModalBody> bodies;
  return bodies;
}
constexpr double kModalPoll = 0.01;

// A body runs in a timeout, inside the toolkit's wait of the loop it is
// for, and handles the events that its clicks cause itself. The wait then
// goes to sleep until the next event, and none may come: the loop would
// never see that the body closed its window. While an idle callback is
// installed the wait does not sleep; this one stays for one more round.
// Each wake-up counts its rounds afresh: a body that ends inside a nested
// loop leaves the callback installed with a round already spent, and the
// outer loop's wait would run it out at once and sleep.
int idleRounds = 0;
void idleOnce(void*) {
  if (++idleRounds < 2) return;
  idleRounds = 0;
  Fl::remove_idle(idleOnce);
}
void wakeTheLoop() {
  idleRounds = 0;
  if (!Fl::has_idle(idleOnce)) Fl::add_idle(idleOnce);
}

void pollModal(void*) {
  auto& bodies = modalBodies();
  if (bodies.empty()) return;
  ModalBody& next = bodies.front();
  Fl_Window* modal = Fl::modal();
  if (modal && modal != next.before && modal->shown() && modal->visible()) {
    ModalBody running = std::move(next);
    bodies.pop_front();
    if (!bodies.empty()) bodies.front().before = modal;
    // Polling goes on while the body runs: it may open a modal window of
    // its own, whose event loop runs inside the body.
    if (!bodies.empty()) Fl::add_timeout(kModalPoll, pollModal);
    settle();
    running.body(modal);
    wakeTheLoop();
    return;
  }
  next.waited += kModalPoll;
  if (next.waited > next.seconds) {
    ADD_FAILURE() << "no modal window came up within " << next.seconds << " s";
    bodies.pop_front();
    if (modal) modal->hide();
    wakeTheLoop();
  }
  if (!bodies.empty()) Fl::repeat_timeout(kModalPoll, pollModal);
}

}  // namespace

void onModal(std::function<void(Fl_Window*)> body, double seconds) {
  auto& bodies = modalBodies();
  ModalBody b;
  b.body = std::move(body);
  b.seconds = seconds;
  b.before = Fl::modal();
  bodies.push_back(std::move(b));
  if (bodies.size() == 1) Fl::add_timeout(kModalPoll, pollModal);
}

int pendingModalBodies() {
  return static_cast<int>(modalBodies().size());
}

std::string windowText(Fl_Window* window) {
  std::string text;
  findWidget(window, [&](Fl_Widget* w) {
    if (w != window && !dynamic_cast<Fl_Button*>(w) && w->label() && *w->label()) {
      if (!text.empty()) text += '\n';
      text += w->label();
    }
    return false;
  });
  return text;
}

void answerDialog(std::string_view button, std::string* shown) {
  std::string label(button);
  onModal([label, shown](Fl_Window* dialog) {
    if (shown) *shown = windowText(dialog);
    Fl_Widget* b = widgetLabelled(dialog, label);
    if (!b) {
      ADD_FAILURE() << "the dialog has no button " << label << "; it says: " << windowText(dialog);
      dialog->hide();
      return;
    }
    click(b);
  });
}

std::string screenshot(std::string_view name) {
  settle();
  const char* dir = std::getenv("GL_ARTIFACTS");
  std::string folder = dir && *dir ? dir : "artifacts";
  std::filesystem::create_directories(folder);
  std::string path = folder + "/" + std::string(name) + ".png";
  const std::string png = screenPng();
  std::ofstream out(path, std::ios::binary);
  out.write(png.data(), static_cast<std::streamsize>(png.size()));
  if (png.empty() || !out) ADD_FAILURE() << "no screenshot: " << path;
  return path;
}

namespace {

// Reaches the browser's own look-up of the line under a point, which FLTK
// keeps for its subclasses.
struct BrowserAccess : Fl_Browser {
  static int lineAt(Fl_Browser* b, int y) {
    void* (Fl_Browser_::*find)(int) = &BrowserAccess::find_item;
    int (Fl_Browser::*number)(void*) const = &BrowserAccess::lineno;
    void* item = (b->*find)(y);
    return item ? (b->*number)(item) : 0;
  }
};

}  // namespace

int listLineAt(Fl_Browser* list, int y) {
  return BrowserAccess::lineAt(list, y);
}

bool clickListLine(Fl_Browser* list, int n) {
  if (n < 1 || n > list->size()) return false;
  list->topline(n);
  settle();
  int first = -1, last = -1;
  for (int y = list->y(); y < list->y() + list->h(); y++) {
    if (listLineAt(list, y) == n) {
      if (first < 0) first = y;
      last = y;
    }
  }
  if (first < 0) return false;
  clickAt(list->window(), list->x() + list->w() / 4, (first + last) / 2);
  return true;
}

bool pickMenu(Fl_Menu_Bar* bar, std::string_view path) {
  const Fl_Menu_Item* item = bar->find_item(std::string(path).c_str());
  if (!item || item->submenu() || !usable(bar)) return false;
  bar->picked(item);
  settle();
  return true;
}

bool pickChoice(Fl_Choice* choice, std::string_view label) {
  if (!usable(choice)) return false;
  for (int i = 0; i < choice->size() - 1; i++) {
    const Fl_Menu_Item& item = choice->menu()[i];
    if (item.label() && item.label() == label) {
      choice->picked(&item);
      settle();
      return true;
    }
  }
  return false;
}

MenuItemLook menuItemLook(Fl_Menu_Bar* bar, std::string_view path) {
  MenuItemLook look;
  const Fl_Menu_Item* item = bar->find_item(std::string(path).c_str());
  if (!item) return look;
  look.color = item->labelcolor();
  look.size = item->labelsize();
  look.divider = (item->flags & FL_MENU_DIVIDER) != 0;
  look.shortcut = item->shortcut();
  return look;
}

namespace {

// Skips the format codes a browser column starts with, as the browser does
// when it draws the column.
std::string_view withoutCodes(std::string_view s, char fc) {
  while (!s.empty() && s[0] == fc) {
    if (s.size() == 1) return {};  // a lone code character shows nothing
    if (s[1] == fc) {              // doubled, it shows itself once
      s.remove_prefix(1);
      break;
    }
    char code = s[1];
    s.remove_prefix(2);
    if (code == '.') break;  // the rest is plain text
    if (code == 'B' || code == 'C' || code == 'F' || code == 'S') {
      while (!s.empty() && std::isdigit(static_cast<unsigned char>(s[0]))) s.remove_prefix(1);
    }
  }
  return s;
}

}  // namespace

std::vector<std::string> shownColumns(Fl_Browser* list, int line) {
  std::vector<std::string> columns;
  const char* t = list->text(line);
  if (!t) return columns;
  std::string_view rest(t);
  char sep = list->column_char();
  while (true) {
    size_t end = rest.find(sep);
    columns.emplace_back(withoutCodes(rest.substr(0, end), list->format_char()));
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  return columns;
}

}  // namespace windowkit
