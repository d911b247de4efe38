// golden_run YEARDIR TRANSCRIPT [--full | --check GOLDEN]: runs a broad, fixed set of requests
// over the year in YEARDIR (copied into a scratch directory first) and writes
// what the core answers into TRANSCRIPT: every code, the console lines of
// each request, the records the requests leave, and a digest of every data
// file and report file they write. Two builds of the core that answer a year
// alike write the same transcript, byte for byte; the suite compares it
// with the transcript kept beside the fixtures.
//
// Walks and enquiries are summed up by a digest of the rows they visit, so
// that the transcript stays readable; --full writes every row and file
// instead, for finding where two transcripts part. --check compares the
// transcript with GOLDEN and says where they part (GL_UPDATE_GOLDEN in the
// environment writes the transcript over GOLDEN first, after a reviewed
// change).
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/lookups.h"
#include "core/process.h"
#include "core/state.h"
#include "runtime/common/common.h"
#include "runtime/common/row.h"

namespace {

namespace fs = std::filesystem;
using mq::core::CoreState;
using mq::core::state;

// The transcript stream that every helper writes into. main opens it before run and closes it
// before check reads the file back, so the comparison sees every line.
std::ofstream out;
// Set by --full. When true, fileDigest also dumps whole file contents and Walk::add writes every
// visited row, besides the digests.
bool full = false;
// Descriptor of console.txt in the scratch directory. main duplicates it onto stdout, so whatever
// the core prints lands in that file.
int consoleFd = -1;
// Byte offset in console.txt up to which output has already been copied into the transcript.
// newConsole moves it forward, so each request reports only its own output.
off_t consoleSeen = 0;

// Hashes bytes FNV-1a style: each byte is xored in before the multiply. Passing a previous hash as
// h continues it, so one digest can be chained over many pieces.
uint64_t fnv(std::string_view text, uint64_t h = 1469598103934665603ull) {
  for (unsigned char c : text) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

// Formats the hash as 16 zero-padded lowercase hex digits, so every digest in the transcript has
// the same width.
std::string hex(uint64_t h) {
  char text[24];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
  return text;
}

// Reads the whole file in binary mode. A file that cannot be opened gives an empty string, because
// nothing is inserted from its buffer.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// What the core wrote to the console since the last look.
std::string newConsole() {
  // The core's console buffer is flushed first; otherwise output still held in it would be
  // credited to a later request.
  mq::flushConsole();
  // The end of the file marks how far the console has grown; the bytes between consoleSeen and end
  // are new since the previous look.
  off_t end = lseek(consoleFd, 0, SEEK_END);
  std::string text(static_cast<size_t>(end - consoleSeen), '\0');
  // pread reads at an explicit offset and does not move the file position that stdout shares
  // through dup2. The lseek above leaves that position at the end, where the next writes go
  // anyway.
  if (!text.empty()) pread(consoleFd, text.data(), text.size(), consoleSeen);
  consoleSeen = end;
  return text;
}

// The row is space-filled to the record's length before packRow writes into it, so any column the
// record leaves alone shows as blank.
std::string image(const mq::Record& rec) {
  std::string row(rec.length(), ' ');
  mq::packRow(rec, row.data());
  return row;
}

// One request through the entry; its code and console lines.
int64_t call(std::string_view what, int64_t table, int64_t request, int64_t recNo,
             int64_t acctNo = 0, int64_t accts = 0, bool quiet = false) {
  // The entry takes the five arguments exactly as given. Its result is read afterwards through
  // mq::returnCode, not taken from the call itself.
  mq::core::MQ_PROCESS(table, request, recNo, acctNo, accts);
  const int64_t rc = mq::returnCode();
  std::string console = newConsole();
  // Quiet requests, the single steps of a walk, are written only when they print something. A long
  // walk therefore adds a summary instead of one line per step, while console output still appears
  // beside its request.
  if (!quiet || !console.empty()) {
    out << what << " (" << table << "," << request << "," << recNo << "," << acctNo << "," << accts
        << ") -> " << rc << "\n";
  }
  // The console text keeps its own line ends, so no newline is added after it.
  if (!console.empty()) out << "  console: " << console;
  return rc;
}

void note(std::string_view label, const std::string& text) {
  out << "  " << label << ": " << text << "\n";
}

// A missing file is written as "none" rather than as a digest, so a request that writes no file
// still leaves a comparable line.
void fileDigest(const std::string& path) {
  if (!fs::exists(path)) {
    out << "  file " << path << ": none\n";
    return;
  }
  std::string content = readFile(path);
  out << "  file " << path << ": " << content.size() << " bytes " << hex(fnv(content)) << "\n";
  // "--" closes the dumped content, which need not end in a newline.
  if (full) out << content << "--\n";
}

// A walk summed up: the rows visited, each row number and image.
struct Walk {
  int64_t steps = 0;
  // Starts from the same basis as fnv's default, so a walk of zero rows reports that fixed digest.
  uint64_t digest = 1469598103934665603ull;
  void add(int64_t recNo, const std::string& row) {
    ++steps;
    // Each row number is hashed together with its image onto the running digest. The digest
    // therefore depends on order as well as content: the same rows in another order give another
    // digest.
    digest = fnv(std::to_string(recNo) + ":" + row, digest);
    if (full) out << "    " << recNo << " " << row << "\n";
  }
  void report(std::string_view label, int64_t lastCode) const {
    out << "  " << label << ": " << steps << " rows, last code " << lastCode << ", " << hex(digest)
        << "\n";
  }
};

// Start (x_RecNo 0) and next +1 until the code is not 0, as the lists fill.
void walk(std::string_view label, int64_t table, int64_t accts, mq::Record& rec,
          const mq::Number& recNo, const std::vector<mq::Word*>& mirrors = {}) {
  Walk w;
  // Only a start code of 0 lets the forward loop run; any other code gives a walk of zero rows.
  int64_t code = call(std::string(label) + " start", table, mq::core::c_Start, 0, 0, accts);
  note("record no", std::to_string(recNo.value()));
  // The step whose code is not 0 is not added to the walk. Its record image is still noted after
  // the summary, as "stopped on".
  while (code == 0) {
    code = call(label, table, mq::core::c_PreviousNext, 1, 0, accts, true);
    std::string row = image(rec);
    // Mirrors are working fields, such as a unit price kept as text, appended after "|" so their
    // values count in the digest too.
    for (const mq::Word* m : mirrors) row += "|" + m->str();
    if (code == 0) w.add(recNo.value(), row);
  }
  w.report(label, code);
  note("stopped on", std::to_string(recNo.value()) + " " + image(rec));
  // And back from where the walk stopped.
  Walk back;
  // The backward walk is capped at 400 steps, so a list that never ends cannot hang the run; a
  // capped walk simply reports 400 rows.
  for (int i = 0; i < 400; ++i) {
    code = call(label, table, mq::core::c_PreviousNext, -1, 0, accts, true);
    if (code != 0) break;
    back.add(recNo.value(), image(rec));
  }
  back.report(std::string(label) + " back", code);
  note("stopped on", std::to_string(recNo.value()) + " " + image(rec));
}

// Pairs a lookup's own result with the return code the core set while making it.
std::string lookupResult(int64_t result) {
  return std::to_string(result) + " rc " + std::to_string(mq::returnCode());
}

// The date span is set in the shared state before the enquire request reads it. The lines it
// builds are then read back by number.
void enquiry(int64_t acct, std::string_view from, std::string_view to) {
  CoreState& s = state();
  s.w_StartDate.assign(from);
  s.w_EndDate.assign(to);
  int64_t code = call("enquire", mq::core::c_B03, mq::core::c_Enquire, 0, acct, 0);
  // The ubound of B03_Table after the enquiry is noted as its line count, together with the
  // running balance and the last record built.
  note("lines", std::to_string(s.B03_Table.ubound()) + " balance " +
                    std::to_string(s.n_RunningBalance.value()) + " last " + image(s.B03_Record));
  Walk w;
  // Lines are read from 1 upward. The first read whose code is not 0 ends the loop and is not
  // added.
  for (int64_t line = 1; code == 0; ++line) {
    code = call("line", mq::core::c_B03, mq::core::c_Read, line, 0, 0, true);
    if (code == 0)
      w.add(line,
            image(s.B03_Record) + "|" + s.w_B03_Value.str() + "|" + s.w_B03_RunningBalance.str());
  }
  w.report("lines read", code);
}

// Each chart row is read into B01_Record through rget, which replaces whatever that record held.
// Accounts are kept when their company matches the parameter of the A01 record loaded at the time,
// so the result depends on the company looked up last.
std::vector<int64_t> companyAccounts() {
  CoreState& s = state();
  std::vector<int64_t> accounts;
  for (int64_t row = 1; row <= s.B01_Table.ubound(); ++row) {
    s.B01_Table.rget(row);
    if (s.B01_Company.value() == s.A01_Parameter.value()) accounts.push_back(s.B01_AcctNo.value());
  }
  return accounts;
}

void printReports(int64_t kind) {
  CoreState& s = state();
  // Each report file is named after the financial year held in w_finYear. Every print request is
  // followed by the digest of the file it should have written.
  const std::string year = s.w_finYear.str();
  // The whole account range first, then only 40000 to 59999, so the two chart listings can differ.
  s.n_StartAcctNo.setValue(0);
  s.n_EndAcctNo.setValue(99999);
  call("chart listing", mq::core::c_B01, mq::core::c_Print, 0);
  fileDigest("B01_" + year + ".PRT");
  s.n_StartAcctNo.setValue(40000);
  s.n_EndAcctNo.setValue(59999);
  call("chart listing 40000-59999", mq::core::c_B01, mq::core::c_Print, 0);
  fileDigest("B01_" + year + ".PRT");
  // The journal listing runs with details and without, over a span wide enough to take every date.
  for (const char* details : {"Y", "N"}) {
    s.w_StartDate.assign("1900/01/01");
    s.w_EndDate.assign("2999/12/31");
    s.w_Reference.assign("");
    s.w_PrintDetails.assign(details);
    call(std::string("journal listing ") + details, mq::core::c_B02, mq::core::c_Print, 0);
    fileDigest("B02_" + year + ".PRT");
  }
  s.w_StartDate.assign("2024/10/01");
  s.w_EndDate.assign("2025/03/31");
  s.w_PrintDetails.assign("Y");
  call("journal listing Oct-Mar", mq::core::c_B02, mq::core::c_Print, 0);
  fileDigest("B02_" + year + ".PRT");
  // The account listings run only for kind 2, in four combinations of the transaction, zero and
  // new-page options.
  if (kind == 2) {
    struct Options {
      const char* trans;
      const char* zero;
      const char* newPage;
    };
    for (Options o : {Options{"Y", "Y", "N"}, Options{"Y", "N", "Y"}, Options{"N", "Y", "N"},
                      Options{"N", "N", "N"}}) {
      s.n_StartAcctNo.setValue(1);
      s.n_EndAcctNo.setValue(59999);
      s.w_StartDate.assign("2024/07/01");
      s.w_EndDate.assign("2025/06/30");
      s.w_PrintTrans.assign(o.trans);
      s.w_PrintZero.assign(o.zero);
      s.w_PrintNewPage.assign(o.newPage);
      call(std::string("account listing ") + o.trans + o.zero + o.newPage, mq::core::c_B03,
           mq::core::c_Print, 0);
      fileDigest("B03_" + year + ".PRT");
    }
  }
  for (const char* sub : {" ", "C"}) {
    for (int64_t report : {1, 2, 3}) {
      s.w_Date.assign("2025/06/30");
      s.w_Sub.assign(sub);
      s.w_Closing.assign("1234.56");
      call(std::string("statement sub=") + sub, mq::core::c_B04, 7, report);
      // The extension is indexed by the report number: 1 gives ".P&L", 2 gives ".TRD" and 3 gives
      // ".BAL". Index 0 is never used.
      const char* ext[] = {"", ".P&L", ".TRD", ".BAL"};
      fileDigest("B04_" + year + ext[report]);
    }
  }
  // A date with month 13, so that the transcript records how the statement request answers it.
  s.w_Date.assign("2025/13/01");
  call("statement bad date", mq::core::c_B04, 7, 1);
}

void company(int64_t kind, int64_t number) {
  CoreState& s = state();
  // Kind 2 is labelled as a company; every other kind is labelled as a group.
  out << "== " << (kind == 2 ? "company " : "group ") << number << "\n";
  note("findCompany", lookupResult(mq::core::mq_findCompany(number)));
  note("findParameters", lookupResult(mq::core::mq_findParameters(kind, number)));
  note("record", image(s.A01_Record));
  // The chart is walked with accts 1 and then with accts 0, and the start row is noted after each
  // walk.
  for (int64_t accts : {1, 0}) {
    walk(accts ? "chart accts=1" : "chart accts=0", mq::core::c_B01, accts, s.B01_Record,
         s.B01_Record_NO, {&s.w_B01_UnitPrice});
    note("start row", std::to_string(s.B01_StartRecNo.value()));
  }
  call("chart start on", mq::core::c_B01, mq::core::c_Start, 1, 0, 1);
  note("start row", std::to_string(s.B01_StartRecNo.value()) + " record " +
                        std::to_string(s.B01_Record_NO.value()));
  walk("journal", mq::core::c_B02, 0, s.B02_Record, s.B02_Record_NO,
       {&s.w_B02_Value, &s.w_B02_FrankedAmt, &s.w_B02_ImputedCredit, &s.w_B02_SUnitPrice});
  // Gathered after findCompany and findParameters, so the list follows the A01 record that those
  // lookups leave.
  std::vector<int64_t> accounts = companyAccounts();
  call("chart start", mq::core::c_B01, mq::core::c_Start, 0, 0, 1);
  for (int64_t acct : accounts) {
    out << "-- account " << acct << "\n";
    note("findAcct 1", lookupResult(mq::core::mq_findAcct(acct, 1)));
    note("findAcct 0", lookupResult(mq::core::mq_findAcct(acct, 0)));
    // Looks up acct+1, a number that need not exist, to show what the lookup returns and which
    // account number it leaves in the record.
    note("findAcct +1", lookupResult(mq::core::mq_findAcct(acct + 1, 1)) + " " +
                            std::to_string(s.B01_AcctNo.value()));
    note("findConsAcct", lookupResult(mq::core::mq_findConsAcct(acct, 0)));
    // For a company, the account is found again after findConsAcct, so both enquiries start from
    // the state that findAcct leaves.
    if (kind == 2) mq::core::mq_findAcct(acct, 1);
    enquiry(acct, "2024/07/01", "2025/06/30");
    enquiry(acct, "2024/10/15", "2025/02/28");
  }
  printReports(kind);
}

// Saves and deletes on the first company, accepted and refused.
void maintain(int64_t number) {
  CoreState& s = state();
  out << "== maintenance of company " << number << "\n";
  mq::core::mq_findCompany(number);
  call("chart start", mq::core::c_B01, mq::core::c_Start, 0, 0, 1);
  std::vector<int64_t> accounts = companyAccounts();
  // With fewer than two accounts, none of the maintenance runs: the steps below need accounts[1]
  // and a debit and credit account taken from both ends of the list.
  if (accounts.size() < 2) return;

  // Chart: a new account, a sub account of a missing control account, an
  // overwrite, a unit price its field cannot hold, deletes.
  call("chart read 1", mq::core::c_B01, mq::core::c_Read, 1);
  // The record read from row 1 is reused with a new account number and no control account, then
  // saved with recNo 0.
  s.B01_AcctNo.setValue(45678);
  s.B01_Description.assign("Golden new account");
  s.B01_Flag1.assign("A ");
  s.B01_CntlAcctNo.setValue(0);
  s.w_B01_UnitPrice.assign("12.5");
  call("chart save new", mq::core::c_B01, mq::core::c_Write, 0);
  note("record", image(s.B01_Record) + " no " + std::to_string(s.B01_Record_NO.value()));
  s.B01_AcctNo.setValue(45679);
  s.B01_CntlAcctNo.setValue(45677);
  call("chart save sub of missing", mq::core::c_B01, mq::core::c_Write, 0);
  note("record", image(s.B01_Record));
  s.B01_CntlAcctNo.setValue(0);
  // Each refused save changes only the unit price, which has too many whole figures in one case
  // and too many places in the other.
  s.w_B01_UnitPrice.assign("12345.0000");
  call("chart save price too large", mq::core::c_B01, mq::core::c_Write, 0);
  s.w_B01_UnitPrice.assign("1.23456");
  call("chart save price too many places", mq::core::c_B01, mq::core::c_Write, 0);
  call("chart read 2", mq::core::c_B01, mq::core::c_Read, 2);
  s.B01_Description.assign("Golden overwrite");
  call("chart overwrite 2", mq::core::c_B01, mq::core::c_Write, 2);
  // Row 9999 lies beyond the chart's rows.
  call("chart overwrite 0 rows", mq::core::c_B01, mq::core::c_Write, 9999);
  // accounts[1] is an account already in the chart, so the code for deleting a row in use is
  // recorded.
  int64_t found = mq::core::mq_findAcct(accounts[1], 1);
  call("chart read used", mq::core::c_B01, mq::core::c_Read, found);
  call("chart delete", mq::core::c_B01, mq::core::c_Delete, found);
  found = mq::core::mq_findAcct(45678, 1);
  call("chart read new", mq::core::c_B01, mq::core::c_Read, found);
  call("chart delete new", mq::core::c_B01, mq::core::c_Delete, found);
  call("chart delete 0", mq::core::c_B01, mq::core::c_Delete, 0);

  // Journal: a split entry, refusals, an overwrite and deletes.
  call("chart start", mq::core::c_B01, mq::core::c_Start, 0, 0, 1);
  accounts = companyAccounts();
  // Sets every journal field, so each case below starts from the same entry and varies one thing:
  // an account, the value or the investment account.
  auto entry = [&](int64_t dr, int64_t cr, std::string_view value) {
    s.B02_TranDate.assign("2024/12/24");
    s.B02_TranTime.assign("11:22:33");
    s.B02_DRAcctNo.setValue(dr);
    s.B02_CRAcctNo.setValue(cr);
    s.B02_DRCntlAcctNo.setValue(0);
    s.B02_CRCntlAcctNo.setValue(0);
    s.B02_Description.assign("Golden entry with a long text!");
    s.w_B02_Value.assign(value);
    s.B02_NoOfUnits.setValue(3);
    s.B02_Reference.assign("GOLD");
    s.B02_INVTranType.setValue(0);
    s.B02_INVAcctNo.setValue(0);
    s.B02_INVParcelNo.setValue(0);
    s.B02_INVGrouping.setValue(0);
    s.w_B02_FrankedAmt.assign("1.5");
    s.w_B02_ImputedCredit.assign("");
    s.w_B02_SUnitPrice.assign("2.25");
    s.B02_SReference.assign("");
  };
  const int64_t dr = accounts.front();
  const int64_t cr = accounts.back();
  entry(dr, cr, "110.00");
  call("journal save split", mq::core::c_B02, mq::core::c_Write, 0, 1);
  note("record", image(s.B02_Record));
  entry(dr, cr, "-100.00");
  call("journal save negative", mq::core::c_B02, mq::core::c_Write, 0, 0);
  entry(1, cr, "5.00");
  call("journal save no debit", mq::core::c_B02, mq::core::c_Write, 0);
  entry(dr, 1, "5.00");
  call("journal save no credit", mq::core::c_B02, mq::core::c_Write, 0);
  entry(dr, cr, "5.00");
  s.B02_INVAcctNo.setValue(1);
  call("journal save no investment", mq::core::c_B02, mq::core::c_Write, 0);
  entry(dr, cr, "0.00");
  call("journal save zero", mq::core::c_B02, mq::core::c_Write, 0);
  entry(dr, cr, "10000000.00");
  call("journal save too large", mq::core::c_B02, mq::core::c_Write, 0);
  entry(dr, cr, "1.005");
  call("journal save too many places", mq::core::c_B02, mq::core::c_Write, 0);
  note("record", image(s.B02_Record));
  // Start with recNo 1 leaves the row number of the first entry in B02_Record_NO, and that row is
  // then overwritten and deleted.
  call("journal start", mq::core::c_B02, mq::core::c_Start, 1);
  const int64_t first = s.B02_Record_NO.value();
  call("journal read first", mq::core::c_B02, mq::core::c_Read, first);
  s.w_B02_Value.assign("77.70");
  call("journal overwrite", mq::core::c_B02, mq::core::c_Write, first, 1);
  call("journal read first", mq::core::c_B02, mq::core::c_Read, first);
  call("journal delete first", mq::core::c_B02, mq::core::c_Delete, first);
  note("record", image(s.B02_Record) + " ubound " + std::to_string(s.B02_Table.ubound()));
  call("journal delete 0", mq::core::c_B02, mq::core::c_Delete, 0);
  // Rows one past the end and -1, so the transcript shows what the core answers on both
  // out-of-range sides.
  call("journal read beyond", mq::core::c_B02, mq::core::c_Read, s.B02_Table.ubound() + 1);
  call("journal read -1", mq::core::c_B02, mq::core::c_Read, -1);

  // System parameters: a company and a group of it, refusals, deletes.
  auto parameterRow = [&](int64_t kind, int64_t n, int64_t gst, std::vector<int64_t> members) {
    s.A01_ParameterNo.setValue(kind);
    s.A01_Parameter.setValue(n);
    s.A01_Description.assign("Golden " + std::to_string(n));
    s.A01_Password.assign("");
    s.A01_LastReference.assign("G-1");
    s.A01_GSTAccount.setValue(gst);
    s.A01_StartYear.setValue(2020);
    s.w_A01_UnitPrice.assign("3.5");
    for (size_t i = 0; i < s.A01_Members.size(); ++i)
      s.A01_Members[i]->setValue(i < members.size() ? members[i] : 0);
  };
  parameterRow(2, 88, 0, {88});
  call("parameters save company", mq::core::c_A01, mq::core::c_Write, 0);
  parameterRow(2, 87, dr, {87});
  call("parameters save company gst", mq::core::c_A01, mq::core::c_Write, 0);
  // Group 89 names company 88, saved just above; group 90 also names 77, which the comment's
  // "missing" case takes as absent.
  parameterRow(3, 89, 0, {88});
  call("parameters save group", mq::core::c_A01, mq::core::c_Write, 0);
  parameterRow(3, 90, 0, {77, 88});
  call("parameters save group missing", mq::core::c_A01, mq::core::c_Write, 0);
  parameterRow(3, 91, 0, {});
  call("parameters save group empty", mq::core::c_A01, mq::core::c_Write, 0);
  parameterRow(3, 88, 0, {88});
  call("parameters save group taken", mq::core::c_A01, mq::core::c_Write, 0);
  parameterRow(2, 86, 0, {86});
  s.w_A01_UnitPrice.assign("10000");
  call("parameters save price too large", mq::core::c_A01, mq::core::c_Write, 0);
  // Company 88 is deleted while group 89 still names it, and again once 89 is gone, so both
  // answers stand in the transcript.
  int64_t row = mq::core::mq_findParameters(2, 88);
  call("parameters read 88", mq::core::c_A01, mq::core::c_Read, row);
  call("parameters delete 88", mq::core::c_A01, mq::core::c_Delete, row);
  row = mq::core::mq_findParameters(3, 89);
  call("parameters read 89", mq::core::c_A01, mq::core::c_Read, row);
  call("parameters delete 89", mq::core::c_A01, mq::core::c_Delete, row);
  row = mq::core::mq_findParameters(2, 88);
  call("parameters read 88", mq::core::c_A01, mq::core::c_Read, row);
  call("parameters delete 88", mq::core::c_A01, mq::core::c_Delete, row);
  row = mq::core::mq_findParameters(2, number);
  call("parameters read own", mq::core::c_A01, mq::core::c_Read, row);
  call("parameters delete own", mq::core::c_A01, mq::core::c_Delete, row);
  note("record", image(s.A01_Record));
}

void run(const std::string& yearDir) {
  CoreState& s = state();
  for (const auto& e : fs::directory_iterator(yearDir)) {
    // Only the .CSV files are copied, into the working directory, which main has set to the
    // scratch directory, so the fixtures themselves are never written.
    if (e.path().extension() == ".CSV") fs::copy_file(e.path(), e.path().filename());
  }
  call("load", 0, mq::core::c_Initial, 2025);
  note("ubounds", std::to_string(s.A01_Table.ubound()) + " " +
                      std::to_string(s.B01_Table.ubound()) + " " +
                      std::to_string(s.B02_Table.ubound()));

  // The system parameters, row by row and by walks.
  for (int64_t row = -1; row <= s.A01_Table.ubound() + 1; ++row) {
    call("parameters read", mq::core::c_A01, mq::core::c_Read, row);
    note("record", image(s.A01_Record) + "|" + s.w_A01_UnitPrice.str());
  }
  walk("parameters", mq::core::c_A01, 1, s.A01_Record, s.A01_Record_NO, {&s.w_A01_UnitPrice});
  std::vector<std::pair<int64_t, int64_t>> rows;
  for (int64_t row = 1; row <= s.A01_Table.ubound(); ++row) {
    s.A01_Table.rget(row);
    // Only parameter rows whose ParameterNo is above 1 become companies or groups to run.
    if (s.A01_ParameterNo.value() > 1) {
      rows.emplace_back(s.A01_ParameterNo.value(), s.A01_Parameter.value());
    }
  }
  for (const char* range : {"1-99", "2-2"}) {
    // "1-99" takes every parameter number, while "2-2" takes only number 2; both listings use
    // parameters 1 to 99.
    const bool all = range[0] == '1';
    s.n_StartParmNo.setValue(all ? 1 : 2);
    s.n_EndParmNo.setValue(all ? 99 : 2);
    s.n_StartParm.setValue(1);
    s.n_EndParm.setValue(99);
    call(std::string("parameters listing ") + range, mq::core::c_A01, mq::core::c_Print, 0);
    fileDigest("A01_2025.PRT");
  }

  // Requests that no program takes, and the date check.
  call("no program", 6, mq::core::c_Read, 1);
  call("unknown request", mq::core::c_B01, 9, 1);
  call("unknown enquiry request", mq::core::c_B03, 5, 1);
  // Leap days in a leap year and in a common year, a date before 1970, a month 13 and an ordinary
  // date.
  for (const char* date : {"2024/02/29", "2023/02/29", "1969/12/31", "2024/13/01", "2025/06/30"}) {
    s.w_Date.assign(date);
    call(std::string("valid date ") + date, mq::core::c_B99, 2, 0);
  }

  // Every company and group is run first. Maintenance then runs once, on the first kind-2 row
  // only.
  for (auto [kind, number] : rows) company(kind, number);
  for (auto [kind, number] : rows) {
    if (kind == 2) {
      maintain(number);
      break;
    }
  }
  // The commit's files, not its code: the code says whether they were
  // written, which the year-file tests follow.
  mq::core::MQ_PROCESS(0, mq::core::c_Commit, 0, 0, 0);
  out << "commit\n";
  if (std::string console = newConsole(); !console.empty()) out << "  console: " << console;
  for (const char* name : {"A01_2025.CSV", "B01_2025.CSV", "B02_2025.CSV"}) fileDigest(name);

  // The end of year of each company, on the year as committed.
  call("load again", 0, mq::core::c_Initial, 2025);
  for (auto [kind, number] : rows) {
    mq::core::mq_findCompany(number);
    call("chart start", mq::core::c_B01, mq::core::c_Start, 0, 0, 1);
    call("end of year " + std::to_string(number), mq::core::c_B07, mq::core::c_EOY, 0);
    for (const char* name : {"A01_2025.CSV", "B01_2025.CSV", "B02_2025.CSV", "A01_2026.CSV",
                             "B01_2026.CSV", "B02_2026.CSV"}) {
      fileDigest(name);
    }
  }
}

}  // namespace

// The first line where the two texts differ, or 0.
size_t firstDifference(const std::string& a, const std::string& b, std::string& lineA,
                       std::string& lineB) {
  // Lines are numbered from 1, so 0 is free to mean that the texts are equal.
  std::istringstream ia(a), ib(b);
  for (size_t n = 1;; ++n) {
    bool moreA = static_cast<bool>(std::getline(ia, lineA));
    bool moreB = static_cast<bool>(std::getline(ib, lineB));
    // A text that has run out shows "(end)", so a transcript cut short is reported at its first
    // missing line.
    if (!moreA) lineA = "(end)";
    if (!moreB) lineB = "(end)";
    // Returns 0 only when both texts run out on the same line with every earlier line equal.
    if (!moreA && !moreB) return 0;
    if (!moreA || !moreB || lineA != lineB) return n;
  }
}

int check(const std::string& transcript, const std::string& goldenPath) {
  std::string actual = readFile(transcript);
  // With GL_UPDATE_GOLDEN set, the golden file is overwritten before the comparison, so the check
  // that follows finds no difference.
  if (std::getenv("GL_UPDATE_GOLDEN") != nullptr) {
    // The temporary stream is flushed and closed at the end of this statement, before the golden
    // file is read back.
    std::ofstream(goldenPath, std::ios::binary | std::ios::trunc) << actual;
  }
  std::string lineA, lineB;
  size_t n = firstDifference(readFile(goldenPath), actual, lineA, lineB);
  if (n == 0) return 0;
  // Prints the first differing line of both texts: the golden one as "kept" and the new one as
  // "now".
  std::fprintf(stderr, "transcript parts from %s at line %zu:\n  kept: %s\n  now:  %s\n",
               goldenPath.c_str(), n, lineA.c_str(), lineB.c_str());
  return 1;
}

int main(int argc, char** argv) {
  // Usage errors exit with 2, which keeps them apart from a failed check or a failed mkdtemp, both
  // of which exit with 1.
  if (argc < 3) {
    std::fprintf(stderr, "usage: golden_run YEARDIR TRANSCRIPT [--full | --check GOLDEN]\n");
    return 2;
  }
  full = argc > 3 && std::string_view(argv[3]) == "--full";
  // A --check given without its GOLDEN argument leaves checking false, and the run then only
  // writes the transcript.
  const bool checking = argc > 4 && std::string_view(argv[3]) == "--check";
  // Both paths are made absolute before the working directory moves to the scratch directory;
  // otherwise relative arguments would resolve inside it.
  const std::string yearDir = fs::absolute(argv[1]).string();
  const std::string transcript = fs::absolute(argv[2]).string();
  out.open(transcript, std::ios::binary | std::ios::trunc);
  char tmpl[] = "/tmp/golden_run.XXXXXX";
  // mkdtemp replaces the X's of tmpl in place, so tmpl then holds the new directory's name.
  if (mkdtemp(tmpl) == nullptr) return 1;
  const std::string scratch = tmpl;
  // Every file the core writes under a relative name lands in the scratch directory from here on.
  fs::current_path(scratch);
  // The console goes to a file of its own, read back after each request.
  consoleFd = open("console.txt", O_RDWR | O_CREAT | O_TRUNC, 0600);
  // stdout is flushed before the dup2, so output buffered earlier reaches the real stdout and not
  // the console file.
  fflush(stdout);
  dup2(consoleFd, STDOUT_FILENO);
  run(yearDir);
  out.close();
  // The run leaves the scratch directory before removing it.
  fs::current_path("/");
  fs::remove_all(scratch);
  // The check runs after the transcript is closed, so readFile sees every line that was written.
  return checking ? check(transcript, fs::absolute(argv[4]).string()) : 0;
}
