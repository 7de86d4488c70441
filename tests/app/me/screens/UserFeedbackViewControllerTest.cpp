/*
 * Drives the feedback conversation screen and its base message controller inside a test window,
 * while a local fake service answers the HTTP requests. The base controller's rules for text, bar
 * height and timestamps are checked through a small subclass with fixed rows; the other tests open
 * the real screen through the fixture. A test registers its service answers first, then opens the
 * screen, acts on it and runs the main loop until a condition holds. Results are read from several
 * sides: the message array, the cells, the requests the service received, the local database and
 * the image cache.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "app/account/data/records/User_Infor.h"
#include "app/foundation/state/AppState.h"
#include "app/me/screens/BubbleMessageCell.h"
#include "app/me/screens/BubbleMessageTextView.h"
#include "app/me/screens/BubbleView.h"
#include "app/me/screens/FeedbackPictures.h"
#include "app/me/data/FeedbackSqlite.h"
#include "app/me/screens/ToolbarWithNetwork.h"
#include "app/me/screens/UserFeedbackViewController.h"
#include "app/widgets/RemoteImageManager.h"
#include "platform/core/NSUserDefaults.h"
#include "platform/core/RunLoop.h"
#include "platform/net/HttpConnectTo.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIWindow.h"
#include "tests/app/me/MeTestHome.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/UIDriver.h"

namespace feedback_conversation_test {

// A conversation of fixed rows whose delegate answers the timestamp policy under test.
class PolicyConversation : public BubbleMessagesViewController,
                           public BubbleMessagesViewDelegate,
                           public BubbleMessagesViewDataSource {
 public:
  // Read again on every timestampPolicy() call, so a test can change it on a live controller
  // without rebuilding the screen.
  int policy = 0;
  bool answersCustom = false;
  void sendPressed(UIButton&, const std::string& text) override { sent.push_back(text); }
  void cellSelected(const NSIndexPath&) override {}
  // Even rows get type 0 and odd rows type 1. The avatar checks rely on this: row 0 counts as
  // incoming and row 1 does not.
  int messageTypeForRowAtIndexPath(const NSIndexPath& path) override { return path.row % 2; }
  int messageStyleForRowAtIndexPath(const NSIndexPath&) override { return 0; }
  int messageMediaTypeForRowAtIndexPath(const NSIndexPath&) override { return 0; }
  int timestampPolicy() override { return policy; }
  int avatarPolicy() override { return 0; }
  int avatarStyle() override { return 0; }
  std::optional<bool> hasTimestampForRowAtIndexPath(const NSIndexPath& path) override {
    // No answer is a different result from false: nullopt stands for a delegate that leaves the
    // question open, and the policy 4 case without answers exercises it.
    if (!answersCustom) return std::nullopt;
    return path.row == 3;
  }
  std::string textForRowAtIndexPath(const NSIndexPath&) override { return "行"; }
  // All rows share one time, so differences between timestamps cannot influence which rows are
  // stamped.
  std::optional<int64_t> timestampForRowAtIndexPath(const NSIndexPath&) override { return 1765951200; }
  UIImagePtr avatarImageForIncomingMessage() override { return nullptr; }
  UIImagePtr avatarImageForOutgoingMessage() override { return nullptr; }
  // Five rows match the five expected flags per case below and are enough for an every-third-row
  // pattern to show a second hit, at row 3.
  int64_t numberOfRowsInSection(UITableView&, int64_t) override { return 5; }
  std::vector<std::string> sent;
};

UIImagePtr feedbackPicture(int width, int height) { return UIImage::imageWithPixelSize(width, height); }

// Fixture for both kinds of test: those on the real screen go through open(), those on the base
// controller push their own object onto nav.
class UserFeedbackViewControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Requests are redirected before any screen exists, because opening one starts a fetch at
    // once. A failed assertion here keeps the test body from running.
    ASSERT_TRUE(HttpConnectTo::setEveryHost("127.0.0.1:" + std::to_string(home.service.port())));
    // Reach 1 is what makes an upload carry "WIFI" as its mobile_access value.
    AppState::shared().setInternetReach([] { return 1; });
    // The default is a successful but empty feed. A test that needs messages registers its own
    // answer for the same path before calling open().
    home.service.onJson("/apis/feedback/getFeeds", {{"result", 1}, {"msg", Json::array()}});
    home.service.onJson("/apis/feedback/mark", {{"result", 1}});
    nav = UINavigationController::withRootViewController(std::make_shared<UIViewController>());
    ui.window().setRootViewController(nav);
  }
  void TearDown() override {
    screen.reset();
    nav.reset();
    RemoteImageManager::clearImageCache();  // the pictures sent stay out of later tests
    HttpConnectTo::setEveryHost("");
  }
  // Pushes the screen and waits for its first fetch to end. The default argument is a null Json,
  // so is_object() is false and no prepared message is set. A failed assertion in here returns
  // from open() alone; the calling test carries on.
  void open(const Json& prepared = Json()) {
    screen = std::make_shared<UserFeedbackViewController>();
    // Has to come before the push, since the bar is expected to be filled already when open()
    // returns.
    if (prepared.is_object()) screen->setMessageToFeedback(prepared);
    nav->pushViewController(screen, false);
    ui.advance(0.1);
    ASSERT_TRUE(await([&] { return !screen->isReceiving(); }));
  }
  // Registers the upload answer; a result of 1 makes the message sent, 0 makes it failed. The ids
  // come from the fixture's counter, which also counts refused uploads and is not reset by a
  // second call: the first upload gets 9001, the next 9002.
  void answerUploads(int result) {
    home.service.on("/apis/feedback/upFeedback", [result, this](const FakeService::Request&) {
      const int id = ++uploads;
      return FakeService::jsonAnswer(
          {{"result", result}, {"msg", {{"id", 9000 + id}, {"image", ""}, {"ssid", "guest-1"}}}});
    });
  }
  // Calls the delegate method by hand after setting the text, so the controller re-evaluates the
  // button and the bar height as it would after typing.
  void type(const std::string& text) {
    BubbleMessageTextView& view = screen->inputToolBarView().textView();
    view.setText(text);
    screen->textViewDidChange(view);
  }
  // Fires the button's action directly instead of touching the screen, so it does not depend on
  // where the button lies. The short advance does not wait for the upload; callers await that
  // themselves.
  void send(const std::string& text) {
    type(text);
    screen->inputToolBarView().sendButton()->sendActionsForControlEvents(UIControlEventTouchUpInside);
    ui.advance(0.1);
  }
  // Gives null when the table has no cell for the row or the cell is of another class, so callers
  // check the pointer before use.
  BubbleMessageCell* cellAt(size_t row) {
    return dynamic_cast<BubbleMessageCell*>(
        screen->tableView().cellForRowAtIndexPath(NSIndexPath::indexPathForRow(static_cast<int64_t>(row), 0)));
  }
  // Returns false when the limit runs out, which is why callers wrap it in an assertion. The
  // condition is polled and should have no side effects.
  bool await(const std::function<bool()>& done) { return RunLoop::main().runUntil(done, 20); }

  // Declared first and therefore destroyed last, so the service outlives the window and the
  // screens that talk to it.
  MeTestHome home;
  UIDriver ui;
  // Counts the uploads the service has answered. It is atomic, so the handler may raise it on a
  // different thread from the one that polls it.
  std::atomic<int> uploads{0};
  std::shared_ptr<UINavigationController> nav;
  std::shared_ptr<UserFeedbackViewController> screen;
};

TEST_F(UserFeedbackViewControllerTest, TheBarsTextRulesSendOnlyTrimmedTextAndStopGrowingAt180) {
  auto base = std::make_shared<PolicyConversation>();
  // One object plays controller, delegate and data source; both roles are wired before the push
  // brings its view on screen.
  base->setDelegate(base);
  base->setDataSource(base);
  nav->pushViewController(base, false);
  ui.advance(0.1);
  BubbleMessageTextView& text = base->inputToolBarView().textView();
  UIButton& sendButton = *base->inputToolBarView().sendButton();
  // The button starts at x 267 and is 43 wide, so it ends at 310 and leaves 10 points to the right
  // edge of a 320 point screen.
  EXPECT_EQ(sendButton.frame(), CGRectMake(320 - 53, 10, 43, 26));
  // Spaces and newlines count as no text, so a message that would be empty after trimming can
  // never be sent with the button.
  for (const char* blank : {"", "   ", " \n \n"}) {
    text.setText(blank);
    base->textViewDidChange(text);
    EXPECT_FALSE(sendButton.isEnabled()) << "[" << blank << "]";
  }
  text.setText("  借书  \n");
  base->textViewDidChange(text);
  ASSERT_TRUE(sendButton.isEnabled());
  sendButton.sendActionsForControlEvents(UIControlEventTouchUpInside);
  ASSERT_EQ(base->sent.size(), 1u);
  EXPECT_EQ(base->sent[0], "借书");

  // Many lines: the bar grows to the cap and no further, the text view then scrolls.
  const double barHeight = BubbleMessagesViewController::kInputBarHeight;
  // Starts at one line and ends at 13. The change is reported after each added line, with time for
  // the bar to settle, so the height is built up step by step as in real typing.
  std::string lines = "一";
  for (int i = 0; i < 12; ++i) {
    lines += "\n行";
    text.setText(lines);
    base->textViewDidChange(text);
    ui.advance(0.3);
  }
  // The remembered height is clamped to the cap and is not the true height of the 13 lines, so
  // later changes are measured from the cap.
  EXPECT_DOUBLE_EQ(base->previousTextViewContentHeight(), BubbleMessageInputView::kMaxHeight);
  const double grown = base->inputToolBarView().frame().size.height - barHeight;
  EXPECT_GT(grown, 0);
  EXPECT_LE(base->inputToolBarView().frame().size.height, barHeight + BubbleMessageInputView::kMaxHeight);
  EXPECT_TRUE(text.isScrollEnabled());
  EXPECT_DOUBLE_EQ(text.contentInset().top, 4) << "from the sixth line on";
  EXPECT_DOUBLE_EQ(base->tableView().contentInset().bottom, grown) << "the table's inset grows with the bar";
  // Called directly, without a send. Besides the height, the table's inset returns to 0 and the
  // button is disabled again because no text is left.
  base->finishSend();
  ui.advance(0.5);
  EXPECT_DOUBLE_EQ(base->inputToolBarView().frame().size.height, barHeight) << "finishSend shrinks it back";
  EXPECT_DOUBLE_EQ(base->tableView().contentInset().bottom, 0);
  EXPECT_FALSE(sendButton.isEnabled());

  // The placeholder: 40 characters on a phone become 25 and "...".
  text.setPlaceHolder("一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十");
  // The cut counts characters, not bytes: the 25 kept here take 75 bytes in UTF-8, so cutting by
  // byte length would give a much shorter text or split a character.
  EXPECT_EQ(text.placeHolder(), "一二三四五六七八九十一二三四五六七八九十一二三四五...");
  // The result is no plain count of visible lines: empty text gives 1 and a single character
  // already gives 2.
  EXPECT_EQ(BubbleView::numberOfLines(""), 1);
  EXPECT_EQ(BubbleView::numberOfLines("a"), 2);
}

TEST_F(UserFeedbackViewControllerTest, TimestampPoliciesPickTheirRows) {
  auto base = std::make_shared<PolicyConversation>();
  base->setDelegate(base);
  base->setDataSource(base);
  nav->pushViewController(base, false);
  ui.advance(0.1);
  struct Case {
    int policy;
    bool answers;
    std::vector<bool> stamped;
  };
  // Policy 0 stamps every row, 1 every second row from row 0 (0, 2, 4) and 2 every third (0, 3).
  // Policy 4 asks the delegate, and no answer counts as no stamp; with answers on, row 3 alone is
  // stamped. A value outside the known ones, here 7, stamps nothing.
  for (const Case& c : {Case{0, false, {true, true, true, true, true}}, Case{1, false, {true, false, true, false, true}},
                        Case{2, false, {true, false, false, true, false}}, Case{4, false, {false, false, false, false, false}},
                        Case{4, true, {false, false, false, true, false}}, Case{7, false, {false, false, false, false, false}}}) {
    base->policy = c.policy;
    base->answersCustom = c.answers;
    for (int row = 0; row < 5; ++row)
      EXPECT_EQ(base->shouldHaveTimestampForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0)), c.stamped[row])
          << "policy " << c.policy << " row " << row;
  }
  // Avatar policy 0: incoming rows (even rows here) only.
  EXPECT_TRUE(base->shouldHaveAvatarForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)));
  EXPECT_FALSE(base->shouldHaveAvatarForRowAtIndexPath(NSIndexPath::indexPathForRow(1, 0)));
}

TEST_F(UserFeedbackViewControllerTest, AGuestSeesTheWelcomeOnlyAndAsksWithEmptyIds) {
  open();
  // The feed answered with an empty list, so this one row is added by the screen itself. Other
  // tests count it too: stored or fetched messages start at index 1.
  ASSERT_EQ(screen->messageArray().size(), 1u);
  EXPECT_EQ(screen->messageArray()[0]->message, UserFeedbackViewController::kWelcomeText);
  // value() throws on an empty optional, so this also checks that the screen gives a definite no
  // instead of leaving the question open.
  EXPECT_FALSE(screen->hasTimestampForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)).value());
  const auto asked = home.service.lastRequest("/apis/feedback/getFeeds");
  EXPECT_EQ(asked.queryValue("ssid"), "");
  EXPECT_EQ(asked.queryValue("uid"), "");
  EXPECT_EQ(asked.queryValue("id"), "");
  EXPECT_EQ(home.service.requestCount("/apis/feedback/mark"), 0u) << "guests send no read mark";
  EXPECT_EQ(screen->toolbar().title(), UserFeedbackViewController::kTitle);
}

TEST_F(UserFeedbackViewControllerTest, AnUploadGoesNewUploadingSentOrFailedAndAFailedOneIsSentAgainTheSame) {
  answerUploads(1);
  open();
  send("  闭馆时间能延长吗  ");
  // The counter rises while the service is still answering, before the screen has handled the
  // reply. Waiting for the status as well keeps the checks below from running too early.
  ASSERT_TRUE(await([&] { return uploads == 1 && screen->messageArray().back()->outgoingMessageStatus == 1; }));
  const auto first = home.service.lastRequest("/apis/feedback/upFeedback");
  EXPECT_EQ(first.formValue("content"), "闭馆时间能延长吗");
  EXPECT_EQ(first.formValue("sign"), "0");
  EXPECT_EQ(first.formValue("mobile_access"), "WIFI");
  EXPECT_EQ(screen->messageArray().back()->messageID, "9001");
  // A new store object reads the session id back, so the ssid from the upload's answer was saved
  // and not just kept by the screen.
  EXPECT_EQ(FeedbackSqlite().sessionID().value_or(""), "guest-1");
  ASSERT_TRUE(await([&] { return screen->inputToolBarView().textView().text().empty(); })) << "the input empties";

  answerUploads(0);
  send("第二条");
  ASSERT_TRUE(await([&] { return uploads == 2 && screen->messageArray().back()->outgoingMessageStatus == 0; }));
  // Copies the pointer, not the message, so the status changes during the resend are visible
  // through it.
  const auto failed = screen->messageArray().back();
  BubbleMessageCell* cell = cellAt(screen->messageArray().size() - 1);
  ASSERT_NE(cell, nullptr);
  EXPECT_FALSE(cell->errorButton().isHidden()) << "the failure mark";
  EXPECT_FALSE(cell->uploadIndicator().isAnimating());
  auto stored = FeedbackSqlite().feedbackWithOwner(UserFeedbackViewController::messageOwner());
  // Two rows are stored while the array holds three, because the welcome is shown but not saved.
  ASSERT_TRUE(stored && stored->size() == 2u);
  EXPECT_EQ(stored->back()->outgoingMessageStatus, 0);
  ui.screenshot(screenshotPath("feedback-conversation.png"));

  // A tap on the failed bubble sends the same message again.
  answerUploads(1);
  // Copied by value before the resend, since the message object itself is what gets updated.
  const std::string stamp = failed->timeStamp;
  const CGRect bubble = cell->bubbleFrame();
  // The bubble's centre is converted from the bubble view's own coordinates; a null target view
  // means window coordinates, which the tap needs.
  ui.tap(cell->bubbleView().convertPointToView(CGPointMake(CGRectGetMidX(bubble), CGRectGetMidY(bubble)), nullptr));
  EXPECT_EQ(failed->outgoingMessageStatus, 2) << "a tap inside the bubble";
  ASSERT_TRUE(await([&] { return failed->outgoingMessageStatus == 1; }));
  EXPECT_EQ(failed->timeStamp, stamp);
  EXPECT_EQ(screen->messageArray().size(), 3u) << "no new row";
  EXPECT_EQ(home.service.lastRequest("/apis/feedback/upFeedback").formValue("content"), "第二条");
}

TEST_F(UserFeedbackViewControllerTest, APreparedMessageFillsTheBarAndSignsTheFirstUploadOnly) {
  answerUploads(1);
  open({{"feedbackContent", "下载失败：第三章"}, {"feedbackType", 2}, {"feedbackInfo", "book=7101"}});
  EXPECT_EQ(screen->inputToolBarView().textView().text(), "下载失败：第三章");
  EXPECT_TRUE(screen->inputToolBarView().sendButton()->isEnabled());
  EXPECT_TRUE(screen->inputToolBarView().textView().isFirstResponder()) << "the keyboard opens";
  screen->inputToolBarView().sendButton()->sendActionsForControlEvents(UIControlEventTouchUpInside);
  ASSERT_TRUE(await([&] { return uploads == 1; }));
  auto request = home.service.lastRequest("/apis/feedback/upFeedback");
  EXPECT_EQ(request.formValue("sign"), "2");
  EXPECT_EQ(request.formValue("info"), "book=7101");
  // Waits for the first message to finish before the second is added, while back() still refers to
  // the first.
  ASSERT_TRUE(await([&] { return screen->messageArray().back()->outgoingMessageStatus == 1; }));
  send("再补充一句");
  ASSERT_TRUE(await([&] { return uploads == 2; }));
  request = home.service.lastRequest("/apis/feedback/upFeedback");
  // The prepared type and info are used up by the first upload: sign falls back from 2 to 0 and
  // info is empty, though the same screen is still open.
  EXPECT_EQ(request.formValue("sign"), "0");
  EXPECT_EQ(request.formValue("info"), "");
}

TEST_F(UserFeedbackViewControllerTest, PicturesAreSentFittedAndShownFromASmallRoundedCopy) {
  struct Case {
    int width, height;
    CGSize sent, small;
  };
  // The sent picture fits a 640 by 960 box and the small copy a 360 by 480 box, both keeping
  // proportions. 1000x800 is scaled by 0.64 to 640x512, then by 0.5625 to 360x288. 600x1200 is
  // limited by height: 0.8 gives 480x960, then half of that. 320x240 is enlarged to 640x480, so
  // small pictures grow as well.
  for (const Case& c : {Case{1000, 800, {640, 512}, {360, 288}}, Case{600, 1200, {480, 960}, {240, 480}},
                        Case{320, 240, {640, 480}, {360, 270}}}) {
    auto sendable = FeedbackPictures::sendableImage(feedbackPicture(c.width, c.height));
    ASSERT_NE(sendable, nullptr);
    EXPECT_EQ(sendable->size(), c.sent) << c.width << "x" << c.height;
    EXPECT_EQ(FeedbackPictures::smallCopySize(sendable->size()), c.small) << c.width << "x" << c.height;
  }
  answerUploads(1);
  open();
  // Hands the picture straight to the callback, without going through the screen where a user
  // would choose it.
  screen->FeedbackImageViewControllerSubmitImage(feedbackPicture(1000, 800));
  ASSERT_TRUE(await([&] { return uploads == 1; }));
  const auto picture = screen->messageArray().back();
  // The name is built from the message's timestamp and ties three places together: the message,
  // the uploaded file name and, with the "lq_" prefix, the cache key.
  EXPECT_EQ(picture->imageName, picture->timeStamp + ".png");
  const auto upload = home.service.lastRequest("/apis/feedback/upFeedback");
  const auto file = std::find_if(upload.parts.begin(), upload.parts.end(),
                                 [](const FakeService::Part& part) { return part.name == "file"; });
  ASSERT_NE(file, upload.parts.end());
  EXPECT_EQ(file->fileName, picture->imageName);
  EXPECT_EQ(file->contentType, "image/png");
  // Decoding the uploaded bytes shows that the fitted picture travelled, not the 1000x800
  // original.
  EXPECT_EQ(UIImage::imageWithData(std::vector<uint8_t>(file->content.begin(), file->content.end()))->size(),
            CGSizeMake(640, 512));
  auto small = RemoteImageManager::imageFromCacheForKey("lq_" + picture->imageName);
  ASSERT_NE(small, nullptr);
  EXPECT_EQ(small->size(), CGSizeMake(360, 288));
  EXPECT_EQ(screen->dataForRowAtIndexPath(
                NSIndexPath::indexPathForRow(static_cast<int64_t>(screen->messageArray().size() - 1), 0)),
            small);
}

TEST_F(UserFeedbackViewControllerTest, AnUploadLeftPendingIsFailedWhenTheScreenOpensAgain) {
  FeedbackSqlite store;
  FeedbackInfo pending;
  // The owner has to match the one the screen loads for, or the row would not appear in the
  // conversation.
  pending.owner = UserFeedbackViewController::messageOwner();
  pending.timeStamp = "1765951200000";
  pending.message = "网络中断前的一条";
  pending.mediaType = FeedbackInfo::kMediaText;
  // Written to the store directly, this is the state left behind when the app ends during an
  // upload: nothing remains that could finish it.
  pending.outgoingMessageStatus = FeedbackInfo::kStatusUploading;
  ASSERT_TRUE(store.insertMessages(pending));
  open();
  ASSERT_EQ(screen->messageArray().size(), 2u);
  EXPECT_EQ(screen->messageArray()[1]->outgoingMessageStatus, FeedbackInfo::kStatusFailed);
}

TEST_F(UserFeedbackViewControllerTest, ARegisteredUsersRepliesAreStoredAndMarkedRead) {
  auto user = std::make_shared<User_Infor>();
  user->name = "demo";
  user->uuid = "80001";
  user->userTypeCode = 1;
  // Set before open(), because the fetch made on opening takes its uid from the current user.
  AppState::shared().setUserInfor(user);
  home.service.onJson("/apis/feedback/getFeeds",
                      {{"result", 1},
                       {"msg", Json::array({{{"id", 5001}, {"type", 1}, {"content", "找不到借阅记录"}, {"inserttime", 1765951100000LL}},
                                            {{"id", 5002}, {"type", 2}, {"content", "已为您恢复"}, {"inserttime", 1765951200000LL}}})}});
  int readsPosted = 0;
  // Registered before open(), as the notification is posted in the course of opening. The null
  // object accepts it from any sender.
  auto token = NSNotificationCenter::defaultCenter().addObserverForName(
      UserFeedbackViewController::kUserFeedbackReaded, nullptr, [&](const NSNotification&) { ++readsPosted; });
  open();
  ASSERT_TRUE(await([&] { return home.service.requestCount("/apis/feedback/mark") == 1; }));
  EXPECT_EQ(home.service.lastRequest("/apis/feedback/getFeeds").queryValue("uid"), "80001");
  // The mark carries the id of the newest message, 5002, and a single request covers the whole
  // conversation.
  EXPECT_EQ(home.service.lastRequest("/apis/feedback/mark").queryValue("id"), "5002");
  ASSERT_EQ(screen->messageArray().size(), 3u);
  EXPECT_TRUE(screen->messageArray()[2]->incoming);
  EXPECT_EQ(readsPosted, 1);
  // The receipt is awaited separately because it can arrive after the service has counted the mark
  // request. The is_object() check covers the time before the key is written.
  ASSERT_TRUE(await([&] {
    const Json status = NSUserDefaults::standardUserDefaults().objectForKey(UserFeedbackViewController::kReceiptStatusKey);
    return status.is_object() && status.value("status", 0) == 1;
  }));
  EXPECT_EQ(FeedbackSqlite().lastMessageID("80001").messageID, "5002");
  NSNotificationCenter::defaultCenter().removeObserver(token);
}

TEST_F(UserFeedbackViewControllerTest, DraggingTheTableDownTakesTheKeyboardAlongAndAwayBelowItsRest) {
  open();
  BubbleMessageTextView& text = screen->inputToolBarView().textView();
  ASSERT_TRUE(text.becomeFirstResponder());
  ui.advance(0.5);  // the keyboard's animation runs on the clock
  ASSERT_NE(text.keyboardView(), nullptr) << "the keyboard's host is found once it shows";
  ui.advance(0.5);
  // The keyboard's resting top edge; both drags and the position checks are measured from it.
  const double rest = text.keyboardView()->frame().origin.y;
  EXPECT_DOUBLE_EQ(screen->inputToolBarView().frame().origin.y, rest - BubbleMessagesViewController::kInputBarHeight)
      << "the bar sits on the keyboard";
  // A drag that ends moving up leaves the keyboard where it rested.
  ui.drag(CGPointMake(160, rest - 20), CGPointMake(160, rest - 120), 0.3, 10);
  ui.advance(0.5);
  EXPECT_TRUE(text.isFirstResponder());
  EXPECT_DOUBLE_EQ(text.keyboardView()->frame().origin.y, rest);
  // Down past its top and let go moving down: it goes.
  ui.drag(CGPointMake(160, 200), CGPointMake(160, rest + 100), 0.3, 10);
  ui.advance(0.8);
  EXPECT_FALSE(text.isFirstResponder());
  // With the keyboard gone, the bar rests on the bottom edge of the view.
  EXPECT_DOUBLE_EQ(screen->inputToolBarView().frame().origin.y,
                   screen->view()->bounds().size.height - BubbleMessagesViewController::kInputBarHeight);
}

}  // namespace feedback_conversation_test
