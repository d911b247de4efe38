// Zero-filled storage, mapped from the system when it is large.
#include "runtime/tables/storage.h"

#include <cstdint>
#include <cstdlib>
#include <new>
#include <utility>

#include "runtime/linux/callsys.h"

namespace mq {

namespace {
constexpr size_t kPage = 4096;
}  // namespace

ZeroBlock::ZeroBlock(size_t bytes) : size_(bytes) {
  if (bytes == 0) return;
  if (bytes >= kMappedFrom) {
    const size_t length = (bytes + kPage - 1) / kPage * kPage;
    const int64_t at = sys::call(sys::Call::mapMemory, {.count = length});
    if (at < 0) throw std::bad_alloc();
    data_ = reinterpret_cast<char*>(static_cast<uintptr_t>(at));
    mapped_ = length;
    return;
  }
  data_ = static_cast<char*>(std::calloc(bytes, 1));
  if (data_ == nullptr) throw std::bad_alloc();
}

ZeroBlock::~ZeroBlock() {
  if (mapped_ > 0) {
    sys::call(sys::Call::unmapMemory, {.buffer = data_, .count = mapped_});
  } else {
    std::free(data_);
  }
}

void ZeroBlock::swap(ZeroBlock& other) noexcept {
  std::swap(data_, other.data_);
  std::swap(size_, other.size_);
  std::swap(mapped_, other.mapped_);
}

}  // namespace mq
