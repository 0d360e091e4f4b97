#pragma once
// Integer sums that stop at the type's bounds instead of wrapping: a balance that wraps turns a rich
// player into a debtor in the save.
#include <limits>

inline int SaturatingAdd(int a, int b) {
  int sum = 0;
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}
