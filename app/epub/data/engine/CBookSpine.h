#pragma once

#include <string>
#include <vector>

// The entry paths of a book's documents in reading order.
class CBookSpine {
 public:
  // An empty path is ignored.
  void PushBackSpine(std::string path) {
    if (!path.empty()) m_paths.push_back(std::move(path));
  }
  const std::vector<std::string>& GetVSpine() const { return m_paths; }
  size_t size() const { return m_paths.size(); }
  // Removes the entry at 1 ≤ index < count; the first entry and indexes out of range
  // stay.
  void DeleteItem(int index) {
    if (index >= 1 && size_t(index) < m_paths.size()) m_paths.erase(m_paths.begin() + index);
  }

 private:
  std::vector<std::string> m_paths;
};
