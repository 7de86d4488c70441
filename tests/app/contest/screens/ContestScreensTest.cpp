// The contest's viewer, search results and newest grid with its history, against a
// loopback service with canned contest answers (every host of the client reaches it).
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "app/contest/screens/BeautifulCampusDetailViewController.h"
#include "app/contest/screens/ContestPageScrollView.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "app/contest/screens/NewPublishedItem.h"
#include "app/contest/screens/NewPublishedSearchViewController.h"
#include "app/contest/screens/NewPublishedView.h"
#include "app/contest/data/records/ContestPageInfo.h"
#include "app/foundation/state/webAppSqlite.h"
#include "app/widgets/LoadView.h"
#include "app/widgets/UIMyTableView.h"
#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpConnectTo.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIWindow.h"
#include "tests/app/foundation/StoreTestHome.h"
#include "tests/support/FakeService.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/SettingsOverride.h"
#include "tests/support/UIDriver.h"

namespace {

// These paths both register canned answers and look up the recorded requests afterwards, so they
// have to equal the paths the client asks for.
constexpr const char* kSearch = "/apis/activity/searchPosters.jspx";
constexpr const char* kVote = "/apis/activity/addGoodPoster.jspx";

// The service's form of an entry, with its values derived from n: entryJson(3, false) has id p3,
// number 1003, orders 4, goodSize 30, an empty image and some words. Image and content exclude
// each other, so an entry is either a picture or words.
Json entryJson(int n, bool picture = true) {
  return Json{{"id", "p" + std::to_string(n)},
              {"number", std::to_string(1000 + n)},
              {"orders", std::to_string(n + 1)},
              {"goodSize", 10 * n},
              {"schoolName", "青川大学"},
              {"displayName", "作者" + std::to_string(n)},
              {"image", picture ? "http://www.search.client.test/pictures/p" + std::to_string(n) + "_{type}.png" : ""},
              {"content", picture ? "" : "图书馆的第" + std::to_string(n) + "个早晨"},
              {"insertTime", 1796083200000.0},
              {"isCheck", 1}};
}

// Builds one reply page with the entries first to first + count - 1. Indexes with remainder 3 by
// four (3, 7, 11, 15) are words-only, so longer pages mix both kinds. The total is passed
// separately because a page may carry fewer entries than the whole result: pageJson(15, 1, 16)
// holds just p15 but announces 16.
Json pageJson(int first, int count, int total) {
  Json list = Json::array();
  for (int i = first; i < first + count; ++i) list.push_back(entryJson(i, i % 4 != 3));
  return Json{{"result", 1}, {"msg", {{"list", list}, {"allCount", total}}}};
}

// The client-side counterpart of entryJson with the same numbering, so record(1) is p1 with 10
// votes. Tests rely on the factor of ten to tell from a count which entry it belongs to.
std::shared_ptr<ContestPageInfo> record(int n, bool picture = true) {
  auto e = std::make_shared<ContestPageInfo>();
  e->eventID = "p" + std::to_string(n);
  e->voteCount = 10 * n;
  e->authorName = "作者" + std::to_string(n);
  e->facilityName = "青川大学";
  e->uuid = std::to_string(1000 + n);
  e->order = std::to_string(n + 1);
  // Taken relative to the current time, so the entry stays three hours old whenever the test runs.
  // The factor 1000 turns seconds into milliseconds.
  e->publicTime = (Clock::nowSeconds() - 3 * 3600) * 1000;
  e->pictureUrl = picture ? "http://www.search.client.test/pictures/p" + std::to_string(n) + "_{type}.png" : "";
  e->text = picture ? "" : "志愿者在还书处整理归还的图书，一本一本放回书架。";
  // The type is derived from the picture address and the text, so both must be set before this
  // line.
  e->entryType = ContestPageInfo::entryTypeFor(e->pictureUrl, e->text);
  return e;
}

// An opener of the viewer holding its own list: it raises a voted record and counts
// the wishes for more.
class Opener : public BeautifulCampusDetailViewControllerDataSource, public BeautifulCampusDetailViewControllerDelegate {
 public:
  // A count of 0 leaves the list empty for tests that fill in entries of their own.
  explicit Opener(int count) {
    for (int i = 0; i < count; ++i) entries.push_back(record(i));
  }
  int64_t pageCountInBeautifulCampusDetailViewController(BeautifulCampusDetailViewController&) override {
    return static_cast<int64_t>(entries.size());
  }
  std::shared_ptr<ContestPageInfo> pageItemWithIndex(BeautifulCampusDetailViewController&, int64_t i) override {
    // The sign is checked before the cast, because a negative index would become a huge size_t.
    // Outside the list the answer is null.
    return i >= 0 && i < static_cast<int64_t>(entries.size()) ? entries[static_cast<size_t>(i)] : nullptr;
  }
  void detailViewExitWithIndex(BeautifulCampusDetailViewController&, int64_t index) override { exits.push_back(index); }
  void updateVoteCountAtIndex(BeautifulCampusDetailViewController&, int64_t index) override {
    // Raises the count in the shared record that pageItemWithIndex hands out. The index is not
    // checked here, so it must lie within the list.
    ++entries[static_cast<size_t>(index)]->voteCount;
  }
  // Notes the wish without adding entries, so the list keeps its length and the viewer still meets
  // a fixed end.
  void didTriggerLoadMoreAtIndex(BeautifulCampusDetailViewController&, int64_t index) override { wishes.push_back(index); }

  std::vector<std::shared_ptr<ContestPageInfo>> entries;
  std::vector<int64_t> exits;
  std::vector<int64_t> wishes;
};

// The contest's screens on a navigation stack over a plain root.
struct ContestScreens {
  // The members are already built when this body runs, which is why the service's port can be read
  // here. Redirecting the hosts and signing in come before any contest screen is made, so the
  // screens find both in place.
  ContestScreens() {
    HttpConnectTo::setEveryHost("127.0.0.1:" + std::to_string(service.port()));
    StoreTestHome::signIn("80001", "20001");
    root = std::make_shared<UIViewController>();
    navigation = std::make_shared<UINavigationController>();
    navigation->setNavigationBarHidden(true);
    navigation->pushViewController(root, false);
    ui.window().setRootViewController(navigation);
    ui.advance(0.1);
  }
  ~ContestScreens() {
    // Tiles still fetching pictures would hold their connections past the service.
    waitFor([this] {
      // The cast relies on the lookup by class name returning only NewPublishedItem views. The
      // wait's result is ignored, so a tile that stays busy delays the teardown up to the limit
      // but does not stop it.
      for (UIView* view : ui.findViewsByClass("NewPublishedItem"))
        if (static_cast<NewPublishedItem*>(view)->isLoadingCover()) return false;
      return true;
    });
    while (auto* alert = UIAlertView::visibleAlert()) alert->dismissWithClickedButtonIndex(0, false);
    // The redirect is global state and would otherwise reach into the next test. This body runs
    // before the members are destroyed, so the service still exists while the idle connections are
    // closed.
    HttpConnectTo::setEveryHost("");
    HttpClient::closeIdleConnections();
  }
  void push(const std::shared_ptr<UIViewController>& screen) {
    navigation->pushViewController(screen, false);
    ui.advance(0.1);
  }
  // Runs the main loop until the condition holds or the limit of 20 is reached. Tests should
  // assert the result, since false means the awaited state did not come about.
  bool waitFor(const std::function<bool()>& done) { return RunLoop::main().runUntil(done, 20); }
  // Data source, delegate and start index are set before the push, so the viewer comes on screen
  // fully configured. Without a delegate the opener still supplies entries but hears nothing of
  // votes, exits or wishes for more.
  std::shared_ptr<BeautifulCampusDetailViewController> openViewer(const std::shared_ptr<Opener>& opener, int64_t index,
                                                                   bool withDelegate = true) {
    auto viewer = std::make_shared<BeautifulCampusDetailViewController>();
    viewer->setDataSource(opener);
    if (withDelegate) viewer->setDelegate(opener);
    viewer->setCurrentPageIndex(index);
    push(viewer);
    return viewer;
  }
  std::shared_ptr<NewPublishedSearchViewController> openSearch(const std::string& words) {
    auto screen = std::make_shared<NewPublishedSearchViewController>();
    screen->setSearchWords(words);
    push(screen);
    // EXPECT is used because ASSERT returns without a value and does not compile in a function
    // that returns one. After a timeout the screen is still returned and the test goes on.
    EXPECT_TRUE(waitFor([&] { return !screen->isLoading(); }));
    ui.advance(0.1);
    return screen;
  }
  // Turns the viewer one page and lets the turn finish.
  void swipe(BeautifulCampusDetailViewController& viewer, bool left) {
    if (left) viewer.swipeGestureLeft();
    else viewer.swipeGestureRight();
    ui.advance(1);
  }
  std::string alertText() {
    auto* alert = UIAlertView::visibleAlert();
    // No alert reads as an empty text, so comparing with an expected message also fails when the
    // alert is missing.
    return alert ? alert->message() : "";
  }

  // Members are destroyed in reverse order: the references to the navigation stack and root go
  // first, then the service, the driver and the settings, and the home last. Keep this order when
  // adding a member that uses another.
  StoreTestHome home;
  SettingsOverride settings{Json::object(), {"images"}};
  UIDriver ui;
  FakeService service;
  std::shared_ptr<UIViewController> root;
  std::shared_ptr<UINavigationController> navigation;
};

// Types the words into the grid's field and returns, as the keyboard's search key does.
void typeAndSearch(ContestScreens& s, NewPublishedView& grid, const std::string& words) {
  grid.searchBar().setText(words);
  // Calls the field's handler directly, so no key event is needed and whatever it triggers has
  // begun before the clock advances.
  grid.textFieldShouldReturn(grid.searchBar());
  s.ui.advance(0.5);
}

// Returns null if the row has no cell or a cell of another class, so check it before use. A row
// holds three entries: entry i sits in row i / 3.
NewPublishedCell* gridRow(UIMyTableView& grid, int64_t row) {
  return dynamic_cast<NewPublishedCell*>(grid.tableView().cellForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0)));
}

}  // namespace

// With 20 entries the wish for more first comes at index 15, five before the total, and repeats at
// 16; index 14 is still silent.
TEST(ContestViewer, SwipesStopAtTheEndsAndAskForMoreNearTheEnd) {
  ContestScreens s;
  auto opener = std::make_shared<Opener>(20);
  auto viewer = s.openViewer(opener, 0);
  s.swipe(*viewer, false);
  EXPECT_EQ(viewer->currentPageIndex(), 0) << "nothing before the first";
  for (int i = 0; i < 14; ++i) s.swipe(*viewer, true);
  EXPECT_EQ(viewer->currentPageIndex(), 14);
  EXPECT_TRUE(opener->wishes.empty());
  s.swipe(*viewer, true);
  s.swipe(*viewer, true);
  EXPECT_EQ(opener->wishes, (std::vector<int64_t>{15, 16}));
  // From index 16 three swipes reach 19 and the other two must change nothing.
  for (int i = 0; i < 5; ++i) s.swipe(*viewer, true);
  EXPECT_EQ(viewer->currentPageIndex(), 19) << "nothing after the last";
  // The label counts from one, so index 19 reads as 20.
  EXPECT_EQ(viewer->pageControl().pageLabel().text(), "20/20");
  // After all these turns just one page view remains, so the pages left behind are not kept.
  EXPECT_EQ(viewer->builtPageCount(), 1);

  // Leaving reports the current index to the delegate, which lets the opener return to the same
  // entry.
  viewer->worksToDoBeforeGoback();
  EXPECT_EQ(opener->exits, (std::vector<int64_t>{19}));

  // A list of five asks for nothing, although its first entry is also five before the total. The
  // fifth swipe is again one more than the list allows.
  auto few = std::make_shared<Opener>(5);
  auto second = s.openViewer(few, 0);
  for (int i = 0; i < 5; ++i) s.swipe(*second, true);
  EXPECT_EQ(second->currentPageIndex(), 4);
  EXPECT_TRUE(few->wishes.empty());
}

// Each case gets its own screens and service, so counts, alerts and recorded requests do not carry
// over. Raised is the expected gain in votes and is 1 only for the counted answer.
TEST(ContestViewer, VoteAnswers) {
  struct Case {
    const char* name;
    FakeService::Answer answer;
    const char* message;
    int64_t raised;
  };
  FakeService::Answer broken;
  broken.status = 500;
  const auto json = [](const Json& body) {
    FakeService::Answer answer;
    answer.body = jsonCompact(body);
    return answer;
  };
  const std::vector<Case> cases = {
      {"counted", json({{"result", 1}, {"msg", "投票成功!"}}), "投票成功!", 1},
      {"refused", json({{"result", 0}, {"errorMsg", "您已经为这个作品投过票了"}}), "您已经为这个作品投过票了", 0},
      {"no reply", broken, BeautifulCampusDetailViewController::kNoServiceText, 0},
      {"no JSON", json(Json("<html>")), BeautifulCampusDetailViewController::kNoServiceText, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ContestScreens s;
    // This case cannot use its table answer: Json("<html>") is a string value and serializes with
    // quotes, which is valid JSON. The bare text is sent instead so that parsing really fails.
    if (std::string(c.name) == "no JSON") s.service.onText(kVote, "<html>");
    else s.service.on(kVote, c.answer);
    auto opener = std::make_shared<Opener>(3);
    auto viewer = s.openViewer(opener, 1);
    s.ui.tap(viewer->voteButton());
    // Checked before waiting for the reply: the button is disabled while a vote is pending, which
    // keeps a second tap from sending another one.
    EXPECT_TRUE(viewer->isVoting());
    EXPECT_FALSE(viewer->voteButton().isEnabled());
    ASSERT_TRUE(s.waitFor([&] { return !viewer->isVoting(); }));
    EXPECT_EQ(s.service.lastRequest(kVote).queryValue("posterId"), "p1");
    EXPECT_EQ(s.alertText(), c.message);
    // The viewer starts at entry p1 with 10 votes, so a counted vote gives 11 in both the record
    // and the label, and the other answers leave 10 in both.
    EXPECT_EQ(opener->entries[1]->voteCount, 10 + c.raised);
    EXPECT_EQ(viewer->voteCountLabel().text(), std::to_string(10 + c.raised));
    EXPECT_EQ(viewer->successCount(), c.raised);
    EXPECT_TRUE(viewer->voteButton().isEnabled());
    EXPECT_EQ(viewer->voteButton().viewWithTag(BeautifulCampusDetailViewController::kVoteSpinnerTag), nullptr);
    UIAlertView::visibleAlert()->dismissWithClickedButtonIndex(0, false);
    // Cleared so that the size below counts just the exit reported by the next call.
    opener->exits.clear();
    viewer->worksToDoBeforeGoback();
    EXPECT_EQ(opener->exits.size(), c.raised ? 0u : 1u) << "after a vote the opener refreshes instead";
  }
}

// The handler holds back the reply until the page has been turned, which fixes the order of vote,
// swipe and answer without depending on timing.
TEST(ContestViewer, AVoteEndingAfterASwipeRaisesTheRecordNotTheLabel) {
  ContestScreens s;
  std::promise<void> release;
  // A shared_future can be copied into the handler, whereas a plain future can only be moved.
  std::shared_future<void> released = release.get_future().share();
  // Atomic because the handler sets it off the test's thread; that thread sits blocked in wait
  // while the test swipes on.
  std::atomic<bool> asked{false};
  s.service.on(kVote, [released, &asked](const FakeService::Request&) {
    asked = true;
    released.wait();
    FakeService::Answer answer;
    answer.body = R"({"result":1,"msg":"投票成功!"})";
    return answer;
  });
  auto opener = std::make_shared<Opener>(3);
  auto viewer = s.openViewer(opener, 0);
  viewer->voteButtonBePressed();
  // Waiting until the request has arrived makes sure the vote was sent for entry 0 before the page
  // turns.
  ASSERT_TRUE(s.waitFor([&] { return asked.load(); }));
  s.swipe(*viewer, true);
  ASSERT_EQ(viewer->currentPageIndex(), 1);
  release.set_value();
  ASSERT_TRUE(s.waitFor([&] { return !viewer->isVoting(); }));
  // The vote belongs to entry 0, which goes from 0 to 1, while the label keeps the 10 of entry 1.
  // A label written from the vote's result would show another number.
  EXPECT_EQ(opener->entries[0]->voteCount, 1);
  EXPECT_EQ(viewer->voteCountLabel().text(), "10") << "the label shows the entry on screen";
}

// Three situations run in sequence on one viewer, so each alert is dismissed before the next step
// reads its own.
TEST(ContestViewer, OwnWorksGuestsAndSaving) {
  ContestScreens s;
  s.service.onJson(kVote, {{"result", 1}, {"msg", "投票成功!"}});
  // Opened from the user's works: no delegate, the count stays.
  auto own = std::make_shared<Opener>(2);
  auto viewer = s.openViewer(own, 0, false);
  viewer->voteButtonBePressed();
  ASSERT_TRUE(s.waitFor([&] { return !viewer->isVoting(); }));
  EXPECT_EQ(s.alertText(), "投票成功!");
  // The service accepted the vote, yet the count stays at 0: raising it is the delegate's task,
  // and this viewer has none.
  EXPECT_EQ(own->entries[0]->voteCount, 0);
  EXPECT_EQ(viewer->voteCountLabel().text(), "0");
  UIAlertView::visibleAlert()->dismissWithClickedButtonIndex(0, false);

  // The picture failed to load (the service has none): saving reports the failure.
  ASSERT_TRUE(s.waitFor([&] { return viewer->currentPageView() && !viewer->currentPageView()->isLoadingPicture(); }));
  viewer->saveButtonBePressed();
  ASSERT_TRUE(s.waitFor([&] { return UIAlertView::visibleAlert() != nullptr; }));
  EXPECT_EQ(s.alertText(), BeautifulCampusDetailViewController::kSaveFailedText);
  EXPECT_TRUE(viewer->saveButton().isEnabled());
  UIAlertView::visibleAlert()->dismissWithClickedButtonIndex(0, false);

  // A guest is asked to log in; nothing is sent.
  StoreTestHome::signOut("20001");
  // Drops the record of the earlier vote, so the zero below speaks for the guest's attempt alone.
  s.service.clearRequests();
  viewer->voteButtonBePressed();
  // Read without waiting, because the refusal is decided locally, before any request.
  EXPECT_EQ(s.alertText(), BeautifulCampusDetailViewController::kNotLoggedInText);
  EXPECT_EQ(s.service.requestCount(kVote), 0u);
}

TEST(ContestViewer, AWordsOnlyEntryHidesSaveAndOpensNoPanel) {
  ContestScreens s;
  auto opener = std::make_shared<Opener>(0);
  // Replaces the empty list with a words-only entry followed by a picture, so one swipe shows both
  // states of the save button.
  opener->entries = {record(0, false), record(1)};
  auto viewer = s.openViewer(opener, 0);
  EXPECT_TRUE(viewer->saveButton().isHidden());
  ASSERT_NE(viewer->currentPageView()->textView(), nullptr);
  // Fails only if the hide button is hidden while the panel's state is on; either one alone is
  // accepted.
  EXPECT_FALSE(viewer->infoView().hideButton().isHidden() && viewer->infoView().state());
  s.ui.screenshot(screenshotPath("contest-words-only.png"));
  s.swipe(*viewer, true);
  EXPECT_FALSE(viewer->saveButton().isHidden());
  EXPECT_TRUE(viewer->infoView().hideButton().isHidden()) << "a picture alone has no text to show";
}

// Follows a search over two pages, then into the viewer and back. The handler picks the reply by
// the requested page: 15 entries first, then p15 alone, both announcing 16.
TEST(ContestSearch, SixteenHitsTakeTwoPagesAndAVoteRedrawsItsRow) {
  ContestScreens s;
  s.service.on(kSearch, [](const FakeService::Request& request) {
    FakeService::Answer answer;
    answer.body = jsonCompact(request.queryValue("page") == "1" ? pageJson(0, 15, 16) : pageJson(15, 1, 16));
    return answer;
  });
  auto screen = s.openSearch("图书馆");
  EXPECT_EQ(s.service.lastRequest(kSearch).queryValue("sw"), "图书馆");
  EXPECT_EQ(s.service.lastRequest(kSearch).queryValue("pageSize"), "15");
  // Three entries share a row, so 15 fill five rows; the sixteenth starts a sixth below.
  EXPECT_EQ(screen->npTable().tableView().numberOfRowsInSection(0), 5);
  EXPECT_EQ(screen->titleBar().title(), "检索“图书馆”");

  screen->DidPullUpTriggerRefreshInTableView(screen->npTable().tableView());
  ASSERT_TRUE(s.waitFor([&] { return !screen->isLoading(); }));
  s.ui.advance(0.1);
  EXPECT_EQ(s.service.lastRequest(kSearch).queryValue("page"), "2");
  EXPECT_EQ(screen->newItems().size(), 16u);
  EXPECT_EQ(screen->npTable().tableView().numberOfRowsInSection(0), 6);
  // The 16 loaded entries match the announced total, which marks the table as complete.
  EXPECT_TRUE(screen->npTable().hasLoadAllData());

  // Complete: the viewer's wish for more sends nothing.
  screen->didSelectedItemWithDataIndex(2);
  s.ui.advance(0.5);
  ASSERT_TRUE(screen->detailViewController());
  // Clears the two page requests, so the count below covers just the viewer's wish.
  s.service.clearRequests();
  screen->didTriggerLoadMoreAtIndex(*screen->detailViewController(), 15);
  EXPECT_EQ(s.service.requestCount(kSearch), 0u);

  // Entry 2 starts with 20 votes. The search screen acts as the viewer's delegate here and raises
  // its own record to 21.
  screen->updateVoteCountAtIndex(*screen->detailViewController(), 2);
  EXPECT_EQ(screen->newItems()[2]->voteCount, 21);
  s.navigation->popViewControllerAnimated(false);
  s.ui.advance(0.1);
  // Index 2 is the third item of row 0, so the new count must appear there once the grid is back
  // on screen.
  NewPublishedCell* row = gridRow(screen->npTable(), 0);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->cellItemThird().labelVote().text(), "21");
}

// An empty result and a refusal by the service show the same text without an image, while a reply
// that cannot be parsed shows the failure text with one.
TEST(ContestSearch, NoHitAndBrokenRepliesShowTheNotice) {
  struct Case {
    const char* name;
    std::string body;
    const char* notice;
    bool image;
  };
  const std::vector<Case> cases = {
      {"no hit", jsonCompact(pageJson(0, 0, 0)), NewPublishedSearchViewController::kNothingFoundText, false},
      {"refused", R"({"result":0,"errorMsg":"x"})", NewPublishedSearchViewController::kNothingFoundText, false},
      {"no JSON", "<html>", NewPublishedSearchViewController::kFailedText, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ContestScreens s;
    s.service.onText(kSearch, c.body);
    auto screen = s.openSearch("无此词");
    EXPECT_FALSE(screen->refreshView().isHidden());
    EXPECT_EQ(screen->refreshView().noticeLabel().text(), c.notice);
    EXPECT_EQ(!screen->refreshView().noticeImage().isHidden(), c.image);
    EXPECT_EQ(screen->npTable().tableView().numberOfRowsInSection(0), 0);
    if (std::string(c.name) == "no hit") s.ui.screenshot(screenshotPath("contest-no-hit.png"));

    // A touch searches again.
    s.service.onJson(kSearch, pageJson(0, 2, 2));
    s.ui.tap(screen->refreshView());
    ASSERT_TRUE(s.waitFor([&] { return !screen->isLoading(); }));
    // One request came from opening the screen and one from the touch, so the touch searched
    // exactly once.
    EXPECT_EQ(s.service.requestCount(kSearch), 2u);
    EXPECT_TRUE(screen->refreshView().isHidden());
    EXPECT_EQ(screen->newItems().size(), 2u);
  }
}

TEST(ContestSearch, AFailedLaterPageIsAskedForAgain) {
  ContestScreens s;
  // Held by shared_ptr so that copies of the handler use one counter.
  auto failures = std::make_shared<int>(1);
  s.service.on(kSearch, [failures](const FakeService::Request& request) {
    FakeService::Answer answer;
    // The counter is touched only for page 2, because && stops at the first false operand. The
    // first such request finds 1 and fails, the next finds 0 and gets the last five entries.
    if (request.queryValue("page") == "2" && (*failures)-- > 0) answer.status = 500;
    else answer.body = jsonCompact(request.queryValue("page") == "1" ? pageJson(0, 15, 20) : pageJson(15, 5, 20));
    return answer;
  });
  auto screen = s.openSearch("图书馆");
  for (int pull = 0; pull < 2; ++pull) {
    screen->getMoreNewItemsSearchData();
    ASSERT_TRUE(s.waitFor([&] { return !screen->isLoading(); }));
    // Both pulls must ask for page 2: a failed page does not move the page number on, or its
    // entries would be skipped.
    EXPECT_EQ(s.service.lastRequest(kSearch).queryValue("page"), "2");
  }
  EXPECT_EQ(screen->newItems().size(), 20u);
}

TEST(ContestGrid, SearchWordsAndTheirHistory) {
  ContestScreens s;
  {
    // The history table has to exist before the first grid is created, since a grid works on the
    // stored history.
    webAppSqlite store;  // as the client's start-up makes it
    ASSERT_TRUE(store.createWebAppSqlite() && store.createTableSearchHistoryList());
  }
  auto grid = NewPublishedView::create(CGRectMake(0, 64, 320, 504));
  s.root->view()->addSubview(grid);
  struct Searches : NewPublishedViewDelegate {
    void didTriggerSearchEventWithWords(NewPublishedView&, const std::string& words) override { seen.push_back(words); }
    std::vector<std::string> seen;
  };
  auto searches = std::make_shared<Searches>();
  grid->setDelegate(searches);

  // The clear row shows on an empty history.
  s.ui.tap(grid->searchBar());
  s.ui.advance(0.5);
  ASSERT_TRUE(grid->isSearching());
  ASSERT_NE(grid->historyTable(), nullptr);
  // The single row is the clear row, as no word has been stored yet.
  EXPECT_EQ(grid->historyTable()->numberOfRowsInSection(0), 1);
  grid->closeHistory();
  s.ui.advance(0.5);

  // Words of nothing but spaces raise the alert and do not reach the delegate.
  typeAndSearch(s, *grid, "   ");
  EXPECT_EQ(s.alertText(), NewPublishedView::kInvalidWordsText);
  EXPECT_TRUE(searches->seen.empty());
  UIAlertView::visibleAlert()->dismissWithClickedButtonIndex(0, false);

  typeAndSearch(s, *grid, "  图书馆 ");
  EXPECT_FALSE(grid->isSearching());
  EXPECT_EQ(searches->seen.size(), 1u);
  ASSERT_FALSE(grid->arrHistoryWords().empty());
  // The surrounding spaces are cut before the words go to the delegate and into the history.
  EXPECT_EQ(searches->seen, (std::vector<std::string>{"图书馆"}));
  EXPECT_EQ(grid->arrHistoryWords().front(), "图书馆");
  // With the word already stored this makes eleven for a limit of ten, so the first one falls out
  // and 词1 becomes the oldest.
  for (int i = 1; i <= 10; ++i) {
    typeAndSearch(s, *grid, "词" + std::to_string(i));
    ASSERT_EQ(grid->arrHistoryWords().front(), "词" + std::to_string(i));
  }
  ASSERT_EQ(grid->arrHistoryWords().size(), 10u);
  EXPECT_EQ(grid->arrHistoryWords().back(), "词1") << "the eleventh word drops the oldest";
  // A repeated word moves to the front instead of being added twice, so the size stays at ten.
  typeAndSearch(s, *grid, "词5");
  EXPECT_EQ(grid->arrHistoryWords().front(), "词5");
  EXPECT_EQ(grid->arrHistoryWords().size(), 10u);

  s.ui.tap(grid->searchBar());
  s.ui.advance(0.5);
  s.ui.screenshot(screenshotPath("contest-grid-history.png"));
  grid->closeHistory();
  s.ui.advance(0.5);

  // Another user on this device starts with nothing; a user without uid keys by name.
  StoreTestHome::signIn("80002", "20001");
  // A new view is needed to see the other user's history; the existing grid keeps the list it
  // already holds.
  auto other = NewPublishedView::create(CGRectMake(0, 64, 320, 504));
  EXPECT_TRUE(other->arrHistoryWords().empty());
  StoreTestHome::signIn("", "20001");
  EXPECT_EQ(NewPublishedView::historyUserKey(), "user");
  StoreTestHome::signIn("80001", "20001");
  // Back with the first user, a fresh view finds all ten words, which shows that they come from
  // the store and not from the old view.
  EXPECT_EQ(NewPublishedView::create(CGRectMake(0, 64, 320, 504))->arrHistoryWords().size(), 10u);

  grid->clearHistory();
  EXPECT_TRUE(grid->arrHistoryWords().empty());
}
