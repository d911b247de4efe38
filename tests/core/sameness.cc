#include "tests/core/sameness.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "core/state.h"
#include "runtime/common/common.h"
#include "runtime/common/speed.h"
#include "tests/core/core_test_util.h"

namespace coretest {

namespace {

namespace fs = std::filesystem;
using mq::Number;
using mq::Table;
using mq::Word;
using mq::core::CoreState;

// Texts as a line may show them: bytes outside printing ASCII in hex.
std::string shown(std::string_view bytes) {
  std::string out;
  for (unsigned char c : bytes) {
    if (c >= 0x20 && c < 0x7f && c != '\\') {
      out += static_cast<char>(c);
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", c);
      out += hex;
    }
  }
  return out;
}

// Long runs of lines (table rows, file lines, the record buffer) are
// summed up in blocks by a digest, so that two descriptions compare
// quickly; GL_SAMENESS_FULL in the environment writes every line instead,
// to see where they part.
bool everyLine() {
  static const bool full = std::getenv("GL_SAMENESS_FULL") != nullptr;
  return full;
}

// A digest of bytes, eight at a time.
uint64_t digest(std::string_view bytes, uint64_t h) {
  size_t i = 0;
  for (; i + 8 <= bytes.size(); i += 8) {
    uint64_t w;
    std::memcpy(&w, bytes.data() + i, 8);
    h = (h ^ w) * 0x9E3779B97F4A7C15ull;
    h ^= h >> 29;
  }
  for (; i < bytes.size(); ++i) h = (h ^ static_cast<unsigned char>(bytes[i])) * 1099511628211ull;
  return (h ^ bytes.size()) * 0x9E3779B97F4A7C15ull;
}

struct Describer {
  std::ostringstream out;

  // Lines `lines` under `name`, each numbered from 1, in blocks.
  template <class Line>
  void lines(std::string_view name, int64_t count, Line line) {
    constexpr int64_t kBlock = 64;
    for (int64_t first = 1; first <= count; first += kBlock) {
      const int64_t last = std::min(count, first + kBlock - 1);
      if (everyLine()) {
        for (int64_t n = first; n <= last; ++n)
          out << name << "[" << n << "]: " << shown(line(n)) << "\n";
        continue;
      }
      uint64_t h = 1;
      for (int64_t n = first; n <= last; ++n) h = digest(line(n), h);
      out << name << "[" << first << "-" << last << "]: " << std::hex << h << std::dec << "\n";
    }
  }

  void number(std::string_view name, const Number& n) {
    out << name << ": " << n.value() << " digits " << int{n.header.NoOfDigits} << " places "
        << int{n.header.NoOfPlaces} << " scale " << n.header.Scale << " type " << n.header.type
        << " length " << n.header.length << " picture '" << n.picture() << "'\n";
  }
  void word(std::string_view name, const Word& w) {
    out << name << ": length " << w.length() << " '"
        << shown(std::string_view(w.data(), w.capacity())) << "'\n";
  }
  void table(std::string_view name, const Table& t) {
    out << name << ": type " << t.header.type << " capacity " << t.capacity() << " length "
        << t.header.length << "\n";
    number(std::string(name) + ".UBOUND", t.UBOUND);
    number(std::string(name) + ".STATUS", t.STATUS);
    out << name << ".subscripts:";
    for (int64_t s : t.subscripts) out << " " << s;
    out << "\n";
    lines(name, t.capacity(), [&](int64_t row) { return t.rowImage(row); });
  }
  void file(std::string_view name, const mq::FileControlBlock& f) {
    number(std::string(name) + ".SIZE", f.SIZE);
    number(std::string(name) + ".READLENGTH", f.READLENGTH);
    number(std::string(name) + ".STATUS", f.STATUS);
    out << name << ": delimiter " << int{f.DELIMITER} << " handle " << f.HANDLE << "\n";
    word(std::string(name) + ".name", f.name);
  }
};

// Every item of the core state by name (the records' record number items
// are described with their records).
template <class T>
struct Named {
  const char* name;
  T CoreState::*item;
};

const Named<Number> kNumbers[] = {
    {"x_TableNo", &CoreState::x_TableNo},
    {"x_Request", &CoreState::x_Request},
    {"x_RecNo", &CoreState::x_RecNo},
    {"x_AcctNo", &CoreState::x_AcctNo},
    {"x_Accts", &CoreState::x_Accts},
    {"A01_ParameterNo", &CoreState::A01_ParameterNo},
    {"A01_Parameter", &CoreState::A01_Parameter},
    {"A01_GSTAccount", &CoreState::A01_GSTAccount},
    {"A01_StartYear", &CoreState::A01_StartYear},
    {"A01_Company01", &CoreState::A01_Company01},
    {"A01_Company02", &CoreState::A01_Company02},
    {"A01_Company03", &CoreState::A01_Company03},
    {"A01_Company04", &CoreState::A01_Company04},
    {"A01_Company05", &CoreState::A01_Company05},
    {"A01_Company06", &CoreState::A01_Company06},
    {"A01_Company07", &CoreState::A01_Company07},
    {"A01_Company08", &CoreState::A01_Company08},
    {"A01_Company09", &CoreState::A01_Company09},
    {"A01_Company11", &CoreState::A01_Company11},
    {"A01_Company12", &CoreState::A01_Company12},
    {"B01_Company", &CoreState::B01_Company},
    {"B01_AcctNo", &CoreState::B01_AcctNo},
    {"B01_Flag2", &CoreState::B01_Flag2},
    {"B01_Flag3", &CoreState::B01_Flag3},
    {"B01_Flag4", &CoreState::B01_Flag4},
    {"B01_CntlAcctNo", &CoreState::B01_CntlAcctNo},
    {"B01_UnitPrice", &CoreState::B01_UnitPrice},
    {"B01_AltIdx_AcctNo", &CoreState::B01_AltIdx_AcctNo},
    {"B01_AltIdx_Company", &CoreState::B01_AltIdx_Company},
    {"B01_AltIdx_RecNo", &CoreState::B01_AltIdx_RecNo},
    {"B02_Company", &CoreState::B02_Company},
    {"B02_CRAcctNo", &CoreState::B02_CRAcctNo},
    {"B02_DRCntlAcctNo", &CoreState::B02_DRCntlAcctNo},
    {"B02_CRCntlAcctNo", &CoreState::B02_CRCntlAcctNo},
    {"B02_Value", &CoreState::B02_Value},
    {"B02_NoOfUnits", &CoreState::B02_NoOfUnits},
    {"B02_INVTranType", &CoreState::B02_INVTranType},
    {"B02_INVAcctNo", &CoreState::B02_INVAcctNo},
    {"B02_INVGrouping", &CoreState::B02_INVGrouping},
    {"B02_FrankedAmt", &CoreState::B02_FrankedAmt},
    {"B02_ImputedCredit", &CoreState::B02_ImputedCredit},
    {"B02_SUnitPrice", &CoreState::B02_SUnitPrice},
    {"B03_TranRecNo", &CoreState::B03_TranRecNo},
    {"B03_Company", &CoreState::B03_Company},
    {"B03_CRAcctNo", &CoreState::B03_CRAcctNo},
    {"B03_Value", &CoreState::B03_Value},
    {"B03_NoOfUnits", &CoreState::B03_NoOfUnits},
    {"B03_RunningBalance", &CoreState::B03_RunningBalance},
    {"A01_StartRecNo", &CoreState::A01_StartRecNo},
    {"B02_StartRecNo", &CoreState::B02_StartRecNo},
    {"n_StartParmNo", &CoreState::n_StartParmNo},
    {"n_EndParmNo", &CoreState::n_EndParmNo},
    {"n_StartParm", &CoreState::n_StartParm},
    {"n_EndParm", &CoreState::n_EndParm},
    {"n_StartAcctNo", &CoreState::n_StartAcctNo},
    {"n_EndAcctNo", &CoreState::n_EndAcctNo},
    {"n_ReportNo", &CoreState::n_ReportNo},
    {"n_finYear", &CoreState::n_finYear},
    {"n_nextYear", &CoreState::n_nextYear},
    {"n_CompanyNo", &CoreState::n_CompanyNo},
    {"I", &CoreState::I},
    {"J", &CoreState::J},
    {"n_CpyIdx", &CoreState::n_CpyIdx},
    {"n_CAAcctNo", &CoreState::n_CAAcctNo},
    {"n_PAAcctNo", &CoreState::n_PAAcctNo},
    {"n_PLAcctNo", &CoreState::n_PLAcctNo},
    {"n_ASAcctNo", &CoreState::n_ASAcctNo},
    {"n_TOAcctNo", &CoreState::n_TOAcctNo},
    {"n_TCAcctNo", &CoreState::n_TCAcctNo},
    {"n1_Acct", &CoreState::n1_Acct},
    {"n2_Acct", &CoreState::n2_Acct},
    {"n_AcctNo", &CoreState::n_AcctNo},
    {"n_CntlAcctNo", &CoreState::n_CntlAcctNo},
    {"n_GST", &CoreState::n_GST},
    {"n_TotalDebits", &CoreState::n_TotalDebits},
    {"n_TotalCredits", &CoreState::n_TotalCredits},
    {"b_Start", &CoreState::b_Start},
    {"n_LineCtr", &CoreState::n_LineCtr},
    {"n_PageNo", &CoreState::n_PageNo},
    {"n_Idx", &CoreState::n_Idx},
    {"n_Value", &CoreState::n_Value},
    {"n_ValueLocation", &CoreState::n_ValueLocation},
    {"n_AcctBalance", &CoreState::n_AcctBalance},
    {"n_CntlAcctBalance", &CoreState::n_CntlAcctBalance},
    {"n_NoOfUnits", &CoreState::n_NoOfUnits},
    {"n_PreviousAcctNo", &CoreState::n_PreviousAcctNo},
    {"n_PreviousCntlAcctNo", &CoreState::n_PreviousCntlAcctNo},
    {"n_PreviousFlag2", &CoreState::n_PreviousFlag2},
    {"n_PreviousFlag3", &CoreState::n_PreviousFlag3},
    {"n_PreviousFlag4", &CoreState::n_PreviousFlag4},
};

const Named<Word> kWords[] = {
    {"A01_Description", &CoreState::A01_Description},
    {"A01_Password", &CoreState::A01_Password},
    {"A01_LastReference", &CoreState::A01_LastReference},
    {"A01_StoredForm", &CoreState::A01_StoredForm},
    {"B01_Description", &CoreState::B01_Description},
    {"B01_Flag1", &CoreState::B01_Flag1},
    {"B01_BalanceIndicator", &CoreState::B01_BalanceIndicator},
    {"B02_TranDate", &CoreState::B02_TranDate},
    {"B02_TranTime", &CoreState::B02_TranTime},
    {"B02_Description", &CoreState::B02_Description},
    {"B02_Reference", &CoreState::B02_Reference},
    {"B02_SReference", &CoreState::B02_SReference},
    {"B03_TranDate", &CoreState::B03_TranDate},
    {"B03_Description", &CoreState::B03_Description},
    {"B03_BalanceIndicator", &CoreState::B03_BalanceIndicator},
    {"w_Date", &CoreState::w_Date},
    {"w_StartDate", &CoreState::w_StartDate},
    {"w_EndDate", &CoreState::w_EndDate},
    {"w_Reference", &CoreState::w_Reference},
    {"w_PrintDetails", &CoreState::w_PrintDetails},
    {"w_PrintTrans", &CoreState::w_PrintTrans},
    {"w_PrintZero", &CoreState::w_PrintZero},
    {"w_PrintNewPage", &CoreState::w_PrintNewPage},
    {"w_Sub", &CoreState::w_Sub},
    {"w_Closing", &CoreState::w_Closing},
    {"w_A01_UnitPrice", &CoreState::w_A01_UnitPrice},
    {"w_B01_UnitPrice", &CoreState::w_B01_UnitPrice},
    {"w_B02_Value", &CoreState::w_B02_Value},
    {"w_B02_FrankedAmt", &CoreState::w_B02_FrankedAmt},
    {"w_B02_ImputedCredit", &CoreState::w_B02_ImputedCredit},
    {"w_B02_SUnitPrice", &CoreState::w_B02_SUnitPrice},
    {"w_B03_Value", &CoreState::w_B03_Value},
    {"w_B03_RunningBalance", &CoreState::w_B03_RunningBalance},
    {"w_finYear", &CoreState::w_finYear},
    {"w_nextYear", &CoreState::w_nextYear},
    {"w_prtLine", &CoreState::w_prtLine},
    {"w_Underlines", &CoreState::w_Underlines},
    {"x_NewPage", &CoreState::x_NewPage},
    {"x_OpenBracket", &CoreState::x_OpenBracket},
    {"x_CloseBracket", &CoreState::x_CloseBracket},
    {"w_ReportName", &CoreState::w_ReportName},
    {"w_Command", &CoreState::w_Command},
    {"w_PreviousDescription", &CoreState::w_PreviousDescription},
    {"w_PreviousFlag1", &CoreState::w_PreviousFlag1},
    {"w_PreviousIndicator", &CoreState::w_PreviousIndicator},
};

const Named<Table> kTables[] = {
    {"A01_Table", &CoreState::A01_Table},
    {"B01_Table", &CoreState::B01_Table},
    {"B01_AltIdx_Table", &CoreState::B01_AltIdx_Table},
    {"B02_Table", &CoreState::B02_Table},
    {"B03_Table", &CoreState::B03_Table},
};

const Named<mq::FileControlBlock> kFiles[] = {
    {"A01_FILE", &CoreState::A01_FILE},   {"B01_FILE", &CoreState::B01_FILE},
    {"B02_FILE", &CoreState::B02_FILE},   {"A01_EOY", &CoreState::A01_EOY},
    {"B01_EOY", &CoreState::B01_EOY},     {"B02_EOY", &CoreState::B02_EOY},
    {"A01_PRINT", &CoreState::A01_PRINT}, {"B01_PRINT", &CoreState::B01_PRINT},
    {"B02_PRINT", &CoreState::B02_PRINT}, {"B03_PRINT", &CoreState::B03_PRINT},
    {"B04_PRINT", &CoreState::B04_PRINT}, {"RSP1_FILE", &CoreState::RSP1_FILE},
};

void describeCore(Describer& d) {
  const CoreState& s = mq::core::state();
  for (const auto& n : kNumbers) d.number(n.name, s.*n.item);
  for (const auto& w : kWords) d.word(w.name, s.*w.item);
  for (const auto& t : kTables) d.table(t.name, s.*t.item);
  for (const auto& f : kFiles) d.file(f.name, s.*f.item);
  d.number("A01_Record_NO", s.A01_Record_NO);
  d.number("B01_Record_NO", s.B01_Record_NO);
  d.number("B01_AltIdx_Record_NO", s.B01_AltIdx_Record_NO);
  d.number("B02_Record_NO", s.B02_Record_NO);
  d.number("B03_Record_NO", s.B03_Record_NO);
  d.out << "n_Companies:";
  for (int64_t c : s.n_Companies) d.out << " " << c;
  d.out << "\nn_Totals:";
  for (int64_t t : s.n_Totals) d.out << " " << t;
  d.out << "\nyearLoaded: " << s.yearLoaded << "\n";
  for (const mq::core::FileVersion& v : s.loadedFiles) {
    d.out << "loadedFile: present " << v.present << " size " << v.size << " digest " << v.digest
          << "\n";
  }
  d.out << "message: " << shown(s.message) << "\n";
}

void describeRuntime(Describer& d) {
  d.number("RETURN_CODE", mq::RETURN_CODE);
  d.number("ERROR_CODE", mq::ERROR_CODE);
  d.number("WIN_ReturnCode", mq::WIN_ReturnCode);
  d.number("w_One", mq::w_One);
  d.number("exitRepeat", mq::exitRepeat);
  d.word("w_Spaces", mq::w_Spaces);
  d.word("w_Temp", mq::w_Temp);
  d.word("LF", mq::LF);
  d.out << "b_Result: " << mq::b_Result << "\nw_SaveAddress: " << mq::w_SaveAddress
        << "\n_STOP: " << mq::_STOP << "\n";
  d.out << "w_RecordBuffer: length " << mq::w_RecordBuffer.length() << "\n";
  const std::string_view buffer(mq::w_RecordBuffer.data(), mq::w_RecordBuffer.capacity());
  d.lines("w_RecordBuffer", static_cast<int64_t>(buffer.size() / 256),
          [&](int64_t n) { return buffer.substr(static_cast<size_t>(n - 1) * 256, 256); });
}

void describeFiles(Describer& d) {
  std::vector<std::string> names;
  for (const fs::directory_entry& e : fs::directory_iterator(".")) {
    names.push_back(e.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
    struct stat st {};
    ::lstat(name.c_str(), &st);
    d.out << "file " << name << " mode " << std::oct << (st.st_mode & 07777) << std::dec << "\n";
    const std::string content = readFile(name);
    std::vector<std::string_view> lines;
    for (size_t at = 0; at < content.size();) {
      const size_t end = std::min(content.find('\n', at), content.size());
      lines.push_back(std::string_view(content).substr(at, end - at));
      at = end + 1;
    }
    d.lines("file " + name, static_cast<int64_t>(lines.size()),
            [&](int64_t n) { return lines[static_cast<size_t>(n - 1)]; });
    d.out << "file " << name << " bytes " << content.size() << "\n";
  }
}

// Standard output into a file for the length of `run`; what it got.
std::string console(const std::function<void()>& run) {
  mq::flushConsole();
  char path[] = "/tmp/coretest.console.XXXXXX";
  const int fd = mkstemp(path);
  ::unlink(path);
  const int saved = ::dup(STDOUT_FILENO);
  ::dup2(fd, STDOUT_FILENO);
  run();
  mq::flushConsole();
  ::dup2(saved, STDOUT_FILENO);
  ::close(saved);
  std::string text;
  char block[4096];
  ::lseek(fd, 0, SEEK_SET);
  for (ssize_t n; (n = ::read(fd, block, sizeof block)) > 0;) text.append(block, size_t(n));
  ::close(fd);
  return text;
}

// Where two descriptions part: both lines.
std::string firstDifference(const std::string& plain, const std::string& fast) {
  std::istringstream a(plain), b(fast);
  std::string la, lb;
  for (int n = 1;; ++n) {
    const bool moreA = static_cast<bool>(std::getline(a, la));
    const bool moreB = static_cast<bool>(std::getline(b, lb));
    if (!moreA && !moreB) return "";
    if (!moreA || !moreB || la != lb) {
      return "line " + std::to_string(n) + "\n  plain: " + (moreA ? la : "(end)") +
             "\n  speed: " + (moreB ? lb : "(end)");
    }
  }
}

bool writeAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

std::string describeState(const std::string& consoleText) {
  Describer d;
  describeCore(d);
  describeRuntime(d);
  d.out << "console: " << shown(consoleText) << "\n";
  describeFiles(d);
  return d.out.str();
}

std::string plainPathDifference(const std::function<void()>& request) {
  // The plain run's copy of the working directory, made before either run
  // changes anything.
  char dir[] = "/tmp/coretest.plain.XXXXXX";
  if (::mkdtemp(dir) == nullptr) return "no directory for the plain run";
  for (const fs::directory_entry& e : fs::directory_iterator(".")) {
    if (e.is_regular_file()) {
      fs::copy_file(e.path(), fs::path(dir) / e.path().filename());
      fs::permissions(fs::path(dir) / e.path().filename(), e.status().permissions());
    }
  }
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return "no pipe";
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipeFds[0]);
    if (::chdir(dir) != 0) ::_exit(2);
    mq::speedPaths().on = false;
    const std::string text = console(request);
    const std::string described = describeState(text);
    std::error_code ignored;
    fs::current_path("/", ignored);
    fs::remove_all(dir, ignored);
    ::_exit(writeAll(pipeFds[1], described) ? 0 : 3);
  }
  ::close(pipeFds[1]);
  const std::string text = console(request);
  const std::string fast = describeState(text);
  std::string plain;
  char block[65536];
  for (ssize_t n; (n = ::read(pipeFds[0], block, sizeof block)) > 0;) {
    plain.append(block, static_cast<size_t>(n));
  }
  ::close(pipeFds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "the plain run did not finish";
  return firstDifference(plain, fast);
}

}  // namespace coretest
