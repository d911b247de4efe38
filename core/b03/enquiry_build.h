// The enquiry's last build: its lines, worked out before the enquiry table
// holds them, and what the next build takes from it; a cache of the core's
// state (B03_Build).
//
// A build works its lines out here, then writes them into the enquiry table:
// all of them, or the last alone where its caller reads no other line (a
// trial balance reads each account's closing line), and the others once
// that caller is done, so that the table holds every line of the last build
// as any build leaves it. Memory only.
#ifndef CORE_B03_ENQUIRY_BUILD_H_
#define CORE_B03_ENQUIRY_BUILD_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace mq::core {

// One line: the line of an entry (row above 0), or the opening line (row
// 0), dated on the range's first day and described "Opening Balance".
struct EnquiryLine {
  int32_t row = 0;
  bool otherIsCredit = false;  // the account the description shows
  // The side shown: the account's, or the one the line items held when the
  // build began (an opening line before any examination).
  bool accountSide = true;
  int64_t company = 0;
  int64_t debit = 0;
  int64_t credit = 0;
  int64_t value = 0;
  int64_t units = 0;
  int64_t balance = 0;
  // In the journal's rows, or w_StartDate: neither changes while a caller
  // of the build runs.
  std::string_view date;
  std::string_view narration;
};

struct EnquiryBuild {
  // Whether each line's image is made in the image of the line written
  // last, by this build or the one before, so that the numbers the two hold
  // alike are not written again, and the record takes the last line's
  // description from its image; off, every image is written whole, as the
  // tests that compare the two turn it.
  struct Options {
    bool reuseImage = true;
  };
  Options& options() { return options_; }
  const Options& options() const { return options_; }

  std::vector<EnquiryLine> lines;
  std::string accountSide;  // B01_BalanceIndicator of the build
  std::string sideBefore;   // B03_BalanceIndicator before it
  // Whether lines before the last are still to be written, and the state
  // of the enquiry table and the journal then: they are written only while
  // both stand as the build left them.
  bool unwritten = false;
  uint64_t tableGeneration = 0;
  uint64_t journalGeneration = 0;
  // From build to build, so that a listing's builds allocate nothing:
  // the companies covered, each once, and the journal rows to visit.
  std::vector<int64_t> companies;
  std::vector<int32_t> rows;
  // The row image written last, and the line it is the image of (whose
  // numbers alone are looked at: its texts may be gone).
  std::string image;
  EnquiryLine imaged;

 private:
  Options options_;
};

}  // namespace mq::core

#endif  // CORE_B03_ENQUIRY_BUILD_H_
