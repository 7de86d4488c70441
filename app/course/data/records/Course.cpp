/*
 * Turns the flat chapter list into a sorted tree and back into a flat list in reading order. The
 * tree is linked through the id map first, then sorted, then flattened, and only the final order
 * gives positions and preceding task points their meaning.
 */
#include "app/course/data/records/Course.h"

#include <algorithm>

#include "platform/core/Strings.h"

namespace {

bool courseChapterComesFirst(const std::shared_ptr<Chapter>& a, const std::shared_ptr<Chapter>& b) {
  return a->indexOrder < b->indexOrder;
}

}  // namespace

void Course::sortChapter() {
  chapterMap.clear();
  // Old links are cleared for all points before any is linked, otherwise a second run would add
  // each child twice. If two points share an id, the later one takes the map entry and receives
  // the children.
  for (const auto& chapter : chapterList) {
    chapter->childList.clear();
    chapter->parentChapter.reset();
    chapterMap[chapter->ID] = chapter;
  }
  ChapterList roots;
  for (const auto& chapter : chapterList) {
    if (chapter->parentID == Chapter::kTopLevelParentID) {
      roots.push_back(chapter);
      continue;
    }
    const auto parent = chapterMap.find(chapter->parentID);
    if (parent == chapterMap.end()) continue;
    chapter->parentChapter = parent->second;
    parent->second->childList.push_back(chapter);
  }
  sortChapter(roots);

  chapterList.clear();
  listChapter(roots, chapterList);
  std::optional<std::string> lastTaskID;
  int64_t position = 0;
  for (const auto& chapter : chapterList) {
    // Set before lastTaskID moves on, so a task point refers to the previous task and not to
    // itself. For A (task), B (open), C (task), D (open) the values are none, A, A, C.
    chapter->parentLockerID = lastTaskID;
    if (Strings::asciiLowercase(chapter->status) == Chapter::kStatusTask) lastTaskID = chapter->ID;
    chapter->listPosition = position++;
  }
}

void Course::sortChapter(ChapterList& chapters) {
  // Each point sits in at most one child list, so the walk ends.
  std::vector<ChapterList*> pending{&chapters};
  while (!pending.empty()) {
    ChapterList* list = pending.back();
    pending.pop_back();
    std::stable_sort(list->begin(), list->end(), courseChapterComesFirst);
    for (const auto& chapter : *list) pending.push_back(&chapter->childList);
  }
}

// Points are pushed in reverse so that the first one is popped first. The stack holds addresses of
// list elements, so `target` must not be one of the lists being walked, as appending could move
// them.
void Course::listChapter(const ChapterList& chapters, ChapterList& target) {
  // Depth first without recursion: a long chain of points is no risk to the stack.
  std::vector<const std::shared_ptr<Chapter>*> pending;
  for (auto it = chapters.rbegin(); it != chapters.rend(); ++it) pending.push_back(&*it);
  while (!pending.empty()) {
    const std::shared_ptr<Chapter>& chapter = *pending.back();
    pending.pop_back();
    target.push_back(chapter);
    for (auto it = chapter->childList.rbegin(); it != chapter->childList.rend(); ++it) pending.push_back(&*it);
  }
}

std::string Course::indexStringOfChapter(const std::string& chapterId) const {
  for (const auto& chapter : chapterList) {
    if (chapter && chapter->ID == chapterId) return chapter->indexString;
  }
  return "";
}
