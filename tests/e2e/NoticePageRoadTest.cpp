/*
 * Follows a single notice from sending to reading, replying, praising and pinning, with the real
 * client and a local service in one process. The test first logs in as the sender and calls the
 * sending API directly, then logs in as the receiver and works through the page that the push
 * opens. Actions go through buttons or the page's own handlers, and their outcome is read from the
 * page's data, hints and alerts after the run loop has turned. Pushes can bring up alerts at any
 * moment, so several steps put away alerts that don't belong to them. The order matters: the reply
 * made on the first notice is the one used for the refused pin, while the successful pin needs a
 * second notice that the demo user sent.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/account/screens/AccountScreens.h"
#include "app/account/data/AccountStore.h"
#include "app/account/data/AccountNotifications.h"
#include "app/foundation/state/AppState.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/group/screens/composer/NewTopicReplyView.h"
#include "app/group/data/records/ReplyInfo.h"
#include "app/group/screens/widgets/GroupImageView.h"
#include "app/notices/screens/NoticeScreens.h"
#include "app/notices/data/NotificationAPI.h"
#include "app/notices/screens/page/NoticeDetailTableViewCellNew.h"
#include "app/notices/screens/page/NoticeReplyListViewController.h"
#include "app/notices/screens/read/NoticeReadCountViewController.h"
#include "app/notices/screens/page/NoticeReplyTableViewCell.h"
#include "app/notices/data/records/NoticeInfo.h"
#include "app/notices/data/records/ReceiverInfo.h"
#include "app/shell/MyHomepageScreen.h"
#include "app/shell/StartScreen.h"
#include "app/shell/root/RootTabbarViewController.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/TopicImages.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/ScreenSnapshot.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITableView.h"
#include "tests/e2e/InProcessClient.h"
#include "tests/e2e/RoadWaits.h"
#include "tests/e2e/ServiceSession.h"
#include "tests/e2e/RoadPicture.h"
#include "tests/support/PhotoLibraryFixture.h"
#include "tests/support/ScreenshotPath.h"
#include "app/widgets/ToolbarWithTitle.h"

namespace {

// The notice page on the local service: another user sends the demo user a notice,
// the service pushes it, the push's "查看" opens the page; the demo user replies with
// a picture from the sample library and sees its thumbnail, praises the notice, is
// refused a pin on a notice someone else sent, and pins a reply of the notice the
// demo user sent (opened by name).
class NoticePageRoad : public ::testing::Test {
 protected:
  // The service has to be up before anything else, and the app's shared state is cleared before
  // the screens register themselves. A failure here skips the test body but still reaches
  // TearDown.
  void SetUp() override {
    session_ = std::make_unique<ServiceSession>("qm-e2e-notice-page");
    ASSERT_TRUE(session_->ok()) << session_->error();
    AppState::shared().resetState();
    UIApplication::sharedApplication().reset();
    AccountScreens::install();
    MyHomepageScreen::registerScreenMaker();
    NoticeScreens::install();
  }
  // An alert left by a failed or finished test is dismissed without animation before the client
  // quits, so it doesn't stay visible for the next test.
  void TearDown() override {
    if (UIAlertView* alert = UIAlertView::visibleAlert()) alert->dismissWithClickedButtonIndex(0, false);
    client_.quit();
    ScreenMakers::removeMaker(NoticeReplyListViewController::kScreen);
    session_.reset();
  }
  // May be null, so the waits below check it before asking for the top screen.
  UINavigationController* stack() { return client_.selectedStack(); }
  // After the hints have faded; pushes that arrived meanwhile are put away first.
  void shot(const std::string& name, bool keepAlert = false) {
    if (keepAlert) awaitStillScreens();
    else awaitHintsGone();
    // Loops because another alert can appear when one goes. Each round waits until the visible
    // alert is a different one or none, for at most 10 seconds.
    while (!keepAlert && UIAlertView::visibleAlert()) {
      UIAlertView* alert = UIAlertView::visibleAlert();
      alert->dismissWithClickedButtonIndex(alert->cancelButtonIndex(), false);
      awaitThenStill([&] { return UIAlertView::visibleAlert() != alert; }, 10);
    }
    EXPECT_TRUE(writeRoadPicture(name));
  }
  static bool await(const std::function<bool()>& done) { return RunLoop::main().runUntil(done, 60); }
  // Looks for the exact text among the page's hints and keeps looking while the run loop turns,
  // since the hint follows the service's answer. It gives false after the 60 seconds of await.
  static bool hinted(const NoticeReplyListViewController& page, const std::string& text) {
    return await([&] {
      const auto& shown = page.pageHints().hints();
      return std::find(shown.begin(), shown.end(), text) != shown.end();
    });
  }

  // The client is declared after the session, so it is destroyed first.
  std::unique_ptr<ServiceSession> session_;
  InProcessClient client_;
};

}  // namespace

TEST_F(NoticePageRoad, APushedNoticeOpensAndTakesAReplyWithAPicturePraiseAndPins) {
  ASSERT_TRUE(client_.launch());
  // 周以宁 sends the demo user a notice.
  ASSERT_TRUE(InProcessClient::logIn("newcomer", "join2026"));
  NotificationAPI::SendRequest send;
  send.uid = "80003";
  send.title = "周六志愿者集合";
  send.content = "周六上午九点在图书馆正门集合，请穿志愿者马甲。";
  // The receivers are turned into the request's text form by ReceiverFields; the uid 80001 must be
  // the demo user's, which is checked after the second login.
  send.toUids = ReceiverFields::of({ReceiverInfo::make(ReceiverInfo::kPerson, "80001", "林晓")}).touids;
  send.pcode = "112233";
  const auto sent = NotificationAPI::sendNotification(send);
  ASSERT_TRUE(sent);
  // An answer alone doesn't mean success: the service reports it in result, and the whole answer
  // is printed when that isn't 1.
  ASSERT_EQ((*sent)["result"], 1) << sent->dump();

  // Logging in again replaces the sender as the current user, so everything from here on happens
  // as the receiver.
  ASSERT_TRUE(InProcessClient::logIn("demo", "read2026"));
  // The start view is dismissed by hand and the user change is posted here because the login was
  // made directly, without the login screen.
  client_.root().dismissUserStartView();
  AccountNotifications::post(AccountNotifications::kUserDidChanged);
  ASSERT_EQ(BaseUserConfigInfo::getUserUID(), "80001");
  AccountStore::bindPushInBackground();  // as the login screen does after a login

  // The push's alert; "查看" opens the notice page.
  // Another push's alert is put away, over the notice's or under it.
  ASSERT_TRUE(await([] {
    // Done on every pass of the wait, since a foreign alert may cover the expected one or arrive
    // while it is awaited.
    putAwayAlertsOtherThan("通知");
    UIAlertView* alert = UIAlertView::visibleAlert();
    return alert && alert->title() == "通知";
  })) << "the notice's push";
  EXPECT_EQ(UIAlertView::visibleAlert()->message(), "周以宁：周六志愿者集合");
  // Keeps the alert, which is both in the picture and needed for the tap that follows.
  shot("notice-page-push.png", true);
  UIAlertView::visibleAlert()->tapButtonAtIndex(1);
  NoticeReplyListViewController* page = nullptr;
  // The page appears before its data. The creator's id shows that the notice itself has loaded,
  // and the footer together with the idle loading flag shows that the replies have been asked for
  // and answered.
  ASSERT_TRUE(await([&] {
    page = stack() ? dynamic_cast<NoticeReplyListViewController*>(stack()->topViewController()) : nullptr;
    return page && page->noticeInfo && !page->noticeInfo->createrId.empty() && page->footerLabel() &&
           !page->replies().isLoadingReplyData();
  })) << "查看 opens the notice";
  // A late push may have put its alert over the page just opened.
  if (UIAlertView* other = UIAlertView::visibleAlert()) other->dismissWithClickedButtonIndex(other->cancelButtonIndex(), false);
  EXPECT_EQ(page->titleBar().title(), "通知");
  EXPECT_EQ(page->noticeInfo->title, "周六志愿者集合");
  EXPECT_EQ(page->footerLabel()->text(), "暂无评论");
  shot("notice-page-opened.png");

  // The bar's reply button opens the composer; it hands over a text and a library picture.
  page->bottomInputBar().replyButton().sendActionsForControlEvents(UIControlEventTouchUpInside);
  ASSERT_NE(page->composing().composer(), nullptr);
  EXPECT_EQ(page->composing().composer()->superview() != nullptr, true);
  PhotoLibraryFixture::addSample();
  // The file name given here is the id in the asset URL below, which is how the picture is found
  // again.
  PhotoLibraryFixture::addPicture(PhotoLibraryFixture::kSavedPhotosFolder, "IMG_0100.JPG", 1200, 900,
                                  PhotoLibraryFixture::kFirstDate + 3600, 0x40);
  std::vector<std::string> picked{"assets-library://asset/asset.JPG?id=IMG_0100&ext=JPG"};
  const auto pictures = TopicImages::uploadDataWithAssetURLs(picked);
  // One picked URL has to give one upload entry; an unreadable picture would otherwise show up
  // much later as a missing thumbnail.
  ASSERT_EQ(pictures.size(), 1u);
  // The composer is taken away and its submit handler called directly with the text and pictures,
  // so the test doesn't type into the composer. The spaces around the text are there to show that
  // the reply is stored trimmed.
  page->composing().composer()->removeFromSuperview();
  page->composing().didSubmitReply("  我会准时到，带上马甲  ", pictures, std::nullopt, 5);
  ASSERT_TRUE(await([&] { return !page->replyDataArray().empty(); }));
  const auto reply = page->replyDataArray().front();
  EXPECT_EQ(reply->replyContent, "我会准时到，带上马甲") << "trimmed";
  ASSERT_TRUE(reply->arrReplyImageList && reply->arrReplyImageList->size() == 1u);
  EXPECT_GT((*reply->arrReplyImageList)[0].value("litWidth", 0), 0) << "the service knows the picture's size";
  page->replyTable().reloadData();
  // Row 0 is the notice itself, so the first reply sits in row 1. The table is reloaded first so
  // that the cell is built from the reply that has just arrived.
  auto* row = dynamic_cast<NoticeReplyTableViewCell*>(
      page->replyTable().tableView().cellForRowAtIndexPath(NSIndexPath::indexPathForRow(1, 0)));
  ASSERT_NE(row, nullptr);
  ASSERT_EQ(row->imageViews().size(), 1u);
  // The cell has its image view at once, but the picture is loaded separately and is null until
  // then.
  ASSERT_TRUE(await([&] { return row->imageViews().front()->image() != nullptr; })) << "the thumbnail arrives";
  shot("notice-page-reply-picture.png");

  // Praise; a pin on another's notice is refused with the service's text.
  page->bottomInputBar().praiseButton().sendActionsForControlEvents(UIControlEventTouchUpInside);
  // Waits for both the end of the request and the changed flag, so the count is read after the
  // answer has been applied.
  ASSERT_TRUE(await([&] { return !page->reactions().isPraising() && page->noticeInfo->isPraise; }));
  EXPECT_EQ(page->noticeInfo->praiseCount, 1);
  // Calls the pin handler directly with the reply made above. The demo user wrote that reply but
  // didn't send the notice, and the sender is who may pin.
  page->topTopicInTopicDetailViewCell(reply);
  ASSERT_TRUE(hinted(*page, "只有发送人可以置顶回复"));
  shot("notice-page-praised.png");

  // The demo user's own notice, by name: its reply pinned.
  const auto pageView = std::static_pointer_cast<UIView>(page->view()->shared_from_this());
  stack()->popViewControllerAnimated(false);
  ASSERT_TRUE(awaitThenStill([&] { return pageView->window() == nullptr; })) << "the page goes";
  // Opens the screen by name with its parameters as JSON, without going through a list or a push.
  ASSERT_TRUE(StartScreen::open(*client_.delegate(), NoticeReplyListViewController::kScreen,
                                Json{{"noticeId", "70002"}, {"isReplyMode", true}}));
  auto* own = dynamic_cast<NoticeReplyListViewController*>(stack()->topViewController());
  ASSERT_NE(own, nullptr);
  ASSERT_TRUE(await([&] { return own->footerLabel() && !own->replies().isLoadingReplyData() && !own->replyDataArray().empty(); }));
  own->topTopicInTopicDetailViewCell(own->replyDataArray().front());
  ASSERT_TRUE(hinted(*own, "置顶成功！"));
  // Pinning reloads the replies, so the front element is fetched again on each pass instead of
  // being kept from before. The pinned reply is expected first, with replyTop at 1.
  ASSERT_TRUE(await([&] { return !own->replies().isLoadingReplyData() && !own->replyDataArray().empty() &&
                                 own->replyDataArray().front()->replyTop == 1; }));
  shot("notice-page-pinned.png");

  // The read count on the notice's row opens its receivers, read and unread.
  UITableView& ownTable = own->replyTable().tableView();
  // A table gives cells for rows in view, so the notice's row is scrolled to the top before its
  // cell is requested.
  ownTable.scrollToRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0), UITableViewScrollPositionTop, false);
  ASSERT_TRUE(awaitThenStill([&] { return ownTable.cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)) != nullptr; }))
      << "the notice's row in view";
  auto* noticeRow = dynamic_cast<NoticeDetailTableViewCellNew*>(ownTable.cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)));
  ASSERT_NE(noticeRow, nullptr);
  noticeRow->readButton().sendActionsForControlEvents(UIControlEventTouchUpInside);
  NoticeReadCountViewController* readers = nullptr;
  ASSERT_TRUE(await([&] {
    readers = dynamic_cast<NoticeReadCountViewController*>(stack()->topViewController());
    return readers && !readers->isLoading() && !readers->memData().empty();
  })) << "the receivers load";
  // Shows that the receivers' screen was given the notice whose button was tapped.
  EXPECT_EQ(readers->noticeInfo->noticeId, "70002");
  shot("notice-page-readers.png");
  stack()->popViewControllerAnimated(false);
  // Compares the controller's identity: the same page object must come back, not a new one for the
  // same notice.
  EXPECT_TRUE(awaitTopIs(*stack(), own)) << "the notice page stays underneath";
}
