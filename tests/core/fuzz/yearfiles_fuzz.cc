// Fuzz target of the year-file loader: whatever the three data files hold,
// and whichever of them is missing, the load must neither crash nor write
// to any file; a load that succeeds creates the missing files empty and
// nothing else. A year that loads must survive a round trip: committed,
// loaded again and committed again, it gives the same tables and the same
// bytes. Every line of the files given reads as reading it field by field
// reads it, and the line written from the row it gives is the line built
// field by field from the record it was read into.
//
// The input is the three files one after another, separated by a line "~~";
// a file given as the single line "~none" is not there at all.
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/contract.h"
#include "core/linecodec.h"
#include "core/process.h"
#include "core/state.h"
#include "runtime/common/common.h"
#include "tests/core/plain_lines.h"

namespace {

namespace fs = std::filesystem;

const char* kNames[] = {"A01_2025.CSV", "B01_2025.CSV", "B02_2025.CSV"};
std::string workDir;

void removeWorkDir() {
  std::error_code ec;
  fs::remove_all(workDir, ec);
}

std::string readFile(const char* name) {
  std::ifstream in(name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The rows in use of the three tables, as row images. The system
// parameters' password and stored form are left out: a clear password of
// the earlier format comes back from the round trip in stored form.
std::string tableRows() {
  mq::core::CoreState& s = mq::core::state();
  std::string rows;
  for (const mq::Table* t : {&s.A01_Table, &s.B01_Table, &s.B02_Table}) {
    rows += std::to_string(t->ubound()) + "\n";
    for (int64_t row = 1; row <= t->ubound(); ++row) {
      std::string image(t->rowImage(row));
      if (t == &s.A01_Table) image = image.substr(0, 34) + image.substr(42, 52);
      rows += image + "\n";
    }
  }
  return rows;
}

// Whether every line of `text`, a file of the kind's lines, reads with the
// line codec as the plain read reads it, each with the row read from the
// line before, as the load reads them; and whether each row read is written
// as the plain build writes it, each after the row before, as the commit
// writes them.
bool linesAsThePlainForms(mq::core::YearFile kind, std::string_view text) {
  using mq::core::LineCodec;
  mq::core::CoreState& s = mq::core::state();
  const LineCodec codec = kind == mq::core::YearFile::A01 ? LineCodec(s.A01_Record, s.A01_Password)
                                                          : LineCodec(plainlines::recordOf(kind));
  std::string images[2] = {std::string(codec.rowLength(), ' '),
                           std::string(codec.rowLength(), ' ')};
  std::vector<int64_t> values[2] = {std::vector<int64_t>(codec.numbers()),
                                    std::vector<int64_t>(codec.numbers())};
  int current = 0;
  bool held = false;
  std::string fault;
  std::string written;
  size_t lastLine = 0;
  std::string_view lineBefore;  // the line the other row was read from
  while (!text.empty()) {
    const size_t end = std::min(text.find('\n'), text.size());
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(std::min(end + 1, text.size()));
    // A line longer than the record buffer is refused before it is read.
    if (line.size() > mq::w_RecordBuffer.capacity()) return true;
    const LineCodec::Row row{images[current].data(), values[current].data()};
    const LineCodec::Held before =
        held ? LineCodec::Held{images[1 - current].data(), values[1 - current].data(),
                               lineBefore.data()}
             : LineCodec::Held{};
    int16_t code = -2;
    const bool taken = codec.read(line, row, before, code, fault);
    const plainlines::Read plain = plainlines::readLine(kind, line);
    if (taken != plain.taken) return false;
    if (!taken) continue;
    if (images[current] != plain.image || values[current] != plain.values || code != plain.code) {
      return false;
    }
    const size_t at = written.size();
    codec.write({row.image, row.values}, written, before, lastLine);
    if (written.substr(at) != plainlines::buildLine(kind)) return false;
    lastLine = at;
    lineBefore = line;
    held = true;
    current = 1 - current;
  }
  return true;
}

int64_t request(int64_t code) {
  mq::core::MQ_PROCESS(0, code, 2025, 0, 0);
  return mq::returnCode();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // One working directory for the run, on a memory disk where there is one
  // (the commits flush their files); the loader's messages go nowhere.
  char tmpl[] = "/dev/shm/yearfiles_fuzz.XXXXXX";
  char other[] = "/tmp/yearfiles_fuzz.XXXXXX";
  const char* dir = mkdtemp(tmpl);
  if (dir == nullptr) dir = mkdtemp(other);
  if (dir == nullptr || chdir(dir) != 0) abort();
  workDir = dir;
  atexit(removeWorkDir);
  int null = open("/dev/null", O_WRONLY);
  if (null < 0 || dup2(null, STDOUT_FILENO) < 0) abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  std::string parts[3];
  for (int i = 0; i < 3; ++i) {
    size_t end = i < 2 ? input.find("~~\n") : std::string_view::npos;
    parts[i] = std::string(input.substr(0, end));
    input = end == std::string_view::npos ? std::string_view() : input.substr(end + 3);
  }
  for (const auto& entry : fs::directory_iterator(".")) fs::remove_all(entry.path());
  bool present[3];
  std::set<std::string> given;
  for (int i = 0; i < 3; ++i) {
    present[i] = parts[i] != "~none\n" && parts[i] != "~none";
    if (!present[i]) continue;
    given.insert(kNames[i]);
    std::ofstream out(kNames[i], std::ios::binary);
    out.write(parts[i].data(), static_cast<std::streamsize>(parts[i].size()));
  }

  mq::core::resetState();
  const mq::core::YearFile kinds[] = {mq::core::YearFile::A01, mq::core::YearFile::B01,
                                      mq::core::YearFile::B02};
  for (int i = 0; i < 3; ++i) {
    if (present[i] && !linesAsThePlainForms(kinds[i], parts[i])) abort();
  }
  mq::core::resetState();
  const int64_t code = request(mq::core::c_Initial);
  if (code != 0 && code != 1 && code != 2 && code != 3 &&
      code != mq::core::code::load::kMalformed) {
    abort();
  }

  // Nothing was written: the files given, byte for byte, and no other; a
  // load that succeeded has created the missing ones, empty.
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(".")) {
    names.insert(entry.path().filename().string());
  }
  const std::set<std::string> all(std::begin(kNames), std::end(kNames));
  if (names != (code == 0 ? all : given)) abort();
  for (int i = 0; i < 3; ++i) {
    if (readFile(kNames[i]) != (present[i] ? parts[i] : "")) abort();
  }
  if (code != 0) return 0;

  // The round trip.
  const std::string loaded = tableRows();
  if (request(mq::core::c_Commit) != 0) abort();
  std::string committed[3];
  for (int i = 0; i < 3; ++i) committed[i] = readFile(kNames[i]);
  mq::core::resetState();
  if (request(mq::core::c_Initial) != 0) abort();
  if (tableRows() != loaded) abort();
  if (request(mq::core::c_Commit) != 0) abort();
  for (int i = 0; i < 3; ++i) {
    if (readFile(kNames[i]) != committed[i]) abort();
  }
  return 0;
}
