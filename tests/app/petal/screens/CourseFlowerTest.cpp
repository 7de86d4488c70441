/*
 * Follows the petals of a course from saved rules to pictures on screen, and from a teacher's tap
 * to the points sent to the service. Rules are saved first, because sizes, stages and pictures are
 * worked out from the archive and the scores. The pop-up list opens a picker for the tapped row,
 * the picker sends the request, and its answer travels back through the list's callbacks. Screens
 * run on a simulated window and clock, requests on a fake service.
 */
#include <gtest/gtest.h>

#include "app/petal/screens/ChooseScoreView.h"
#include "app/petal/data/NewPetalApi.h"
#include "app/petal/data/NewPetalArchives.h"
#include "app/petal/screens/NewPetalViews.h"
#include "app/petal/data/records/NewPetalModel.h"
#include "app/petal/data/records/NewpetalConfigModel.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIWindow.h"
#include "tests/app/foundation/StoreTestHome.h"
#include "tests/support/FakeService.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/SettingsOverride.h"
#include "tests/support/UIDriver.h"

namespace course_flower_test {

// Takes the percentage as a parameter, since the tests tell by it which rule a petal matched.
std::shared_ptr<NewpetalConfigModel> rule(int64_t petal, int64_t from, int64_t to, int64_t stage, int64_t percent) {
  auto model = std::make_shared<NewpetalConfigModel>();
  model->initJsonWithDict(
      Json{{"petals", petal}, {"svalue", from}, {"evalue", to}, {"stage", stage}, {"percentage", percent}});
  return model;
}

// All scores share the class 31 and the user 80001; only the value and the id vary, so a request
// can be traced back to its score by the id.
std::shared_ptr<NewPetalModel> score(int64_t value, int64_t id = 1) {
  return NewPetalModel::modelWithDict(Json{{"score", value}, {"id", id}, {"classId", 31}, {"uid", 80001}});
}

// For each position: {0-9 stage 0, 45 %}, {10-19 stage 3, 70 %}, {20-99 stage 8, 100 %}.
void saveRules() {
  NewPetalArchives::Rules rules;
  for (int64_t petal = 1; petal <= 4; ++petal)
    rules.push_back({rule(petal, 0, 9, 0, 45), rule(petal, 10, 19, 3, 70), rule(petal, 20, 99, 8, 100)});
  // A failed assertion here leaves only this helper, not the calling test, which would go on
  // without rules and fail at its own checks.
  ASSERT_TRUE(NewPetalArchives::saveConfig(rules));
}

// Gives each test a clean main loop, a store home, a fake service and a window. The service stands
// before the settings because they are initialized from its address.
class CourseFlowerTest : public ::testing::Test {
 protected:
  void SetUp() override { RunLoop::main().reset(); }
  void TearDown() override { RunLoop::main().reset(); }

  // Shows the list as a pop-up. The role and the scores are set before it enters the window, and
  // the clock is advanced so that the list has settled when its rows are read.
  std::shared_ptr<NewPetalResult> popUp(bool teacher, NewPetalFrmeView::Scores scores) {
    auto view = NewPetalResult::make(ui.window().bounds());
    view->isTeacher = teacher;
    view->setDataArray(std::move(scores));
    ui.window().addSubview(view);
    ui.advance(0.3);
    return view;
  }

  // Fetches a row through the data source. The cast gives null for another cell class, and the
  // callers use the result unchecked, so section and row must name a result row.
  std::shared_ptr<NewPetalResultCell> row(NewPetalResult& view, int64_t section, int64_t row) {
    return std::dynamic_pointer_cast<NewPetalResultCell>(
        view.cellForRowAtIndexPath(view.tableView(), NSIndexPath::indexPathForRow(row, section)));
  }

  StoreTestHome home;
  FakeService service;
  SettingsOverride settings{SettingsOverride::serviceHostsAt(service.baseUrl()), {"images"}};
  UIDriver ui;
};

// Position i of the scores is judged by the rules of petal i + 1. With these rules 12 and 19 fall
// in 10 to 19, and 20 falls in 20 to 99.
TEST_F(CourseFlowerTest, EachPetalTakesTheSizeAndPictureOfItsLastMatchingRule) {
  saveRules();
  auto flower = std::make_shared<NewPetalView>(CGRectMake(100, 100, 31, 31));
  // 12 sign-ins; 19 and 20 sit at one rule's end and the next one's start.
  flower->dataArray = {score(12), score(19), score(20), score(-3)};
  ui.window().addSubview(flower);
  flower->layoutIfNeeded();
  UIImageView& top = flower->petal(0);
  EXPECT_EQ(top.image(), UIImage::imageNamed("new_petal_person_01"));
  // A frame is the box around the transformed view, so a rotated petal would report another size.
  // The transform is set to identity for measuring and put back afterwards.
  const CGAffineTransform kept = top.transform();
  top.setTransform(CGAffineTransformIdentity);
  // 16.8 is 70 % of 24. The petal is centred on x = 15.5, the middle of the 31 point view, and its
  // top lies at 15.5 - 16.8 = -1.3, outside the view's own bounds.
  EXPECT_NEAR(top.frame().size.width, 16.8, 1e-9);
  EXPECT_NEAR(top.frame().origin.x, 15.5 - 8.4, 1e-9);
  EXPECT_NEAR(top.frame().origin.y, 15.5 - 16.8, 1e-9);  // above the centre
  top.setTransform(kept);
  // The last petal has 100 although its stage is 0: -3 matches no rule, while a score in 0 to 9
  // would have given 45.
  EXPECT_EQ(*flower->getNewPetalPercentArray(), (std::vector<int64_t>{70, 70, 100, 100}));
  EXPECT_EQ(NewPetalStages::stagesOf(flower->dataArray), (std::vector<int64_t>{3, 3, 8, 0}));
  EXPECT_EQ(flower->petal(2).image(), UIImage::imageNamed("new_petal_person_03"));
  // A negative score lies in no rule: the stage stays 0 and the size the start value.
  EXPECT_EQ(flower->petal(3).image(), UIImage::imageNamed("kong"));

  Json heard;
  // The callback hands over all four scores and the user id, which here comes from the score
  // models.
  flower->newPetalViewCallBack = [&](const NewPetalFrmeView::Scores& scores, int32_t uid) {
    heard = Json{{"count", scores.size()}, {"uid", uid}};
  };
  flower->sendActionsForControlEvents(UIControlEventTouchUpInside);
  EXPECT_EQ(heard, (Json{{"count", 4}, {"uid", 80001}}));
  EXPECT_TRUE(ui.screenshot(screenshotPath("petal-course-flower.png"), flower.get()));
}

TEST_F(CourseFlowerTest, WithoutConfigurationEveryStageIsZeroAndNoScoresPlaceNothing) {
  auto flower = std::make_shared<NewPetalView>(CGRectMake(0, 0, 31, 31));
  // Laid out with no scores at all, the view places no petal: there is no percent array and the
  // width stays 0.
  flower->layoutIfNeeded();
  EXPECT_FALSE(flower->getNewPetalPercentArray());
  EXPECT_EQ(flower->petal(0).frame().size.width, 0);
  flower->dataArray = {score(50)};
  // The scores were assigned after the first layout, and layoutIfNeeded acts only on a view marked
  // as needing it.
  flower->setNeedsLayout();
  flower->layoutIfNeeded();
  // A single score still gives four entries. Without saved rules they are all 0, not the 100 that
  // an unmatched score gets when rules exist.
  EXPECT_EQ(*flower->getNewPetalPercentArray(), std::vector<int64_t>(4, 0));
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(flower->petal(i).image(), UIImage::imageNamed("kong")) << i;

  // A score that is no number counts as 0: the first rule, stage 0.
  saveRules();
  flower->dataArray = {NewPetalModel::modelWithDict(Json{{"score", "twelve"}})};
  EXPECT_EQ(NewPetalStages::stagesOf(flower->dataArray), std::vector<int64_t>(4, 0));
  // The stage alone would not tell a matched rule from a missing configuration, as both give 0.
  // The 45 shows that the first rule was applied, and that rules saved after the flower was made
  // are picked up.
  EXPECT_EQ((*flower->getNewPetalPercentArray())[0], 45);
}

TEST_F(CourseFlowerTest, TheListShowsTheScoresInWordsAndATeacherAnAddButtonPerScore) {
  saveRules();
  auto student = popUp(false, {score(3)});
  // Replaces the scores of a list already on screen, so texts and pictures must follow the new
  // data. The position picks the label and unit, the score only the number.
  student->setDataArray({score(12), score(25), score(7), score(40)});
  ASSERT_EQ(student->textArray(), (std::vector<std::string>{"签到: 12次", "课堂: 25分", "作业: 7分", "任务点: 40个"}));
  // Pictures follow the stage: 12 has stage 3, 25 and 40 have stage 8, and 7 has stage 0 and takes
  // the empty picture.
  EXPECT_EQ(student->photoImageArray(), (std::vector<std::string>{"new_petalView_person_01", "new_petalView_person_03",
                                                                  "kong", "new_petalView_person_03"}));
  EXPECT_EQ(student->tableView().frame().size.width, 240);
  EXPECT_EQ(student->tableView().frame().size.height, 260);
  for (int64_t i = 0; i < 4; ++i) EXPECT_TRUE(row(*student, 1, i)->addScoreBtn().isHidden()) << i;
  student->removeSuperView();
  // Leaving takes time, so the clock moves on before the view is expected to be gone.
  ui.advance(0.3);
  EXPECT_EQ(student->superview(), nullptr);

  auto teacher = popUp(true, {score(12), score(25), score(7), score(40)});
  // Section 0 offers no button even to a teacher; the four score rows are in section 1.
  EXPECT_TRUE(row(*teacher, 0, 0)->addScoreBtn().isHidden());
  for (int64_t i = 0; i < 4; ++i) {
    auto cell = row(*teacher, 1, i);
    EXPECT_FALSE(cell->addScoreBtn().isHidden()) << i;
    // The tag is 100 plus the row, and addScoreTapped gets its row back from that number.
    EXPECT_EQ(cell->addScoreBtn().tag(), 100 + i);
  }
  // Reloading makes the rows anew, and the last one must still show its button.
  teacher->tableView().reloadData();
  EXPECT_FALSE(row(*teacher, 1, 3)->addScoreBtn().isHidden());
  EXPECT_TRUE(ui.screenshot(screenshotPath("petal-course-list.png")));
}

TEST_F(CourseFlowerTest, ThePickerSendsItsPointsOnceAndNothingWhenCancelled) {
  // The service refuses: the callback still runs once with its answer.
  service.onJson(NewPetalApi::kAddScorePath, {{"result", 0}, {"msg", "只有任课教师可以加分"}});
  saveRules();
  // Distinct ids from 71 to 74 let each request show which row it was made for.
  auto list = popUp(true, {score(12, 71), score(25, 72), score(7, 73), score(40, 74)});
  int answers = 0;
  Json lastAnswer;
  std::vector<int64_t> rowAndPoints;
  list->reloadData = [&](const std::optional<Json>& answer) {
    ++answers;
    lastAnswer = answer ? *answer : Json();
  };
  // Gets the row and the chosen points besides the answer, so the caller can tell which score to
  // update.
  list->reloadNewPetalViewData = [&](const std::optional<Json>&, int64_t r, int64_t points) {
    rowAndPoints = {r, points};
  };

  // Untouched: 1 point on the sign-ins. The pickers are held so they outlive their closing.
  list->addScoreTapped(100);
  // The picker is added to the window last, which makes it the last subview.
  auto picker = std::dynamic_pointer_cast<ChooseScoreView>(ui.window().subviews().back());
  ASSERT_NE(picker, nullptr);
  EXPECT_EQ(picker->picker().frame(), CGRectMake(0, 17.5, 240, 202.5));
  EXPECT_TRUE(ui.screenshot(screenshotPath("petal-bonus-picker.png")));
  ui.tap(picker->enterButton());
  EXPECT_EQ(picker->superview(), nullptr);  // closed at once
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return answers > 0; }, 20));
  auto request = service.lastRequest(NewPetalApi::kAddScorePath);
  EXPECT_EQ(request.formValue("naddScore"), "1");
  // The type sent is the row plus one: row 0 sends 1 here, and row 2 sends 3 further down.
  EXPECT_EQ(request.formValue("type"), "1");
  EXPECT_EQ(request.formValue("id"), "71");
  EXPECT_EQ(lastAnswer["msg"], "只有任课教师可以加分");
  // Row 0 and 1 point are reported even though the service refused, so this callback alone does
  // not mean that points were added.
  EXPECT_EQ(rowAndPoints, (std::vector<int64_t>{0, 1}));

  // 10 on the homework row.
  list->addScoreTapped(102);
  picker = std::dynamic_pointer_cast<ChooseScoreView>(ui.window().subviews().back());
  ASSERT_NE(picker, nullptr);
  // Picker rows count from 0 and points from 1, so row 9 stands for 10 points.
  picker->didSelectRow(picker->picker(), 9, 0);
  picker->enterClickBtn();
  // The counter still holds 1 from the first round, so the wait is for a second answer.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return answers > 1; }, 20));
  request = service.lastRequest(NewPetalApi::kAddScorePath);
  EXPECT_EQ(request.formValue("naddScore"), "10");
  EXPECT_EQ(request.formValue("type"), "3");
  EXPECT_EQ(request.formValue("id"), "73");
  EXPECT_EQ(request.formValue("classId"), "31");
  EXPECT_EQ(request.formValue("uid"), "80001");

  // Cancel and the cover send nothing.
  const size_t sent = service.requestCount(NewPetalApi::kAddScorePath);
  list->addScoreTapped(101);
  picker = std::dynamic_pointer_cast<ChooseScoreView>(ui.window().subviews().back());
  ui.tap(picker->cancelButton());
  EXPECT_EQ(picker->superview(), nullptr);
  list->addScoreTapped(101);
  picker = std::dynamic_pointer_cast<ChooseScoreView>(ui.window().subviews().back());
  // The point lies near the window's corner, on the cover and outside the panel.
  ui.tap(CGPointMake(5, 5));
  EXPECT_EQ(picker->superview(), nullptr);
  // Leaves time for an unwanted request to arrive before the count is compared.
  ui.advance(0.2);
  EXPECT_EQ(service.requestCount(NewPetalApi::kAddScorePath), sent);
  EXPECT_EQ(answers, 2);
}

// Uses the picker without its list, so the model, the type and the callback that the list would
// supply are set by hand.
TEST_F(CourseFlowerTest, AFailedAddStillRunsTheCallbackOnceWithNothing) {
  service.onText(NewPetalApi::kAddScorePath, "", 500);
  auto picker = ChooseScoreView::make(ui.window().bounds());
  picker->petalModel = score(4);
  picker->type = 2;
  int calls = 0;
  bool empty = false;
  picker->enterBtnClick = [&](const std::optional<Json>& answer, int64_t points) {
    ++calls;
    // Both facts are folded into one flag: no answer, and the 1 point of an untouched picker.
    empty = !answer && points == 1;
  };
  ui.window().addSubview(picker);
  picker->enterClickBtn();
  picker->enterClickBtn();  // a second send finds the callback gone
  // Waits for both requests. With only the first one in, a single callback would prove nothing
  // about the second.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return service.requestCount(NewPetalApi::kAddScorePath) == 2; }, 20));
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return calls > 0; }, 20));
  ui.advance(0.1);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(empty);
}

}  // namespace course_flower_test
