// The older teacher screens: the course, class and chapter rows, and the lesson
// plan renaming against the local service.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/course/screens/older/EditLessonPlanViewController.h"
#include "app/course/screens/older/TeacherClazzCell.h"
#include "app/course/screens/older/TeacherClazzDetailCell.h"
#include "app/course/screens/older/TeacherCourseCell.h"
#include "app/course/screens/older/TeacherCourseDetailViewController.h"
#include "app/course/screens/older/TeacherCourseView.h"
#include "app/course/screens/older/TeacherDiscussionBars.h"
#include "app/course/data/records/Chapter.h"
#include "app/course/data/records/Clazz.h"
#include "app/course/data/records/Course.h"
#include "app/course/data/service/CourseApi.h"
#include "app/course/data/service/LessonPlanApi.h"
#include "platform/core/JsonValues.h"
#include "app/group/data/records/CreateTopicRequest.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/UIMyTableView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITextField.h"
#include "tests/app/course/screens/older/OlderCourseTestHome.h"
#include "tests/support/ScreenshotPath.h"

namespace older_teacher_views_test {

// Static helpers are checked first, then the rows and the header are built directly, without a
// table or the service. The rows need a frame and a manual layoutSubviews call, because no table
// is there to lay them out.
TEST(OlderTeacherRows, AuthorLinesCoversBottomLinesAndChapterBackgrounds) {
  UIDriver ui(DeviceProfile::iPhone6());
  struct Author {
    std::string creator;
    std::string school;
    std::string line;
  };
  // The four combinations of two optional fields. The full-width brackets appear just when both
  // are set; a school on its own stands bare, and two empty fields give an empty line, not an
  // empty pair of brackets.
  for (const Author& a : {Author{"周以宁", "青川大学", "周以宁（青川大学）"}, Author{"", "青川大学", "青川大学"},
                          Author{"周以宁", "", "周以宁"}, Author{"", "", ""}}) {
    Course course;
    course.creator = a.creator;
    course.provideSchool = a.school;
    EXPECT_EQ(TeacherCourseView::authorLine(course), a.line);
  }
  // The size goes into the path in place of the origin segment: width 120 and height 70 turn
  // /origin/ into /120_70c/. An address without that segment comes back unchanged.
  EXPECT_EQ(TeacherCourseView::coverAddress("http://p.test/origin/c.png", 120, 70), "http://p.test/120_70c/c.png");
  EXPECT_EQ(TeacherCourseView::coverAddress("http://p.test/c.png", 120, 70), "http://p.test/c.png");

  TeacherClazzCell row(UITableViewCellStyleDefault, "clazz");
  row.setFrame(CGRectMake(0, 0, 375, 50));
  Clazz clazz;
  clazz.name = "2026春一班";
  row.setClazzInfo(clazz);
  row.layoutSubviews();
  EXPECT_EQ(row.nameLabel().text(), "2026春一班");
  EXPECT_TRUE(row.insetBottomLine().isHidden() && row.fullBottomLine().isHidden()) << "no bottom line yet";
  // The two calls exclude each other: the second one hides the inset line as it shows the full
  // one, so a row that becomes the last does not draw both.
  row.firstLineAppear();
  EXPECT_FALSE(row.insetBottomLine().isHidden());
  row.lastLineAppear();
  EXPECT_TRUE(row.insetBottomLine().isHidden());
  EXPECT_FALSE(row.fullBottomLine().isHidden());

  // One row object takes both chapters in turn, as a table does when it reuses a cell. The level 2
  // chapter must set white itself, or the grey 248 of the level 1 heading would stay behind it.
  TeacherCourseCell chapterRow(UITableViewCellStyleDefault, "chapter");
  chapterRow.setFrame(CGRectMake(0, 0, 375, 50));
  auto heading = std::make_shared<Chapter>();
  heading->level = 1;
  heading->indexString = "1";
  heading->title = "行列式";
  chapterRow.setChapter(heading, 0.5f);
  chapterRow.layoutSubviews();
  EXPECT_EQ(chapterRow.contentView().backgroundColor(), UIColor::colorWithRGB255(248, 248, 248));
  auto point = std::make_shared<Chapter>();
  point->level = 2;
  point->indexString = "1.1";
  point->title = "二阶行列式";
  chapterRow.setChapter(point, 0);
  chapterRow.layoutSubviews();
  EXPECT_EQ(chapterRow.contentView().backgroundColor(), UIColor::whiteColor()) << "reused after a heading";
  // The title is placed from the right edge of the number label, not at a fixed x: a number label
  // ending at 40 puts the title at 52.
  EXPECT_EQ(chapterRow.titleLabel().frame().origin.x, CGRectGetMaxX(chapterRow.numberLabel().frame()) + 12);
  // The comparison is by shared pointer, so the row must still hold the very same chapter object
  // after the null call.
  chapterRow.setChapter(nullptr, 1);
  EXPECT_EQ(chapterRow.chapter(), point) << "no chapter leaves the row";

  TeacherCourseView header(CGRectMake(0, 0, 375, 60));
  Course course;
  course.title = "阅读与写作";
  course.creator = "林晓";
  header.setCourseInfo(course);
  // The label and the cover are reached by tag. The cast gives null when the tag belongs to
  // another kind of view, and the assertion stops the test before the pointer is used.
  auto* author = dynamic_cast<UILabel*>(header.viewWithTag(TeacherCourseView::kAuthorTag));
  ASSERT_NE(author, nullptr);
  EXPECT_EQ(author->text(), "林晓");
  auto* cover = header.viewWithTag(TeacherCourseView::kCoverTag);
  ASSERT_NE(cover, nullptr);
  // Both frames are read right after setCourseInfo with no layout pass in between, so that call
  // must already have placed them.
  EXPECT_EQ(CGRectGetMaxY(author->frame()), CGRectGetMaxY(cover->frame())) << "level with the cover's bottom";
}

// Opens rename screens and records what their block hands back. The block writes into the
// fixture's members, which outlive the screens' use in a test.
class OlderLessonPlanRename : public OlderCourseScreenTest {
 protected:
  // The screen is fully set up before it is pushed. The returned pointer does not own it, so once
  // the screen has been popped it is good for comparing addresses and nothing else.
  EditLessonPlanViewController* open(const std::string& id, const std::string& name, bool fresh = false) {
    auto screen = std::make_shared<EditLessonPlanViewController>();
    LessonPlanModel plan;
    plan.lessonPlanID = id;
    plan.lessonPlanName = name;
    screen->setPlanModel(plan);
    screen->setIndex(4);
    screen->setFromNewLes(fresh);
    screen->setBlock([this](const std::string& text, int64_t index) {
      handedBack = text;
      handedIndex = index;
    });
    return push(screen);
  }
  // An empty text and an index of -1 mean that the block has not run; open hands the screen index
  // 4, so a real call is easy to tell apart.
  std::string handedBack;
  int64_t handedIndex = -1;
};

TEST_F(OlderLessonPlanRename, ANameWithSpacesIsSentAndHandedBack) {
  auto* rename = open("lp-31", "第一单元 记叙文阅读");
  EXPECT_EQ(rename->inputTextField().text(), "第一单元 记叙文阅读");
  ui.screenshot(screenshotPath("older-teacher-rename.png", "qm-older-course"));
  // Blank text counts as empty for the check, yet the name saved further down keeps its outer
  // spaces. Trimming therefore decides whether to send, not what is sent.
  rename->inputTextField().setText("   ");
  rename->triggerSaveEvent();
  EXPECT_EQ(alertMessage(), "名称不能为空！");
  closeAlert();
  EXPECT_EQ(rename->renamesAnswered(), 0) << "nothing sent";
  rename->inputTextField().setText("  精读方法 ");
  rename->triggerSaveEvent();
  // The request is still under way when triggerSaveEvent returns. The blocking layer covers that
  // gap, and the answer is awaited through the counter.
  EXPECT_TRUE(rename->isBlocking());
  ASSERT_TRUE(until([&] { return rename->renamesAnswered() == 1; }));
  EXPECT_EQ(handedBack, "  精读方法 ");
  EXPECT_EQ(handedIndex, 4);
  ui.advance(0.5);
  EXPECT_NE(navigation->topViewController(), rename) << "closed after the rename";
  // The list is read back from the service itself, which shows that the new name was stored there
  // and not just handed to the block.
  const auto plans = LessonPlanApi::getTeacherLessonPlanList("v-80001", "c-903");
  ASSERT_TRUE(plans);
  EXPECT_EQ((*plans)["data"][0]["name"], "  精读方法 ");
}

TEST_F(OlderLessonPlanRename, ARefusalAndAPlanWithoutIdLeaveTheScreenUsable) {
  // Another teacher's plan: refused, the text stays, the field stays disabled.
  auto* rename = open("lp-1", "第一周教案");
  rename->inputTextField().setText("改名");
  rename->triggerSaveEvent();
  ASSERT_TRUE(until([&] { return rename->renamesAnswered() == 1; }));
  EXPECT_EQ(rename->lastToast(), "修改名字失败!");
  EXPECT_EQ(rename->inputTextField().text(), "改名");
  EXPECT_FALSE(rename->inputTextField().isEnabled());
  EXPECT_FALSE(rename->isBlocking()) << "save and back take taps again";
  // The block belongs to a successful rename. After a refusal it has not run, so the opener keeps
  // the old name.
  EXPECT_TRUE(handedBack.empty());
  // Saving unchanged text again sends a second request. The counter includes refused renames,
  // which is why it reaches 2.
  rename->triggerSaveEvent();
  ASSERT_TRUE(until([&] { return rename->renamesAnswered() == 2; })) << "the same text again";
  navigation->popViewControllerAnimated(false);
  ui.advance(0.3);
  // No plan id: nothing is sent, the blocking layer goes at once.
  auto* empty = open("", "草稿", true);
  // The plan does carry the name 草稿, but the flag set through setFromNewLes wins and the field
  // starts blank.
  EXPECT_EQ(empty->inputTextField().text(), "") << "a new plan starts empty";
  empty->inputTextField().setText("草稿二");
  empty->triggerSaveEvent();
  // Checked without waiting: with no request there is no answer to lift the layer later, so the
  // save call must lift it before it returns.
  EXPECT_FALSE(empty->isBlocking());
  EXPECT_EQ(empty->lastToast(), "修改名字失败!");
  EXPECT_EQ(navigation->topViewController(), empty);
}

// The discussion's two bars: the group and publish buttons of both are switched
// together, and the group button opens nothing before the group is in.
TEST(OlderTeacherDiscussionBars, BothBarsSwitchTogetherAndTheButtonsOpenTheGroupAndTheComposer) {
  UIDriver ui{DeviceProfile::iPhone6()};
  // The host's callback reads this variable by reference, so a group set later is seen by bars
  // that were built earlier.
  std::optional<std::string> group;
  std::vector<std::pair<std::string, Json>> pushed;
  TeacherDiscussionBars bars(TeacherDiscussionBars::Host{
      [] { return std::string("bbs-1"); }, [&] { return group; },
      [&](const std::shared_ptr<UIViewController>& screen) {
        // Screens are recorded by name and arguments and go on no navigation stack, so the test
        // can compare what would have been opened.
        pushed.emplace_back(ScreenMakers::nameOf(*screen), ScreenMakers::argumentsOf(*screen));
      },
      [] {}});
  auto table = UIMyTableView::create(CGRectMake(0, 64, 375, 603));
  bars.build(375, *table);
  // Collects the state of each button found under the tag in either bar. A missing button gives an
  // empty list and one present in both bars gives two entries, so comparing with a single value
  // also checks where the button sits.
  const auto enabled = [&](long tag) {
    std::vector<bool> states;
    for (UIView* bar : {&bars.sectionHeaderView(), &bars.topHeaderView()})
      if (auto* button = dynamic_cast<UIButton*>(bar->viewWithTag(tag))) states.push_back(button->isEnabled());
    return states;
  };
  using B = std::vector<bool>;
  EXPECT_EQ(enabled(TeacherDiscussionBars::kSectionGroupTag), (B{false}));
  EXPECT_EQ(enabled(TeacherDiscussionBars::kFloatingGroupTag), (B{false}));
  bars.setGroupButtonsEnabled(true);
  EXPECT_EQ(enabled(TeacherDiscussionBars::kSectionGroupTag), (B{true}));
  EXPECT_EQ(enabled(TeacherDiscussionBars::kFloatingGroupTag), (B{true}));
  EXPECT_EQ(enabled(TeacherDiscussionBars::kFloatingPublishTag), (B{false})) << "publish waits for the topics";
  bars.setPublishButtonsEnabled(true);
  EXPECT_EQ(enabled(TeacherDiscussionBars::kSectionPublishTag), (B{true}));
  EXPECT_EQ(enabled(TeacherDiscussionBars::kFloatingPublishTag), (B{true}));

  bars.toggleGroupInfoView();
  EXPECT_TRUE(pushed.empty()) << "no group yet";
  group = "g-540";
  bars.toggleGroupInfoView();
  bars.toggleCreateTopicView();
  ASSERT_EQ(pushed.size(), 2u);
  EXPECT_EQ(pushed[0].first, TeacherDiscussionBars::kGroupInfoPage);
  EXPECT_EQ(pushed[0].second["groupId"], "g-540");
  EXPECT_EQ(pushed[1].first, CreateTopicRequest::kScreen);
  EXPECT_EQ(pushed[1].second["groupId"], "g-540");
  EXPECT_EQ(pushed[1].second["groupBBSID"], "bbs-1");
}

// Openers wait on the discussion's counts as soon as the home is pushed, before its
// view has loaded.
TEST(OlderTeacherDiscussionBars, TheHomesDiscussionIsThereBeforeItsViewLoads) {
  UIDriver ui{DeviceProfile::iPhone6()};
  auto home = TeacherCourseDetailViewController::initWithCourse(nullptr);
  // Guards the point of the test: if the view were already loaded, the checks below would prove
  // nothing about the time before loading.
  ASSERT_FALSE(home->isViewLoaded());
  EXPECT_EQ(home->discussion().topicAnswers(), 0);
  EXPECT_FALSE(home->discussion().isBusy());
}

}  // namespace older_teacher_views_test
