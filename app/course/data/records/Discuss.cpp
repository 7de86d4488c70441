/*
 * Inserts chosen points in course order; null is ignored, and points with equal positions keep
 * their insertion order.
 */
#include "app/course/data/records/Discuss.h"

#include <algorithm>

void Discuss::addChapter(std::shared_ptr<Chapter> chapter) {
  if (!chapter) return;
  chapterList.push_back(std::move(chapter));
  std::stable_sort(chapterList.begin(), chapterList.end(),
                   [](const auto& a, const auto& b) { return a->listPosition < b->listPosition; });
}
