#include "app/forwarding/screens/share/ShareViewController.h"

#include <gtest/gtest.h>

#include "app/forwarding/screens/share/ShareAccountRows.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/UINavigationViewController.h"
#include "platform/core/Clock.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/ScreenSnapshot.h"
#include "platform/ui/UIWindow.h"
#include "tests/app/forwarding/screens/share/ShareAccountsFixture.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/UIDriver.h"

namespace {

// The binding screen pushed over a first screen, as the settings push it.
struct ShareBindingStage {
  UIDriver ui;
  ShareAccountsFixture accounts{"qm-share-binding"};
  std::shared_ptr<UINavigationViewController> stack;
  std::shared_ptr<ShareViewController> screen = ShareViewController::create();

  explicit ShareBindingStage(bool presented = false) {
    if (presented) {
      stack = UINavigationViewController::withRootViewController(screen);
    } else {
      stack = UINavigationViewController::withRootViewController(std::make_shared<UIViewController>());
      stack->pushViewController(screen, false);
    }
    ui.window().setRootViewController(stack);
    ui.advance(0.5);
  }
  ShareViewCell* row(int weiboType) {
    const auto& kinds = screen->rowKinds();
    for (size_t i = 0; i < kinds.size(); ++i) {
      if (kinds[i] != weiboType) continue;
      return dynamic_cast<ShareViewCell*>(
          screen->tableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(static_cast<int64_t>(i), 0)));
    }
    return nullptr;
  }
  bool boundRow(int weiboType) {
    ShareViewCell* cell = row(weiboType);
    return cell && !cell->functionButton().isHidden() && cell->BindBtn().isHidden();
  }
  WeiboAuthorizeViewController* page() {
    return dynamic_cast<WeiboAuthorizeViewController*>(stack->topViewController());
  }
};

}  // namespace

TEST(ShareViewController, BindsOnThePlatformPageAndUnbindsOnlyAfterTheQuestion) {
  ShareBindingStage stage;
  ASSERT_TRUE(stage.accounts.ok()) << stage.accounts.error();
  EXPECT_NE(stage.ui.findView(ShareViewController::kTitle), nullptr);
  ASSERT_EQ(stage.screen->rowKinds().size(), 3u);
  for (const int kind : stage.screen->rowKinds()) EXPECT_FALSE(stage.boundRow(kind)) << kind;
  EXPECT_EQ(stage.screen->backButton()->frame(), CGRectMake(0, 29, 65, 25));

  // "绑定" opens the platform's page on the screen's own stack.
  stage.ui.tap(stage.row(weiboCommom::kSina)->BindBtn());
  stage.ui.advance(0.5);
  ASSERT_NE(stage.page(), nullptr);
  ASSERT_TRUE(ShareAccountsFixture::finishOnPage(*stage.page()));
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return stage.boundRow(weiboCommom::kSina); }, 20));
  stage.ui.advance(0.5);
  EXPECT_EQ(stage.stack->topViewController(), stage.screen.get()) << "the page goes once the account is bound";
  EXPECT_EQ(stage.row(weiboCommom::kSina)->detailLabel().text(), "weibo-reader");
  const auto stored = weiboCommom::readAuthorizeData(weiboCommom::kSina);
  ASSERT_TRUE(stored.has_value());
  EXPECT_EQ(stored->at(weiboCommom::kUserID), "5000001");
  EXPECT_EQ(stored->at(weiboCommom::kScreenName), "weibo-reader");
  // The expiry as the store reads it back, on the 24-hour clock.
  EXPECT_EQ(weiboCommom::expiryFromText(stored->at(weiboCommom::kExpireTime)).value_or(0),
            std::floor(*ShareAccountsFixture::clients().sinaWeibo->expirationDate));

  // RenRen too, through its own page; Tencent's token travels in the fragment.
  for (const int kind : {weiboCommom::kRenRen, weiboCommom::kTencent}) {
    stage.ui.tap(stage.row(kind)->BindBtn());
    stage.ui.advance(0.5);
    ASSERT_NE(stage.page(), nullptr) << kind;
    ASSERT_TRUE(ShareAccountsFixture::finishOnPage(*stage.page()));
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return stage.boundRow(kind); }, 20)) << kind;
    stage.ui.advance(0.5);
  }
  EXPECT_EQ(stage.row(weiboCommom::kTencent)->detailLabel().text(), "weibo-reader");
  auto tencent = weiboCommom::readAuthorizeData(weiboCommom::kTencent).value_or(weiboCommom::Record{});
  EXPECT_EQ(tencent[weiboCommom::kOpenId], "open-5000001");
  EXPECT_NE(tencent[weiboCommom::kExpireTime].find('.'), std::string::npos) << "seconds with six decimals";
  stage.ui.tap(stage.row(weiboCommom::kTencent)->functionButton());
  ASSERT_NE(UIAlertView::visibleAlert(), nullptr);
  UIAlertView::visibleAlert()->tapButtonAtIndex(0);
  stage.ui.advance(0.5);
  EXPECT_TRUE(UIScreenWriteSnapshotPNG(screenshotPath("share-binding-bound.png")));

  // "取消" changes nothing; "确定" logs out and deletes the record.
  stage.ui.tap(stage.row(weiboCommom::kSina)->functionButton());
  UIAlertView* question = UIAlertView::visibleAlert();
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(question->message(), ShareViewController::kUnbindQuestion);
  question->tapButtonAtIndex(0);
  stage.ui.advance(0.5);
  EXPECT_TRUE(stage.boundRow(weiboCommom::kSina));
  stage.ui.tap(stage.row(weiboCommom::kSina)->functionButton());
  ASSERT_NE(UIAlertView::visibleAlert(), nullptr);
  UIAlertView::visibleAlert()->tapButtonAtIndex(1);
  stage.ui.advance(0.5);
  EXPECT_FALSE(stage.boundRow(weiboCommom::kSina));
  EXPECT_TRUE(weiboCommom::readAuthorizeData(weiboCommom::kSina).value_or(weiboCommom::Record{}).empty());
  EXPECT_TRUE(stage.boundRow(weiboCommom::kRenRen));
}

TEST(ShareViewController, RowsShowTheClientsOwnStateAndAFailedLoginSaysSo) {
  ShareBindingStage stage;
  ASSERT_TRUE(stage.accounts.ok()) << stage.accounts.error();
  auto& sina = *ShareAccountsFixture::clients().sinaWeibo;
  // A Sina account without a screen name shows its user id.
  sina.accessToken = "token-x";
  sina.userID = "5000001";
  sina.expirationDate = Clock::nowSeconds() + 3600;
  auto& renren = *ShareAccountsFixture::clients().renRenWeibo;
  renren.accessToken = "token-y";
  renren.userID = "reader";
  renren.expirationDate = Clock::nowSeconds() - 1;  // expired: shown unbound
  stage.screen->tableView()->reloadData();
  EXPECT_TRUE(stage.boundRow(weiboCommom::kSina));
  EXPECT_EQ(stage.row(weiboCommom::kSina)->detailLabel().text(), "5000001");
  EXPECT_FALSE(stage.boundRow(weiboCommom::kRenRen));
  sina.removeAuthData();
  stage.screen->tableView()->reloadData();

  // A cancel on the page shows nothing; a failure "登录失败！" for two seconds.
  stage.ui.tap(stage.row(weiboCommom::kSina)->BindBtn());
  stage.ui.advance(0.5);
  ASSERT_NE(stage.page(), nullptr);
  ASSERT_TRUE(ShareAccountsFixture::finishOnPage(*stage.page(), true));
  stage.ui.advance(0.5);
  EXPECT_EQ(stage.ui.findView(ShareViewController::kLoginFailedText), nullptr);
  EXPECT_EQ(stage.screen->hintBox()->alpha(), 0);
  EXPECT_FALSE(stage.boundRow(weiboCommom::kSina));
  stage.ui.tap(stage.row(weiboCommom::kSina)->BindBtn());
  stage.ui.advance(0.5);
  sina.didFailWithErrorInfo({{"error", "redirect_uri_mismatch"}, {"error_code", "21322"}});
  stage.ui.advance(0.5);
  EXPECT_NE(stage.ui.findView(ShareViewController::kLoginFailedText), nullptr);
  EXPECT_EQ(stage.screen->hintBox()->alpha(), 1);
  stage.ui.advance(3.5);
  EXPECT_EQ(stage.screen->hintBox()->alpha(), 0);
  EXPECT_FALSE(stage.boundRow(weiboCommom::kSina));
}

TEST(ShareViewController, FirstOfAPresentedStackItsDoneButtonDismissesTheStack) {
  ShareBindingStage stage(true);
  ASSERT_TRUE(stage.accounts.ok()) << stage.accounts.error();
  auto presenter = std::make_shared<UIViewController>();
  stage.ui.window().setRootViewController(presenter);
  auto stack = UINavigationViewController::withRootViewController(ShareViewController::create());
  presenter->presentViewController(stack, false);
  stage.ui.advance(0.5);
  auto* screen = dynamic_cast<ShareViewController*>(stack->topViewController());
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->backButton()->frame(), CGRectMake(320 - 60, 22, 60, 40));
  stage.ui.tap(*screen->backButton());
  stage.ui.advance(1);
  EXPECT_EQ(presenter->presentedViewController(), nullptr);
}
