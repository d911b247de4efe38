// Inserts into the core's sorted tables.
#include "core/tablerows.h"

#include "core/process.h"

namespace mq::core {

bool hasRoomFor(const Table& table, int64_t rows) {
  // Rows 1 to capacity - 1 hold data; the last one is the scratch row.
  return table.ubound() + rows <= table.capacity() - 1;
}

bool insertSorted(Table& table, int64_t c, int64_t k, std::string_view fullMessage) {
  if (!hasRoomFor(table, 1)) {
    tableFull(fullMessage);
    return false;
  }
  table.setUbound(table.ubound() + 1);
  table.rput(table.ubound());
  table.sort(c, k);
  return true;
}

}  // namespace mq::core
