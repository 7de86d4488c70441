#pragma once

#include <cstdint>
#include <utility>
#include <vector>

// The list category Rearrange: moves the element at `from` to `to`. Equal indexes
// change nothing; otherwise the element is taken out and put in at `to`, or appended
// when `to` is at or beyond the count that remains. `from` must be an index of the list.
template <class T>
void moveObjectFromIndex(std::vector<T>& list, int64_t from, int64_t to) {
  if (from == to) return;
  if (from < 0 || from >= static_cast<int64_t>(list.size())) return;
  T held = std::move(list[static_cast<size_t>(from)]);
  list.erase(list.begin() + from);
  if (to >= 0 && to < static_cast<int64_t>(list.size())) {
    list.insert(list.begin() + to, std::move(held));
  } else {
    list.push_back(std::move(held));
  }
}
