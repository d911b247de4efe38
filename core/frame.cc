// The common frame of the maintenance programs.
#include "core/frame.h"

#include "core/state.h"
#include "runtime/common/picture.h"

namespace mq::core {

bool rowInUse(const KeptTable& t, int64_t row) {
  return row >= 1 && row <= t.table.ubound();
}

int64_t readRow(const KeptTable& t, int64_t row) {
  t.recordNo.setValue(row);
  return t.table.rget(row);
}

bool readRequest(const KeptTable& t) {
  int64_t row = state().x_RecNo.value();
  t.recordNo.setValue(row);
  if (row > t.table.ubound()) {
    setErrorCode(code::rows::kNoFurtherRow);
    return false;
  }
  setErrorCode(readRow(t, row));
  return true;
}

bool startRequest(const KeptTable& t, Number& startRecNo, RowTest qualifies) {
  int64_t row = 1;
  for (; row <= t.table.ubound(); ++row) {
    setErrorCode(readRow(t, row));
    if (!qualifies()) continue;
    startRecNo.setValue(row);
    if (state().x_RecNo.value() == 0) t.recordNo.setValue(row - 1);
    setErrorCode(0);
    return true;
  }
  t.recordNo.setValue(row);
  setErrorCode(code::rows::kNoFurtherRow);
  return false;
}

bool stepRequest(const KeptTable& t, RowTest sameBlock, RowTest qualifies) {
  const int64_t step = state().x_RecNo.value();
  // A step of 0 would look at the same row for ever.
  if (step == 0) {
    setErrorCode(code::rows::kNoFurtherRow);
    return false;
  }
  for (;;) {
    int64_t row = 0;
    if (__builtin_add_overflow(t.recordNo.value(), step, &row)) {
      setErrorCode(code::rows::kNoFurtherRow);
      return false;
    }
    t.recordNo.setValue(row);
    if (row <= 0 || row > t.table.ubound()) {
      setErrorCode(code::rows::kNoFurtherRow);
      return false;
    }
    if (t.table.rget(row) != tab::OK || !sameBlock()) {
      // Back on the row visited just before, which may be one that the walk
      // passed over.
      readRow(t, row - step);
      setErrorCode(code::rows::kNoFurtherRow);
      return false;
    }
    if (qualifies()) {
      setErrorCode(0);
      return true;
    }
  }
}

void parkInScratch(const KeptTable& t) {
  t.table.rput(t.table.capacity());
}

void takeFromScratch(const KeptTable& t) {
  t.table.rget(t.table.capacity());
}

bool hasRoomFor(const KeptTable& t, int64_t rows) {
  return t.table.ubound() + rows < t.table.capacity();
}

void appendRecord(const KeptTable& t) {
  int64_t row = t.table.ubound() + 1;
  t.table.setUbound(row);
  t.table.rput(row);
}

void insertRecord(const KeptTable& t) {
  appendRecord(t);
  t.table.sort(1, t.keyLength);
}

void overwriteRecord(const KeptTable& t, int64_t row) {
  t.recordNo.setValue(row);
  t.table.rput(row);
}

void removeRecord(const KeptTable& t, int64_t row) {
  t.table.rput(row);
  t.table.sort(1, t.keyLength);
  t.table.setUbound(t.table.ubound() - 1);
}

RecordSnapshot::RecordSnapshot(Record& record) : record_(record), recNo_(record.RecNo.value()) {
  for (Item* field : record.fields()) {
    Value v;
    if (field->isNumber()) {
      v.held = static_cast<Number*>(field)->value();
    } else if (field->isWord()) {
      v.text = static_cast<Word*>(field)->str();
    }
    values_.push_back(std::move(v));
  }
}

void RecordSnapshot::restore() const {
  record_.RecNo.setValue(recNo_);
  const std::vector<Item*>& fields = record_.fields();
  for (size_t i = 0; i < fields.size(); ++i) {
    if (fields[i]->isNumber()) {
      static_cast<Number*>(fields[i])->setValue(values_[i].held);
    } else if (fields[i]->isWord()) {
      static_cast<Word*>(fields[i])->assign(values_[i].text);
    }
  }
}

void fillMirror(Word& mirror, const Number& field) {
  mirror.fill(' ');
  _TOALPHA(field, {}, mirror, 1);
}

void takeMirror(Number& field, const Word& mirror) {
  fromAlpha(field, mirror.view());
}

bool mirrorFits(const Word& mirror, const Number& field) {
  Number probe(field.picture());
  _GETSCALE(probe, probe.picture());
  const int places = probe.header.NoOfPlaces;
  const int whole = probe.header.NoOfDigits - places;
  // The rightmost point is the decimal point, as the conversion takes it.
  std::string_view text = mirror.view();
  size_t point = text.rfind('.');
  std::string_view left = point == std::string_view::npos ? text : text.substr(0, point);
  std::string_view right =
      point == std::string_view::npos ? std::string_view{} : text.substr(point + 1);
  int wholeDigits = 0;
  for (char c : left) {
    if (c < '0' || c > '9') continue;
    if (c != '0' || wholeDigits > 0) ++wholeDigits;
  }
  if (wholeDigits > whole) return false;
  int place = 0;
  for (char c : right) {
    if (c < '0' || c > '9') continue;
    if (++place > places && c != '0') return false;
  }
  return true;
}

}  // namespace mq::core
