#pragma once

#include <memory>
#include <type_traits>
#include <variant>
#include <vector>

// The records of one type in a result list of variants, in list order. Lists that
// hold the records themselves give copies; lists that hold shared records give the
// shared pointers.
template <class Record, class... Kinds>
auto recordsOf(const std::vector<std::variant<Kinds...>>& items) {
  constexpr bool heldByValue = (std::is_same_v<Record, Kinds> || ...);
  using Entry = std::conditional_t<heldByValue, Record, std::shared_ptr<Record>>;
  std::vector<Entry> records;
  for (const auto& item : items) {
    if (const Entry* record = std::get_if<Entry>(&item)) records.push_back(*record);
  }
  return records;
}
