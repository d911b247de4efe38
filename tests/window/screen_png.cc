// The screen read from the X server and written as a PNG file, without a
// program of its own per screenshot. Apart from the kit: the X headers'
// macros do not mix with the test framework's.
#include "tests/window/screen_png.h"

#include <FL/Fl.H>
#include <FL/x.H>
#include <zlib.h>

#include <cstdint>
#include <string>

namespace windowkit {

namespace {

void putBig32(std::string& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xff);
}

void putChunk(std::string& out, const char* kind, const std::string& body) {
  putBig32(out, static_cast<uint32_t>(body.size()));
  std::string typed = std::string(kind, 4) + body;
  out += typed;
  putBig32(out, static_cast<uint32_t>(
                    crc32(0, reinterpret_cast<const Bytef*>(typed.data()), typed.size())));
}

// The lowest bit set in a colour mask, and the channel's 8 bits read there.
int channel(unsigned long pixel, unsigned long mask) {
  if (!mask) return 0;
  int shift = 0;
  while (!((mask >> shift) & 1)) shift++;
  return static_cast<int>(((pixel & mask) >> shift) * 255 / (mask >> shift));
}

}  // namespace

std::string screenPng() {
  fl_open_display();
  ::Window root = RootWindow(fl_display, fl_screen);
  XWindowAttributes a;
  if (!XGetWindowAttributes(fl_display, root, &a)) return {};
  XImage* image = XGetImage(fl_display, root, 0, 0, a.width, a.height, AllPlanes, ZPixmap);
  if (!image) return {};
  std::string rows;
  rows.reserve(static_cast<size_t>(a.height) * (3 * a.width + 1));
  for (int y = 0; y < a.height; y++) {
    rows += '\0';  // no filter
    for (int x = 0; x < a.width; x++) {
      const unsigned long pixel = XGetPixel(image, x, y);
      rows += static_cast<char>(channel(pixel, image->red_mask));
      rows += static_cast<char>(channel(pixel, image->green_mask));
      rows += static_cast<char>(channel(pixel, image->blue_mask));
    }
  }
  XDestroyImage(image);
  uLongf packedSize = compressBound(rows.size());
  std::string packed(packedSize, '\0');
  if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
                reinterpret_cast<const Bytef*>(rows.data()), rows.size(), 6) != Z_OK) {
    return {};
  }
  packed.resize(packedSize);
  std::string header;
  putBig32(header, static_cast<uint32_t>(a.width));
  putBig32(header, static_cast<uint32_t>(a.height));
  header += std::string("\x08\x02\x00\x00\x00", 5);  // 8 bits, RGB, no interlace
  std::string png = "\x89PNG\r\n\x1a\n";
  putChunk(png, "IHDR", header);
  putChunk(png, "IDAT", packed);
  putChunk(png, "IEND", "");
  return png;
}

}  // namespace windowkit
