// The older notice screen and its row: the layout of a received and a sent
// notice, the pictures' sizes, the read request against the local service, and
// the screens it opens by name.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "app/notices/screens/NoticeScreens.h"
#include "app/notices/screens/read/NoticeDetailTableViewCell.h"
#include "app/notices/screens/read/NoticeReadCountViewController.h"
#include "app/notices/screens/read/NoticeReadViewController.h"
#include "app/notices/screens/read/ReadCountTableCell.h"
#include "app/notices/data/NotificationAPI.h"
#include "app/notices/data/records/NoticeInfo.h"
#include "app/notices/data/records/NoticeScreenRequests.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DeviceProfile.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIWindow.h"
#include "tests/app/foundation/StoreTestHome.h"
#include "tests/support/LocalServiceFixture.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/UIDriver.h"

namespace notice_read_screen_test {

// Builds one picture entry with the keys the row's layout reads. The sizes are in pixels, which
// the row halves at 2x, so a 600 by 400 entry is laid out at 300 by 200 points.
Json noticeReadImage(double width, double height) {
  return Json{{"litimg", "http://group.client.test/notice-images/x.png"}, {"litWidth", width}, {"litHeight", height}};
}

TEST(NoticeDetailRow, PicturesAreAtMostAsWideAsTheText) {
  UIDriver ui(DeviceProfile::iPhone6());  // 375 points at 2x: 345 for the text
  NoticeInfo notice;
  // The text is empty so that the height below is made of fixed parts and pictures alone and can
  // be checked exactly.
  notice.textContent = "";
  *notice.imgData = Json::array({noticeReadImage(600, 400), noticeReadImage(1200, 900), noticeReadImage(0, 500),
                                 Json("not a picture")});
  // Besides returning the height, this call writes pwidth and pheight into the notice's own
  // picture entries, so it has to run before the entries are checked.
  const CGFloat height = NoticeDetailTableViewCell::getNoticeCellHeightWithNoticeInfo(notice, 375, true);
  const Json& images = *notice.imgData;
  // 600 pixels are 300 points, which fits in the 345 of the text, so the picture keeps its size.
  EXPECT_EQ(images[0]["pwidth"], 300.0);
  EXPECT_EQ(images[0]["pheight"], 200.0);
  // 1200 pixels would be 600 points, so the width is cut to 345 and the height shrinks in
  // proportion.
  EXPECT_EQ(images[1]["pwidth"], 345.0);
  EXPECT_EQ(images[1]["pheight"], 259.0) << "450 × 345 / 600, rounded up";
  // A width of 0 gives a width of 0 without a division, yet the entry's height still counts: 500 /
  // 2 = 250, plus the gap of 12.
  EXPECT_EQ(images[2]["pwidth"], 0.0);
  // An entry that is no dictionary is passed over: it stays a string and adds neither height nor
  // gap.
  EXPECT_FALSE(images[3].is_object());
  // 56 + 34, no text; each dictionary adds its height and 12 (the empty one too); 60 at the end.
  EXPECT_EQ(height, 56 + 34 + (200 + 12) + (259 + 12) + (250 + 12) + 60);
  notice.textContent = "读书会";
  // A lower bound is enough here, because the height of the text depends on the font's metrics.
  EXPECT_GT(NoticeDetailTableViewCell::getNoticeCellHeightWithNoticeInfo(notice, 375, false), 56 + 34 + 60);
}

TEST(NoticeDetailRow, AnImageOfZeroSizeGetsNoViewAndTheOthersKeepTheirOrder) {
  UIDriver ui(DeviceProfile::iPhone6());
  auto notice = std::make_shared<NoticeInfo>();
  notice->title = "图片";
  // Addresses on the loopback that nothing answers: the downloads fail and the placeholders stay.
  auto image = [](int width, int height) {
    return Json{{"litimg", "http://127.0.0.1:1/notice-zero.png"}, {"litWidth", width}, {"litHeight", height}};
  };
  *notice->imgData = Json::array({image(600, 400), image(0, 0), image(1200, 900)});
  // The height is asked before the row is filled, as a table does it, and that call leaves the
  // display sizes in the entries.
  NoticeDetailTableViewCell::getNoticeCellHeightWithNoticeInfo(*notice, 375, true);
  auto cell = NoticeDetailTableViewCell::create(375, "noticeZeroImage");
  cell->setNoticeInfo(notice, 375);
  ASSERT_EQ(cell->imageViews().size(), 2u) << "no view for the empty entry";
  EXPECT_EQ(cell->imageViews()[0]->tag(), 0);
  // Tags number the views that were made, not the entries: the third entry gets tag 1 because the
  // empty one before it has no view.
  EXPECT_EQ(cell->imageViews()[1]->tag(), 1);
  EXPECT_EQ(cell->imageViews()[1]->frame().size.width, 345);
  // Only the gap of the empty entry lies between the two pictures.
  EXPECT_EQ(cell->imageViews()[1]->frame().origin.y, CGRectGetMaxY(cell->imageViews()[0]->frame()) + 12 + 12);
}

class NoticeReadScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    // A failed ASSERT in SetUp makes googletest skip the test body, so no test runs against a
    // service that did not start.
    ASSERT_TRUE(service.ok()) << service.error();
    ASSERT_TRUE(service.logIn());
    // The store is signed in as 80001, the same user id that serviceNotice passes when it loads a
    // notice.
    StoreTestHome::signIn("80001", "20001");
    NoticeScreens::install();
    // A blank controller lies at the bottom of the stack, so a pushed notice screen has something
    // to go back to.
    navigation = UINavigationController::withRootViewController(std::make_shared<UIViewController>());
    navigation->setNavigationBarHidden(true);
    ui.window().setRootViewController(navigation);
    ui.advance(0.1);
    // The stubs' records are reached through static functions and outlast a test. Clearing them
    // makes back() below refer to a screen opened by the running test.
    RecordingScreenStub::clearRecords();
  }
  void TearDown() override {
    navigation->popToRootViewControllerAnimated(false);
    ui.advance(0.5);
    // Makers are registered by name in a place shared by the whole process, so the names used here
    // are taken out again. The read count is among them because one test installs the real page.
    for (const char* name : {NoticeReadRequest::kScreen, "NotificationsViewController", NoticeScreenNames::kReadCount})
      ScreenMakers::removeMaker(name);
  }
  // Waits on the event with a generous ceiling of real time (the service answers on threads).
  bool until(const std::function<bool()>& done) {
    // The steady clock measures the ceiling, so a change of the system time can neither shorten
    // nor prolong the wait.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!done() && std::chrono::steady_clock::now() < end) {
      // A turn runs the main loop for up to 0.05 seconds, stopping early once the condition holds,
      // and then moves the UI on. The condition may therefore wait for an answer of the service as
      // well as for a layout.
      RunLoop::main().runUntil(done, 0.05);
      ui.advance(0.05);
    }
    // Asked once more, so that a condition fulfilled in the very last turn still counts although
    // the time is up.
    return done();
  }
  // Pushes without animation and returns a plain pointer that the navigation stack keeps alive. It
  // is null when another kind of screen is on top, so callers check it first.
  NoticeReadViewController* open(const NoticeReadRequest& request) {
    navigation->pushViewController(ScreenMakers::make(request), false);
    ui.advance(0.3);
    return dynamic_cast<NoticeReadViewController*>(navigation->topViewController());
  }
  std::shared_ptr<NoticeInfo> serviceNotice(const std::string& id) {
    std::shared_ptr<NoticeInfo> notice;
    // The request blocks until it has its result, so it runs on a thread of its own. Capturing by
    // reference is fine because join() waits for the thread before the locals go.
    std::thread([&] { notice = NotificationAPI::getNoticeInfo(id, "80001", 0); }).join();
    return notice;
  }

  UIDriver ui{DeviceProfile::iPhone6()};
  StoreTestHome home;
  LocalServiceFixture service{"qm-notices-screen"};
  std::shared_ptr<UINavigationController> navigation;
};

TEST_F(NoticeReadScreen, AReceivedNoticeShowsItsSenderAndIsReadAtTheServiceAlone) {
  const auto notice = serviceNotice("70001");
  ASSERT_TRUE(notice);
  // The notice must start unread, or the change to 1 checked after the reload would prove nothing.
  ASSERT_EQ(notice->isRead, 0);
  NoticeReadRequest request;
  request.noticeInfo = notice;
  auto* screen = open(request);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->titleBar().title(), "通知");
  EXPECT_TRUE(screen->readCountButton().isHidden()) << "only the sender opens the readers";
  // The answer to the read request has to be in before the notice is loaded again below, or the
  // service might still report it unread.
  ASSERT_TRUE(until([&] { return screen->readAnswered(); }));
  NoticeDetailTableViewCell* cell = screen->noticeCell();
  ASSERT_NE(cell, nullptr);
  EXPECT_FALSE(cell->tipName().isHidden());
  EXPECT_EQ(cell->tipName().text(), "发送人：");
  EXPECT_EQ(cell->createrName().text(), "韦佳丽");
  EXPECT_EQ(cell->tipDate().text(), "时   间：");
  EXPECT_EQ(cell->tipDate().frame().origin.y, cell->tipName().frame().origin.y + 24) << "the date under the sender";
  ASSERT_EQ(cell->imageViews().size(), 2u);
  EXPECT_EQ(cell->imageViews()[0]->frame().size.width, 300);
  EXPECT_EQ(cell->imageViews()[1]->frame().size.width, 345);
  ASSERT_TRUE(until([&] { return cell->imageViews()[0]->image() && cell->imageViews()[1]->image(); }))
      << "the pictures arrive";

  // Nothing changes here; the service has the notice read.
  EXPECT_EQ(notice->isRead, 0);
  // The record in hand keeps its count of 1, while the copy loaded afresh below has 2, the
  // signed-in user being the added reader.
  EXPECT_EQ(notice->countRead, 1);
  const auto reloaded = serviceNotice("70001");
  ASSERT_TRUE(reloaded);
  EXPECT_EQ(reloaded->isRead, 1);
  EXPECT_EQ(reloaded->countRead, 2);
  EXPECT_TRUE(ui.screenshot(screenshotPath("notices-read-received.png", "qm-notices-shots")));

  // A tapped picture opens the viewer by name with the addresses.
  ui.tap(*cell->imageViews()[0]);
  ui.advance(0.5);
  // The viewer is replaced by a stub that records its name and arguments, so the request can be
  // checked without a real viewer.
  const auto stubs = RecordingScreenStub::madeStubs();
  ASSERT_FALSE(stubs.empty());
  EXPECT_EQ(stubs.back().screenName, NoticeScreenNames::kImagePreview);
  EXPECT_EQ(stubs.back().arguments["curIndex"], 0);
  // Both addresses go along although one picture was tapped; curIndex tells the viewer where to
  // start.
  EXPECT_EQ(stubs.back().arguments["arrPreviewImg"].size(), 2u);
  EXPECT_EQ(stubs.back().arguments["image_url_type"], 1);
}

TEST_F(NoticeReadScreen, ASentNoticeShowsTheDateInTheSendersPlaceAndOpensItsReaders) {
  // By name with the id only: the screen loads the notice itself.
  auto* screen = open(NoticeReadRequest::fromJson(Json{{"noticeId", "70002"}}));
  ASSERT_NE(screen, nullptr);
  // With an id alone the row does not exist until the notice has loaded, so the wait covers the
  // row as well as the read answer.
  ASSERT_TRUE(until([&] { return screen->noticeCell() != nullptr && screen->readAnswered(); }));
  EXPECT_EQ(screen->titleBar().title(), "通知");
  EXPECT_FALSE(screen->readCountButton().isHidden());
  NoticeDetailTableViewCell* cell = screen->noticeCell();
  EXPECT_TRUE(cell->tipName().isHidden());
  EXPECT_TRUE(cell->createrName().isHidden());
  // The hidden sender label keeps its frame, so its y can still be compared. In a received notice
  // the date lies 24 points lower.
  EXPECT_EQ(cell->tipDate().frame().origin.y, cell->tipName().frame().origin.y) << "the date takes the sender's row";
  EXPECT_TRUE(cell->imageViews().empty());
  EXPECT_TRUE(ui.screenshot(screenshotPath("notices-read-sent.png", "qm-notices-shots")));

  ui.tap(screen->readCountButton());
  ui.advance(0.5);
  ASSERT_NE(navigation->topViewController(), nullptr);
  EXPECT_EQ(ScreenMakers::nameOf(*navigation->topViewController()), NoticeScreenNames::kReadCount);
  // Two receivers of whom one has read the notice leave 2 - 1 = 1 for the unread tab.
  EXPECT_EQ(ScreenMakers::argumentsOf(*navigation->topViewController()),
            (Json{{"noticeId", "70002"}, {"countAll", 2}, {"countRead", 1}}))
      << "the notice's counts go along: the unread tab counts the receivers who have not read it";
}

// The sender's tap on the read count opens the page of the notice's readers: its tabs
// count the readers and the rows show who has read it, as the service has them.
TEST_F(NoticeReadScreen, TheSendersTapOnTheReadCountShowsTheNoticesReaders) {
  // Installed after SetUp's own makers, so that the tap creates the real page, which the casts
  // below rely on.
  NoticeReadCountViewController::install();
  auto* screen = open(NoticeReadRequest::fromJson(Json{{"noticeId", "70002"}}));
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(until([&] { return screen->noticeCell() != nullptr && screen->readAnswered(); }));
  ui.tap(screen->readCountButton());
  ASSERT_TRUE(until([&] {
    // The cast is repeated in each poll because the notice screen may still be on top when the
    // wait begins.
    auto* readers = dynamic_cast<NoticeReadCountViewController*>(navigation->topViewController());
    return readers && readers->finishedLoads() >= 1 && !readers->isLoading();
  }));
  ui.advance(0.5);
  auto* readers = dynamic_cast<NoticeReadCountViewController*>(navigation->topViewController());
  std::vector<std::string> names;
  for (const auto& cell : readers->memberListTable().visibleCells())
    if (auto* row = dynamic_cast<ReadCountTableCell*>(cell.get())) names.push_back(row->nameLabel().text());
  EXPECT_EQ(readers->leftButton().currentTitle(), "已读(1)");
  EXPECT_EQ(readers->rightButton().currentTitle(), "未读(1)") << "周以宁 has not read it";
  EXPECT_EQ(names, (std::vector<std::string>{"韦佳丽"}));
  ui.tap(readers->rightButton());
  // The count of finished loads has to reach 2: right after the tap the first load is still
  // counted and the page may not be loading yet, so isLoading() alone could end the wait too
  // early.
  ASSERT_TRUE(until([&] { return readers->finishedLoads() >= 2 && !readers->isLoading(); }));
  ui.advance(0.5);
  // Emptied first, so that the names of the read tab do not mix with those of the unread tab.
  names.clear();
  for (const auto& cell : readers->memberListTable().visibleCells())
    if (auto* row = dynamic_cast<ReadCountTableCell*>(cell.get())) names.push_back(row->nameLabel().text());
  EXPECT_EQ(names, (std::vector<std::string>{"周以宁"})) << "the unread tab";
  EXPECT_EQ(readers->rightButton().currentTitle(), "未读(1)");
}

TEST_F(NoticeReadScreen, ByNameWithoutAnIdTheNewestReceivedNoticeOpens) {
  // The test holds its own reference to the screen, so the pointer stays valid after going back
  // has taken the screen off the stack.
  const auto made = ScreenMakers::make(NoticeReadRequest::kScreen);
  auto* screen = dynamic_cast<NoticeReadViewController*>(made.get());
  ASSERT_NE(screen, nullptr);
  navigation->pushViewController(made, false);
  ASSERT_TRUE(until([&] { return screen->noticeInfo() != nullptr; }));
  // 70002 was sent by the signed-in user, so it is not a candidate here.
  EXPECT_EQ(screen->noticeInfo()->noticeId, "70001");
  // Back leaves the screen.
  ASSERT_TRUE(until([&] { return screen->readAnswered(); }));
  screen->toGoBack();
  // Going back may be animated, so the stack is looked at after a second of UI time.
  ui.advance(1.0);
  EXPECT_NE(navigation->topViewController(), screen);
}

}  // namespace notice_read_screen_test
