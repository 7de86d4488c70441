/*
 * Checks the server message list and its search from the record up to the screen. Plain tests
 * cover reading a message and the paging rules; two fixtures then drive the real screens, one
 * against a loopback fake whose answers the test sets, the other against a local service in the
 * same process. In both, a request starts from a call on the screen, its answer passes through the
 * paging object, and the test runs the main loop until loading ends before it reads rows, counts
 * or texts. The search works beside the list that opened it: results opened or deleted there
 * change the list's counts, and a search is followed by a reload of the list. Each fixture
 * therefore puts a user and the database tables in place before a screen is made, and releases the
 * screens before the driver.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "app/account/data/records/User_Infor.h"
#include "app/chat/data/records/MessageInfo.h"
#include "app/contacts/data/ContactsAPI.h"
#include "app/contacts/data/ContactsSqlite.h"
#include "app/foundation/sqliteObject.h"
#include "app/foundation/state/AppState.h"
#include "app/group/screens/widgets/ChannelBarView.h"
#include "app/messages/screens/MessageCell.h"
#include "app/messages/screens/MessageListSearchView.h"
#include "app/messages/screens/MessageListViewController.h"
#include "app/messages/screens/MessagePaging.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/QMDiscoverySearchBar.h"
#include "app/widgets/QMPromptView.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Strings.h"
#include "platform/ui/NSAttributedString.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIWindow.h"
#include "tests/support/FakeService.h"
#include "tests/support/LocalServiceFixture.h"
#include "tests/support/ScratchAppHome.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/SettingsOverride.h"
#include "tests/support/UIDriver.h"

namespace server_messages_test {

// Messages are read and timeless unless a test says otherwise. The page address ends in the id, so
// a test can tell which message was opened, and the empty deleteUrl must be filled in by tests
// that delete.
Json serverMessage(int64_t id, const std::string& title, Json lines, int isRead = 1, int64_t time = 0) {
  return Json{{"id", id}, {"title", title}, {"subtitle", std::move(lines)}, {"isRead", isRead},
              {"time", time}, {"desUrl", "http://pages.test/" + std::to_string(id)},
              {"deleteUrl", ""}};
}

// Just the id is set, which is enough here because paging recognises repeats by id.
std::shared_ptr<MessageInfo> messageRecord(int64_t id) {
  auto info = std::make_shared<MessageInfo>();
  info->messageId = id;
  return info;
}

std::vector<int64_t> idsOf(const std::vector<std::shared_ptr<MessageInfo>>& messages) {
  std::vector<int64_t> ids;
  for (const auto& message : messages) ids.push_back(message->messageId);
  return ids;
}

// Loose input is accepted: numbers turn into text, "0" as text counts as unread, and the lines are
// joined with two spaces.
TEST(ServerMessageRecords, ContentJoinsTheLinesAndValuesReadLeniently) {
  const auto info = MessageInfo::fromJson(
      Json{{"messageId", 7}, {"title", 12}, {"subtitles", {"第一行", "第二行", 3}}, {"isRead", "0"}, {"time", 5}});
  ASSERT_TRUE(info);
  EXPECT_EQ(info->content(), "第一行  第二行  3");
  EXPECT_EQ(info->title, "12") << "a number becomes its text";
  EXPECT_TRUE(info->unread());
  info->setContent("其他");
  EXPECT_EQ(info->content(), "第一行  第二行  3") << "an assigned content is never read back";
  // A value that is no list gives no result at all, which is different from an empty list.
  EXPECT_FALSE(MessageInfo::listFromJson(Json("list")));
  // The number 1 is dropped, while the empty dictionary still makes a record, so one entry
  // remains.
  EXPECT_EQ(MessageInfo::listFromJson(Json::array({1, Json::object()}))->size(), 1u) << "non-dictionaries are left out";
}

// begin hands out the page to ask for, or nothing when no request may start, and finish takes the
// answer. A true argument starts again at page 1, a false one goes on to the next page.
TEST(ServerMessageRecords, PagingCountsAZeroTotalAsOnePageAndListsEveryIdOnce) {
  // fromReply reads the counts, and the list is put in afterwards. Setting it, even to an empty
  // list, is what makes the page a successful one; a page without data counts as failed.
  const auto answer = [](std::vector<std::shared_ptr<MessageInfo>> data, Json counts = Json::object()) {
    MessagePage page = MessagePage::fromReply(counts);
    page.data = std::move(data);
    return page;
  };
  MessagePaging paging;
  ASSERT_EQ(paging.begin(true), 1);
  // The first begin has not been finished yet, so a second one is refused even though it asks for
  // a restart.
  EXPECT_FALSE(paging.begin(true)) << "one request at a time";
  // The zero total is raised to one. Page 2 is then next, and as 2 is beyond 1, there is nothing
  // more to load.
  EXPECT_EQ(paging.finish(answer({messageRecord(1), messageRecord(2)}, {{"totalPage", 0}})),
            MessagePaging::Outcome::Loaded);
  EXPECT_EQ(paging.nextPage(), 2);
  EXPECT_EQ(paging.totalPages(), 1);
  EXPECT_FALSE(paging.hasMore());
  EXPECT_FALSE(paging.begin(false)) << "page 1 of one loaded: nothing more to ask";

  MessagePaging empty;
  // A pager that has loaded nothing gives page 1 for a pull-up too.
  ASSERT_EQ(empty.begin(false), 1);
  empty.finish(answer({}));
  EXPECT_FALSE(empty.begin(false)) << "an empty page 1 of one: a pull-up asks nothing";

  // A failed answer still tells the page count; the next pages then leave out
  // the ids listed already.
  MessagePaging three;
  ASSERT_EQ(three.begin(true), 1);
  // The page carries no data, so it fails, but the count is still taken, here from a number
  // written as text.
  EXPECT_EQ(three.finish(MessagePage::fromReply(Json{{"totalPage", "3"}})), MessagePaging::Outcome::Failed);
  EXPECT_EQ(three.totalPages(), 3);
  // The failure ended the request without moving on, so page 1 is asked for again.
  ASSERT_EQ(three.begin(true), 1);
  // This answer names no count, so the total of 3 learned from the failed one stays in force and
  // page 2 can follow.
  three.finish(answer({messageRecord(1), messageRecord(2)}));
  ASSERT_EQ(three.begin(false), 2);
  EXPECT_EQ(three.askedPage(), 2);
  // Message 2 came with page 1 already and is left out, so 1, 2 and then 3 are listed, in the
  // order of arrival. Page 3 of 3 is still to come, which keeps hasMore true.
  three.finish(answer({messageRecord(2), messageRecord(3)}));
  EXPECT_EQ(idsOf(three.items()), (std::vector<int64_t>{1, 2, 3}));
  EXPECT_EQ(three.lastAdded(), 1u) << "only 3 was new";
  EXPECT_TRUE(three.hasMore());

  const MessagePage missing = MessagePage::fromReply(Json{{"msg", "m"}, {"totalPage", ""}});
  EXPECT_FALSE(missing.data);
  EXPECT_FALSE(missing.totalPage) << "the client's empty text stands for a missing count";
  EXPECT_EQ(missing.msg, "m");
  // No reply at all is read like a reply without data, not as an empty page.
  EXPECT_FALSE(MessagePage::fromReply(std::nullopt).data);
}

// The category's counts as the message centre hears them.
class CountsRecorder : public MessageListViewControllerDelegate {
 public:
  // Reports are kept in the order they come, so index 0 is the one for the first page and the size
  // tells how often the list reported.
  void resetMessageCategoryViewWithDictionary(const Json& report) override { reports.push_back(report); }
  std::vector<Json> reports;
};

// The list and its search on the driver's window, the service a loopback fake
// whose message list answers from `pages` (page number to messages) with `total`.
class ServerMessagesScreenTest : public ::testing::Test {
 protected:
  // The user is set first, and the folder must exist before the store is opened, because SQLite
  // does not create missing directories. The recorded screens are cleared since they outlive a
  // single test.
  void SetUp() override {
    ASSERT_TRUE(home_.ok());
    ui_ = std::make_unique<UIDriver>();
    auto user = std::make_shared<User_Infor>();
    user->uuid = "80001";
    AppState::shared().setUserInfor(user);
    std::filesystem::create_directories(sqliteObject::storeFolder());
    ContactsSqlite store;
    ASSERT_TRUE(store.createContactsSqlite());
    ASSERT_TRUE(store.createSearchRecordTable());
    RecordingScreenStub::clearRecords();
    // The members are read when a request comes in, so a test can change pages, counts or texts
    // between two loads. A page that was not set answers with an empty list, which is how an empty
    // category is made.
    service_.on("/apis/message/getMessageList", [this](const FakeService::Request& request) {
      const int page = std::atoi(request.queryValue("page").c_str());
      Json list = pages_.value(std::to_string(page), Json::array());
      Json data = {{"list", list}, {"pageCount", total_}, {"allCount", allCount_}, {"noRead", noRead_},
                   {"updateTime", 99}};
      Json answer = {{"result", true}, {"data", data}};
      if (!msg_.empty()) answer["msg"] = msg_;
      // A raw answer replaces everything built above, the text in msg_ included.
      if (!raw_.is_null()) answer = raw_;
      FakeService::Answer out;
      out.body = answer.dump();
      out.contentType = "application/json";
      // The wait comes after the body is built, so a held answer carries the values from the time
      // of the request, not from the release.
      if (hold_) hold_->wait();
      return out;
    });
    service_.onJson("/msg/del", {{"result", true}, {"msg", "删除成功"}});
  }
  // An alert left open by a test that stopped early would still be visible to the next one. The
  // screens go before the driver, whose window shows them.
  void TearDown() override {
    if (UIAlertView* alert = UIAlertView::visibleAlert()) alert->dismissWithClickedButtonIndex(0, false);
    list_.reset();
    navigation_.reset();
    ui_.reset();
    AppState::shared().setUserInfor(std::make_shared<User_Infor>());
  }

  // The delegate and the category are set before the push, because showing the list starts its
  // first load and that load already reports the counts. An empty controller lies beneath it, so
  // the list is a pushed screen and not the root.
  MessageListViewController& openList() {
    list_ = MessageListViewController::create();
    list_->messageCategoryId = 9101;
    list_->toolbarTitle = "系统消息";
    list_->delegate = counts_;
    navigation_ = std::make_shared<UINavigationController>();
    navigation_->pushViewController(std::make_shared<UIViewController>(), false);
    navigation_->setNavigationBarHidden(true);
    ui_->window().setRootViewController(navigation_);
    navigation_->pushViewController(list_, false);
    ui_->advance(0.1);
    settle();
    return *list_;
  }
  // Waits at most 20 seconds for the running load and then gives the screen a moment to update. If
  // nothing is loading it goes on at once, so it can also follow a pull that must not ask
  // anything.
  void settle() {
    EXPECT_TRUE(RunLoop::main().runUntil([&] { return !list_->paging().loading(); }, 20));
    ui_->advance(0.1);
  }
  // The table makes its cells during layout, so that is forced first. The result is null for a row
  // that is not on screen or is of another cell type.
  MessageCell* rowAt(UITableView& table, int row) {
    table.layoutIfNeeded();
    return dynamic_cast<MessageCell*>(table.cellForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0)));
  }
  // The label may stay in the view tree while hidden, so finding its text is not enough.
  bool showsNoWords() const {
    for (UIView* view : ui_->findViewsByText("暂无搜索记录！"))
      if (!view->isHidden()) return true;
    return false;
  }
  // The address points at the fake, which records the request, so the id can be read back from its
  // query.
  std::string deleteUrl(int64_t id) const { return service_.url("/msg/del?id=" + std::to_string(id)); }
  // The assertion leaves just this helper when no alert is shown; the calling test goes on.
  void answerAlert(long button) {
    ASSERT_NE(UIAlertView::visibleAlert(), nullptr);
    UIAlertView::visibleAlert()->tapButtonAtIndex(button);
    ui_->advance(0.5);
  }
  // The list owns the search view. The reference holds until cancelSearch, after which openSearch
  // has to be called again.
  MessageListSearchView& openSearch() {
    ui_->tap(list_->searchButton());
    ui_->advance(0.5);
    EXPECT_NE(list_->searchView(), nullptr);
    return *list_->searchView();
  }
  // The list loads its own page 1 after the search has its answer, so both have to be idle before
  // results or request counts are read.
  void searchFor(MessageListSearchView& search, const std::string& word) {
    search.searchLayer().field().setText(word);
    search.textFieldShouldReturn(search.searchLayer().field());
    EXPECT_TRUE(RunLoop::main().runUntil(
        [&] { return !search.paging().loading() && !list_->paging().loading(); }, 20));
    ui_->advance(0.5);
  }

  // The order of these members matters: settings_ takes the address of service_ when it is built,
  // so service_ must be declared before it.
  ScratchAppHome home_{"qm-server-messages"};
  FakeService service_;
  SettingsOverride settings_{SettingsOverride::serviceHostsAt(service_.baseUrl()), {"images", "Localizable.strings"}};
  std::unique_ptr<UIDriver> ui_;
  std::shared_ptr<UINavigationController> navigation_;
  std::shared_ptr<MessageListViewController> list_;
  std::shared_ptr<CountsRecorder> counts_ = std::make_shared<CountsRecorder>();
  // Maps the page number, as text, to the messages of that page.
  Json pages_ = Json::object();
  Json raw_;
  // Counts pages, whereas allCount_ and noRead_ count messages.
  int total_ = 1;
  int allCount_ = 0;
  int noRead_ = 0;
  std::string msg_;
  // While this is null the answers go out at once; otherwise each one waits for the future.
  std::shared_ptr<std::shared_future<void>> hold_;
};

TEST_F(ServerMessagesScreenTest, RowsShowTheTextLineTheTimeAndAnUnreadDot) {
  // The first message is unread and the second read, and neither has a time, so one load shows
  // both states of the dot and the layout without a time.
  pages_["1"] = {serverMessage(1, "图书馆通知", {"第一行", "第二行"}, 0, 0), serverMessage(2, "借阅提醒", {"还书"}, 1, 0)};
  allCount_ = 2;
  noRead_ = 1;
  MessageListViewController& list = openList();
  UITableView& table = list.listView().tableView();
  MessageCell* unread = rowAt(table, 0);
  MessageCell* read = rowAt(table, 1);
  ASSERT_TRUE(unread && read);
  EXPECT_EQ(unread->subLab().text(), "第一行  第二行");
  EXPECT_EQ(unread->msgCountLab().text(), "1");
  EXPECT_EQ(unread->msgCountView().backgroundColor(), UIColor::redColor());
  EXPECT_EQ(read->msgCountLab().text(), "");
  EXPECT_EQ(unread->timeLab().frame().size.width, 0) << "no time: the title reaches the margin";
  // With no time label in the way, the title runs up to 10 points from the right edge.
  EXPECT_EQ(CGRectGetMaxX(unread->titleLab().frame()), table.bounds().size.width - 10);

  struct Case {
    int64_t count;
    const char* text;
  };
  // The cap starts above 99: 99 is shown as it is, 100 and 250 both become "99+". The cell is
  // reused for every value, so the 0 must also clear the "1" it showed before.
  for (const Case& c : {Case{0, ""}, Case{1, "1"}, Case{99, "99"}, Case{100, "99+"}, Case{250, "99+"}}) {
    unread->setMsgCount(c.count);
    EXPECT_EQ(unread->msgCountLab().text(), c.text) << c.count;
    EXPECT_EQ(unread->msgCountView().backgroundColor(), c.count > 0 ? UIColor::redColor() : UIColor::clearColor());
  }
  // The height does not depend on a message being there: a null record still gives 66.
  EXPECT_EQ(MessageCell::heigthForCellWithInfo(nullptr, 100), 66) << "the default phone is a small one";
}

TEST_F(ServerMessagesScreenTest, OpeningAnUnreadMessageLowersTheCountOnceAndOpensItsPage) {
  pages_["1"] = {serverMessage(1, "图书馆通知", {"a"}, 0), serverMessage(2, "借阅提醒", {"b"}, 1)};
  allCount_ = 2;
  noRead_ = 1;
  MessageListViewController& list = openList();
  ASSERT_EQ(counts_->reports.size(), 1u) << "page 1 reports the counts";
  // The -1 is a default that no real count has, so a missing key fails the check instead of
  // passing as zero.
  EXPECT_EQ(counts_->reports[0].value(MessageListViewControllerDelegate::kMessageCategoryNoReadCountKey, -1), 1);

  UITableView& table = list.listView().tableView();
  // The delegate method is called directly, which gives the same row every time without aiming a
  // tap.
  list.didSelectRowAtIndexPath(table, NSIndexPath::indexPathForRow(0, 0));
  ASSERT_EQ(counts_->reports.size(), 2u);
  const Json& report = counts_->reports[1];
  // The count goes from 1 to 0 without a new load, while the update time of 99 is passed on from
  // the last answer.
  EXPECT_EQ(report.value(MessageListViewControllerDelegate::kMessageCategoryNoReadCountKey, -1), 0);
  EXPECT_EQ(report.value(MessageListViewControllerDelegate::kHasMessageCategoryKey, false), true);
  EXPECT_EQ(report.value(MessageListViewControllerDelegate::kMessageCategoryIdKey, 0), 9101);
  EXPECT_EQ(report.value(MessageListViewControllerDelegate::kMessageCategoryUpdateTimeKey, 0), 99);
  // The web page is not really opened: a recording stub stands in its place and keeps the
  // arguments it was made with.
  const auto opened = RecordingScreenStub::madeStubs();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].screenName, "WebAppViewController");
  EXPECT_EQ(opened[0].arguments.value("link", ""), "http://pages.test/1");
  EXPECT_EQ(opened[0].arguments.value("title", ""), "图书馆通知");
  EXPECT_EQ(opened[0].arguments.value("toolbarType", 0), 1);
  // The list must be back on screen before its row is read again.
  navigation_->popViewControllerAnimated(false);
  ui_->advance(0.5);
  EXPECT_EQ(rowAt(table, 0)->msgCountLab().text(), "") << "the dot is gone";

  // Row 0 was read by the first opening and row 1 came as read. Both still open their pages, one
  // plus two making three screens, but the reports stay at two, so the count cannot fall below
  // zero.
  for (int row : {0, 1}) list.didSelectRowAtIndexPath(table, NSIndexPath::indexPathForRow(row, 0));
  EXPECT_EQ(counts_->reports.size(), 2u) << "read messages change no count";
  EXPECT_EQ(RecordingScreenStub::madeStubs().size(), 3u);
}

// A text from the service can end up in two places: as the prompt of an empty list, or as a
// passing hint when the data has the wrong form. A plain refusal shows neither.
TEST_F(ServerMessagesScreenTest, EmptyCategoriesAndOddAnswers) {
  struct Case {
    const char* name;
    Json raw;
    std::string msg;
    bool prompt;
    std::string hint;
  };
  const std::vector<Case> cases = {
      {"an empty category with a text", Json(), "暂无消息", true, ""},
      {"an empty category without one", Json(), "", false, ""},
      {"data that is no list", Json{{"result", true}, {"msg", "参数错误"}, {"data", "x"}}, "", false, "参数错误"},
      {"a refusal", Json{{"result", false}, {"msg", "拒绝"}}, "", false, ""},
  };
  for (const Case& c : cases) {
    raw_ = c.raw;
    msg_ = c.msg;
    // Every case opens a list of its own, so no prompt or hint is carried over from the one
    // before.
    MessageListViewController& list = openList();
    EXPECT_TRUE(list.messages().empty()) << c.name;
    EXPECT_EQ(!list.promptView().isHidden(), c.prompt) << c.name;
    if (c.prompt) {
      EXPECT_EQ(list.promptView().promptLab().text(), c.msg) << c.name;
    }
    EXPECT_EQ(list.messageView().message(), c.hint) << c.name;
    if (!c.hint.empty()) {
      EXPECT_GT(list.messageView().alpha(), 0) << c.name;
    }
    ui_->advance(2);
  }

  // A failed load keeps what was listed.
  raw_ = Json();
  msg_.clear();
  pages_["1"] = Json::array({serverMessage(1, "a", {"x"})});
  MessageListViewController& list = openList();
  ASSERT_EQ(list.messages().size(), 1u);
  // The array is valid JSON but no dictionary, so the load fails after the list already holds one
  // message.
  raw_ = Json::array({1});
  list.DidPullDownTriggerRefreshInTableView(list.listView().tableView());
  settle();
  EXPECT_EQ(list.messages().size(), 1u) << "an answer that is no dictionary changes nothing";
}

TEST_F(ServerMessagesScreenTest, PagesEndAtTheTotalAndRepeatsAreListedOnce) {
  for (int page = 1; page <= 3; ++page) {
    Json list = Json::array();
    // Pages 1 and 2 hold ids 1 to 20 and 21 to 40, the last one 41 to 45.
    for (int i = 0; i < (page == 3 ? 5 : 20); ++i)
      list.push_back(serverMessage((page - 1) * 20 + i + 1, "m", {"x"}));
    pages_[std::to_string(page)] = list;
  }
  pages_["2"][0] = serverMessage(1, "repeat", {"x"});  // page 2 repeats the first message
  total_ = 3;
  MessageListViewController& list = openList();
  UITableView& table = list.listView().tableView();
  EXPECT_EQ(list.messages().size(), 20u);
  EXPECT_TRUE(list.listView().pullUpRefreshEnabled());
  list.DidPullUpTriggerRefreshInTableView(table);
  settle();
  // Page 2 adds 19 because its first entry repeats id 1: 20 + 19 = 39. Page 3 then adds its five
  // for 44.
  EXPECT_EQ(list.messages().size(), 39u) << "the repeated message is listed once";
  list.DidPullUpTriggerRefreshInTableView(table);
  settle();
  EXPECT_EQ(list.messages().size(), 44u);
  EXPECT_FALSE(list.listView().pullUpRefreshEnabled());
  // The pull is sent to the delegate although the control is off, so this tests the paging itself
  // and not just the disabled control.
  list.DidPullUpTriggerRefreshInTableView(table);
  settle();
  EXPECT_EQ(service_.requestCount("/apis/message/getMessageList"), 3u) << "after the last page nothing is asked";

  // A second pull-down while page 1 is loading does nothing.
  std::promise<void> release;
  // The future is shared because every later request waits on it too; once released, it lets them
  // all through.
  hold_ = std::make_shared<std::shared_future<void>>(release.get_future().share());
  list.DidPullDownTriggerRefreshInTableView(table);
  list.DidPullDownTriggerRefreshInTableView(table);
  // The release has to come after both pulls, so that the second meets a running load, and before
  // settle, which would otherwise wait for an answer that cannot come.
  release.set_value();
  settle();
  // Three requests for the pages and one for the two pulls make four.
  EXPECT_EQ(service_.requestCount("/apis/message/getMessageList"), 4u);
  // A reload of page 1 replaces the 44 messages instead of adding to them.
  EXPECT_EQ(list.messages().size(), 20u);
  EXPECT_EQ(service_.lastRequest("/apis/message/getMessageList").queryValue("page"), "1");
}

// The row leaves the list as soon as the alert is confirmed, before the service has answered, and
// the answer only supplies the text that is shown.
TEST_F(ServerMessagesScreenTest, DeletingAsksFirstShowsTheAnswerAndLeavesNoPrompt) {
  Json only = serverMessage(5, "唯一的消息", {"x"}, 0);
  only["deleteUrl"] = deleteUrl(5);
  pages_["1"] = Json::array({only});
  allCount_ = 1;
  noRead_ = 1;
  // A prompt text is at hand from the start, so the hidden prompt further down is due to the
  // deletion and not to a missing text.
  msg_ = "暂无消息";
  MessageListViewController& list = openList();
  UITableView& table = list.listView().tableView();
  ASSERT_EQ(list.messages().size(), 1u);
  EXPECT_EQ(list.titleForDeleteConfirmationButtonForRowAtIndexPath(table, NSIndexPath::indexPathForRow(0, 0)), "删除");
  list.commitEditingStyle(table, UITableViewCellEditingStyleDelete, NSIndexPath::indexPathForRow(0, 0));
  ASSERT_NE(UIAlertView::visibleAlert(), nullptr);
  EXPECT_EQ(UIAlertView::visibleAlert()->title(), "提示");
  EXPECT_EQ(UIAlertView::visibleAlert()->message(), "您确定要删除？");
  // Button 0 cancels and button 1 confirms.
  answerAlert(0);
  EXPECT_EQ(list.messages().size(), 1u) << "取消 keeps it";
  list.commitEditingStyle(table, UITableViewCellEditingStyleDelete, NSIndexPath::indexPathForRow(0, 0));
  answerAlert(1);
  EXPECT_TRUE(list.messages().empty()) << "gone at once";
  // The answer comes later than the removal of the row, so the text has to be waited for.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return list.messageView().message() == "删除成功"; }, 20));
  EXPECT_EQ(service_.lastRequest("/msg/del").queryValue("id"), "5");
  EXPECT_TRUE(list.promptView().isHidden()) << "no prompt until the next load";
  // The one report is from the first load.
  EXPECT_EQ(counts_->reports.size(), 1u) << "the list's own deletion reports nothing";

  // A refused deletion shows its text too; the row does not come back.
  pages_["1"] = Json::array({only});
  // The fake does not take deleted messages out of its pages, so the reload brings the message
  // back and it can be deleted a second time.
  list.DidPullDownTriggerRefreshInTableView(table);
  settle();
  service_.onJson("/msg/del", {{"result", false}, {"msg", "只能删除自己的消息"}});
  list.commitEditingStyle(table, UITableViewCellEditingStyleDelete, NSIndexPath::indexPathForRow(0, 0));
  answerAlert(1);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return list.messageView().message() == "只能删除自己的消息"; }, 20));
  // The refusal undoes nothing on the screen; a later load would have to bring the message back.
  EXPECT_TRUE(list.messages().empty());
}

TEST_F(ServerMessagesScreenTest, TheSearchMarksTheWordPagesWithTheRawTextAndKeepsWords) {
  // The word searched for below stands in the title of the first message and in the text of the
  // second, so each result has exactly one marked part.
  Json inTitle = serverMessage(1, "图书馆通知", {"周六开放"}, 0);
  Json inText = serverMessage(2, "新书上架", {"详见通知"}, 1);
  inTitle["deleteUrl"] = deleteUrl(1);
  pages_["1"] = {inTitle, inText};
  allCount_ = 2;
  noRead_ = 1;
  openList();
  MessageListSearchView& search = openSearch();
  EXPECT_EQ(search.messageCategoryId, 9101);
  EXPECT_TRUE(showsNoWords());

  // Three blanks: the alert, nothing asked; a later pull-down asks page 1 with them.
  const size_t before = service_.requestCount("/apis/message/getMessageList");
  search.searchLayer().field().setText("   ");
  EXPECT_FALSE(search.textFieldShouldReturn(search.searchLayer().field()));
  ASSERT_NE(UIAlertView::visibleAlert(), nullptr);
  EXPECT_EQ(UIAlertView::visibleAlert()->message(), "无效的检索词");
  answerAlert(0);
  // Blanks are turned down before a request is made, so the count is unchanged.
  EXPECT_EQ(service_.requestCount("/apis/message/getMessageList"), before);
  search.DidPullDownTriggerRefreshInTableView(search.searchTableView().tableView());
  // The search is waited for first and the list second, since the list starts its reload after the
  // search has its answer.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !search.paging().loading(); }, 20));
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !list_->paging().loading(); }, 20));
  ASSERT_EQ(service_.requestCount("/apis/message/getMessageList"), before + 2);
  // The search's page 1 (the list then reloads its own page 1).
  const auto pulled = service_.requestsTo("/apis/message/getMessageList").at(before);
  // The blanks go out as typed, neither trimmed nor replaced by an empty word.
  EXPECT_EQ(pulled.queryValue("kw"), "   ");
  EXPECT_EQ(pulled.queryValue("page"), "1");

  searchFor(search, "通知");
  // Read from the end, index 0 is the list's reload and index 1 the search before it.
  EXPECT_EQ(service_.requestsTo("/apis/message/getMessageList").rbegin()[1].queryValue("kw"), "通知")
      << "the search's request, then the list's own page 1";
  ASSERT_EQ(search.searchDataSource().size(), 2u);
  const UIColor blue = UIColor::colorWithRed(0, 0.6, 1);
  const auto& first = *search.searchDataSource()[0];
  ASSERT_TRUE(first.attributedTitle);
  // The title is 图书馆通知, so the word starts at index 3, after three characters. In 详见通知 it starts
  // at index 2.
  EXPECT_EQ(NSAttributesColor(first.attributedTitle->attributesAtIndex(3), NSForegroundColorAttributeName), blue);
  EXPECT_FALSE(first.attributedContent) << "the word is not in its text";
  const auto& second = *search.searchDataSource()[1];
  EXPECT_FALSE(second.attributedTitle) << "a plain title";
  ASSERT_TRUE(second.attributedContent);
  EXPECT_EQ(NSAttributesColor(second.attributedContent->attributesAtIndex(2), NSForegroundColorAttributeName), blue);
  EXPECT_FALSE(search.searchTableView().pullUpRefreshEnabled()) << "one page";

  // Opening an unread result tells the list while it is unread, then no dot.
  UITableView& results = search.searchTableView().tableView();
  // Both the search and the list reported while loading, so the check is for one more than the
  // number so far.
  const size_t reports = counts_->reports.size();
  search.didSelectRowAtIndexPath(results, NSIndexPath::indexPathForRow(0, 0));
  // The search has to tell the list before it marks the result as read. In the other order the
  // list would see a read message and leave its count alone.
  ASSERT_EQ(counts_->reports.size(), reports + 1) << "the list lowered its count: it saw the result unread";
  EXPECT_EQ(list_->allNoRead(), 0);
  EXPECT_FALSE(search.searchDataSource()[0]->unread());
  navigation_->popViewControllerAnimated(false);
  ui_->advance(0.5);
  EXPECT_EQ(rowAt(results, 0)->msgCountLab().text(), "");

  // Deleting in the search: the list drops the message and lowers its counts.
  search.commitEditingStyle(results, UITableViewCellEditingStyleDelete, NSIndexPath::indexPathForRow(0, 0));
  answerAlert(1);
  // The search and the list hold the message separately, so the list has to drop its own entry:
  // two messages become one, and the total goes from 2 to 1.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return list_->messages().size() == 1; }, 20));
  EXPECT_EQ(list_->allCount(), 1);

  // The word was kept; the trash empties the words; reopened, "暂无搜索记录！".
  search.cancelSearch();
  ui_->advance(0.5);
  EXPECT_EQ(list_->searchView(), nullptr);
  MessageListSearchView& again = openSearch();
  // The blanks were never kept as a word, so the list of words has one entry.
  EXPECT_EQ(again.recentWords(), std::vector<std::string>{"通知"});
  again.searchLayer().trashButton().sendActionsForControlEvents(UIControlEventTouchUpInside);
  EXPECT_TRUE(again.recentWords().empty());
  again.cancelSearch();
  ui_->advance(0.5);
  // A new view reads the words again, which shows that the trash emptied the stored ones and not
  // just those on display.
  MessageListSearchView& third = openSearch();
  EXPECT_TRUE(third.recentWords().empty());
  EXPECT_TRUE(showsNoWords());
}

// The demo account's category on the local service in this process.
class ServerMessagesServiceTest : public ::testing::Test {
 protected:
  // The service is started and logged in before any screen exists, and each step is asserted, so a
  // failed start ends the test here with its own error text instead of a timeout later.
  void SetUp() override {
    ASSERT_TRUE(home_.ok());
    service_.emplace("qm-server-messages-service");
    ASSERT_TRUE(service_->ok()) << service_->error();
    ASSERT_TRUE(service_->logIn());
    ui_ = std::make_unique<UIDriver>();
    auto user = std::make_shared<User_Infor>();
    user->uuid = "80001";
    AppState::shared().setUserInfor(user);
    std::filesystem::create_directories(sqliteObject::storeFolder());
    ContactsSqlite store;
    ASSERT_TRUE(store.createContactsSqlite());
    ASSERT_TRUE(store.createSearchRecordTable());
    RecordingScreenStub::clearRecords();
  }
  // The screens are released while the service is still running, and the service is stopped last.
  void TearDown() override {
    list_.reset();
    navigation_.reset();
    ui_.reset();
    AppState::shared().setUserInfor(std::make_shared<User_Infor>());
    service_.reset();
  }
  // No delegate is set here, so the counts are read from the list itself and not from reports.
  MessageListViewController& openList() {
    list_ = MessageListViewController::create();
    list_->messageCategoryId = 9101;
    list_->toolbarTitle = "系统消息";
    navigation_ = std::make_shared<UINavigationController>();
    navigation_->pushViewController(std::make_shared<UIViewController>(), false);
    navigation_->setNavigationBarHidden(true);
    ui_->window().setRootViewController(navigation_);
    navigation_->pushViewController(list_, false);
    ui_->advance(0.1);
    settle();
    return *list_;
  }
  void settle() {
    EXPECT_TRUE(RunLoop::main().runUntil([&] { return !list_->paging().loading(); }, 20));
    ui_->advance(0.5);
  }

  ScratchAppHome home_{"qm-server-messages-home"};
  SettingsOverride settings_{Json::object(), {"images", "Localizable.strings"}};
  // It is optional so that SetUp can choose when to start it, after the scratch home is known to
  // work, and TearDown when to stop it.
  std::optional<LocalServiceFixture> service_;
  std::unique_ptr<UIDriver> ui_;
  std::shared_ptr<UINavigationController> navigation_;
  std::shared_ptr<MessageListViewController> list_;
};

// The 45 messages come as pages of 20, 20 and 5. The steps build on each other: the counts after
// the deletion and the addresses tried later depend on what was loaded before.
TEST_F(ServerMessagesServiceTest, FortyFiveMessagesInThreePagesDeletionsAndAnotherUsersRefused) {
  MessageListViewController& list = openList();
  UITableView& table = list.listView().tableView();
  ASSERT_EQ(list.messages().size(), 20u);
  EXPECT_EQ(list.allCount(), 45);
  EXPECT_EQ(list.allNoRead(), 5);
  EXPECT_EQ(list.paging().totalPages(), 3);
  EXPECT_TRUE(ui_->screenshot(screenshotPath("server-messages-list.png")));
  // The first page is loaded already, so two pulls reach the end.
  for (size_t expected : {40u, 45u}) {
    list.DidPullUpTriggerRefreshInTableView(table);
    settle();
    EXPECT_EQ(list.messages().size(), expected);
  }
  EXPECT_FALSE(list.listView().pullUpRefreshEnabled());

  // A deletion through the address the message names; the service keeps it.
  const auto doomed = list.messages().back();
  EXPECT_NE(doomed->deleteUrl.find("/apis/message/deleteMessage?id="), std::string::npos) << doomed->deleteUrl;
  list.commitEditingStyle(table, UITableViewCellEditingStyleDelete, NSIndexPath::indexPathForRow(44, 0));
  ASSERT_NE(UIAlertView::visibleAlert(), nullptr);
  UIAlertView::visibleAlert()->tapButtonAtIndex(1);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return list.messageView().message() == "删除成功"; }, 20));
  list.DidPullDownTriggerRefreshInTableView(table);
  settle();
  // Loaded anew from the service, the total shows that the message is gone there too and not just
  // from the screen.
  EXPECT_EQ(list.allCount(), 44);
  // The same address is used a second time, and the service answers with a text rather than with
  // no reply.
  const auto again = ContactsAPI::messageDelete(doomed->deleteUrl);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->value("msg", ""), "消息不存在或已删除");

  // Another user's messages: the list and the deletion are refused with a text.
  std::string other = doomed->deleteUrl;
  // The text replaced is ten characters long, and so is its replacement. The user id is the one
  // thing changed in an otherwise valid address.
  other.replace(other.find("tuid=80001"), 10, "tuid=80002");
  const auto refused = ContactsAPI::messageDelete(other);
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->value("msg", ""), "只能删除自己的消息");
  auto user = std::make_shared<User_Infor>();
  user->uuid = "80002";
  // The app now names another user while the service is still logged in as before, so the next
  // load is refused.
  AppState::shared().setUserInfor(user);
  list.DidPullDownTriggerRefreshInTableView(table);
  settle();
  EXPECT_EQ(list.messageView().message(), "只能查看自己的消息");
  // The reload after the deletion had left one page, 20 messages, and the refused load does not
  // touch them.
  EXPECT_EQ(list.messages().size(), 20u) << "the list stays as it was";

  // The counted user search: pages of 20 with their count.
  const auto page = ContactsAPI::searchUserV2("yu", 1, 20);
  ASSERT_TRUE(page);
  EXPECT_EQ(page->members.size(), 20u);
  // At least two pages are needed, or the last page below would be the first one again.
  EXPECT_GE(page->totalPage, 2);
  const auto last = ContactsAPI::searchUserV2("yu", page->totalPage, 20);
  ASSERT_TRUE(last);
  // The last page holds what the full ones leave over: a total of 45 on three pages would give 45
  // - 2 * 20 = 5.
  EXPECT_EQ(static_cast<int64_t>(last->members.size()), page->totalResult - (page->totalPage - 1) * 20);
}

TEST_F(ServerMessagesServiceTest, Screenshots) {
  openList();
  ui_->tap(list_->searchButton());
  ui_->advance(0.5);
  MessageListSearchView& search = *list_->searchView();
  MessageSearchLayer::saveWord("借阅", MessageListSearchView::kWordsChannel);
  MessageSearchLayer::saveWord("通知", MessageListSearchView::kWordsChannel);
  // The words were saved after the search had opened, so this is called by hand to make the view
  // read them again.
  search.didMoveToWindow();
  ui_->advance(0.5);
  EXPECT_TRUE(ui_->screenshot(screenshotPath("server-messages-search-words.png")));
  search.searchLayer().field().setText("通知");
  search.textFieldShouldReturn(search.searchLayer().field());
  // Just the search is waited for, since its results are all the picture needs.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !search.paging().loading(); }, 20));
  ui_->advance(0.5);
  // An empty result would still give a picture, so the search must have found something.
  EXPECT_FALSE(search.searchDataSource().empty());
  EXPECT_TRUE(ui_->screenshot(screenshotPath("server-messages-search.png")));
}

}  // namespace server_messages_test
