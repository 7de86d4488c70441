#pragma once

#include <variant>
#include <vector>

// Stores whose last enumeration may hold records of several kinds keep them in
// one list of variants; this picks the records of one kind, in list order.
template <class T, class... Kinds>
std::vector<T> recordsOf(const std::vector<std::variant<Kinds...>>& list) {
  std::vector<T> records;
  for (const auto& entry : list) {
    if (const T* record = std::get_if<T>(&entry)) records.push_back(*record);
  }
  return records;
}
