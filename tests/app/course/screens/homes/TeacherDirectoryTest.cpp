// The teacher's chapter directory: its rows, the class bar and drop-down, the chapter
// taps, bad answers and the captcha against a fake course service whose hosts are
// told apart by their first path part ("/MoocDomain/..."); then the demo account's
// taught courses on the local service, opened by name and from the course home.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/course/screens/homes/DirForTeaViewController.h"
#include "app/course/screens/homes/DirTeaTableViewCell.h"
#include "app/course/screens/homes/NewTeacherCourseDetailViewController.h"
#include "app/course/screens/homes/TeacherHomeScreens.h"
#include "app/course/screens/homes/clazzInfoCell.h"
#include "app/course/screens/homes/teacherFuncBtnView.h"
#include "app/course/screens/pages/VerificationCodeViewController.h"
#include "app/course/data/verificationInfo.h"
#include "app/course/data/records/Chapter.h"
#include "app/course/data/records/Clazz.h"
#include "app/course/data/records/Course.h"
#include "app/course/data/service/CourseApi.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpConnectTo.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIControl.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITableView.h"
#include "tests/app/course/data/CourseTestHome.h"
#include "tests/app/course/screens/homes/StudentHomeFixture.h"
#include "tests/support/FakeService.h"
#include "tests/support/LocalServiceFixture.h"
#include "tests/support/ScreenshotPath.h"

namespace teacher_directory_test {

// Puts the host's key in front of a service path, so "/gas/course" becomes
// "/MoocDomain/gas/course". Answers are registered and requests counted under this full path, so
// both must go through here.
std::string dirMooc(const std::string& path) { return "/" + std::string(CourseApi::kMoocDomainKey) + path; }

// Two top chapters in a row, sections of every status (an unknown and an empty one
// among them) and a section directly above a top chapter.
Json dirKnowledge() {
  // The tests rely on the place of each entry: h1 is row 0, p1 to p3 are 1 to 3, h2 is 4, h3 is 5
  // and p4 to p6 are 6 to 8. A parent of "0" marks the top chapters, and indexorder starts again
  // under each parent. An entry put in the middle shifts the numbers used further down.
  return Json::parse(R"json([
    {"id": "h1", "name": "第一章", "indexorder": 1, "parentnodeid": "0", "status": "open", "layer": 1, "label": "1"},
    {"id": "p1", "name": "开放", "indexorder": 1, "parentnodeid": "h1", "status": "open", "layer": 2, "label": "1.1"},
    {"id": "p2", "name": "定时", "indexorder": 2, "parentnodeid": "h1", "status": "time", "layer": 2, "label": "1.2",
     "begintime": "1893456000000"},
    {"id": "p3", "name": "关闭", "indexorder": 3, "parentnodeid": "h1", "status": "close", "layer": 2, "label": "1.3"},
    {"id": "h2", "name": "第二章", "indexorder": 2, "parentnodeid": "0", "status": "open", "layer": 1, "label": "2"},
    {"id": "h3", "name": "第三章", "indexorder": 3, "parentnodeid": "0", "status": "open", "layer": 1, "label": "3"},
    {"id": "p4", "name": "闯关", "indexorder": 1, "parentnodeid": "h3", "status": "task", "layer": 3, "label": "3.1"},
    {"id": "p5", "name": "无状态", "indexorder": 2, "parentnodeid": "h3", "status": "", "layer": 2, "label": "3.2"},
    {"id": "p6", "name": "草稿", "indexorder": 3, "parentnodeid": "h3", "status": "draft", "layer": 2, "label": "3.3"}
  ])json");
}

// Classes are numbered from 1, so a count of 2 gives k-1 and k-2. A count of 0 still gives a
// course with an empty class list, which is another case than a reply with no course in it.
// Json::array() matters there, as a default Json would be sent as null.
Json dirClassList(int count) {
  Json classes = Json::array();
  for (int i = 1; i <= count; ++i)
    classes.push_back({{"id", "k-" + std::to_string(i)}, {"name", "班级" + std::to_string(i)}, {"bbsid", ""}, {"chatid", ""}});
  return Json{{"data", {{{"clazz", {{"data", classes}}}}}}};
}

// The answer names k-1 whichever class was asked for, so tests must read the wanted class from the
// request or the screen. The course name can be changed to tell one answer from the next.
Json dirProfile(const std::string& courseName = "写作") {
  return Json{{"data",
               {{{"id", "k-1"},
                 {"bbsid", ""},
                 {"course", {{"data", {{{"id", "c-1"}, {"name", courseName}, {"knowledge", {{"data", dirKnowledge()}}}}}}}}}}}};
}

// The screen talks to a fake service inside the test process. Redirect, captcha flag and idle
// connections are shared by the process, so SetUp puts them in a known state and TearDown takes
// them back.
class TeacherDirectoryScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(home.ok());
    home.setCourseSettings(CourseTestHome::hostsAt("http://course.test"));
    // The course settings name a host that need not exist. This sends connections for every host
    // to the fake service's port, while the request paths stay as the app built them.
    ASSERT_TRUE(HttpConnectTo::setEveryHost("127.0.0.1:" + std::to_string(service.port())));
    verificationInfo::sharedVerificationInfo().setHidden(false);
    // Default answers: three classes, and a profile with the chapter tree. A test that needs
    // something else registers its own answer for the same path before opening the screen.
    service.onJson(dirMooc("/gas/course"), dirClassList(3));
    service.onJson(dirMooc("/gas/clazz"), dirProfile());
  }
  // Loads end first, while the service and the redirect are still there. Idle connections are
  // closed last, since they lead to a service that is destroyed right after and must not be picked
  // up by the next test.
  void TearDown() override {
    stack.endLoads();
    verificationInfo::sharedVerificationInfo().setHidden(false);
    HttpConnectTo::setEveryHost("");
    HttpClient::closeIdleConnections();
  }
  // Returns right after the push, before any answer is in, so callers wait for the counter they
  // need. The title given here differs from the one in the profile, which lets a test see which of
  // the two is shown. The shared pointer keeps the screen usable after it is popped.
  std::shared_ptr<DirForTeaViewController> open() {
    auto course = std::make_shared<Course>();
    course->ID = "c-1";
    course->title = "写作课";
    auto screen = DirForTeaViewController::initWithCourse(course);
    stack.push(screen);
    return screen;
  }
  // Waits for the first profile and then lets the interface settle. A timeout is returned as null
  // because GoogleTest's fatal assertions cannot be used in a function that returns a value;
  // callers check the pointer with ASSERT_NE.
  std::shared_ptr<DirForTeaViewController> openLoaded() {
    auto screen = open();
    if (!stack.until([&] { return screen->profileAnswers() >= 1; })) return nullptr;
    stack.ui.advance(0.3);
    return screen;
  }
  // Does not scroll, so it finds a cell only where the table already has one. The result is null
  // otherwise.
  DirTeaTableViewCell* row(DirForTeaViewController& screen, int64_t at) {
    return dynamic_cast<DirTeaTableViewCell*>(
        screen.chapterListTable().cellForRowAtIndexPath(NSIndexPath::indexPathForRow(at, 0)));
  }

  StudentHomeStack stack;
  CourseTestHome home;
  FakeService service;
};

// Each row is compared with one line of a table of cases. The bottom line is full for a top
// chapter and for a section with a top chapter right below it: p3 in row 3 is followed by h2 and
// gets the full line, p6 in row 8 has nothing after it and gets the inset one.
TEST_F(TeacherDirectoryScreen, RowsShowTopChaptersSectionsTheirStatusAndTheirLines) {
  auto screen = openLoaded();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->toolBar().title(), "写作课") << "the title stays the opener's";
  EXPECT_EQ(screen->course()->title, "写作") << "the course is the profile's";
  ASSERT_EQ(screen->chapterListTable().numberOfRowsInSection(0), 9);
  struct Case {
    const char* id;
    bool top;
    const char* image;  // the status button's picture, "" for a top chapter
    bool fullLine;
  };
  const Case cases[] = {
      {"h1", true, "", true},
      {"p1", false, DirTeaTableViewCell::kOpenImage, false},
      {"p2", false, DirTeaTableViewCell::kTimeImage, false},
      {"p3", false, DirTeaTableViewCell::kCloseImage, true},  // above a top chapter
      {"h2", true, "", true},                                 // above another top chapter
      {"h3", true, "", true},
      {"p4", false, DirTeaTableViewCell::kTaskImage, false},  // "task" is none of the three
      {"p5", false, DirTeaTableViewCell::kTaskImage, false},  // empty
      {"p6", false, DirTeaTableViewCell::kTaskImage, false},  // the last row, unknown status
  };
  const CGFloat width = screen->chapterListTable().bounds().size.width;
  for (int64_t at = 0; at < 9; ++at) {
    const Case& c = cases[at];
    SCOPED_TRACE(c.id);
    DirTeaTableViewCell* cell = row(*screen, at);
    ASSERT_NE(cell, nullptr);
    // Fatal on purpose: if the order of the rows is wrong, the remaining checks would compare the
    // cell with another chapter's case.
    ASSERT_EQ(cell->chapter()->ID, c.id);
    EXPECT_EQ(cell->leftImgView().isHidden(), !c.top);
    EXPECT_EQ(cell->indexLabel().isHidden(), !c.top);
    EXPECT_EQ(cell->chapterIndexLabel().isHidden(), c.top);
    EXPECT_EQ(cell->myBtn().isHidden(), c.top);
    // A row has two number labels and shows one of them, so the text is read from the label that
    // is visible for this kind of row.
    EXPECT_EQ((c.top ? cell->indexLabel() : cell->chapterIndexLabel()).text(), cell->chapter()->indexString);
    EXPECT_EQ(cell->titleLabel().text(), cell->chapter()->title);
    EXPECT_EQ(cell->buttonImageName(), c.image);
    EXPECT_EQ(cell->contentView().backgroundColor(),
              c.top ? UIColor::colorWithRGB255(248, 248, 248) : UIColor::whiteColor());
    const CGRect line = cell->bottomLineView().frame();
    // The inset line starts at 15 and is 15 narrower, so it still ends at the right edge: in a
    // table 320 wide it would run from 15 to 320 with a width of 305.
    EXPECT_EQ(line.origin.x, c.fullLine ? 0 : 15);
    EXPECT_EQ(line.size.width, c.fullLine ? width : width - 15);
    // Top and height are checked as a sum, so the line must end exactly at the bottom of the row
    // whatever its thickness.
    EXPECT_EQ(line.origin.y + line.size.height, DirTeaTableViewCell::kRowHeight);
    EXPECT_EQ(cell->lineView().frame(), CGRectMake(52, 0, 1, DirTeaTableViewCell::kRowHeight));
  }
  // A reused row takes the next chapter's look whole.
  auto reused = DirTeaTableViewCell::initWithStyle(UITableViewCellStyleDefault, "chapterCell");
  // The cell first takes the top chapter h1 and then the section p1. Whatever the first call
  // showed, hid or widened has to be set back by the second, or a scrolled table would show a
  // chapter's picture or full line on a section.
  reused->setChapter(screen->course()->chapterList[0], nullptr, false);
  reused->setChapter(screen->course()->chapterList[1], nullptr, false);
  EXPECT_TRUE(reused->leftImgView().isHidden());
  EXPECT_FALSE(reused->myBtn().isHidden());
  EXPECT_FALSE(reused->level());
  EXPECT_EQ(reused->bottomLineView().frame().origin.x, 15);
  reused->btnPressed();  // no action set: nothing happens
}

// Three screens are opened one after another in a single test, with 0, 1 and 3 classes. Each case
// sets its own class list and leaves through the root, so the next one starts from the same stack.
TEST_F(TeacherDirectoryScreen, TheClassBarFollowsTheNumberOfClasses) {
  struct Case {
    int classes;
    bool enabled;
    bool arrow;  // with no class the arrow stays, never placed, as the bar stays empty
    size_t profiles;
  };
  for (const Case& c : {Case{0, false, true, 0}, Case{1, false, false, 1}, Case{3, true, true, 1}}) {
    SCOPED_TRACE(c.classes);
    // Forgets the requests of the case before, so the profile count below belongs to this case
    // alone.
    service.clearRequests();
    service.onJson(dirMooc("/gas/course"), dirClassList(c.classes));
    auto screen = open();
    ASSERT_TRUE(stack.until([&] { return screen->clazzListAnswers() == 1; }));
    // Without a class there is nothing to load a profile for. Waiting for one would run into the
    // timeout, so the wait is left out and the count of 0 is checked below.
    if (c.profiles) {
      ASSERT_TRUE(stack.until([&] { return screen->profileAnswers() == 1; }));
    }
    stack.ui.advance(0.3);
    EXPECT_FALSE(screen->clazzNameBtn().isHidden());
    EXPECT_EQ(screen->clazzNameBtn().isEnabled(), c.enabled);
    EXPECT_EQ(screen->arrowView().superview() != nullptr, c.arrow);
    EXPECT_EQ(service.requestCount(dirMooc("/gas/clazz")), c.profiles);
    // The chapter table appears with a profile, so it stays hidden in the case of no classes.
    EXPECT_EQ(screen->chapterListTable().isHidden(), c.profiles == 0);
    EXPECT_FALSE(screen->activityIndicator().isAnimating());
    EXPECT_EQ(screen->clazzNameLabel().text(), c.classes ? "班级1" : "");
    EXPECT_EQ(screen->moreArray().size(), static_cast<size_t>(c.classes));
    if (c.classes) {
      EXPECT_EQ(service.lastRequest(dirMooc("/gas/course")).queryValue("id"), "c-1");
      EXPECT_EQ(service.lastRequest(dirMooc("/gas/clazz")).queryValue("id"), "k-1");
      const CGRect label = screen->clazzNameLabel().frame();
      // The label's middle, its left edge plus half its width, must fall on the middle of the
      // button. Half a point is allowed for rounding.
      EXPECT_NEAR(label.origin.x + label.size.width / 2, screen->clazzNameBtn().bounds().size.width / 2, 0.5);
    }
    // A tap on a bar that cannot be tapped opens nothing.
    stack.ui.tap(screen->clazzNameBtn());
    stack.ui.advance(0.5);
    // The bar opens with three classes and stays closed with none or one, the same condition as
    // the enabled flag.
    EXPECT_EQ(screen->isDropDownOpen(), c.enabled);
    stack.navigation->popToRootViewControllerAnimated(false);
    stack.ui.advance(0.3);
  }
}

// The list of classes goes through opening, choosing, opening again and closing. The profile
// counter separates the loads: 1 from opening the screen, 2 from choosing the second class, 3 from
// choosing it once more.
TEST_F(TeacherDirectoryScreen, TheDropDownMarksTheCurrentClassAndSwitchesToTheChosenOne) {
  auto screen = openLoaded();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->arrowImageName(), DirForTeaViewController::kArrowDown);
  EXPECT_EQ(screen->bottomView().alpha(), 0);
  stack.ui.tap(screen->clazzNameBtn());
  stack.ui.advance(0.5);
  ASSERT_TRUE(screen->isDropDownOpen());
  // Three rows of 44 each, so the open list is 132 high.
  EXPECT_EQ(screen->moreTable().frame().size.height, 3 * 44);
  EXPECT_EQ(screen->bottomView().alpha(), 1);
  EXPECT_EQ(screen->arrowImageName(), DirForTeaViewController::kArrowUp);
  const UIColor current = UIColor::colorWithRGB255(2, 153, 255);
  for (int64_t at = 0; at < 3; ++at) {
    auto* cell = dynamic_cast<clazzInfoCell*>(screen->moreTable().cellForRowAtIndexPath(NSIndexPath::indexPathForRow(at, 0)));
    ASSERT_NE(cell, nullptr) << at;
    EXPECT_EQ(cell->titleStr(), "班级" + std::to_string(at + 1));
    // Comparing two truth values checks both directions: the first row must have the colour of the
    // current class, and the other two must not.
    EXPECT_EQ(cell->clazzLabel().textColor() == current, at == 0) << at;
    EXPECT_EQ(cell->isSelected(), at == 0) << at;
    size_t lines = 0;
    // The comparison adds 1 for each subview that carries the line's tag. A cell that added a line
    // every time it was filled would reach 2.
    for (const auto& sub : cell->contentView().subviews()) lines += sub->tag() == clazzInfoCell::kRowLineTag;
    EXPECT_EQ(lines, 1u) << "one top line per row, also when reused";
  }
  // The second class: the list hides until its profile is in.
  service.on(dirMooc("/gas/clazz"), FakeService::jsonAnswer(dirProfile("写作二"), 0.3));
  auto* second = screen->moreTable().cellForRowAtIndexPath(NSIndexPath::indexPathForRow(1, 0));
  ASSERT_NE(second, nullptr);
  stack.ui.tap(*second);
  // The answer is held back for 0.3, so 0.05 after the tap the screen is still between the two
  // classes: table hidden, indicator running, new class id already set.
  stack.ui.advance(0.05);
  EXPECT_TRUE(screen->chapterListTable().isHidden());
  EXPECT_TRUE(screen->activityIndicator().isAnimating());
  EXPECT_EQ(screen->curSelectedClazzID(), "k-2");
  ASSERT_TRUE(stack.until([&] { return screen->profileAnswers() == 2; }));
  stack.ui.advance(0.5);
  EXPECT_FALSE(screen->isDropDownOpen());
  EXPECT_EQ(screen->bottomView().alpha(), 0);
  EXPECT_EQ(screen->arrowImageName(), DirForTeaViewController::kArrowDown);
  // The fake profile does not depend on the class, so the query of the request is what proves that
  // the second class was asked for.
  EXPECT_EQ(service.lastRequest(dirMooc("/gas/clazz")).queryValue("id"), "k-2");
  EXPECT_EQ(screen->clazzNameLabel().text(), "班级2");
  EXPECT_FALSE(screen->chapterListTable().isHidden());
  // This name occurs only in the second answer, so the course was really replaced and not just
  // shown again.
  EXPECT_EQ(screen->course()->title, "写作二");
  // Opened again: the second class is the marked one; the dimming layer closes it.
  stack.ui.tap(screen->clazzNameBtn());
  stack.ui.advance(0.5);
  // Looked up again after the list was reopened, since the cell in row 1 need not be the object
  // that was tapped before.
  auto* marked = dynamic_cast<clazzInfoCell*>(screen->moreTable().cellForRowAtIndexPath(NSIndexPath::indexPathForRow(1, 0)));
  ASSERT_NE(marked, nullptr);
  EXPECT_TRUE(marked->isSelected());
  EXPECT_TRUE(marked->clazzLabel().textColor() == current);
  stack.ui.tap(CGPointMake(160, 500));
  stack.ui.advance(0.5);
  EXPECT_FALSE(screen->isDropDownOpen());
  // The same class again reloads it; a missing class does nothing.
  screen->selectedClazz(screen->moreArray()[1]);
  ASSERT_TRUE(stack.until([&] { return screen->profileAnswers() == 3; }));
  screen->selectedClazz(nullptr);
  // Requests are counted here and not answers: a load started by the null class would show up at
  // once, while its answer could still be on the way.
  EXPECT_EQ(screen->profileRequests(), 3);
}

// Neighbours are searched over the whole list in row order, across chapter borders. From p3 in row
// 3 the next section is p4 in row 6, past h2 and h3; the one before it is p2. An id that is not in
// the list has no neighbour on either side.
TEST_F(TeacherDirectoryScreen, TheNeighboursOfASectionSkipTopChapters) {
  auto screen = openLoaded();
  ASSERT_NE(screen, nullptr);
  struct Case {
    const char* id;
    const char* next;  // "" for none
    const char* prev;
  };
  const Case cases[] = {
      {"h1", "p1", ""},  // the first chapter has nothing before it
      {"p1", "p2", ""},  // only a top chapter before the first section
      {"p3", "p4", "p2"},  // over two top chapters
      {"p4", "p5", "p3"},
      {"p6", "", "p5"},  // the last section
      {"h3", "p4", "p3"},
      {"nope", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    const auto next = screen->nextChapter(c.id);
    const auto prev = screen->prevChapter(c.id);
    // A missing neighbour comes back as null and is turned into an empty text, so one comparison
    // covers both a found section and none.
    EXPECT_EQ(next ? next->ID : "", c.next);
    EXPECT_EQ(prev ? prev->ID : "", c.prev);
  }
  // The index counts top chapters as well: h2 comes after h1 and its three sections and so has 4.
  // An unknown id gives -1, which has to be checked before it is used as a position.
  EXPECT_EQ(screen->indexOfChapter("h2"), 4);
  EXPECT_EQ(screen->indexOfChapter("nope"), -1);
  // Entry 3 is p3, whose status is "close". That status does not lock the section for the teacher.
  EXPECT_FALSE(screen->chapterLocked(*screen->course()->chapterList[3]));
}

// A section leads to two pages: the row opens the pager and the button in it opens the publishing
// settings. Stubs take the place of both pages and record their arguments. Each return to the
// directory loads it again, which moves the profile counter from 1 to 2 and then to 3.
TEST_F(TeacherDirectoryScreen, ASectionOpensItsPagerAndItsButtonThePublishingPage) {
  auto screen = openLoaded();
  ASSERT_NE(screen, nullptr);
  // The stub's records are shared between tests, so earlier ones are dropped before the first tap.
  RecordingScreenStub::clearRecords();
  // A top chapter opens nothing.
  stack.ui.tap(*row(*screen, 0));
  stack.ui.advance(0.5);
  // The top screen is still the directory itself, compared by address.
  EXPECT_EQ(stack.navigation->topViewController(), screen.get());
  // A section: the pager in the teacher role, with the directory answering it.
  stack.ui.tap(*row(*screen, 2));
  stack.ui.advance(0.5);
  auto* pager = dynamic_cast<RecordingScreenStub*>(stack.navigation->topViewController());
  ASSERT_NE(pager, nullptr);
  EXPECT_EQ(pager->screenName(), ChapterStudyRequest::kScreen);
  EXPECT_EQ(pager->arguments().value("chapterId", ""), "p2");
  EXPECT_EQ(pager->arguments().value("classId", ""), "k-1");
  EXPECT_EQ(pager->arguments().value("courseId", ""), "c-1");
  EXPECT_TRUE(pager->arguments().value("teacherRole", false));
  // The default is the opposite of the expected value, here and for teacherRole above, so an
  // argument that was left out fails the check as well as a wrong one.
  EXPECT_FALSE(pager->arguments().value("studentBrownModel", true));
  // Back on the directory: the class list and the profile load again.
  service.clearRequests();
  stack.navigation->popViewControllerAnimated(false);
  ASSERT_TRUE(stack.until([&] { return screen->profileAnswers() == 2; }));
  // profileAnswers counts since the screen was made, while the service counts since clearRequests.
  // So 2 answers above and 1 request here describe the same single reload.
  EXPECT_EQ(service.requestCount(dirMooc("/gas/course")), 1u);
  stack.ui.advance(0.3);
  // The status button: the publishing page of the section for the class.
  DirTeaTableViewCell* section = row(*screen, 3);
  ASSERT_NE(section, nullptr);
  stack.ui.tap(section->myBtn());
  stack.ui.advance(0.5);
  auto* page = dynamic_cast<RecordingScreenStub*>(stack.navigation->topViewController());
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->screenName(), "WebAppViewController");
  EXPECT_EQ(page->arguments().value("title", ""), DirForTeaViewController::kPublishTitle);
  EXPECT_EQ(page->arguments().value("toolbarType", 0), 2);
  EXPECT_EQ(page->arguments().value("link", ""),
            CourseApi::getMoocDomain() + "/course/phone/node/publish-setting?courseId=c-1&clazzid=k-1&chapterId=p3");
  EXPECT_TRUE(page->hidesBottomBarWhenPushed());
  // An id with query characters stays one value.
  stack.navigation->popViewControllerAnimated(false);
  // The reload has to be finished before the id is changed below. A profile that arrived later
  // would bring its own chapters and undo the change.
  ASSERT_TRUE(stack.until([&] { return screen->profileAnswers() == 3; }));
  stack.ui.advance(0.3);
  // Changes the chapter held by the screen's course, so the link is built from an id that contains
  // "&" and "=".
  screen->course()->chapterList[3]->ID = "p3&clazzid=k-9";
  row(*screen, 3)->myBtn().sendActionsForControlEvents(UIControlEventTouchUpInside);
  stack.ui.advance(0.5);
  auto* escaped = dynamic_cast<RecordingScreenStub*>(stack.navigation->topViewController());
  ASSERT_NE(escaped, nullptr);
  // In the link "&" has become %26 and "=" has become %3D. Left as they were, they would end the
  // chapterId value early and add a second clazzid of k-9.
  EXPECT_EQ(escaped->arguments().value("link", ""),
            CourseApi::getMoocDomain() + "/course/phone/node/publish-setting?courseId=c-1&clazzid=k-1&chapterId=p3%26clazzid%3Dk-9");
}

// The chosen class lasts as long as the directory stays in front. When the screen comes back it
// loads the class list again and starts from its first entry, so k-3 gives way to k-1.
TEST_F(TeacherDirectoryScreen, AfterASwitchComingBackMakesTheFirstClassCurrentAgain) {
  auto screen = openLoaded();
  ASSERT_NE(screen, nullptr);
  screen->selectedClazz(screen->moreArray()[2]);
  ASSERT_TRUE(stack.until([&] { return screen->profileAnswers() == 2; }));
  // The fake profile says k-1, so this id must come from the chosen entry of the class list and
  // not from the answer.
  EXPECT_EQ(screen->curSelectedClazzID(), "k-3");
  // A plain screen without animation is enough to cover the directory; taking it off again makes
  // the directory appear a second time.
  stack.navigation->pushViewController(std::make_shared<UIViewController>(), false);
  stack.ui.advance(0.3);
  stack.navigation->popViewControllerAnimated(false);
  ASSERT_TRUE(stack.until([&] { return screen->profileAnswers() == 3; }));
  EXPECT_EQ(screen->curSelectedClazzID(), "k-1");
  EXPECT_EQ(screen->clazzNameLabel().text(), "班级1");
}

// Four failures follow each other on fresh screens: a list with status 500, a profile with status
// 500, a list reply without a course, and a connection that fails. Each alert is closed before the
// next screen opens, since the waits look for any visible alert and would otherwise accept the old
// one.
TEST_F(TeacherDirectoryScreen, FailedRequestsShowTheServiceAlertAndKeepWhatWasShown) {
  // The class list fails: the alert with its text, no bar, no chapters, no profile.
  service.onText(dirMooc("/gas/course"), "broken", 500);
  auto failedList = open();
  ASSERT_TRUE(stack.until([] { return UIAlertView::visibleAlert() != nullptr; }));
  // rfind with start 0 finds the text only at the very beginning, so this is a test for a prefix
  // and the rest of the message is free. The first number tells the requests apart, 4 for the
  // class list and 2 for the profile, and 500 is the status the fake service sent.
  EXPECT_EQ(StudentHomeStack::alertMessage().rfind("连接课程服务失败（4-500", 0), 0u) << StudentHomeStack::alertMessage();
  EXPECT_EQ(UIAlertView::visibleAlert()->title(), "");
  EXPECT_FALSE(failedList->activityIndicator().isAnimating());
  EXPECT_TRUE(failedList->clazzNameBtn().isHidden());
  EXPECT_TRUE(failedList->chapterListTable().isHidden());
  // The profile is asked for with a class from the list, so a failed list must not lead to a
  // profile request.
  EXPECT_EQ(service.requestCount(dirMooc("/gas/clazz")), 0u);
  stack.closeAlert();
  stack.navigation->popToRootViewControllerAnimated(false);

  // The profile fails: the bar names the class, the chapters stay hidden.
  service.onJson(dirMooc("/gas/course"), dirClassList(2));
  service.onText(dirMooc("/gas/clazz"), "broken", 500);
  auto failedProfile = open();
  ASSERT_TRUE(stack.until([] { return UIAlertView::visibleAlert() != nullptr; }));
  EXPECT_EQ(StudentHomeStack::alertMessage().rfind("连接课程服务失败（2-500", 0), 0u) << StudentHomeStack::alertMessage();
  EXPECT_FALSE(failedProfile->activityIndicator().isAnimating());
  // The list was loaded before the profile failed, so the bar is shown this time, unlike in the
  // case above.
  EXPECT_FALSE(failedProfile->clazzNameBtn().isHidden());
  EXPECT_TRUE(failedProfile->chapterListTable().isHidden());
  stack.closeAlert();
  stack.navigation->popToRootViewControllerAnimated(false);

  // A class list reply without the list, and a service that is gone: no alert for the
  // first, the transport's text for the second, and nothing left spinning.
  service.onJson(dirMooc("/gas/course"), Json{{"data", Json::array()}});
  auto noList = open();
  // The reply is valid JSON with an empty data array. It counts as an answer, and the screen ends
  // its indicator without a bar and without an alert.
  ASSERT_TRUE(stack.until([&] { return noList->clazzListAnswers() == 1; }));
  EXPECT_EQ(UIAlertView::visibleAlert(), nullptr);
  EXPECT_TRUE(noList->clazzNameBtn().isHidden());
  EXPECT_FALSE(noList->activityIndicator().isAnimating());
  stack.navigation->popToRootViewControllerAnimated(false);
  // Port 1 of the local machine normally has no listener, so the connection itself fails and there
  // is no HTTP status. That is why the prefix checked below stops after "4-". TearDown takes this
  // redirect back as well.
  ASSERT_TRUE(HttpConnectTo::setEveryHost("127.0.0.1:1"));
  auto gone = open();
  ASSERT_TRUE(stack.until([] { return UIAlertView::visibleAlert() != nullptr; }));
  EXPECT_EQ(StudentHomeStack::alertMessage().rfind("连接课程服务失败（4-", 0), 0u) << StudentHomeStack::alertMessage();
  EXPECT_FALSE(gone->activityIndicator().isAnimating());
}

// Coming back to the directory normally loads it again. After the captcha page has been left by
// its back button that must not happen, and the test proves it by covering and uncovering the
// screen with a cleared request count.
TEST_F(TeacherDirectoryScreen, LeavingTheCaptchaPageByItsBackButtonStopsTheLoads) {
  // The answer to the class list request carries the paths of an unlock form and its picture in
  // place of classes, which makes the screen present the captcha page.
  service.onJson(dirMooc("/gas/course"), Json{{"unlock_form_path", "/unlock"}, {"verify_png_path", "/img/v.png"}});
  auto screen = open();
  ASSERT_TRUE(stack.until([&] { return screen->clazzListAnswers() == 1; }));
  stack.ui.advance(0.5);
  auto* page = dynamic_cast<VerificationCodeViewController*>(screen->presentedViewController());
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(verificationInfo::sharedVerificationInfo().hidden());
  // The cast matters for the comparison: a delegate base can start at another address than the
  // whole object, so both sides have to point to the same base part.
  EXPECT_EQ(page->delegate().get(), static_cast<VerificationCodeGoBackDelegate*>(screen.get()));
  EXPECT_TRUE(screen->clazzNameBtn().isHidden()) << "the data stay as they were";
  EXPECT_FALSE(screen->activityIndicator().isAnimating());
  // The delegate call and the dismissal are made by hand in this order, and the shared flag is put
  // back afterwards, so the later return to the directory is judged by needLoadData and not by a
  // page still marked as shown.
  page->delegate()->VerificationCodeGoBackBtnPressed();
  page->dismissViewControllerAnimated(false);
  verificationInfo::sharedVerificationInfo().setHidden(false);
  EXPECT_FALSE(screen->needLoadData());
  service.clearRequests();
  stack.navigation->pushViewController(std::make_shared<UIViewController>(), false);
  stack.ui.advance(0.3);
  stack.navigation->popViewControllerAnimated(false);
  stack.ui.advance(0.5);
  EXPECT_EQ(service.requestCount(dirMooc("/gas/course")), 0u);
  // Still the one answer that brought the captcha, so the return neither sent a request nor
  // received a late answer.
  EXPECT_EQ(screen->clazzListAnswers(), 1);
}

// The demo account's taught courses on the local service.
class TeacherDirectoryService : public ::testing::Test {
 protected:
  // Home, service and login are checked in the order in which they depend on each other. The
  // makers are installed last, since the tests open their screens by name.
  void SetUp() override {
    ASSERT_TRUE(home.ok());
    ASSERT_TRUE(service.ok()) << service.error();
    ASSERT_TRUE(service.logIn());
    verificationInfo::sharedVerificationInfo().setHidden(false);
    NewTeacherCourseDetailViewController::setChatSummaries(
        [](const std::string& chatId) { return Json{{"chatID", chatId}, {"unReadMsgCount", 0}}; });
    ::TeacherHomeScreens::install();
  }
  // The loads end before the chat function and the two makers are taken away, so no running screen
  // loses them. Both are registered for the whole process and would otherwise be found by later
  // tests.
  void TearDown() override {
    stack.endLoads();
    NewTeacherCourseDetailViewController::setChatSummaries({});
    ScreenMakers::removeMaker(NewTeacherCourseDetailViewController::kScreen);
    ScreenMakers::removeMaker(DirForTeaViewController::kScreen);
  }
  // Goes through the registered maker with plain JSON arguments, as another screen would. Null
  // stands for three cases: no screen was made, it has another type, or no profile arrived in
  // time.
  std::shared_ptr<DirForTeaViewController> openByName(const std::string& courseId, const std::string& title) {
    auto screen = std::dynamic_pointer_cast<DirForTeaViewController>(
        ScreenMakers::make(DirForTeaViewController::kScreen, Json{{"courseId", courseId}, {"title", title}}));
    if (!screen) return nullptr;
    stack.push(screen);
    if (!stack.until([&] { return screen->profileAnswers() >= 1; })) return nullptr;
    stack.ui.advance(0.3);
    return screen;
  }
  // Takes the picture at once and does not advance the interface, so callers let animations finish
  // first.
  void shot(const std::string& name) { stack.ui.screenshot(screenshotPath(name, "qm-teacher-directory")); }

  // Destruction runs in reverse: the stack with its screens goes first, then the service and at
  // last the home they were using.
  CourseTestHome home{Json::object(), {"images"}};
  LocalServiceFixture service{"qm-teacher-directory"};
  StudentHomeStack stack;
};

TEST_F(TeacherDirectoryService, TheReadingCourseShowsItsTreeForEachOfItsClasses) {
  auto screen = openByName("c-903", "阅读与写作");
  ASSERT_NE(screen, nullptr);
  // At least three classes are required and fatally so, because the second one is chosen by index
  // further down.
  ASSERT_GE(screen->moreArray().size(), 3u);
  EXPECT_EQ(screen->clazzNameLabel().text(), screen->moreArray().front()->name);
  EXPECT_TRUE(screen->clazzNameBtn().isEnabled());
  const auto& chapters = screen->course()->chapterList;
  ASSERT_EQ(chapters.size(), 10u);
  EXPECT_EQ(chapters.front()->title, "记叙文阅读");
  EXPECT_EQ(chapters[1]->ID, "n-31");
  shot("teacher-directory-chapters.png");
  stack.ui.tap(screen->clazzNameBtn());
  stack.ui.advance(0.5);
  ASSERT_TRUE(screen->isDropDownOpen());
  // The height is worked out from the number of classes the service returned, 44 for each row, so
  // a class added to the sample data does not break the check.
  EXPECT_EQ(screen->moreTable().frame().size.height, 44.0 * static_cast<double>(screen->moreArray().size()));
  shot("teacher-directory-classes.png");
  // The id is copied before the tap, so the later comparison does not depend on what the switch
  // does to the class list.
  const std::string second = screen->moreArray()[1]->ID;
  auto* row = screen->moreTable().cellForRowAtIndexPath(NSIndexPath::indexPathForRow(1, 0));
  ASSERT_NE(row, nullptr);
  stack.ui.tap(*row);
  ASSERT_TRUE(stack.until([&] { return screen->profileAnswers() == 2; }));
  stack.ui.advance(0.5);
  EXPECT_EQ(screen->clazz()->ID, second);
  EXPECT_EQ(screen->clazzNameLabel().text(), screen->moreArray()[1]->name);
  // The tree has the same ten entries for the second class, since the classes share one course.
  EXPECT_EQ(screen->course()->chapterList.size(), 10u);
  EXPECT_FALSE(screen->chapterListTable().isHidden());
}

// Covers the bar without a choice first, then the other way into the directory. The stack goes
// back to its root in between, so the screen on top at the end can only come from the button.
TEST_F(TeacherDirectoryService, ACourseOfOneClassHasABarWithoutArrowAndTheHomeButtonOpensTheDirectory) {
  auto one = openByName("c-920", "写作进阶");
  ASSERT_NE(one, nullptr);
  EXPECT_EQ(one->clazzNameLabel().text(), "进阶一班");
  EXPECT_FALSE(one->clazzNameBtn().isEnabled());
  EXPECT_EQ(one->arrowView().superview(), nullptr);
  EXPECT_EQ(one->course()->chapterList.size(), 2u);
  shot("teacher-directory-one-class.png");
  stack.navigation->popToRootViewControllerAnimated(false);
  stack.ui.advance(0.3);

  // From the course home's first function button.
  auto teacherHome = std::dynamic_pointer_cast<NewTeacherCourseDetailViewController>(ScreenMakers::make(
      NewTeacherCourseDetailViewController::kScreen, Json{{"courseId", "c-903"}, {"title", "阅读与写作"}}));
  ASSERT_NE(teacherHome, nullptr);
  stack.push(teacherHome);
  // The function buttons are used once the lesson plans have been answered, when the course home
  // has finished its own loading.
  ASSERT_TRUE(stack.until([&] { return teacherHome->lessonPlans().answers() >= 1; }));
  stack.ui.advance(0.3);
  stack.ui.tap(*teacherHome->functionButtons()[0]);
  stack.ui.advance(0.5);
  auto* directory = dynamic_cast<DirForTeaViewController*>(stack.navigation->topViewController());
  ASSERT_NE(directory, nullptr);
  // The title comes from the course home and is there before any answer. The chapters come with
  // the profile, so they are checked after the wait.
  EXPECT_EQ(directory->toolBar().title(), "阅读与写作");
  ASSERT_TRUE(stack.until([&] { return directory->profileAnswers() >= 1; }));
  EXPECT_EQ(directory->course()->chapterList.size(), 10u);
}

}  // namespace teacher_directory_test
