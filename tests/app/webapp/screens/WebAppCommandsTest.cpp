/*
 * Sends commands from a web page to its host and checks the host's options, title bar, navigation
 * stack and the scripts run in the page. push() puts a host over a root screen, optionally after a
 * callback has set its options, so a stack of 2 means that just this host is open. Replies from
 * the test service are awaited on the main run loop, while navigation is moved on with
 * ui->advance(). Several payloads give numbers as text on purpose, since the commands accept both
 * forms.
 */
#include <gtest/gtest.h>

#include "app/webapp/data/WebAppCommandTable.h"
#include "app/widgets/PopMenuView.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UISegmentedControl.h"
#include "tests/app/webapp/screens/WebAppHostFixture.h"

namespace {

using Names = std::vector<std::string>;
using T = WebAppCommandTable;
using WebAppCommandsTest = WebAppHostFixture;

// A one-pixel PNG.
std::string tinyPng() {
  // The bytes come from a named image encoded again as PNG. If the image can't be found the result
  // is empty, which the menu test rules out with its own assertion before it waits for the icon.
  auto image = UIImage::imageNamed("goback_button_background.png");
  auto data = image ? UIImagePNGRepresentation(*image) : std::vector<uint8_t>{};
  return std::string(data.begin(), data.end());
}

TEST_F(WebAppCommandsTest, BackgroundLoadAnswersWithTheResult) {
  service.onText("/ok", "whatever", 200);
  service.onText("/missing", "no", 404);
  auto host = push();
  BridgePage& page = *pageOf(*host);
  // loadType 3 fetches in the background and reports through a page trigger. A 404 gives result
  // "0" with an error text, and a 200 gives result "1" with no errMsg key.
  command(*host, T::kOpenUrl, Json{{"loadType", 3}, {"webUrl", service.url("/missing")}});
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !page.script().triggers.empty(); }, 10));
  EXPECT_EQ(page.script().triggers.back().name, "CLIENT_OPEN_URL");
  EXPECT_EQ(page.script().triggers.back().userInfo, (Json{{"result", "0"}, {"errMsg", "未知网络错误!"}}));

  // The form value holds &, = and +, which all have a meaning in a form body, so it comes back
  // whole only if it was escaped. The presence of postData turns the request into a POST.
  command(*host, T::kOpenUrl,
          Json{{"loadType", "3"}, {"webUrl", service.url("/ok")}, {"postData", {{"name", "A&B=C+D"}}}});
  // The trigger of the failed load is still in the list, so the second load is done when the count
  // reaches 2.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return page.script().triggers.size() == 2; }, 10));
  EXPECT_EQ(page.script().triggers.back().userInfo, (Json{{"result", "1"}}));
  EXPECT_EQ(service.lastRequest("/ok").method, "POST");
  EXPECT_EQ(service.lastRequest("/ok").formValue("name"), "A&B=C+D");
  EXPECT_EQ(host->curWebLink(), service.url("/home")) << "the page itself stays";
}

TEST_F(WebAppCommandsTest, OpenUrlLoadsHereInANewHostOrThroughTheSystem) {
  auto host = push([](WebAppViewController& h) {
    h.options().setToolbarType(2);
    h.options().setWebAppHomeTitle("首页");
  });
  // loadType 1 opens another host over this one: root, first host and new host make 3 screens. The
  // new host takes over toolbar type 2 and the home title, because 5 and a missing title don't
  // replace them.
  command(*host, T::kOpenUrl, Json{{"loadType", 1}, {"webUrl", service.url("/a")}, {"toolbarType", 5}});
  ui->advance(0.5);
  ASSERT_EQ(nav->viewControllers().size(), 3u);
  auto* pushed = dynamic_cast<WebAppViewController*>(nav->topViewController());
  ASSERT_NE(pushed, nullptr);
  EXPECT_EQ(pushed->options().toolbarType(), 2) << "toolbar type 5 keeps the current host's";
  EXPECT_EQ(pushed->options().appHomeTitle(), "首页") << "no title keeps the current one";
  EXPECT_TRUE(pushed->options().webscaleEnabled());
  EXPECT_TRUE(pushed->hidesBottomBarWhenPushed());
  nav->popViewControllerAnimated(false);
  ui->advance(0.1);

  std::vector<std::string> opened;
  // Handlers in place of the system ones record each address and report success, so the test can
  // see exactly what would be opened.
  UIApplication::sharedApplication().setURLHandler([&](const std::string& url) {
    opened.push_back(url);
    return true;
  }, [](const std::string&) { return true; });
  // loadType 2 trims the trailing space but leaves the semicolon and the inner space alone, so the
  // address arrives as one string.
  command(*host, T::kOpenUrl, Json{{"loadType", 2}, {"webUrl", "http://h.test/;touch /tmp/p "}});
  EXPECT_EQ(opened, (Names{"http://h.test/;touch /tmp/p"})) << "one address, handed over whole";
  // The application object is shared and the handler refers to the local vector, so it must be
  // cleared before this test returns.
  UIApplication::sharedApplication().setURLHandler({}, {});

  // Without a loadType the address loads in this same host. The two trailing spaces are trimmed
  // and the given title goes to the toolbar.
  command(*host, T::kOpenUrl, Json{{"webUrl", service.url("/b") + "  "}, {"title", "B"}});
  EXPECT_EQ(host->curWebLink(), service.url("/b"));
  EXPECT_EQ(host->titleBar().topToolbar()->title(), "B");
}

TEST_F(WebAppCommandsTest, ToolbarTypeChangesOnlyForKnownTypes) {
  auto host = push([](WebAppViewController& h) { h.options().setToolbarType(1); });
  // Type 7 is not known, so the earlier value 1 stays. The text "0" below is read as a number,
  // hides the toolbar and lets the web view begin at y 20.
  command(*host, T::kToolbarType, Json{{"toolbarType", 7}});
  EXPECT_EQ(host->options().toolbarType(), 1);
  command(*host, T::kToolbarType, Json{{"toolbarType", "0"}});
  EXPECT_EQ(host->options().toolbarType(), 0);
  EXPECT_TRUE(host->titleBar().topToolbar()->isHidden());
  EXPECT_EQ(host->webView()->frame().origin.y, 20);
}

TEST_F(WebAppCommandsTest, MenuButtonsTakeTheirSizeIconAndEntries) {
  service.onText("/icon/80_50.png", tinyPng());
  auto host = push([](WebAppViewController& h) { h.options().setToolbarType(1); });
  // A width of 0 and a height of -3 fall back to 40 by 25 points. At scale 2 that is 80 by 50
  // pixels, hence the request for 80_50.png.
  command(*host, T::kCustomMenu,
          Json{{"index", 0}, {"show", 1}, {"width", 0}, {"height", -3},
               {"icon", service.url("/icon/origin.png")}, {"option", "menu0()"}});
  ASSERT_FALSE(tinyPng().empty());
  // The button stays hidden until its icon has arrived, so its appearance marks the end of the
  // download.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !host->titleBar().menuButton0()->isHidden(); }, 10))
      << service.requests().size() << " " << (service.requests().empty() ? "" : service.requests().back().path);
  EXPECT_EQ(service.requestCount("/icon/80_50.png"), 1u) << "\"origin\" becomes the pixel size at scale 2";
  EXPECT_EQ(host->titleBar().menuButton0()->frame(), CGRectMake(320 - 40 - 10, 9 + 20, 40, 25));
  // Button 1 lies to the left of button 0 with a gap of 10: it starts at 220 and ends at 260, and
  // button 0 starts at 270.
  EXPECT_EQ(host->titleBar().menuButton1()->frame(), CGRectMake(320 - 40 - 40 - 20, 9 + 20, 40, 25));
  host->titleBar().menuButtonBePressed(0);
  EXPECT_EQ(pageOf(*host)->pageScripts(), (Names{"menu0()"}));

  command(*host, T::kCustomMenu,
          Json{{"index", 1}, {"show", 1}, {"menu", "更多"}, {"icon", service.url("/icon/origin.png")}, {"width", 50},
               {"children", Json::array({Json{{"menu", "刷新"}, {"option", "refresh()"}}, Json{{"menu", "半个"}},
                                         "text", Json{{"menu", "分享"}, {"option", "share()"}}})}});
  // Width 50 would have asked for 100_50.png. The sum stays at the 1 request of the first button,
  // so no icon was fetched for a button with a title.
  EXPECT_EQ(service.requestCount("/icon/80_50.png") + service.requestCount("/icon/100_50.png"), 1u)
      << "a title wins over the icon";
  EXPECT_EQ(host->titleBar().menuButton1()->titleForState(UIControlStateNormal), "更多");
  // The wider button grows to the left: it starts at 210 and still ends at 260.
  EXPECT_EQ(host->titleBar().menuButton1()->frame(), CGRectMake(320 - 50 - 40 - 20, 9 + 20, 50, 25));
  host->titleBar().menuButtonBePressed(1);
  ASSERT_NE(host->titleBar().popMenu(), nullptr);
  EXPECT_EQ(host->titleBar().popMenu()->titleAry(), (Names{"刷新", "分享"})) << "incomplete entries are left out";
  // Indexes count the kept entries. The entry without an option and the plain text are gone, so
  // share() is at 1 although it was sent at position 3.
  host->titleBar().popMenu()->clickBlock()(1);
  EXPECT_EQ(pageOf(*host)->pageScripts().back(), "share()");

  // Hiding also clears the title and the stored menu entries, so nothing old comes back when the
  // button is next shown.
  command(*host, T::kCustomMenu, Json{{"index", 1}, {"show", 0}});
  EXPECT_TRUE(host->titleBar().menuButton1()->isHidden());
  EXPECT_EQ(host->titleBar().menuButton1()->titleForState(UIControlStateNormal).value_or(""), "");
  EXPECT_TRUE(host->titleBar().arrPopMenu1.is_null());
  command(*host, T::kCustomMenu, Json{{"index", 2}, {"show", 1}, {"menu", "x"}});
  EXPECT_TRUE(host->titleBar().menuButton1()->isHidden()) << "an index other than 0 or 1 is ignored";
}

TEST_F(WebAppCommandsTest, LeftButtonShowZeroRestoresTheBackButton) {
  auto host = push([](WebAppViewController& h) {
    h.options().setToolbarType(1);
    // The back button starts out hidden, so its return after show 0 comes from the command and not
    // from the host's earlier state.
    h.options().setBackButtonHidden(true);
  });
  EXPECT_TRUE(host->titleBar().topBackButton()->isHidden());
  command(*host, T::kCustomLeftbtn, Json{{"show", 1}, {"option", "left()"}});
  EXPECT_FALSE(host->titleBar().customLeftButton()->isHidden());
  host->titleBar().leftButtonBePressed();
  EXPECT_EQ(pageOf(*host)->pageScripts(), (Names{"left()"}));
  command(*host, T::kCustomLeftbtn, Json{{"show", 0}});
  EXPECT_TRUE(host->titleBar().customLeftButton()->isHidden());
  EXPECT_FALSE(host->titleBar().topBackButton()->isHidden());
  EXPECT_EQ(host->titleBar().leftButtonOption, "");
}

TEST_F(WebAppCommandsTest, SegmentsWithoutATitleAreLeftOut) {
  auto host = push([](WebAppViewController& h) {
    h.options().setToolbarType(1);
    h.options().setWebAppHomeTitle("T");
  });
  // defaultIndex also counts the kept segments: once the one without a title is dropped, index 1
  // is mine(), which was sent at position 2.
  command(*host, T::kSegmentControl,
          Json{{"defaultIndex", 1},
               {"segments", Json::array({Json{{"title", "全部"}, {"option", "all()"}}, Json{{"option", "none()"}},
                                         Json{{"title", "我的"}, {"option", "mine()"}}})}});
  ASSERT_NE(host->titleBar().segmentedControl(), nullptr);
  EXPECT_EQ(host->titleBar().segmentedControl()->numberOfSegments(), 2u);
  // Two segments share 144 points, and (320 - 144) / 2 = 88 centres the control. It takes the
  // place of the title, which is emptied.
  EXPECT_EQ(host->titleBar().segmentedControl()->frame(), CGRectMake(88, 27, 144, 27));
  EXPECT_EQ(host->titleBar().topToolbar()->title(), "");
  EXPECT_EQ(pageOf(*host)->pageScripts(), (Names{"mine()"})) << "the default tab runs its own option";
  host->titleBar().segmentedControl()->setSelectedSegmentIndex(0);
  // The handler is called directly after the index was set, and it runs the option of the segment
  // selected at that moment.
  host->titleBar().segmentedControlDidChange();
  EXPECT_EQ(pageOf(*host)->pageScripts().back(), "all()");
}

TEST_F(WebAppCommandsTest, PostDataInfoHandsOverAPersonOnlyForTypeOne) {
  auto host = push();
  std::vector<Json> posted;
  // The observer must be in place before the commands, as a notification is not kept for later
  // observers. Its block writes to the local vector, so it is removed at the end.
  auto token = NSNotificationCenter::defaultCenter().addObserverForName(
      WebAppViewController::kPostObjectToParentNotification, nullptr,
      [&](const NSNotification& n) { posted.push_back(n.userInfo); });
  // Type 2 neither posts nor closes. Type 1 below does both: the data arrives under "object" and
  // the stack shrinks to the root.
  command(*host, T::kPostDatainfo, Json{{"type", 2}, {"data", {{"name", "王"}}}});
  ui->advance(0.5);
  EXPECT_TRUE(posted.empty());
  EXPECT_EQ(nav->viewControllers().size(), 2u) << "the host stays open";
  command(*host, T::kPostDatainfo, Json{{"type", 1}, {"data", {{"name", "王"}, {"puid", "9"}}}});
  ui->advance(0.5);
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0]["type"], 1);
  EXPECT_EQ(posted[0]["object"]["name"], "王");
  EXPECT_EQ(posted[0]["object"]["puid"], "9");
  EXPECT_EQ(nav->viewControllers().size(), 1u);
  NSNotificationCenter::defaultCenter().removeObserver(token);
}

TEST_F(WebAppCommandsTest, RefreshStatusAndMessages) {
  auto host = push();
  // Status 0 leaves the refresh flag unset, and the text "1" counts as the number and sets it.
  command(*host, T::kRefreshStatus, Json{{"status", 0}});
  EXPECT_FALSE(host->needPostRefresh());
  command(*host, T::kRefreshStatus, Json{{"status", "1"}});
  EXPECT_TRUE(host->needPostRefresh()) << "every open host, this one too, refreshes when next shown";
  command(*host, T::kDisplayMessage, Json{{"message", "已保存"}});
  EXPECT_NE(ui->findView("已保存"), nullptr);
}

}  // namespace
