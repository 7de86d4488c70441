#pragma once

#include <climits>
#include <map>
#include <string>
#include <vector>

struct _ChapterLevel {
  std::u32string title;
  int level = 0;
};

// The contents entries of a book, in the order they were added (children of the
// navigation document before their parents), and by order number. Entries of one
// number all stay, in the order they were added; lookups by number find the first.
class CBookChapter {
 public:
  void PutInfo(int order, std::u32string title, std::string reference, int level);
  // 1 and the reference of the first entry with that order, or 0.
  int GetFileByOrder(int order, std::string& reference) const;
  // 1 and the title of that order, or 0.
  int GetChapterByOrder(int order, std::u32string& title) const;
  const std::multimap<int, _ChapterLevel>& GetMapOrderChapter() const { return m_byOrder; }
  bool bHaveChapter() const { return !m_orders.empty(); }
  // Empties the lists and the map; the bounds stay.
  void Clear();

  const std::vector<int>& GetOrders() const { return m_orders; }
  const std::vector<std::u32string>& GetTitles() const { return m_titles; }
  const std::vector<std::string>& GetReferences() const { return m_references; }
  size_t size() const { return m_orders.size(); }

 private:
  bool InBounds(int order) const { return order >= m_smallest && order <= m_largest; }

  std::vector<int> m_orders;
  std::vector<std::u32string> m_titles;
  std::vector<std::string> m_references;
  std::multimap<int, _ChapterLevel> m_byOrder;
  int m_smallest = INT_MAX;
  int m_largest = INT_MIN;
};
