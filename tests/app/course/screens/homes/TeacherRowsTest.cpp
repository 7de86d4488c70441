// The teacher course home's rows and buttons: the class row's kinds, relative times
// and unread badge, the round function button, the lesson-plan row's slide and its
// reports, and the student home's function bar with its pages.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/course/screens/homes/CourseFunctionBar.h"
#include "app/course/screens/homes/classInfoTableViewCell.h"
#include "app/course/screens/homes/lessonPlanTableViewCell.h"
#include "app/course/screens/homes/teacherFuncBtnView.h"
#include "app/course/data/records/Clazz.h"
#include "app/course/data/records/Course.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/DateFormatter.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIWindow.h"
#include "tests/support/OneRowTable.h"
#include "tests/support/UIDriver.h"

namespace {

// Implements both listener interfaces, so reports from the class row and the lesson-plan row land
// in one list and a test can check their order and number together.
class TeacherRowsRecorder : public classInfoCellDelegate, public cellSelected {
 public:
  std::vector<std::string> calls;
  // Not owned: the test that fills this list must keep the rows alive for as long as
  // cellResetFrame may run.
  std::vector<lessonPlanTableViewCell*> rows;
  void addClassForTheCourse() override { calls.push_back("add"); }
  void showAllClass() override { calls.push_back("all"); }
  void gotoGroupChat(const std::shared_ptr<Clazz>& clazz) override { calls.push_back("chat " + clazz->name); }
  void cellDidSelected(int64_t row) override { calls.push_back("select " + std::to_string(row)); }
  void cellDidEdit(int64_t row) override { calls.push_back("edit " + std::to_string(row)); }
  void cellDidDelete(int64_t row) override { calls.push_back("delete " + std::to_string(row)); }
  // Plays the owning screen's part. A row asks its listener to close whatever is open, and the
  // listener calls back into each open row. Without the loop, the step that reopens an already
  // open row would not be exercised.
  void cellResetFrame() override {
    calls.push_back("reset");
    for (auto* row : rows)
      if (row->canReset()) row->reSetCellFrame();
  }
};

// The name doubles as the text that gotoGroupChat records, and the ID is derived from it: "一班"
// gives "k-一班".
std::shared_ptr<Clazz> teacherRowsClass(const std::string& name) {
  auto clazz = std::make_shared<Clazz>();
  clazz->name = name;
  clazz->ID = "k-" + name;
  return clazz;
}

}  // namespace

TEST(TeacherClassRow, RelativeTimesFollowTheRowsOwnSteps) {
  // 2026-06-15 12:00 in the device's zone, and moments before it.
  const double now = *DateFormatter::parse("2026-06-15 12:00:00", "yyyy-MM-dd HH:mm:ss");
  // timeText takes the message time in milliseconds but the present in seconds, hence the factor
  // 1000 here and none on `now`.
  const auto at = [&](double secondsAgo) { return static_cast<int64_t>((now - secondsAgo) * 1000); };
  struct Case {
    int64_t milliseconds;
    std::string expected;
  };
  // Each entry sits just past or just before a step. 59 seconds is still under a minute and 61
  // minutes is one whole hour. 30 hours before noon on the 15th is 06:00 on the 14th, so
  // yesterday. Three days back is the 12th of the same year, so month and day are enough, while a
  // date in the previous year gets its year as well.
  const Case cases[] = {
      {at(59), "刚刚"},
      {at(30 * 60), "30分钟前"},
      {at(61 * 60), "1小时前"},
      {at(30 * 3600), "昨天"},
      {at(3 * 86400), "06-12"},
      {static_cast<int64_t>(*DateFormatter::parse("2025-12-30 08:00:00", "yyyy-MM-dd HH:mm:ss") * 1000), "2025-12-30"},
  };
  for (const Case& c : cases) EXPECT_EQ(classInfoTableViewCell::timeText(c.milliseconds, now), c.expected);
  // No message: nothing, however long ago 1970 was.
  EXPECT_EQ(classInfoTableViewCell::timeText(0, now), "");
}

TEST(TeacherClassRow, UnreadBadgeShowsEveryDigitInItsSize) {
  UIDriver ui;
  auto cell = classInfoTableViewCell::create("classInfoCell");
  // The font shrinks with the number of digits, not with the value: 10 and 99 share size 12, one
  // digit gets 13 and three digits get 10.
  const std::pair<int64_t, CGFloat> cases[] = {{9, 13}, {10, 12}, {99, 12}, {120, 10}};
  for (const auto& [count, size] : cases) {
    cell->setMsgCount(count);
    EXPECT_EQ(cell->unreadLabel().text(), std::to_string(count));
    EXPECT_EQ(cell->unreadLabel().font()->pointSize(), size) << count;
    EXPECT_EQ(cell->unreadLabel().backgroundColor(), UIColor::redColor());
  }
  // The label is still red and reads "120" from the last case, so this also checks that zero
  // undoes an earlier badge, as a reused cell needs.
  cell->setMsgCount(0);
  EXPECT_EQ(cell->unreadLabel().text(), "");
  EXPECT_EQ(cell->unreadLabel().backgroundColor(), UIColor::clearColor());
}

// One cell goes through all three kinds in turn, the way a table reuses it. Each kind therefore
// has to show its own views and also hide or move what the kind before it left behind.
TEST(TeacherClassRow, EachKindShowsItsViewsAndTellsItsOwnCallback) {
  UIDriver ui;
  auto recorder = std::make_shared<TeacherRowsRecorder>();
  auto cell = classInfoTableViewCell::create("classInfoCell");
  cell->setFrame(CGRectMake(0, 100, 320, 48));
  ui.window().addSubview(cell);
  cell->setDelegate(recorder);

  cell->setCellType(classInfoTableViewCell::kNoClass);
  cell->layoutIfNeeded();
  EXPECT_FALSE(cell->noClassLabel().isHidden());
  EXPECT_EQ(cell->noClassLabel().text(), "暂无学生，点此可添加学生");
  EXPECT_TRUE(cell->nameLabel().isHidden() && cell->chatIcon().isHidden() && cell->rightButton().isHidden());
  ui.tap(*cell);

  // The no-class label was visible a moment ago, so switching the kind must hide it again. The
  // name starts at 48 here, against 15 in the all-classes kind, where the chat icon is hidden.
  cell->setCellType(classInfoTableViewCell::kOneClass);
  cell->setClazz(teacherRowsClass("一班"));
  cell->setTimeInfo(0);
  cell->layoutIfNeeded();
  EXPECT_TRUE(cell->noClassLabel().isHidden());
  EXPECT_EQ(cell->nameLabel().frame().origin.x, 48);
  EXPECT_EQ(cell->timeLabel().text(), "") << "a chat without messages";
  EXPECT_TRUE(cell->rightButton().isHidden());
  ui.tap(*cell);

  cell->setCellType(classInfoTableViewCell::kAllClasses);
  // The two numbers go to different places: the class count becomes the right button's title, the
  // unread count goes to the badge.
  cell->setClazzCount(7);
  cell->setMsgCount(23);
  cell->layoutIfNeeded();
  EXPECT_EQ(cell->nameLabel().text(), "全部班级");
  EXPECT_EQ(cell->nameLabel().frame().origin.x, 15);
  EXPECT_TRUE(cell->chatIcon().isHidden() && cell->timeLabel().isHidden());
  EXPECT_FALSE(cell->rightButton().isHidden());
  EXPECT_EQ(cell->rightButton().titleForState(UIControlStateNormal).value_or(""), "7");
  EXPECT_EQ(cell->unreadLabel().text(), "23");
  // This kind is tapped on its button, the other two on the cell itself. The exact list that
  // follows shows that each of the three taps produced one callback and no second one.
  ui.tap(cell->rightButton());
  EXPECT_EQ(recorder->calls, (std::vector<std::string>{"add", "chat 一班", "all"}));
}

TEST(TeacherFunctionButton, ARoundLabelThatRunsItsBlockAndDrawsNoPicture) {
  UIDriver ui;
  auto button = teacherFuncBtnView::create(CGRectMake(20, 100, 50, 50));
  ui.window().addSubview(button);
  int taps = 0;
  button->setNameLabel("课程\n目录", "Course.bundle/go_back_dark.png", [&](teacherFuncBtnView&) { ++taps; });
  button->layoutIfNeeded();
  EXPECT_EQ(button->nameLabel().text(), "课程\n目录");
  // Half of the 50-point side, which makes the square frame a circle.
  EXPECT_EQ(button->layer().cornerRadius(), 25);
  // The search covers more than this button, so only image views below the button count. A picture
  // path was passed above, and still none may appear there.
  for (UIView* view : ui.findViewsByClass("UIImageView")) EXPECT_FALSE(view->isDescendantOfView(button.get()));
  ui.tap(*button);
  EXPECT_EQ(taps, 1);
  // No name and no block keep the old ones.
  button->setNameLabel(nullptr, nullptr, nullptr);
  EXPECT_EQ(button->nameLabel().text(), "课程\n目录");
  // The counter goes up once more, which shows that the first block is still installed after the
  // call with null arguments.
  ui.tap(*button);
  EXPECT_EQ(taps, 2);
}

TEST(TeacherLessonPlanRow, OnlyPlanRowsSlideAndAnOpenRowFirstCloses) {
  UIDriver ui;
  auto recorder = std::make_shared<TeacherRowsRecorder>();
  auto header = lessonPlanTableViewCell::create("LessonPlanCell");
  auto plan = lessonPlanTableViewCell::create("LessonPlanCell");
  // Each in a table: the rows' swipes are their table's.
  const auto headerTable = OneRowTable::host(header, ui.window(), CGRectMake(0, 100, 320, 50));
  // The plan row covers y from 200 to 250, clear of the header's table at 100 to 150, so a drag or
  // the tap at y 225 further down reaches only the row it is meant for.
  const auto planTable = OneRowTable::host(plan, ui.window(), CGRectMake(0, 200, 320, 50));
  // Both rows report to the same recorder and are also listed in it, so that its cellResetFrame
  // can close either of them.
  for (auto* row : {header.get(), plan.get()}) {
    row->setDelegate(recorder);
    recorder->rows.push_back(row);
  }
  header->setTitleWithSTInteractionBlock("教案", nullptr);
  header->setHiddenSTInteractionBtn(false);
  plan->setTitle("第一单元");
  plan->setCellRow(4);
  header->layoutIfNeeded();
  plan->layoutIfNeeded();
  EXPECT_TRUE(header->STInteractionBtn().isHidden()) << "the header never shows its interaction button";

  // A swipe on the header only asks the listener to close the others.
  ui.drag(header->contentPanel(), -120, 0, 0.15, 6);
  ui.advance(0.5);
  EXPECT_EQ(header->contentPanel().frame().origin.x, 0);
  EXPECT_FALSE(header->canReset());

  ui.drag(plan->contentPanel(), -120, 0, 0.15, 6);
  ui.advance(0.5);
  // The drag covered 120 points but the panel rests at -100: an open row has a fixed offset that
  // does not depend on the length of the swipe.
  EXPECT_EQ(plan->contentPanel().frame().origin.x, -100);
  EXPECT_TRUE(plan->canReset());
  // A second left swipe: the listener closes it and it opens again.
  plan->swipeEventBeTriggered(true);
  EXPECT_EQ(plan->contentPanel().frame().origin.x, -100);
  EXPECT_TRUE(plan->canReset());

  // The swipes have left their own reports in the list. Dropping them lets the checks below name
  // exactly the calls that follow.
  recorder->calls.clear();
  plan->dealWithSingleTapEvent();
  EXPECT_EQ(plan->contentPanel().frame().origin.x, 0);
  EXPECT_TRUE(recorder->calls.empty()) << "a tap on an open row only closes it";
  // The row is closed by now, so the same kind of tap that merely closed it before is reported as
  // a selection.
  ui.tap(CGPointMake(60, 225));
  ui.advance(0.5);
  plan->editBtnPressed();
  // Changing the number between the two presses shows that a report carries the row's number at
  // the time of the press: 4 for the edit, 7 for the delete.
  plan->setCellRow(7);
  plan->deleteBtnPressed();
  EXPECT_EQ(recorder->calls, (std::vector<std::string>{"select 4", "edit 4", "delete 7"}));

  // An empty name keeps the label's text.
  plan->setTitle("");
  EXPECT_EQ(plan->nameLabel().text(), "第一单元");
}

TEST(TeacherLessonPlanRow, EveryLayoutAddsOneBottomLine) {
  UIDriver ui;
  auto row = lessonPlanTableViewCell::create("LessonPlanCell");
  row->setFrame(CGRectMake(0, 0, 320, 50));
  row->setTitleWithAddLessonPlanBlock("", nullptr);
  // Counts by tag, adding 1 for each subview whose comparison is true.
  const auto lines = [&] {
    int n = 0;
    for (const auto& sub : row->contentView().subviews()) n += sub->tag() == lessonPlanTableViewCell::kBottomLineTag;
    return n;
  };
  // Called directly, because layoutIfNeeded would skip the second pass when nothing is marked for
  // layout.
  row->layoutSubviews();
  row->layoutSubviews();
  EXPECT_EQ(lines(), 2) << "the owner removes them on reuse";
  EXPECT_FALSE(row->addLessonPlanBtn().isHidden());
  EXPECT_TRUE(row->nameLabel().isHidden());
  int added = 0;
  // Replaces the null block given above. The action is then sent without a touch, so neither the
  // window nor the button's position matters.
  row->setTitleWithAddLessonPlanBlock("", [&] { ++added; });
  row->addLessonPlanBtn().sendActionsForControlEvents(UIControlEventTouchUpInside);
  EXPECT_EQ(added, 1);
}

namespace {

class TeacherBarHome : public UIViewController {};

}  // namespace

TEST(CourseFunctionBarTest, ButtonsFollowTheClassAndShareTheWidth) {
  UIDriver ui;
  auto bar = CourseFunctionBar::create(CGSizeMake(320, 568));
  // The bar is 49 points high and rests on the bottom edge of the size it is given: 568 - 49 =
  // 519.
  EXPECT_EQ(bar->frame(), CGRectMake(0, 568 - 49, 320, 49));
  EXPECT_TRUE(bar->isHidden());
  auto clazz = std::make_shared<Clazz>();
  clazz->isthirdaq = "1";
  bar->setClazz(clazz);
  // With the class's flag at "1" and both arguments true there are five buttons, each 320 / 5 = 64
  // wide, so the one at index 3 starts at 3 * 64 = 192.
  bar->addFucSubViews(true, true);
  std::vector<std::string> captions;
  for (const auto& button : bar->buttons()) {
    captions.push_back(button->labelName());
    EXPECT_EQ(button->frame().size.width, 64);
  }
  EXPECT_EQ(captions, (std::vector<std::string>{"讨论", "答疑", "同学", "作业", "考试"}));
  EXPECT_EQ(bar->buttons()[3]->frame().origin.x, 192);
  EXPECT_EQ(bar->buttons()[4]->tag(), CourseFunctionBar::kExamTag);

  // The class is changed in place and not set again, so the bar must read the flag each time it
  // builds its buttons. Two remain, each 320 / 2 = 160 wide.
  clazz->isthirdaq = "0";
  bar->addFucSubViews(false, false);
  captions.clear();
  for (const auto& button : bar->buttons()) {
    captions.push_back(button->labelName());
    EXPECT_EQ(button->frame().size.width, 160);
  }
  EXPECT_EQ(captions, (std::vector<std::string>{"讨论", "同学"}));
  // A rebuild has to remove the five earlier buttons; if they stayed, the count would be higher
  // than three.
  EXPECT_EQ(bar->subviews().size(), 3u) << "the hairline and two buttons";
}

TEST(CourseFunctionBarTest, EachButtonOpensItsPageAndDiscussionNeedsABoard) {
  UIDriver ui;
  auto home = std::make_shared<TeacherBarHome>();
  auto stack = UINavigationController::withRootViewController(home);
  ui.window().setRootViewController(stack);
  ui.advance(0.1);
  auto bar = CourseFunctionBar::create(home->view()->bounds().size);
  home->view()->addSubview(bar);
  // The bar is created hidden, and a hidden view receives no taps.
  bar->setHidden(false);
  auto course = std::make_shared<Course>();
  course->ID = "c-9";
  auto clazz = std::make_shared<Clazz>();
  clazz->ID = "k-9";
  // The class has a board from the start, the course does not. The first tap thus shows that the
  // class's board is no substitute for the course's.
  clazz->bbsid = "b-9";
  clazz->isthirdaq = "1";
  bar->setHome(home);
  bar->setCourse(course);
  bar->setClazz(clazz);
  // True and false give 讨论, 答疑, 同学 and 作业 but no exam button, which fixes the indexes 0, 2 and 3
  // tapped below.
  bar->addFucSubViews(true, false);
  RecordingScreenStub::clearRecords();
  ui.tap(*bar->buttons()[0]);
  ui.advance(0.5);
  EXPECT_EQ(stack->viewControllers().size(), 1u) << "讨论 without the course's board opens nothing";
  // Set on the course the bar already holds, so the board is looked up when the button is tapped.
  course->bbsid = "b-c9";
  ui.tap(*bar->buttons()[0]);
  ui.advance(0.5);
  ASSERT_EQ(stack->viewControllers().size(), 2u);
  EXPECT_EQ(ScreenMakers::nameOf(*stack->topViewController()), "EnterSectionViewController");
  EXPECT_EQ(ScreenMakers::argumentsOf(*stack->topViewController())["groupbbsid"], "b-c9");
  // Back to one controller before the next tap; otherwise the size of 2 checked after it could
  // come from the page opened earlier.
  stack->popViewControllerAnimated(false);
  ui.tap(*bar->buttons()[2]);
  ui.advance(0.5);
  ASSERT_EQ(stack->viewControllers().size(), 2u);
  // The classmates page gets the class's board "b-9", where the discussion got the course's
  // "b-c9".
  EXPECT_EQ(ScreenMakers::argumentsOf(*stack->topViewController())["groupID"], "b-9");
  EXPECT_EQ(ScreenMakers::argumentsOf(*stack->topViewController())["isClassMate"], true);
  stack->popViewControllerAnimated(false);
  ui.tap(*bar->buttons()[3]);
  ui.advance(0.5);
  ASSERT_EQ(stack->viewControllers().size(), 2u);
  const Json work = ScreenMakers::argumentsOf(*stack->topViewController());
  EXPECT_EQ(work["title"], "作业");
  EXPECT_EQ(work["toolbarType"], 2);
  // Only the part after the host is compared. It joins the ID of the course with the ID of the
  // class.
  EXPECT_NE(work["link"].get<std::string>().find("/phone/moocAnalysis/workList?courseId=c-9&classId=k-9"),
            std::string::npos);
}
