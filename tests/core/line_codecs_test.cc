// The codecs of the year's data-file lines against their plain forms
// (plain_lines.h): a line the codec reads gives the row and the values that
// reading it field by field gives, and it refuses exactly the lines that
// reading refuses; a line it writes from a row is the line built field by
// field from the row read into the record. The load and the commit are held
// to the same over whole files.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bench/full_year.h"
#include "core/contract.h"
#include "core/linecodec.h"
#include "core/process.h"
#include "core/state.h"
#include "core/yearfiles.h"
#include "runtime/common/common.h"
#include "runtime/common/row.h"
#include "tests/core/core_test_util.h"
#include "tests/core/plain_lines.h"

namespace {

namespace fs = std::filesystem;
using mq::core::LineCodec;
using mq::core::state;
using mq::core::YearFile;

constexpr YearFile kKinds[] = {YearFile::A01, YearFile::B01, YearFile::B02};
const char* const kFiles[] = {"A01_2025.CSV", "B01_2025.CSV", "B02_2025.CSV"};

LineCodec codecOf(YearFile kind) {
  auto& s = state();
  return kind == YearFile::A01 ? LineCodec(s.A01_Record, s.A01_Password)
                               : LineCodec(plainlines::recordOf(kind));
}

// Lines read one after another, as the load reads them (each with the row
// read from the line before it), and the rows read written one after
// another, as the commit writes them (each after the row before it), held
// against the plain forms.
class AgainstThePlainForms {
 public:
  explicit AgainstThePlainForms(YearFile kind) : kind_(kind), codec_(codecOf(kind)) {
    for (int k = 0; k < 2; ++k) {
      images_[k].assign(codec_.rowLength(), '\0');
      values_[k].assign(codec_.numbers(), -1);
    }
  }

  // "" when the codec reads `line` as the plain read does and writes the
  // row it gives as the plain build writes it, else how they differ.
  std::string read(std::string_view line, bool& taken) {
    const LineCodec::Row row{images_[current_].data(), values_[current_].data()};
    const LineCodec::Held before =
        held_ ? LineCodec::Held{images_[1 - current_].data(), values_[1 - current_].data(),
                                lines_[1 - current_].data()}
              : LineCodec::Held{};
    int16_t code = -2;
    std::string fault;
    taken = codec_.read(line, row, before, code, fault);
    const plainlines::Read plain = plainlines::readLine(kind_, line);
    if (taken != plain.taken) {
      return std::string(taken ? "taken" : "refused (" + fault + ")") + ", read plainly " +
             (plain.taken ? "taken" : "refused");
    }
    if (!taken) return fault.empty() ? "refused without saying why" : "";
    if (images_[current_] != plain.image) {
      return "row image\n  " + images_[current_] + "\nread plainly\n  " + plain.image;
    }
    if (values_[current_] != plain.values) return "the numbers' values differ";
    if (code != plain.code) {
      return "RETURN_CODE " + std::to_string(code) + ", read plainly " + std::to_string(plain.code);
    }
    const size_t at = written_.size();
    codec_.write({row.image, row.values}, written_, before, lastLine_);
    const std::string line_written = written_.substr(at);
    const std::string built = plainlines::buildLine(kind_);
    if (line_written != built) return "written\n  " + line_written + "built plainly\n  " + built;
    lastLine_ = at;
    lines_[current_] = line;
    held_ = true;
    current_ = 1 - current_;
    return "";
  }

 private:
  YearFile kind_;
  LineCodec codec_;
  std::string images_[2];
  std::vector<int64_t> values_[2];
  std::string lines_[2];  // the lines the rows were read from
  int current_ = 0;
  bool held_ = false;  // the other row is the one read last
  std::string written_;
  size_t lastLine_ = 0;
};

TEST(LineCodecs, ALineIsTakenAsReadingItFieldByFieldTakesIt) {
  coretest::WorkDir dir;
  const std::string account = coretest::chartLine(2, 41000, "Sales", "A ", 0, "CR");
  const std::string entry =
      coretest::journalLine(2, "2024/08/01", "09:00:00", 10000, 41000, "Sale", "   1234.50");
  const std::string company = coretest::parameterLine(2, 2, "Brantwick Trading");
  const std::string stored = coretest::parameterLine(2, 2, "Brantwick Trading", "$y$j9T$abc");
  auto line = [](std::string text) {
    text.pop_back();  // the LF
    return text;
  };
  auto changed = [&](const std::string& text, const std::string& from, const std::string& to) {
    std::string l = line(text);
    l.replace(l.find(from), from.size(), to);
    return l;
  };
  const std::string value = "   1234.50";
  struct Case {
    const char* what;
    YearFile kind;
    std::string line;
    bool taken;
  };
  const Case cases[] = {
      {"an account as the commit writes it", YearFile::B01, line(account), true},
      {"an entry as the commit writes it", YearFile::B02, line(entry), true},
      {"a company row as the commit writes it", YearFile::A01, line(company), true},
      {"an amount of zero", YearFile::B02, changed(entry, value, "       .00"), true},
      {"an amount of one figure", YearFile::B02, changed(entry, value, "       .05"), true},
      {"an amount that fills its picture", YearFile::B02, changed(entry, value, "9999999.99"),
       true},
      {"an amount without its places", YearFile::B02, changed(entry, value, "      1234"), false},
      {"an amount with leading zeros", YearFile::B02, changed(entry, value, "0001234.50"), false},
      {"a zero amount written 0.00", YearFile::B02, changed(entry, value, "      0.00"), false},
      {"an amount with a minus", YearFile::B02, changed(entry, value, "  -1234.50"), false},
      {"an amount with a blank inside", YearFile::B02, changed(entry, value, "   12 4.50"), false},
      {"an amount with its point moved", YearFile::B02, changed(entry, value, "   123.450"), false},
      {"a letter in an account number", YearFile::B01, changed(account, "41000", "4x000"), false},
      {"a blank in an account number", YearFile::B01, changed(account, "41000", " 1000"), false},
      {"a text holding quotes and commas", YearFile::B01,
       changed(account, "Sales    ", "\"a\",\"b\"\","), true},
      {"a text holding a CR", YearFile::B01, changed(account, "Sales", "Sa\rs"), false},
      {"a text without its quote", YearFile::B01, changed(account, "\"Sales", " Sales"), false},
      {"a comma missing", YearFile::B01, changed(account, ",41000", " 41000"), false},
      {"a line ended by CR", YearFile::B01, line(account) + "\r", true},
      {"a line ended by two CRs", YearFile::B01, line(account) + "\r\r", false},
      {"a line one short", YearFile::B01, line(account).substr(0, line(account).size() - 1), false},
      {"a line one long", YearFile::B01, line(account) + "0", false},
      {"an empty line", YearFile::B02, "", false},
      {"a company row of the earlier format, with its clear password", YearFile::A01,
       line(coretest::parameterLineEarlier(2, 2, "Brantwick Trading", "secret")), true},
      {"a company row with its stored form", YearFile::A01, line(stored), true},
      {"a clear password beside a stored form", YearFile::A01,
       changed(stored, ",\"        \",", ",\"secret  \","), true},
      {"a stored form with a character no stored form has", YearFile::A01,
       changed(stored, "j9T$", "j9T#"), false},
      {"a stored form without its closing quote", YearFile::A01, changed(stored, "abc\"", "abc"),
       false},
      {"a stored form without its comma", YearFile::A01, changed(stored, ",\"$y", " \"$y"), false},
      {"a stored form wider than its field", YearFile::A01,
       changed(company, ",\"\"", ",\"$y$" + std::string(200, 'a') + "\""), false},
  };
  // Each line read alone, and after the line it was changed from, whose
  // row's numbers it mostly shares.
  const std::string first[] = {line(company), line(account), line(entry)};
  for (const Case& c : cases) {
    for (bool after : {false, true}) {
      AgainstThePlainForms run(c.kind);
      bool taken = false;
      if (after) {
        ASSERT_EQ(run.read(first[static_cast<int>(c.kind)], taken), "");
      }
      EXPECT_EQ(run.read(c.line, taken), "") << c.what << (after ? ", after a line" : "");
      EXPECT_EQ(taken, c.taken) << c.what;
    }
  }
  // A clear password is blank in the row of a line with a stored form, and
  // kept in the row of the next line, of the earlier format, whose columns
  // are the same.
  AgainstThePlainForms run(YearFile::A01);
  bool taken = false;
  ASSERT_EQ(run.read(changed(stored, ",\"        \",", ",\"secret  \","), taken), "");
  EXPECT_EQ(
      run.read(line(coretest::parameterLineEarlier(2, 2, "Brantwick Trading", "secret")), taken),
      "");
  EXPECT_TRUE(taken);
}

// Every line of the sample year, of every fixture year and of the full year
// reads and writes as the plain forms read and build it.
TEST(LineCodecs, EveryLineOfTheYearsReadsAndWritesAsFieldByField) {
  coretest::WorkDir dir;
  std::string error;
  ASSERT_TRUE(mq::bench::writeFullYear(dir.path(), mq::bench::kBenchYear, error)) << error;
  std::vector<std::string> years = {dir.path(), std::string(GL_EXAMPLES_DIR) + "/2025"};
  for (const auto& entry : fs::directory_iterator(GL_FIXTURES_DIR)) {
    years.push_back(entry.path().string());
  }
  for (size_t k = 0; k < 3; ++k) {
    size_t lines = 0;
    for (const std::string& year : years) {
      const std::string path = year + "/" + kFiles[k];
      if (!fs::exists(path)) continue;
      AgainstThePlainForms run(kKinds[k]);
      int64_t lineNo = 0;
      for (const std::string& line : coretest::linesOf(coretest::readFile(path))) {
        ++lineNo;
        bool taken = false;
        const std::string differs = run.read(line, taken);
        ASSERT_EQ(differs, "") << path << " line " << lineNo;
        lines += taken ? 1 : 0;
      }
    }
    EXPECT_GT(lines, 90u) << kFiles[k];
  }
}

// A row whose text is not the one its picture writes (it can stand so in
// the table) is written as building its line from the row read into the
// record writes it, and so is the row after it that holds the same text and
// value, and every other row of the chart and the journal.
TEST(LineCodecs, TheCommitWritesEachRowAsBuildingItFromTheRecordWrites) {
  coretest::FixtureDir dir("reports");
  ASSERT_EQ(coretest::loadYear(2025), 0);
  auto& s = state();
  struct Case {
    YearFile kind;
    mq::Table* table;
    const mq::Number* field;
    const char* odd;  // a text of the field that its picture does not write
  };
  const Case cases[] = {
      {YearFile::B01, &s.B01_Table, &s.B01_UnitPrice, " 012.5000"},
      {YearFile::B01, &s.B01_Table, &s.B01_AcctNo, "1 000"},
      {YearFile::B02, &s.B02_Table, &s.B02_Value, "0000012.50"},
      {YearFile::B02, &s.B02_Table, &s.B02_NoOfUnits, "00001x"},
  };
  for (const Case& c : cases) {
    mq::Table& table = *c.table;
    const mq::Record& rec = plainlines::recordOf(c.kind);
    ASSERT_GT(table.ubound(), 2);
    std::string odd(table.rowImage(2));
    odd.replace(rec.column(rec.place(*c.field)), c.field->header.length, c.odd);
    table.putImage(2, odd);
    table.putImage(3, odd);
    std::string content;
    ASSERT_TRUE(mq::core::buildYearContent(c.kind, table, content));
    const std::vector<std::string> lines = coretest::linesOf(content);
    ASSERT_EQ(static_cast<int64_t>(lines.size()), table.ubound());
    for (int64_t row = 1; row <= table.ubound(); ++row) {
      std::string alone;
      ASSERT_TRUE(mq::core::appendRowLine(c.kind, table, row, alone));
      table.rget(row);
      const std::string built = plainlines::buildLine(c.kind);
      EXPECT_EQ(lines[static_cast<size_t>(row - 1)] + "\n", built) << c.odd << " row " << row;
      EXPECT_EQ(alone, built) << c.odd << " row " << row;
    }
  }
}

// Files whose lines stand otherwise than the commit writes them: the load
// leaves the tables that reading each line field by field gives, or is
// refused at the first line that reading refuses, or stops at the table
// that has no room left, with the tables before it filled.
struct ChangedFile {
  const char* name;
  std::string (*change)(const std::vector<std::string>& lines);
  size_t file = 2;
};

// Where a system-parameter line's clear password stands.
constexpr size_t kPasswordAt = 40;

std::string joined(const std::vector<std::string>& lines, const char* end = "\n") {
  std::string text;
  for (const std::string& line : lines) text += line + end;
  return text;
}

const ChangedFile kChangedFiles[] = {
    {"every other line ended by CR LF",
     [](const std::vector<std::string>& lines) {
       std::string text;
       for (size_t i = 0; i < lines.size(); ++i) text += lines[i] + (i % 2 ? "\r\n" : "\n");
       return text;
     }},
    {"a last line without its line end",
     [](const std::vector<std::string>& lines) {
       std::string text = joined(lines);
       text.pop_back();
       return text;
     }},
    {"the last line again, ended by CR LF",
     [](const std::vector<std::string>& lines) { return joined(lines) + lines.back() + "\r\n"; }},
    {"a malformed number after good lines",
     [](const std::vector<std::string>& lines) {
       std::vector<std::string> changed = lines;
       changed[changed.size() / 2][0] = 'X';
       return joined(changed);
     }},
    {"a line cut short after good lines",
     [](const std::vector<std::string>& lines) {
       std::vector<std::string> changed = lines;
       changed[changed.size() / 2].resize(40);
       return joined(changed);
     }},
    {"more lines than the journal takes",
     [](const std::vector<std::string>& lines) {
       std::string text;
       for (size_t n = 0; n <= mq::core::kB02Capacity; ++n) text += lines[n % lines.size()] + "\n";
       return text;
     }},
    {"more lines than the chart takes",
     [](const std::vector<std::string>& lines) {
       std::string text;
       for (size_t n = 0; n < mq::core::kB01Capacity; ++n) text += lines[n % lines.size()] + "\n";
       return text;
     },
     1},
    {"parameter lines ended by CR LF",
     [](const std::vector<std::string>& lines) { return joined(lines, "\r\n"); }, 0},
    {"a parameter line of the earlier format, with its clear password",
     [](const std::vector<std::string>& lines) {
       std::vector<std::string> changed = lines;
       std::string& line = changed[1];
       line = line.substr(0, line.rfind(",\"")).replace(kPasswordAt, 6, "secret");
       return joined(changed);
     },
     0},
    {"a clear password beside a stored form",
     [](const std::vector<std::string>& lines) {
       std::vector<std::string> changed = lines;
       changed[2].replace(kPasswordAt, 6, "secret");
       return joined(changed);
     },
     0},
    {"a stored form with a character no stored form has",
     [](const std::vector<std::string>& lines) {
       std::vector<std::string> changed = lines;
       changed[0][changed[0].size() - 3] = '#';
       return joined(changed);
     },
     0},
};

TEST(LineCodecs, TheLoadOfChangedFilesLeavesWhatReadingEachLineGives) {
  const int64_t capacities[] = {mq::core::kA01Capacity, mq::core::kB01Capacity,
                                mq::core::kB02Capacity};
  for (const ChangedFile& c : kChangedFiles) {
    SCOPED_TRACE(c.name);
    coretest::FixtureDir dir("core");
    const std::vector<std::string> lines = coretest::linesOf(coretest::readFile(kFiles[c.file]));
    ASSERT_GE(lines.size(), 4u);
    coretest::writeFile(kFiles[c.file], c.change(lines));

    // The rows that reading each line gives, file by file, up to the first
    // line refused or the first table without room.
    std::vector<plainlines::Read> rows[3];
    std::string refusedAt;
    int64_t code = 0;
    for (size_t k = 0; k < 3 && code == 0; ++k) {
      int64_t lineNo = 0;
      for (const std::string& line : coretest::linesOf(coretest::readFile(kFiles[k]))) {
        if (++lineNo > capacities[k]) break;
        rows[k].push_back(plainlines::readLine(kKinds[k], line));
        if (!rows[k].back().taken) {
          refusedAt = std::string("./") + kFiles[k] + " line " + std::to_string(lineNo);
          code = mq::core::code::load::kMalformed;
          break;
        }
      }
      if (code == 0 && static_cast<int64_t>(rows[k].size()) == capacities[k]) {
        code = static_cast<int64_t>(k) + 1;  // the table has no room for the year
      }
    }
    mq::resetRuntimeItems();
    mq::core::resetState();
    EXPECT_EQ(coretest::loadYear(2025), code);
    auto& s = state();
    if (code == mq::core::code::load::kMalformed) {
      EXPECT_EQ(s.message.rfind(refusedAt, 0), 0u) << s.message;
    }
    mq::Table* tables[] = {&s.A01_Table, &s.B01_Table, &s.B02_Table};
    for (size_t k = 0; k < 3; ++k) {
      // A refused load fills no table; one that stops fills those up to the
      // full one.
      const bool filled =
          code == 0 || (code != mq::core::code::load::kMalformed && static_cast<int64_t>(k) < code);
      mq::Table& table = *tables[k];
      ASSERT_EQ(table.ubound(), filled ? static_cast<int64_t>(rows[k].size()) : 0) << kFiles[k];
      for (int64_t row = 1; row <= table.ubound(); ++row) {
        const plainlines::Read& plain = rows[k][static_cast<size_t>(row - 1)];
        ASSERT_EQ(table.rowImage(row), plain.image) << kFiles[k] << " row " << row;
        // The values cached beside the row are those its line read as.
        table.rget(row);
        EXPECT_EQ(mq::returnCode(), plain.code) << kFiles[k] << " row " << row;
        std::vector<int64_t> values;
        for (const mq::Item* f : plainlines::recordOf(kKinds[k]).fields()) {
          if (f->isNumber()) values.push_back(static_cast<const mq::Number*>(f)->value());
        }
        EXPECT_EQ(values, plain.values) << kFiles[k] << " row " << row;
      }
    }
  }
}

}  // namespace
