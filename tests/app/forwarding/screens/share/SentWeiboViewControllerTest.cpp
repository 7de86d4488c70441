/*
 * Operates the share composer through taps, typing and advancing time, with the accounts supplied
 * by ShareAccountsFixture. A stage pushes the composer over a root screen; tests set up accounts,
 * saved switches and post fields first, then open it and read its hint, counter and rows. The
 * platform clients are shared through the fixture, so changing a token there changes what the
 * screen sends. A send counts as finished when the share button is enabled again, and the Sina
 * timeline shows what the platform really accepted.
 */
#include "app/forwarding/screens/share/SentWeiboViewController.h"

#include <gtest/gtest.h>

#include "app/forwarding/screens/share/ShareListViewController.h"
#include "app/forwarding/screens/share/ShareViewController.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/UINavigationViewController.h"
#include "platform/core/Clock.h"
#include "platform/core/Strings.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISwitch.h"
#include "platform/ui/ScreenSnapshot.h"
#include "platform/ui/UIWindow.h"
#include "tests/app/forwarding/screens/share/ShareAccountsFixture.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/UIDriver.h"

namespace {

// The composer pushed over a first screen.
struct SentWeiboStage {
  // Members are built in this order and destroyed in reverse, so the driver and the accounts exist
  // before the views and outlive them.
  UIDriver ui;
  ShareAccountsFixture accounts{"qm-share-composer"};
  std::shared_ptr<UINavigationViewController> stack =
      UINavigationViewController::withRootViewController(std::make_shared<UIViewController>());
  std::shared_ptr<SentWeiboViewController> screen = SentWeiboViewController::create();

  // The half second lets the screen finish appearing, after which the alert about expired accounts
  // can be found. Fill in the post fields before calling this.
  void open() {
    ui.window().setRootViewController(stack);
    stack->pushViewController(screen, false);
    ui.advance(0.5);
  }
  // The index is a position in the list of valid accounts, not a platform number. The result is
  // null if there is no such cell or it has another type.
  SentWeiboViewCell* row(size_t index) {
    return dynamic_cast<SentWeiboViewCell*>(
        screen->tableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(static_cast<int64_t>(index), 0)));
  }
  // The message can outlast the fading of the box, so a fully transparent box counts as no hint.
  std::string hint() const { return screen->hintBox()->alpha() > 0 ? screen->hintBox()->message() : ""; }
};

// Each letter is one byte and one UTF-16 unit, so the same count fits both size() and the 140
// limit.
std::string sentWeiboLetters(size_t count) { return std::string(count, 'x'); }

// Queries the platform with the client's current token instead of trusting the client's own
// report. An answer without "statuses" reads as an empty list.
Json sentWeiboSinaTimeline() {
  const auto& sina = *ShareAccountsFixture::clients().sinaWeibo;
  const HttpResponse answer = HttpClient::shared().send(
      HttpRequest("http://open.weibo.vendor.test/2/statuses/user_timeline.json?access_token=" + sina.accessToken));
  return Json::parse(answer.bodyText(), nullptr, false).value("statuses", Json::array());
}

}  // namespace

TEST(SentWeiboViewController, KeepsTheSwitchesPerPlatformAndCutsTencentTextsForTheirAddress) {
  ShareAccountsFixture accounts("qm-share-composer-rules");
  ASSERT_TRUE(accounts.ok()) << accounts.error();
  auto& defaults = NSUserDefaults::standardUserDefaults();
  // The key has to be absent at first, or the next line would read a stored value instead of the
  // default.
  EXPECT_TRUE(defaults.objectForKey("Tencent_Share_State").is_null());
  EXPECT_TRUE(SentWeiboViewController::enableShareStateForWeibo(weiboCommom::kTencent));
  EXPECT_TRUE(defaults.boolForKey("Tencent_Share_State")) << "first use stores the switch on";
  SentWeiboViewController::saveEnableShareState(false, weiboCommom::kTencent);
  // The switch must still be off after the reset, which shows that it was stored and not just held
  // in the dropped object.
  NSUserDefaults::resetStandardUserDefaults();
  EXPECT_FALSE(SentWeiboViewController::enableShareStateForWeibo(weiboCommom::kTencent));
  // Kind 7 reads as off, unlike Tencent, which starts switched on.
  EXPECT_FALSE(SentWeiboViewController::enableShareStateForWeibo(7));
  EXPECT_EQ(SentWeiboViewController::shareStateKey(weiboCommom::kNetease), "Netease_Share_State");

  const std::string address40 = "http://img.test/" + sentWeiboLetters(24);
  ASSERT_EQ(address40.size(), 40u);
  // The limit is 140 and the address is never cut. 120 + 40 is 160, so the text loses 20 letters;
  // 100 + 40 fits exactly; an address of 156 is over the limit by itself, so the text is dropped
  // entirely.
  const struct {
    std::string text, address, expected;
  } cases[] = {
      {sentWeiboLetters(120), address40, sentWeiboLetters(100) + address40},
      {sentWeiboLetters(100), address40, sentWeiboLetters(100) + address40},
      {"读书", "http://img.test/" + sentWeiboLetters(140), "http://img.test/" + sentWeiboLetters(140)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SentWeiboViewController::tencentTextWithAddress(c.text, c.address), c.expected) << c.text.size();
  }
  // The names come out with Sina first although Tencent was passed first.
  EXPECT_EQ(SentWeiboViewController::expiredNames({weiboCommom::kTencent, weiboCommom::kSina}), "新浪微博、腾讯微博");
  EXPECT_EQ(SentWeiboViewController::expiredNames({weiboCommom::kRenRen}), "人人网");
}

TEST(SentWeiboViewController, SaysWhatIsMissingBeforeItSendsAndOffersExpiredAccountsAgain) {
  SentWeiboStage stage;
  ASSERT_TRUE(stage.accounts.ok()) << stage.accounts.error();
  // Sina and Tencent logged in once, both expired now.
  auto& sina = *ShareAccountsFixture::clients().sinaWeibo;
  // A token and user with a past expiry date make an account that was bound once, which is what
  // the alert offers to authorize again.
  sina.accessToken = "old";
  sina.userID = "5000001";
  sina.expirationDate = Clock::nowSeconds() - 10;
  auto& tencent = *ShareAccountsFixture::clients().tencentWeibo;
  tencent.accessToken = "old";
  tencent.userID = "weibo-reader";
  tencent.expirationDate = Clock::nowSeconds() - 10;
  stage.screen->postText = sentWeiboLetters(130);
  stage.open();
  UIAlertView* expired = UIAlertView::visibleAlert();
  ASSERT_NE(expired, nullptr);
  EXPECT_EQ(expired->title(), SentWeiboViewController::kExpiredTitle);
  EXPECT_EQ(expired->message(), "您所绑定的新浪微博、腾讯微博账号授权都已失效，是否重新授权");
  expired->tapButtonAtIndex(0);  // "稍后"
  stage.ui.advance(0.5);
  // Declining leaves no valid account, so the list is empty. The counter shows 10 because 130 of
  // 140 units are used.
  EXPECT_TRUE(stage.screen->validKinds().empty());
  EXPECT_EQ(stage.screen->tableView()->numberOfRowsInSection(0), 0);
  EXPECT_EQ(stage.screen->counter()->text(), "还可以输入10字");

  // The text is acceptable here, so the missing account is what stops the send.
  stage.ui.tap(*stage.screen->shareButton());
  EXPECT_EQ(stage.hint(), SentWeiboViewController::kNoAccountText);
  stage.ui.advance(3.5);
  EXPECT_EQ(stage.hint(), "");

  // Typing stops at 140 units; deleting always works.
  stage.screen->editor()->becomeFirstResponder();
  stage.ui.advance(0.3);
  // Eleven more letters would make 141, and the whole insertion is refused instead of being
  // trimmed to fit. The ten typed next land exactly on 140.
  UIKeyboard::shared().typeText(sentWeiboLetters(11));
  EXPECT_EQ(Strings::utf16Length(stage.screen->editor()->text()), 130u);
  UIKeyboard::shared().typeText(sentWeiboLetters(10));
  EXPECT_EQ(stage.screen->counter()->text(), "还可以输入0字");
  UIKeyboard::shared().typeText("x");
  EXPECT_EQ(Strings::utf16Length(stage.screen->editor()->text()), 140u);
  UIKeyboard::shared().deleteBackward();
  EXPECT_EQ(stage.screen->counter()->text(), "还可以输入1字");

  // A bound account: an empty text, then the switch off.
  ASSERT_TRUE(ShareAccountsFixture::bindDirectly(weiboCommom::kSina));
  // Called directly to stand for a return to the screen, which makes it pick up the newly bound
  // account.
  stage.screen->viewDidAppear(false);
  ASSERT_EQ(stage.screen->validKinds().size(), 1u);
  EXPECT_EQ(UIAlertView::visibleAlert(), nullptr) << "the expired accounts are offered on the first showing only";
  stage.screen->editor()->setText("");
  stage.ui.tap(*stage.screen->shareButton());
  EXPECT_EQ(stage.hint(), SentWeiboViewController::kEmptyText);
  stage.ui.advance(3.5);
  stage.screen->editor()->setText("读书笔记");
  SentWeiboViewCell* row = stage.row(0);
  ASSERT_NE(row, nullptr);
  EXPECT_TRUE(row->switcher().isOn());
  EXPECT_EQ(row->textLabel()->text(), "新浪微博");
  // The tap stores the new state at once, without waiting for a send.
  stage.ui.tap(row->switcher());
  EXPECT_FALSE(SentWeiboViewController::enableShareStateForWeibo(weiboCommom::kSina));
  stage.ui.tap(*stage.screen->shareButton());
  EXPECT_EQ(stage.hint(), SentWeiboViewController::kNoSwitchText);
  // None of the refused sends reached the platform.
  EXPECT_TRUE(sentWeiboSinaTimeline().empty());
}

TEST(SentWeiboViewController, PostsToEveryAccountSwitchedOnAndShowsTheLastResult) {
  SentWeiboStage stage;
  ASSERT_TRUE(stage.accounts.ok()) << stage.accounts.error();
  ASSERT_TRUE(ShareAccountsFixture::bindDirectly(weiboCommom::kSina));
  ASSERT_TRUE(ShareAccountsFixture::bindDirectly(weiboCommom::kRenRen));
  ASSERT_TRUE(ShareAccountsFixture::bindDirectly(weiboCommom::kTencent));
  // Saved before opening, so that the row is built with its switch off. Tencent is row 1 although
  // it was bound last.
  SentWeiboViewController::saveEnableShareState(false, weiboCommom::kTencent);
  stage.screen->postText = "一本好书";
  stage.screen->postTitle = "红楼梦";
  stage.screen->postDescription = "曹雪芹著";
  stage.screen->targetURL = "http://m.client.test/url.ht?id=1000";
  stage.open();
  ASSERT_EQ(stage.screen->validKinds().size(), 3u);
  EXPECT_FALSE(stage.row(1)->switcher().isOn()) << "Tencent off stays off";
  EXPECT_TRUE(stage.row(0)->switcher().isOn());
  EXPECT_TRUE(UIScreenWriteSnapshotPNG(screenshotPath("share-composer-accounts.png")));

  stage.ui.tap(*stage.screen->shareButton());
  EXPECT_EQ(stage.hint(), SentWeiboViewController::kSendingText);
  // Shows that the send has started; otherwise the wait below could end at once on a button that
  // was never disabled.
  EXPECT_FALSE(stage.screen->shareButton()->isEnabled());
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return stage.screen->shareButton()->isEnabled(); }, 20));
  // Read before time advances further, because the screen goes back shortly after the send.
  EXPECT_EQ(stage.hint(), ShareListViewController::kShareSucceededText);
  const Json statuses = sentWeiboSinaTimeline();
  ASSERT_EQ(statuses.size(), 1u);
  EXPECT_EQ(statuses[0]["text"], "一本好书");
  stage.ui.advance(1.5);
  EXPECT_EQ(stage.stack->topViewController(), stage.stack->viewControllers().front().get()) << "back after the send";
}

TEST(SentWeiboViewController, ARepeatedOrRefusedPostEndsTheSendWithItsText) {
  SentWeiboStage stage;
  ASSERT_TRUE(stage.accounts.ok()) << stage.accounts.error();
  ASSERT_TRUE(ShareAccountsFixture::bindDirectly(weiboCommom::kSina));
  auto& sina = *ShareAccountsFixture::clients().sinaWeibo;
  // Posts the sentence past the composer and waits until the timeline shows it, so that the
  // composer's post is certain to be the repeat.
  sina.postStatus("同一句话");
  ASSERT_TRUE(RunLoop::main().runUntil([] { return sentWeiboSinaTimeline().size() == 1; }, 20));
  stage.screen->postText = "同一句话";
  stage.open();
  stage.ui.tap(*stage.screen->shareButton());
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return stage.screen->shareButton()->isEnabled(); }, 20));
  EXPECT_EQ(stage.hint(), SentWeiboViewController::kRepeatedText);
  stage.ui.advance(1.5);

  // Another account's token: the platform refuses it, and the send still ends.
  sina.accessToken = "token-of-someone-else";
  // A second composer is needed for a new send. stage.hint() still looks at the first one, so the
  // message is read from this screen's own box.
  auto second = SentWeiboViewController::create();
  second->postText = "新的一句";
  stage.stack->pushViewController(second, false);
  stage.ui.advance(0.5);
  stage.ui.tap(*second->shareButton());
  EXPECT_FALSE(second->shareButton()->isEnabled());
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return second->shareButton()->isEnabled(); }, 20));
  EXPECT_EQ(second->hintBox()->message(), ShareListViewController::kShareFailedText);
}
