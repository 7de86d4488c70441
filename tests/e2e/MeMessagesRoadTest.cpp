/*
 * Drives the message, feedback and learning-record screens end to end in one long test against a
 * service session that the fixture starts. Screens are made by name and pushed on a navigation
 * stack the fixture owns, without launching the whole client. The test body then taps, types and
 * waits on conditions, since replies arrive at no fixed time. Its steps build on each other: the
 * login comes first, and the feedback rows are checked by position. Web view factory, network
 * reach and screen makers are process-wide, so TearDown puts them back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/foundation/state/AppState.h"
#include "app/forwarding/screens/share/ShareScreens.h"
#include "app/me/screens/MeMessageScreens.h"
#include "app/me/screens/BubbleMessageTextView.h"
#include "app/me/screens/FeedbackImageViewController.h"
#include "app/me/screens/QMMessageCenterViewController.h"
#include "app/me/screens/QMRichTextMessageBrowser.h"
#include "app/me/screens/StudyHistoryWebViewController.h"
#include "app/foundation/state/BaseAppConfigInfo.h"
#include "app/foundation/state/OpacUserConfigInfo.h"
#include "app/me/screens/UserFeedbackViewController.h"
#include "app/shell/AppDelegate.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "app/widgets/UINavigationViewController.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/net/HttpClient.h"
#include "platform/net/Reachability.h"
#include "platform/ui/CGContext.h"
#include "app/webapp/screens/PlainBridgePage.h"
#include "app/shell/AppPush.h"
#include "app/shell/StartupSteps.h"
#include "platform/ui/ScreenSnapshot.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIGraphics.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIWindow.h"
#include "platform/system/UIImagePickerController.h"
#include "tests/e2e/InProcessClient.h"
#include "tests/e2e/ServiceSession.h"
#include "tests/e2e/RoadPicture.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/UIDriver.h"

namespace {

// A photo of the library's reading room: shelves under a window.
UIImagePtr meRoadPhoto() {
  // Opaque and at scale 1, so the 800 by 600 points are also 800 by 600 pixels. The image has to
  // be taken before the context is ended.
  UIGraphicsBeginImageContextWithOptions(CGSizeMake(800, 600), true, 1);
  CGContext* c = UIGraphicsGetCurrentContext();
  c->setFillColor(UIColor::colorWithRGB255(236, 228, 210));
  c->fillRect(CGRectMake(0, 0, 800, 600));
  c->setFillColor(UIColor::colorWithRGB255(150, 200, 240));
  c->fillRect(CGRectMake(300, 60, 200, 160));
  const UIColor spines[] = {UIColor::colorWithRGB255(170, 60, 50), UIColor::colorWithRGB255(40, 90, 150),
                            UIColor::colorWithRGB255(60, 130, 80), UIColor::colorWithRGB255(200, 150, 40)};
  // The boards lie at y 300, 390 and 480. Books are 60 high and start 60 above their board, so
  // they stand on it: 240 to 300 for the first shelf. The last book ends at 50 + 29 * 23 + 18 =
  // 735, inside the board's right end at 760.
  for (int shelf = 0; shelf < 3; ++shelf) {
    c->setFillColor(UIColor::colorWithRGB255(120, 80, 50));
    c->fillRect(CGRectMake(40, 300 + shelf * 90, 720, 10));
    for (int book = 0; book < 30; ++book) {
      // Adding the shelf number shifts the colours by one per shelf: book 0 takes spine 0, 1 and 2
      // on the three shelves.
      c->setFillColor(spines[(book + shelf) % 4]);
      c->fillRect(CGRectMake(50 + book * 23, 240 + shelf * 90, 18, 60));
    }
  }
  auto photo = UIGraphicsGetImageFromCurrentImageContext();
  UIGraphicsEndImageContext();
  return photo;
}

// The me page's message road against the local service, logged in as the demo user:
// the message centre with its three channels (a first page, the next one, the login
// channel), a rich-text message read and its link followed, then the feedback
// conversation: a text and a picture sent, and the desk's answers received.
class MeMessagesRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    session_ = std::make_unique<ServiceSession>("qm-e2e-me-messages");
    ASSERT_TRUE(session_->ok()) << session_->error();
    ui_.emplace();
    StartupSteps::createFeatureDatabases();
    AppPush::installMessageCentreOpener();
    MeMessageScreens::install();
    ShareScreens::install();  // the learning record's share sheet
    // Reachability is asked when the function is called, so the answer is the status at that
    // moment and not one stored during set-up.
    AppState::shared().setInternetReach([] { return static_cast<int>(Reachability::shared().currentReachabilityStatus()); });
    // With this page host the test can find and tap a page's links through findView, as it does
    // with ordinary views.
    UIWebView::setPageHostFactory([](UIWebView&) { return std::make_shared<PlainBridgePage>(); });
    // An empty controller lies at the bottom, so that a pushed screen has something to go back to
    // and can be popped like in the client.
    stack_ = UINavigationViewController::withRootViewController(std::make_shared<UIViewController>());
    stack_->setNavigationBarHidden(true);
    ui_->window().setRootViewController(stack_);
    ui_->advance(0.5);
  }
  // Releases in the reverse order of SetUp: stack, driver, service. The stack is popped and the
  // driver advanced while the service still runs, so screens that are closing keep what they were
  // started with.
  void TearDown() override {
    while (auto* alert = UIAlertView::visibleAlert()) alert->dismissWithClickedButtonIndex(0, false);
    if (stack_) stack_->popToRootViewControllerAnimated(false);
    ui_->advance(0.5);
    stack_.reset();
    UIWebView::setPageHostFactory({});
    AppState::shared().setInternetReach([] { return 0; });
    QMMessageCenterViewController::setMessageOpener(nullptr);
    for (const char* name : {QMMessageCenterViewController::kScreenName, QMRichTextMessageBrowser::kScreenName,
                             UserFeedbackViewController::kScreenName, StudyHistoryWebViewController::kScreenName,
                             ScreenMakers::kUserCenter})
      ScreenMakers::removeMaker(name);
    ui_.reset();
    HttpClient::closeIdleConnections();
    session_.reset();
  }
  bool await(const std::function<bool()>& done, double seconds = 60) { return e2eAwait(*ui_, done, seconds); }
  // The 0.6 seconds let a running transition finish before the picture is written. A failed
  // picture fails the test but does not stop it.
  void shot(const std::string& name) {
    ui_->advance(0.6);
    EXPECT_TRUE(writeRoadPicture(name));
  }
  // Works on section 0 and on rows that are on screen, as a table gives no cell for others. A
  // failed ASSERT leaves only this helper, so the caller follows it with a wait of its own.
  void tapRow(UIMyTableView& list, int64_t row) {
    UITableViewCell* cell = list.tableView().cellForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0));
    ASSERT_NE(cell, nullptr) << "row " << row << " is on screen";
    ui_->tap(*cell);
    ui_->advance(0.6);
  }
  // Count is the total held by the channel, not the size of the page just fetched. The spinner is
  // checked too, so that the next step does not start during a fetch.
  bool pageIn(QMMessageCenterViewController& centre, size_t channel, size_t count) {
    return await([&] { return !centre.spinnerOf(channel).isAnimating() && centre.messagesOf(channel).size() == count; });
  }

  std::unique_ptr<ServiceSession> session_;
  std::optional<UIDriver> ui_;
  std::shared_ptr<UINavigationController> stack_;
};

}  // namespace

TEST_F(MeMessagesRoad, TheCentresChannelsARichTextMessageAndTheFeedbackConversation) {
  ASSERT_TRUE(InProcessClient::logIn("demo", "read2026"));
  int readsPosted = 0;
  auto readsToken = NSNotificationCenter::defaultCenter().addObserverForName(
      QMMessageCenterViewController::kUserMessageReaded, nullptr, [&](const NSNotification&) { ++readsPosted; });

  // The centre as `--open-screen QMMessageCenterViewController` opens it.
  auto made = ScreenMakers::make(QMMessageCenterViewController::kScreenName);
  // The raw pointer is borrowed. The shared pointer in made keeps the centre alive to the end of
  // the test, so it can still be compared with the top screen after it is popped.
  auto* centre = dynamic_cast<QMMessageCenterViewController*>(made.get());
  ASSERT_NE(centre, nullptr);
  stack_->pushViewController(made, true);
  ASSERT_TRUE(await([&] { return centre->channels().size() == 3; }));
  EXPECT_EQ(centre->channels()[0]->channelTitle, "馆内通知");
  ASSERT_TRUE(pageIn(*centre, 0, 20));
  shot("message-centre.png");
  // The table's pull-up callback is called directly instead of dragging the list. The first page
  // gave 20 messages and the next brings 5, so 25 are expected and the list reports its end.
  centre->DidPullUpTriggerRefreshInTableView(centre->listOf(0).tableView());
  ASSERT_TRUE(pageIn(*centre, 0, 25));
  EXPECT_TRUE(centre->listOf(0).hasLoadAllData());

  // The login channel answers for the demo user; the events channel has three.
  ui_->tap(centre->buttonOf(2));
  ASSERT_TRUE(pageIn(*centre, 2, 2));
  EXPECT_EQ(centre->loginPlaceholder()->superview(), nullptr);
  ui_->tap(centre->buttonOf(1));
  ASSERT_TRUE(pageIn(*centre, 1, 3));
  shot("message-centre-events.png");

  // A message: its body fetched, the row read, the rich-text page pushed.
  tapRow(centre->listOf(1), 0);
  // The page is pushed only after the body has come, so the wait is for the kind of screen on top
  // and not for a fixed time.
  ASSERT_TRUE(await([&] { return dynamic_cast<QMRichTextMessageBrowser*>(stack_->topViewController()) != nullptr; }));
  auto* page = dynamic_cast<QMRichTextMessageBrowser*>(stack_->topViewController());
  EXPECT_EQ(page->toolbar().title(), "周四讲座：城市与记忆");
  EXPECT_EQ(centre->messagesOf(1)[0]->unReadFlag, 0);
  // A web view that has not begun to load is not loading either, so the wait also asks for the
  // link's text.
  ASSERT_TRUE(await([&] { return !page->webView().isLoading() && ui_->findView("查看详情") != nullptr; }));
  shot("message-centre-rich-text.png");
  // Its link opens in the same web view.
  ui_->tap(*ui_->findView("查看详情"));
  ASSERT_TRUE(await([&] { return page->remoteUrl().find("page.jspx?id=102001") != std::string::npos; }));
  ASSERT_TRUE(await([&] { return !page->webView().isLoading() && ui_->findView("消息详情") != nullptr; }));
  // One tap on back leaves the page for the centre, although a link was followed inside the web
  // view.
  ui_->tap(page->backButton());
  ASSERT_TRUE(await([&] { return stack_->topViewController() == centre; }));
  ui_->advance(0.6);
  // Reading a message posts nothing while the centre is open. The single notification comes on
  // leaving it, so the count is 0 before the call and 1 right after.
  EXPECT_EQ(readsPosted, 0);
  centre->goBackToContentView();
  EXPECT_EQ(readsPosted, 1) << "a message was read here";
  NSNotificationCenter::defaultCenter().removeObserver(readsToken);
  ASSERT_TRUE(await([&] { return stack_->topViewController() != centre; }));

  // The feedback conversation: a text, answered by the desk.
  auto feedbackMade = ScreenMakers::make(UserFeedbackViewController::kScreenName);
  auto* feedback = dynamic_cast<UserFeedbackViewController*>(feedbackMade.get());
  ASSERT_NE(feedback, nullptr);
  stack_->pushViewController(feedbackMade, true);
  // The first fetch must be over before anything is sent, because the sent text is expected later
  // at index 1.
  ASSERT_TRUE(await([&] {
    return stack_->topViewController() == feedback && feedback->isViewLoaded() && !stack_->isTransitioning() &&
           !feedback->isReceiving();
  }));
  BubbleMessageTextView& text = feedback->inputToolBarView().textView();
  ui_->tap(text);
  ASSERT_TRUE(await([&] { return text.isFirstResponder(); }));
  // The text goes in through the text view's typing entry, after it has become first responder,
  // and this is what enables the send button.
  text.insertText("检索结果能按出版年排序吗？");
  UIButton& send = *feedback->inputToolBarView().sendButton();
  ASSERT_TRUE(send.isEnabled()) << "typing enables sending";
  ui_->advance(0.6);
  ui_->tap(send);
  // The size is tested first, so rows[1] exists when it is read. Three rows are the least that
  // fit: one already there, the sent text and an answer, which must be the last row and incoming.
  ASSERT_TRUE(await([&] {
    const auto& rows = feedback->messageArray();
    return rows.size() >= 3 && rows[1]->outgoingMessageStatus == FeedbackInfo::kStatusSent && rows.back()->incoming &&
           !feedback->isReceiving();
  }));
  EXPECT_EQ(feedback->messageArray()[1]->message, "检索结果能按出版年排序吗？");
  text.resignFirstResponder();
  shot("feedback-text.png");

  // A picture from the photo picker, previewed and submitted.
  ui_->tap(feedback->cameraButton());
  ASSERT_TRUE(await([&] { return dynamic_cast<UIImagePickerController*>(feedback->presentedViewController()) != nullptr; }));
  auto* picker = dynamic_cast<UIImagePickerController*>(feedback->presentedViewController());
  ui_->advance(0.6);
  // Stands for the user's choice in the picker. The preview then appears on the picker's own
  // navigation stack, not on the test's.
  picker->pickImage(meRoadPhoto(), "assets-library://asset/asset.JPG?id=reading-room");
  ASSERT_TRUE(await([&] { return dynamic_cast<FeedbackImageViewController*>(picker->topViewController()) != nullptr; }));
  auto* preview = dynamic_cast<FeedbackImageViewController*>(picker->topViewController());
  ui_->advance(0.6);
  ui_->tap(*preview->submitButton());
  // The first picture row that is sent and has a remote address decides. The picker must also be
  // gone and the last row incoming: right after sending, the picture itself is last, so an earlier
  // answer to the text cannot end the wait.
  ASSERT_TRUE(await([&] {
    const auto& rows = feedback->messageArray();
    for (const auto& row : rows)
      if (row->mediaType == FeedbackInfo::kMediaPicture && row->outgoingMessageStatus == FeedbackInfo::kStatusSent &&
          !row->remoteImageUrl.empty())
        return feedback->presentedViewController() == nullptr && !feedback->isReceiving() && rows.back()->incoming;
    return false;
  }));
  shot("feedback-picture.png");

  // The learning record: the service's page asks for its share through the bridge.
  auto recordMade = ScreenMakers::make(
      StudyHistoryWebViewController::kScreenName,
      Json{{"remoteUrl", "http://" + OpacUserConfigInfo::getWebDomain() + "/other/process?productId=" +
                             BaseAppConfigInfo::getProductIDString()}});
  auto* record = dynamic_cast<StudyHistoryWebViewController*>(recordMade.get());
  ASSERT_NE(record, nullptr);
  stack_->pushViewController(recordMade, true);
  ASSERT_TRUE(await([&] { return ui_->findView("分享") != nullptr && !record->spinner().isAnimating(); }));
  ui_->advance(0.6);
  ui_->tap(*ui_->findView("分享"));
  ASSERT_TRUE(await([&] { return record->shareSheet() != nullptr; })) << "the service's page is heard";
  EXPECT_EQ(record->shareRequest().postTitle, "我的学习历程");
  // Checks that the link carries the share marker and a product parameter; the value of the
  // parameter is left open.
  EXPECT_NE(record->shareRequest().shareLink.find("?from=share&productId="), std::string::npos);
  shot("me-page-learning-share.png");
}
