// The text view on FLTK's text editor, which stays a plain viewer (the
// display's own key handling: moving, selecting, copying) unless editing
// is allowed.
#include "ui/text_view.h"

#include <FL/Fl_Text_Buffer.H>
#include <FL/Fl_Text_Editor.H>

#include <cstdlib>
#include <string>

#include "ui/native.h"

namespace mq::ui {

namespace {

constexpr int kTextSize = 12;

// The editor owns its buffer: the display still reads the buffer while it
// is deleted, so the buffer goes only after it was taken away from it.
class TextNative : public Fl_Text_Editor {
 public:
  TextNative(int x, int y, int w, int h) : Fl_Text_Editor(x, y, w, h) {
    buffer(new Fl_Text_Buffer);
  }
  ~TextNative() override {
    Fl_Text_Buffer* b = buffer();
    buffer(nullptr);
    delete b;
  }
  bool editable = false;
  int handle(int e) override {
    return editable ? Fl_Text_Editor::handle(e) : Fl_Text_Display::handle(e);
  }
};

TextNative* N(void* p) {
  return static_cast<TextNative*>(p);
}
Fl_Text_Buffer* Buf(void* p) {
  return static_cast<TextNative*>(p)->buffer();
}

// The text as shown: no form feeds, and lines ended by LF alone.
std::string shown(std::string_view text) {
  std::string s;
  s.reserve(text.size());
  for (size_t i = 0; i < text.size(); i++) {
    const char c = text[i];
    if (c == '\f') continue;
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    s += c;
  }
  return s;
}

}  // namespace

void TextView::create(int x, int y, int w, int h) {
  auto* view = new TextNative(x, y, w, h);
  adopt(view);
  view->textfont(FL_COURIER);
  view->textsize(kTextSize);
}

void TextView::setEditable(bool on) {
  N(native_)->editable = on;
}

void TextView::setText(std::string_view text) {
  Buf(native_)->text(shown(text).c_str());
  showLine(1);
}

std::string TextView::text() const {
  char* t = Buf(native_)->text();
  std::string s = t ? t : "";
  std::free(t);
  return s;
}

int TextView::lineCount() const {
  const std::string t = text();
  if (t.empty()) return 0;
  int lines = 0;
  for (char c : t) lines += c == '\n';
  return t.back() == '\n' ? lines : lines + 1;
}

std::string TextView::line(int n) const {
  const std::string t = text();
  size_t start = 0;
  for (int i = 1; i < n; i++) {
    start = t.find('\n', start);
    if (start == std::string::npos) return "";
    start++;
  }
  if (start > t.size()) return "";
  return t.substr(start, t.find('\n', start) - start);
}

void TextView::showLine(int n) {
  N(native_)->scroll(n < 1 ? 1 : n, 0);
}

}  // namespace mq::ui
