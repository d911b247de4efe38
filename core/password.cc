// Password hashing through libxcrypt's yescrypt.
#include "core/password.h"

#include <crypt.h>

#include <cstring>
#include <memory>

namespace mq::core {

namespace {
std::string_view withoutPadding(std::string_view text) {
  size_t end = text.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1);
}
}  // namespace

std::string storePassword(std::string_view password) {
  // Default cost; a null random source makes the library draw the salt from
  // the operating system's random source itself.
  char setting[CRYPT_GENSALT_OUTPUT_SIZE];
  if (crypt_gensalt_rn("$y$", 0, nullptr, 0, setting, sizeof setting) == nullptr) return {};
  std::string clear(withoutPadding(password));
  auto data = std::make_unique<crypt_data>();
  const char* hash = crypt_rn(clear.c_str(), setting, data.get(), sizeof(crypt_data));
  std::string stored = hash != nullptr && hash[0] != '*' ? std::string(hash) : std::string();
  // The clear text and the library's work area are not left behind in memory.
  explicit_bzero(clear.data(), clear.size());
  explicit_bzero(data.get(), sizeof(crypt_data));
  return stored;
}

bool isStoredFormText(std::string_view text) {
  for (char c : text) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
              c == '.' || c == '/' || c == '$';
    if (!ok) return false;
  }
  return true;
}

}  // namespace mq::core
