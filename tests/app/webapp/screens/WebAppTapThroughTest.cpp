/*
 * Drives a web-app host by taps on its title bar and checks what reaches the page and the
 * navigation stack. Commands first furnish the bar with a menu and segments; taps then run the
 * scripts attached to them, go back one page level, or close the web app. The steps of the tap
 * test build on each other, since back and close depend on the page level reached so far.
 */
#include <gtest/gtest.h>

#include "app/webapp/data/WebAppCommandTable.h"
#include "app/widgets/PopMenuView.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UISegmentedControl.h"
#include "tests/app/webapp/screens/WebAppHostFixture.h"
#include "tests/support/ScreenshotPath.h"

namespace {

using Names = std::vector<std::string>;
using T = WebAppCommandTable;

class WebAppTapThroughTest : public WebAppHostFixture {
 protected:
  // A type-2 host on its second level with a menu button and two segments.
  std::shared_ptr<WebAppViewController> furnishedHost() {
    auto host = push([](WebAppViewController& h) {
      h.options().setToolbarType(2);
      h.options().setWebAppHomeTitle("校园应用");
    });
    // Opening a second page takes the host off its first level, which is what makes the close
    // button appear.
    command(*host, T::kOpenUrl, Json{{"webUrl", service.url("/a")}, {"title", "通知"}});
    command(*host, T::kCustomMenu,
            Json{{"index", 0}, {"show", 1}, {"menu", "更多"},
                 {"children", Json::array({Json{{"menu", "刷新"}, {"option", "refresh()"}},
                                           Json{{"menu", "分享"}, {"option", "share()"}}})}});
    command(*host, T::kSegmentControl,
            Json{{"segments", Json::array({Json{{"title", "全部"}, {"option", "all()"}},
                                           Json{{"title", "我的"}, {"option", "mine()"}}})}});
    ui->advance(0.1);
    return host;
  }
};

TEST_F(WebAppTapThroughTest, BackCloseMenuEntryAndSegmentAnswerTaps) {
  auto host = furnishedHost();
  BridgePage& page = *pageOf(*host);
  ASSERT_FALSE(host->titleBar().closeAppButton()->isHidden());
  // Setting the segments already runs the first one's script, before any tap.
  EXPECT_EQ(page.pageScripts(), (Names{"all()"}));

  ui->tap(*host->titleBar().menuButton0());
  ui->advance(0.3);
  UIView* entry = ui->findView("分享");
  ASSERT_NE(entry, nullptr) << ui->dumpTree();
  ui->tap(*entry);
  ui->advance(0.3);
  EXPECT_EQ(page.pageScripts().back(), "share()");
  EXPECT_EQ(ui->findView("分享"), nullptr) << "the menu closes after a choice";

  UISegmentedControl& segments = *host->titleBar().segmentedControl();
  // A segment is tapped by position: its rectangle is converted to window coordinates and hit in
  // the middle.
  const CGRect second = segments.convertRectToView(segments.segmentRect(1), nullptr);
  ui->tap(CGPointMake(CGRectGetMidX(second), CGRectGetMidY(second)));
  ui->advance(0.1);
  EXPECT_EQ(segments.selectedSegmentIndex(), 1);
  EXPECT_EQ(page.pageScripts().back(), "mine()");

  ui->tap(*host->titleBar().topBackButton());
  waitForLoad(*host);
  ui->advance(0.1);
  EXPECT_EQ(host->curWebLink(), service.url("/home")) << "back goes down one page level";
  EXPECT_TRUE(host->titleBar().closeAppButton()->isHidden());

  // Back has returned to the first level and hidden the close button, so another page is opened to
  // bring it back.
  command(*host, T::kOpenUrl, Json{{"webUrl", service.url("/b")}});
  ASSERT_FALSE(host->titleBar().closeAppButton()->isHidden());
  ui->tap(*host->titleBar().closeAppButton());
  ui->advance(0.6);
  EXPECT_EQ(stackNames(), (Names{"list"})) << "close leaves the whole web app";
}

TEST_F(WebAppTapThroughTest, Screenshot) {
  auto host = furnishedHost();
  ui->advance(0.5);
  ASSERT_TRUE(ui->screenshot(screenshotPath("web-app-host.png")));
}

}  // namespace
