#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/course/data/service/CourseApi.h"

class Chapter;
class ClazzProgress;
class Course;

// What the student's course home makes of the service's answers about its course
// and its class's progress, worked out with no screen: the home only draws the
// outcome (the captcha page, an alert, the hint, the chapters or the waiting line).
namespace CourseHomeLoading {

constexpr const char* kWaitingFormat = "等待开课 开课时间：%@";

using CourseReply = CourseAnswer<CourseResult<std::shared_ptr<Course>>>;
using ProgressReply =
    CourseAnswer<std::shared_ptr<ClazzProgress>, CourseResult<std::shared_ptr<ClazzProgress>>, std::string>;

struct CourseOutcome {
  enum class Kind { Captcha, ServiceFailure, NoCourse, Loaded };
  Kind kind = Kind::NoCourse;
  CaptchaDemand captcha;
  // ServiceFailure: the service's error text.
  std::string failure;
  // Loaded: the course as the home keeps it from now on.
  std::shared_ptr<Course> course;
  // Loaded by its course id (browse mode): the chapters the list shows, below the
  // top level; all of them for an open course, the first three for a course in
  // mode "2", none otherwise.
  std::vector<std::shared_ptr<Chapter>> browseChapters;
};

// `byClass`: the class's course (the opener's `bbsid`, title and picture and its
// mirror flag stay where the answer has none); else the course by its id.
CourseOutcome courseOutcome(CourseReply answer, bool byClass, const std::shared_ptr<Course>& opener,
                            const std::string& openerBbsid);

struct ProgressOutcome {
  enum class Kind { Captcha, Alert, ServiceFailure, Nothing, Review, Study, Waiting };
  Kind kind = Kind::Nothing;
  CaptchaDemand captcha;
  // Alert: the text to show; ServiceFailure: the service's error text; Waiting:
  // the waiting line with the class's start.
  std::string text;
  // Review, Study and Waiting: the class's progress.
  std::shared_ptr<ClazzProgress> progress;
};

// The progress of `course`'s class: a started course in review (ended) or study
// mode, or the line that waits for its start.
ProgressOutcome progressOutcome(ProgressReply answer, const Course& course);

}  // namespace CourseHomeLoading
