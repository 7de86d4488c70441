#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/player/data/TestDataModel.h"
#include "app/player/screens/movie/TestPageView.h"
#include "platform/core/Json.h"

class UIView;

// The course player's in-video quizzes: fetched from the quizzes' address before
// the video starts (a captcha demand instead: the captcha page first, no quizzes);
// each single choice, multiple choice or true-or-false quiz shows once over the
// picture when the play passes its second, pausing it, and again only after a drag.
// A right answer's "继续" takes the quiz away and plays on. The player lends the
// pause, the leaving, the captcha page and the next step through a `Host`.
class PlayerQuizzes : public testPageDelegate, public std::enable_shared_from_this<PlayerQuizzes> {
 public:
  using Quizzes = std::vector<std::pair<std::string, TestDataModel>>;

  struct Host {
    std::function<void(bool play)> pauseOrPlay;
    std::function<void()> leave;
    std::function<bool()> quitting;
    // The quizzes' address demanded a captcha.
    std::function<void(const Json& demand)> captcha;
    // The quizzes came in: the step goes on.
    std::function<void()> loaded;
  };

  PlayerQuizzes(Host host, std::shared_ptr<UIView> view);

  void loadTestPageData(const std::string& url);
  // The play reached `seconds`: the quizzes whose second was passed show.
  void showQuizzesUpTo(int64_t seconds);
  // A drag: the quizzes may show again.
  void forgetShown();

  // testPageDelegate
  void CorrectAnswerSelected(const std::string& kind) override;
  void goBackButtonClicked() override;

  const Quizzes& testPageDataArray() const { return testPageDataArray_; }
  int64_t curTestID() const { return curTestID_; }

 private:
  Host host_;
  std::weak_ptr<UIView> view_;
  Quizzes testPageDataArray_;
  int64_t curTestID_ = 0;
  int64_t lastQuizSecond_ = -1;  // the second the quiz check met last; -1 after a drag
};
