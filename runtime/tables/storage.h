// Storage that reads as zero bytes until it is written.
//
// A table's rows, and the values kept beside them, take storage for the
// table's whole capacity, of which a year uses a part. A large block is
// mapped from the system, so that a page of it costs nothing until a row is
// written there; a small one comes zero-filled from the heap.
#ifndef RUNTIME_TABLES_STORAGE_H_
#define RUNTIME_TABLES_STORAGE_H_

#include <cstddef>

namespace mq {

class ZeroBlock {
 public:
  ZeroBlock() = default;
  // `bytes` bytes, every one of them zero.
  explicit ZeroBlock(size_t bytes);
  ~ZeroBlock();
  ZeroBlock(ZeroBlock&& other) noexcept { swap(other); }
  ZeroBlock& operator=(ZeroBlock&& other) noexcept {
    swap(other);
    return *this;
  }
  ZeroBlock(const ZeroBlock&) = delete;
  ZeroBlock& operator=(const ZeroBlock&) = delete;

  char* data() { return data_; }
  const char* data() const { return data_; }
  size_t size() const { return size_; }
  void swap(ZeroBlock& other) noexcept;

  // Blocks of at least this many bytes are mapped from the system.
  static constexpr size_t kMappedFrom = size_t{64} << 10;

 private:
  char* data_ = nullptr;
  size_t size_ = 0;
  size_t mapped_ = 0;  // bytes mapped from the system; 0 for a block from the heap
};

}  // namespace mq

#endif  // RUNTIME_TABLES_STORAGE_H_
