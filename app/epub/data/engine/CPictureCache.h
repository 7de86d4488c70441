#pragma once

#include <cstddef>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

class SZImageBase;

// The pictures of the open book the engine has read, by entry path: the size of every
// one it measured (pagination measures each picture; a book may hold the same logo
// hundreds of times), and the decoded pixels of the ones drawn last, up to a budget
// of bytes. Pagination and drawing run on two threads; the cache serialises them.
class CPictureCache {
 public:
  static constexpr size_t kDefaultBudget = size_t(48) << 20;

  struct Size {
    int width = 0;
    int height = 0;
  };

  explicit CPictureCache(size_t budget = kDefaultBudget) : m_budget(budget) {}

  std::optional<Size> FindSize(const std::string& path) const;
  void PutSize(const std::string& path, Size size);
  // The decoded picture, which becomes the most recently used.
  std::shared_ptr<const SZImageBase> FindPicture(const std::string& path);
  // Keeps the picture in place of the path's last one, dropping the least recently
  // used ones beyond the budget (a picture larger than the budget is not kept).
  void PutPicture(const std::string& path, std::shared_ptr<const SZImageBase> picture);
  void Clear();

 private:
  using Recent = std::list<std::pair<std::string, std::shared_ptr<const SZImageBase>>>;

  mutable std::mutex m_mutex;
  size_t m_budget;
  size_t m_bytes = 0;
  std::map<std::string, Size> m_sizes;
  Recent m_recent;  // most recently used first
  std::map<std::string, Recent::iterator> m_pictures;
};
