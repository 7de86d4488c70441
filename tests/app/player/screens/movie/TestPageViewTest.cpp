/*
 * Puts quiz pages into a driven window and works them as a user would, by tapping options, the
 * submit button and the back button. Each test builds a question as JSON, turns it into a model,
 * shows it in one of the three page views and reads the labels, marks and button states back. What
 * leaves the page is seen through a recording delegate. Submitting takes two steps: a right answer
 * first changes the page, and the next submit reports to the delegate.
 */
#include <gtest/gtest.h>

#include "app/player/screens/movie/TestPageJudgmentView.h"
#include "app/player/screens/movie/TestPageMultipleSelectingView.h"
#include "app/player/screens/movie/TestPageSingleSelectingView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIWindow.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/UIDriver.h"

namespace {

// Records what the page reports, so a test can also prove that nothing was reported yet.
class QuizPlayer : public testPageDelegate {
 public:
  std::vector<std::string> correct;
  int backs = 0;
  void CorrectAnswerSelected(const std::string& kind) override { correct.push_back(kind); }
  void goBackButtonClicked() override { ++backs; }
};

// A null isRight leaves the key out altogether, which is a different input from a flag of 0.
Json quizOption(const char* name, const char* description, Json isRight) {
  Json option = {{"name", name}, {"description", description}};
  if (!isRight.is_null()) option["isRight"] = isRight;
  return option;
}

TestDataModel quizQuestion(const char* kind, Json options) {
  return TestDataModel::fromItem({{"description", "光合作用主要发生在植物的哪个部位"}, {"questionType", kind},
                                  {"options", std::move(options)}},
                                 1);
}

struct QuizRig {
  template <class View>
  std::shared_ptr<View> show(const TestDataModel& model) {
    auto view = View::initWithFrame(driver.window().bounds());
    view->setDelegate(player);
    view->setData(model);
    driver.window().addSubview(view);
    driver.advance(0.1);
    return view;
  }
  // The index counts options as shown, after sorting, not as listed in the JSON.
  void tapOption(TestPageView& view, size_t index) {
    driver.tap(*view.optionButtons()[index]);
    driver.advance(0.1);
  }
  void submit(TestPageView& view) {
    driver.tap(view.submitButton());
    driver.advance(0.1);
  }
  UIDriver driver;
  std::shared_ptr<QuizPlayer> player = std::make_shared<QuizPlayer>();
};

// Options C, A, B are shown A, B, C with tags in shown order; no choice is
// wrong; the right one turns "提交" into "继续", after which the options are
// fixed and only "继续" reaches the player.
TEST(TestPageViews, SingleChoiceSortsChecksAndThenOnlyContinues) {
  QuizRig rig;
  auto view = rig.show<TestPageSingleSelectingView>(quizQuestion(
      "单选题", Json::array({quizOption("C", "根", 0), quizOption("A", "叶片", true), quizOption("B", "茎", "no")})));
  ASSERT_EQ(view->optionLabels().size(), 3u);
  EXPECT_EQ(view->optionLabels()[0]->text(), "A 、叶片");
  EXPECT_EQ(view->optionLabels()[2]->text(), "C 、根");
  // A right answer is kept as the decimal text of its button's tag: A is shown first and has
  // 201607011738, B next has 201607011739.
  EXPECT_EQ(view->rightAnswers(), std::vector<std::string>{"201607011738"});
  EXPECT_EQ(view->optionButtons()[1]->tag(), 201607011739L);

  rig.submit(*view);
  EXPECT_FALSE(view->wrongMark().isHidden()) << "no choice counts as wrong";
  // Shown option 2 is C, whose flag is 0. The "no" on B does not make it right either, or
  // rightAnswers would hold two tags.
  rig.tapOption(*view, 2);
  rig.submit(*view);
  EXPECT_FALSE(view->wrongMark().isHidden());
  EXPECT_TRUE(view->rightMark().isHidden());
  // C was chosen before, yet A alone now decides the result: a new single choice does not add to
  // the old one.
  rig.tapOption(*view, 0);
  rig.submit(*view);
  EXPECT_FALSE(view->rightMark().isHidden());
  EXPECT_TRUE(view->wrongMark().isHidden());
  EXPECT_EQ(view->submitButton().currentTitle(), TestPageView::kContinueTitle);
  // The right answer has changed the button title, but the player hears of it only from the next
  // submit.
  EXPECT_TRUE(rig.player->correct.empty());
  rig.driver.screenshot(screenshotPath("course-pages-quiz-single.png"));
  rig.tapOption(*view, 1);
  EXPECT_FALSE(view->optionButtons()[1]->isEnabled());
  rig.submit(*view);
  EXPECT_EQ(rig.player->correct, std::vector<std::string>{"TestPageSingleSelectingView"});
  rig.driver.tap(view->backButton());
  EXPECT_EQ(rig.player->backs, 1);
}

// Options 0 and 2 are right, flagged by 1 and "true". A second tap takes a choice back: {0, 2, 2}
// leaves only 0 and is wrong, while {0, 1, 2, 1} leaves 0 and 2 and is right.
TEST(TestPageViews, MultipleChoiceNeedsExactlyTheRightSet) {
  struct Case {
    std::vector<size_t> taps;
    bool right;
  } cases[] = {
      {{0}, false}, {{0, 2}, true}, {{0, 2, 1}, false}, {{0, 2, 2}, false}, {{0, 1, 2, 1}, true},
  };
  for (const auto& c : cases) {
    // Each case needs its own page, as choices and marks would otherwise carry over to the next.
    QuizRig rig;
    auto view = rig.show<TestPageMultipleSelectingView>(quizQuestion(
        "多选题", Json::array({quizOption("A", "叶绿体", 1), quizOption("B", "线粒体", 0),
                              quizOption("C", "类囊体", "true")})));
    for (size_t tap : c.taps) rig.tapOption(*view, tap);
    rig.submit(*view);
    EXPECT_EQ(view->rightMark().isHidden(), !c.right) << c.taps.size();
    EXPECT_EQ(view->wrongMark().isHidden(), c.right) << c.taps.size();
    if (c.taps.size() == 2 && c.right) rig.driver.screenshot(screenshotPath("course-pages-quiz-multiple.png"));
  }
  // None right: the empty choice is right.
  QuizRig rig;
  // B has no isRight key and counts as not right, so the right set is empty and equals the empty
  // choice.
  auto view = rig.show<TestPageMultipleSelectingView>(
      quizQuestion("多选题", Json::array({quizOption("A", "甲", 0), quizOption("B", "乙", Json())})));
  rig.submit(*view);
  EXPECT_FALSE(view->rightMark().isHidden());
}

// True/false shows the description alone; a question whose options hold no
// right option (or none at all) cannot be submitted, and says so when empty.
TEST(TestPageViews, JudgmentAndBadData) {
  QuizRig rig;
  auto view = rig.show<TestPageJudgmentView>(
      quizQuestion("判断题", Json::array({quizOption("B", "错误", 0), quizOption("A", "正确", 1)})));
  // The options arrive as B, A; sorting by name puts A first, although the name itself is not
  // shown.
  EXPECT_EQ(view->optionLabels()[0]->text(), "正确");
  rig.tapOption(*view, 0);
  rig.submit(*view);
  EXPECT_FALSE(view->rightMark().isHidden());
  rig.driver.screenshot(screenshotPath("course-pages-quiz-judgment.png"));
  // This second submit presses what is now the continue button.
  rig.submit(*view);
  EXPECT_EQ(rig.player->correct, std::vector<std::string>{"TestPageJudgmentView"});

  QuizRig empty;
  auto bare = empty.show<TestPageSingleSelectingView>(TestDataModel::fromItem({{"description", "无选项"}}, 2));
  EXPECT_TRUE(bare->optionButtons().empty());
  EXPECT_NE(empty.driver.findView(TestPageView::kNoOptionsText), nullptr);
  empty.submit(*bare);
  EXPECT_TRUE(bare->rightMark().isHidden());
  EXPECT_TRUE(bare->wrongMark().isHidden());

  // The first option has neither name nor description. It still gets a row, sorted ahead of A,
  // with "(null)" in both places.
  QuizRig missing;
  auto partial = missing.show<TestPageSingleSelectingView>(
      quizQuestion("单选题", Json::array({Json{{"isRight", 1}}, quizOption("A", "甲", 1)})));
  EXPECT_EQ(partial->optionLabels()[0]->text(), "(null) 、(null)");
  missing.tapOption(*partial, 0);
  missing.submit(*partial);
  EXPECT_TRUE(partial->rightMark().isHidden()) << "two right options: 提交 does nothing";
  EXPECT_TRUE(partial->wrongMark().isHidden());
}

}  // namespace
