// The stored form of a module password: a yescrypt string (a random salt and
// the salted hash), so that no data file, report or console line ever holds a
// password in clear.
#ifndef CORE_PASSWORD_H_
#define CORE_PASSWORD_H_

#include <string>
#include <string_view>

namespace mq::core {

// The stored form of `password` (its trailing blanks are the field's padding
// and are not part of it), with a new salt from the system's random source.
// An empty string when the hashing library fails.
std::string storePassword(std::string_view password);

// True when `text` may stand in a data file's stored-form column: the
// characters of a crypt string only, so never a comma, a double quote, a
// blank or a line end.
bool isStoredFormText(std::string_view text);

}  // namespace mq::core

#endif  // CORE_PASSWORD_H_
