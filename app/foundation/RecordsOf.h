#pragma once

#include <memory>
#include <variant>
#include <vector>

// The records of one type in a result list of variants, in list order.
template <class Record, class Item>
std::vector<std::shared_ptr<Record>> recordsOf(const std::vector<Item>& items) {
  std::vector<std::shared_ptr<Record>> records;
  for (const auto& item : items) {
    if (auto record = std::get_if<std::shared_ptr<Record>>(&item)) records.push_back(*record);
  }
  return records;
}
