// The student course home's answers worked out with no screen: what each answer of
// the course and progress loads leaves the home to draw.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/course/data/CourseHomeLoading.h"
#include "app/course/data/records/Chapter.h"
#include "app/course/data/records/ClazzProgress.h"
#include "app/course/data/records/Course.h"
#include "app/course/data/records/VerificationModel.h"

namespace course_home_loading_test {

using CourseHomeLoading::CourseOutcome;
using CourseHomeLoading::ProgressOutcome;

std::shared_ptr<Chapter> chapter(const std::string& id, int64_t level) {
  auto made = std::make_shared<Chapter>();
  made->ID = id;
  made->level = level;
  return made;
}

// Two top-level chapters and four below them, one of those at level 3, so the browse lists show
// that depth beyond level 1 makes no difference. courseType is preset to 7, while a loaded outcome
// is expected to carry Course::kStudied.
std::shared_ptr<Course> courseWithChapters(const std::string& mode) {
  auto course = std::make_shared<Course>();
  course->ID = "c1";
  course->courseModel = mode;
  course->courseType = 7;
  course->chapterList = {chapter("1", 1), chapter("1.1", 2), chapter("1.2", 2), chapter("2", 1),
                         chapter("2.1", 2), chapter("2.2", 3)};
  return course;
}

// A success is a payload with an empty error text; the failure case holds no payload and a filled
// text.
CourseHomeLoading::CourseReply loaded(std::shared_ptr<Course> course) {
  return CourseResult<std::shared_ptr<Course>>{std::move(course), ""};
}

TEST(CourseHomeLoadingTest, ACourseAnswerIsACaptchaAFailureNothingOrTheCourse) {
  struct Case {
    const char* name;
    CourseHomeLoading::CourseReply answer;
    CourseOutcome::Kind kind;
  };
  // A captcha demand without its model, and a result whose payload is a null course, must both end
  // as NoCourse, since neither leaves the home anything to show. The failure row must stay third
  // because it is fetched by index below.
  const std::vector<Case> cases = {
      {"captcha", CaptchaDemand(std::make_shared<VerificationModel>()), CourseOutcome::Kind::Captcha},
      {"empty captcha", CaptchaDemand(), CourseOutcome::Kind::NoCourse},
      {"failure", CourseResult<std::shared_ptr<Course>>{std::nullopt, "2-500：Internal Server Error"},
       CourseOutcome::Kind::ServiceFailure},
      {"no data", std::monostate(), CourseOutcome::Kind::NoCourse},
      {"no course", CourseResult<std::shared_ptr<Course>>{std::shared_ptr<Course>(), ""}, CourseOutcome::Kind::NoCourse},
      {"course", loaded(courseWithChapters("0")), CourseOutcome::Kind::Loaded},
  };
  for (const Case& c : cases) {
    // The false asks by course id, so no opener is needed here.
    const auto outcome = CourseHomeLoading::courseOutcome(c.answer, false, nullptr, "");
    EXPECT_EQ(outcome.kind, c.kind) << c.name;
    // The captcha and course pointers are set exactly for their own kinds, so a caller can go by
    // the kind before dereferencing either.
    EXPECT_EQ(outcome.captcha != nullptr, c.kind == CourseOutcome::Kind::Captcha) << c.name;
    EXPECT_EQ(outcome.course != nullptr, c.kind == CourseOutcome::Kind::Loaded) << c.name;
  }
  EXPECT_EQ(CourseHomeLoading::courseOutcome(cases[2].answer, false, nullptr, "").failure,
            "2-500：Internal Server Error");
}

TEST(CourseHomeLoadingTest, TheClassesCourseKeepsWhatTheOpenerKnewAndAStudiedCourseIsStudied) {
  auto opener = std::make_shared<Course>();
  opener->title = "高等数学";
  opener->imageUrl = "http://127.0.0.1:1/cover.png";
  opener->isMirror = true;
  // courseWithChapters sets no title, image or mirror flag, so whatever shows up in the outcome
  // came from the opener or from the id passed beside it.
  auto answered = courseWithChapters("0");
  const auto byClass = CourseHomeLoading::courseOutcome(loaded(answered), true, opener, "bbs-9");
  // ASSERT stops here on another kind, because the lines below dereference the course.
  ASSERT_EQ(byClass.kind, CourseOutcome::Kind::Loaded);
  EXPECT_EQ(byClass.course->title, "高等数学");
  EXPECT_EQ(byClass.course->imageUrl, "http://127.0.0.1:1/cover.png");
  EXPECT_TRUE(byClass.course->isMirror);
  EXPECT_EQ(byClass.course->bbsid, "bbs-9");
  EXPECT_EQ(byClass.course->courseType, Course::kStudied);
  EXPECT_TRUE(byClass.browseChapters.empty()) << "the class's course goes on to its progress";

  // The answer's own title stays; by the course id nothing of the opener's is taken.
  auto titled = courseWithChapters("0");
  titled->title = "线性代数";
  EXPECT_EQ(CourseHomeLoading::courseOutcome(loaded(titled), true, opener, "").course->title, "线性代数");
  auto byId = CourseHomeLoading::courseOutcome(loaded(courseWithChapters("0")), false, opener, "bbs-9");
  EXPECT_EQ(byId.course->title, "");
  EXPECT_FALSE(byId.course->isMirror);
  EXPECT_EQ(byId.course->bbsid, "");
  EXPECT_EQ(byId.course->courseType, Course::kStudied);
}

// Browse mode lists the chapters below the top level: all of an open course, the
// first three of a course in mode "2", none of a closed one.
TEST(CourseHomeLoadingTest, BrowseModeListsTheChaptersTheCoursesModeAllows) {
  struct Case {
    std::string mode;
    std::vector<std::string> listed;
  };
  // Mode 2 stops after three of the four lower chapters, so 2.2 is dropped; an empty mode counts
  // as closed, like 1.
  for (const Case& c : std::vector<Case>{{"0", {"1.1", "1.2", "2.1", "2.2"}},
                                         {"2", {"1.1", "1.2", "2.1"}},
                                         {"1", {}},
                                         {"", {}}}) {
    const auto outcome = CourseHomeLoading::courseOutcome(loaded(courseWithChapters(c.mode)), false, nullptr, "");
    std::vector<std::string> listed;
    for (const auto& shown : outcome.browseChapters) listed.push_back(shown->ID);
    EXPECT_EQ(listed, c.listed) << "mode " << c.mode;
  }
}

TEST(CourseHomeLoadingTest, AProgressAnswerPicksReviewStudyOrTheWaitingLine) {
  auto progress = std::make_shared<ClazzProgress>();
  Course started;
  started.isstart = true;
  // Copying started keeps isstart set, so this course carries both flags and shows that state
  // wins: it is reviewed, not studied.
  Course ended = started;
  ended.state = true;
  Course waiting;
  // A begindate of 0 means no date, and the waiting line then ends after its colon.
  waiting.begindate = "0";
  struct Case {
    const char* name;
    CourseHomeLoading::ProgressReply answer;
    const Course* course;
    ProgressOutcome::Kind kind;
    std::string text;
  };
  using Result = CourseResult<std::shared_ptr<ClazzProgress>>;
  // A failure needs a text to be shown: the same missing payload with an empty text gives Nothing.
  // Progress arrives either wrapped in a result or bare, and both must lead to the same kind for
  // the same course.
  const std::vector<Case> cases = {
      {"captcha", CaptchaDemand(std::make_shared<VerificationModel>()), &started, ProgressOutcome::Kind::Captcha, ""},
      {"empty captcha", CaptchaDemand(), &started, ProgressOutcome::Kind::Nothing, ""},
      {"text", std::string("请先登录"), &started, ProgressOutcome::Kind::Alert, "请先登录"},
      {"failure", Result{std::nullopt, "5-404：Not Found"}, &started, ProgressOutcome::Kind::ServiceFailure,
       "5-404：Not Found"},
      {"empty result", Result{std::nullopt, ""}, &started, ProgressOutcome::Kind::Nothing, ""},
      {"no data", std::monostate(), &started, ProgressOutcome::Kind::Nothing, ""},
      {"in a result, started", Result{progress, ""}, &started, ProgressOutcome::Kind::Study, ""},
      {"direct, started", progress, &started, ProgressOutcome::Kind::Study, ""},
      {"ended", progress, &ended, ProgressOutcome::Kind::Review, ""},
      {"not started, no date", progress, &waiting, ProgressOutcome::Kind::Waiting, "等待开课 开课时间："},
  };
  for (const Case& c : cases) {
    const auto outcome = CourseHomeLoading::progressOutcome(c.answer, *c.course);
    EXPECT_EQ(outcome.kind, c.kind) << c.name;
    EXPECT_EQ(outcome.text, c.text) << c.name;
    const bool shown = c.kind == ProgressOutcome::Kind::Study || c.kind == ProgressOutcome::Kind::Review ||
                       c.kind == ProgressOutcome::Kind::Waiting;
    // Compares pointers: the three drawn kinds must hand on the very progress object they were
    // given, and the other kinds must not.
    EXPECT_EQ(outcome.progress == progress, shown) << c.name;
  }
  Course dated;
  // 1700000000000 milliseconds is 14 November 2023, 22:13:20 UTC. The day can be the 15th further
  // east, so the check stops after the month; rfind from position 0 makes it a prefix test.
  dated.begindate = "1700000000000";
  const auto line = CourseHomeLoading::progressOutcome(progress, dated);
  ASSERT_EQ(line.kind, ProgressOutcome::Kind::Waiting);
  EXPECT_EQ(line.text.rfind("等待开课 开课时间：2023-11-", 0), 0u) << line.text;
}

}  // namespace course_home_loading_test
