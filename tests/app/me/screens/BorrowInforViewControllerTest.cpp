/*
 * Covers the list of borrowing links and the study history page with its sharing. The list turns a
 * JSON array into rows, and a tapped row pushes a browser screen with that row's address and
 * title. The history page receives commands from its web page, opens a share sheet over its own
 * view and gives the sheet a request holding the title, text, picture and extended link. The page
 * is also the sheet's delegate, and its quit event is what closes the sheet and lets the next one
 * open.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/forwarding/screens/share/ShareScreens.h"
#include "app/foundation/state/BaseAppConfigInfo.h"
#include "app/me/screens/BorrowInforViewController.h"
#include "app/me/screens/StudyHistoryWebViewController.h"
#include "app/widgets/RemoteImageManager.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITableViewCell.h"
#include "platform/ui/UIWindow.h"
#include "tests/app/me/MeTestHome.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/UIDriver.h"

namespace borrow_links_test {

// Names repeat after three links, while the address ends in the index, so every link stays
// distinct: link 4 is named like link 1 but ends in b=4.
Json borrowLinks(int count) {
  Json links = Json::array();
  const char* names[] = {"总馆借阅", "东区分馆借阅", "医学分馆借阅"};
  for (int i = 0; i < count; ++i)
    links.push_back({{"showName", names[i % 3]}, {"opaclendurl", "http://www.library.test/opac/lend?b=" + std::to_string(i)}});
  return links;
}

class BorrowInforViewControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    nav = UINavigationController::withRootViewController(std::make_shared<UIViewController>());
    ui.window().setRootViewController(nav);
    // Registers the maker of the share sheet, which is looked up by name when a page asks to
    // share. TearDown takes it out again because makers outlive the fixture.
    ShareScreens::install();
  }
  void TearDown() override {
    nav.reset();
    ScreenMakers::removeMaker(ShareSheetRequest::kScreen);
    RemoteImageManager::clearImageCache();  // the share sheet's thumbnail stays out of later tests
  }

  // Members are destroyed from the bottom up, so the driver and its window go before the home.
  MeTestHome home;
  UIDriver ui;
  std::shared_ptr<UINavigationController> nav;
};

TEST_F(BorrowInforViewControllerTest, TheLinksAreListedAndARowOpensItsPageInTheBrowser) {
  auto empty = std::make_shared<BorrowInforViewController>();
  // An object instead of an array counts as no links: no rows and no separator lines, rather than
  // a failure.
  empty->setUrls(Json::object());  // no list: nothing
  nav->pushViewController(empty, false);
  ui.advance(0.1);
  EXPECT_EQ(empty->tableView().numberOfRowsInSection(0), 0);
  EXPECT_EQ(empty->tableView().separatorStyle(), UITableViewCellSeparatorStyleNone);

  auto links = std::make_shared<BorrowInforViewController>();
  links->setUrls(borrowLinks(3));
  nav->pushViewController(links, false);
  ui.advance(0.1);
  ASSERT_EQ(links->tableView().numberOfRowsInSection(0), 3);
  EXPECT_EQ(links->tableView().separatorStyle(), UITableViewCellSeparatorStyleSingleLine);
  // Row 1 is the second link, so the name is the second in the list and the address ends in b=1.
  UITableViewCell* row = links->tableView().cellForRowAtIndexPath(NSIndexPath::indexPathForRow(1, 0));
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->textLabel()->text(), "东区分馆借阅");
  ui.screenshot(screenshotPath("me-page-borrowing.png"));
  ui.tap(*row);
  ui.advance(0.6);
  ASSERT_NE(nav->topViewController(), links.get());
  EXPECT_EQ(ScreenMakers::nameOf(*nav->topViewController()), BorrowInforViewController::kBrowserScreen);
  const Json arguments = ScreenMakers::argumentsOf(*nav->topViewController());
  // Reading with a default turns a missing argument into a failed comparison instead of an
  // exception.
  EXPECT_EQ(arguments.value("link", ""), "http://www.library.test/opac/lend?b=1");
  EXPECT_EQ(arguments.value("title", ""), "东区分馆借阅");
  EXPECT_EQ(arguments.value("quoteType", 0), 1);
}

TEST_F(BorrowInforViewControllerTest, TheSharedLinkGainsTheProductAndShareIds) {
  // Built from the configuration at run time, so the expected links hold whatever ids are
  // configured.
  const std::string ids = "productId=" + BaseAppConfigInfo::getProductIDString() + "&shareId=" +
                          BaseAppConfigInfo::getShareIDString();
  struct Case {
    const char* url;
    std::string expected;
  };
  // The joining character depends on what follows the last slash. "process?u=1" already has a
  // question mark and gets "&"; "process" gets "?". In "a?x=1/b" the question mark lies before the
  // last slash, so "?" is used again. An empty address gives just "?" and the ids.
  for (const Case& c : {Case{"http://m.client.test/other/process?u=1", "http://m.client.test/other/process?u=1&" + ids},
                        Case{"http://m.client.test/other/process", "http://m.client.test/other/process?" + ids},
                        Case{"http://m.client.test/a?x=1/b", "http://m.client.test/a?x=1/b?" + ids},
                        Case{"", "?" + ids}}) {
    EXPECT_EQ(StudyHistoryWebViewController::sharedLink(c.url), c.expected) << c.url;
  }
}

TEST_F(BorrowInforViewControllerTest, APagesShareRequestOpensOnePanelAtATime) {
  home.service.onText("/other/process", "<html><body><h2>学习历程</h2></body></html>");
  auto record = std::make_shared<StudyHistoryWebViewController>();
  record->setRemoteUrl(home.service.url("/other/process"));
  nav->pushViewController(record, false);
  ui.advance(0.1);
  // The load may still be running or may already have reached the service by now, so either sign
  // that it started is accepted.
  EXPECT_TRUE(record->spinner().isAnimating() || home.service.requestCount("/other/process") > 0);

  const Json item = {{"type", 5},
                     {"title", "我的学习历程"},
                     {"content", "本学期读完十二本书"},
                     {"imgUrl", "http://m.client.test/logo.png"},
                     {"url", "http://m.client.test/other/process?u=80001"}};
  // Calls the command handler directly, so the test does not depend on a script in the page.
  record->didReceivedNotificationName(record->jsBridge(), "OTHER_COMMAND", item, record->webView());
  EXPECT_EQ(record->shareSheet(), nullptr) << "another command does nothing";
  record->didReceivedNotificationName(record->jsBridge(), StudyHistoryWebViewController::kShareCommand, item,
                                      record->webView());
  UIViewController* sheet = record->shareSheet();
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(ScreenMakers::nameOf(*sheet), ShareSheetRequest::kScreen);
  EXPECT_EQ(sheet->view()->superview(), record->view()) << "laid over the record's own view";
  // Keeps the sheet alive after the page lets go of it, so its view can still be examined once it
  // is closed.
  std::shared_ptr<UIViewController> keptSheet = sheet->sharedController();
  const ShareSheetRequest& shared = record->shareRequest();
  EXPECT_EQ(shared.shareMediaType, 5);
  EXPECT_EQ(shared.postTitle, "我的学习历程");
  EXPECT_EQ(shared.postDescription, "本学期读完十二本书");
  EXPECT_EQ(shared.thumbImageURL, "http://m.client.test/logo.png");
  // A search limited to position 0 is a prefix test. The address already has a query, so the ids
  // are joined with "&".
  EXPECT_EQ(shared.shareLink.rfind("http://m.client.test/other/process?u=80001&productId=", 0), 0u);
  EXPECT_EQ(shared.targetURL, shared.shareLink);
  // The request refers to its delegate weakly. The cast picks the delegate part of the page, since
  // that is the type of pointer being compared.
  EXPECT_EQ(shared.delegate.lock().get(), static_cast<ShareListViewDelegate*>(record.get()));
  ui.advance(0.5);
  ui.screenshot(screenshotPath("me-page-sharing.png"));
  record->didReceivedNotificationName(record->jsBridge(), StudyHistoryWebViewController::kShareCommand,
                                      Json{{"type", 1}}, record->webView());
  // The same pointer as before shows that the open sheet was neither replaced nor rebuilt.
  EXPECT_EQ(record->shareSheet(), sheet) << "a second one while it is open is ignored";

  // Plays the part of the sheet telling its delegate that the user has left it; the time after it
  // lets the closing finish.
  record->triggerShareListQuiteEvent();
  ui.advance(0.5);
  EXPECT_EQ(record->shareSheet(), nullptr);
  EXPECT_EQ(keptSheet->view()->superview(), nullptr) << "the closed sheet leaves the record's view";
  record->didReceivedNotificationName(record->jsBridge(), StudyHistoryWebViewController::kShareCommand,
                                      Json{{"type", 1}, {"title", "不用"}}, record->webView());
  // This request is of type 1 and carries a title, yet the title is not taken over. Type 5 above
  // copied title, text, picture and link.
  ASSERT_NE(record->shareSheet(), nullptr) << "after closing, the next one opens";
  EXPECT_EQ(record->shareRequest().shareMediaType, 1);
  EXPECT_EQ(record->shareRequest().postTitle, "") << "only the kind for other kinds";
}

}  // namespace borrow_links_test
