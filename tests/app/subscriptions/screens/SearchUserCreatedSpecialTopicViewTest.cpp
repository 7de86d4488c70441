/*
 * Drives the topic-search overlay on a pushed screen against a scripted service and the local
 * table of searched words. Setup registers the service answer and creates the tables before the
 * screen appears, then opens the overlay and keeps a plain pointer to it. The tests type, pull,
 * tap and post keyboard notifications, wait for the run loop, and compare what the overlay shows
 * with the requests the service recorded. Searched words reach the history later than the results
 * do, so they have a wait of their own.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/group/data/GroupSqlite.h"
#include "app/subscriptions/data/SubscribeApi.h"
#include "app/subscriptions/screens/mine/SearchUserCreatedSpecialTopicView.h"
#include "app/subscriptions/screens/mine/SearchWordsPanel.h"
#include "app/subscriptions/screens/mine/UserCreatedSpecialTopicViewController.h"
#include "app/subscriptions/data/records/SpecialTopicInfo.h"
#include "app/webapp/screens/WebAppViewController.h"
#include "app/widgets/LoadView.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/QMDiscoverySearchBar.h"
#include "platform/core/Clock.h"
#include "platform/core/DispatchQueue.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UITableView.h"
#include "tests/app/subscriptions/screens/OtherSubsystemScreens.h"
#include "tests/app/webapp/screens/ListScreenFixture.h"
#include "tests/support/ScreenshotPath.h"

namespace {

// The special-topic service of these tests: topics "晨读 1" … "晨读 <hits>" for any
// keyword found in "晨读", none for others; a page listed in `failingPages` answers 500 once.
class SearchUserCreatedSpecialTopicViewTest : public ListScreenFixture {
 protected:
  // A member rather than a local of SetUp, so the makers are in place before the screen is created
  // and stay until TearDown has released it.
  OtherSubsystemScreens otherScreens;
  void SetUp() override {
    ListScreenFixture::SetUp();
    GroupSqlite groups;
    groups.createGroupSqlite();
    groups.createSearchRecordTable();
    service.on(SubscribeApi::kHisSpecialListPath, [this](const FakeService::Request& request) {
      FakeService::Answer answer;
      answer.contentType = "application/json";
      // std::stoll throws on text that is no number, so every request to this path has to carry a
      // pageNo.
      const int64_t page = std::stoll(request.queryValue("pageNo"));
      const std::string word = request.queryValue("kw");
      // erase returns how many entries it removed, so a listed page fails once and the same
      // request succeeds the next time. The set is still empty during SetUp, which lets the
      // screen's own first load through.
      if (failingPages.erase(page)) {
        answer.status = 500;
        return answer;
      }
      // The keyword is looked up inside "晨读", not the other way round, so blanks left around it
      // would give no hits. An empty keyword would be found at position 0 and needs its own check.
      const int64_t count = std::string("晨读").find(word) != std::string::npos && !word.empty() ? hits : 0;
      Json list = Json::array();
      // Ids start at 1 with 30 to a page. With 31 hits, page 1 holds 1 to 30, page 2 only 31, and
      // a page 3 would start at 61 and stay empty.
      for (int64_t id = (page - 1) * 30 + 1; id <= std::min<int64_t>(count, page * 30); ++id) {
        list.push_back(Json{{"id", id},
                            {"name", "晨读 " + std::to_string(id)},
                            {"url", "http://127.0.0.1:1/topic/" + std::to_string(id)},
                            {"subCount", id},
                            {"createtime", static_cast<int64_t>(Clock::nowSeconds() * 1000)}});
      }
      // pageCount rounds up: (31 + 29) / 30 = 2, (30 + 29) / 30 = 1, and no hits give 0.
      answer.body = Json{{"result", 1},
                         {"data", {{"allCount", count}, {"pageCount", (count + 29) / 30}, {"page", page}, {"list", list}}}}
                        .dump();
      return answer;
    });
    screen = UserCreatedSpecialTopicViewController::create("ta", "80007");
    push(screen);
    RunLoop::main().runUntil([this] { return !screen->isLoading(); }, 10);
    screen->showSectionSearchView();
    // Waits slightly longer than the cross-fade, so the tests start with the overlay fully shown.
    settle(SearchUserCreatedSpecialTopicView::kCrossFadeSeconds + 0.1);
    search = screen->searchView();
    // A fatal failure in SetUp keeps the test body from running, so the tests use the pointer
    // without checking it.
    ASSERT_NE(search, nullptr);
  }
  void TearDown() override {
    // The pointer owns nothing, so it is cleared before the screen is let go and cannot dangle.
    search = nullptr;
    screen.reset();
    ListScreenFixture::TearDown();
  }
  // Types the text and presses return. `accepted` is the answer expected from the return key:
  // false for words the overlay refuses, in which case no search is left to wait for.
  void searchFor(const std::string& text, bool accepted = true) {
    search->keywordField().setText(text);
    EXPECT_EQ(search->textFieldShouldReturn(search->keywordField()), accepted);
    waitForSearch();
  }
  // Waits for the searching flag to clear, so the search has to be under way when this is called.
  // The extra time lets the hint or the results finish fading before alpha and visibility are
  // checked.
  void waitForSearch() {
    RunLoop::main().runUntil([this] { return !search->isSearching(); }, 10);
    settle(SearchUserCreatedSpecialTopicView::kCrossFadeSeconds + 0.1);
  }
  // A word takes three steps to the front of the history: the save delay runs out, a worker does
  // its job, and the main loop brings the list up to date. The waits follow that order; checking
  // the workers before the delay is over could find them idle.
  void waitForWord(const std::string& word) {
    settle(SearchUserCreatedSpecialTopicView::kSaveDelay + 0.1);
    ASSERT_TRUE(DispatchQueue::waitForWorkers(10));
    auto& words = search->historyPanel().words();
    RunLoop::main().runUntil([&] { return !words.empty() && words.front() == word; }, 10);
  }
  // Gives each keyword request as "word/page", such as "晨读/2", in the order asked. Requests
  // without a keyword are left out, so loads of the plain list don't disturb the comparison.
  std::vector<std::string> keywordsAsked() const {
    std::vector<std::string> words;
    for (const auto& request : service.requestsTo(SubscribeApi::kHisSpecialListPath)) {
      if (!request.queryValue("kw").empty()) words.push_back(request.queryValue("kw") + "/" + request.queryValue("pageNo"));
    }
    return words;
  }

  // One more than a full page, so the second page exists and holds a single row.
  int64_t hits = 31;
  std::set<int64_t> failingPages;
  std::shared_ptr<UserCreatedSpecialTopicViewController> screen;
  SearchUserCreatedSpecialTopicView* search = nullptr;
};

TEST_F(SearchUserCreatedSpecialTopicViewTest, AWordIsSearchedTrimmedPageByPageAndKeptOnceInFront) {
  EXPECT_EQ(search->superview(), screen->view());
  EXPECT_FALSE(screen->listTableView()->isUserInteractionEnabled()) << "the list under the overlay is off";
  EXPECT_NE(ui->findView(SearchWordsPanel::kNoWordsText), nullptr);

  searchFor("   ", false);
  ASSERT_NE(UIAlertView::visibleAlert(), nullptr);
  EXPECT_EQ(UIAlertView::visibleAlert()->message(), SearchUserCreatedSpecialTopicView::kInvalidWordsText);
  // The alert is closed before the next search so that it doesn't stay over the screen.
  UIAlertView::visibleAlert()->dismissWithClickedButtonIndex(0, false);
  EXPECT_TRUE(keywordsAsked().empty()) << "no request for blanks";

  // Page 1 isn't listed and succeeds; the entry waits in the set until page 2 is first asked for.
  failingPages = {2};
  searchFor("  晨读\t");
  // 30 rows are loaded while the total already says 31, as it comes from allCount and not from the
  // rows.
  EXPECT_EQ(search->results().size(), 30u);
  EXPECT_EQ(search->total(), 31);
  EXPECT_TRUE(search->showsResults());
  EXPECT_EQ(service.lastRequest(SubscribeApi::kHisSpecialListPath).queryValue("hisUid"), "80007");
  waitForWord("晨读");
  ui->screenshot(screenshotPath("subscriptions-edit-topics-search.png"));

  // A failed second page keeps the first without a hint and is asked again.
  search->DidPullUpTriggerRefreshInTableView(search->resultList().tableView());
  waitForSearch();
  EXPECT_EQ(search->results().size(), 30u);
  EXPECT_LT(search->hintBox().alpha(), 0.01);
  EXPECT_TRUE(search->reloadView().isHidden());
  search->DidPullUpTriggerRefreshInTableView(search->resultList().tableView());
  waitForSearch();
  EXPECT_EQ(search->results().size(), 31u);
  EXPECT_FALSE(search->resultList().pullUpRefreshEnabled()) << "all there";
  // "晨读/2" stands twice because the failed try did not move the page on; otherwise the second pull
  // would have asked for page 3.
  EXPECT_EQ(keywordsAsked(), (std::vector<std::string>{"晨读/1", "晨读/2", "晨读/2"}));

  // No hits: the hint over an empty list. The words stay once each, newest in front.
  searchFor("天文");
  EXPECT_TRUE(search->results().empty());
  EXPECT_EQ(search->hintBox().textLabel().text(), SearchUserCreatedSpecialTopicView::kNoDataText);
  waitForWord("天文");
  searchFor("晨读");
  waitForWord("晨读");
  EXPECT_EQ(search->historyPanel().words(), (std::vector<std::string>{"晨读", "天文"}));

  // A history word searches again.
  search->historyPanel().didChangeChannel(1, 5);
  // Index 1 is "天文", the second word in the list just checked. Choosing it also fills the field
  // and starts again at page 1.
  waitForSearch();
  EXPECT_EQ(search->keywordField().text(), "天文");
  EXPECT_EQ(keywordsAsked().back(), "天文/1");
}

TEST_F(SearchUserCreatedSpecialTopicViewTest, TheTrashClearsOnlyTheseWordsAndAFailedFirstSearchOffersAReload) {
  // Three records that differ in one respect each: another search type, the right user and type,
  // and another user. Only the middle one may appear in the panel and be cleared by the trash.
  ASSERT_TRUE(GroupSqlite().saveSearchRecordWithUUID("u1", "订阅", 7));
  ASSERT_TRUE(GroupSqlite().saveSearchRecordWithUUID("u1", "古诗", SearchUserCreatedSpecialTopicView::kSearchType));
  ASSERT_TRUE(GroupSqlite().saveSearchRecordWithUUID("u2", "别人的", SearchUserCreatedSpecialTopicView::kSearchType));
  // The records were written straight to the table, which the open overlay doesn't notice. Taking
  // it off and showing it again makes it read them.
  search->removeFromSuperview();
  screen->showSectionSearchView();  // the same overlay, the words read again
  settle(SearchUserCreatedSpecialTopicView::kCrossFadeSeconds + 0.1);
  ASSERT_EQ(screen->searchView(), search);
  EXPECT_EQ(search->historyPanel().words(), std::vector<std::string>{"古诗"});
  ui->screenshot(screenshotPath("subscriptions-edit-topics-search-history.png"));
  ui->tap(search->historyPanel().trashButton());
  settle();
  EXPECT_TRUE(search->historyPanel().words().empty());
  EXPECT_TRUE(GroupSqlite().getSearchRecordWithUUID("u1", SearchUserCreatedSpecialTopicView::kSearchType).empty());
  EXPECT_EQ(GroupSqlite().getSearchRecordWithUUID("u1", 7), std::vector<std::string>{"订阅"}) << "other searches keep theirs";
  EXPECT_EQ(GroupSqlite().getSearchRecordWithUUID("u2", SearchUserCreatedSpecialTopicView::kSearchType),
            std::vector<std::string>{"别人的"})
      << "other users keep theirs";

  failingPages = {1};
  searchFor("晨读");
  EXPECT_TRUE(search->results().empty());
  EXPECT_EQ(search->hintBox().textLabel().text(), UserCreatedSpecialTopicViewController::kFailedText);
  EXPECT_FALSE(search->reloadView().isHidden());
  // The counter stays at 0 after a failed first page, so the reload asks for page 1 again. That
  // failure is used up by then, and 30 rows arrive.
  EXPECT_EQ(search->pageCounter(), 0);
  ui->tap(search->reloadView());
  waitForSearch();
  EXPECT_TRUE(search->reloadView().isHidden());
  EXPECT_EQ(search->results().size(), 30u);

  // A result opens its topic on the screen; the back button takes the overlay away.
  search->didSelectRowAtIndexPath(search->resultList().tableView(), NSIndexPath::indexPathForRow(2, 0));
  // Rows count from 0 and ids from 1, so row 2 is topic 3.
  settle(0.5);
  // The cast finds a web page only because the fixture installed the web-app screens; a stub under
  // that name would give null.
  auto* web = dynamic_cast<WebAppViewController*>(nav->topViewController());
  ASSERT_NE(web, nullptr);
  EXPECT_EQ(web->options().appHomeLink(), "http://127.0.0.1:1/topic/3");
  nav->popToViewController(screen.get(), false);
  settle();
  ui->tap(search->backButton());
  settle(0.5);
  EXPECT_EQ(search->superview(), nullptr);
  EXPECT_TRUE(screen->listTableView()->isUserInteractionEnabled());
}

TEST_F(SearchUserCreatedSpecialTopicViewTest, AKeyboardShortensTheWordPaneOnlyWhenItWouldCoverTheWords) {
  // The pane begins 64 points down, so its full height is the overlay's less 64.
  const CGFloat full = search->bounds().size.height - 64;
  struct Case {
    CGFloat keyboard;
    CGFloat height;
  };
  // The strip ends 64 + 42 + 49 = 155 points down.
  for (const Case& c : std::vector<Case>{{0, full}, {216, full}, {413, full}, {450, full - 37}}) {
    SCOPED_TRACE(c.keyboard);
    // With an overlay 568 high, a 413-point keyboard leaves exactly the 155 the strip needs and
    // the pane stays full. At 450 only 118 are left, 37 too few, and the pane gives up just those
    // 37: 504 becomes 467.
    EXPECT_DOUBLE_EQ(search->historyPanel().heightAboveKeyboard(c.keyboard), c.height);
  }
  const CGFloat h = search->bounds().size.height;
  // The same 450-point case, now through the notification a keyboard sends, with its end frame
  // resting on the bottom edge. Hiding it must bring the full height back.
  NSNotificationCenter::defaultCenter().postNotificationName(
      UIKeyboard::kWillShowNotification, nullptr,
      Json{{UIKeyboard::kFrameEndUserInfoKey, UIKeyboardFrameValue(CGRectMake(0, h - 450, 320, 450))}});
  settle(0.5);
  EXPECT_DOUBLE_EQ(search->historyPanel().frame().size.height, full - 37);
  NSNotificationCenter::defaultCenter().postNotificationName(UIKeyboard::kWillHideNotification, nullptr, Json::object());
  settle(0.5);
  EXPECT_DOUBLE_EQ(search->historyPanel().frame().size.height, full);
}

}  // namespace
