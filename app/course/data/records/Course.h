#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/course/data/records/Chapter.h"
#include "platform/core/Json.h"

class Clazz;

// A course of the course platform, studied or taught, with its tree of
// knowledge points.
class Course {
 public:
  static constexpr int64_t kStudied = 0;
  static constexpr int64_t kTaught = 1;

  using ChapterList = std::vector<std::shared_ptr<Chapter>>;

  std::string ID;
  std::string title;
  std::string imageUrl;
  std::string provideSchool;
  std::string provideSchoolID;
  std::string creator;       // the teacher's name
  std::string teacherTitle;  // the teacher's name as a course chat knows it
  // Every knowledge point; in tree order after sortChapter.
  ChapterList chapterList;
  std::unordered_map<std::string, std::shared_ptr<Chapter>> chapterMap;
  std::vector<std::shared_ptr<Clazz>> clazzList;  // a taught course's classes
  std::vector<Json> msgList;  // a taught course's classes, as the service sends them
  int64_t jobcount = 0;
  std::string bbsid;
  std::string courseModel;  // the course's privacy mode
  bool isMirror = false;    // served by the unit's mirror hosts
  std::string begindate;    // the class's start, milliseconds since 1970
  bool isstart = false;
  bool state = false;
  std::string createUserId;
  int64_t courseType = kStudied;

  // Builds the tree from chapterList (parents by `parentID`, siblings by
  // `indexOrder`) and flattens it back depth first, a point before its children.
  // Points not reachable from a top-level point drop out of chapterList (they stay
  // in chapterMap). Sets each point's `listPosition` and `parentLockerID`. Running
  // it again rebuilds the same tree.
  void sortChapter();
  // Sorts the points by `indexOrder`, and each point's children the same way, to
  // every depth.
  static void sortChapter(ChapterList& chapters);
  // Appends the points to `target` depth first: each point, then its subtree.
  static void listChapter(const ChapterList& chapters, ChapterList& target);
  // The number ("1.2") of the point of the id in chapterList; "" when it has none.
  std::string indexStringOfChapter(const std::string& chapterId) const;
};
