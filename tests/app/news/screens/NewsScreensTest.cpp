/*
 * Opens the news list, the favourites, the reader, the offline settings and the download run on a
 * navigation stack, and checks their rows, messages and stored state. The fixture keeps the list
 * under test in one member, which its helpers for opening, waiting and counting rows share. What a
 * list is to find in the cache and whether there is a network are set before it is opened, because
 * it decides on opening where its rows come from. Tests then call the table methods directly or
 * touch the screen through ui, and let the run loop turn before they look. The download tests
 * extend the same fixture with sources marked for offline reading.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <filesystem>
#include <mutex>

#include "app/academic/screens/detail/JournalDetailViewController.h"
#include "app/academic/screens/search/AcademicScreens.h"
#include "app/academic/screens/search/academicTableViewCell.h"
#include "app/me/screens/SetupViewController.h"
#include "app/news/data/FavoriteRows.h"
#include "app/resource/data/store/rssFavoriteSqilite.h"
#include "app/resource/data/store/rssSiteCacheSqlite.h"
#include "app/news/data/FavoriteController.h"
#include "app/news/screens/DownloadSettingsViewController.h"
#include "app/news/screens/DownloadViewController.h"
#include "app/news/screens/NewsDetailViewController.h"
#include "app/news/screens/NewsListViewCell.h"
#include "app/news/screens/NewsListViewController.h"
#include "app/news/data/records/NewsListRequest.h"
#include "app/news/screens/NewsScreens.h"
#include "app/resource/screens/MoveToFolderViewController.h"
#include "app/resource/screens/ResourceScreens.h"
#include "app/resource/screens/RSSSiteListViewController.h"
#include "app/resource/data/records/RSSSiteListRequest.h"
#include "app/resource/data/records/ResModel.h"
#include "app/resource/data/store/rssSqlite.h"
#include "app/widgets/AccountTitleBar.h"
#include "app/widgets/UIMyTableView.h"
#include "tests/support/ScrollDriver.h"
#include "app/resource/data/records/rssNewsInfo.h"
#include "app/resource/data/records/rssSiteInfo.h"
#include "app/resource/data/store/RssReadingSettings.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "tests/app/webapp/screens/ListScreenFixture.h"
#include "tests/support/LocalServiceFixture.h"
#include "tests/support/ScreenshotPath.h"

namespace {

// These paths are used both to register an answer and to count requests, so they must match what
// the list asks for. A site of type 1 is read from the newspaper path, while types 0 and 2 go to
// the channel path.
constexpr const char* kNewsListRoute = "/apis/rss/rssChannelItemList.jspx";
constexpr const char* kNewspaperListRoute = "/apis/newspaper/getNpDetailList.jspx";
constexpr const char* kNewsDetailRoute = "/rss/item.jspx";

FakeService::Answer newsJsonAnswer(const Json& json) {
  FakeService::Answer answer;
  answer.body = json.dump();
  answer.contentType = "application/json; charset=utf-8";
  return answer;
}

std::shared_ptr<rssNewsInfo> newsFixtureItem(int id, const std::string& site, const std::string& revision = "") {
  auto item = std::make_shared<rssNewsInfo>();
  // The id is worked into the title and the link as well, so a row can be traced back to its item:
  // id 5000 gives the title 条目5000 and a link that ends in /item/5000.
  item->newsID = std::to_string(id);
  item->siteID = site;
  item->newsTitle = "条目" + std::to_string(id);
  item->newsLink = "http://127.0.0.1:1/item/" + std::to_string(id);
  item->newsPubDate = "2026-12-18";
  item->revision = revision;
  return item;
}

// A web reading page of `count` items from `first`, with or without a page count.
Json newsFixturePage(int first, int count, int pageCount) {
  // The ids run from first to first + count - 1: a call with 120, 5 and 2 gives the items 120 to
  // 124 and a page count of 2.
  Json list = Json::array();
  for (int i = first; i < first + count; ++i)
    list.push_back({{"id", i}, {"title", "新闻" + std::to_string(i)}, {"infoUrl", "http://127.0.0.1:1/n/" + std::to_string(i)},
                    {"pubDate", "2026-12-18"}, {"chnlUuid", "rss-9"}});
  Json msg{{"list", list}};
  if (pageCount > 0) msg["pageCount"] = pageCount;
  return {{"result", 1}, {"msg", msg}};
}

class NewsScreensTest : public ListScreenFixture {
 protected:
  void SetUp() override {
    ListScreenFixture::SetUp();
    rssSqlite().createRssSiteSubscription();
    ResourceScreens::install();
    NewsScreens::install();
  }
  void TearDown() override {
    // The fixture lets go of its list before the base class takes down what the screen was opened
    // on.
    list.reset();
    for (const char* name : {"NewsListViewController", "NewsDetailViewController", "MoveToFolderViewController",
                             RSSSiteListRequest::kScreen})
      ScreenMakers::removeMaker(name);
    ListScreenFixture::TearDown();
  }
  void open(const Json& arguments) {
    // The list is made by its registered name, so SetUp must have installed the news screens
    // first. A wrong type gives null here, and the assertion then ends this helper before anything
    // is pushed.
    list = std::dynamic_pointer_cast<NewsListViewController>(ScreenMakers::make("NewsListViewController", arguments));
    ASSERT_NE(list, nullptr);
    push(list);
  }
  void waitForFetch(const char* path, size_t requests) {
    // The number is the total of requests since the test began, not how many more to expect: the
    // first page waits for 1 and the second for 2. A request counts as soon as it reaches the
    // service, which is before its rows are in place, so a second wait follows for the end of the
    // update.
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return service.requestCount(path) >= requests; }, 10));
    ASSERT_TRUE(RunLoop::main().runUntil([this] { return !list->isUpdating(); }, 10));
    settle();
  }
  // Counts the rows the table shows at the moment, which can be fewer than the items held: with 31
  // favourites it first gives 15.
  int64_t rows() { return list->numberOfRowsInSection(list->tableView(), 0); }
  // Null when the top screen is not a reader, which lets a test check that a tap opened nothing.
  NewsDetailViewController* reader() { return dynamic_cast<NewsDetailViewController*>(nav->topViewController()); }
  void cache(const std::string& site, int count, int first = 1) {
    std::vector<std::shared_ptr<rssNewsInfo>> items;
    // Items are saved from the highest id down, so three items from 100 go in as 102, 101, 100.
    for (int i = first + count - 1; i >= first; --i) items.push_back(newsFixtureItem(i, site));
    ASSERT_TRUE(rssSiteCacheSqlite().saveNewsIndex(items, site));
  }

  std::shared_ptr<NewsListViewController> list;
};

TEST_F(NewsScreensTest, OfflineTheCachePagesFifteenThenFiveAndATapWithoutTextOpensNothing) {
  cache("rss-9", 20);
  setNetwork(0);
  open({{"siteUUID", "rss-9"}, {"siteName", "离线源"}, {"siteType", 0}, {"listStyle", 1}, {"fromMainPage", 1}});
  EXPECT_EQ(rows(), 15);
  EXPECT_FALSE(list->hasLoadAllData());
  list->didTrigerLoadMore();
  EXPECT_EQ(rows(), 20);
  EXPECT_TRUE(list->hasLoadAllData());
  EXPECT_EQ(service.requestCount(kNewsListRoute), 0u);

  // The cached rows have titles but no text, and without a network none can be fetched, so the tap
  // leaves a hint on the list instead of pushing a reader.
  list->didSelectRowAtIndexPath(list->tableView(), NSIndexPath::indexPathForRow(0, 0));
  EXPECT_EQ(hintOf(&list->messageView()), NewsListViewController::kNoOfflineText);
  EXPECT_EQ(reader(), nullptr);

  // A source without anything cached, offline: empty and all loaded, no message.
  list.reset();
  nav->popToRootViewControllerAnimated(false);
  open({{"siteUUID", "rss-none"}, {"siteName", "空"}, {"siteType", 0}});
  EXPECT_EQ(rows(), 0);
  EXPECT_TRUE(list->hasLoadAllData());
}

// A swipe to the right takes the source's list and the offline settings off the
// stack, as their back buttons do; an upward drag on the list leaves it open.
TEST_F(NewsScreensTest, ARightSwipeLeavesTheSourcesListAndTheOfflineSettings) {
  service.on(kNewsListRoute, [](const FakeService::Request&) { return newsJsonAnswer(newsFixturePage(1, 3, 1)); });
  // Each case is a function that opens its screen, not a screen already made, so the second one is
  // pushed only after the first has been swiped away.
  const std::vector<std::pair<const char*, std::function<std::shared_ptr<UIViewController>()>>> cases{
      {"news list",
       [this] {
         open({{"siteUUID", "rss-9"}, {"siteName", "源"}, {"siteType", 0}, {"fromMainPage", 1}});
         waitForFetch(kNewsListRoute, 1);
         return std::static_pointer_cast<UIViewController>(list);
       }},
      {"offline settings",
       [this] {
         auto settings = std::make_shared<DownloadSettingsViewController>();
         push(settings);
         return std::static_pointer_cast<UIViewController>(settings);
       }},
  };
  for (const auto& [name, show] : cases) {
    const auto screen = show();
    settle();
    ASSERT_EQ(nav->topViewController(), screen.get()) << name;
    // This drag moves 120 points up and none sideways, while the next one moves 180 points to the
    // right at a constant height. The pair shows that the direction decides, not the mere fact of
    // a drag.
    ui->drag(CGPointMake(160, 420), CGPointMake(160, 300), 0.15, 6);
    settle();
    EXPECT_EQ(nav->topViewController(), screen.get()) << name << ": an upward drag stays";
    ui->drag(CGPointMake(40, 300), CGPointMake(220, 300), 0.15, 6);
    // The longer wait gives the pop animation time to finish before the top of the stack is read.
    settle(0.6);
    EXPECT_EQ(nav->topViewController(), root.get()) << name;
    list.reset();
  }
}

TEST_F(NewsScreensTest, ANewspapersSecondPageCarriesTheLastRevisionAndNoPageCountKeepsTheFooter) {
  service.on(kNewspaperListRoute, [](const FakeService::Request& request) {
    if (request.queryValue("page") != "1") return newsJsonAnswer({{"result", 1}, {"msg", {{"list", Json::array()}}}});
    // The first twelve items belong to one section and the last eight to another, so the last
    // row's revision differs from the first row's. That makes it visible which of the two the
    // request for page 2 carries.
    Json list = Json::array();
    for (int i = 0; i < 20; ++i)
      list.push_back({{"id", std::to_string(700 + i)}, {"newsid", 7101}, {"title", "<b>文章</b>" + std::to_string(i)},
                      {"revision", i < 12 ? "第01版：要闻" : "第02版：校园"}, {"infoUrl", "http://127.0.0.1:1/a"}});
    return newsJsonAnswer({{"result", 1}, {"msg", {{"list", list}}}});
  });
  open({{"siteUUID", "7101"}, {"siteName", "青川日报"}, {"siteType", 1}, {"listStyle", 1}, {"fromMainPage", 1}});
  waitForFetch(kNewspaperListRoute, 1);
  const auto first = service.lastRequest(kNewspaperListRoute);
  EXPECT_EQ(first.queryValue("rzid"), "7101");
  EXPECT_EQ(first.queryValue("pageSize"), "20");
  EXPECT_EQ(first.queryValue("trimon"), "n");
  // The first request still names the revision parameter but leaves it empty, as there is no
  // previous row to take one from.
  EXPECT_NE(first.target.find("revision=&"), std::string::npos) << first.target;
  EXPECT_EQ(rows(), 20);
  // The markup inside the title is stripped, and originateFrom is filled with the name of the
  // source, which the service's items do not contain.
  EXPECT_EQ(list->newsInfoAtIndex(0)->newsTitle, "文章0");
  EXPECT_EQ(list->newsInfoAtIndex(0)->originateFrom, "青川日报");
  EXPECT_FALSE(list->hasLoadAllData()) << "without a page count one page more is on offer";

  list->didTrigerLoadMore();
  waitForFetch(kNewspaperListRoute, 2);
  // The query value is compared decoded and the target as it was sent, since the decoded text
  // alone would not show which character encoding was used.
  const auto second = service.lastRequest(kNewspaperListRoute);
  EXPECT_EQ(second.queryValue("page"), "2");
  EXPECT_EQ(second.queryValue("revision"), "第02版：校园");
  EXPECT_NE(second.target.find("revision=%E7%AC%AC02"), std::string::npos) << "percent-encoded in UTF-8";
  EXPECT_EQ(list->currentResultPageIndex(), 1) << "an empty page leaves the page number";
  EXPECT_FALSE(list->hasLoadAllData()) << "the footer stays";
  EXPECT_EQ(rows(), 20);

  // A web reading source's pages: by uuid, whatever its kind number.
  auto site = std::make_shared<rssSiteInfo>();
  site->siteUUID = "rss-9";
  site->siteType = 2;
  // This controller is never pushed. It is given a site only to read the address it would build.
  NewsListViewController other;
  other.setSiteInfo(site);
  EXPECT_NE(other.pageAddress(2).find("/apis/rss/rssChannelItemList.jspx?uuid=rss-9&page=2&pageSize=20"),
            std::string::npos);
}

// The newspapers of the other unit's shelf, as the local service answers their lists:
// the list shows the paper's items (their titles in the rows), not a white table.
TEST_F(NewsScreensTest, TheOtherUnitsNewspapersListTheirItemsFromTheLocalService) {
  LocalServiceFixture local("news-local-papers");
  ASSERT_TRUE(local.ok()) << local.error();
  // The screens' hosts are the loopback service's: it hands the news lists on to the
  // local service's news host, as the local service answers them.
  service.on(kNewspaperListRoute, [](const FakeService::Request& request) {
    // The target holds both the path and the query, so the page number and the paper's id reach
    // the local service as the list sent them. The status is handed on too, so an error there is
    // not turned into a successful answer.
    const HttpResponse answer = HttpClient::shared().send(HttpRequest("http://news.client.test" + request.target));
    FakeService::Answer forwarded;
    forwarded.status = answer.statusCode;
    forwarded.body = answer.bodyText();
    forwarded.contentType = "application/json; charset=utf-8";
    return forwarded;
  });
  for (const char* paper : {"7103", "7105"}) {
    NewsListRequest request;
    request.site = std::make_shared<rssSiteInfo>();
    request.site->siteUUID = paper;
    request.site->siteName = std::string(paper) == "7103" ? "江南商报" : "江南晨报";
    request.site->siteType = rssSiteInfo::kNewspaper;
    request.fromMainPage = 1;
    list = std::dynamic_pointer_cast<NewsListViewController>(ScreenMakers::make(request));
    ASSERT_NE(list, nullptr);
    push(list);
    // Waiting for the update to end is not enough, because a list that has not begun to load is
    // not updating either. The first condition makes sure that rows from the network have arrived.
    ASSERT_TRUE(RunLoop::main().runUntil([this] { return list->hasLoadNewsFromNetWork() && !list->isUpdating(); }, 10))
        << paper;
    settle();
    ASSERT_GT(rows(), 0) << paper;
    auto cell = std::dynamic_pointer_cast<NewsListViewCell>(
        list->cellForRowAtIndexPath(list->tableView(), NSIndexPath::indexPathForRow(0, 0)));
    ASSERT_NE(cell, nullptr) << paper;
    EXPECT_EQ(cell->titleLabel().text(), "图书馆延长开放时间（1）") << paper;
    // Each paper gets a fresh list on an otherwise empty stack, so the rows checked for the second
    // cannot come from the first.
    nav->popToRootViewControllerAnimated(false);
    settle();
    list.reset();
  }
}

TEST_F(NewsScreensTest, NetworkPagesReplaceTheCachedRowsCarryReadMarksAndAreStored) {
  // The cache holds the items 100, 101 and 102, with 101 marked as read. The first network page
  // starts at 100, so 101 comes back at index 1 and has to bring its mark along, while 102 at
  // index 2 stays unread.
  cache("rss-9", 3, 100);
  rssSiteCacheSqlite().updateReadState("101", "rss-9");
  service.on(kNewsListRoute, [](const FakeService::Request& request) {
    return newsJsonAnswer(request.queryValue("page") == "1" ? newsFixturePage(100, 20, 2) : newsFixturePage(120, 5, 2));
  });
  open({{"siteUUID", "rss-9"}, {"siteName", "新闻源"}, {"siteType", 0}, {"listStyle", 1}, {"fromMainPage", 1}});
  waitForFetch(kNewsListRoute, 1);
  // Twenty rows and not 23: the network page takes the place of the three cached rows instead of
  // being added to them.
  EXPECT_EQ(rows(), 20);
  EXPECT_TRUE(list->hasLoadNewsFromNetWork());
  EXPECT_EQ(list->newsInfoAtIndex(1)->alreadyReaded, 1) << "the read mark of the cached row";
  EXPECT_EQ(list->newsInfoAtIndex(2)->alreadyReaded, 0);
  list->didTrigerLoadMore();
  waitForFetch(kNewsListRoute, 2);
  EXPECT_EQ(rows(), 25);
  EXPECT_TRUE(list->hasLoadAllData());
  // The two pages hold the ids 100 to 124. The three rows cached beforehand have ids among these
  // and are not stored a second time, so the count is 25.
  EXPECT_EQ(rssSiteCacheSqlite().allCacheCountInTableWithSiteID("rss-9"), 25);
}

TEST_F(NewsScreensTest, RowHeightsFollowTheCoverTheRevisionAndTheTitleWidth) {
  struct NewsHeightCase {
    const char* name;
    const char* cover;
    const char* revision;
    bool longTitle;
    bool favourites;
    double height;
  };
  // The heights follow a simple sum: 60 for a short title, 80 for a cover or a long title, and 30
  // more for a section. A short title with a section thus gives 90 and a cover with a section 110.
  // Among the favourites the section adds nothing, so the same cover stays at 80.
  const NewsHeightCase cases[] = {
      {"cover, section", "http://h/c.png", "第01版", false, false, 110},
      {"cover", "http://h/c.png", "", false, false, 80},
      {"cover, favourite with a section", "http://h/c.png", "第01版", false, true, 80},
      {"long title, section", "", "第01版", true, false, 110},
      {"long title", "", "", true, false, 80},
      {"short title, section", "", "第01版", false, false, 90},
      {"short title", "", "", false, false, 60},
      {"favourite, long", "", "", true, true, 80},
      {"favourite, short", "", "", false, true, 60},
  };
  for (const auto& c : cases) {
    rssNewsInfo item;
    item.newsCover = c.cover;
    item.revision = c.revision;
    item.newsTitle = c.longTitle ? "一条很长很长的新闻标题，一行无论如何都放不下这么多的字" : "短标题";
    EXPECT_EQ(NewsListViewCell::rowHeight(item, c.favourites, 320), c.height) << c.name;
  }
  rssNewsInfo favourite;
  // The line feed is removed from the title, and the source is put before it in brackets with a
  // space after them. Without a source the brackets are left out as well.
  favourite.newsTitle = "标\n题";
  favourite.originateFrom = "青川日报";
  EXPECT_EQ(NewsListViewCell::compositeTitle(favourite), "[青川日报] 标题");
  favourite.originateFrom.clear();
  EXPECT_EQ(NewsListViewCell::compositeTitle(favourite), "标题");
}

TEST_F(NewsScreensTest, SubscribingGoesThroughThePickerAndAGuestIsSentToTheLogin) {
  service.on(kNewsListRoute, [](const FakeService::Request&) { return newsJsonAnswer(newsFixturePage(1, 3, 1)); });
  open({{"siteUUID", "rss-9"}, {"siteName", "新闻源"}, {"siteType", 0}, {"listStyle", 1}, {"fromMainPage", 0},
        {"cataID", "100000004"}});
  waitForFetch(kNewsListRoute, 1);
  ASSERT_NE(list->sourceButtons()->subscribeButton(), nullptr);
  ASSERT_NE(list->sourceButtons()->groupButton(), nullptr);
  // Before the subscription the subscribe button shows and the group button is hidden. The two
  // change places once the source is stored.
  EXPECT_FALSE(list->sourceButtons()->subscribeButton()->isHidden());
  EXPECT_TRUE(list->sourceButtons()->groupButton()->isHidden());

  list->sourceButtons()->addToRssSubscription();
  settle();
  auto* picker = dynamic_cast<MoveToFolderViewController*>(nav->topViewController());
  ASSERT_NE(picker, nullptr) << "the folder picker";
  // The picker's callback is called directly in place of choosing a folder by hand. The source is
  // stored here and not when the subscribe action was started.
  list->sourceButtons()->moveToFolderViewDidTriggerMoveEventWithParentFid(*picker, -1);
  EXPECT_EQ(hintOf(&list->messageView()), "订阅成功");
  EXPECT_TRUE(rssSqlite().rssExist("rss-9", rssSqlite::kSourceTable, "siteUUID"));
  EXPECT_EQ(list->siteInfo()->cateIdStr, "100000004");
  EXPECT_EQ(postedNames().back(), "didAddRssSite");
  EXPECT_TRUE(list->sourceButtons()->subscribeButton()->isHidden());
  EXPECT_FALSE(list->sourceButtons()->groupButton()->isHidden());

  // A guest: the root is asked for the login screen.
  nav->popToRootViewControllerAnimated(false);
  list.reset();
  // The guest is set before the list is opened, because whether there is a group button at all is
  // already settled when the test looks at the new list.
  logIn(0);
  open({{"siteUUID", "rss-8"}, {"siteName", "别的源"}, {"siteType", 0}, {"fromMainPage", 0}});
  EXPECT_EQ(list->sourceButtons()->groupButton(), nullptr) << "no discussion button without a user";
  list->sourceButtons()->addToRssSubscription();
  settle();
  // The list does not open the login itself. It posts a request for it, and the last posted name
  // shows that no subscription followed.
  EXPECT_EQ(postedNames().back(), "ToPresentUserLoginComponent");
}

// A source of a market category: its row opens the source's news list, and a
// subscription made there stores the source with the category and its logo, and
// tells the shelf with the source's content.
TEST_F(NewsScreensTest, ASourceRowsListSubscribesTheSourceWithItsCategoryContentAndLogo) {
  constexpr const char* kCataRes = "/apis/scribe/getScribeCataRes";
  // The channel carries a cataid of its own, 7, which differs from the category 100000004 that the
  // source list was opened with. The stored source must have the latter, so the two cannot be
  // mixed up unnoticed.
  const Json channel{{"uuid", "rss-9"}, {"channel", "晨报"}, {"cataid", 7}, {"cataName", "时事"},
                     {"imgUrl", "http://127.0.0.1:1/logo.png"}, {"sorder", 3}};
  service.onJson(kCataRes, Json{{"channelList", Json::array({channel})}});
  service.on(kNewsListRoute, [](const FakeService::Request&) { return newsJsonAnswer(newsFixturePage(1, 3, 1)); });
  RSSSiteListRequest request;
  request.cataID = "100000004";
  request.cataName = "时事";
  auto sources = std::dynamic_pointer_cast<RSSSiteListViewController>(ScreenMakers::make(request));
  ASSERT_NE(sources, nullptr);
  push(sources);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return service.requestCount(kCataRes) >= 1 && !sources->isFetching(); }, 10));
  settle();
  TableDriver(sources->listWidget().tableView()).tapRow(NSIndexPath::indexPathForRow(0, 0));
  settle();
  // The news list was opened by the tapped row and not by the fixture's own helper. Keeping it in
  // the shared member lets waitForFetch watch it like the others.
  list = std::dynamic_pointer_cast<NewsListViewController>(nav->viewControllers().back());
  ASSERT_NE(list, nullptr) << "the row opens the source's news";
  waitForFetch(kNewsListRoute, 1);
  EXPECT_EQ(list->toolbar().titleLable().text(), "晨报");

  ui->tap(*list->sourceButtons()->subscribeButton());
  settle();
  auto* picker = dynamic_cast<MoveToFolderViewController*>(nav->topViewController());
  ASSERT_NE(picker, nullptr) << "the folder picker";
  list->sourceButtons()->moveToFolderViewDidTriggerMoveEventWithParentFid(*picker, -1);
  settle();
  std::shared_ptr<rssSiteInfo> stored;
  // The source is picked by its uuid, so the check does not depend on the order of the store or on
  // what else is in it.
  for (const auto& site : rssSqlite().allRssInforForCurrentUser())
    if (site->siteUUID == "rss-9") stored = site;
  ASSERT_NE(stored, nullptr) << "the source is subscribed";
  EXPECT_EQ(stored->siteName, "晨报");
  EXPECT_EQ(stored->cateIdStr, "100000004") << "the category the source was listed under";
  EXPECT_EQ(stored->siteLogoURL, "http://127.0.0.1:1/logo.png");
  ASSERT_FALSE(posted.empty());
  ASSERT_EQ(posted.back().name, "didAddRssSite");
  // The notification carries a general model. The cast gives null if it is not a site, so its type
  // is checked before its content is read.
  auto told = resModelAs<rssSiteInfo>(posted.back().model);
  ASSERT_NE(told, nullptr);
  const auto content = parseJsonLenient(told->jsonContent);
  ASSERT_TRUE(content && content->is_object()) << "the source's content travels with it";
  EXPECT_EQ(content->value("channel", ""), "晨报");
  EXPECT_EQ(content->value("imgUrl", ""), "http://127.0.0.1:1/logo.png");
}

TEST_F(NewsScreensTest, FavouritesShowFifteenMoreAtATimeInTheirKindsAndTheLastDeletedShowsThePlaceholder) {
  AcademicScreens::install();  // the academic rows of books, journal and newspaper articles
  // FavoriteRows keeps its maker beyond the test. The destructor clears it even when an assertion
  // returns early, which a plain call at the end would not do.
  struct NewsRowsBack {
    ~NewsRowsBack() { FavoriteRows::setMaker({}); }
  } rowsBack;
  FavoriteController favourites;
  // These 28 news items and the three favourites of other kinds below make 31. The list therefore
  // shows 15, then 30, and the third step adds just the one that is left.
  for (int i = 0; i < 28; ++i) {
    auto item = newsFixtureItem(5000 + i, "rss-9");
    item->originateFrom = "新闻源";
    ASSERT_EQ(favourites.addRssToFavorite(item.get()), FavoriteController::kAdded);
  }
  auto book = newsFixtureItem(6001, "");
  book->type = 1;
  book->author = "李白";
  auto journal = newsFixtureItem(6002, "");
  journal->type = 2;
  journal->originateFrom = "青川学报";
  journal->year = "2026";
  journal->issue = "4";
  auto paper = newsFixtureItem(6003, "");
  paper->type = 3;
  paper->originateFrom = "青川日报";
  paper->newsPubDate = "2026-12-01";
  for (const auto& other : {book, journal, paper})
    ASSERT_EQ(favourites.addRssToFavorite(other.get()), FavoriteController::kAdded);
  open({{"listStyle", 2}});
  EXPECT_EQ(list->toolbar().title(), "收藏");
  EXPECT_EQ(list->newsCount(), 31u);
  EXPECT_EQ(rows(), 15);
  list->didTrigerLoadMore();
  EXPECT_EQ(rows(), 30);
  list->didTrigerLoadMore();
  EXPECT_EQ(rows(), 31);
  EXPECT_TRUE(list->hasLoadAllData());

  // Rows are found by id, so the checks do not depend on how the favourites are sorted. An id that
  // is not found gives -1, which the assertions on the row catch.
  auto rowOf = [&](const std::string& id) {
    for (int64_t row = 0; row < 31; ++row)
      if (list->newsInfoAtIndex(row)->newsID == id) return row;
    return int64_t{-1};
  };
  struct NewsKindCase {
    const char* id;
    const char* author;
  };
  int64_t newsRow = -1;
  // The second line of a row depends on the kind: a newspaper article shows its source and date, a
  // journal article its source, year and issue, and a book its author. Empty fields are not part
  // of the expected text, so the book has no commas.
  for (const auto& c : {NewsKindCase{"6003", "青川日报,2026-12-01"}, NewsKindCase{"6002", "青川学报,2026,4"},
                        NewsKindCase{"6001", "李白"}}) {
    const int64_t row = rowOf(c.id);
    ASSERT_GE(row, 0) << c.id;
    auto cell = std::dynamic_pointer_cast<academicTableViewCell>(
        list->cellForRowAtIndexPath(list->tableView(), NSIndexPath::indexPathForRow(row, 0)));
    ASSERT_NE(cell, nullptr) << c.id;
    EXPECT_EQ(cell->lableAuthor()->text(), c.author) << c.id;
    EXPECT_EQ(list->heightForRowAtIndexPath(list->tableView(), NSIndexPath::indexPathForRow(row, 0)), 55);
  }
  newsRow = rowOf("5000");
  ASSERT_GE(newsRow, 0);
  auto news = std::dynamic_pointer_cast<NewsListViewCell>(
      list->cellForRowAtIndexPath(list->tableView(), NSIndexPath::indexPathForRow(newsRow, 0)));
  ASSERT_NE(news, nullptr);
  EXPECT_EQ(news->titleLabel().text().rfind("[新闻源] ", 0), 0u);
  list->tableView().reloadData();
  settle(1.5);
  EXPECT_TRUE(ui->screenshot(screenshotPath("news-favourites.png")));

  // A deletion the store refuses keeps the row and says so.
  {
    // A directory takes the place of the database file, so the store cannot open it and the
    // deletion fails. The directory has to be removed before the rename, because a file cannot be
    // renamed onto a directory. With the file back, the deletions that follow find the same 31
    // rows.
    const std::string file = rssSqlite().GetRssDatabasePath();
    std::filesystem::rename(file, file + ".kept");
    std::filesystem::create_directory(file);
    list->commitEditingStyle(list->tableView(), UITableViewCellEditingStyleDelete, NSIndexPath::indexPathForRow(0, 0));
    EXPECT_EQ(list->newsCount(), 31u);
    EXPECT_EQ(hintOf(&list->messageView()), "操作失败");
    std::filesystem::remove(file);
    std::filesystem::rename(file + ".kept", file);
  }

  // Deleting every row: the placeholder comes with the last one.
  while (list->newsCount() > 0)
    list->commitEditingStyle(list->tableView(), UITableViewCellEditingStyleDelete, NSIndexPath::indexPathForRow(0, 0));
  ASSERT_NE(list->placeholder(), nullptr);
  EXPECT_EQ(list->placeholder()->mainDescribe()->text(), "暂无收藏记录");
  EXPECT_TRUE(rssSqlite().favoriteInfoWithOwner(FavoriteController::currentUserUid()).empty());
}

TEST_F(NewsScreensTest, TheReaderKeepsThreePagesAsksForMoreNearTheEndAndTurnsTheFont) {
  cache("rss-9", 20);
  setNetwork(0);
  open({{"siteUUID", "rss-9"}, {"siteName", "新闻源"}, {"siteType", 0}, {"fromMainPage", 1}});
  // The first page from the cache has 15 rows. The second is loaded before the texts are saved, so
  // that all 20 items get one and the reader is opened with a total of 20.
  list->didTrigerLoadMore();
  ASSERT_EQ(rows(), 20);
  for (int64_t i = 0; i < 20; ++i) rssSiteCacheSqlite().saveNewsFullText("<html><body>x</body></html>", "rss-9",
                                                                         list->newsInfoAtIndex(i)->newsID);
  // The network is back before the reader opens, so it would be able to fetch. That gives the
  // later check of zero started loads its meaning: the stored texts were enough.
  setNetwork(1);
  list->didSelectRowAtIndexPath(list->tableView(), NSIndexPath::indexPathForRow(4, 0));
  settle();
  ASSERT_NE(reader(), nullptr);
  NewsDetailViewController& screen = *reader();
  EXPECT_EQ(screen.totalNewsCount(), 20);
  EXPECT_EQ(screen.pageBuffer().size(), 3u);

  const CGFloat width = screen.contentScrollView().bounds().size.width;
  // Stands in for a finished swipe: the drag begins, the offset jumps to the page, and the reader
  // is told that it rests. The offset must be set before the last call, which takes the current
  // page from it: with a width of 320, page 5 lies at 1600.
  auto restOn = [&](int64_t index) {
    screen.scrollViewWillBeginDragging(screen.contentScrollView());
    screen.contentScrollView().setContentOffset(CGPointMake(static_cast<CGFloat>(index) * width, 0));
    screen.pagingDidRest();
  };
  restOn(5);
  EXPECT_EQ(screen.currentNewsIndex(), 5);
  std::vector<int64_t> kept;
  for (const auto& page : screen.pageBuffer()) kept.push_back(page->newsIndex());
  // Sorted because only the set of pages kept matters here, not their places in the buffer.
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(kept, (std::vector<int64_t>{4, 5, 6})) << "page 3 dropped, page 6 built";
  EXPECT_LE(screen.pageBuffer().size(), 3u);
  EXPECT_EQ(screen.loadsStarted(), 0) << "cached texts need no request";

  struct NewsFontStep {
    int64_t stored;
    int size;
    int64_t after;
  };
  // A stored level of 1 shows size 16, and one change moves it to 2. The levels 0 and 7 both show
  // 18 and move to 1, so a number beyond the known levels is taken like the starting one.
  for (const auto& step : {NewsFontStep{1, 16, 2}, NewsFontStep{7, 18, 1}, NewsFontStep{0, 18, 1}}) {
    RssReadingSettings().setFontLevel(step.stored);
    // The level is stored first and a new reader is made for each step, so the size is taken from
    // the settings and not carried over from the previous step.
    auto fresh = NewsDetailViewController::fromArguments({{"listStyle", 1}, {"siteUUID", "rss-9"}, {"totalNewsCount", 1}});
    fresh->loadViewIfNeeded();
    EXPECT_EQ(fresh->fontSize(), step.size) << step.stored;
    fresh->changeFontSize();
    EXPECT_EQ(RssReadingSettings().getFontLevel(), step.after) << step.stored;
  }
}

}  // namespace

namespace {

class NewsDownloadSettingsRecorder : public DownloadSettingsDelegate {
 public:
  std::vector<std::string> changed;
  std::vector<bool> all, wifi;
  void readOfflneStateChanged(const rssSiteInfo& site) override {
    // The uuid and the new mark are joined into one text, such as 7101=1, so one entry shows both
    // which source changed and to what.
    changed.push_back(site.siteUUID + "=" + std::to_string(site.readOffline));
  }
  void allReadOfflneStateChanged(bool on) override { all.push_back(on); }
  void wifiOnlyStateChanged(bool on) override { wifi.push_back(on); }
};

TEST_F(NewsScreensTest, OfflineSettingsMarkSourcesTheSelectAllFollowsAndWifiOnlyIsPerUser) {
  auto recorder = std::make_shared<NewsDownloadSettingsRecorder>();
  auto empty = std::make_shared<DownloadSettingsViewController>();
  push(empty);
  EXPECT_EQ(empty->selectedLabel().text(), "已选0/0");
  EXPECT_TRUE(empty->allSelected()) << "nothing to mark counts as all marked";
  nav->popViewControllerAnimated(false);

  rssSqlite store;
  struct NewsOfflineSource {
    const char* uuid;
    const char* name;
    int64_t type;
  };
  // The third source has type 2, which the settings screen does not list. It is there to show the
  // difference between the two rows on screen and the three in the store.
  for (const auto& s : {NewsOfflineSource{"rss-5101", "图书馆新闻", 0}, NewsOfflineSource{"7101", "青川日报", 1},
                        NewsOfflineSource{"v-1", "公开课", 2}}) {
    rssSiteInfo site;
    site.siteUUID = s.uuid;
    site.siteName = s.name;
    site.siteType = s.type;
    ASSERT_TRUE(store.addToRssSiteSubscription(site));
  }
  auto settings = std::make_shared<DownloadSettingsViewController>();
  settings->setDelegate(recorder);
  push(settings);
  ASSERT_EQ(settings->sources().size(), 2u) << "reading sources and newspapers only";
  EXPECT_EQ(settings->selectedLabel().text(), "已选0/2");
  EXPECT_FALSE(settings->allSelected());
  // The argument is the row, and each call flips that row's mark. Row 0 goes on, row 1 goes on,
  // then row 0 goes off again, which makes the three changes counted below.
  settings->buttonPressed(0);
  EXPECT_FALSE(settings->allSelected());
  settings->buttonPressed(1);
  EXPECT_TRUE(settings->allSelected()) << "the last mark on";
  EXPECT_EQ(settings->selectedLabel().text(), "已选2/2");
  settings->buttonPressed(0);
  EXPECT_FALSE(settings->allSelected()) << "any mark off";
  EXPECT_EQ(recorder->changed.size(), 3u);
  // One of the two rows is off at this point, so the switch stands at off and this change turns it
  // on. The delegate hears a single call for all sources.
  settings->selectAllSwitchChanged();
  EXPECT_TRUE(settings->allSelected());
  EXPECT_EQ(recorder->all, std::vector<bool>{true});
  for (const auto& site : store.allRssInforForCurrentUser())
    EXPECT_EQ(site->readOffline, 1) << site->siteUUID << ": every row of the user, videos too";
  settings->tableView().reloadData();
  settle(0.5);
  EXPECT_TRUE(ui->screenshot(screenshotPath("offline-download-settings.png")));

  settings->wifiSwitchChanged();
  EXPECT_TRUE(RssReadingSettings().isReadOfflineWifiOnly());
  EXPECT_EQ(recorder->wifi, std::vector<bool>{true});
  // The setting is read again through a new object after the owner has changed, so the value found
  // belongs to the present owner and not to the device.
  logIn(0);  // another owner on the device
  EXPECT_FALSE(RssReadingSettings().isReadOfflineWifiOnly()) << "per user";
}

}  // namespace

namespace {

TEST_F(NewsScreensTest, TheFavouritesPagerKeepsThreePagesEmbedsTheKindsAndTellsTheListOnceOnLeaving) {
  AcademicScreens::install();
  struct NewsPagerRowsBack {
    ~NewsPagerRowsBack() { FavoriteRows::setMaker({}); }
  } rowsBack;
  FavoriteController favourites;
  // Ten favourites, the newest first: a journal article, a book, a favourite of kind 5, news items.
  for (int i = 0; i < 10; ++i) {
    auto item = newsFixtureItem(7000 + i, "rss-9");
    item->newsFullText = "<html><body>收藏</body></html>";
    // The last three favourites added are the special ones: 7009 is of kind 2, 7008 of kind 1 and
    // 7007 of kind 5. The others, from 7000 to 7006, are of kind 0.
    item->type = i == 9 ? 2 : i == 8 ? 1 : i == 7 ? 5 : 0;
    ASSERT_EQ(favourites.addRssToFavorite(item.get()), FavoriteController::kAdded);
  }
  open({{"listStyle", 2}});
  ASSERT_EQ(list->newsCount(), 10u);
  auto indexOf = [&](const std::string& id) {
    for (int64_t row = 0; row < 10; ++row)
      if (list->newsInfoAtIndex(row)->newsID == id) return row;
    return int64_t{-1};
  };
  auto keptPages = [](FavoriteDetailViewController& pager) {
    std::vector<int64_t> kept;
    // An entry of this buffer names its index itself and holds its page separately, because a
    // favourite without a page still takes up a place.
    for (const auto& page : pager.pageBuffer()) kept.push_back(page.favoriteIndex);
    std::sort(kept.begin(), kept.end());
    return kept;
  };

  list->didSelectRowAtIndexPath(list->tableView(), NSIndexPath::indexPathForRow(0, 0));
  settle();
  auto* first = dynamic_cast<FavoriteDetailViewController*>(nav->topViewController());
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(keptPages(*first), (std::vector<int64_t>{0, 1})) << "index 0 builds pages 0 and 1";
  nav->popViewControllerAnimated(false);
  settle();

  list->didSelectRowAtIndexPath(list->tableView(), NSIndexPath::indexPathForRow(4, 0));
  settle();
  // Held by a shared pointer, because the pager is asked how often it told the list after it has
  // left the stack. A plain pointer could dangle by then.
  auto pager = std::dynamic_pointer_cast<FavoriteDetailViewController>(nav->viewControllers().back());
  ASSERT_NE(pager, nullptr);
  EXPECT_EQ(keptPages(*pager), (std::vector<int64_t>{3, 4, 5}));
  const CGFloat width = pager->contentScrollView().bounds().size.width;
  // Plays a finished swipe in three calls, with the offset set before the pager is told that it
  // rests.
  auto swipeTo = [&](int64_t index) {
    pager->scrollViewWillBeginDragging(pager->contentScrollView());
    pager->contentScrollView().setContentOffset(CGPointMake(static_cast<CGFloat>(index) * width, 0));
    pager->pagingDidRest();
  };
  swipeTo(5);
  EXPECT_EQ(keptPages(*pager), (std::vector<int64_t>{4, 5, 6})) << "page 3 dropped, page 6 built";

  // Past the favourite of kind 5 (an empty page) to the journal article.
  const int64_t empty = indexOf("7007"), journal = indexOf("7009"), book = indexOf("7008");
  // The pager is moved one page at a time, as a user would turn it, up to the highest of the three
  // indices. If they all lie at or before the current page, the loop takes no step and the pager
  // goes straight to the journal article below.
  for (int64_t i = pager->currentNewsIndex() + 1; i <= std::max({empty, journal, book}); ++i) swipeTo(i);
  for (const auto& page : pager->pageBuffer()) {
    // The entry for the favourite of kind 5 may be in the buffer, but its controller is null, so
    // code that walks the buffer has to allow for that.
    if (page.favoriteIndex == empty) {
      EXPECT_EQ(page.controller, nullptr);
    }
    if (page.favoriteIndex == book) {
      EXPECT_NE(page.controller, nullptr) << "the book's page";
    }
  }
  swipeTo(journal);
  // The page is kept alive here while the test uses the plain pointer from the cast, also after
  // its back button has taken the pager off the stack.
  std::shared_ptr<UIViewController> journalPage;
  for (const auto& page : pager->pageBuffer())
    if (page.favoriteIndex == journal) journalPage = page.controller;
  auto* journalScreen = dynamic_cast<JournalDetailViewController*>(journalPage.get());
  ASSERT_NE(journalScreen, nullptr) << "the journal article's own page";
  settle();
  // The page shows the favourite's article: its title and the journal it came from.
  const auto favourite = list->newsInfoAtIndex(journal);
  EXPECT_EQ(journalScreen->journalInfor().m_title_name, favourite->newsTitle);
  EXPECT_EQ(journalScreen->journalInfor().m_journal_name, favourite->originateFrom);
  EXPECT_EQ(journalScreen->remoteUrl(), favourite->detailUrl);
  // The title has to be on the screen and not just in the page's data. If it is not, the whole
  // view tree is printed with the failure.
  EXPECT_FALSE(ui->findViewsByText(favourite->newsTitle).empty()) << ui->dumpTree();
  EXPECT_TRUE(ui->screenshot(screenshotPath("favourites-pager-journal.png")));

  // Its back leaves the pager with one animation; the list hears once and reads again.
  journalScreen->QuitJournalDetailView();
  settle(1);
  EXPECT_EQ(nav->topViewController(), list.get());
  EXPECT_EQ(pager->toldGoingBack(), 1);
  EXPECT_EQ(list->newsCount(), 10u);
}

}  // namespace

namespace {

FakeService::Answer newsTextAnswer(int status, const std::string& body) {
  FakeService::Answer answer;
  answer.status = status;
  answer.body = body;
  answer.contentType = "text/html";
  return answer;
}

class NewsDownloadRunTest : public NewsScreensTest {
 protected:
  void mark(const std::vector<std::string>& uuids) {
    rssSqlite store;
    for (const auto& uuid : uuids) {
      rssSiteInfo site;
      site.siteUUID = uuid;
      site.siteName = "源" + uuid;
      // The source is stored before it is marked, as the mark is set on a row that has to exist.
      // The name made from the uuid, such as 源s-3, is also what a later test uses to find the row
      // on screen.
      ASSERT_TRUE(store.addToRssSiteSubscription(site));
      ASSERT_TRUE(store.setReadOfflineStatus(1, uuid));
    }
  }
  // A list page of the items `ids`, each linked to "/t/<id>".
  Json itemsOf(const std::vector<int>& ids) {
    // The links point at the loopback service, so the texts are fetched from routes that the test
    // controls and can count. The page count of 1 ends the list after this page.
    Json list = Json::array();
    for (int id : ids)
      list.push_back({{"id", id}, {"title", "条目" + std::to_string(id)}, {"infoUrl", service.baseUrl() + "/t/" + std::to_string(id)}});
    return {{"result", 1}, {"msg", {{"pageCount", 1}, {"list", list}}}};
  }
  std::shared_ptr<DownloadViewController> openRun() {
    auto screen = std::make_shared<DownloadViewController>();
    // The tests have no separate call to start a run: pushing the screen is enough when there are
    // marked sources and the network rules allow it.
    push(screen);
    return screen;
  }
};

TEST_F(NewsDownloadRunTest, AFailingListStillEndsItsRowOnlyWholeAnswersBecomeTextsAndTheSummaryCountsFetches) {
  mark({"s-1", "s-2", "s-3"});
  // The three sources end in different ways: s-1 has one good text and one missing, the list of
  // s-2 fails, and s-3 has one text that is refused.
  service.on(kNewsListRoute, [this](const FakeService::Request& request) {
    const std::string uuid = request.queryValue("uuid");
    if (uuid == "s-2") return newsTextAnswer(500, "broken");
    return newsJsonAnswer(uuid == "s-1" ? itemsOf({1, 404}) : itemsOf({403}));
  });
  // For the two failing items the id is also the status of the answer. Their bodies are not empty,
  // so only the status can tell the run not to store them.
  for (const auto& [path, status] : std::vector<std::pair<std::string, int>>{{"/t/1", 200}, {"/t/404", 404}, {"/t/403", 403}})
    service.on(path, [status](const FakeService::Request&) { return newsTextAnswer(status, "<html>" + std::to_string(status) + "</html>"); });
  auto screen = openRun();
  // The rows are 0 to 2, so an index of 3 means that the run has gone past the last one. The flag
  // alone would also be false before a run has begun.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !screen->isRunning() && screen->currentDownloadCellIndex() == 3; }, 20));
  settle();
  // Two of the three sources are counted, as the list of s-2 gave nothing to fetch. The source s-3
  // counts although its only text was refused and not stored.
  EXPECT_EQ(screen->hintBox().message(), "更新了2个订阅源，快去阅读吧");
  rssSiteCacheSqlite cache;
  EXPECT_TRUE(cache.hasFullText("1", "s-1"));
  EXPECT_FALSE(cache.hasFullText("404", "s-1")) << "a 404 body is no text";
  EXPECT_FALSE(cache.hasFullText("403", "s-3")) << "nor a 403 body";
  // The row of s-2 must be done as well, since a row left waiting after a failed list would hold
  // up the sources behind it.
  for (int64_t row = 0; row < 3; ++row) {
    auto cell = std::dynamic_pointer_cast<DownloadControllerTableCell>(
        screen->cellForRowAtIndexPath(screen->tableView(), NSIndexPath::indexPathForRow(row, 0)));
    EXPECT_EQ(cell->state(), "done") << row;
  }
  EXPECT_TRUE(ui->screenshot(screenshotPath("offline-download-run.png")));
}

TEST_F(NewsDownloadRunTest, AgainAtOnceNothingIsNewAnEmptyListStartsNothingAndTheNetworkRulesRefuse) {
  auto empty = openRun();
  EXPECT_FALSE(empty->placeholder().isHidden());
  EXPECT_EQ(empty->placeholder().mainDescribe()->text(), "暂无下载任务");
  ASSERT_NE(empty->placeholder().defaultImage(), nullptr);
  EXPECT_NE(empty->placeholder().defaultImage()->image(), nullptr) << "the empty list's picture is in the resources";
  EXPECT_FALSE(empty->placeholder().describe()->isHidden());
  EXPECT_EQ(empty->placeholder().describe()->text(), "点击设置离线下载内容");
  EXPECT_FALSE(empty->isRunning());
  nav->popViewControllerAnimated(false);

  mark({"s-1"});
  service.on(kNewsListRoute, [this](const FakeService::Request&) { return newsJsonAnswer(itemsOf({1})); });
  service.on("/t/1", [](const FakeService::Request&) { return newsTextAnswer(200, "<html>1</html>"); });
  auto screen = openRun();
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !screen->isRunning() && screen->currentDownloadCellIndex() == 1; }, 20));
  EXPECT_EQ(screen->hintBox().message(), "更新了1个订阅源，快去阅读吧");
  nav->popViewControllerAnimated(false);
  // The same screen is used for the second run, and its counters are put back before it is pushed
  // again. Otherwise the wait below would find the index still at 1 from the first run and end at
  // once.
  screen->resetDownloadArgument();
  push(screen);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !screen->isRunning() && screen->currentDownloadCellIndex() == 1; }, 20));
  EXPECT_EQ(screen->hintBox().message(), "数据还没更新哦!");
  EXPECT_EQ(service.requestCount("/t/1"), 1u) << "a stored text is not fetched again";

  // With the status 2 the run is refused because only wifi is allowed. With 0 it is refused
  // although the wifi setting is off, so the missing network counts by itself.
  struct NewsNetworkCase {
    int status;
    bool wifiOnly;
    const char* text;
  };
  for (const auto& c : {NewsNetworkCase{2, true, "当前设置只能在wifi网络下载哦"}, NewsNetworkCase{0, false, "亲，您的网络出错了哦"}}) {
    RssReadingSettings().setReadOfflineWifiOnly(c.wifiOnly ? 1 : 0);
    setNetwork(c.status);
    nav->popViewControllerAnimated(false);
    screen->resetDownloadArgument();
    push(screen);
    ASSERT_NE(screen->alert(), nullptr) << c.text;
    EXPECT_EQ(screen->alert()->message(), c.text);
    EXPECT_FALSE(screen->isRunning());
    // The alert is closed before the next case, so that the one checked there is new and not left
    // over from this one.
    screen->alert()->dismissWithClickedButtonIndex(0, false);
  }
}

// The settings keep their one download screen: its run goes on while the user is back
// on the settings, and the offline settings opened from there tell it what changed.
TEST_F(NewsDownloadRunTest, TheSettingsKeepOneDownloadScreenWhoseRunGoesOnBetweenTheirScreens) {
  mark({"s-1", "s-2", "s-3"});
  service.on(kNewsListRoute, [this](const FakeService::Request& request) {
    const std::string uuid = request.queryValue("uuid");
    // The number after the dash becomes the item's id, so the source s-2 gets the single item 2,
    // whose text is at /t/2.
    return newsJsonAnswer(itemsOf({std::stoi(uuid.substr(2))}));
  });
  service.on("/t/1", [](const FakeService::Request&) { return newsTextAnswer(200, "<html>1</html>"); });
  service.on("/t/3", [](const FakeService::Request&) { return newsTextAnswer(200, "<html>3</html>"); });
  // These hold back the answer for /t/2 until the test lets it go, which stops the run at a known
  // point. The routes for the items 1 and 3 answer at once.
  std::mutex gateMutex;
  std::condition_variable gate;
  bool open = false;
  service.on("/t/2", [&](const FakeService::Request&) {
    FakeService::HeldBack held;
    std::unique_lock lock(gateMutex);
    gate.wait(lock, [&] { return open; });
    return newsTextAnswer(200, "<html>2</html>");
  });
  // The flag is set under the same mutex that the waiting answer holds while it checks it, so the
  // signal cannot be missed. Calling this twice does no harm, as the flag stays true.
  auto letGo = [&] {
    std::lock_guard lock(gateMutex);
    open = true;
    gate.notify_all();
  };
  // Opens the gate however the test ends, also when an assertion returns early, because the held
  // answer would otherwise wait for ever. It is declared after the mutex and the condition, so it
  // is destroyed before them and can still use them.
  struct Opened {
    std::function<void()> release;
    ~Opened() { release(); }
  } opened{letGo};

  auto settings = std::make_shared<SetupViewController>();
  push(settings);
  const CGPoint back = CGPointMake(32, AccountTitleBar::buttonTop() + 12);
  ui->tap(*settings->tableView().cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)));
  settle(0.6);
  auto* download = dynamic_cast<DownloadViewController*>(nav->topViewController());
  ASSERT_NE(download, nullptr);
  // Once this request has arrived, s-1 is behind the run, s-2 is held back and s-3 has not had its
  // turn. The steps that follow depend on that state.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return service.requestCount("/t/2") == 1; }, 20));
  ui->tap(back);
  settle(0.6);
  ASSERT_EQ(nav->topViewController(), settings.get());
  EXPECT_EQ(settings->downloadViewController(), download);
  EXPECT_TRUE(download->isRunning()) << "the run goes on behind the settings";

  ui->tap(*settings->tableView().cellForRowAtIndexPath(NSIndexPath::indexPathForRow(1, 0)));
  settle(0.6);
  ASSERT_NE(dynamic_cast<DownloadSettingsViewController*>(nav->topViewController()), nullptr);
  UIView* third = ui->findView("源s-3");
  ASSERT_NE(third, nullptr);
  // All three sources were marked at the start, so this tap takes the mark off s-3 while the run
  // is still busy with s-2.
  ui->tap(*third);
  settle();
  EXPECT_EQ(download->sourceIds(), (std::vector<std::string>{"s-1", "s-2"})) << "the run heard the change";
  ui->tap(back);
  settle(0.6);
  ASSERT_EQ(nav->topViewController(), settings.get());

  letGo();
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !download->isRunning(); }, 20));
  settle();
  // The list of s-3 was never asked for, which shows that the running download used the shorter
  // list of sources and not one copied at the start.
  for (const auto& request : service.requestsTo(kNewsListRoute)) EXPECT_NE(request.queryValue("uuid"), "s-3");
  EXPECT_TRUE(rssSiteCacheSqlite().hasFullText("2", "s-2"));
}

TEST_F(NewsDownloadRunTest, TheTitleBarSettingsButtonFollowsTheProductSettingAndShowsOnlyWithTheList) {
  EXPECT_EQ(openRun()->settingsButton(), nullptr) << "off by default";
  nav->popViewControllerAnimated(false);

  // The override lives to the end of the test, so both the empty screen and the one with a source
  // are built with the button switched on.
  SettingsOverride withButton{{{"commonOption", {{"showDownloadSetOnTopBarWhenNeed", true}}}}};
  auto empty = openRun();
  ASSERT_NE(empty->settingsButton(), nullptr);
  EXPECT_FALSE(empty->placeholder().isHidden());
  EXPECT_TRUE(empty->settingsButton()->isHidden()) << "the placeholder's own button serves";
  ui->tap(*empty->placeholder().goNextBtn());
  settle();
  EXPECT_NE(dynamic_cast<DownloadSettingsViewController*>(nav->topViewController()), nullptr);
  nav->popViewControllerAnimated(false);
  // Two screens have to go: the offline settings opened from the placeholder and the empty
  // download screen below them.
  nav->popViewControllerAnimated(false);

  mark({"s-1"});
  service.on(kNewsListRoute, [this](const FakeService::Request&) { return newsJsonAnswer(itemsOf({1})); });
  service.on("/t/1", [](const FakeService::Request&) { return newsTextAnswer(200, "<html>1</html>"); });
  auto screen = openRun();
  EXPECT_TRUE(screen->placeholder().isHidden());
  EXPECT_FALSE(screen->settingsButton()->isHidden());
  // The run is allowed to finish before the button is tapped, so the offline settings open over a
  // screen that has nothing left to fetch.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !screen->isRunning(); }, 20));
  ui->tap(*screen->settingsButton());
  settle();
  EXPECT_NE(dynamic_cast<DownloadSettingsViewController*>(nav->topViewController()), nullptr);
}

}  // namespace
