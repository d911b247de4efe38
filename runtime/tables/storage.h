// Storage that reads as zero bytes until it is written.
//
// A table's rows, and the values cached beside them, take storage for the
// table's whole capacity, of which a year uses a part. A large block costs
// nothing until it is written: it comes from storage mapped from the system,
// whose pages are taken only once touched. Large blocks share chunks of
// 2 MB, each of which the system is asked to hold in one large page, so
// that the year's storage is taken in a few steps rather than in one step
// per 4 KB page; a system without large pages takes the pages one by one,
// as for any mapping. A small block comes zero-filled from the heap.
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

  // Blocks of at least this many bytes come from mapped storage.
  static constexpr size_t kMappedFrom = size_t{16} << 10;

  struct Chunk;

 private:
  char* data_ = nullptr;
  size_t size_ = 0;
  Chunk* chunk_ = nullptr;  // the mapped chunk it lies in; null for a block from the heap
};

}  // namespace mq

#endif  // RUNTIME_TABLES_STORAGE_H_
