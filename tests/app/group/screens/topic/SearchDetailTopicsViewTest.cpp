// The reply search inside a topic against a fake group service: paging, failed
// pages, the words' checks, highlights and the recent words.
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "app/foundation/state/AppState.h"
#include "app/group/data/GroupAPI.h"
#include "app/group/data/GroupSqlite.h"
#include "app/group/data/records/ReplyInfo.h"
#include "app/group/data/records/TopicInfo.h"
#include "app/group/screens/topic/SearchDetailTopicsView.h"
#include "app/group/screens/widgets/ChannelBarView.h"
#include "app/group/screens/widgets/GroupTextMarks.h"
#include "app/widgets/LoadView.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/QMDiscoverySearchBar.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/NSAttributedString.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIWindow.h"
#include "tests/app/foundation/StoreTestHome.h"
#include "tests/support/FakeService.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/SettingsOverride.h"
#include "tests/support/UIDriver.h"

namespace {

// Gives the first value stored under the key, or an empty string when the key is absent. The page
// parameter has to be present, because std::stoll throws on an empty string.
std::string replySearchQuery(const FakeService::Request& request, const std::string& key) {
  for (const auto& [name, value] : request.query)
    if (name == key) return value;
  return "";
}

// 25 replies of topic "t1" hold "自习室" (twice in the first one); other words
// match nothing. A page set to fail answers a refusal.
class ReplySearchService {
 public:
  explicit ReplySearchService(FakeService& service) {
    service.on(GroupAPI::kGetReplys, [this](const FakeService::Request& request) {
      const int64_t page = std::stoll(replySearchQuery(request, "page"));
      const std::string words = replySearchQuery(request, "kw");
      // The lock covers the switches and the list of asked pages, which the test's own calls also
      // use.
      std::lock_guard lock(mutex_);
      // Noted before the outcome is chosen, so a refused page counts as asked and a retry shows up
      // as the same number twice.
      asked_.push_back(page);
      FakeService::Answer a;
      a.contentType = "application/json";
      if (failing_.count(page)) {
        a.body = R"({"result":0,"errorMsg":"busy"})";
        return a;
      }
      // Still a success by its result and its counts, but with no list. A page set to fail is
      // refused before this is looked at.
      if (withoutList_) {
        a.body = R"({"result":1,"data":{"pageCount":1,"allCount":3}})";
        return a;
      }
      const int64_t count = words == "自习室" ? 25 : 0;
      Json list = Json::array();
      // Page 1 covers i from 0 to 9 and page 3 covers 20 to 24. With a count of 0 the loop never
      // runs and the list stays an empty array.
      for (int64_t i = (page - 1) * 10; i < count && i < page * 10; ++i) {
        std::string text = "三楼自习室第" + std::to_string(i + 1) + "条";
        // The words stand at the very start here and again from the seventh character, which the
        // highlight test relies on.
        if (i == 0) text = "自习室，还是自习室";
        list.push_back({{"id", "r" + std::to_string(i + 1)}, {"topic_id", "t1"}, {"floor", i + 1},
                        {"creater_id", "c"}, {"creater_name", "人"}, {"content", text},
                        {"create_time", "1766000000000"}, {"praiseCount", 1}});
      }
      // The page count rounds up: 25 replies give (25 + 9) / 10 = 3 pages, and 0 replies give 0.
      a.body = Json{{"result", 1}, {"data", {{"pageCount", (count + 9) / 10}, {"allCount", count}, {"list", list}}}}.dump();
      return a;
    });
  }
  void fail(int64_t page, bool on) {
    std::lock_guard lock(mutex_);
    if (on) failing_.insert(page);
    else failing_.erase(page);
  }
  void setWithoutList(bool on) {
    std::lock_guard lock(mutex_);
    withoutList_ = on;
  }
  // Returns a copy made under the lock, so the caller can compare it while further requests are
  // being answered.
  std::vector<int64_t> asked() {
    std::lock_guard lock(mutex_);
    return asked_;
  }

 private:
  std::mutex mutex_;
  std::set<int64_t> failing_;
  bool withoutList_ = false;
  std::vector<int64_t> asked_;
};

// Plays the page that owns the search view: it only records what the view hands over and answers
// nothing, so a test has to send a praise outcome itself.
class ReplySearchOwner : public SearchDetailTopicsViewss {
 public:
  void dismissSearchDetailTopicsWithSearchWords(const std::string&) override { ++dismissed; }
  void topicReplyPraiseInSearchDetailViewWithAction(int64_t action, const std::string& replyId) override {
    praised.emplace_back(action, replyId);
  }
  void didTapHeadImageInSearchDetailTopicsView(const std::shared_ptr<TopicInfo>& topic) override { headOf = topic; }
  int dismissed = 0;
  std::vector<std::pair<int64_t, std::string>> praised;
  std::shared_ptr<TopicInfo> headOf;
};

class SearchDetailTopicsViewTest : public ::testing::Test {
 protected:
  // The order matters: the user is signed in and the tables exist before the old search records of
  // "me" are deleted, so each test starts without recent words. The topic's ID is the one the fake
  // service puts in its replies.
  void SetUp() override {
    StoreTestHome::signIn("me", "");
    GroupSqlite store;
    store.createGroupSqlite();
    store.createGroupTables();
    store.deleteAllSearchRecordWithUUID("me", GroupSqlite::kGroupTopicSearch);
    topic = std::make_shared<TopicInfo>();
    topic->ID = "t1";
    topic->title = "自习室开放时间";
    topic->textContent = "大家在这里讨论自习室。";
    topic->imgData = std::make_shared<Json>(Json::array());
    view = SearchDetailTopicsView::create(ui.window().bounds());
    view->topicInfo = topic;
    view->setDelegate(owner);
    ui.window().addSubview(view);
    view->showSearchBar();
    ui.advance(0.5);
  }
  void TearDown() override {
    // The visible alert is reached through a static call, not through the view, so one left open
    // could be met by the next test.
    if (UIAlertView* alert = UIAlertView::visibleAlert()) alert->dismissWithClickedButtonIndex(0, false);
    view->removeFromSuperview();
    AppState::shared().resetState();
  }
  // Takes the same way as the keyboard's return key, then waits for the answer, so callers can
  // check the results at once.
  void search(const std::string& words) {
    view->searchField().setText(words);
    view->textFieldShouldReturn(view->searchField());
    settle();
  }
  // Waits up to 30 seconds for the view to stop updating. A timeout fails the test but leaves only
  // this helper, so the lines after the call still run.
  void settle() {
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return !view->isUpdating(); }, 30));
    ui.advance(0.5);
  }
  // Calls the table's pull-up callback directly, with no drag, and returns once the next page is
  // in or has failed.
  void pullUp() {
    view->DidPullUpTriggerRefreshInTableView(view->resultTable().tableView());
    settle();
  }

  // Members are built in this order: the service has to exist before the settings take its address
  // and before the replies register their handler on it. The view comes last and is therefore
  // released first.
  StoreTestHome home_;
  UIDriver ui;
  FakeService service;
  SettingsOverride settings{SettingsOverride::serviceHostsAt(service.baseUrl()), {"images"}};
  ReplySearchService replies{service};
  std::shared_ptr<ReplySearchOwner> owner = std::make_shared<ReplySearchOwner>();
  std::shared_ptr<TopicInfo> topic;
  std::shared_ptr<SearchDetailTopicsView> view;
};

}  // namespace

TEST_F(SearchDetailTopicsViewTest, TwentyFiveResultsComeAsTenTenAndFive) {
  EXPECT_EQ(view->resultTable().tableView().numberOfRowsInSection(0), 0) << "no topic row before a search";
  search("自习室");
  EXPECT_EQ(view->results().size(), 10u);
  // The ten replies are not rows of section 0, which holds the topic row alone.
  EXPECT_EQ(view->resultTable().tableView().numberOfRowsInSection(0), 1) << "the topic heads the results";
  EXPECT_TRUE(view->resultTable().pullUpRefreshEnabled());
  ui.screenshot(screenshotPath("topic-search.png", "qm-topic-action-shots"));
  pullUp();
  EXPECT_EQ(view->results().size(), 20u);
  pullUp();
  EXPECT_EQ(view->results().size(), 25u);
  // Each pull asks exactly one page, the one after the last that arrived.
  EXPECT_EQ(replies.asked(), (std::vector<int64_t>{1, 2, 3}));
  // Page 3 of 3 is in, so there is nothing left to pull for.
  EXPECT_FALSE(view->resultTable().pullUpRefreshEnabled());
  // Dragged past the last row, the footer says so.
  UITableView& table = view->resultTable().tableView();
  EXPECT_FALSE(view->DidDoSomeThingAndNOPullUpStateWhenPullUpRefresh(table)) << "at the top";
  // (the bounce that the offset's clamp does not allow)
  CGRect past = table.bounds();
  // Content height less the table's height is the lowest normal offset, and 10 more puts the table
  // past its end. With a content of 2000 and a table of 600 that is 1410.
  past.origin.y = table.contentSize().height - past.size.height + 10;
  table.setBounds(past);
  EXPECT_TRUE(view->DidDoSomeThingAndNOPullUpStateWhenPullUpRefresh(table));
  ASSERT_NE(view->endFooter(), nullptr);
  EXPECT_EQ(table.tableFooterView().get(), view->endFooter());
  // A set drops repeats, so 25 ids out of 25 results mean that no page overlapped another.
  std::set<std::string> ids;
  for (const auto& reply : view->results()) ids.insert(reply->replyID);
  EXPECT_EQ(ids.size(), 25u) << "no reply twice";
}

TEST_F(SearchDetailTopicsViewTest, FailedPages) {
  // A failed first page: the toast and the reload placeholder, which searches again.
  replies.fail(1, true);
  search("自习室");
  EXPECT_TRUE(view->results().empty());
  EXPECT_EQ(view->hintBox().message(), SearchDetailTopicsView::kFailedText);
  EXPECT_FALSE(view->reloadView().isHidden());
  // The service has to recover before the tap, since the tap sends the search again.
  replies.fail(1, false);
  view->reloadView().sendActionsForControlEvents(UIControlEventTouchUpInside);
  // Checked before settling: the placeholder goes away with the tap, not with the answer.
  EXPECT_TRUE(view->reloadView().isHidden());
  settle();
  EXPECT_EQ(view->results().size(), 10u);

  // A failed second page keeps the rows, shows nothing and asks page 2 again.
  replies.fail(2, true);
  // The box still holds the text of the first failure. Cleared here, it can only stay empty if the
  // second failure writes nothing.
  view->hintBox().setMessage("");
  pullUp();
  EXPECT_EQ(view->results().size(), 10u);
  EXPECT_EQ(view->hintBox().message(), "");
  EXPECT_TRUE(view->reloadView().isHidden());
  replies.fail(2, false);
  pullUp();
  EXPECT_EQ(view->results().size(), 20u);
  // Each failed page is followed by the same number, so a failure must not move the page counter
  // on.
  EXPECT_EQ(replies.asked(), (std::vector<int64_t>{1, 1, 2, 2}));

  // A page without its list is a failed page too.
  replies.setWithoutList(true);
  pullUp();
  // Page 3 was asked here and reported success, yet the 20 rows stay and the update ends as after
  // a refusal.
  EXPECT_EQ(view->results().size(), 20u);
  EXPECT_FALSE(view->isUpdating());
}

TEST_F(SearchDetailTopicsViewTest, WordsNoMatchAndHighlight) {
  view->searchField().setText("   ");
  // Words made only of spaces are turned down before any request, which the empty list of asked
  // pages confirms below.
  EXPECT_FALSE(view->textFieldShouldReturn(view->searchField()));
  ASSERT_NE(UIAlertView::visibleAlert(), nullptr);
  EXPECT_EQ(UIAlertView::visibleAlert()->message(), SearchDetailTopicsView::kInvalidWordsText);
  UIAlertView::visibleAlert()->dismissWithClickedButtonIndex(0, false);
  EXPECT_TRUE(replies.asked().empty());

  search("图书");
  EXPECT_TRUE(view->results().empty());
  EXPECT_EQ(view->hintBox().message(), SearchDetailTopicsView::kNoMatchText);
  EXPECT_EQ(view->resultTable().tableView().numberOfRowsInSection(0), 1) << "the topic row stays alone";

  search("自习室");
  ASSERT_FALSE(view->results().empty());
  const ReplyInfo& first = *view->results().front();
  // The reply carries the searched words along, and they are what the marking looks for in its
  // content.
  EXPECT_EQ(first.attributedTitle, "自习室");
  // Only the first occurrence is coloured, in 229, 0, 48.
  const auto styled = GroupTextMarks::getAttributedString(first.replyContent, first.attributedTitle);
  ASSERT_TRUE(styled);
  int coloured = 0;
  styled->enumerateAttribute(NSForegroundColorAttributeName, NSMakeRange(0, styled->length()),
                             NSAttributedString::Forward, [&](const NSAttributeValue* value, NSRange range, bool&) {
                               // Stretches without a colour are reported too, with a null value,
                               // and must not be counted.
                               if (!value) return;
                               ++coloured;
                               EXPECT_EQ(range.location, 0u);
                               // The range counts characters, not bytes: the three characters take
                               // nine bytes in UTF-8. The second occurrence, at location 6, would
                               // raise the count to 2.
                               EXPECT_EQ(range.length, 3u);
                               EXPECT_EQ(std::get<UIColor>(*value), UIColor::colorWithRGB255(229, 0, 48));
                             });
  EXPECT_EQ(coloured, 1);

  // The author picture of the topic row goes to the page with the topic.
  view->headImgTapActionWithIndex(0);
  EXPECT_EQ(owner->headOf, topic);
  // A praise goes to the page, which tells the outcome back.
  view->didTopicReplyTableViewCellPraisePressedWithReplyInfo(view->results()[1], 1);
  ASSERT_EQ(owner->praised.size(), 1u);
  EXPECT_EQ(owner->praised[0], (std::pair<int64_t, std::string>{1, "r2"}));
  // A separate object that shares only the id with the listed reply, so the view has to find its
  // own by replyID. It can live on the stack because posting calls the observers before it
  // returns.
  ReplyInfo told;
  told.replyID = "r2";
  told.isPraise = true;
  NSNotificationCenter::defaultCenter().postNotificationName("PraiseSearchReplyFinished", &told);
  // The count goes from the service's 1 to 2 with the reported praise.
  EXPECT_EQ(view->results()[1]->praiseCount, 2);
  EXPECT_TRUE(view->results()[1]->isPraise);
}

// Words saved one right after another (quick searches) are kept in the order they
// were searched: the newest first, whichever save the store finishes first.
TEST_F(SearchDetailTopicsViewTest, WordsSavedAtOnceKeepTheOrderTheyWereSearched) {
  std::vector<std::string> expected;
  // Nothing waits between the twelve saves, so they can overlap in the store.
  for (int i = 0; i < 12; ++i) {
    const std::string word = "词" + std::to_string(i);
    view->saveSearchRecordWithWords(word);
    // Inserting at the front puts the newest word first, so the list runs from "词11" down to "词0".
    expected.insert(expected.begin(), word);
  }
  // Waits for the whole list, since shorter lists may appear while saves are still finishing.
  EXPECT_TRUE(RunLoop::main().runUntil([&] { return view->recentWords() == expected; }, 20))
      << (view->recentWords().empty() ? std::string("none") : view->recentWords().front());
}

TEST_F(SearchDetailTopicsViewTest, RecentWords) {
  search("自习室");
  search("图书");
  search("自习室");
  const std::vector<std::string> expected{"自习室", "图书"};
  // The list is polled because a save may finish later than the search that caused it.
  EXPECT_TRUE(RunLoop::main().runUntil([&] { return view->recentWords() == expected; }, 10))
      << "saved twice, listed once, at the front";
  // A recent word searches again.
  view->didChangeChannel(1, 0);
  settle();
  EXPECT_EQ(view->searchWords(), "图书");
  view->textFieldShouldBeginEditing(view->searchField());
  ui.advance(0.5);
  view->trashButton().sendActionsForControlEvents(UIControlEventTouchUpInside);
  // Read straight after the tap, with no waiting, so the list in memory has to be emptied at once.
  EXPECT_TRUE(view->recentWords().empty());
  // The hint is found by its tag. The cast gives null if no view has the tag or if it is not a
  // label, and the assertion then stops the test before the pointer is used.
  auto* hint = dynamic_cast<UILabel*>(view->keywordBar().viewWithTag(ChannelBarView::kHintLabelTag));
  ASSERT_NE(hint, nullptr);
  EXPECT_FALSE(hint->isHidden());
  EXPECT_EQ(hint->text(), SearchDetailTopicsView::kNoRecordsText);
  // The back control hands the closing to the page.
  view->backButton().sendActionsForControlEvents(UIControlEventTouchUpInside);
  EXPECT_EQ(owner->dismissed, 1);
}
