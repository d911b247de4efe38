// floor_balance DIR [YEAR]: the floor of the process-level comparison: the
// balances of the trial balance of every company, worked out as tightly as
// the job allows, for this comparison alone. Each of the year's three data
// files is read whole in one call and walked once: the chart's accounts go
// into an open-addressed table of company and account, each journal entry of
// the financial year adds its amount to its debit account and takes it from
// its credit account, and each company of the system parameters lists its
// value accounts' balances in the columns the trial balance prints them in
// (account number from column 7, name from 14, debit from 45, credit from
// 56), all of them in one write. It checks no more than a line's length and
// the chart's order, keeps no tables of the core and writes no report file.
//
// Every line of a data file has its record's shape, each field in its
// picture's width, so the fields are taken from their fixed places.
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string_view>

namespace {

// The places of the fields used, counted from 0.
// System parameters: "02,NN,...": kind, number.
constexpr int kParmKind = 0, kParmNo = 3, kParmLine = 6;
// Chart: company, account, name, type, control account.
constexpr int kChartCompany = 0, kChartAcct = 3, kChartName = 10, kChartType = 43, kChartCntl = 58,
              kChartLine = 63;
// Journal: company, date, debit account, credit account, value.
constexpr int kJnlCompany = 0, kJnlDate = 4, kJnlDR = 27, kJnlCR = 33, kJnlValue = 84,
              kJnlLine = 94;
constexpr int kNameWidth = 30, kValueWidth = 10;

// Most accounts a chart holds, and the slots of the table that finds them
// (a power of two, at most a quarter full).
constexpr int kAccounts = 1024;
constexpr uint32_t kSlotBits = 12, kSlots = 1u << kSlotBits;

struct Account {
  const char* line;  // its chart line
  int64_t cents;     // debits less credits
  bool value;        // a trial balance lists it
};

Account accounts[kAccounts];
int accountCount = 0;
// Slot -> account index + 1 (0: empty), and the keys beside them.
int32_t slotAccount[kSlots];
uint32_t slotKey[kSlots];
// Company -> its accounts' first and last index + 1 (chart lines come in
// key order, so each company's accounts lie together).
int companyFirst[100], companyEnd[100];

[[noreturn]] void fail(const char* what) {
  std::string_view text[] = {"floor_balance: ", what, "\n"};
  for (std::string_view t : text) {
    if (write(STDERR_FILENO, t.data(), t.size()) < 0) break;
  }
  _exit(1);
}

inline uint32_t digits(const char* p, int n) {
  uint32_t v = 0;
  for (int i = 0; i < n; ++i) v = v * 10 + static_cast<uint32_t>(p[i] - '0');
  return v;
}

inline uint32_t slotOf(uint32_t key) {
  return (key * 0x9e3779b1u) >> (32 - kSlotBits);
}

inline Account* find(uint32_t key) {
  for (uint32_t s = slotOf(key);; s = (s + 1) & (kSlots - 1)) {
    if (slotAccount[s] == 0) return nullptr;
    if (slotKey[s] == key) return &accounts[slotAccount[s] - 1];
  }
}

// The whole of file `name` in DIR, read in one call into storage of its
// own, which is mapped in whole before the read (a page of storage that is
// first touched one at a time costs a fault of its own); its size in
// `size`.
const char* readWhole(const char* dir, const char* name, size_t& size) {
  char path[4096];
  const size_t d = std::strlen(dir), n = std::strlen(name);
  if (d + n + 2 > sizeof path) fail("the folder's name is too long");
  std::memcpy(path, dir, d);
  path[d] = '/';
  std::memcpy(path + d + 1, name, n + 1);
  const int fd = open(path, O_RDONLY);
  struct stat st;
  if (fd < 0 || fstat(fd, &st) != 0) fail("cannot open a data file");
  size = static_cast<size_t>(st.st_size);
  void* at = mmap(nullptr, size + 1, PROT_READ | PROT_WRITE,
                  MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
  if (at == MAP_FAILED) fail("no storage for a data file");
  char* bytes = static_cast<char*>(at);
  if (read(fd, bytes, size) != static_cast<ssize_t>(size)) fail("cannot read a data file");
  close(fd);
  return bytes;
}

// Calls f(line, length) for each line of the file, without its line end.
template <class F>
void eachLine(const char* p, size_t size, F f) {
  const char* end = p + size;
  while (p < end) {
    const char* nl = static_cast<const char*>(std::memchr(p, '\n', end - p));
    if (nl == nullptr) nl = end;
    f(p, static_cast<int>(nl - p));
    p = nl + 1;
  }
}

bool isValueType(const char* t) {
  switch (t[0]) {
    case 'A':
      return t[1] == ' ' || t[1] == 'B' || t[1] == 'S';
    case 'C':
      return t[1] == 'A';
    case 'D':
      return t[1] == 'A';
    case 'T':
      return t[1] == 'O' || t[1] == 'C';
    default:
      return false;
  }
}

// `cents` as "1234.56" right-aligned in the 10 characters ending at `end`.
void putAmount(char* end, int64_t cents) {
  uint64_t v = static_cast<uint64_t>(cents);
  *--end = static_cast<char>('0' + v % 10);
  v /= 10;
  *--end = static_cast<char>('0' + v % 10);
  v /= 10;
  *--end = '.';
  do {
    *--end = static_cast<char>('0' + v % 10);
    v /= 10;
  } while (v != 0);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) fail("usage: floor_balance DIR [YEAR]");
  const int year = argc == 3 ? std::atoi(argv[2]) : 2025;
  if (year < 1971 || year > 9998) fail("not a financial year");
  char a01[] = "A01_0000.CSV", b01[] = "B01_0000.CSV", b02[] = "B02_0000.CSV";
  for (char* name : {a01, b01, b02}) {
    for (int i = 7, y = year; i >= 4; --i, y /= 10) name[i] = static_cast<char>('0' + y % 10);
  }
  // The financial year's first and last dates, as the journal writes them.
  char from[] = "0000/07/01", to[] = "0000/06/30";
  for (int i = 3, y = year - 1, z = year; i >= 0; --i, y /= 10, z /= 10) {
    from[i] = static_cast<char>('0' + y % 10);
    to[i] = static_cast<char>('0' + z % 10);
  }

  size_t chartSize, journalSize, parmSize;
  const char* chart = readWhole(argv[1], b01, chartSize);
  const char* journal = readWhole(argv[1], b02, journalSize);
  const char* parms = readWhole(argv[1], a01, parmSize);

  uint32_t previous = 0;
  eachLine(chart, chartSize, [&](const char* l, int n) {
    if (n < kChartLine) fail("a chart line is too short");
    const uint32_t company = digits(l + kChartCompany, 2);
    const uint32_t key = company * 100000 + digits(l + kChartAcct, 5) + 1;
    if (key <= previous || accountCount == kAccounts) fail("the chart is out of order or too long");
    previous = key;
    Account& a = accounts[accountCount];
    a.line = l;
    a.value = isValueType(l + kChartType) && std::memcmp(l + kChartCntl, "99999", 5) != 0;
    uint32_t s = slotOf(key);
    while (slotAccount[s] != 0) s = (s + 1) & (kSlots - 1);
    slotAccount[s] = ++accountCount;
    slotKey[s] = key;
    if (companyEnd[company] == 0) companyFirst[company] = accountCount;
    companyEnd[company] = accountCount;
  });
  eachLine(journal, journalSize, [&](const char* l, int n) {
    if (n < kJnlLine) fail("a journal line is too short");
    const char* date = l + kJnlDate;
    if (std::memcmp(date, from, 10) < 0 || std::memcmp(date, to, 10) > 0) return;
    // The amount's picture has no sign: "   1234.56".
    int64_t cents = 0;
    for (const char* p = l + kJnlValue; p < l + kJnlValue + kValueWidth; ++p) {
      if (*p >= '0' && *p <= '9') cents = cents * 10 + (*p - '0');
    }
    const uint32_t company = digits(l + kJnlCompany, 2) * 100000 + 1;
    if (Account* a = find(company + digits(l + kJnlDR, 5))) a->cents += cents;
    if (Account* a = find(company + digits(l + kJnlCR, 5))) a->cents -= cents;
  });
  // At most every account once, and a heading per company.
  static char out[kAccounts * 66 + 100 * 24];
  char* o = out;
  eachLine(parms, parmSize, [&](const char* l, int n) {
    if (n < kParmLine) fail("a system-parameter line is too short");
    if (l[kParmKind] != '0' || l[kParmKind + 1] != '2') return;
    const uint32_t company = digits(l + kParmNo, 2);
    std::memcpy(o, "[B0300001-FLOOR]C", 17);
    o[17] = l[kParmNo];
    o[18] = l[kParmNo + 1];
    o[19] = '\n';
    o += 20;
    for (int i = companyFirst[company]; i > 0 && i <= companyEnd[company]; ++i) {
      const Account& a = accounts[i - 1];
      if (!a.value || a.cents == 0) continue;
      std::memset(o, ' ', 65);
      std::memcpy(o + 6, a.line + kChartAcct, 5);
      std::memcpy(o + 13, a.line + kChartName, kNameWidth);
      putAmount(o + (a.cents > 0 ? 54 : 65), a.cents > 0 ? a.cents : -a.cents);
      o[65] = '\n';
      o += 66;
    }
  });
  for (const char* p = out; p < o;) {
    const ssize_t n = write(STDOUT_FILENO, p, static_cast<size_t>(o - p));
    if (n <= 0) fail("cannot write the balances");
    p += n;
  }
  return 0;
}
