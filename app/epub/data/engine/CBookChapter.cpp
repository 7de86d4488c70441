/*
 * Adds each contents entry to three parallel lists, where one index means one entry, and to a map
 * by order, then answers lookups by order number behind a shared range test.
 */
#include "app/epub/data/engine/CBookChapter.h"

void CBookChapter::PutInfo(int order, std::u32string title, std::string reference, int level) {
  // A multimap places an equal number after those already there.
  m_byOrder.emplace(order, _ChapterLevel{title, level});
  m_orders.push_back(order);
  // Moved only here, after the map has taken its copy.
  m_titles.push_back(std::move(title));
  m_references.push_back(std::move(reference));
  if (order < m_smallest) m_smallest = order;
  if (order > m_largest) m_largest = order;
}

int CBookChapter::GetFileByOrder(int order, std::string& reference) const {
  // Before the first PutInfo() the bounds are crossed, so every order fails here.
  if (!InBounds(order)) return 0;
  for (size_t i = 0; i < m_orders.size(); ++i) {
    if (m_orders[i] == order) {
      reference = m_references[i];
      return 1;
    }
  }
  return 0;
}

int CBookChapter::GetChapterByOrder(int order, std::u32string& title) const {
  if (!InBounds(order)) return 0;
  const auto found = m_byOrder.find(order);
  if (found == m_byOrder.end()) return 0;
  title = found->second.title;
  return 1;
}

void CBookChapter::Clear() {
  m_orders.clear();
  m_titles.clear();
  m_references.clear();
  m_byOrder.clear();
}
