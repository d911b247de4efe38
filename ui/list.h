// Lists of lines in columns: the panel's pick lists and the desk's
// report-style list views (the same list with a header row of column
// captions above it).
//
// A line is added as its column texts, shown as typed: the layer writes
// the toolkit's codes for alignment and shading itself, so no text of a
// line is ever read as a code (a tab in a text shows as a blank). Each
// line carries a number of its own (its item data, typically the record
// number of the row it shows).
#ifndef UI_LIST_H_
#define UI_LIST_H_

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/widget.h"

namespace mq::ui {

struct Column {
  int width = 0;  // pixels; the last column takes what is left
  Align align = Align::left;
  std::string caption = {};  // shown in a report list's header row
};

class List : public Widget {
 public:
  void create(int x, int y, int w, int h);
  // Several lines may be selected at once.
  void setMultiSelect();
  void setTextColor(Color color);
  // The size of the lines' text, in pixels (the program's text size until
  // set).
  void setTextSize(int size);
  void setColumns(std::vector<Column> columns);
  // Every second line (2, 4, ...) on this background.
  void setStripes(Color background);
  void clear();
  void addRow(const std::vector<std::string_view>& cells, int64_t data = 0);
  int size() const;
  // Line n, 1-based: a column's text as added, and the line's number.
  std::string cell(int n, int column) const;
  int64_t data(int n) const;
  // Line n as the toolkit holds it, codes included.
  std::string lineText(int n) const;
  // The first selected line, 0 for none; select(0) selects none.
  int selected() const;
  void select(int n);
  // Scrolls line n into view at the top.
  void showLine(int n);
  // The pick action gets the 1-based line that was picked, or 0 when the
  // pick landed on no line (a click below the last line).
  void onPick(std::function<void(int line)> action);

 protected:
  friend struct Dispatch;
  void* browser_ = nullptr;
  std::vector<Column> columns_;
  std::vector<int> widths_;
  bool striped_ = false;
  Color stripe_;
  std::function<void(int)> pick_;
};

// A list with a header row of its columns' captions at its top.
class ReportList : public List {
 public:
  static constexpr int kHeaderHeight = 20;
  void create(int x, int y, int w, int h);
  // Sets the columns and their captions in the header row.
  void setColumns(std::vector<Column> columns);

 private:
  void* header_ = nullptr;
};

}  // namespace mq::ui

#endif  // UI_LIST_H_
