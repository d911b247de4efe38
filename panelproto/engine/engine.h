// The test engine behind the prototype windows: two small in-memory tables
// of generated rows (five companies, twenty-six accounts) answered through
// one parameter block. It stands where the ledger core will stand, reads and
// writes no files, and keeps everything in static data items.
//
// Calling order: function 0 first (it builds the tables and hands out the
// item addresses), then functions 1 to 3 in any order. A read, a write or a
// step forward before function 0 reaches an unbound table and ends the
// process with the table package's fatal error.
// One call at a time: the engine keeps the block, function and value in
// single static items.
#ifndef PANELPROTO_ENGINE_ENGINE_H_
#define PANELPROTO_ENGINE_ENGINE_H_

#include <cstdint>

#include "runtime/common/item.h"
#include "runtime/tables/tables.h"

namespace mq::proto {

// The caller's parameter block: 14 signed 64-bit words.
//   word 0      in: function number; out: status (0 done, 23 no such row)
//   word 1      in: the step (function 1) or the account row (2 and 3);
//               out: 0 after function 0
//   words 2-13  out of function 0: the addresses of the twelve items below,
//               in that order
struct ProtoBlock {
  int64_t word[14] = {};
};

// Function numbers and statuses of the block.
inline constexpr int64_t kInitialise = 0;
inline constexpr int64_t kStepCompany = 1;
inline constexpr int64_t kReadAccount = 2;
inline constexpr int64_t kWriteAccount = 3;
inline constexpr int64_t kDone = 0;
inline constexpr int64_t kNoSuchRow = 23;

// Number of generated rows.
inline constexpr int kCompanyRows = 5;
inline constexpr int kAccountRows = 26;

// The engine's only entry.
void PROTO_PROCESS(ProtoBlock* block);

// The twelve items handed out by function 0 (words 2 to 13). The caller
// reads and writes them in place through the addresses between calls.
extern Number PROTO_CompanyNo;     // "99"
extern Word PROTO_CompanyName;     // 30
extern Word PROTO_AcctNo;          // 5
extern Word PROTO_Description;     // 30
extern Word PROTO_Flag1;           // 2: account-type code
extern Number PROTO_Flag2;         // "9"
extern Number PROTO_Flag3;         // "9"
extern Number PROTO_Flag4;         // "9"
extern Word PROTO_DebitCredit;     // 2: "DR" or "CR"
extern Word PROTO_CntlAcct;        // 5: control account
extern Number PROTO_Depreciation;  // "999"
extern Number PROTO_UnitPrice;     // "9999.9999"

// The rows each table last moved to or from its record ("999999999").
extern Number PROTO_CompanyRow;
extern Number PROTO_AccountRow;

// The records whose row images the two tables hold: 32 and 59 characters.
extern Record PROTO_CompanyRecord;
extern Record PROTO_AccountRecord;

// The two tables, bound by function 0.
extern Table PROTO_CompanyTable;
extern Table PROTO_AccountTable;

}  // namespace mq::proto

#endif  // PANELPROTO_ENGINE_ENGINE_H_
