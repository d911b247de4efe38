// The ARRAYS package: plain arrays of signed 64-bit integers.
#ifndef RUNTIME_ARRAYS_ARRAYS_H_
#define RUNTIME_ARRAYS_ARRAYS_H_

#include <cstdint>

namespace mq {

inline constexpr int kArraySort = 8;

// With code 8, sorts elements 0..lastIndex ascending; any other code does nothing.
void _ARRAYS(int code, int64_t* array, int64_t lastIndex);
void _SORT(int64_t* array, int64_t lastIndex);
// RETURN_CODE := 1 when the relation holds between a and b, else 0.
void _ARRAYCOMPARE(int relation, int64_t a, int64_t b);

}  // namespace mq

#endif  // RUNTIME_ARRAYS_ARRAYS_H_
