/*
 * Answers questions about a point by looking up its id in the service's dictionaries. A missing id
 * counts as 0 or as an empty status, so an unknown point is locked, not finished and without open
 * tasks.
 */
#include "app/course/data/records/ClazzProgress.h"

#include "platform/core/DictionaryValues.h"
#include "platform/core/JsonValues.h"

namespace {

// The integer under the point's id; 0 when the point has none.
int64_t progressCount(const Json& dictionary, const std::string& chapterID) {
  const Json* value = DictionaryValues::member(dictionary, chapterID);
  return value ? JsonValues::integer(*value) : 0;
}

}  // namespace

bool ClazzProgress::isLocked(const std::string& chapterID) const {
  const Json* value = DictionaryValues::member(statusDictionary, chapterID);
  const std::string status = value ? JsonValues::text(*value).value_or("") : "";
  return status != "open" && status != "task";
}

// Both counts matter: 3 clicks with 0 unfinished is finished, but 0 clicks with 0 unfinished is
// not. Such an unopened point is neither finished here nor unfinished in
// isUnfinishedKnowlegePoint().
bool ClazzProgress::isFinished(const std::string& chapterID) const {
  return progressCount(clickcountDictionary, chapterID) > 0 && progressCount(unfinishcountDictionary, chapterID) <= 0;
}

bool ClazzProgress::isLockOpen(const std::string& chapterID) const {
  return progressCount(openlockDictonary, chapterID) == 1;
}

bool ClazzProgress::isUnfinishedKnowlegePoint(const std::string& chapterID) const {
  return progressCount(unfinishcountDictionary, chapterID) > 0;
}

int64_t ClazzProgress::taskPointCount(const std::string& chapterID) const {
  return progressCount(unfinishcountDictionary, chapterID);
}
