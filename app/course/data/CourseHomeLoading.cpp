/*
 * Sorts a service answer into one outcome by testing its alternatives in order: captcha, then
 * error text, then content. Both outcomes start with the kind for "nothing to show", so an early
 * return needs no further setup. courseOutcome changes the loaded course in place, while
 * progressOutcome only reads the course it is given.
 */
#include "app/course/data/CourseHomeLoading.h"

#include "app/course/data/records/Chapter.h"
#include "app/course/data/records/ClazzProgress.h"
#include "app/course/data/records/Course.h"
#include "platform/core/Format.h"

namespace CourseHomeLoading {

CourseOutcome courseOutcome(CourseReply answer, bool byClass, const std::shared_ptr<Course>& opener,
                            const std::string& openerBbsid) {
  CourseOutcome outcome;
  // A demand that tests false is not a captcha; it falls through and ends as NoCourse.
  if (const CaptchaDemand* demand = std::get_if<CaptchaDemand>(&answer); demand && *demand) {
    outcome.kind = CourseOutcome::Kind::Captcha;
    outcome.captcha = *demand;
    return outcome;
  }
  auto* result = std::get_if<CourseResult<std::shared_ptr<Course>>>(&answer);
  // The error text wins over a payload that arrives in the same answer.
  if (result && !result->requestErrorCodeMsg.empty()) {
    outcome.kind = CourseOutcome::Kind::ServiceFailure;
    outcome.failure = result->requestErrorCodeMsg;
    return outcome;
  }
  // An answer without a course (another unit's class answers none) leaves nothing to show.
  if (!result || !result->payload || !*result->payload) return outcome;
  std::shared_ptr<Course> loaded = *result->payload;
  if (byClass) {
    // A non-empty opener id replaces the loaded one even when the answer has its own, whereas
    // title and imageUrl are filled in only when empty.
    if (!openerBbsid.empty()) loaded->bbsid = openerBbsid;
    if (opener) {
      // What the class load does not carry stays the opener's.
      if (loaded->title.empty()) loaded->title = opener->title;
      if (loaded->imageUrl.empty()) loaded->imageUrl = opener->imageUrl;
      // Copied without a test, since a false flag cannot be told from one that the answer left
      // out.
      loaded->isMirror = opener->isMirror;
    }
  }
  loaded->courseType = Course::kStudied;
  outcome.kind = CourseOutcome::Kind::Loaded;
  outcome.course = loaded;
  if (byClass) return outcome;
  // Counts chapters added, not chapters seen: in mode "2", levels 1, 2, 2, 1, 2, 2 give the
  // second, third and fifth entries.
  size_t taken = 0;
  for (const auto& chapter : loaded->chapterList) {
    if (!chapter || chapter->level == 1) continue;
    if (loaded->courseModel == "0" || (loaded->courseModel == "2" && taken < 3)) {
      outcome.browseChapters.push_back(chapter);
      ++taken;
    }
  }
  return outcome;
}

ProgressOutcome progressOutcome(ProgressReply answer, const Course& course) {
  ProgressOutcome outcome;
  if (const CaptchaDemand* demand = std::get_if<CaptchaDemand>(&answer); demand && *demand) {
    outcome.kind = ProgressOutcome::Kind::Captcha;
    outcome.captcha = *demand;
    return outcome;
  }
  if (const std::string* text = std::get_if<std::string>(&answer)) {
    outcome.kind = ProgressOutcome::Kind::Alert;
    outcome.text = *text;
    return outcome;
  }
  // Progress can arrive wrapped in a result or as a bare pointer; both forms end in
  // outcome.progress, which may still be null.
  if (auto* result = std::get_if<CourseResult<std::shared_ptr<ClazzProgress>>>(&answer)) {
    if (!result->requestErrorCodeMsg.empty()) {
      outcome.kind = ProgressOutcome::Kind::ServiceFailure;
      outcome.text = result->requestErrorCodeMsg;
      return outcome;
    }
    if (result->payload) outcome.progress = *result->payload;
  } else if (auto* direct = std::get_if<std::shared_ptr<ClazzProgress>>(&answer)) {
    outcome.progress = *direct;
  }
  // Checked before the start of the course, so an answer without progress gives Nothing even for a
  // course that has not begun.
  if (!outcome.progress) return outcome;
  if (!course.isstart) {
    outcome.kind = ProgressOutcome::Kind::Waiting;
    outcome.text = stringWithFormat(kWaitingFormat,
                                    CourseApi::getTimeByTimeForm(Json(course.begindate)));
    return outcome;
  }
  // Reached only for a started course; a set state selects review.
  outcome.kind = course.state ? ProgressOutcome::Kind::Review : ProgressOutcome::Kind::Study;
  return outcome;
}

}  // namespace CourseHomeLoading
