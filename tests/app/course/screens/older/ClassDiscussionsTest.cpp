// The class discussions: the list row's title cut and marks, the reply row and
// the notice row against their heights, the praise text's escapes, and the list,
// the discussion and the two composers against the local service.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "app/course/screens/older/CourseNoticeCell.h"
#include "app/course/screens/older/DiscussCell.h"
#include "app/course/screens/older/DiscussDetailCell.h"
#include "app/course/screens/older/DiscussDetailViewController.h"
#include "app/course/screens/older/DiscussNewViewController.h"
#include "app/course/screens/older/DiscussScreenParts.h"
#include "app/course/screens/older/MyClassDiscussCell.h"
#include "app/course/screens/older/MyClassDiscussViewController.h"
#include "app/course/screens/older/PublishNoticeViewController.h"
#include "app/course/data/records/Chapter.h"
#include "app/course/data/records/Clazz.h"
#include "app/course/data/records/Course.h"
#include "app/course/data/records/Discuss.h"
#include "app/course/data/records/Notice.h"
#include "app/foundation/state/AppState.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/DeviceProfile.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Strings.h"
#include "platform/net/HttpClient.h"
#include "platform/ui/NSAttributedString.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UISwitch.h"
#include "platform/ui/UIWindow.h"
#include "app/account/data/records/User_Infor.h"
#include "app/account/data/records/facility_Infor.h"
#include "platform/system/InMemoryKeychainKey.h"
#include "platform/system/KeychainStore.h"
#include "tests/support/ScratchAppHome.h"
#include "tests/support/LocalServiceFixture.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/UIDriver.h"
#include "tests/app/course/screens/older/OlderCourseTestHome.h"

namespace class_discussions_test {

// A record with just what the list row reads. The name is written through discuss->user, so a new
// Discuss must already have its user.
std::shared_ptr<Discuss> classDiscussion(const std::string& title, bool best, bool pinned) {
  auto discuss = std::make_shared<Discuss>();
  discuss->title = title;
  discuss->isDelicate = best;
  discuss->isTop = pinned;
  discuss->user->realName = "林晓";
  return discuss;
}

// Repeats unit to reach a wanted length; zero times gives an empty string.
std::string classDiscussionLongTitle(const std::string& unit, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += unit;
  return text;
}

// Checks the row's title text: line breaks are dropped, marks are appended, and a long title is
// cut with its marks kept behind the dots. The arguments of getNewTitle are best, pinned, title,
// in that order.
TEST(ClassDiscussionRow, TitlesKeepTheirMarksAndAreCutAtTwoLines) {
  UIDriver ui(DeviceProfile::iPhone6());
  auto cell = MyClassDiscussCell::create(UITableViewCellStyleDefault, 375, "discussCell");
  const CGFloat lineHeight = getDefaultFontWithSize(15)->lineHeight();
  struct Case {
    std::string title;
    bool best;
    bool pinned;
    std::string expectedEnd;
    bool cut;
  };
  // The unit has 13 characters, so 12 of them make 156. At about 15 points each, some 23 fit in
  // 355 points, which gives about seven lines.
  const std::string longTitle = classDiscussionLongTitle("行列式的几何意义是有向面积", 12);  // far beyond two lines
  // The spacing differs by case: a pinned mark alone follows two spaces, a best mark one, and with
  // both marks each follows one.
  const Case cases[] = {
      {"短标题", false, false, "短标题", false},
      {"短\n标题", false, true, "短标题  已顶置", false},
      {"短标题", true, false, "短标题 精华", false},
      {longTitle, true, true, "...... 精华 已顶置", true},
      {longTitle, false, false, "......", true},
  };
  for (const Case& c : cases) {
    const std::string shown = cell->getNewTitle(c.best, c.pinned, c.title);
    EXPECT_TRUE(Strings::hasSuffix(shown, c.expectedEnd)) << shown;
    // An uncut title must match as a whole; the suffix check above would also accept extra text in
    // front.
    if (!c.cut) {
      EXPECT_EQ(shown, c.expectedEnd);
      continue;
    }
    const CGFloat height = DiscussScreenParts::textHeight(shown, 15, 355);
    // The bound is three lines, not two, because the cut trades characters for characters and not
    // width for width. An ending wider than the text it replaces can spill a little over.
    EXPECT_LE(height / lineHeight, 3.0) << "cut near two lines: " << shown;
    EXPECT_LT(shown.size(), longTitle.size());
  }
}

// The cut as the row defines it, one character at a time: the first prefix taller
// than two lines of the mark, less the ending's length.
std::string classDiscussionNaiveCut(const std::string& full, const std::string& ending, CGFloat width) {
  // Byte offsets where characters start. UTF-8 continuation bytes have the form 10xxxxxx and are
  // passed over: "a精" gives 0 and 1, and the end offset 4 is added after the loop. With that last
  // entry, starts[n] is the length in bytes of the first n characters.
  std::vector<size_t> starts;
  for (size_t at = 0; at < full.size(); ++at)
    if ((static_cast<unsigned char>(full[at]) & 0xC0) != 0x80) starts.push_back(at);
  starts.push_back(full.size());
  // The limit is twice the measured height of a one-line mark, in the same font size and width as
  // the prefixes, so both sides of the comparison round alike.
  const CGFloat twoLines = 2 * DiscussScreenParts::textHeight("精华", 15, width);
  // n counts characters, and ends at the first prefix over two lines or at the full length. It
  // starts at 1, so full must hold at least one character.
  size_t n = 1;
  while (n < starts.size() - 1 && DiscussScreenParts::textHeight(full.substr(0, starts[n]), 15, width) <= twoLines) ++n;
  // Counted in characters, not bytes: "...... 精华" counts 9 although it takes 13 bytes.
  size_t endingLength = 0;
  for (unsigned char c : ending) endingLength += (c & 0xC0) != 0x80;
  // With n = 50 and an ending of 9, 41 characters stay and the result is 50 long again. At n = 10
  // the test 9 > 9 fails and all 10 stay, which also keeps the unsigned subtraction from wrapping
  // on short prefixes.
  const size_t kept = n - 1 > endingLength ? n - endingLength : n;
  return full.substr(0, starts[kept]) + ending;
}

// Compares the row's cut with the character-by-character one above, with and without a mark, for
// the same 375-point cell and its 355 points of text.
TEST(ClassDiscussionRow, TheCutIsTheFirstPrefixTallerThanTwoLines) {
  UIDriver ui(DeviceProfile::iPhone6());
  auto cell = MyClassDiscussCell::create(UITableViewCellStyleDefault, 375, "discussCell");
  // Three kinds of text that wrap differently: full-width characters, Latin words that break at
  // spaces, and a mixture with a four-byte character.
  const std::string titles[] = {
      classDiscussionLongTitle("行列式的几何意义是有向面积", 5),
      classDiscussionLongTitle("determinant area ", 12),
      classDiscussionLongTitle("二阶 matrix 行列式😀 ", 9),
  };
  for (const std::string& title : titles) {
    // The mark is part of the measured text, so it is appended to the title before the reference
    // cut; the ending then brings it back after the dots.
    EXPECT_EQ(cell->getNewTitle(true, false, title), classDiscussionNaiveCut(title + " 精华", "...... 精华", 355));
    EXPECT_EQ(cell->getNewTitle(false, false, title), classDiscussionNaiveCut(title, "......", 355));
  }
}

// A cut may fall anywhere in the title, yet must never leave half of a surrogate pair.
TEST(ClassDiscussionRow, AnEmojiAcrossTheCutIsKeptOrDroppedWhole) {
  UIDriver ui(DeviceProfile::iPhone6());
  auto cell = MyClassDiscussCell::create(UITableViewCellStyleDefault, 320, "discussCell");
  // Titles of emoji and letters at every offset, so some cut falls inside a pair.
  for (int lead = 0; lead < 4; ++lead) {
    // In UTF-16 the unit is four code units long, two for the emoji and one for each letter. Leads
    // of 0 to 3 therefore shift the pairs through every offset of the unit.
    const std::string title = std::string(static_cast<size_t>(lead), 'a') + classDiscussionLongTitle("😀ab", 60);
    const std::string shown = cell->getNewTitle(false, false, title);
    ASSERT_TRUE(Strings::isValidUtf8(shown)) << lead;
    EXPECT_TRUE(Strings::hasSuffix(shown, "......"));
    // A broken pair replaced by U+FFFD would still be valid UTF-8 and pass the check above, so the
    // replacement character is looked for separately.
    EXPECT_EQ(Strings::toUtf16(shown).find(u'\uFFFD'), std::u16string::npos);
  }
}

// Fills one cell twice, first with a pinned title and a chapter, then with neither, to check both
// the styling and that nothing of the first filling remains.
TEST(ClassDiscussionRow, MarksAreStyledAndTheChapterFollowsTheName) {
  UIDriver ui(DeviceProfile::iPhone6());
  auto cell = MyClassDiscussCell::create(UITableViewCellStyleDefault, 375, "discussCell");
  auto discuss = classDiscussion("期中安排", false, true);
  cell->setData(discuss, "1.1");
  ASSERT_TRUE(cell->contentLab().hasAttributedText());
  const NSAttributedString title = cell->contentLab().attributedText();
  EXPECT_EQ(title.string(), "期中安排  已顶置");
  // The search text starts with one space while the title has two, so the match begins at the
  // second. The smaller grey style must already apply at that position.
  const size_t mark = Strings::rangeOfString(title.string(), " 已顶置").location;
  EXPECT_EQ(NSAttributesFont(title.attributesAtIndex(mark))->pointSize(), 11);
  EXPECT_EQ(NSAttributesColor(title.attributesAtIndex(mark), NSForegroundColorAttributeName),
            UIColor::colorWithRGB255(185, 185, 185));
  EXPECT_EQ(NSAttributesFont(title.attributesAtIndex(0))->pointSize(), 15);
  ASSERT_TRUE(cell->createrAndChapterLab().hasAttributedText());
  EXPECT_EQ(cell->createrAndChapterLab().attributedText().string(), "林晓-来自于1.1章节");
  EXPECT_EQ(cell->lastReplyLab().text(), "") << "no last reply";
  cell->setData(classDiscussion("课程资料", false, false), "");
  // Without a chapter the label goes back to plain text. Had the attributed text stayed, the
  // reused row would still name chapter 1.1.
  EXPECT_FALSE(cell->createrAndChapterLab().hasAttributedText());
  EXPECT_EQ(cell->createrAndChapterLab().text(), "林晓");
}

// The height function and the layout are separate computations that must agree, or rows would clip
// or leave gaps. The test compares them for a reply with nested replies and for a plain one filled
// into the same cell.
TEST(ClassDiscussionReplyRow, HeightsMatchTheLayoutAndARefilledRowKeepsNoOldLabels) {
  UIDriver ui(DeviceProfile::iPhone6());
  auto plain = std::make_shared<DiscussReply>();
  plain->content = "是有向\n面积";
  // Measured without the line break that the reply contains, because the row drops it before
  // measuring and showing the text. The text width is the cell's less 30 points.
  const CGFloat h = CourseApi::getStringHeight("是有向面积", 14, false, 375 - 30);
  // Everything around the text of a reply without nested ones adds up to 85 points.
  EXPECT_EQ(DiscussDetailCell::getDiscussDetailCellHeight(*plain, 375), h + 85);
  auto nested = std::make_shared<DiscussReply>();
  nested->content = "第一层";
  for (const char* text : {"一", "二", "三"}) {
    auto second = std::make_shared<DiscussReply>();
    second->content = text;
    second->user->realName = "林晓";
    second->createtime = "1767405600000";
    nested->replyList.push_back(second);
  }
  auto cell = DiscussDetailCell::create(UITableViewCellStyleDefault, 375, "discussDetailCell");
  cell->setDiscuss(nested, 1);
  // The index counts from 0 and the floor from 1, so index 1 shows #2 and index 9 below shows #10.
  EXPECT_EQ(cell->floorLab().text(), "#2");
  // Each nested reply takes two labels, so three replies make six.
  ASSERT_EQ(cell->replyLabels().size(), 6u);
  const UILabel* lastLine = cell->replyLabels().back();
  // The last label ends 5 points above the bottom of the row.
  EXPECT_EQ(CGRectGetMaxY(lastLine->frame()) + 5, DiscussDetailCell::getDiscussDetailCellHeight(*nested, 375));
  // The labels of nested replies are made per filling, so they are cleared before the cell takes
  // another reply, as for a reused row.
  cell->clearReplyContentLabs();
  cell->setDiscuss(plain, 9);
  EXPECT_TRUE(cell->replyLabels().empty());
  EXPECT_EQ(cell->floorLab().text(), "#10");
  EXPECT_EQ(cell->contentLab().text(), "是有向面积");
  EXPECT_EQ(CGRectGetMaxY(cell->timeView().frame()) + 10, h + 85);
  cell->selectReply();  // no delegate: nothing happens
}

// The row height is 49 points, the title, a gap of 10, the text and another 10. The laid-out cell
// must end at the same place.
TEST(ClassNoticeRow, HeightCountsTitleAndTextWithTheirGaps) {
  UIDriver ui(DeviceProfile::iPhone6());
  Notice notice;
  notice.title = "期中安排";
  notice.content = "期中和期末各占一半，请按时完成作业。";
  notice.senderName = "周以宁";
  notice.createtime = "1767312000000";
  const CGFloat th = DiscussScreenParts::textHeight(notice.title, 18, 355);
  const CGFloat ch = DiscussScreenParts::textHeight(notice.content, 16, 355);
  const CGFloat height = CourseNoticeCell::getNoticeCellHeight(notice, 375);
  EXPECT_DOUBLE_EQ(height, 49 + th + 10 + ch + 10);
  auto cell = CourseNoticeCell::create(UITableViewCellStyleDefault, 375, "noticeCell");
  cell->setData(notice);
  EXPECT_DOUBLE_EQ(CGRectGetMaxY(cell->contentLabel().frame()) + 10, height);
  // Name and time are set from the right: the time ends 10 points from the edge, and the name ends
  // where the time begins.
  EXPECT_DOUBLE_EQ(CGRectGetMaxX(cell->creatorLabel().frame()), cell->timeLabel().frame().origin.x);
  EXPECT_DOUBLE_EQ(CGRectGetMaxX(cell->timeLabel().frame()), 375 - 10);
  Notice untitled;
  untitled.content = notice.content;
  cell->setData(untitled);
  // Without a title the height is only an upper bound: the text must fit in the row but need not
  // fill it.
  EXPECT_LE(CGRectGetMaxY(cell->contentLabel().frame()), CourseNoticeCell::getNoticeCellHeight(untitled, 375));
}

// Checks the decoding of the praise answer, where /u and four hex digits stand for one character.
TEST(ClassDiscussionPraiseText, EscapesBecomeTheirCharacters) {
  struct Case {
    const char* sent;
    // Empty optional means the text could not be decoded, as with /u12zz, whose last two
    // characters are no hex digits. That differs from an empty text, which decodes to an empty
    // string.
    std::optional<std::string> shown;
  };
  const Case cases[] = {
      {"/u70b9/u8d5e/u6210/u529f", std::string("点赞成功")},
      {"say \"/u4f60\"", std::string("say \"你\"")},
      {"a\\r\\nb", std::string("a\r\nb")},  // the literal's own escapes make the line break
      {"/u12zz", std::nullopt},
      {"", std::string("")},
  };
  for (const Case& c : cases) EXPECT_EQ(DiscussDetailViewController::replaceUnicode(c.sent), c.shown) << c.sent;
}

using ClassDiscussionHome = OlderCourseTestHome;

// The screens against the local service, the demo student (or the sample
// teacher) logged in with a course account.
class ClassDiscussionScreens : public ::testing::Test {
 protected:
  // The scratch home, the service and the login have to be ready before a screen exists, as a
  // failed assertion here skips the test body. Stub records are cleared last, so each test starts
  // with none.
  void SetUp() override {
    ASSERT_TRUE(home.ok());
    ASSERT_TRUE(service.ok()) << service.error();
    ASSERT_TRUE(service.logIn());
    navigation = UINavigationController::withRootViewController(std::make_shared<UIViewController>());
    navigation->setNavigationBarHidden(true);
    ui.window().setRootViewController(navigation);
    ui.advance(0.1);
    RecordingScreenStub::clearRecords();
  }
  // Closes from the top down: the alert, a presented screen, then the pushed ones. The half second
  // lets this finish while the service and the scratch home still exist.
  void TearDown() override {
    if (UIAlertView* alert = UIAlertView::visibleAlert()) alert->dismissWithClickedButtonIndex(0, false);
    if (navigation->presentedViewController()) navigation->topViewController()->dismissViewControllerAnimated(false);
    navigation->popToRootViewControllerAnimated(false);
    ui.advance(0.5);
  }
  // Replaces the student's login from SetUp with the teacher's and writes an account entry with
  // role 1, which the composer reads to choose its publish button. Call it before the screen is
  // made.
  void logInTeacher() {
    ASSERT_TRUE(service.logIn("newcomer", "join2026"));
    AppState::shared().updateUserInfor(
        [](User_Infor& user) { user.dictAccountInfo = {{"qm_veldo", {{"uid", "v-80003"}, {"roleid", "1"}}}}; });
  }
  // Waits for a condition by turns of the main run loop, where answers arrive, and of the UI
  // clock, which moves animations. It gives up after 60 seconds of real time. The condition is
  // called many times, so it must not change anything.
  bool until(const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!done() && std::chrono::steady_clock::now() < end) {
      RunLoop::main().runUntil(done, 0.05);
      ui.advance(0.05);
    }
    return done();
  }
  // A course with the single chapter n-2, shown as 1.1. Type 0 gives a studied course,
  // Course::kTaught a taught one.
  static std::shared_ptr<Course> sampleCourse(int64_t type) {
    auto course = std::make_shared<Course>();
    course->ID = "c-901";
    course->courseType = type;
    auto chapter = std::make_shared<Chapter>();
    chapter->ID = "n-2";
    chapter->indexString = "1.1";
    course->chapterList.push_back(chapter);
    return course;
  }
  static std::shared_ptr<Clazz> sampleClazz(const std::string& id = "k-101") {
    auto clazz = std::make_shared<Clazz>();
    clazz->ID = id;
    return clazz;
  }
  // Pushes a screen and lets it settle. The returned pointer owns nothing: it is good only while
  // the stack or a shared pointer keeps the screen, so tests whose publishing may pop the screen
  // take a shared pointer first.
  template <class Screen>
  Screen* push(const std::shared_ptr<Screen>& screen) {
    navigation->pushViewController(screen, false);
    ui.advance(0.3);
    return screen.get();
  }
  // An empty result means no alert is up, or one without a message.
  std::string alertMessage() const {
    UIAlertView* alert = UIAlertView::visibleAlert();
    return alert ? alert->message() : "";
  }
  void closeAlert() {
    if (UIAlertView* alert = UIAlertView::visibleAlert()) alert->dismissWithClickedButtonIndex(0, false);
    ui.advance(0.5);
  }
  // A missing list gives no titles, so a test can compare without checking for null first.
  static std::vector<std::string> titles(const DiscussList* list) {
    std::vector<std::string> out;
    if (list)
      for (const auto& each : *list) out.push_back(each->title);
    return out;
  }

  UIDriver ui{DeviceProfile::iPhone6()};
  ClassDiscussionHome home;
  LocalServiceFixture service{"qm-class-discussions"};
  std::shared_ptr<UINavigationController> navigation;
};

// The screen keeps two lists, and the flag in its calls picks one: true for the best, false for
// all. Switching must show the list already held, without waiting for an answer.
TEST_F(ClassDiscussionScreens, SwitchingShowsTheChosenListAtOnceAndAsksNoListTwice) {
  auto screen = MyClassDiscussViewController::initWithCourse(sampleCourse(0), sampleClazz(), nullptr, 0);
  navigation->pushViewController(screen, false);
  auto* list = screen.get();
  // Asking for the view starts both requests. The push helper is not used here because its 0.3
  // seconds could let an answer in before the switch.
  ASSERT_TRUE(list->view());
  ASSERT_TRUE(list->isLoading(true));
  // Best before the first answer: the best list is already on its way.
  list->showEssenceOrAll();
  EXPECT_EQ(list->requestsSent(true), 1);
  ASSERT_TRUE(until([&] { return list->answersCame(true) == 1 && list->answersCame(false) == 1; }));
  EXPECT_EQ(titles(list->shownList()), std::vector<std::string>{"行列式的几何意义"});
  EXPECT_EQ(list->tableView().numberOfRowsInSection(0), 1);
  EXPECT_TRUE(list->essenceButton().isSelected());
  ui.screenshot(screenshotPath("class-discussion-best.png", "qm-class-discussion"));
  // Two fast switches: the table follows each at once and ends on the second.
  list->showEssenceOrAll();
  // No run loop turn lies between the switch and this check, so the two rows can only come from
  // the list already held.
  EXPECT_EQ(list->tableView().numberOfRowsInSection(0), 2) << "all discussions at once";
  list->showEssenceOrAll();
  EXPECT_EQ(list->tableView().numberOfRowsInSection(0), 1);
  // Once both lists are idle, any late answer has arrived. The shown list must still be the best
  // one, so an answer for the other list has not replaced it.
  ASSERT_TRUE(until([&] { return !list->isLoading(true) && !list->isLoading(false); }));
  EXPECT_EQ(titles(list->shownList()), std::vector<std::string>{"行列式的几何意义"});
  list->showEssenceOrAll();
  ASSERT_TRUE(until([&] { return !list->isLoading(false); }));
  EXPECT_EQ(list->tableView().numberOfRowsInSection(0), 2);
  ui.screenshot(screenshotPath("class-discussion-all.png", "qm-class-discussion"));
}

// Opens the list for one chapter and follows the chapter's id through the request, the row's label
// and the composer's selection.
TEST_F(ClassDiscussionScreens, AChaptersListSendsItsIdAndTheComposerStartsWithIt) {
  auto course = sampleCourse(0);
  auto* list = push(MyClassDiscussViewController::initWithCourse(course, sampleClazz(), course->chapterList[0], 0));
  ASSERT_TRUE(until([&] { return list->answersCame(false) == 1; }));
  EXPECT_EQ(titles(list->shownList()), std::vector<std::string>{"行列式的几何意义"}) << "only the chapter's";
  auto* row = dynamic_cast<MyClassDiscussCell*>(
      list->tableView().cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)));
  ASSERT_NE(row, nullptr);
  ASSERT_TRUE(row->createrAndChapterLab().hasAttributedText());
  // The 1.1 is the indexString of the sample chapter.
  EXPECT_EQ(row->createrAndChapterLab().attributedText().string(), "林晓-来自于1.1章节");
  list->newDiscussAction();
  ui.advance(0.5);
  auto* composer = dynamic_cast<DiscussNewViewController*>(navigation->topViewController());
  ASSERT_NE(composer, nullptr);
  EXPECT_EQ(composer->selectedIds(), std::vector<std::string>{"n-2"});
}

TEST_F(ClassDiscussionScreens, TheBottomBarMovesOnlyForATallList) {
  auto* list = push(MyClassDiscussViewController::initWithCourse(sampleCourse(0), sampleClazz(), nullptr, 0));
  // The bar's resting place; each drag below is compared with it.
  const CGFloat shownY = list->bottomBar().frame().origin.y;
  // Calls the list's scroll handlers directly with a scroll view of its own, 500 points high. The
  // start offset has to be set before the begin call, since the travel is measured from there. The
  // half second lets the bar finish moving.
  auto drag = [&](CGFloat contentHeight, CGFloat from, CGFloat to) {
    UIScrollView scroll(CGRectMake(0, 0, 375, 500));
    scroll.setContentSize(CGSizeMake(375, contentHeight));
    scroll.setContentOffset(CGPointMake(0, from));
    list->scrollViewWillBeginDragging(scroll);
    scroll.setContentOffset(CGPointMake(0, to));
    list->scrollViewDidScroll(scroll);
    ui.advance(0.5);
  };
  // 300 points of content fit in the 500-point view, so the bar stays however far the drag goes.
  drag(300, 0, 40);
  EXPECT_EQ(list->bottomBar().frame().origin.y, shownY) << "a short list keeps its bar";
  drag(3000, 100, 104);
  EXPECT_EQ(list->bottomBar().frame().origin.y, shownY) << "4 points are not enough";
  // Travel of 30 points up the list lowers the bar by 44, out of the way. The drag after it goes
  // back 70 points and brings the bar up again.
  drag(3000, 100, 130);
  EXPECT_EQ(list->bottomBar().frame().origin.y, shownY + 44);
  drag(3000, 130, 60);
  EXPECT_EQ(list->bottomBar().frame().origin.y, shownY);
}

// The topic is the target until a reply is chosen, and a chosen reply stays the target. The
// topic's count grows only for replies to the topic itself.
TEST_F(ClassDiscussionScreens, RepliesGoToTheChosenTargetAndOnlyTopicRepliesCount) {
  auto lonely = std::make_shared<Discuss>();
  lonely->ID = "d-2";
  lonely->title = "课程资料";
  lonely->content = "哪里下载？";
  auto* detail = push(DiscussDetailViewController::initWithCourse(sampleCourse(0), sampleClazz(), lonely));
  ASSERT_TRUE(until([&] { return detail->loadsAnswered() == 1; }));
  // Row 0 is the topic itself, so one row means no replies and the first reply is row 1.
  EXPECT_EQ(detail->tableView().numberOfRowsInSection(0), 1);
  auto* topic = dynamic_cast<DiscussCell*>(detail->tableView().cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)));
  ASSERT_NE(topic, nullptr);
  EXPECT_EQ(topic->floorLab().text(), "#1");
  // To the topic: the count rises at once.
  detail->replyField().setText("在课程主页");
  detail->sendAction();
  ASSERT_TRUE(until([&] { return detail->repliesAnswered() == 1; }));
  EXPECT_EQ(lonely->replyCount, 1);
  // The count rises with the answer, but the new row comes only with the reload after it, so the
  // row is awaited separately.
  ASSERT_TRUE(until([&] { return detail->tableView().numberOfRowsInSection(0) == 2; }));
  EXPECT_EQ(detail->replyField().text(), "");
  // To that reply, twice without choosing again: both land under it, the count stays.
  auto* reply = dynamic_cast<DiscussDetailCell*>(
      detail->tableView().cellForRowAtIndexPath(NSIndexPath::indexPathForRow(1, 0)));
  ASSERT_NE(reply, nullptr);
  ui.tap(reply->replyButton());
  ui.advance(0.3);
  EXPECT_EQ(detail->currReplyIndex(), 1);
  for (const char* text : {"谢谢", "找到了"}) {
    detail->replyField().setText(text);
    // The counter runs on across sends, so each round waits for one more than before. It also
    // waits for the reload to end, so that the next text is not sent in the middle of it.
    const int64_t before = detail->repliesAnswered();
    detail->sendAction();
    ASSERT_TRUE(until([&] { return detail->repliesAnswered() == before + 1 && !detail->isLoadingData(); }));
  }
  EXPECT_EQ(lonely->replyCount, 1);
  // One reply to the topic with two below it. The pointer is tested first because the condition
  // may run before the reloaded data is there.
  ASSERT_TRUE(until([&] {
    return detail->discussReply() && detail->discussReply()->replyList.size() == 1 &&
           detail->discussReply()->replyList[0]->replyList.size() == 2;
  }));
  ui.screenshot(screenshotPath("class-discussion-detail.png", "qm-class-discussion"));
  // Blank text: nothing is sent.
  detail->replyField().setText(" \n ");
  detail->sendAction();
  // One reply to the topic and two below it make three; the blank text adds none.
  EXPECT_EQ(detail->repliesAnswered(), 3);
}

// Praise is limited twice: the screen drops a second call while one is in flight, and the service
// answers a repeated one without counting it.
TEST_F(ClassDiscussionScreens, ASecondPraiseInFlightIsIgnoredAndARefusedReplyAlerts) {
  auto topic = std::make_shared<Discuss>();
  topic->ID = "d-1";
  topic->title = "行列式的几何意义";
  auto* detail = push(DiscussDetailViewController::initWithCourse(sampleCourse(0), sampleClazz(), topic));
  ASSERT_TRUE(until([&] { return detail->loadsAnswered() == 1; }));
  detail->praise(topic);
  // Called with no run loop turn in between, so the first praise is certain to be still
  // unanswered.
  detail->praise(topic);
  ASSERT_TRUE(until([&] { return detail->praisesAnswered() == 1; }));
  // Leaves time for a second answer to arrive if a second request had gone out.
  ui.advance(0.5);
  EXPECT_EQ(detail->praisesAnswered(), 1);
  EXPECT_EQ(topic->praiseCount, 1);
  ASSERT_EQ(topic->praiseList.size(), 1u);
  EXPECT_EQ(detail->lastToast(), "点赞成功");
  // Once the first is answered the screen sends again. The answer is now that it was praised
  // before, and the count stays at 1.
  detail->praise(topic);
  ASSERT_TRUE(until([&] { return detail->praisesAnswered() == 2; }));
  EXPECT_EQ(detail->lastToast(), "已赞过");
  EXPECT_EQ(topic->praiseCount, 1);
  // A class the user does not belong to: the reply is refused.
  auto* stranger = push(DiscussDetailViewController::initWithCourse(sampleCourse(0), sampleClazz("k-201"), topic));
  ASSERT_TRUE(until([&] { return stranger->loadsAnswered() == 1; }));
  stranger->replyField().setText("路过");
  stranger->sendAction();
  ASSERT_TRUE(until([&] { return stranger->repliesAnswered() == 1; }));
  EXPECT_EQ(alertMessage(), "连接服务器出错，请稍后重试");
  // The text survives a refused reply, so the user can send it again; after an accepted one the
  // field is emptied.
  EXPECT_EQ(stranger->replyField().text(), "路过");
}

// The title is checked before the text, and white space alone counts as empty in both. What passes
// is sent with the blanks around it removed.
TEST_F(ClassDiscussionScreens, TheComposerChecksCutsAndSendsByRole) {
  auto clazz = sampleClazz();
  auto* composer = push(DiscussNewViewController::initWithCourse(sampleCourse(0), clazz, std::nullopt));
  ASSERT_NE(composer->askTeacherSwitch(), nullptr) << "a studied course asks the teacher";
  EXPECT_EQ(composer->bottomPublishButton(), nullptr);
  ASSERT_NE(composer->titleBarPublishButton(), nullptr);
  composer->titleField().setText(" \n ");
  composer->contentView().setText("内容");
  composer->publishAction();
  EXPECT_EQ(alertMessage(), "请输入主题");
  closeAlert();
  composer->titleField().setText("  期中复习 \n");
  composer->contentView().setText("\n");
  composer->publishAction();
  EXPECT_EQ(alertMessage(), "请输入内容");
  closeAlert();
  ui.screenshot(screenshotPath("class-discussion-composer-student.png", "qm-class-discussion"));
  composer->contentView().setText("  第三章怎么复习？ ");
  composer->askTeacherSwitch()->setOn(true);
  // Publishing pops the composer and the stack lets go of it. This pointer keeps it alive, so the
  // comparison below is against a living screen.
  auto held = std::static_pointer_cast<DiscussNewViewController>(composer->sharedController());
  composer->publishAction();
  ASSERT_TRUE(until([&] { return navigation->topViewController() != held.get(); })) << "popped after publishing";
  auto* list = push(MyClassDiscussViewController::initWithCourse(sampleCourse(0), clazz, nullptr, 0));
  ASSERT_TRUE(until([&] { return list->answersCame(false) == 1; }));
  // front() on an empty list is undefined, so this has to stop the test first.
  ASSERT_FALSE(titles(list->shownList()).empty());
  EXPECT_EQ(titles(list->shownList()).front(), "期中复习") << "the cut title reached the service";
}

// The counterpart of the student's composer: no question switch or label, and a publish button at
// the bottom in place of the one in the title bar.
TEST_F(ClassDiscussionScreens, ATaughtCourseSendsAsTeacherWithoutTheAskSwitch) {
  logInTeacher();
  auto* composer = push(DiscussNewViewController::initWithCourse(sampleCourse(Course::kTaught), sampleClazz(), std::nullopt));
  EXPECT_EQ(composer->askTeacherSwitch(), nullptr);
  EXPECT_EQ(composer->askTeacherLabel(), nullptr);
  ASSERT_NE(composer->bottomPublishButton(), nullptr);
  EXPECT_EQ(composer->titleBarPublishButton(), nullptr) << "role 1 has no title-bar button";
  ui.screenshot(screenshotPath("class-discussion-composer-teacher.png", "qm-class-discussion"));
  composer->titleField().setText("作业说明");
  composer->contentView().setText("本周交第一章");
  auto held = std::static_pointer_cast<DiscussNewViewController>(composer->sharedController());
  composer->publishAction();
  // The progress display goes away when the answer has been handled, so only then does succeed()
  // tell the result.
  ASSERT_TRUE(until([&] { return !held->hud(); }));
  EXPECT_TRUE(held->succeed()) << "the service accepts \"t\" from the class's teacher only";
}

// A captcha demand is neither success nor failure: the verification screen comes up in place of an
// alert, and the composer underneath keeps its texts for the next attempt.
TEST_F(ClassDiscussionScreens, ACaptchaDemandKeepsTheTextsAndPublishingAfterSolvingSucceeds) {
  // Joined at once, so the service already demands a captcha when the composer publishes.
  std::thread([] { HttpClient::shared().send(HttpRequest("http://mooc.client.test/verify/demand")); }).join();
  auto* composer = push(DiscussNewViewController::initWithCourse(sampleCourse(0), sampleClazz(), std::nullopt));
  composer->titleField().setText("验证后发布");
  composer->contentView().setText("内容");
  composer->publishAction();
  ASSERT_TRUE(until([&] { return !composer->hud(); }));
  ASSERT_NE(composer->presentedViewController(), nullptr);
  EXPECT_EQ(ScreenMakers::nameOf(*composer->presentedViewController()), "VerificationCodeViewController");
  EXPECT_EQ(UIAlertView::visibleAlert(), nullptr) << "no failure alert";
  EXPECT_EQ(composer->titleField().text(), "验证后发布");
  composer->dismissViewControllerAnimated(false);
  ui.advance(0.5);
  // Lifts the demand at the service directly, in place of typing the code into the screen closed
  // above.
  std::thread([] { HttpClient::shared().send(HttpRequest("http://mooc.client.test/verify/unlock?ucode=k7p2")); }).join();
  auto held = std::static_pointer_cast<DiscussNewViewController>(composer->sharedController());
  // Nothing is typed again: this sends the title and text kept from the first attempt.
  composer->publishAction();
  ASSERT_TRUE(until([&] { return !held->hud(); }));
  EXPECT_TRUE(held->succeed());
}

// Checks the receivers for one class and for all, and that a refused notice leaves the composer
// open for another try.
TEST_F(ClassDiscussionScreens, TheNoticeGoesToOneOrEveryClassAndAStudentsIsRefused) {
  logInTeacher();
  auto course = sampleCourse(Course::kTaught);
  // Only k-101 is the teacher's, so sending to both classes is refused while sending to the first
  // alone succeeds.
  course->clazzList = {sampleClazz("k-101"), sampleClazz("k-102")};
  auto screen = std::make_shared<PublishNoticeViewController>();
  screen->setCourse(course);
  screen->setClazz(course->clazzList[0]);
  auto* notice = push(screen);
  notice->titleField().setText(" ");
  notice->contentView().setText("内容");
  notice->publishAction();
  EXPECT_EQ(alertMessage(), "请输入标题");
  closeAlert();
  notice->titleField().setText("期末");
  notice->contentView().setText("  ");
  notice->publishAction();
  EXPECT_EQ(alertMessage(), "请输入内容");
  closeAlert();
  // Takes a whole editing turn: focus, text, keyboard away. The placeholder is checked after the
  // end of editing.
  notice->contentView().becomeFirstResponder();
  notice->contentView().setText("周五考试");
  notice->hideKeyboard();
  EXPECT_TRUE(notice->placeholderLabel().isHidden()) << "a text hides the placeholder";
  notice->clickAllClazzBtn();
  ui.screenshot(screenshotPath("class-discussion-notice-composer.png", "qm-class-discussion"));
  notice->publishAction();
  // The receivers are fixed when the notice is sent, so they can be read before any answer.
  EXPECT_EQ(notice->lastReceivers(), (std::vector<std::string>{"k-101", "k-102"}));
  ASSERT_TRUE(until([&] { return !notice->hud(); }));
  EXPECT_FALSE(notice->succeed()) << "k-102 is no class of the teacher";
  EXPECT_EQ(alertMessage(), "连接服务器出错，请稍后重试");
  closeAlert();
  // The button is a toggle: this second press goes back to the single class set on the screen,
  // k-101.
  notice->clickAllClazzBtn();
  // Held this time because an accepted notice may close the screen; after the refusal above it was
  // still on the stack.
  auto held = std::static_pointer_cast<PublishNoticeViewController>(notice->sharedController());
  notice->publishAction();
  EXPECT_EQ(held->lastReceivers(), std::vector<std::string>{"k-101"});
  ASSERT_TRUE(until([&] { return !held->hud(); }));
  EXPECT_TRUE(held->succeed());
}

}  // namespace class_discussions_test
