/*
 * Checks the screen that lists another person's subscriptions: which rows it shows, when it loads
 * at all, and what a tap on a row, an add button or a counts badge leads to. Three fake endpoints
 * answer with the list, the rights check and the petal counts, each from fixture members that a
 * test may change between requests. open() waits for the list only; the rights check and the
 * counts have their own busy flags, which tapRow() and the petal test wait for. Results are read
 * from the listed rows, the navigation stack, the hint and the recorded requests and
 * notifications.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/resource/data/store/rssSqlite.h"
#include "app/petal/data/PetalApi.h"
#include "app/petal/screens/PetalResultView.h"
#include "app/resource/data/records/PetalInfo.h"
#include "app/resource/screens/MoveToFolderViewController.h"
#include "app/resource/data/ResSync.h"
#include "app/resource/data/records/QMResInfo.h"
#include "app/subscriptions/screens/mine/SubscriptionScreens.h"
#include "app/subscriptions/screens/mine/UserBookShelfViewController.h"
#include "app/subscriptions/screens/mine/UserSubscribedResViewController.h"
#include "app/webapp/screens/WebAppViewController.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UITableView.h"
#include "app/resource/data/records/FolderInfor.h"
#include "tests/app/subscriptions/screens/FolderScreensInstalled.h"
#include "app/subscriptions/screens/folders/UserResInFolderViewController.h"
#include "tests/app/subscriptions/screens/OtherSubsystemScreens.h"
#include "tests/app/webapp/screens/ListScreenFixture.h"
#include "tests/support/ScreenshotPath.h"

namespace {

constexpr const char* kList = ResSync::kGetSubscribeByUidPath;
constexpr const char* kRights = UserSubscribedResViewController::kRightsPath;

// The other fields are derived from the key: "song" gets the aid "a-song" and the appid
// "topic-song". A later test looks the stored topic up by that aid.
Json topic(const std::string& key, const std::string& name, int64_t top = 0, int64_t folder = -1) {
  Json entry{{"key", key},
             {"cataid", QMResInfo::kCateSpecialTopic},
             {"topsign", top},
             {"content",
              {{"aid", "a-" + key}, {"appid", "topic-" + key}, {"appname", name}, {"available", "1"},
               {"appurl", "http://127.0.0.1:1/topics/" + key}}}};
  // A folder of -1 leaves cfid out altogether, which makes the entry a top-level one.
  if (folder != -1) entry["cfid"] = folder;
  return entry;
}

// Another person's list: fixed and pinned rows, a folder with three rows, the
// bookshelf app and two top-level topics.
Json personsList() {
  // Each of the three lists holds one entry with cfid 5, so the folder has to collect its rows
  // from all of them. Of the top-level entries only those in channelList are expected on the
  // screen: 5, shelf, song and notes.
  return Json{{"result", 1},
              {"fixChannelList", {topic("fixed", "单位固定", 2), topic("fixed-in", "夹中固定", 2, 5)}},
              {"topsignChannelList", {topic("pinned", "置顶专题", 1), topic("pinned-in", "夹中置顶", 1, 5)}},
              {"channelList",
               {{{"key", "5"}, {"cataid", QMResInfo::kCateUserFolder}, {"content", {{"cfid", 5}, {"folderName", "诗词"}}}},
                {{"key", "shelf"},
                 {"cataid", "0"},
                 {"content", {{"aid", "8"}, {"appid", "rodaz"}, {"appname", "书架"}, {"available", "1"}, {"appurl", "http://127.0.0.1:1/shelf"}}}},
                topic("song", "宋词选读"), topic("notes", "读书札记"), topic("plain-in", "夹中专题", 0, 5)}}};
}

class UserSubscribedResViewTest : public ListScreenFixture {
 protected:
  // As members these two exist before SetUp runs and outlast TearDown.
  OtherSubsystemScreens otherScreens;
  FolderScreensInstalled folderScreens;
  void SetUp() override {
    ListScreenFixture::SetUp();
    SubscriptionScreens::install();
    service.on(kList, [this](const FakeService::Request&) {
      FakeService::Answer answer;
      answer.contentType = "application/json";
      answer.status = listStatus;
      answer.body = listBody;
      return answer;
    });
    service.on(PetalApi::kRecDatasCntsPath, [this](const FakeService::Request&) {
      FakeService::Answer answer;
      answer.contentType = "application/json";
      answer.status = petalStatus;
      answer.body = petalBody;
      return answer;
    });
    // Only the key "notes" is ever refused; other rows are allowed, whatever the refused members
    // hold. The delay applies to both.
    service.on(kRights, [this](const FakeService::Request& request) {
      FakeService::Answer answer;
      answer.contentType = "application/json";
      answer.delaySeconds = rightsDelay;
      const bool refused = request.queryValue("key") == "notes";
      answer.status = refused ? refusedStatus : 200;
      answer.body = refused ? refusedBody : R"({"result":1})";
      return answer;
    });
  }
  void TearDown() override {
    screen.reset();
    ListScreenFixture::TearDown();
  }
  void open(const Json& arguments = Json{{"showUserName", "周以宁"}, {"showUserUID", "80003"}}) {
    screen = std::dynamic_pointer_cast<UserSubscribedResViewController>(
        ScreenMakers::make(UserSubscribedResViewController::kScreenName, arguments));
    ASSERT_NE(screen, nullptr);
    push(screen);
    // When the screen sends no request, as for a guest, it is not loading and this returns without
    // waiting for an answer.
    RunLoop::main().runUntil([this] { return !screen->isLoading(); }, 10);
    settle();
  }
  std::vector<std::string> rowKeys() const {
    std::vector<std::string> keys;
    for (const auto& res : screen->listedRows()) keys.push_back(res->resUID);
    return keys;
  }
  // Null when no listed row has the key. The record is shared with the screen, so changes the
  // screen makes to it are visible here.
  std::shared_ptr<QMResInfo> row(const std::string& key) const {
    for (const auto& res : screen->listedRows())
      if (res->resUID == key) return res;
    return nullptr;
  }
  // Taps a row and waits for the rights check's answer.
  void tapRow(const std::string& key) {
    const auto& rows = screen->listedRows();
    // Looks the row up by key instead of a fixed index, so tests do not depend on positions. An
    // unknown key runs the index to the end of the list and fails the check below, which prints
    // the key.
    int64_t index = 0;
    while (index < static_cast<int64_t>(rows.size()) && rows[static_cast<size_t>(index)]->resUID != key) ++index;
    ASSERT_LT(index, static_cast<int64_t>(rows.size())) << key;
    screen->didSelectRowAtIndexPath(screen->listTableView()->tableView(), NSIndexPath::indexPathForRow(index, 0));
    ASSERT_TRUE(RunLoop::main().runUntil([this] { return !screen->isCheckingRights(); }, 10));
    // The pause after the rights check lets the push of the new page finish before the caller
    // looks at the top of the stack.
    settle(0.6);
  }
  size_t listRequests() const { return service.requestsTo(kList).size(); }

  int listStatus = 200;
  std::string listBody = personsList().dump();
  int refusedStatus = 200;
  std::string refusedBody = R"({"result":0,"errorMsg":"该专题仅对周以宁的好友开放"})";
  double rightsDelay = 0;
  int petalStatus = 200;
  // "gone" matches no listed row and "song" has no record, so the test covers both a surplus and a
  // missing entry.
  std::string petalBody =
      R"({"result":1,"data":{"notes":{"praiseCount":7,"readCount":40,"subCount":3},"gone":{"praiseCount":1}}})";
  std::shared_ptr<UserSubscribedResViewController> screen;
};

TEST_F(UserSubscribedResViewTest, OnlyTheOrdinaryTopLevelRowsShowAndTheFolderTakesItsOwnInOrder) {
  open();
  ASSERT_EQ(listRequests(), 1u);
  EXPECT_EQ(service.lastRequest(kList).queryValue("uid"), "80003");
  EXPECT_EQ(screen->titleBar()->title(), "周以宁的订阅");
  // The name's part of the title opens the person's page.
  ASSERT_NE(screen->nameButton(), nullptr);
  // The button covers only the name, not the words after it. The title is centred and narrower
  // than 200, so the name starts to the right of a centred box of that width; in a view 320 wide
  // the box would start at 60.
  const CGRect name = screen->nameButton()->frame();
  EXPECT_GT(name.size.width, 0);
  EXPECT_LT(name.size.width, 200);
  EXPECT_GT(name.origin.x, (screen->view()->bounds().size.width - 200) / 2) << "it starts where the centred title does";
  screen->nameButton()->sendActionsForControlEvents(UIControlEventTouchUpInside);
  settle(0.6);
  ASSERT_EQ(topStubName(), UserSubscribedResViewController::kUserPage);
  const Json page = stubsNamed(UserSubscribedResViewController::kUserPage).back().arguments;
  EXPECT_EQ(page["userUUID"], "80003");
  EXPECT_EQ(page["isSelfInfo"], false);
  nav->popToViewController(screen.get(), false);
  settle();
  // "fixed" and "pinned" are absent although they are top-level rows, and the three rows of folder
  // 5 are absent because they belong inside it.
  EXPECT_EQ(rowKeys(), (std::vector<std::string>{"5", "shelf", "song", "notes"}));
  std::vector<std::string> inFolder;
  // The flags are asked for from highest to lowest: 2 for the fixed rows, 1 for the pinned ones, 0
  // for the ordinary ones. The second argument is the folder's id.
  for (int64_t flag : {2, 1, 0})
    for (const auto& res : screen->arrListDataWithTopSignFlag(flag, 5)) inFolder.push_back(res->resUID);
  EXPECT_EQ(inFolder, (std::vector<std::string>{"fixed-in", "pinned-in", "plain-in"}));
  UITableView& table = screen->listTableView()->tableView();
  EXPECT_EQ(table.numberOfRowsInSection(0), 4);
  EXPECT_EQ(table.rectForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)).size.height, 55) << "a folder";
  EXPECT_EQ(table.rectForRowAtIndexPath(NSIndexPath::indexPathForRow(1, 0)).size.height, 55) << "the bookshelf";
  EXPECT_EQ(table.rectForRowAtIndexPath(NSIndexPath::indexPathForRow(2, 0)).size.height, 65);
  settle(1.5);
  ui->screenshot(screenshotPath("other-user-list.png"));

  // Coming back from a pushed page does not load again; a failure keeps the rows.
  nav->pushViewController(std::make_shared<UIViewController>(), false);
  // Covering and uncovering the screen makes it appear a second time; the count of requests must
  // stay at one.
  settle();
  nav->popViewControllerAnimated(false);
  settle();
  EXPECT_EQ(listRequests(), 1u);
  // The handler reads these at the next request, so the second load fails while the first one's
  // rows are on display.
  listStatus = 500;
  listBody = "";
  screen->sync();
  RunLoop::main().runUntil([this] { return !screen->isLoading(); }, 10);
  settle();
  EXPECT_EQ(hintOf(screen->messageView()), "未知网络错误!");
  // The four rows from the first load survive the failed one.
  EXPECT_EQ(rowKeys().size(), 4u);
}

TEST_F(UserSubscribedResViewTest, TheTitleTheVisitorAndTheAnswerDecideWhatLoads) {
  struct Case {
    const char* what;
    Json arguments;
    int64_t userType;
    int network;
    std::string body;
    size_t requests;
    const char* title;
    const char* hint;
    size_t rows;
  };
  const Json zhou{{"showUserName", "周以宁"}, {"showUserUID", "80003"}};
  // A guest, a missing network and a missing uid stop before any request and show no hint. A
  // refusal and a body that is not JSON each cost one request and end with the same general text,
  // so the service's own errorMsg is not shown here. A result of 1 without lists is a success with
  // no rows.
  const Case cases[] = {
      {"special topics", {{"showUserName", "周以宁"}, {"showUserUID", "80003"}, {"dataType", 1}}, 1, 1,
       personsList().dump(), 1, "周以宁的专题", "", 4},
      {"a guest", zhou, 0, 1, personsList().dump(), 0, "周以宁的订阅", "", 0},
      {"no network", zhou, 1, 0, personsList().dump(), 0, "周以宁的订阅", "", 0},
      {"no uid", {{"showUserName", "周以宁"}}, 1, 1, personsList().dump(), 0, "周以宁的订阅", "", 0},
      {"refused", zhou, 1, 1, R"({"result":0,"errorMsg":"对方没有公开订阅"})", 1, "周以宁的订阅", "未知网络错误!", 0},
      {"no JSON", zhou, 1, 1, "<html>", 1, "周以宁的订阅", "未知网络错误!", 0},
      {"no lists", zhou, 1, 1, R"({"result":1})", 1, "周以宁的订阅", "", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The count of requests is compared per case, so the earlier ones are cleared first.
    service.clearRequests();
    // The login state and the network are set before open(), because they decide whether the
    // screen loads at all.
    logIn(c.userType);
    setNetwork(c.network);
    listBody = c.body;
    open(c.arguments);
    EXPECT_EQ(listRequests(), c.requests);
    EXPECT_EQ(screen->titleBar()->title(), c.title);
    EXPECT_EQ(hintOf(screen->messageView()), c.hint);
    EXPECT_EQ(screen->listedRows().size(), c.rows);
    nav->popToRootViewControllerAnimated(false);
    // Long enough for the hint to fade before the next case reads the message view.
    settle(2.5);
  }
  open({{"showUserUID", "80003"}});
  EXPECT_EQ(screen->nameButton(), nullptr) << "no name, no tappable name";
}

TEST_F(UserSubscribedResViewTest, ARowOpensOnlyAfterTheRightsCheckAndTheShelfIsThePersons) {
  open();
  // The bookshelf app opens the shown person's shelf, not the visitor's.
  tapRow("shelf");
  // The check carries the row's own category and key, here "0" and "shelf".
  const auto rights = service.lastRequest(kRights);
  EXPECT_EQ(rights.queryValue("cataid"), "0");
  EXPECT_EQ(rights.queryValue("key"), "shelf");
  EXPECT_FALSE(rights.queryValue("token").empty()) << "signed";
  auto* shelf = dynamic_cast<UserBookShelfViewController*>(nav->topViewController());
  ASSERT_NE(shelf, nullptr);
  EXPECT_EQ(shelf->showUserUID(), "80003");
  EXPECT_EQ(shelf->showUserName(), "周以宁");
  nav->popToViewController(screen.get(), false);
  settle();

  // An allowed topic opens its page; a folder opens the person's folder with its rows.
  tapRow("song");
  auto* page = dynamic_cast<WebAppViewController*>(nav->topViewController());
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->options().appHomeLink(), "http://127.0.0.1:1/topics/song");
  nav->popToViewController(screen.get(), false);
  settle();
  tapRow("5");
  auto* folder = dynamic_cast<UserResInFolderViewController*>(nav->topViewController());
  ASSERT_NE(folder, nullptr);
  EXPECT_EQ(folder->folderInfo()->cfid, 5);
  EXPECT_EQ(folder->showUserUID(), "80003");
  std::vector<std::string> inFolder;
  // The folder screen repeats the order seen on the list screen, although the entries came from
  // three separate lists.
  for (const auto& res : folder->listedRows()) inFolder.push_back(res->resUID);
  EXPECT_EQ(inFolder, (std::vector<std::string>{"fixed-in", "pinned-in", "plain-in"})) << "fixed, pinned, then ordinary";
  nav->popToViewController(screen.get(), false);
  settle();

  // Refusals: the service's text, else the stock one.
  struct Refusal {
    int status;
    const char* body;
    const char* shown;
  };
  // The service's text is shown only when a readable answer brings one. The third case has a body
  // that says 1 under a status of 500, so the status has to be looked at as well as the result.
  // The last one cannot be parsed and falls back to the stock text.
  for (const auto& r : {Refusal{200, R"({"result":0,"errorMsg":"该专题仅对周以宁的好友开放"})", "该专题仅对周以宁的好友开放"},
                        Refusal{200, R"({"result":0})", "获取资源信息失败!"},
                        Refusal{500, R"({"result":1})", "获取资源信息失败!"},
                        Refusal{200, "not json", "获取资源信息失败!"}}) {
    // Only the answer for "notes" uses these two, which is why that row is tapped.
    refusedStatus = r.status;
    refusedBody = r.body;
    tapRow("notes");
    // The row must not open: the list itself is still on top.
    EXPECT_EQ(nav->topViewController(), screen.get()) << r.body;
    EXPECT_EQ(hintOf(screen->messageView()), r.shown) << r.body;
    settle(2.5);
  }
  ui->screenshot(screenshotPath("other-user-refused.png"));
}

TEST_F(UserSubscribedResViewTest, AnAnswerAfterLeavingOpensNothing) {
  open();
  // Set after open() and before the tap, so the answer is still under way when the screen is left.
  rightsDelay = 0.5;
  const auto& rows = screen->listedRows();
  screen->didSelectRowAtIndexPath(screen->listTableView()->tableView(), NSIndexPath::indexPathForRow(2, 0));
  // Confirms that index 2 is the song, a row the service allows. The page must therefore stay
  // closed because the screen was left, not because the check was refused.
  ASSERT_EQ(rows[2]->resUID, "song");
  screen->triggerGoBack();
  // The fixture still holds the screen after it has left the stack, so its flag can be waited for.
  // Without this wait the test could finish before the answer arrives and prove nothing.
  ASSERT_TRUE(RunLoop::main().runUntil([this] { return !screen->isCheckingRights(); }, 10));
  settle(0.6);
  EXPECT_EQ(nav->topViewController(), root.get());
  // Only the root is left: neither the list nor a late page is on the stack.
  EXPECT_EQ(nav->viewControllers().size(), 1u);
}

TEST_F(UserSubscribedResViewTest, ATopicIsSubscribedOnceIntoTheChosenFolderAndAGuestIsSentToTheLogin) {
  open();
  const auto song = row("song");
  ASSERT_NE(song, nullptr);
  // The same topic is added twice. The first round stores it; the second finds it already there
  // and must report failure.
  for (const char* expected : {"订阅成功", "订阅失败"}) {
    SCOPED_TRACE(expected);
    // Emptied in each round, so that the notification of the first does not count for the second.
    posted.clear();
    screen->didTriggerAddToEventInCellWithInfo(SubscribedItem(song));
    settle(0.6);
    auto* picker = dynamic_cast<MoveToFolderViewController*>(nav->topViewController());
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->eventType(), 1);
    picker->moveDataToDestinationFid(-1);
    settle(0.6);
    EXPECT_EQ(hintOf(screen->messageView()), expected);
    // didAddRssSite is expected only for the round that stored something; the failed one must post
    // nothing.
    EXPECT_EQ(postedNames(), std::string(expected) == "订阅成功" ? std::vector<std::string>{"didAddRssSite"}
                                                                 : std::vector<std::string>{});
    nav->popToViewController(screen.get(), false);
    settle(2.5);
  }
  // The store is asked for "a-song", the entry's aid, and not for its row key "song".
  EXPECT_TRUE(rssSqlite().rssExist("a-song", rssSqlite::kBoundAppTable, "siteUUID")) << "stored once as a bound app";

  // A guest: the login is asked for; nothing is chosen or stored.
  logIn(0);
  // Cleared after the switch to a guest, so that only what the add button causes is compared.
  posted.clear();
  screen->didTriggerAddToEventInCellWithInfo(SubscribedItem(row("notes")));
  settle(0.6);
  EXPECT_EQ(postedNames(), std::vector<std::string>{"ToPresentUserLoginComponent"});
  // No folder picker was pushed: the request for the login replaces the choice.
  EXPECT_EQ(nav->topViewController(), screen.get());
}

TEST_F(UserSubscribedResViewTest, TheTopicsPetalCountsComeInOneRequestAndATapShowsThem) {
  open();
  // The counts load separately from the list, so the wait in open() does not cover them.
  ASSERT_TRUE(RunLoop::main().runUntil([this] { return !screen->isLoadingPetals(); }, 10));
  settle();
  ASSERT_EQ(service.requestsTo(PetalApi::kRecDatasCntsPath).size(), 1u);
  const auto asked = service.lastRequest(PetalApi::kRecDatasCntsPath);
  // The folder "5" and the bookshelf "shelf" are listed rows too, but they are not special topics
  // and must not be asked about. The trailing comma is part of the expected value.
  EXPECT_EQ(asked.formValue("ids"), "song,notes,") << "the topics only, each followed by a comma";
  EXPECT_EQ(asked.queryValue("cataid"), QMResInfo::kCateSpecialTopic);
  ASSERT_NE(row("notes")->petalInfo, nullptr);
  // Taken from the record under "notes" in petalBody.
  EXPECT_EQ(row("notes")->petalInfo->praiseCount, 7);
  EXPECT_EQ(row("song")->petalInfo, nullptr) << "no record, no badge";
  EXPECT_EQ(row("shelf")->petalInfo, nullptr);

  // A tap on the badge shows the counts under the topic's title.
  screen->didTriggerPetalTapEventInCellWithInfo(SubscribedItem(row("notes")));
  settle();
  // The pop-up is found by its type among the direct children of the screen's view.
  PetalResultView* shown = nullptr;
  for (const auto& child : screen->view()->subviews())
    if (auto* pop = dynamic_cast<PetalResultView*>(child.get())) shown = pop;
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->headerTitle, "读书札记");
  // The pop-up shares the row's record instead of showing a copy.
  EXPECT_EQ(shown->petalInfo, row("notes")->petalInfo);
  shown->close();
  ASSERT_TRUE(RunLoop::main().runUntil([&] {
    // Each check moves the UI on by 0.05, so the fade makes progress while the loop waits.
    ui->advance(0.05);
    return shown->superview() == nullptr;
  }, 10)) << "the pop-up fades out and leaves";

  // A failed or refused request leaves the rows as they were.
  for (const auto& [status, body] : std::vector<std::pair<int, std::string>>{{500, ""}, {200, R"({"result":0})"}}) {
    petalStatus = status;
    petalBody = body;
    // Remembers the record itself, not its numbers: the comparison below fails even if the screen
    // swaps it for a new one with equal counts.
    const auto kept = row("notes")->petalInfo;
    screen->asyncGetPetalInfo();
    ASSERT_TRUE(RunLoop::main().runUntil([this] { return !screen->isLoadingPetals(); }, 10));
    EXPECT_EQ(row("notes")->petalInfo, kept) << status;
  }
}

}  // namespace
