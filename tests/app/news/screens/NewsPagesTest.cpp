/*
 * Loads the bridged web page, the native article page and the paged reader over a loopback
 * service, then checks what they report, store and draw. One recorder acts as the delegate of all
 * three and keeps what they tell it, so a test acts on a page and then reads the recorder, the
 * stores or the page's message box. Bridge commands are posted through the BridgePage that belongs
 * to a page's web view, and the answers are read back from the triggers its script has collected.
 * Loading runs on the main run loop, which a test has to turn with settle or runUntil before it
 * reads a result.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/resource/data/store/rssSiteCacheSqlite.h"
#include "app/news/data/FavoriteController.h"
#include "app/news/screens/NewsDetailView.h"
#include "app/news/screens/NewsDetailViewController.h"
#include "app/news/screens/NewsScreens.h"
#include "app/news/screens/NewsWebDetailView.h"
#include "app/resource/screens/MoveToFolderViewController.h"
#include "app/resource/screens/ResourceScreens.h"
#include "app/resource/data/records/rssNewsInfo.h"
#include "app/resource/data/records/rssSiteInfo.h"
#include "app/widgets/MessageCenterView.h"
#include "platform/system/SystemOpener.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIWebView.h"
#include "tests/app/webapp/screens/ListScreenFixture.h"
#include "tests/support/ScreenshotPath.h"

namespace {

// What the pages and the reader tell their owner, recorded.
class NewsPagesRecorder : public NewsWebDetailViewDelegate, public NewsDetailViewControllerDelegate {
 public:
  // Addresses are appended in the order they arrive. Comparing the whole vector with a one-element
  // vector therefore also proves that nothing was reported twice.
  std::vector<std::string> images, originals;
  int loads = 0, subscriptions = 0, moreAsked = 0;
  std::vector<std::shared_ptr<UIViewController>> pushed;
  // The list the reader pages over, shared by pointer. A test fills it before it pushes a reader,
  // because an empty list answers null for any index.
  std::vector<std::shared_ptr<rssNewsInfo>> items;

  void showImage(const std::string& address) override { images.push_back(address); }
  void showOrignalWebView(const std::string& address) override { originals.push_back(address); }
  void didLoadFullText(NewsDetailPage&) override { ++loads; }
  void didAddSubscription() override { ++subscriptions; }
  void customPushStyleShowViewController(const std::shared_ptr<UIViewController>& screen, bool) override {
    pushed.push_back(screen);
  }
  std::shared_ptr<rssNewsInfo> newsInfoAtIndex(int64_t index) override {
    // Both ends are checked before the cast to size_t, since -1 would turn into a huge index. With
    // two items, 0 and 1 give an item while -1 and 2 give null.
    return index >= 0 && index < static_cast<int64_t>(items.size()) ? items[static_cast<size_t>(index)] : nullptr;
  }
  void loadMoreNews() override { ++moreAsked; }
  // The favourite calls are left empty because the reader test checks the toggle through
  // FavoriteController and the reader's message box instead.
  void removeFromFavorite(const rssNewsInfo&, bool) override {}
  void addNewsToFavorite(const rssNewsInfo&) override {}
};

class NewsPagesTest : public ListScreenFixture {
 protected:
  void SetUp() override {
    ListScreenFixture::SetUp();
    rssSqlite().createRssSiteSubscription();
    ResourceScreens::install();
    NewsScreens::install();
    SystemOpener::shared().reset();
    // With record-only on, the address of a loadType 2 command is read back from
    // recordedAddresses. The opener is one shared object, so it is reset before and after each
    // test.
    SystemOpener::shared().setRecordOnly(true);
    recorder = std::make_shared<NewsPagesRecorder>();
  }
  void TearDown() override {
    SystemOpener::shared().reset();
    // Makers are registered by name in static state that outlives the fixture. They are taken out
    // here so that the next test starts without them.
    for (const char* name : {"NewsListViewController", "NewsDetailViewController", "MoveToFolderViewController"})
      ScreenMakers::removeMaker(name);
    ListScreenFixture::TearDown();
  }
  std::shared_ptr<rssNewsInfo> item(const std::string& link, const std::string& text) {
    auto news = std::make_shared<rssNewsInfo>();
    // The id and the site are fixed, so two items made here name the same article even when link
    // and text differ. The reader test relies on this to pair a cached row with an item that has a
    // newer link.
    news->newsID = "901";
    news->siteID = "rss-9";
    news->newsTitle = "桥接页面";
    news->newsLink = link;
    news->newsFullText = text;
    news->newsPubDate = "2026-12-18";
    return news;
  }
  // A bridged page of an item on `link`, loaded and ready.
  std::shared_ptr<NewsWebDetailView> webPage(const std::string& link) {
    auto page = NewsWebDetailView::initWithRSSInfo(item(link, "<html><body><p>正文</p></body></html>"),
                                                   CGRectMake(0, 0, 320, 480));
    // The delegate is set before the load starts, otherwise the didLoadFullText call that the
    // first test counts could come too early to be recorded.
    page->setDelegate(std::static_pointer_cast<NewsWebDetailViewDelegate>(recorder));
    ui->window().addSubview(page);
    page->LoadLocalFullTextWithFontSize(18);
    settle();
    // The bridge is looked up after settle, once the load has had time to run. ASSERT_NE cannot be
    // used in a function that returns a value, so a null is reported by EXPECT_NE and the if below
    // keeps it from being dereferenced.
    BridgePage* bridge = pages.pageOf(page->webView());
    EXPECT_NE(bridge, nullptr);
    if (bridge) bridge->signalReady();
    return page;
  }
  static std::optional<Json> lastTrigger(BridgePage& page, const std::string& name) {
    // The loop has no early exit, so the last trigger of that name wins: after fonts 18 and 20
    // have been sent, the answer is 20. An empty optional means that the name was never sent,
    // which differs from a trigger with empty content.
    std::optional<Json> found;
    for (const auto& t : page.script().triggers)
      if (t.name == name) found = t.userInfo;
    return found;
  }

  std::shared_ptr<NewsPagesRecorder> recorder;
};

TEST_F(NewsPagesTest, TheBridgedPageAnswersEachCommand) {
  // One stored source gives the status command both outcomes: rss-sub is found and answers 1,
  // rss-other is not found and answers 0.
  rssSiteInfo subscribed;
  subscribed.siteUUID = "rss-sub";
  subscribed.siteName = "已订";
  ASSERT_TRUE(rssSqlite().addToRssSiteSubscription(subscribed));
  auto page = webPage(service.baseUrl() + "/pages/901.html");
  BridgePage& bridge = *pages.pageOf(page->webView());
  EXPECT_EQ(recorder->loads, 1);
  // A missing trigger becomes a null Json, which never equals an object, so the check fails with a
  // readable difference instead of touching an empty optional.
  EXPECT_EQ(lastTrigger(bridge, "CLIENT_WEB_TEXT_FONT").value_or(Json()), (Json{{"font", "18"}}));

  struct NewsCommandCase {
    const char* name;
    Json userInfo;
    const char* answer;
    const char* status;
  };
  // The last case asks to add a source without a siteName. It has to stay last, because the
  // message box read after the loop shows the text of the latest command.
  const NewsCommandCase cases[] = {
      {"CLIENT_LOGIN_STATUS", Json::object(), "CLIENT_LOGIN_STATUS", "1"},
      {"CLIENT_SUBSCRIPTION_STATUS", {{"siteUUID", "rss-sub"}}, "CLIENT_SUBSCRIPTION_STATUS", "1"},
      {"CLIENT_SUBSCRIPTION_STATUS", {{"siteUUID", "rss-other"}}, "CLIENT_SUBSCRIPTION_STATUS", "0"},
      {"CLIENT_ADD_SUBSCRIPTION", {{"siteUUID", "rss-x"}}, "CLIENT_SUBSCRIPTION_STATUS", "0"},
  };
  for (const auto& c : cases) {
    bridge.post(c.name, c.userInfo);
    settle(0.05);
    EXPECT_EQ(lastTrigger(bridge, c.answer).value_or(Json()), (Json{{"status", c.status}})) << c.name << c.userInfo;
  }
  EXPECT_EQ(page->messageBox().message(), NewsWebDetailView::kSubscribeFailedText) << "no name: nothing stored";
  EXPECT_FALSE(rssSqlite().rssExist("rss-x", rssSqlite::kSourceTable, "siteUUID"));

  // The login status is asked again on the same loaded page, which shows that it is read when the
  // command arrives and not kept from the load. The user is put back afterwards for the commands
  // that follow.
  logIn(0);
  bridge.post("CLIENT_LOGIN_STATUS", Json::object());
  EXPECT_EQ(lastTrigger(bridge, "CLIENT_LOGIN_STATUS").value_or(Json()), (Json{{"status", "0"}}));
  logIn(1);

  // Opening addresses: 1 the in-app browser, 2 the system with one argument, 0 the item's own page again.
  bridge.post("CLIENT_OPEN_URL", {{"loadType", "1"}, {"webUrl", "http://127.0.0.1:1/elsewhere"}});
  EXPECT_EQ(recorder->originals, std::vector<std::string>{"http://127.0.0.1:1/elsewhere"});
  // The address holds a semicolon and a space. A single recorded entry with the same characters
  // shows that it is neither split nor altered on its way to the opener.
  bridge.post("CLIENT_OPEN_URL", {{"loadType", "2"}, {"webUrl", "http://h/;touch /tmp/p"}});
  EXPECT_EQ(SystemOpener::shared().recordedAddresses(), std::vector<std::string>{"http://h/;touch /tmp/p"});
  service.on("/pages/901.html", [](const FakeService::Request&) {
    FakeService::Answer answer;
    answer.body = "<html><body>原页</body></html>";
    answer.contentType = "text/html";
    return answer;
  });
  // The webUrl of this command names another site, yet the request arrives at the path of the
  // item's own newsLink, so loadType 0 does not use webUrl. Exactly one request also shows that
  // the first load used the stored text and fetched nothing.
  bridge.post("CLIENT_OPEN_URL", {{"loadType", "0"}, {"webUrl", "http://127.0.0.1:1/other-site"}});
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return service.requestCount("/pages/901.html") == 1; }, 10));
  EXPECT_EQ(page->webView().request().URL, service.baseUrl() + "/pages/901.html");

  // The font follows the reader; an item without text sends nothing.
  page->setFontSize(20);
  EXPECT_EQ(lastTrigger(bridge, "CLIENT_WEB_TEXT_FONT").value_or(Json()), (Json{{"font", "20"}}));

  // A tapped picture goes to the viewer, not into the page.
  EXPECT_FALSE(page->webView().pageDidRequestNavigation(
      NSURLRequest::requestWithURL("IMGCLICK:http://h/p.png"), UIWebViewNavigationTypeLinkClicked));
  // The scheme was sent in upper case here and is sent in lower case in the native page's test, so
  // both spellings have to be recognised. What follows the colon is handed on unchanged.
  EXPECT_EQ(recorder->images, std::vector<std::string>{"http://h/p.png"});
}

TEST_F(NewsPagesTest, ASubscriptionFromThePageGoesThroughThePickerOntoTheReadersStack) {
  auto page = webPage(service.baseUrl() + "/pages/901.html");
  BridgePage& bridge = *pages.pageOf(page->webView());
  // This command stores nothing yet. The page first hands a folder picker to its delegate and
  // subscribes when the picker reports a folder.
  bridge.post("CLIENT_ADD_SUBSCRIPTION", {{"cataid", "100000004"}, {"siteUUID", "7104"}, {"siteName", "青川晚报"},
                                         {"siteLogoURL", "http://h/l.png"}, {"scribeType", "2"}});
  ASSERT_EQ(recorder->pushed.size(), 1u);
  auto picker = std::dynamic_pointer_cast<MoveToFolderViewController>(recorder->pushed[0]);
  ASSERT_NE(picker, nullptr);
  // The recorder keeps the pushed picker without showing it, so the picker's callback to the page
  // is called by hand in place of a tap.
  page->moveToFolderViewDidTriggerMoveEventWithParentFid(*picker, -1);
  EXPECT_EQ(recorder->subscriptions, 1);
  EXPECT_EQ(lastTrigger(bridge, "CLIENT_SUBSCRIPTION_STATUS").value_or(Json()), (Json{{"status", "1"}}));
  EXPECT_EQ(page->messageBox().message(), "订阅成功");
  auto stored = rssSqlite().allRssInforForCurrentUser();
  ASSERT_FALSE(stored.empty());
  EXPECT_EQ(stored.front()->siteUUID, "7104");
  EXPECT_EQ(stored.front()->siteType, rssSiteInfo::kNewspaper);
  EXPECT_EQ(postedNames().back(), "didAddRssSite");

  struct NewsScribeCase {
    const char* scribeType;
    int64_t siteType;
    bool logo;
  };
  // The scribe types 2, 3 and 4 become the site types 1, 2 and 3, and 5 and 9 both become 0. The
  // logo address is the same in each case, but with 9 it is left out of the site.
  for (const auto& c : {NewsScribeCase{"2", 1, true}, NewsScribeCase{"3", 2, true}, NewsScribeCase{"4", 3, true},
                        NewsScribeCase{"5", 0, true}, NewsScribeCase{"9", 0, false}}) {
    auto site = NewsWebDetailView::siteOfSubscription(
        {{"siteUUID", "u"}, {"siteName", "n"}, {"siteLogoURL", "http://h/l.png"}, {"scribeType", c.scribeType}});
    ASSERT_NE(site, nullptr);
    EXPECT_EQ(site->siteType, c.siteType) << c.scribeType;
    EXPECT_EQ(site->siteLogoURL.empty(), !c.logo) << c.scribeType;
  }
  // The siteUUID is required: without it no site is built and the result is null.
  EXPECT_EQ(NewsWebDetailView::siteOfSubscription({{"siteName", "n"}}), nullptr);
}

TEST_F(NewsPagesTest, APageOnAnotherPortIsNotHeard) {
  auto page = webPage("http://127.0.0.1:1/pages/901.html");
  BridgePage& bridge = *pages.pageOf(page->webView());
  bridge.post("CLIENT_LOGIN_STATUS", Json::object());
  // No trigger at all is expected, not a status of 0. The wait is not what is missing, since the
  // first test reads this same answer straight after posting the command.
  EXPECT_FALSE(lastTrigger(bridge, "CLIENT_LOGIN_STATUS").has_value());
}

TEST_F(NewsPagesTest, OfflineTheScriptAddressesAreReplacedInAnyCaseAndThePageCountsAsItsItemsHost) {
  const std::string host = NewsWebDetailView::bridgeScriptAddress();
  std::string upper = host;
  // The cast to unsigned char is needed because toupper is undefined for negative char values.
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const std::string text = "<script src=\"" + upper + "\"></script><script src=\"/JS/jquery/jquery.js\"></script>";
  EXPECT_EQ(NewsWebDetailView::offlineText(text),
            "<script src=\"QMJSBridge.js\"></script><script src=\"jquery-1.7.2.min.js\"></script>");

  // The test's bundle gets the app's script folder.
  std::filesystem::copy(std::string(std::getenv("QM_RESOURCES")) + "/" + NewsWebDetailView::kBundleName,
                        settings.bundlePath() + "/" + NewsWebDetailView::kBundleName,
                        std::filesystem::copy_options::recursive);
  // The network goes off before the page is built, so its load takes the offline text. The
  // document then lies inside the copied script folder, where a relative name such as
  // QMJSBridge.js can be found.
  setNetwork(0);
  auto page = webPage(service.baseUrl() + "/pages/901.html");
  EXPECT_EQ(page->webView().mainDocumentURL().rfind("file://", 0), 0u);
  EXPECT_NE(page->webView().mainDocumentURL().find("QMJSBridge.bundle/"), std::string::npos);
  BridgePage& bridge = *pages.pageOf(page->webView());
  bridge.post("CLIENT_LOGIN_STATUS", Json::object());
  EXPECT_EQ(lastTrigger(bridge, "CLIENT_LOGIN_STATUS").value_or(Json()), (Json{{"status", "1"}}));

  // Both offline documents are local files, so their own addresses cannot tell them apart. Whether
  // a page is answered therefore depends on the host in its item's newsLink.
  auto stranger = webPage("http://127.0.0.1:1/pages/901.html");
  BridgePage& other = *pages.pageOf(stranger->webView());
  other.post("CLIENT_LOGIN_STATUS", Json::object());
  EXPECT_FALSE(lastTrigger(other, "CLIENT_LOGIN_STATUS").has_value()) << "an offline page of another host";
}

TEST_F(NewsPagesTest, TheNativePageBuildsItsDocumentChangesTheFontAndOpensPictures) {
  auto news = item("http://h/a", "<p>段落<br />换行</p><div><img src=\"http://h/i.png\" alt=\"图\"></div>");
  news->newsOwner = "编辑部";
  auto page = NewsDetailView::initWithRSSInfo(news, CGRectMake(0, 0, 320, 480));
  page->setDelegate(std::static_pointer_cast<NewsDetailViewDelegate>(recorder));
  ui->window().addSubview(page);
  EXPECT_EQ(page->infoLabel().text(), "编辑部 2026-12-18");
  ASSERT_NE(page->sourceButton(), nullptr);
  // The header is a child of the web view's scroll view, so it moves with the article when the
  // reader scrolls.
  EXPECT_EQ(page->header().superview(), page->webView().scrollView());
  page->setFullTextWithFontSize(16);
  EXPECT_TRUE(page->hasLoadFullText());
  EXPECT_EQ(recorder->loads, 1);
  settle();
  BridgePage* host = pages.pageOf(page->webView());
  ASSERT_NE(host, nullptr);
  ASSERT_FALSE(host->documents.empty());
  const std::string body = host->documents.back().body;
  // The line break is rewritten from its self-closing form and followed by eight no-break spaces,
  // which indent the new line where ordinary spaces would collapse.
  EXPECT_NE(body.find("<br>\u00a0\u00a0\u00a0\u00a0\u00a0\u00a0\u00a0\u00a0换行"), std::string::npos);
  // The picture is wrapped in a link with the imgclick scheme, so that a tap arrives as a
  // navigation request the page can catch. The alt text is dropped.
  EXPECT_NE(body.find("<a href=\"imgclick:http://h/i.png\"><img src=\"http://h/i.png\" onload=\"ResizeImages(this,20.000000);\"></a>"),
            std::string::npos);
  EXPECT_EQ(body.find("<div"), std::string::npos);
  page->setFontSize(20);
  // A font change after loading goes through the script of the document already shown.
  EXPECT_EQ(host->scripts.back(), "changeFontLevel(20)");
  EXPECT_FALSE(page->webView().pageDidRequestNavigation(NSURLRequest::requestWithURL("imgclick:http://h/i.png"),
                                                        UIWebViewNavigationTypeLinkClicked));
  EXPECT_EQ(recorder->images, std::vector<std::string>{"http://h/i.png"});
  page->sourceButton()->sendActionsForControlEvents(UIControlEventTouchUpInside);
  EXPECT_EQ(recorder->originals, std::vector<std::string>{"http://h/a"});

  auto bare = NewsDetailView::initWithRSSInfo(item("", "x"), CGRectMake(0, 0, 320, 480));
  EXPECT_EQ(bare->sourceButton(), nullptr) << "no link, no source button";
}

TEST_F(NewsPagesTest, TheReaderFetchesTheDetailOfANativeItemWhoseCacheHasAnotherLinkAndTogglesTheFavourite) {
  rssSiteCacheSqlite cache;
  // The cached row has the id and site of the native item but an older link. Its stored text must
  // not be shown, which is why the reader has to ask the service for item 901.
  auto cached = item("http://h/old-link", "");
  cached->interfaceFlag = 1;
  ASSERT_TRUE(cache.saveNewsIndex({cached}, "rss-9"));
  ASSERT_TRUE(cache.saveNewsFullText("<p>旧的</p>", "rss-9", "901"));
  service.on("/rss/item.jspx", [](const FakeService::Request& request) {
    FakeService::Answer answer;
    answer.contentType = "application/json";
    answer.body = Json{{"id", std::stoi(request.queryValue("id"))}, {"title", "详情"}, {"link", "http://h/new-link"},
                       {"article", "<p>新的正文</p>"}, {"chnlUuid", "rss-9"}}.dump();
    return answer;
  });
  auto native = item("http://h/new-link", "");
  native->interfaceFlag = 1;
  auto book = item("http://h/b", "x");
  book->type = 1;
  book->newsID = "902";
  recorder->items = {native, book};
  pages.draws = true;  // the article drawn for the picture
  auto reader = NewsDetailViewController::fromArguments(
      {{"listStyle", 1}, {"siteUUID", "rss-9"}, {"siteType", 0}, {"totalNewsCount", 2}, {"currentNewsIndex", 0}});
  reader->setDelegate(std::static_pointer_cast<NewsDetailViewControllerDelegate>(recorder));
  push(reader);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return service.requestCount("/rss/item.jspx") == 1; }, 10));
  EXPECT_EQ(service.lastRequest("/rss/item.jspx").queryValue("id"), "901");
  // The fetched text is written into the item object that the recorder handed out, so the owner of
  // the list sees it through the same pointer.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return native->newsFullText == "<p>新的正文</p>"; }, 10));
  settle();
  auto* page = dynamic_cast<NewsDetailView*>(reader->pageAtIndex(0));
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->hasLoadFullText());
  EXPECT_EQ(reader->pageAtIndex(1), nullptr) << "a book favourite gets no page";
  EXPECT_EQ(recorder->moreAsked, 0);
  settle(1);
  EXPECT_TRUE(ui->screenshot(screenshotPath("news-reader-native.png")));

  reader->favoriteButtonClicked();
  EXPECT_EQ(reader->messageBox().message(), "收藏成功");
  EXPECT_TRUE(FavoriteController().getFavoriteState(*native));
  reader->favoriteButtonClicked();
  EXPECT_EQ(reader->messageBox().message(), "移除收藏");

  // Opening the reader asked for nothing, as the zero checked earlier shows. Coming to rest on a
  // page is what makes it look at how many items are left.
  reader->pagingDidRest();
  EXPECT_EQ(recorder->moreAsked, 1) << "page 0 of 2 is one of the last four";

  // A detail answer that is cut off: the page says it failed, nothing hangs.
  service.on("/rss/item.jspx", [](const FakeService::Request&) {
    FakeService::Answer answer;
    answer.contentType = "application/json";
    // The body stops in the middle of a string, so it is not valid JSON although the service
    // answers it as an ordinary reply.
    answer.body = "{\"id\": 903, \"article\": \"<p>cut";
    return answer;
  });
  auto cut = item("http://h/cut", "");
  cut->newsID = "903";
  cut->interfaceFlag = 1;
  recorder->items = {cut};
  auto second = NewsDetailViewController::fromArguments(
      {{"listStyle", 1}, {"siteUUID", "rss-9"}, {"siteType", 0}, {"totalNewsCount", 1}});
  second->setDelegate(std::static_pointer_cast<NewsDetailViewControllerDelegate>(recorder));
  push(second);
  ASSERT_TRUE(RunLoop::main().runUntil(
      [&] {
        // The page is looked up again on each turn of the run loop, because it may not have been
        // built yet, and a null simply means to keep waiting.
        auto* failed = dynamic_cast<NewsDetailView*>(second->pageAtIndex(0));
        return failed && failed->messageBox().message() == "加载失败";
      },
      10));
}

}  // namespace
