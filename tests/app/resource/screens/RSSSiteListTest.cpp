/*
 * Runs the source list screen against a scripted web service and the subscription store, from the
 * first page through paging, searching, subscribing and leaving. The fixture creates the store's
 * table and registers the screen makers; open() then builds the screen by name, pushes it and
 * waits for the first answer. Answers have to be scripted before open(), because opening already
 * sends the request. After that the tests call the table, cell and picker callbacks directly in
 * place of touches, and check the recorded requests, the posted notifications, the toast text and
 * the store.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "app/resource/data/store/rssSqlite.h"
#include "app/resource/screens/MoveToFolderViewController.h"
#include "app/resource/screens/RSSSiteListViewController.h"
#include "app/resource/screens/ResourceScreens.h"
#include "app/resource/data/records/RSSSiteListRequest.h"
#include "app/resource/data/records/rssSiteInfo.h"
#include "app/webapp/screens/FunctionAccessGate.h"
#include "app/widgets/UIMyTableView.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "tests/app/webapp/screens/ListScreenFixture.h"
#include "tests/support/ScreenshotPath.h"

namespace {

constexpr const char* kCataRes = "/apis/scribe/getScribeCataRes";
constexpr const char* kNpSearch = "/apis/scribe/getScribeNpSearch";

// A newspaper page ("msg"."list" of "rzid"/"npName"), "pageCount" left out when 0.
Json newspapers(int first, int count, int pageCount) {
  Json list = Json::array();
  // Ids run from first to first + count - 1, so newspapers(25, 3, 2) holds 25, 26 and 27.
  for (int i = first; i < first + count; ++i)
    list.push_back({{"rzid", std::to_string(i)}, {"npName", "报" + std::to_string(i)}, {"cover", ""}});
  // "allCount" is the size of this one page, not of the whole list: the first of two pages says 24
  // although 27 papers follow in all.
  Json msg{{"allCount", count}, {"list", list}};
  if (pageCount > 0) msg["pageCount"] = pageCount;
  return {{"result", 1}, {"msg", msg}};
}

// A web reading category page ("channelList"), without a page count.
Json channels(int first, int count) {
  // A count of 0 gives an empty "channelList", which is still a well-formed page.
  Json list = Json::array();
  for (int i = first; i < first + count; ++i)
    list.push_back({{"uuid", "c" + std::to_string(i)}, {"channel", "源" + std::to_string(i)}, {"cataid", 7}});
  return {{"channelList", list}};
}

class RSSSiteListTest : public ListScreenFixture {
 protected:
  void SetUp() override {
    ListScreenFixture::SetUp();
    rssSqlite().createRssSiteSubscription();
    ResourceScreens::install();
  }
  void TearDown() override {
    // The fixture's own reference goes before the base is torn down. The makers sit in a registry
    // outside the fixture, so they are taken out again and do not reach the next test.
    list.reset();
    ScreenMakers::removeMaker(RSSSiteListRequest::kScreen);
    ScreenMakers::removeMaker(MoveToFolderRequest::kScreen);
    ListScreenFixture::TearDown();
  }
  // Opens the list by its name, as the markets and the searches do, and waits for `path`.
  void open(const Json& arguments, const char* path, size_t requests = 1) {
    list = std::dynamic_pointer_cast<RSSSiteListViewController>(
        ScreenMakers::make(RSSSiteListRequest::kScreen, arguments));
    ASSERT_NE(list, nullptr);
    push(list);
    waitFor(path, requests);
  }
  // `requests` is the total for the path since the test began, not the number of new ones: after
  // open() the first pull waits for 2, the next for 3. ASSERT needs a function returning void, so
  // this and open() return nothing.
  void waitFor(const char* path, size_t requests) {
    // A null path is for a test that expects no request or does its own waiting.
    if (!path) return;
    // The request is awaited before isFetching(), since a list whose fetch has not begun yet would
    // pass the second check at once.
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return service.requestCount(path) >= requests; }, 10));
    ASSERT_TRUE(RunLoop::main().runUntil([this] { return !list->isFetching(); }, 10));
    settle();
  }
  void pullUp() { list->DidPullUpTriggerRefreshInTableView(list->listWidget().tableView()); }
  int64_t rows() { return list->numberOfRowsInSection(list->listWidget().tableView(), 0); }
  long postedCount(const std::string& name) const {
    // Held in a local so that begin() and end() belong to the same vector.
    const auto names = postedNames();
    return std::count(names.begin(), names.end(), name);
  }
  bool stored(const std::string& uuid) {
    return rssSqlite().rssExist(uuid, rssSqlite::kSourceTable, "siteUUID");
  }

  // Null until open(). The navigation stack holds the screen too, so resetting this alone does not
  // release a pushed one.
  std::shared_ptr<RSSSiteListViewController> list;
};

TEST_F(RSSSiteListTest, AnAreasNewspapersComeInPagesOf24UntilThePageCount) {
  // Page 1 brings ids 1 to 24 and any other page 25 to 27, so two pages make 24 + 3 = 27 rows.
  service.on(kCataRes, [](const FakeService::Request& request) {
    return FakeService::jsonAnswer(request.queryValue("cpage") == "1" ? newspapers(1, 24, 2) : newspapers(25, 3, 2));
  });
  open({{"cateType", 1}, {"areaId", "27"}, {"cataName", "青川"}}, kCataRes);

  const auto first = service.lastRequest(kCataRes);
  // With "cateType" 1 the request asks for "np", and the "areaId" given to open() travels as
  // "cataid".
  EXPECT_EQ(first.queryValue("st"), "np");
  EXPECT_EQ(first.queryValue("cataid"), "27");
  EXPECT_EQ(first.queryValue("cpage"), "1");
  EXPECT_EQ(first.queryValue("pagesize"), "24");
  EXPECT_EQ(first.queryValue("type"), "ios");
  EXPECT_EQ(rows(), 24);
  EXPECT_EQ(list->totalResultPages(), 2);
  EXPECT_FALSE(list->hasLoadAllData());
  EXPECT_FALSE(list->spinner().isAnimating());

  pullUp();
  waitFor(kCataRes, 2);
  EXPECT_EQ(service.lastRequest(kCataRes).queryValue("cpage"), "2");
  EXPECT_EQ(rows(), 27);
  // The last row being 27 shows that page 2 was appended behind page 1 and did not replace it.
  EXPECT_EQ(list->sitesArray().back()->siteUUID, "27");
  EXPECT_TRUE(list->hasLoadAllData());

  pullUp();
  // No third request is expected, so waitFor() would run into its time limit; settling gives a
  // wrong one the chance to show up.
  settle();
  EXPECT_EQ(service.requestCount(kCataRes), 2u) << "the last page was there";
}

TEST_F(RSSSiteListTest, WithoutAPageCountOneMorePageIsOnOfferAndAnEmptyOneIsAskedForAgain) {
  service.on(kCataRes, [](const FakeService::Request& request) {
    return FakeService::jsonAnswer(request.queryValue("cpage") == "1" ? channels(1, 5) : channels(0, 0));
  });
  open({{"cateType", 0}, {"cataID", "7"}, {"cataName", "资讯"}}, kCataRes);
  // "cateType" 0 asks for "rss" and takes its "cataid" from "cataID", not from "areaId".
  EXPECT_EQ(service.lastRequest(kCataRes).queryValue("st"), "rss");
  EXPECT_EQ(service.lastRequest(kCataRes).queryValue("cataid"), "7");
  EXPECT_EQ(rows(), 5);
  // With no count in the answer, a page that brought rows puts the total one above itself: page 1
  // was loaded, so 2.
  EXPECT_EQ(list->totalResultPages(), 2);
  EXPECT_FALSE(list->hasLoadAllData());

  pullUp();
  waitFor(kCataRes, 2);
  EXPECT_EQ(service.lastRequest(kCataRes).queryValue("cpage"), "2");
  EXPECT_EQ(rows(), 5) << "an empty page leaves the list";
  // The index moves on with a page that brought rows. It stays at 1 here, so the next pull asks
  // for 1 + 1 = 2 again.
  EXPECT_EQ(list->currentResultPageIndex(), 1);

  pullUp();
  waitFor(kCataRes, 3);
  EXPECT_EQ(service.lastRequest(kCataRes).queryValue("cpage"), "2") << "the same page again";
}

TEST_F(RSSSiteListTest, ASearchSendsItsWordsAsOneValueAndAnEmptyAnswerSaysNothingWasFound) {
  service.onJson(kNpSearch, {{"result", 1}, {"msg", {{"allCount", 0}, {"list", Json::array()}}}});
  open({{"cateType", 9}, {"cataName", "报纸搜索"}, {"searchWords", "青川 a&b=c"}}, kNpSearch);
  const auto request = service.lastRequest(kNpSearch);
  EXPECT_EQ(request.queryValue("sw"), "青川 a&b=c");
  // Words put into the address unescaped would break at the "&" and leave a parameter "b" with the
  // value "c".
  EXPECT_EQ(request.queryValue("b"), "");
  EXPECT_EQ(request.queryValue("cataid"), "");
  EXPECT_EQ(rows(), 0);
  // An empty first page ends the list and shows the text, while an empty later page leaves it open
  // for another try.
  EXPECT_TRUE(list->hasLoadAllData());
  EXPECT_EQ(hintOf(&list->messageView()), RSSSiteListViewController::kNothingFoundText);
}

TEST_F(RSSSiteListTest, AnUnknownKindFetchesNothing) {
  EXPECT_EQ(RSSSiteListViewController::listKindOf(5).path, nullptr);
  // The null path keeps open() from waiting for a request that this kind has no address for.
  open({{"cateType", 5}, {"cataName", "其他"}}, nullptr);
  ASSERT_TRUE(RunLoop::main().runUntil([this] { return !list->isFetching(); }, 10));
  settle();
  EXPECT_TRUE(service.requests().empty());
  EXPECT_EQ(list->pageAddress(1), "");
  EXPECT_EQ(rows(), 0);
  EXPECT_TRUE(list->hasLoadAllData());
  EXPECT_FALSE(list->spinner().isAnimating());
}

TEST_F(RSSSiteListTest, SubscribingPicksAFolderStoresTheSourceOnceAndUnsubscribingForgetsIt) {
  service.on(kCataRes, [](const FakeService::Request&) { return FakeService::jsonAnswer(newspapers(1, 2, 1)); });
  open({{"cateType", 1}, {"areaId", "27"}, {"cataName", "青川"}}, kCataRes);
  auto site = list->sitesArray().front();

  // The press leads to the folder picker. The source is stored once the picker reports a folder,
  // which the test does itself below with folder 0.
  list->collectionButtonPressedInRssSiteListCell(ResModel(site));
  settle();
  // The navigation stack owns the picker, so this plain pointer may be used until the pop below
  // and not after it.
  auto* picker = dynamic_cast<MoveToFolderViewController*>(nav->topViewController());
  ASSERT_NE(picker, nullptr) << "the folder picker";
  list->moveToFolderViewDidTriggerMoveEventWithParentFid(*picker, 0);
  nav->popToViewController(list.get(), false);
  settle();
  EXPECT_TRUE(stored("1"));
  EXPECT_FALSE(stored("2"));
  EXPECT_EQ(hintOf(&list->messageView()), RSSSiteListViewController::kSubscribedText);
  EXPECT_EQ(postedCount("didAddRssSite"), 1);
  EXPECT_EQ(site->cateIdStr, "") << "an area is no category";

  // The row shows it subscribed.
  list->cellForRowAtIndexPath(list->listWidget().tableView(), NSIndexPath::indexPathForRow(0, 0));
  // `site` is the very record the list holds, so the state behind the row can be read from it.
  EXPECT_EQ(site->siteState, 1);

  // Called directly, this skips the login check and the picker and reaches the store with an id it
  // already has.
  list->addToRssSubscription(site);
  settle();
  EXPECT_EQ(hintOf(&list->messageView()), RSSSiteListViewController::kSubscribeFailedText);
  EXPECT_EQ(postedCount("didAddRssSite"), 1) << "not sent twice";

  list->removeFromCollectionInRssSiteListCell(ResModel(site));
  // No settling before this check: the row is gone from the store as soon as the call returns.
  EXPECT_FALSE(stored("1"));
  EXPECT_EQ(postedNames().back(), "didRemoveRssSite");
}

TEST_F(RSSSiteListTest, AGuestIsAskedToLogInBeforeSubscribing) {
  service.on(kCataRes, [](const FakeService::Request&) { return FakeService::jsonAnswer(newspapers(1, 1, 1)); });
  logIn(0);
  open({{"cateType", 1}, {"areaId", "27"}, {"cataName", "青川"}}, kCataRes);
  list->collectionButtonPressedInRssSiteListCell(ResModel(list->sitesArray().front()));
  settle();
  EXPECT_EQ(nav->topViewController(), list.get()) << "no folder picker";
  EXPECT_EQ(postedNames().back(), "ToPresentUserLoginComponent");
  EXPECT_FALSE(stored("1"));
}

TEST_F(RSSSiteListTest, AStoredUserIsLoggedInAgainFirstAndA601OrARunningLoginIsNot) {
  service.on(kCataRes, [](const FakeService::Request&) { return FakeService::jsonAnswer(newspapers(1, 1, 1)); });
  // Scripted from the start, so the two counts of 0 below mean that no login was tried, not that
  // none could be answered.
  service.onJson("/apis/login/userLogin.do",
                 Json{{"result", 1}, {"msg", {{"uid", "u1"}, {"uname", "li"}, {"loginId", 0}}}});
  // The user's data stays and only the login flag drops, which sets this case apart from the
  // guest's logIn(0).
  AppState::shared().updateUserInfor([](User_Infor& user) { user.bLogin = false; });
  open({{"cateType", 1}, {"areaId", "27"}, {"cataName", "青川"}}, kCataRes);
  const ResModel first(list->sitesArray().front());

  // A login running: a toast, nothing else.
  AppState::shared().updateUserInfor([](User_Infor& user) { user.loginStatus = 1; });
  list->collectionButtonPressedInRssSiteListCell(first);
  settle();
  EXPECT_EQ(hintOf(&list->messageView()), FunctionAccessGate::kLoggingInText);
  EXPECT_EQ(service.requestCount("/apis/login/userLogin.do"), 0u);
  EXPECT_EQ(nav->topViewController(), list.get());

  // The last login ended with 601: straight to the login screen.
  AppState::shared().updateUserInfor([](User_Infor& user) {
    // Back to 0, so that no login counts as running and the 601 alone decides.
    user.loginStatus = 0;
    user.errorCode = 601;
  });
  // Emptied so that the exact comparison below covers this press alone.
  posted.clear();
  list->collectionButtonPressedInRssSiteListCell(first);
  settle();
  EXPECT_EQ(postedNames(), std::vector<std::string>{"ToPresentUserLoginComponent"});
  EXPECT_EQ(service.requestCount("/apis/login/userLogin.do"), 0u);

  // A refused re-login: "登录失败！".
  AppState::shared().updateUserInfor([](User_Infor& user) { user.errorCode = 0; });
  service.onText("/apis/login/userLogin.do", "", 500);
  list->collectionButtonPressedInRssSiteListCell(first);
  // Checked without settling: the toast for the running login is up before the refusal arrives and
  // replaces it.
  EXPECT_EQ(hintOf(&list->messageView()), FunctionAccessGate::kLoggingInText);
  ASSERT_TRUE(RunLoop::main().runUntil([this] { return hintOf(&list->messageView()) == "登录失败！"; }, 10));
  EXPECT_EQ(nav->topViewController(), list.get());

  // An accepted one opens the folder picker.
  service.onJson("/apis/login/userLogin.do",
                 Json{{"result", 1}, {"msg", {{"uid", "u1"}, {"uname", "li"}, {"loginId", 0}}}});
  list->collectionButtonPressedInRssSiteListCell(first);
  ASSERT_TRUE(RunLoop::main().runUntil(
      [this] { return dynamic_cast<MoveToFolderViewController*>(nav->topViewController()) != nullptr; }, 10));
  EXPECT_TRUE(AppState::shared().userInfor()->bLogin);
  // One refused and one accepted attempt; the first two presses sent none.
  EXPECT_EQ(service.requestCount("/apis/login/userLogin.do"), 2u);
}

TEST_F(RSSSiteListTest, AStoreThatGotTheSourceMeanwhileRefusesItAfterTheFolderChoice) {
  service.on(kCataRes, [](const FakeService::Request&) { return FakeService::jsonAnswer(newspapers(1, 1, 1)); });
  open({{"cateType", 1}, {"areaId", "27"}, {"cataName", "青川"}}, kCataRes);
  auto site = list->sitesArray().front();
  list->collectionButtonPressedInRssSiteListCell(ResModel(site));
  settle();
  auto* picker = dynamic_cast<MoveToFolderViewController*>(nav->topViewController());
  ASSERT_NE(picker, nullptr);
  // A copy with the same siteUUID, so the store gets the source without the list's own record
  // being touched.
  rssSiteInfo other = *site;  // another screen subscribes it meanwhile
  rssSqlite().addToRssSiteSubscription(other);
  // Emptied after the other subscription, so the count below covers what the folder choice posts.
  posted.clear();
  list->moveToFolderViewDidTriggerMoveEventWithParentFid(*picker, 0);
  settle();
  EXPECT_EQ(hintOf(&list->messageView()), RSSSiteListViewController::kSubscribeFailedText);
  EXPECT_EQ(postedCount("didAddRssSite"), 0);
}

TEST_F(RSSSiteListTest, UnsubscribingASourceTheStoreDoesNotHoldStillTellsTheOthers) {
  service.on(kCataRes, [](const FakeService::Request&) { return FakeService::jsonAnswer(newspapers(1, 1, 1)); });
  open({{"cateType", 1}, {"areaId", "27"}, {"cataName", "青川"}}, kCataRes);
  posted.clear();
  list->removeFromCollectionInRssSiteListCell(ResModel(list->sitesArray().front()));
  EXPECT_EQ(postedNames(), std::vector<std::string>{"didRemoveRssSite"});
  EXPECT_EQ(hintOf(&list->messageView()), "") << "no toast";
}

TEST_F(RSSSiteListTest, AMalformedAnswerIsAnEmptyPageAskedForAgain) {
  const std::vector<std::string> bodies = {
      R"({"result":1})",                                                   // no list
      R"({"result":1,"msg":{"allCount":2,"list":[1,"x"]}})",            // not objects
      R"({"result":1,"msg":{"allCount":1,"pageCount":"two","list":[]}})",  // a count as text
      "not json",
  };
  // The answers follow the request number: 0 is a good page 1, 1 to 4 are the four bodies, and
  // from 5 on comes a good page 2. The handler holds `index` and `bodies` by reference, so both
  // must live as long as requests can arrive.
  size_t index = 0;
  service.on(kCataRes, [&](const FakeService::Request&) {
    FakeService::Answer answer;
    if (index == 0) {
      // A count of 3 keeps further pages on offer, so a malformed page 2 cannot be taken for the
      // end of the list.
      answer.body = newspapers(1, 1, 3).dump();
    } else if (index <= bodies.size()) {
      answer.body = bodies[index - 1];
    } else {
      answer.body = newspapers(2, 1, 3).dump();
    }
    ++index;
    return answer;
  });
  open({{"cateType", 1}, {"areaId", "27"}, {"cataName", "青川"}}, kCataRes);
  ASSERT_EQ(rows(), 1);
  for (size_t i = 0; i < bodies.size(); ++i) {
    SCOPED_TRACE(bodies[i]);
    pullUp();
    // Opening was request 1, so body 0 answers request 2 and body 3 request 5.
    waitFor(kCataRes, i + 2);
    EXPECT_EQ(service.lastRequest(kCataRes).queryValue("cpage"), "2");
    EXPECT_EQ(rows(), 1);
    EXPECT_FALSE(list->spinner().isAnimating());
    EXPECT_EQ(list->currentResultPageIndex(), 1);
    EXPECT_FALSE(list->hasLoadAllData());
  }
  pullUp();
  // The sixth request, 4 + 2, gets the good page, and its one row joins the first.
  waitFor(kCataRes, bodies.size() + 2);
  EXPECT_EQ(service.lastRequest(kCataRes).queryValue("cpage"), "2");
  EXPECT_EQ(rows(), 2);
}

TEST_F(RSSSiteListTest, AnAnswerAfterTheListWasLeftIsDropped) {
  // Half a second leaves time to leave the screen between the request and its answer.
  service.on(kCataRes, [](const FakeService::Request&) { return FakeService::jsonAnswer(newspapers(1, 2, 1), 0.5); });
  open({{"cateType", 1}, {"areaId", "27"}, {"cataName", "青川"}}, nullptr);
  ASSERT_TRUE(RunLoop::main().runUntil([this] { return service.requestCount(kCataRes) >= 1; }, 10));
  // Watches the screen without keeping it alive. Once the stack and the fixture let go, expiry
  // shows that the pending fetch does not hold it either.
  std::weak_ptr<RSSSiteListViewController> gone = list;
  nav->popToRootViewControllerAnimated(false);
  list.reset();
  settle();
  EXPECT_TRUE(gone.expired());
  // The condition is never true, so the loop runs its full second, past the answer's half second,
  // with the screen already gone.
  RunLoop::main().runUntil([] { return false; }, 1.0);
  settle();
  EXPECT_TRUE(gone.expired());
}

}  // namespace

namespace {

TEST_F(RSSSiteListTest, Screenshot) {
  service.on(kCataRes, [](const FakeService::Request&) { return FakeService::jsonAnswer(newspapers(1, 4, 2)); });
  // Paper 2 is stored before the list opens, so the picture has a subscribed row among
  // unsubscribed ones.
  rssSiteInfo subscribed;
  subscribed.siteUUID = "2";
  subscribed.siteName = "报2";
  rssSqlite().addToRssSiteSubscription(subscribed);
  open({{"cateType", 1}, {"areaId", "27"}, {"cataName", "青川"}}, kCataRes);
  list->listWidget().reloadData();
  settle(1);
  EXPECT_TRUE(ui->screenshot(screenshotPath("source-market-list.png")));
}

}  // namespace
