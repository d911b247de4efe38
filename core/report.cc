// The report writer.
#include "core/report.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "core/filestore.h"
#include "core/process.h"
#include "core/state.h"
#include "runtime/common/common.h"
#include "runtime/common/picture.h"

namespace mq::core {

namespace {

constexpr int64_t kLineWidth = 80;
// The counter value that makes the first heading call of a listing start a
// page.
constexpr int64_t kFreshCounter = 99;
// Lines a page heading takes: form feed, dashes, title, dashes, column
// headings, underlines, blank; a statement's only dashes, title, dashes.
constexpr int64_t kHeadingLines = 7;
constexpr int64_t kStatementHeadingLines = 3;

// The listing being written: its print file and the text of its lines so
// far, each with its line end. Only one listing runs at a time (they share
// w_prtLine and the counters).
struct OpenListing {
  FileControlBlock* file = nullptr;
  std::string text;
};
OpenListing listing;

void addLine(std::string_view text) {
  listing.text.append(text);
  listing.text.push_back('\n');
}

void putTexts(const std::vector<HeadingText>& texts) {
  for (const HeadingText& t : texts) putText(t.column, t.text);
}

}  // namespace

void openListing(FileControlBlock& file) {
  CoreState& s = state();
  s.n_LineCtr.setValue(kFreshCounter);
  s.n_PageNo.setValue(0);
  listing.file = &file;
  listing.text.clear();
}

bool closeListing() {
  if (listing.file == nullptr) return true;
  const std::string path = listing.file->path();
  // A report file is replaced the way the data files are, under the same
  // lock: whole, or not at all. It is not flushed to the disk: the year's
  // files make it again at any time.
  const std::string folder = folderOf(path);
  std::string error;
  FolderLock lock;
  FileGroup group(folder, FileGroup::Flush::none);
  const bool written = lock.acquire(folder, {path}, error) &&
                       group.stage(path, listing.text, error) && group.replaceAll(error);
  // The text's storage is kept for the next listing.
  abandonListing();
  if (written) return true;
  coreMessage("The report was not written: " + error + "; " + path + " is as it was");
  setErrorCode(code::print::kNotWritten);
  return false;
}

void abandonListing() {
  listing.file = nullptr;
  listing.text.clear();
}

void clearLine() {
  state().w_prtLine.fill(' ');
}

void putText(int64_t column, std::string_view text) {
  if (column < 1) {
    const size_t dropped = static_cast<size_t>(1 - column);
    if (dropped >= text.size()) return;
    text.remove_prefix(dropped);
    column = 1;
  }
  if (column > kLineWidth) return;
  const size_t room = static_cast<size_t>(kLineWidth - column + 1);
  std::memcpy(state().w_prtLine.data() + (column - 1), text.data(), std::min(text.size(), room));
}

void putWord(int64_t column, const Word& word) {
  putText(column, word.view());
}

void putNumber(int64_t column, const Number& number) {
  putText(column, formatNumber(number));
}

void writeLine() {
  addLine(state().w_prtLine.view());
}

void countLine() {
  Number& counter = state().n_LineCtr;
  counter.setValue(checkedAdd(counter.value(), 1));
}

void writeCountedLine() {
  writeLine();
  countLine();
}

void writeBlankLine() {
  clearLine();
  writeLine();
}

bool pageHeading(const PageHeading& heading) {
  CoreState& s = state();
  if (s.n_LineCtr.value() < kPageLines) return false;
  if (!heading.statement) addLine(s.x_NewPage.view());
  s.n_PageNo.setValue(checkedAdd(s.n_PageNo.value(), 1));
  addLine(s.w_Underlines.view());
  clearLine();
  putTexts(heading.title);
  if (heading.numberColumn > 0) putNumber(heading.numberColumn, s.A01_Parameter);
  if (heading.nameColumn > 0) putWord(heading.nameColumn, s.A01_Description);
  putText(72, "PAGE");
  putNumber(77, s.n_PageNo);
  writeLine();
  addLine(s.w_Underlines.view());
  if (heading.statement) {
    s.n_LineCtr.setValue(kStatementHeadingLines);
    return true;
  }
  clearLine();
  putTexts(heading.columns);
  writeLine();
  clearLine();
  putTexts(heading.underlines);
  writeLine();
  writeBlankLine();
  s.n_LineCtr.setValue(kHeadingLines);
  return true;
}

}  // namespace mq::core
