// Zero-filled storage: large blocks from mapped chunks, small ones from the
// heap.
#include "runtime/tables/storage.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <utility>

#include "runtime/linux/callsys.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

namespace mq {

// A mapping of the system's, aligned to its size, from which blocks are cut
// one after another. Room that a block gives back no longer reads as zeros,
// so it is not cut again: the whole chunk goes back to the system with its
// last block.
struct ZeroBlock::Chunk {
  char* base = nullptr;
  size_t size = 0;
  size_t used = 0;    // bytes cut from the start
  size_t blocks = 0;  // blocks cut and not given back
};

namespace {

constexpr size_t kPage = size_t{4} << 10;

#if defined(__SANITIZE_ADDRESS__)
// Under the address checker each block ends in bytes that no access may
// reach, as a block from the heap does, and a block given back may not be
// reached at all.
constexpr size_t kGuard = 64;
void forbid(const char* at, size_t bytes) {
  ASAN_POISON_MEMORY_REGION(at, bytes);
}
void allow(const char* at, size_t bytes) {
  ASAN_UNPOISON_MEMORY_REGION(at, bytes);
}
#else
constexpr size_t kGuard = 0;
void forbid(const char*, size_t) {}
void allow(const char*, size_t) {}
#endif
constexpr size_t kChunk = size_t{2} << 20;  // the size of the system's large page

size_t roundUp(size_t n, size_t unit) {
  return (n + unit - 1) / unit * unit;
}

// `size` bytes (a multiple of kChunk) mapped at an address that is a
// multiple of kChunk, and advised to be held in large pages; null when the
// system has no room.
char* mapChunk(size_t size) {
  const size_t length = size + kChunk;
  const int64_t at = sys::call(sys::Call::mapMemory, {.count = length});
  if (at < 0) return nullptr;
  const uintptr_t start = static_cast<uintptr_t>(at);
  const uintptr_t aligned = roundUp(start, kChunk);
  // What lies before and after the aligned part goes back at once.
  if (aligned > start) {
    sys::call(sys::Call::unmapMemory,
              {.buffer = reinterpret_cast<void*>(start), .count = aligned - start});
  }
  const uintptr_t end = start + length;
  if (end > aligned + size) {
    sys::call(sys::Call::unmapMemory,
              {.buffer = reinterpret_cast<void*>(aligned + size), .count = end - aligned - size});
  }
  char* base = reinterpret_cast<char*>(aligned);
  // Without large pages the chunk is taken page by page, as any mapping.
  sys::call(sys::Call::largePages, {.buffer = base, .count = size});
  return base;
}

void unmapChunk(ZeroBlock::Chunk* chunk) {
  allow(chunk->base, chunk->size);
  sys::call(sys::Call::unmapMemory, {.buffer = chunk->base, .count = chunk->size});
  delete chunk;
}

// The chunk that new blocks are cut from.
ZeroBlock::Chunk*& current() {
  static ZeroBlock::Chunk* chunk = nullptr;
  return chunk;
}

}  // namespace

ZeroBlock::ZeroBlock(size_t bytes) : size_(bytes) {
  if (bytes == 0) return;
  if (bytes < kMappedFrom) {
    data_ = static_cast<char*>(std::calloc(bytes, 1));
    if (data_ == nullptr) throw std::bad_alloc();
    return;
  }
  const size_t length = roundUp(bytes + kGuard, kPage);
  Chunk*& chunk = current();
  if (chunk == nullptr || chunk->size - chunk->used < length) {
    // The chunk left behind goes back once its last block does.
    if (chunk != nullptr && chunk->blocks == 0) unmapChunk(chunk);
    chunk = nullptr;
    auto fresh = std::make_unique<Chunk>();
    fresh->size = roundUp(length, kChunk);
    fresh->base = mapChunk(fresh->size);
    if (fresh->base == nullptr) throw std::bad_alloc();
    forbid(fresh->base, fresh->size);
    chunk = fresh.release();
  }
  data_ = chunk->base + chunk->used;
  chunk->used += length;
  allow(data_, bytes);
  forbid(data_ + bytes, length - bytes);
  ++chunk->blocks;
  chunk_ = chunk;
}

ZeroBlock::~ZeroBlock() {
  if (chunk_ == nullptr) {
    std::free(data_);
    return;
  }
  forbid(data_, size_);
  if (--chunk_->blocks > 0) return;
  // The chunk new blocks are cut from stays while it has room: it is given
  // back once it has none.
  if (chunk_ == current()) {
    if (chunk_->size - chunk_->used >= kMappedFrom) return;
    current() = nullptr;
  }
  unmapChunk(chunk_);
}

void ZeroBlock::swap(ZeroBlock& other) noexcept {
  std::swap(data_, other.data_);
  std::swap(size_, other.size_);
  std::swap(chunk_, other.chunk_);
}

}  // namespace mq
