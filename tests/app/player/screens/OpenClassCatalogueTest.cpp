// The open-class catalogue against a loopback service: the root's tab bar, the
// recommended pages, the play history over the video store, the search and the
// lessons by category with their chooser and search field.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "app/academic/data/records/recentPlayInfo.h"
#include "app/academic/data/records/videoInfo.h"
#include "app/academic/screens/search/academicSearchbar.h"
#include "app/academic/data/store/fvVideoSqlite.h"
#include "app/foundation/state/webAppSqlite.h"
#include "app/openclass/data/records/OpenClassScreenRequests.h"
#include "app/openclass/screens/OpenClassCategoryView.h"
#include "app/openclass/screens/OpenClassRequests.h"
#include "app/openclass/screens/OpenClassRootController.h"
#include "app/openclass/screens/OpenClassScreens.h"
#include "app/openclass/screens/RecommendedVideoController.h"
#include "app/openclass/screens/VideoHistoryCell.h"
#include "app/openclass/screens/VideoLessonCell.h"
#include "app/openclass/screens/VideoLessonController.h"
#include "app/openclass/screens/VideoPlayHistoryController.h"
#include "app/openclass/screens/VideoSearchController.h"
#include "app/player/screens/downloads/VideoDownloadController.h"
#include "app/player/data/records/VideoLessonModel.h"
#include "app/player/screens/movie/MoviePlayerEpisodes.h"
#include "app/player/screens/movie/MoviePlayerViewController.h"
#include "app/player/screens/movie/PlayerScreens.h"
#include "app/widgets/LoadView.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/Shutdown.h"
#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/media/player/FakeMoviePlayerBackend.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIPageControl.h"
#include "platform/ui/UIWindow.h"
#include "tests/app/foundation/StoreTestHome.h"
#include "tests/support/FakeService.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/SettingsOverride.h"
#include "tests/support/UIDriver.h"
#include "tests/support/VirtualClockTest.h"

namespace {

// Later checks spell these texts out: 青川大学 after 学校：, 3 after 课时：, and the summary and instructors
// in the player's course introduction. Changing one here means changing them there.
Json openClassTestLesson(int64_t id, const std::string& name) {
  return {{"videoid", id},          {"videoname", name}, {"lecturer", "周明远"},
          {"instructors", "中文系教授。"}, {"college", "青川大学"}, {"period", 3},
          {"summary", name + "的课程简介。"}, {"videocover", ""}, {"videobigcover", ""}};
}

// `count` lessons from id `first`, in the open-class envelope with a page count.
Json openClassTestPage(int64_t first, int64_t count, int64_t pageCount, const std::string& prefix = "课程") {
  // Starting from Json::array() makes a count of 0 an empty list in the reply instead of null.
  Json list = Json::array();
  for (int64_t i = 0; i < count; ++i) list.push_back(openClassTestLesson(first + i, prefix + std::to_string(first + i)));
  Json msg{{"list", list}};
  // A negative pageCount leaves the field out of the reply, while 0 is still sent as a number.
  if (pageCount >= 0) msg["pageCount"] = pageCount;
  return {{"result", 1}, {"msg", msg}};
}

// Gives each test its own service, store home, settings, fake player and window. SetUp builds them
// from the ground up and TearDown lets them go in the opposite order, screens first, so that no
// screen is left running on a store or settings that have already gone.
class OpenClassCatalogueTest : public VirtualClockTest {
 protected:
  void SetUp() override {
    VirtualClockTest::SetUp();
    home_ = std::make_unique<StoreTestHome>();
    Json hosts = SettingsOverride::serviceHostsAt(service_.baseUrl());
    // Points the player's own host setting at the same loopback service. The assignment replaces
    // whatever stood under that parent key, so it has to come before the override is made from
    // hosts.
    hosts[MoviePlayerEpisodes::kSettingsParentKey] = {{MoviePlayerEpisodes::kMobileApiHostKey, service_.baseUrl()}};
    settings_ = std::make_unique<SettingsOverride>(hosts, std::vector<std::string>{"images"});
    fakes_ = std::make_unique<FakeMoviePlayerBackends>(FakeMovieScript::movie(300));
    // The search words' table, as the start-up makes it.
    webAppSqlite words;
    // A failed ASSERT leaves SetUp at once. GoogleTest then skips the test body but still runs
    // TearDown, which therefore has to work with nav_ and ui_ still null.
    ASSERT_TRUE(words.createWebAppSqlite());
    ASSERT_TRUE(words.createTableSearchHistoryList());
    PlayerScreens::install();  // the lessons open the player by name
    ui_ = std::make_unique<UIDriver>();
  }
  void TearDown() override {
    while (UIAlertView::visibleAlert()) UIAlertView::visibleAlert()->dismissWithClickedButtonIndex(0, false);
    // The player is found through nav_, so its leaving work has to run before nav_ is reset below.
    if (auto* player = presentedPlayer()) player->worksToDoBeforeGoback();
    // The makers are registered through static calls and would outlive the fixture; taking them
    // out by name keeps one test's screens from being made in the next.
    for (const char* name : {MoviePlayerRequest::kScreen, PlayerScreens::kVideoDownloadController, "AudioPlayerViewController"})
      ScreenMakers::removeMaker(name);
    nav_.reset();
    ui_.reset();
    fakes_.reset();
    settings_.reset();
    home_.reset();
    VirtualClockTest::TearDown();
  }

  // The screen shown on a navigation stack in the window.
  void show(const std::shared_ptr<UIViewController>& screen) {
    // Each call builds a new stack and drops the fixture's hold on the one before. A screen that
    // the test itself still points to lives on, which the shutdown test uses to have two screens
    // loading at once.
    nav_ = std::make_shared<UINavigationController>();
    nav_->setViewControllers({screen});
    nav_->setNavigationBarHidden(true);
    ui_->window().setRootViewController(nav_);
    ui_->advance(0.1);
  }
  MoviePlayerViewController* presentedPlayer() const {
    if (!nav_) return nullptr;
    // Climbs from the stack through each presented controller to the topmost one. If that is not a
    // movie player, the cast gives null, so the tests use this both to get the player and to check
    // that it has gone.
    UIViewController* shown = nav_.get();
    while (shown && shown->presentedViewController()) shown = shown->presentedViewController();
    return dynamic_cast<MoviePlayerViewController*>(shown);
  }
  std::string alertMessage() const {
    // Without an alert the text is empty, so a missing alert shows up as a failed comparison and
    // not as a crash.
    auto* alert = UIAlertView::visibleAlert();
    return alert ? alert->message() : "";
  }
  // Runs the main loop so that answers and callbacks can arrive. The result tells whether the
  // condition was met, so callers put it in ASSERT_TRUE before they read what they waited for.
  bool until(const std::function<bool()>& done) { return RunLoop::main().runUntil(done); }
  // An ASSERT that fails in here returns from this helper only; the calling test is marked as
  // failed but carries on.
  static void saveRecord(const std::string& key, const std::string& name, int lecture, int seconds) {
    recentPlayInfo row;
    row.m_series_id = key;
    row.m_series_name = name;
    row.m_video_id = key + "-v";
    // The same video name for every record; it becomes visible in the history only where the
    // series name is empty.
    row.m_video_name = "第一讲 绪论";
    // Counted from 0: a record saved with lecture 1 is shown as 第2讲.
    row.m_current_play = lecture;
    row.m_current_playtime = seconds;
    fvVideoSqlite store;
    ASSERT_TRUE(store.createFVVideoSqlite());
    ASSERT_TRUE(store.createTablePlayList());
    ASSERT_TRUE(store.saveInforToPlayList(row));
    Clock::advanceVirtual(1);  // the next record is newer
  }

  // TearDown does not reset the service. As the first member declared here it is destroyed after
  // the others, so handlers registered with it can outlive a test's local variables and must own
  // what they capture.
  FakeService service_;
  std::unique_ptr<StoreTestHome> home_;
  std::unique_ptr<SettingsOverride> settings_;
  std::unique_ptr<FakeMoviePlayerBackends> fakes_;
  std::unique_ptr<UIDriver> ui_;
  std::shared_ptr<UINavigationController> nav_;
};

// --- the root ---

TEST_F(OpenClassCatalogueTest, TheRootShowsATabBarOnlyWithATitlePerChild) {
  // Makes new controllers on each call: a view controller has one parent, and the two roots in
  // this test must not share their children.
  const auto children = [] {
    std::vector<std::shared_ptr<UIViewController>> list;
    for (int i = 0; i < 4; ++i) list.push_back(std::make_shared<UIViewController>());
    return list;
  };
  // Three titles for four children: the root goes without a tab bar but still takes all the
  // children and shows the first one.
  auto missingTitle = OpenClassRootController::initWithControllers(children(), {"推荐", "讲堂", "下载"});
  show(missingTitle);
  EXPECT_EQ(missingTitle->tabBar(), nullptr);
  EXPECT_EQ(missingTitle->currentController(), missingTitle->childViewControllers()[0].get());
  EXPECT_EQ(missingTitle->childViewControllers().size(), 4u);

  auto root = OpenClassRootController::initWithControllers(children(), {"推荐", "讲堂", "下载", "播放记录"});
  // Two images for four tabs. Tabs 0 and 1 get theirs, and tabs 2 and 3 must go without one
  // instead of reading past the end of the list.
  root->setImagesNormal({"class_hot_gray.png", "class_all_gray.png"});
  root->setImagesSelected({"class_hot_blue.png", "class_all_blue.png"});
  show(root);
  ASSERT_NE(root->tabBar(), nullptr);
  const auto& buttons = root->tabButtons();
  ASSERT_EQ(buttons.size(), 4u);
  EXPECT_TRUE(buttons[0]->isSelected());
  EXPECT_NE(buttons[1]->imageForState(UIControlStateNormal), nullptr);
  EXPECT_EQ(buttons[2]->imageForState(UIControlStateNormal), nullptr) << "the image lists are shorter";
  EXPECT_EQ(buttons[3]->titleForState(UIControlStateNormal), "播放记录");
  // The buttons are spread evenly over the bar.
  const CGFloat gap = buttons[0]->frame().origin.x;
  // The left margin is the measure: the space between two neighbours and the right margin must
  // equal it, to within half a point. Four buttons of one row thus leave five equal gaps.
  EXPECT_NEAR(buttons[1]->frame().origin.x - CGRectGetMaxX(buttons[0]->frame()), gap, 0.5);
  EXPECT_NEAR(root->tabBar()->bounds().size.width - CGRectGetMaxX(buttons[3]->frame()), gap, 0.5);
  const auto& child = root->childViewControllers();
  EXPECT_EQ(child[0]->view()->frame().size.height, root->view()->bounds().size.height - 44);
  ui_->tap(*buttons[2]);
  EXPECT_EQ(root->currentController(), child[2].get());
  EXPECT_TRUE(buttons[2]->isSelected());
  EXPECT_FALSE(buttons[0]->isSelected());
  // The child left behind is taken out of the view tree, not just covered, and gets its
  // disappearance, so one child at a time counts as visible.
  EXPECT_EQ(child[0]->view()->superview(), nullptr);
  EXPECT_TRUE(child[2]->isVisible());
  EXPECT_FALSE(child[0]->isVisible());
  ui_->tap(*buttons[2]);
  EXPECT_EQ(root->currentController(), child[2].get()) << "the selected tab again changes nothing";
}

// --- recommended lessons ---

TEST_F(OpenClassCatalogueTest, RecommendedLessonsRetryAfterAFailureAndPageWithTheDots) {
  // Neither the status nor the body is usable, so the screen has to offer a reload instead of
  // taking the answer for an empty list.
  service_.onText("/apis/video/videoRecoms.jspx", "not json", 500);
  auto screen = std::make_shared<RecommendedVideoController>();
  show(screen);
  ASSERT_TRUE(until([&] { return screen->reloadView() != nullptr; }));
  const auto asked = service_.lastRequest("/apis/video/videoRecoms.jspx");
  EXPECT_EQ(asked.queryValue("page"), "1");
  EXPECT_EQ(asked.queryValue("pageSize"), "100");
  EXPECT_EQ(screen->reloadView()->noticeLabel().text(), "点击屏幕 重新加载");
  // A failure shows the picture and can be tapped; an empty but valid answer hides the picture and
  // disables the view, as a later test checks.
  EXPECT_FALSE(screen->reloadView()->noticeImage().isHidden());

  Json page = openClassTestPage(9101, 3, 1, "推荐课程");
  // Only the first lesson is changed, so the second keeps its generated id 9102. The 600 letters
  // are far more than the label can hold, which brings the cutting of the summary into play.
  page["msg"]["list"][0]["videoname"] = "古典诗词十讲";
  page["msg"]["list"][0]["summary"] = std::string(600, 'x');
  // Registering the path again replaces the failing answer. This has to happen before the tap,
  // which sends the second request.
  service_.onJson("/apis/video/videoRecoms.jspx", page);
  ui_->tap(*screen->reloadView());
  ASSERT_TRUE(until([&] { return screen->dataItems().size() == 3; }));
  ui_->advance(2);
  EXPECT_EQ(screen->reloadView(), nullptr);
  // One dot for each lesson, not for each page of the service: the reply has a pageCount of 1 but
  // three lessons.
  EXPECT_EQ(screen->pageControl().numberOfPages(), 3);
  EXPECT_FALSE(screen->pageControl().isUserInteractionEnabled());
  auto* first = screen->pageAt(0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->labelWithTag(RecommendedVideoViewItem::kNameTag)->text(), "古典诗词十讲");
  EXPECT_EQ(first->labelWithTag(RecommendedVideoViewItem::kSchoolTag)->text(), "学校：青川大学");
  EXPECT_EQ(first->labelWithTag(RecommendedVideoViewItem::kLecturesTag)->text(), "课时：3");
  // A long summary shows whole lines only.
  UILabel* summary = first->labelWithTag(RecommendedVideoViewItem::kSummaryTag);
  const CGFloat line = summary->font()->lineHeight();
  const double lines = summary->frame().size.height / line;
  // The label's height must be a whole number of line heights. With a line of 20, a height of 100
  // gives 5 and passes, while 110 gives 5.5 and would show half a line. The tolerance covers
  // rounding only.
  EXPECT_NEAR(lines, std::round(lines), 1e-6);
  EXPECT_LE(summary->frame().size.height, screen->contentView().bounds().size.height - 333);
  EXPECT_TRUE(ui_->screenshot(screenshotPath("open-class-recommended.png")));

  // The second page, swiped to; its play button opens the player on its lesson.
  const CGFloat width = screen->contentView().bounds().size.width;
  screen->contentView().setContentOffset(CGPointMake(width, 0));
  // Setting the offset moves the content but is not a swipe, so the end of the scrolling is
  // reported by hand. The screen then works out the page from the offset: one width is page 1,
  // counted from 0.
  screen->scrollViewDidEndDecelerating(screen->contentView());
  EXPECT_EQ(screen->pageControl().currentPage(), 1);
  ui_->tap(screen->pageAt(1)->playButton());
  ui_->advance(1);
  auto* player = presentedPlayer();
  ASSERT_NE(player, nullptr);
  // Page 1 holds the second lesson, 9101 + 1. The service sends the id as a number and the request
  // keeps it as text.
  EXPECT_EQ(player->request().openClassInfo->lessonID, "9102");
  EXPECT_TRUE(player->request().canDownload);
  player->goBack();
  ui_->advance(1);
  ASSERT_EQ(presentedPlayer(), nullptr);
  EXPECT_EQ(screen->contentView().contentOffset().x, width) << "the page shown when the player opened";
}

// The lessons can come before the screen has its final height (its tab sets the
// frame later): the pages follow it, the play button above the dots.
TEST_F(OpenClassCatalogueTest, RecommendedPagesFollowAHeightSetAfterTheirAnswer) {
  service_.onJson("/apis/video/videoRecoms.jspx", openClassTestPage(9101, 3, 1, "推荐课程"));
  auto screen = std::make_shared<RecommendedVideoController>();
  show(screen);
  // The pages must exist before the height changes. Built afterwards, they would have the final
  // height from the start and the test would prove nothing.
  ASSERT_TRUE(until([&] { return screen->dataItems().size() == 3; }));
  CGRect frame = screen->view()->frame();
  frame.size.height -= 80;
  screen->view()->setFrame(frame);
  // Carries out the pending layout now, so that the frames read below are already the new ones.
  screen->view()->layoutIfNeeded();
  const CGFloat height = screen->contentView().bounds().size.height;
  for (size_t i = 0; i < 3; ++i) {
    auto* page = screen->pageAt(i);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->frame().size.height, height) << i;
    // The button hangs from the bottom of its page: at a height of 400 it starts at 340, and it
    // has to move up along with a page that gets shorter.
    EXPECT_EQ(page->playButton().frame().origin.y, height - 60) << i;
  }
}

TEST_F(OpenClassCatalogueTest, RecommendedWithoutLessonsIsNotTappable) {
  // A valid reply with no lessons, so asking again would bring nothing new. That is why the view
  // shows another text and takes no taps.
  service_.onJson("/apis/video/videoRecoms.jspx", openClassTestPage(1, 0, 0));
  auto screen = std::make_shared<RecommendedVideoController>();
  show(screen);
  ASSERT_TRUE(until([&] { return screen->reloadView() != nullptr; }));
  EXPECT_EQ(screen->reloadView()->noticeLabel().text(), "没有找到检索内容\n换个关键词试试吧");
  EXPECT_TRUE(screen->reloadView()->noticeImage().isHidden());
  EXPECT_FALSE(screen->reloadView()->isEnabled());
  ui_->tap(*screen->reloadView());
  ui_->advance(1);
  // Still the first request: the tap on the disabled view must not have sent a second one.
  EXPECT_EQ(service_.requestCount("/apis/video/videoRecoms.jspx"), 1u);
}

// --- play history ---

TEST(VideoHistoryCellTest, PositionTexts) {
  // The values sit on the edges where the text changes. Hours appear from 3600 on and are not
  // padded; 36061 is 10 × 3600 + 60 + 1, so 10时01分01秒. A negative time counts as 0.
  const std::pair<int64_t, const char*> cases[] = {
      {0, "观看至00分00秒"},    {59, "观看至00分59秒"},       {3599, "观看至59分59秒"},
      {3600, "观看至1时00分00秒"}, {36061, "观看至10时01分01秒"}, {-5, "观看至00分00秒"}};
  for (const auto& [seconds, text] : cases) EXPECT_EQ(VideoHistoryCell::formatTimeOfSeconds(seconds), text) << seconds;
}

TEST_F(OpenClassCatalogueTest, HistoryListsLessonsAndDeletesChosenRows) {
  // Each save moves the clock on by a second and the list shows the newest first, so 9104, 9103,
  // 9102 and 9101 end up in rows 0 to 3.
  saveRecord("9101_openclass", "古典诗词十讲", 1, 3599);
  saveRecord("9102_openclass", "", 0, 3600);
  saveRecord("9103_openclass", "宋代的城市与生活", 2, 75);
  saveRecord("9104_openclass", "算法设计与分析", 0, 10);
  // Contains the word but not the "_openclass" ending. The store's open-class query returns this
  // record, and the screen has to leave it out because no lesson id can be taken from it.
  saveRecord("openclass-odd", "无法播放的记录", 0, 10);
  // A record of another kind, which neither the history nor its deletions may touch.
  saveRecord("A1", "三国演义", 3, 10);
  auto screen = std::make_shared<VideoPlayHistoryController>();
  show(screen);
  ASSERT_TRUE(until([&] { return !screen->isExecutingQuery() && !screen->historyList().empty(); }));
  ui_->advance(0.5);
  ASSERT_EQ(screen->historyList().size(), 4u) << "a key without the lesson suffix is skipped";
  EXPECT_EQ(screen->historyList()[0]->m_series_id, "9104_openclass") << "newest first";
  // Row 2 is 9102, the record saved without a series name and with 3600 seconds.
  auto* row = dynamic_cast<VideoHistoryCell*>(screen->table().cellForRowAtIndexPath(NSIndexPath::indexPathForRow(2, 0)));
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->nameLabel().text(), "第一讲 绪论") << "an empty series name shows the video's name";
  EXPECT_EQ(row->timeLabel().text(), "观看至1时00分00秒");
  auto* last = dynamic_cast<VideoHistoryCell*>(screen->table().cellForRowAtIndexPath(NSIndexPath::indexPathForRow(3, 0)));
  EXPECT_EQ(last->lectureLabel().text(), "第2讲");
  EXPECT_TRUE(screen->editButton().isEnabled());
  ui_->advance(2);
  EXPECT_TRUE(ui_->screenshot(screenshotPath("open-class-history.png")));

  ui_->tap(screen->editButton());
  EXPECT_TRUE(screen->isEditing());
  EXPECT_EQ(screen->titleBar().title(), "");
  EXPECT_FALSE(screen->deleteSomeButton().isEnabled());
  EXPECT_EQ(screen->deleteSomeButton().titleForState(UIControlStateNormal), "删除(0)");
  // Choosing a row twice takes it back. Rows 0, 1 and 3 are chosen, then 1 is dropped and 2 added,
  // which leaves 0, 2 and 3: three to delete, with row 1, lesson 9103, to be kept.
  for (int64_t r : {0, 1, 3}) screen->didSelectRowAtIndexPath(screen->table(), NSIndexPath::indexPathForRow(r, 0));
  screen->didSelectRowAtIndexPath(screen->table(), NSIndexPath::indexPathForRow(1, 0));
  screen->didSelectRowAtIndexPath(screen->table(), NSIndexPath::indexPathForRow(2, 0));
  EXPECT_EQ(screen->deleteSomeButton().titleForState(UIControlStateNormal), "删除(3)");
  ui_->advance(1);
  EXPECT_EQ(screen->table().visibleCells().size(), 4u);
  EXPECT_TRUE(ui_->screenshot(screenshotPath("open-class-history-editing.png")));
  ui_->tap(screen->deleteSomeButton());
  ASSERT_EQ(alertMessage(), "您确定删除这3个记录么?");
  // Button 0 cancels and button 1 deletes. Cancelling keeps the choice, so the next tap on the
  // delete button can ask about the same three rows.
  UIAlertView::visibleAlert()->tapButtonAtIndex(0);
  EXPECT_EQ(screen->historyList().size(), 4u) << "取消 changes nothing";
  ui_->tap(screen->deleteSomeButton());
  UIAlertView::visibleAlert()->tapButtonAtIndex(1);
  ui_->advance(0.5);
  ASSERT_EQ(screen->historyList().size(), 1u);
  EXPECT_EQ(screen->historyList()[0]->m_series_id, "9103_openclass");
  // The choice is cleared with the deleted rows although edit mode goes on; old row numbers would
  // otherwise point at other records.
  EXPECT_EQ(screen->deleteSomeButton().titleForState(UIControlStateNormal), "删除(0)");
  EXPECT_TRUE(screen->isEditing());
  // Read through a new store object, so this checks what the database holds and not the list the
  // screen keeps.
  const auto kept = fvVideoSqlite().getOpenClassPlayHistory();
  ASSERT_EQ(kept.size(), 2u);  // the lesson left and the key without the suffix
  EXPECT_TRUE(fvVideoSqlite().EnumTableOfPlayListWithSeriesID("A1"));

  // Leaving the tab ends edit mode; the last record swiped away empties the list.
  screen->viewWillDisappear(false);
  EXPECT_FALSE(screen->isEditing());
  EXPECT_EQ(screen->titleBar().title(), "播放记录");
  // The swipe deletes at once: unlike the delete button it has no alert to answer, and the list is
  // checked straight after the call.
  screen->commitEditingStyle(screen->table(), UITableViewCellEditingStyleDelete, NSIndexPath::indexPathForRow(0, 0));
  EXPECT_TRUE(screen->historyList().empty());
  EXPECT_FALSE(screen->editButton().isEnabled());
  EXPECT_EQ(screen->table().separatorStyle(), UITableViewCellSeparatorStyleNone);
  // Read again with nothing left: the hint, and the list stays empty.
  screen->viewWillAppear(false);
  ASSERT_TRUE(until([&] { return !screen->isExecutingQuery(); }));
  // The store still holds "openclass-odd" at this point, so the hint depends on the rows that can
  // be shown and not on the number of records read.
  EXPECT_EQ(screen->hintBox().message(), "您还没有观看记录哦");
}

TEST_F(OpenClassCatalogueTest, AHistoryRowResumesItsLessonAndALaterEmptyReadEmptiesTheList) {
  saveRecord("9101_openclass", "古典诗词十讲", 1, 95);
  auto screen = std::make_shared<VideoPlayHistoryController>();
  show(screen);
  ASSERT_TRUE(until([&] { return !screen->isExecutingQuery() && screen->historyList().size() == 1; }));
  screen->didSelectRowAtIndexPath(screen->table(), NSIndexPath::indexPathForRow(0, 0));
  ui_->advance(1);
  auto* player = presentedPlayer();
  ASSERT_NE(player, nullptr);
  // The lesson id is the record's key without its ending: "9101_openclass" becomes "9101". The
  // episode's series id below is cut in the same way.
  EXPECT_EQ(player->request().openClassInfo->lessonID, "9101");
  ASSERT_NE(player->request().currVideoInfo, nullptr);
  EXPECT_EQ(player->request().currVideoInfo->m_series_id, "9101");
  // The 95 seconds saved with the record travel to the player in the current episode, which is how
  // the lesson resumes where it was left.
  EXPECT_EQ(player->request().currVideoInfo->m_current_playtime, 95);
  player->worksToDoBeforeGoback();
  player->dismissViewControllerAnimated(false);
  ui_->advance(1);
  // The record leaves the store while the tab is away.
  ASSERT_TRUE(fvVideoSqlite().DeleteTheRecordWithSeriesID("9101_openclass"));
  screen->viewWillAppear(false);
  ASSERT_TRUE(until([&] { return !screen->isExecutingQuery(); }));
  // The list held one row before this read, so an empty result has to replace the old rows and not
  // be passed over as "nothing new". The table must agree with the list.
  EXPECT_TRUE(screen->historyList().empty());
  EXPECT_EQ(screen->table().numberOfRowsInSection(0), 0);
}

// --- search ---

TEST_F(OpenClassCatalogueTest, SearchPagesTwentyTwentyFiveAndSendsTheWordAsOneValue) {
  service_.on("/apis/video/searchVideos.jspx", [](const FakeService::Request& request) {
    // Pages 1 and 2 have 20 lessons and page 3 has 5, 45 in all. Ids start at page × 100, so no
    // two pages share a lesson.
    const int64_t page = std::stoll(request.queryValue("page"));
    const int64_t count = page < 3 ? 20 : 5;
    return FakeService::Answer{200, openClassTestPage(page * 100, count, 3, "诗词").dump(), "application/json"};
  });
  auto screen = std::make_shared<VideoSearchController>();
  // The space and the ampersand are there to test the encoding: a bare & would end the value of sw
  // after 唐诗 and start a new parameter.
  const std::string words = "唐诗 & 宋词";
  screen->setCurrentSearchWords(words);
  show(screen);
  // Both conditions are needed: the rows show that page 1 is in, and the end of loading that the
  // pull-ups below start from an idle screen.
  ASSERT_TRUE(until([&] { return screen->lessons().size() == 20 && !screen->isLoading(); }));
  const auto asked = service_.lastRequest("/apis/video/searchVideos.jspx");
  EXPECT_EQ(asked.queryValue("sw"), words);
  EXPECT_EQ(asked.queryValue("pageSize"), "20");
  EXPECT_EQ(asked.target.find(' '), std::string::npos);
  // The first & in the whole target must be the one before page. An ampersand left as it is in the
  // search word would come earlier and make the two positions differ.
  EXPECT_EQ(asked.target.find("&page=1&pageSize=20"), asked.target.find('&'));
  ui_->advance(2);
  EXPECT_TRUE(ui_->screenshot(screenshotPath("open-class-search.png")));
  // The list grows by whole pages: 20 + 20 = 40, then 40 + 5 = 45. Each round waits for its page,
  // as the next pull-up has to ask for the one after it.
  for (size_t expected : {40u, 45u}) {
    screen->DidPullUpTriggerRefreshInTableView(screen->table().tableView());
    ASSERT_TRUE(until([&] { return screen->lessons().size() == expected && !screen->isLoading(); }));
  }
  EXPECT_TRUE(screen->table().hasLoadAllData()) << "the pull-up strip goes after the last page";
  EXPECT_EQ(service_.requestCount("/apis/video/searchVideos.jspx"), 3u);
  EXPECT_EQ(service_.lastRequest("/apis/video/searchVideos.jspx").queryValue("page"), "3");
}

// The recommended lessons and a search that a server which stopped answering holds end with the
// shutdown, within its wait, also once their screens have gone; nothing is asked again.
TEST_F(OpenClassCatalogueTest, LoadsAStalledServerHoldsEndWithTheShutdown) {
  FakeService::Answer stalled;
  // The service takes the request but holds back its answer, so the loads cannot end by
  // themselves.
  stalled.stall = true;
  const char* paths[] = {"/apis/video/videoRecoms.jspx", "/apis/video/searchVideos.jspx"};
  for (const char* path : paths) service_.on(path, stalled);
  auto recommended = std::make_shared<RecommendedVideoController>();
  show(recommended);
  auto search = std::make_shared<VideoSearchController>();
  search->setCurrentSearchWords("诗词");
  show(search);
  // Both requests must have reached the service before the screens are let go; otherwise there
  // would be no held load for the shutdown to end.
  ASSERT_TRUE(until([&] {
    return service_.requestCount(paths[0]) == 1 && service_.requestCount(paths[1]) == 1;
  }));
  // Drops the stack and the test's own pointers while both answers are still outstanding, so the
  // loads have to cope without their screens.
  nav_.reset();
  recommended.reset();
  search.reset();
  ui_->advance(0.1);

  EXPECT_TRUE(Shutdown::run()) << "the screens' loads ended within the shutdown";
  // Lets callbacks left over from the ended loads run first. A retry started by one of them would
  // show in the counts below.
  RunLoop::main().runUntilIdle();
  for (const char* path : paths) EXPECT_EQ(service_.requestCount(path), 1u) << path;
}

TEST_F(OpenClassCatalogueTest, SearchKeepsItsRowsAfterAFailedPageAndAnEmptyWordAsksNothing) {
  service_.onJson("/apis/video/searchVideos.jspx", openClassTestPage(1, 20, 0));
  auto screen = std::make_shared<VideoSearchController>();
  screen->setCurrentSearchWords("诗词");
  show(screen);
  ASSERT_TRUE(until([&] { return screen->lessons().size() == 20 && !screen->isLoading(); }));
  // The number is the page to ask for next, so it is 2 after one page has arrived. A page count of
  // 0 does not end the paging while lessons keep coming.
  EXPECT_EQ(screen->currentPage(), 2u) << "a reply without a page count keeps offering more";
  service_.onText("/apis/video/searchVideos.jspx", "down", 503);
  screen->DidPullUpTriggerRefreshInTableView(screen->table().tableView());
  ASSERT_TRUE(until([&] { return !screen->isLoading(); }));
  // A failed page must leave the rows and the page number as they were and must not mark the list
  // as complete, so that another pull-up can try page 2 again.
  EXPECT_EQ(screen->lessons().size(), 20u);
  EXPECT_EQ(screen->currentPage(), 2u) << "the same page is asked again";
  EXPECT_FALSE(screen->table().hasLoadAllData());
  EXPECT_EQ(screen->hintBox().message(), "没有找到检索内容\n换个关键词试试吧");

  // Empties the request log, so the count of 0 below concerns the second screen alone.
  service_.clearRequests();
  auto empty = std::make_shared<VideoSearchController>();
  show(empty);
  ui_->advance(1);
  EXPECT_EQ(service_.requestCount("/apis/video/searchVideos.jspx"), 0u);
  // With no word to search for, the list counts as complete from the start, so there is no pull-up
  // that could send an empty search.
  EXPECT_TRUE(empty->table().hasLoadAllData());
}

// --- lesson rows ---

TEST_F(OpenClassCatalogueTest, ALessonRowShowsUnknownForMissingTextsAndSwitchesItsIntroduction) {
  // School and lecturer are left unset and get 未知 in their labels. The course introduction is
  // unset too but stays blank, as the check further down shows.
  auto lesson = std::make_shared<VideoLessonModel>();
  lesson->lessonName = "西方哲学史导论";
  lesson->lessonCount = 2;
  lesson->lessonTeacherDescription = "哲学系教授。";
  VideoLessonCell cell;
  cell.setFrame(CGRectMake(0, 0, 320, VideoLessonCell::kOpenHeight));
  cell.setItem(lesson);
  cell.layoutIfNeeded();
  EXPECT_EQ(cell.schoolLabel().text(), "学校：未知");
  EXPECT_EQ(cell.lecturerLabel().text(), "讲师：未知");
  EXPECT_EQ(cell.lecturesLabel().text(), "课时：2");
  EXPECT_EQ(cell.introductionLabel().text(), "") << "an empty course introduction shows nothing";
  // Chooses the teacher's introduction. The choice is kept in the lesson, as is the open state
  // below, and not just in the cell: table cells are reused for other rows, and the lesson must
  // look the same when it scrolls back.
  cell.chooseIntroduction(2);
  EXPECT_EQ(lesson->tag, 2);
  EXPECT_EQ(cell.introductionLabel().text(), "       哲学系教授。");
  EXPECT_TRUE(cell.introductionButton(2).isSelected());
  cell.openPressed();
  EXPECT_TRUE(lesson->isExtended());
  // Set to false first, so that the true afterwards can only come from playPressed.
  lesson->needUpdateProgress = false;
  cell.playPressed();
  EXPECT_TRUE(lesson->needUpdateProgress);
}

// --- lessons by category ---

class OpenClassLessonsTest : public OpenClassCatalogueTest {
 protected:
  // The lesson pages: `perCategory` answers by category id.
  void serveLessons(std::function<FakeService::Answer(const FakeService::Request&)> handler) {
    // Calling this again within a test replaces the earlier handler, which is how a failing
    // service starts to answer.
    service_.on("/apis/video/videos.jspx", std::move(handler));
  }
  // Categories "分类1".. in pages of 15, `count` in all.
  void serveCategories(int64_t count) {
    service_.on("/apis/video/videoCatas.jspx", [count](const FakeService::Request& request) {
      const int64_t page = std::stoll(request.queryValue("page"));
      Json list = Json::array();
      // Page p covers the indexes from (p − 1) × 15 up to p × 15, cut off at count. With 18, page
      // 1 has 0 to 14 and page 2 has 15 to 17. Names count from 1 but ids from 800, so 分类2 has the
      // id 801.
      for (int64_t i = (page - 1) * 15; i < std::min(count, page * 15); ++i)
        list.push_back({{"cataId", 800 + i}, {"catename", "分类" + std::to_string(i + 1)}});
      // Adding 14 before dividing rounds the page count up: 18 gives 32 / 15 = 2, and 15 gives 29
      // / 15 = 1.
      const Json reply{{"result", 1}, {"msg", {{"list", list}, {"pageCount", (count + 14) / 15}}}};
      return FakeService::Answer{200, reply.dump(), "application/json"};
    });
  }
  // The catalogue as the home page's item opens it (its four tabs), on the lessons tab.
  std::shared_ptr<OpenClassRootController> openCatalogue() {
    // Has to run before make, which finds the root by the makers registered here; without one the
    // cast fails and the tests get null.
    OpenClassScreens::install();
    auto root = std::dynamic_pointer_cast<OpenClassRootController>(ScreenMakers::make(OpenClassRootRequest{}));
    if (!root) return nullptr;
    // An empty screen lies at the bottom of the stack, so the catalogue is pushed over something,
    // as it is from the home page.
    show(std::make_shared<UIViewController>());
    nav_->pushViewController(root, false);
    ui_->advance(0.5);
    // The root starts on its first tab and is switched only now. The recommended lessons may
    // therefore be asked for as well, which is why the tests using this also serve them.
    root->showController(*root->tabButtons()[1]);
    return root;
  }
  void TearDown() override {
    // Takes out the makers that openCatalogue registered; the base class then removes the player's
    // makers and lets the screens go.
    for (const char* name : {OpenClassRootController::kScreenName, RecommendedVideoController::kScreenName,
                             VideoLessonController::kScreenName, VideoPlayHistoryController::kScreenName})
      ScreenMakers::removeMaker(name);
    OpenClassCatalogueTest::TearDown();
  }
};

TEST_F(OpenClassLessonsTest, TheFirstPageIsAllLessonsAndAPageCountOfOneEndsPaging) {
  serveLessons([](const FakeService::Request&) {
    return FakeService::Answer{200, openClassTestPage(9101, 3, 1).dump(), "application/json"};
  });
  service_.onJson("/apis/video/videoRecoms.jspx", openClassTestPage(9101, 3, 1));
  auto root = openCatalogue();
  ASSERT_NE(root, nullptr);
  // The cast also checks that the second tab really holds the lessons screen; the null check comes
  // before its first use.
  auto* screen = dynamic_cast<VideoLessonController*>(root->currentController());
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(until([&] { return screen->lessons().size() == 3 && !screen->isLoadingLessons(); }));
  const auto asked = service_.lastRequest("/apis/video/videos.jspx");
  EXPECT_EQ(asked.queryValue("cataid"), "");
  EXPECT_EQ(asked.queryValue("page"), "1");
  EXPECT_EQ(asked.queryValue("pageSize"), "20");
  // With a pageCount of 1 the first page is also the last, so the list is complete after a single
  // answer, although it brought only 3 of the 20 lessons asked for.
  EXPECT_TRUE(screen->table().hasLoadAllData());
  EXPECT_EQ(screen->categoryButton().titleForState(UIControlStateNormal), "全部");
  ui_->advance(2);
  EXPECT_TRUE(ui_->screenshot(screenshotPath("open-class-lessons.png")));

  // One lesson open at a time; its row grows.
  auto row = [&](int64_t r) {
    // Looks the cell up again on each call, because the table may give a row another cell when it
    // opens or closes. A pointer kept from before could then belong to a different row.
    return dynamic_cast<VideoLessonCell*>(screen->table().tableView().cellForRowAtIndexPath(NSIndexPath::indexPathForRow(r, 0)));
  };
  row(0)->openPressed();
  ui_->advance(1);
  row(1)->openPressed();
  ui_->advance(1);
  // Opening row 1 must also have closed row 0. The state is read from the lessons, which keep it
  // whatever cell shows them.
  EXPECT_FALSE(screen->lessons()[0]->isExtended());
  EXPECT_TRUE(screen->lessons()[1]->isExtended());
  EXPECT_EQ(screen->heightForRowAtIndexPath(screen->table().tableView(), NSIndexPath::indexPathForRow(1, 0)), 222);
  EXPECT_TRUE(ui_->screenshot(screenshotPath("open-class-lesson-open.png")));
  // A second press on the open row closes it and leaves no lesson open.
  row(1)->openPressed();
  ui_->advance(1);
  for (const auto& lesson : screen->lessons()) EXPECT_FALSE(lesson->isExtended());

  // A row's play area opens the player with both introductions.
  ui_->tap(row(0)->playArea());
  ui_->advance(1);
  auto* player = presentedPlayer();
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->request().openClassInfo->lessonID, "9101");
  // Built from the lesson's summary, 课程9101 followed by 的课程简介。, and its instructors' text, each
  // under its own heading and joined by line breaks.
  EXPECT_EQ(player->request().courseIntroduce, "课程简介：\n课程9101的课程简介。\n讲师简介：\n中文系教授。");
}

TEST_F(OpenClassLessonsTest, ChoosingACategoryRestartsPagingAndDropsTheOldCategorysLatePage) {
  // Page 2 of all lessons answers only once the new category has been asked for, and
  // the new category's page comes after it: the old page arrives late.
  auto gate = std::make_shared<std::pair<std::mutex, std::condition_variable>>();
  // Says that the category has been asked for; read and written under the mutex in gate. Both are
  // held by shared pointers because the handler stays with the service after this test's locals
  // are gone.
  auto categoryAsked = std::make_shared<bool>(false);
  serveLessons([gate, categoryAsked](const FakeService::Request& request) {
    const std::string category = request.queryValue("cataid");
    FakeService::Answer answer{200, "", "application/json"};
    if (category.empty()) {
      if (request.queryValue("page") == "2") {
        std::unique_lock lock(gate->first);
        // The condition is checked before and after each wake-up, so a category request that came
        // first is not missed. The 30 seconds let the handler return even if no category is ever
        // asked for. The service has to handle the category's request while this one waits.
        gate->second.wait_for(lock, std::chrono::seconds(30), [&] { return *categoryAsked; });
      }
      answer.body = openClassTestPage(1, 20, 2, "全部课程").dump();
    } else {
      {
        // The inner scope frees the mutex before notify_all, so the waiting handler can take it as
        // soon as it wakes.
        std::lock_guard lock(gate->first);
        *categoryAsked = true;
      }
      gate->second.notify_all();
      answer.body = openClassTestPage(500, 2, 1, "分类课程").dump();
      // Gives the released old page time to reach the screen while the category's own load is
      // still running, which is the order that could mix the two lists.
      answer.delaySeconds = 0.3;
    }
    return answer;
  });
  // 18 categories make two pages, 15 and 3. With 全部 in front, the chooser has 16 buttons after the
  // first page and 19 after the second.
  serveCategories(18);
  service_.onJson("/apis/video/videoRecoms.jspx", openClassTestPage(9101, 3, 1));
  auto root = openCatalogue();
  ASSERT_NE(root, nullptr);
  auto* screen = dynamic_cast<VideoLessonController*>(root->currentController());
  ASSERT_TRUE(until([&] { return screen->lessons().size() == 20 && !screen->isLoadingLessons(); }));

  // The chooser: "全部" and the first 15 categories, "全部" chosen.
  ui_->tap(screen->categoryButton());
  ASSERT_TRUE(until([&] { return screen->hasCategories() && !screen->isLoadingCategories(); }));
  ui_->advance(0.5);
  ASSERT_NE(screen->chooser(), nullptr);
  EXPECT_EQ(screen->chooser()->buttons().size(), 16u);
  EXPECT_EQ(screen->chooser()->buttons()[0]->titleForState(UIControlStateNormal), "全部");
  EXPECT_TRUE(screen->chooser()->buttons()[0]->isSelected());
  EXPECT_FALSE(screen->chooser()->allLoaded());
  EXPECT_EQ(screen->shade()->alpha(), 0.5);
  EXPECT_EQ(screen->view()->frame().size.height, root->view()->bounds().size.height) << "over the tab bar";
  ui_->advance(2);
  EXPECT_TRUE(ui_->screenshot(screenshotPath("open-class-chooser.png")));
  // Scrolled to its end, page 2 comes below; then nothing more is asked for.
  auto& chooser = *screen->chooser();
  // Content height less visible height is where the scrolling rests at the end; the extra 20 is
  // the pull beyond it. The end of the drag is then reported by hand, and that is what asks for
  // the next page.
  chooser.setContentOffset(CGPointMake(0, chooser.contentSize().height - chooser.bounds().size.height + 20));
  chooser.scrollViewDidEndDragging(chooser, false);
  ASSERT_TRUE(until([&] { return chooser.buttons().size() == 19 && !screen->isLoadingCategories(); }));
  EXPECT_TRUE(chooser.allLoaded());
  EXPECT_GT(chooser.buttons()[16]->frame().origin.y, chooser.buttons()[15]->frame().origin.y);
  // The same drag once more, now that everything is loaded: the request count below has to stay at
  // 2.
  chooser.scrollViewDidEndDragging(chooser, false);
  ui_->advance(0.5);
  EXPECT_EQ(service_.requestCount("/apis/video/videoCatas.jspx"), 2u);
  EXPECT_EQ(service_.lastRequest("/apis/video/videoCatas.jspx").queryValue("pageSize"), "15");

  // "全部" again asks nothing; page 2 of all lessons is on its way when a category is chosen.
  chooser.buttonTapped(1);
  // Buttons are numbered from 1 here, so 1 is 全部, which is already chosen and must not load its
  // lessons again.
  ui_->advance(0.5);
  EXPECT_EQ(service_.requestCount("/apis/video/videos.jspx"), 1u);
  screen->DidPullUpTriggerRefreshInTableView(screen->table().tableView());
  // Waits until the service has the request for page 2, so that it is truly under way, and held by
  // the handler, when the category changes.
  ASSERT_TRUE(until([&] { return service_.requestCount("/apis/video/videos.jspx") == 2; }));
  // Number 3 is the third button, buttons()[2]. With 全部 in front, that is the second category: 分类2
  // with the id 801.
  chooser.buttonTapped(3);
  EXPECT_EQ(screen->categoryButton().titleForState(UIControlStateNormal), "分类2");
  EXPECT_EQ(screen->currentLessonID(), "801");
  EXPECT_TRUE(screen->isChooserShown()) << "the chooser stays open";
  ASSERT_TRUE(until([&] { return !screen->isLoadingLessons() && !screen->lessons().empty(); }));
  const auto asked = service_.lastRequest("/apis/video/videos.jspx");
  EXPECT_EQ(asked.queryValue("cataid"), "801");
  EXPECT_EQ(asked.queryValue("page"), "1");
  // Time for the old page to do its harm if it were accepted: its 20 lessons would then be in the
  // list beside or instead of the category's 2.
  ui_->advance(1);
  ASSERT_EQ(screen->lessons().size(), 2u) << "the old category's late page is dropped";
  EXPECT_EQ(screen->lessons()[0]->lessonName, "分类课程500");
  EXPECT_TRUE(screen->table().hasLoadAllData());

  // The shade closes the chooser.
  screen->hideChooser();
  ui_->advance(0.5);
  EXPECT_FALSE(screen->isChooserShown());
  // The shade leaves the view tree, whereas the chooser is kept and only hidden, so the same
  // object can be shown again.
  EXPECT_EQ(screen->shade()->superview(), nullptr);
  EXPECT_TRUE(screen->chooser()->isHidden());
}

TEST_F(OpenClassLessonsTest, AFailedLaterCategoryPageIsOfferedAgain) {
  // Counts the calls across pages. It is atomic because the handler need not run on the test's
  // thread, and shared because the handler outlives this function.
  auto categoryCalls = std::make_shared<std::atomic<int>>(0);
  service_.on("/apis/video/videoCatas.jspx", [categoryCalls](const FakeService::Request& request) {
    const int call = ++*categoryCalls;
    // Fails page 2 on its first try only: call 1 is page 1, call 2 is page 2 and fails, and call 3
    // gets a proper answer.
    if (request.queryValue("page") == "2" && call == 2) return FakeService::Answer{500, "down"};
    Json list = Json::array();
    const int64_t page = std::stoll(request.queryValue("page"));
    for (int64_t i = 0; i < (page == 1 ? 15 : 2); ++i) list.push_back({{"cataId", page * 100 + i}, {"catename", "类"}});
    return FakeService::Answer{200, Json{{"result", 1}, {"msg", {{"list", list}, {"pageCount", 2}}}}.dump(),
                               "application/json"};
  });
  serveLessons([](const FakeService::Request&) {
    return FakeService::Answer{200, openClassTestPage(1, 3, 1).dump(), "application/json"};
  });
  service_.onJson("/apis/video/videoRecoms.jspx", openClassTestPage(9101, 3, 1));
  auto root = openCatalogue();
  auto* screen = dynamic_cast<VideoLessonController*>(root->currentController());
  ASSERT_TRUE(until([&] { return !screen->isLoadingLessons(); }));
  screen->showChooser();
  ASSERT_TRUE(until([&] { return screen->hasCategories() && !screen->isLoadingCategories(); }));
  auto& chooser = *screen->chooser();
  // Works out the end from the present content size on each call, since the content may have
  // changed between the two pulls.
  const auto scrollToEnd = [&] {
    chooser.setContentOffset(CGPointMake(0, chooser.contentSize().height - chooser.bounds().size.height + 20));
    chooser.scrollViewDidEndDragging(chooser, false);
  };
  scrollToEnd();
  ASSERT_TRUE(until([&] { return UIAlertView::visibleAlert() != nullptr; }));
  EXPECT_EQ(alertMessage(), "获取分类列表失败");
  UIAlertView::visibleAlert()->dismissWithClickedButtonIndex(0, false);
  // The chooser must be back at rest after the failure, with its loading row hidden; only then can
  // the next pull ask again.
  EXPECT_FALSE(chooser.isLoading());
  EXPECT_TRUE(chooser.loadingRow().isHidden());
  scrollToEnd();
  // 全部, 15 categories and 2 more make 18, so the failed try added no buttons of its own.
  ASSERT_TRUE(until([&] { return chooser.buttons().size() == 18; }));
}

TEST_F(OpenClassLessonsTest, TheFirstFailedPageOffersAReloadAndSearchingPushesOverTheCatalogue) {
  serveLessons([](const FakeService::Request&) { return FakeService::Answer{500, "down"}; });
  service_.onJson("/apis/video/videoRecoms.jspx", openClassTestPage(9101, 3, 1));
  service_.onJson("/apis/video/searchVideos.jspx", openClassTestPage(9101, 2, 1));
  auto root = openCatalogue();
  auto* screen = dynamic_cast<VideoLessonController*>(root->currentController());
  ASSERT_TRUE(until([&] { return screen->reloadView() != nullptr && !screen->isLoadingLessons(); }));
  EXPECT_EQ(screen->reloadView()->noticeLabel().text(), "点击屏幕 重新加载");
  // The service now answers, but with no lessons. The retry must therefore turn the reload view
  // from the failure text to the one for an empty result.
  serveLessons([](const FakeService::Request&) {
    return FakeService::Answer{200, openClassTestPage(1, 0, 0).dump(), "application/json"};
  });
  ui_->tap(*screen->reloadView());
  // Waiting for the second request as well keeps this from ending before the retry has started,
  // when the screen may still look idle.
  ASSERT_TRUE(until([&] { return service_.requestCount("/apis/video/videos.jspx") == 2 && !screen->isLoadingLessons(); }));
  EXPECT_EQ(screen->reloadView()->noticeLabel().text(), "没有找到检索内容\n换个关键词试试吧");
  EXPECT_FALSE(screen->reloadView()->isEnabled());

  // Blanks only: refused, nothing stored.
  ui_->tap(screen->searchButton());
  ui_->advance(0.5);
  ASSERT_NE(screen->searchField(), nullptr);
  screen->searchField()->setText("  ");
  EXPECT_FALSE(screen->textFieldShouldReturn(*screen->searchField()));
  EXPECT_EQ(alertMessage(), "无效的检索词");
  UIAlertView::visibleAlert()->dismissWithClickedButtonIndex(0, false);
  EXPECT_TRUE(screen->searchHistory().empty());
  // The blanks around the word are cut off before it is used: both the search and the stored
  // history get 诗词.
  screen->searchField()->setText(" 诗词 ");
  ASSERT_TRUE(screen->textFieldShouldReturn(*screen->searchField()));
  ui_->advance(0.5);
  // Looked up on the outer stack, so the result covers the catalogue together with its tab bar
  // instead of opening inside a tab.
  auto* search = dynamic_cast<VideoSearchController*>(nav_->topViewController());
  ASSERT_NE(search, nullptr) << "pushed over the whole catalogue";
  EXPECT_EQ(search->currentSearchWords(), "诗词");
  EXPECT_EQ(screen->searchHistory(), std::vector<std::string>{"诗词"});
  EXPECT_TRUE(screen->searchField()->isHidden());
  ASSERT_TRUE(until([&] { return search->lessons().size() == 2; }));
  nav_->popViewControllerAnimated(false);
  ui_->advance(0.5);
  EXPECT_EQ(nav_->topViewController(), root.get());
  // The same object as before the search: the catalogue stayed alive under the pushed screen and
  // did not rebuild its tab.
  EXPECT_EQ(root->currentController(), screen) << "back on the same tab";
  // A history word searches again.
  screen->searchButtonPressed();
  ui_->advance(0.5);
  EXPECT_EQ(screen->historyView()->searchRecordArray(), std::vector<std::string>{"诗词"});
  // Choosing a stored word starts the search by itself, with nothing typed into the field.
  screen->cellSelectWithTitle("诗词");
  ui_->advance(0.5);
  EXPECT_NE(dynamic_cast<VideoSearchController*>(nav_->topViewController()), nullptr);
}

}  // namespace
