/*
 * Exercises the web-app share command from two sides. The first test calls the helpers that turn a
 * JSON payload into a share link and a sheet request, with no host involved. The second sends the
 * command to an open host, looks at the sheet laid over it, and cancels it. The sheet is reached
 * through the host's parts, so it is null before the command and after the cancel.
 */
#include "app/webapp/screens/WebAppShareCommands.h"

#include <gtest/gtest.h>

#include "app/forwarding/screens/share/ShareListViewController.h"
#include "app/forwarding/screens/share/ShareScreens.h"
#include "app/webapp/data/WebAppCommandTable.h"
#include "platform/core/Strings.h"
#include "tests/app/webapp/screens/HostCommandFixture.h"

namespace {

class WebAppShareCommandsTest : public HostCommandFixture {
 protected:
  void SetUp() override {
    HostCommandFixture::SetUp();
    ShareScreens::install();
  }
  void TearDown() override {
    // The maker is removed through a static call, not through the fixture, so it would outlive
    // this test; it goes before the base class takes the host down.
    ScreenMakers::removeMaker(ShareSheetRequest::kScreen);
    HostCommandFixture::TearDown();
  }
  // Null when no sheet is up, and also when the controller is of another class, so callers check
  // it before they dereference.
  ShareListViewController* sheet() {
    return dynamic_cast<ShareListViewController*>(host->parts().shareCommands().shareListController());
  }
};

}  // namespace

TEST(WebAppShareCommands, AddsTheIdsWithTheSeparatorWhereTheLastQuestionMarkStands) {
  // An ampersand joins the ids only where a question mark follows the last slash. In a?b=1/c the
  // mark stands before that slash, and sample?x=1 has no slash, so both get a new question mark.
  // The space in "P 1" is escaped as %20.
  const struct {
    const char* url;
    const char* expected;
  } cases[] = {
      {"http://apps.client.test/app/sample?x=1", "http://apps.client.test/app/sample?x=1&productId=P%201&shareId=S"},
      {"http://apps.client.test/app/sample", "http://apps.client.test/app/sample?productId=P%201&shareId=S"},
      {"http://apps.client.test/a?b=1/c", "http://apps.client.test/a?b=1/c?productId=P%201&shareId=S"},
      {"sample?x=1", "sample?x=1?productId=P%201&shareId=S"},
  };
  for (const auto& c : cases) EXPECT_EQ(WebAppShareCommands::linkWithShareIds(c.url, "P 1", "S"), c.expected) << c.url;

  const ShareSheetRequest page = WebAppShareCommands::requestFor(Json{{"type", 5},
                                                                      {"title", "样例"},
                                                                      {"content", "一段介绍"},
                                                                      {"imgUrl", "http://img.test/a.png"},
                                                                      {"url", "http://apps.client.test/app?x=1"}});
  EXPECT_EQ(page.shareMediaType, 5);
  EXPECT_EQ(page.postTitle, "样例");
  EXPECT_EQ(page.postText, "一段介绍");
  EXPECT_EQ(page.postDescription, "一段介绍");
  EXPECT_EQ(page.thumbImageURL, "http://img.test/a.png");
  // Only the start is compared, so the values of the ids do not matter here; the ampersand follows
  // from the query x=1 in the address.
  EXPECT_TRUE(Strings::hasPrefix(page.shareLink, "http://apps.client.test/app?x=1&productId="));
  EXPECT_EQ(page.targetURL, page.shareLink);
  EXPECT_TRUE(page.extraInfor.empty());
  // Other kinds take only the kind.
  const ShareSheetRequest book = WebAppShareCommands::requestFor(Json{{"type", 3}, {"title", "书"}});
  EXPECT_EQ(book.shareMediaType, 3);
  EXPECT_TRUE(book.postTitle.empty());
}

TEST_F(WebAppShareCommandsTest, TheCommandLaysTheSheetOverTheHostAndItsCancelTakesItAway) {
  open();
  command(WebAppCommandTable::kShareItem, Json::array({1, 2}));
  EXPECT_EQ(sheet(), nullptr) << "a payload that is no dictionary does nothing";

  command(WebAppCommandTable::kShareItem, Json{{"type", 5},
                                               {"title", "客户端能力样例"},
                                               {"content", "读书客户端的网页应用样例"},
                                               {"url", service.url("/app")}});
  settle(0.5);
  ASSERT_NE(sheet(), nullptr);
  EXPECT_EQ(sheet()->view()->superview(), host->view());
  EXPECT_EQ(sheet()->view()->frame(), host->view()->bounds());
  EXPECT_EQ(sheet()->postTitle, "客户端能力样例");
  EXPECT_TRUE(Strings::hasPrefix(sheet()->shareLink, service.url("/app") + "?productId="));
  EXPECT_EQ(sheet()->panelView()->frame().origin.y, host->view()->bounds().size.height - 240);
  ASSERT_NE(ui->findView("新浪微博"), nullptr);

  // A second command while the sheet is up lays no second sheet.
  UIViewController* first = sheet();
  command(WebAppCommandTable::kShareItem, Json{{"type", 5}, {"url", service.url("/app")}});
  EXPECT_EQ(sheet(), first);

  ui->tap(*ui->findView(ShareListViewController::kCancelTitle));
  settle(0.5);
  EXPECT_EQ(host->parts().shareCommands().shareListController(), nullptr);
  EXPECT_EQ(ui->findView("新浪微博"), nullptr);
}
