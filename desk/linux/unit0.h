// What the minimal main window adds to the desk's unit0: the table of the
// core's items it reads, filled once through the field-address request, and
// the copy of a text out of one of them.
//
// The window never names the core's items. It asks the core once for the
// item behind each of the 21 fields of the system parameters and for the
// working date (request -1, answered with the item itself), and from then on
// reads each value through the item it was handed, by its kind: a number's
// value with its places, a text's characters. The items are the core's
// static ones, so the table stays good for the life of the process.
#ifndef DESK_LINUX_UNIT0_H_
#define DESK_LINUX_UNIT0_H_

#include <array>
#include <cstdint>
#include <string>

#include "runtime/common/item.h"

namespace mq::desk {

// The field numbers of the field-address request (table 1), in the order of
// the system-parameter record.
namespace field {
inline constexpr int kRecordNo = 1;       // A01_Record_NO, "999999999"
inline constexpr int kParameterNo = 2;    // "99": 1 module, 2 company, 3 group
inline constexpr int kParameter = 3;      // "99": the module, company or group number
inline constexpr int kDescription = 4;    // text 30
inline constexpr int kPassword = 5;       // text 8
inline constexpr int kLastReference = 6;  // text 10
inline constexpr int kGSTAccount = 7;     // "99999"
inline constexpr int kStartYear = 8;      // "9999"
inline constexpr int kUnitPrice = 9;      // "9999.9999"
inline constexpr int kCompany01 = 10;     // to kCompany01 + 11, A01_Company12: "99" each
inline constexpr int kCount = 21;
}  // namespace field

// The core item pointer table: field n at fields[n - 1], and the working
// date w_Date.
struct CoreItems {
  std::array<Item*, field::kCount> fields{};
  Item* pSysDate = nullptr;
};
CoreItems& coreItems();

// Fills the table: fields 1 to 21 of table 1 in order, then field 1 of
// table 99 (the date). An item that the request does not hand out, or of
// another kind than its field, is a fault of the program, which ends with
// the runtime's fatal error.
void MQ_GetAddress();

// The text of `nlength` characters that begins the text item P: its
// characters, blanks past its width. Every text the window shows from the
// core comes through here with the field's width.
std::string MQ_String_To_Text(const Item* P, int64_t nlength);

// The value of a number field as a window shows it ("12", "12.3456").
std::string numberText(const Item* P);

}  // namespace mq::desk

#endif  // DESK_LINUX_UNIT0_H_
