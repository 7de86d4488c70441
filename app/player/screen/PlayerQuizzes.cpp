/*
 * Fetches the quizzes of a video in the background and lays each one over the picture when
 * playback reaches its second. The fetched list, or a captcha demand in its place, comes back on
 * the main queue, where the host is told which of the two arrived. showQuizzesUpTo then pauses the
 * picture and adds a quiz view, and that view answers through the delegate methods, which either
 * remove it and play on or leave the player. The last second met and the last quiz shown are
 * remembered between calls, so that a quiz does not come up twice.
 */
#include "app/player/screen/PlayerQuizzes.h"

#include "app/course/data/records/VerificationModel.h"
#include "app/course/data/service/CourseApi.h"
#include "app/player/screen/PlayerCourseReports.h"
#include "app/player/screen/TestPageJudgmentView.h"
#include "app/player/screen/TestPageMultipleSelectingView.h"
#include "app/player/screen/TestPageSingleSelectingView.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Format.h"
#include "platform/core/JsonValues.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/Strings.h"

namespace {

// A refresh may miss a second when the clock stutters; wider jumps are seeks.
constexpr int64_t kCourseQuizWindow = 3;

}  // namespace

PlayerQuizzes::PlayerQuizzes(Host host, std::shared_ptr<UIView> view) : host_(std::move(host)), view_(view) {}

void PlayerQuizzes::loadTestPageData(const std::string& url) {
  // The work may outlast the player, so the reply holds only a weak pointer and does nothing once
  // the quizzes are gone.
  const std::weak_ptr<PlayerQuizzes> weak = weak_from_this();
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High),
      [url] {
        auto answer = CourseApi::getTestPageInfo(url);
        Quizzes quizzes;
        Json demand;
        if (auto* list = std::get_if<Json>(&answer)) {
          for (size_t i = 0; i < list->size(); ++i) {
            const Json& element = (*list)[i];
            if (!element.is_object()) continue;
            const Json* start = DictionaryValues::member(element, "startTime");
            // The number passed on counts places in the answer from 1, skipped elements included:
            // the element at index 2 gets 3 even when index 1 was no object. A missing startTime
            // becomes an empty start, which showQuizzesUpTo passes over.
            quizzes.emplace_back(stringWithFormat("%@", start ? JsonValues::text(*start).value_or("") : std::string()),
                                 TestDataModel::fromItem(element, static_cast<int64_t>(i) + 1));
          }
        } else if (auto* captcha = std::get_if<CaptchaDemand>(&answer); captcha && *captcha) {
          // A demand that stays null tells the reply that there is no captcha. An answer that is
          // neither a list nor a captcha therefore counts as an empty list, and loaded() is still
          // called.
          demand = PlayerCourseReports::demandOf(**captcha);
        }
        return std::make_pair(std::move(quizzes), std::move(demand));
      },
      [weak](std::pair<Quizzes, Json> loaded) {
        const auto quizzes = weak.lock();
        if (!quizzes || quizzes->host_.quitting()) return;
        if (!loaded.second.is_null()) {
          quizzes->host_.captcha(loaded.second);
          return;
        }
        quizzes->testPageDataArray_ = std::move(loaded.first);
        quizzes->host_.loaded();
      });
}

// With -1 the next call looks at its own second alone, and with the id cleared the quiz shown last
// may appear again.
void PlayerQuizzes::forgetShown() {
  curTestID_ = 0;
  lastQuizSecond_ = -1;
}

void PlayerQuizzes::showQuizzesUpTo(int64_t seconds) {
  const auto view = view_.lock();
  if (!view) return;
  // Each quiz whose second lies in (the second met last, now] shows once.
  int64_t from = seconds - 1;
  // With 10 met last, a call at 12 covers 11 and 12. A call at 20 is a jump of 8 and covers only
  // 20, as a step back to 5 covers only 5. A second call at 12 covers nothing.
  if (lastQuizSecond_ >= 0 && lastQuizSecond_ <= seconds && seconds - lastQuizSecond_ <= kCourseQuizWindow)
    from = lastQuizSecond_;
  lastQuizSecond_ = seconds;
  for (const auto& [start, quiz] : testPageDataArray_) {
    const int64_t second = Strings::integerValue(start);
    if (start.empty() || second <= from || second > seconds || quiz.questionID == curTestID_) continue;
    std::shared_ptr<TestPageView> quizView;
    if (quiz.questionType == "单选题") {
      quizView = TestPageSingleSelectingView::initWithFrame(view->bounds());
    } else if (quiz.questionType == "多选题") {
      quizView = TestPageMultipleSelectingView::initWithFrame(view->bounds());
    } else if (quiz.questionType == "判断题") {
      quizView = TestPageJudgmentView::initWithFrame(view->bounds());
    } else {
      // An unknown type is left before the id is noted and the picture paused, so playback runs
      // on.
      continue;
    }
    curTestID_ = quiz.questionID;
    host_.pauseOrPlay(false);
    quizView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    quizView->setDelegate(std::static_pointer_cast<testPageDelegate>(shared_from_this()));
    quizView->setData(quiz);
    view->addSubview(quizView);
  }
}

void PlayerQuizzes::CorrectAnswerSelected(const std::string& kind) {
  if (kind != TestPageSingleSelectingView::kKindName && kind != TestPageMultipleSelectingView::kKindName &&
      kind != TestPageJudgmentView::kKindName)
    return;
  const auto view = view_.lock();
  if (!view) return;
  // Removing a view changes the parent's children, so the loop walks a copy of the list.
  const auto subviews = view->subviews();
  for (const auto& subview : subviews) {
    auto* quiz = dynamic_cast<TestPageView*>(subview.get());
    if (quiz && kind == quiz->kind().name) subview->removeFromSuperview();
  }
  host_.pauseOrPlay(true);
}

void PlayerQuizzes::goBackButtonClicked() { host_.leave(); }
