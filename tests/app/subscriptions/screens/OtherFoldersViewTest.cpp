/*
 * Opens the screens that show folders other than the user's own: another person's folder, a market
 * folder's recommendations and a forwarded folder. The fixtures create them through ScreenMakers
 * from a request object, push them on the navigation stack and run the main loop until loading
 * ends. Tests then tap rows or pull for more, and check the listed keys, the top screen, the hint
 * text and the requests that the fake service received. The person's folder takes its rows from a
 * delegate, while the other two load theirs from the service. A screen is popped or left on the
 * stack deliberately, since the next tap acts on the one given.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "app/resource/data/store/rssSqlite.h"
#include "app/petal/data/PetalApi.h"
#include "app/subscriptions/screens/folders/FolderLinks.h"
#include "app/subscriptions/screens/mine/SubscribedRows.h"
#include "app/subscriptions/screens/folders/ResInShareFolderViewController.h"
#include "app/subscriptions/data/records/ResInShareFolderRequest.h"
#include "app/widgets/forwarded/TransmitInfoView.h"
#include "app/widgets/forwarded/TransmitRoutes.h"
#include "app/subscriptions/screens/folders/UserRecoInFolderViewController.h"
#include "app/subscriptions/screens/folders/UserResInFolderViewController.h"
#include "app/resource/data/records/FolderInfor.h"
#include "app/resource/data/records/PetalInfo.h"
#include "app/resource/data/records/QMResInfo.h"
#include "app/resource/data/records/ResFolderInfo.h"
#include "app/subscriptions/screens/mine/SubscriptionScreens.h"
#include "app/subscriptions/screens/mine/UserBookShelfViewController.h"
#include "app/subscriptions/screens/mine/UserSubscribedResViewController.h"
#include "app/webapp/screens/WebAppViewController.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITableView.h"
#include "tests/app/subscriptions/screens/FolderScreensInstalled.h"
#include "tests/app/subscriptions/screens/OtherSubsystemScreens.h"
#include "tests/app/webapp/screens/ListScreenFixture.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/ScrollDriver.h"
#include "app/resource/data/records/QMResParser.h"
#include "app/resource/data/store/RssControlRecords.h"
#include "app/resource/data/records/ResControlInfo.h"
#include "tests/app/course/data/CourseTestHome.h"

namespace {

// Builds one channelList entry. With the default folder of -1 the cfid key is left out altogether,
// so such entries also exercise reading an entry without a folder.
Json ofTopic(const std::string& key, const std::string& name, int64_t top = 0, int64_t folder = -1) {
  Json entry{{"key", key},
             {"cataid", QMResInfo::kCateSpecialTopic},
             {"topsign", top},
             {"content",
              {{"aid", "a-" + key}, {"appid", "topic-" + key}, {"appname", name}, {"available", "1"},
               {"appurl", "http://127.0.0.1:1/topics/" + key}}}};
  if (folder != -1) entry["cfid"] = folder;
  return entry;
}

Json ofApp(const std::string& key, const std::string& appid, const std::string& name, const char* cate, int64_t folder) {
  return Json{{"key", key},
              {"cataid", cate},
              {"cfid", folder},
              {"content", {{"aid", "a-" + key}, {"appid", appid}, {"appname", name}, {"available", "1"},
                           {"appurl", "http://127.0.0.1:1/apps/" + key}}}};
}

// cfid has two meanings here: beside key it is the folder that the entry lies in, and within
// content it is the folder's own number. So ofFolder(6, name, 5) has key 6, an outer cfid of 5 and
// an inner cfid of 6, with pid 5 repeating the parent.
Json ofFolder(int64_t cfid, const std::string& name, int64_t parent) {
  return Json{{"key", std::to_string(cfid)},
              {"cataid", QMResInfo::kCateUserFolder},
              {"cfid", parent},
              {"content", {{"cfid", cfid}, {"folderName", name}, {"pid", parent}}}};
}

// Searches the names of the raw pairs, so a parameter that was sent with an empty value still
// counts as present.
bool ofHasQuery(const FakeService::Request& request, const std::string& key) {
  return std::any_of(request.query.begin(), request.query.end(), [&](const auto& pair) { return pair.first == key; });
}

std::vector<std::string> ofKeys(const FolderResList& list) {
  std::vector<std::string> out;
  for (const auto& res : list) out.push_back(res->resUID);
  return out;
}

TEST(FolderLinksTest, PetalCountsGoToTheFirstRowExaminedInPairs) {
  // Five rows are examined 0, 2, 1, 3, 2, 4: a uid on two rows goes to the one examined first.
  struct Case {
    size_t first, second, expected;
  };
  // With the uid on rows 1 and 2, row 2 wins because it is examined second and row 1 third. In the
  // other cases the lower row comes up first: row 3, for instance, is fourth in the order and row
  // 4 last.
  for (const Case& c : {Case{1, 2, 2}, Case{1, 3, 1}, Case{3, 4, 3}, Case{0, 4, 0}, Case{2, 4, 2}}) {
    SCOPED_TRACE(std::to_string(c.first) + "," + std::to_string(c.second));
    FolderResList rows;
    for (int i = 0; i < 5; ++i) {
      rows.push_back(std::make_shared<QMResInfo>());
      rows.back()->resUID = "r" + std::to_string(i);
    }
    rows[c.first]->resUID = rows[c.second]->resUID = "twice";
    auto count = std::make_shared<PetalInfo>();
    count->resUID = "twice";
    // A count whose uid is on no row must be passed over without making the call return false.
    auto stray = std::make_shared<PetalInfo>();
    stray->resUID = "no-row";
    EXPECT_TRUE(SubscribedRows::attachPetalCounts(rows, {count, stray}));
    // Compares the pointer on each row, so the count must sit on the expected row and must not be
    // on the other one with the same uid.
    for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i]->petalInfo == count, i == c.expected) << i;
  }
  EXPECT_EQ(SubscribedRows::specialTopicUids({}), "");
}

// --- another person's folder ---

struct PersonsRows : UserResInFolderViewDelegate {
  // Rows of all folders in one flat list; a folder's contents are picked out by parentFid on each
  // call.
  FolderResList all;
  // Both conditions are exact matches, so a caller has to ask once for each top sign, 2, 1 and 0,
  // to get a whole folder. A folder without rows yields an empty list.
  FolderResList arrListDataWithTopSignFlag(int64_t topSign, int64_t folder) const override {
    FolderResList in;
    for (const auto& res : all)
      if (res->resTop == topSign && res->parentFid == folder) in.push_back(res);
    return in;
  }
};

class UserResInFolderViewTest : public ListScreenFixture {
 protected:
  OtherSubsystemScreens otherScreens;
  FolderScreensInstalled folderScreens;
  std::shared_ptr<PersonsRows> rows = std::make_shared<PersonsRows>();
  std::shared_ptr<UserResInFolderViewController> screen;

  void SetUp() override {
    ListScreenFixture::SetUp();
    SubscriptionScreens::install();
    // Folder 5 is the one under test. Folder 6 lies inside it, and the topic in folder 9 is there
    // to prove that rows of an unrelated folder stay out. The top signs 0, 1 and 2 are given in a
    // different order from the one expected on screen.
    Json list = Json::array({ofTopic("plain", "宋词", 0, 5), ofTopic("pinned", "唐诗", 1, 5), ofTopic("fixed", "诗经", 2, 5),
                             ofApp("shelf", "rodaz", "书架", "0", 5), ofFolder(6, "内层", 5),
                             ofApp("shelf-deep", "rodaz", "书架", "0", 6), ofTopic("elsewhere", "别处", 0, 9),
                             ofTopic("closed", "好友专题", 0, 5)});
    // The entries pass through the parser, so the rows hold the same fields as ones read from a
    // service reply.
    rows->all = QMResParser::parserResInfoInJsonString(Json{{"channelList", list}}.dump());
    // The answer depends on the key asked for: the row named closed is refused with a text of its
    // own, and other rows are allowed. One fixture thus serves both the opening and the refusal
    // tests.
    service.on(UserSubscribedResViewController::kRightsPath, [](const FakeService::Request& request) {
      FakeService::Answer answer;
      answer.contentType = "application/json";
      answer.body = request.queryValue("key") == "closed" ? R"({"result":0,"errorMsg":"仅对好友开放"})"
                                                          : R"({"result":1})";
      return answer;
    });
    service.onJson(PetalApi::kRecDatasCntsPath, Json{{"result", 1}, {"data", {{"pinned", {{"praiseCount", 3}}}}}});
  }
  void TearDown() override {
    // The fixture's reference is dropped before the base class tears down, so the screen is not
    // kept alive past it from here.
    screen.reset();
    ListScreenFixture::TearDown();
  }
  std::shared_ptr<UserResInFolderViewController> open(int64_t cfid, const std::string& name) {
    UserResInFolderRequest request;
    request.folderInfo = std::make_shared<FolderInfor>();
    request.folderInfo->cfid = cfid;
    request.folderInfo->cfName = name;
    request.showUserName = "周以宁";
    request.showUserUID = "80003";
    request.delegate = rows;
    auto made = std::dynamic_pointer_cast<UserResInFolderViewController>(ScreenMakers::make(request));
    // An ASSERT macro returns without a value and cannot be used in a function that returns one.
    // Hence the EXPECT, followed by a null check before the push.
    EXPECT_NE(made, nullptr);
    if (made) push(made);
    return made;
  }
  // Finds the row by its key, so callers do not depend on its position. A failed ASSERT in here
  // ends only this helper, not the test that called it.
  void tap(UserResInFolderViewController& folder, const std::string& key) {
    const auto& listed = folder.listedRows();
    const auto at = std::find_if(listed.begin(), listed.end(), [&](const auto& res) { return res->resUID == key; });
    ASSERT_NE(at, listed.end()) << key;
    folder.didSelectRowAtIndexPath(*folder.tableView(), NSIndexPath::indexPathForRow(at - listed.begin(), 0));
    // The tap may first ask the service whether the row can be opened. The top screen says nothing
    // about the outcome until that check has ended.
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return !folder.isCheckingRights(); }, 10));
    settle(0.6);
  }
};

TEST_F(UserResInFolderViewTest, RowsComeFixedPinnedThenOrdinaryAndTheShelfIsThePersonsAtAnyDepth) {
  screen = open(5, "诗词收藏");
  // Top sign 2 comes first, then 1, then the ordinary rows in the order of the reply. shelf-deep
  // lies in folder 6 and elsewhere in folder 9, so neither is listed.
  EXPECT_EQ(ofKeys(screen->listedRows()), (std::vector<std::string>{"fixed", "pinned", "plain", "shelf", "6", "closed"}));
  EXPECT_TRUE(screen->tipLabel()->isHidden());
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !screen->isLoadingPetals(); }, 10));
  // Only the four special topics are asked about. The shelf and folder 6 are skipped, and a comma
  // follows the last id too.
  EXPECT_EQ(service.lastRequest(PetalApi::kRecDatasCntsPath).formValue("ids"), "fixed,pinned,plain,closed,");
  settle();
  ui->screenshot(screenshotPath("folders-user.png"));

  tap(*screen, "shelf");
  auto* shelf = dynamic_cast<UserBookShelfViewController*>(nav->topViewController());
  ASSERT_NE(shelf, nullptr);
  EXPECT_EQ(shelf->showUserUID(), "80003");
  // The next tap is meant for a row of this folder, so the shelf has to leave the stack first.
  nav->popToViewController(screen.get(), false);
  settle();

  tap(*screen, "6");
  auto* inner = dynamic_cast<UserResInFolderViewController*>(nav->topViewController());
  ASSERT_NE(inner, nullptr);
  // The person's name and uid must travel from folder to folder: the shelf opened from the inner
  // folder below is checked against the same uid as the one opened from the outer folder.
  EXPECT_EQ(inner->showUserName(), "周以宁");
  EXPECT_EQ(ofKeys(inner->listedRows()), std::vector<std::string>{"shelf-deep"}) << "read through the folder above";
  tap(*inner, "shelf-deep");
  auto* deepShelf = dynamic_cast<UserBookShelfViewController*>(nav->topViewController());
  ASSERT_NE(deepShelf, nullptr);
  EXPECT_EQ(deepShelf->showUserUID(), "80003");
}

TEST_F(UserResInFolderViewTest, ARefusedRowShowsTheServicesTextAndAnEmptyFolderItsTip) {
  screen = open(5, "诗词收藏");
  tap(*screen, "closed");
  EXPECT_EQ(nav->topViewController(), screen.get());
  EXPECT_EQ(hintOf(screen->messageView()), "仅对好友开放");
  const auto rights = service.lastRequest(UserSubscribedResViewController::kRightsPath);
  EXPECT_EQ(rights.queryValue("cataid"), QMResInfo::kCateSpecialTopic);
  EXPECT_FALSE(rights.queryValue("token").empty()) << "signed";

  // Opening folder 5 has already asked for petals, so the check below looks for an unchanged
  // number and not for zero.
  const size_t petalRequests = service.requestsTo(PetalApi::kRecDatasCntsPath).size();
  // The delegate has no row with parent 42, which makes this folder empty without any special
  // setup.
  auto empty = open(42, "空");
  EXPECT_FALSE(empty->tipLabel()->isHidden());
  EXPECT_EQ(empty->tipLabel()->text(), "亲，文件夹还没有内容哦!");
  settle();
  EXPECT_EQ(service.requestsTo(PetalApi::kRecDatasCntsPath).size(), petalRequests) << "no petal request";
}

// --- a market folder's recommendations ---

class UserRecoInFolderViewTest : public ListScreenFixture {
 protected:
  OtherSubsystemScreens otherScreens;
  FolderScreensInstalled folderScreens;
  std::shared_ptr<UserRecoInFolderViewController> screen;
  std::mutex pagesLock;
  std::vector<std::string> pageBodies;  // the answer to page i + 1; past the end: a 503
  // How many of the coming requests fail whatever page they name. With 1, the next request gets a
  // 503 and the one after it is served. The handler also lowers it for a page outside the list,
  // and a value of zero or less forces no failure.
  int failNextTimes = 0;

  void SetUp() override {
    ListScreenFixture::SetUp();
    service.on(UserRecoInFolderViewController::kPath, [this](const FakeService::Request& request) {
      std::lock_guard lock(pagesLock);
      FakeService::Answer answer;
      answer.contentType = "application/json";
      const size_t page = static_cast<size_t>(std::stoll(request.queryValue("page")));
      // Pages count from 1, so page 1 is answered by pageBodies[0]. Page 0 and pages past the end
      // get the error status, which makes a request too many show up as a failure.
      if (failNextTimes > 0 || page == 0 || page > pageBodies.size()) {
        --failNextTimes;
        answer.status = 503;
        return answer;
      }
      answer.body = pageBodies[page - 1];
      return answer;
    });
    service.onJson(PetalApi::kRecDatasCntsPath, Json{{"result", 1}, {"data", Json::object()}});
  }
  void TearDown() override {
    screen.reset();
    ListScreenFixture::TearDown();
  }
  // The offset keeps keys distinct across pages: page(25, stamp, 25) yields t25 to t49, following
  // t0 to t24 of the first page. A count of 0 gives a successful reply with an empty list.
  static std::string page(int count, const std::string& stamp, int offset = 0) {
    Json list = Json::array();
    for (int i = 0; i < count; ++i) list.push_back(ofTopic("t" + std::to_string(offset + i), "专题 " + std::to_string(offset + i)));
    return Json{{"result", 1}, {"lastRequestTime", stamp}, {"channelList", list}}.dump();
  }
  void open() {
    auto folder = std::make_shared<ResFolderInfo>();
    // The two ids differ on purpose, so a check of the pid parameter shows that the request is
    // built from resPID and not from resUID.
    folder->resUID = "m-poetry";
    folder->resPID = "p-poetry";
    folder->resName = "诗词专题";
    screen = std::dynamic_pointer_cast<UserRecoInFolderViewController>(ScreenMakers::make(UserRecoInFolderRequest{folder}));
    ASSERT_NE(screen, nullptr);
    push(screen);
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return !screen->isLoading(); }, 10));
    settle();
  }
  // Calls the pull-up handler directly instead of scrolling, then waits for the page to arrive or
  // fail. Callers can check rows and hints as soon as it returns.
  void pullUp() {
    screen->DidPullUpTriggerRefreshInTableView(screen->listTableView()->tableView());
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return !screen->isLoading(); }, 10));
    settle();
  }
};

TEST_F(UserRecoInFolderViewTest, PagesOfTwentyFiveCarryTheFirstAnswersTimeStamp) {
  // Two full pages and an empty one. Each has a different stamp, so a screen that replaced the
  // first stamp with a later one would send stamp-2 with page 3 and fail below.
  pageBodies = {page(25, "stamp-1"), page(25, "stamp-2", 25), page(0, "stamp-3")};
  open();
  auto requests = service.requestsTo(UserRecoInFolderViewController::kPath);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].queryValue("pageSize"), "25");
  EXPECT_EQ(requests[0].queryValue("pid"), "p-poetry");
  EXPECT_EQ(requests[0].queryValue("page"), "1");
  EXPECT_FALSE(ofHasQuery(requests[0], "lastRequestTime")) << "the first page goes without it";
  EXPECT_FALSE(requests[0].queryValue("token").empty()) << "signed";
  EXPECT_EQ(screen->listedRows().size(), 25u);
  // Exactly 25 rows fill the page, so the screen cannot know yet that the list has ended. The end
  // shows only when a page brings fewer.
  EXPECT_TRUE(screen->footerView()->isHidden()) << "more to load";
  ui->screenshot(screenshotPath("folders-reco.png"));

  pullUp();
  pullUp();
  requests = service.requestsTo(UserRecoInFolderViewController::kPath);
  ASSERT_EQ(requests.size(), 3u);
  for (size_t i = 1; i < requests.size(); ++i) {
    EXPECT_EQ(requests[i].queryValue("page"), std::to_string(i + 1));
    EXPECT_EQ(requests[i].queryValue("lastRequestTime"), "stamp-1") << "the first answer's, whatever came later";
  }
  // The third page adds no rows, so 25 and 25 make 50, and its shortness is what brings up the
  // footer.
  EXPECT_EQ(screen->listedRows().size(), 50u);
  EXPECT_FALSE(screen->footerView()->isHidden()) << "没有更多的专题了！";
  EXPECT_TRUE(screen->listTableView()->hasLoadAllData());
}

TEST_F(UserRecoInFolderViewTest, AShortFirstPageEndsTheListAndAFailedPageIsAskedAgain) {
  // Three rows are fewer than the page size of 25, so the list is complete after one request.
  pageBodies = {page(3, "s")};
  open();
  EXPECT_EQ(screen->listedRows().size(), 3u);
  EXPECT_FALSE(screen->footerView()->isHidden());
  EXPECT_TRUE(screen->listTableView()->hasLoadAllData());

  // The fixture's reference and the one on the stack both have to go, so that the second half
  // starts with a new screen at page 1.
  screen.reset();
  nav->popToRootViewControllerAnimated(false);
  pageBodies = {page(25, "s"), page(2, "s", 25)};
  failNextTimes = 0;
  open();
  // Set after open(), so that the failure strikes the second page and leaves the first 25 rows in
  // place.
  failNextTimes = 1;
  pullUp();
  EXPECT_EQ(hintOf(screen->messageView()), "获取资源信息失败!");
  EXPECT_EQ(screen->listedRows().size(), 25u) << "the rows stay";
  // The page number stays on the page that failed. Moving on would ask for page 3 next and leave a
  // gap in the list.
  EXPECT_EQ(screen->currentPage(), 2);
  pullUp();
  const auto requests = service.requestsTo(UserRecoInFolderViewController::kPath);
  ASSERT_GE(requests.size(), 2u);
  // The requests of the first half are in this list as well, so the last two are addressed from
  // the end.
  EXPECT_EQ(requests[requests.size() - 2].queryValue("page"), "2");
  EXPECT_EQ(requests.back().queryValue("page"), "2") << "asked again";
  // The repeated page 2 is added once: 25 rows and 2 more.
  EXPECT_EQ(screen->listedRows().size(), 27u);
}

TEST_F(UserRecoInFolderViewTest, MalformedAnswersKeepWhatIsShown) {
  struct Case {
    const char* name;
    std::string body;
    const char* shown;
  };
  // The service's own text wins when there is one, and the stock text stands in otherwise. An
  // empty expected text means that the case makes no claim about a hint, only about the rows.
  for (const Case& c : {Case{"no JSON", "<html>oops</html>", "获取资源信息失败!"},
                        Case{"result 0 with its text", R"({"result":0,"errorMsg":"文件夹已下架"})", "文件夹已下架"},
                        Case{"result 0", R"({"result":0})", "获取资源信息失败!"},
                        Case{"a list that is not a list", R"({"result":1,"channelList":{"key":"x"}})", ""}}) {
    SCOPED_TRACE(c.name);
    screen.reset();
    nav->popToRootViewControllerAnimated(false);
    // The first page is good and the second is the malformed one, so there are rows on screen that
    // a bad answer could wrongly clear.
    pageBodies = {page(25, "s"), c.body};
    open();
    pullUp();
    EXPECT_EQ(screen->listedRows().size(), 25u);
    if (*c.shown) { EXPECT_EQ(hintOf(screen->messageView()), c.shown); }
  }
}

// A class without a group chat among the recommendations: a tap on its row opens
// the class's course home and counts the visit, as the course chat's menu does.
// The recommendations in a home with a course account (made before the fixture's
// stores, which it then holds).
class UserRecoClassTest : public UserRecoInFolderViewTest {
 protected:
  CourseTestHome course;
};

TEST_F(UserRecoClassTest, AClassWithoutAChatOpensItsCourseHomeAndCountsTheVisit) {
  // Points the course requests at the same fake service, so the visit sent to the study log can be
  // counted there.
  course.setCourseSettings(CourseTestHome::hostsAt(service.baseUrl()));
  auto unit = std::make_shared<facility_Infor>();
  unit->facilitySystemType = 1;  // the study log counts the visits of this system's schools
  AppState::shared().setFacilityInfor(unit);
  // The category's control as the service's configuration gives it: open, no login.
  auto classes = std::make_shared<ResControlInfo>();
  classes->cateIdStr = QMResInfo::kCateCourse;
  classes->availableType = 1;
  ASSERT_TRUE(RssControlRecords().saveResControlInfoInArrInfo({classes}));
  service.onText("/StudyStatisticalDomain/log/setlog", "");
  // The empty chatid is what makes this a class without a group chat. The class id is in content,
  // while the course id is one level further down, in the first element of the course's data
  // array.
  const Json lesson{{"key", "k-101"},
                    {"cataid", "100000002"},
                    {"topsign", 0},
                    {"content", {{"id", "k-101"}, {"chatid", ""}, {"bbsid", "b-101"},
                                 {"course", {{"data", Json::array({{{"id", "c-901"}, {"name", "线性代数"},
                                                                    {"teacherfactor", "周以宁"}}})}}}}}};
  pageBodies = {Json{{"result", 1}, {"lastRequestTime", "s"}, {"channelList", Json::array({lesson})}}.dump()};
  open();
  ASSERT_EQ(screen->listedRows().size(), 1u);
  TableDriver(screen->listTableView()->tableView()).tapRow(NSIndexPath::indexPathForRow(0, 0));
  settle(0.6);
  EXPECT_EQ(topStubName(), "StudentCourseDetailViewController") << "not the course's message stream";
  ASSERT_FALSE(stubsNamed("StudentCourseDetailViewController").empty());
  // Both ids must reach the course home in their proper roles: k-101 is the class and c-901 the
  // course.
  EXPECT_EQ(stubsNamed("StudentCourseDetailViewController").back().arguments,
            (Json{{"classId", "k-101"}, {"courseId", "c-901"}}));
  // The log request goes out on its own after the tap, so its arrival is awaited. The result is
  // kept in a variable to carry the message in the assertion that follows.
  const bool counted = RunLoop::main().runUntil(
      [&] { return service.requestCount("/StudyStatisticalDomain/log/setlog") >= 1; }, 10);
  ASSERT_TRUE(counted) << "the study log is told";
  const auto ping = service.lastRequest("/StudyStatisticalDomain/log/setlog");
  EXPECT_EQ(ping.queryValue("courseId"), "c-901");
  EXPECT_EQ(ping.queryValue("classId"), "k-101");
}

// --- a forwarded folder ---

class ResInShareFolderViewTest : public ListScreenFixture {
 protected:
  OtherSubsystemScreens otherScreens;
  FolderScreensInstalled folderScreens;
  std::shared_ptr<ResInShareFolderViewController> screen;

  void TearDown() override {
    screen.reset();
    ListScreenFixture::TearDown();
  }
  // Returns once loading has ended, whether it succeeded or failed, so the same helper serves the
  // failure cases. Callers get null if no screen could be made.
  std::shared_ptr<ResInShareFolderViewController> open(int64_t cfid) {
    const Json card{{"cfid", cfid}, {"folderName", "分享的文件夹"}, {"pid", -1}};
    auto made = std::dynamic_pointer_cast<ResInShareFolderViewController>(
        ScreenMakers::make(ResInShareFolderRequest::ofCard(card.dump())));
    EXPECT_NE(made, nullptr);
    if (!made) return made;
    push(made);
    EXPECT_TRUE(RunLoop::main().runUntil([&] { return !made->isLoading(); }, 10));
    settle();
    return made;
  }
};

TEST_F(ResInShareFolderViewTest, TopicsJournalsAndSubFoldersOpenNothingElseDoes) {
  // One row for each way a tap can end: a topic and a journal, a library that opens nothing, and a
  // subfolder. The row numbers used below are positions in this list.
  const Json items = Json::array({ofTopic("topic", "唐诗"), ofApp("journal", "j1", "诗刊", QMResInfo::kCateJournal, -1),
                                  ofApp("library", "lib", "图书馆", QMResInfo::kCateLibrary, -1), ofFolder(12, "附录", 11)});
  service.onJson(ResInShareFolderViewController::kPath, Json{{"result", 1}, {"channelList", items}});
  screen = open(11);
  EXPECT_EQ(service.lastRequest(ResInShareFolderViewController::kPath).queryValue("cfid"), "11");
  EXPECT_FALSE(service.lastRequest(ResInShareFolderViewController::kPath).queryValue("token").empty()) << "signed";
  ASSERT_EQ(ofKeys(screen->arrListdata()), (std::vector<std::string>{"topic", "journal", "library", "12"}));
  EXPECT_TRUE(screen->tipLabel()->isHidden());
  ui->screenshot(screenshotPath("folders-shared.png"));

  const auto openRow = [&](int64_t row) {
    screen->didSelectRowAtIndexPath(*screen->tableView(), NSIndexPath::indexPathForRow(row, 0));
    settle();
  };
  openRow(2);
  EXPECT_EQ(nav->topViewController(), screen.get()) << "a library opens nothing";
  // With no network the journal must not open and a hint must appear. The network is restored
  // before the same row is tapped again, so the two outcomes differ by the network alone.
  setNetwork(0);
  openRow(1);
  EXPECT_EQ(nav->topViewController(), screen.get());
  EXPECT_EQ(hintOf(screen->messageView()), "亲，您的网络出错了哦");
  setNetwork(1);
  openRow(1);
  auto* page = dynamic_cast<WebAppViewController*>(nav->topViewController());
  ASSERT_NE(page, nullptr) << "a journal opens its page";
  nav->popToViewController(screen.get(), false);
  settle();
  openRow(3);
  auto* inner = dynamic_cast<ResInShareFolderViewController*>(nav->topViewController());
  ASSERT_NE(inner, nullptr);
  // Unlike a person's inner folder, which reads through the delegate, this one sends its own
  // request, so its loading has to be awaited as well.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !inner->isLoading(); }, 10));
  EXPECT_EQ(service.lastRequest(ResInShareFolderViewController::kPath).queryValue("cfid"), "12") << "its own items";
}

// Every label's text under `view`, depth first.
void labelTexts(const UIView& view, std::vector<std::string>& texts) {
  // Hidden labels are collected too, since visibility is not looked at. A text found this way
  // proves that the label exists, not that it can be seen.
  if (auto* label = dynamic_cast<const UILabel*>(&view)) texts.push_back(label->text());
  for (const auto& child : view.subviews()) labelTexts(*child, texts);
}

// The owner of a forwarded card as the note and notice pages are: a tap on the
// card opens its content route on the stack.
class CardOpener : public TransmitInfoViewDelegate {
 public:
  explicit CardOpener(UINavigationController* stack) : stack_(stack) {}
  void didTransmitInfoTapContentWithQuoteInfo(const Json& quote, int64_t type) override {
    TransmitRoutes::open(TransmitRoutes::contentRoute(quote, type), stack_);
  }
  void didTransmitInfoTapSourceWithQuoteInfo(const Json&, int64_t) override {}

 private:
  // Not owned: the navigation controller must outlive this object. In the test below the fixture
  // holds it.
  UINavigationController* stack_;
};

TEST_F(ResInShareFolderViewTest, ATapOnAForwardedFolderCardShowsTheFoldersFiles) {
  service.onJson(ResInShareFolderViewController::kPath,
                 Json{{"result", 1}, {"channelList", Json::array({ofTopic("topic", "唐诗"), ofFolder(12, "附录", 11)})}});
  // The folder travels as a string within the card, so it is dumped to text before it goes into
  // content, and the route has to parse it a second time to find cfid 11.
  const Json folder{{"cfid", 11}, {"folderName", "寒假推荐书单"}, {"pid", -1}, {"subsCount", 2}};
  auto opener = std::make_shared<CardOpener>(nav.get());
  auto card = TransmitInfoView::create(CGRectMake(0, 100, 320, 80));
  card->setCanSimpleTap(true);
  card->setDelegate(opener);
  root->view()->addSubview(card);
  card->setTransmitAttachment(Json{{"attachmentType", 11},
                                   {"att_resource", {{"content", folder.dump()}, {"title", "寒假推荐书单"}}}});
  settle();
  ui->tap(*card->getButtonArray().back());
  settle();
  auto* opened = dynamic_cast<ResInShareFolderViewController*>(nav->topViewController());
  ASSERT_NE(opened, nullptr) << "the card opens the forwarded folder";
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !opened->isLoading(); }, 10));
  settle();
  EXPECT_EQ(service.lastRequest(ResInShareFolderViewController::kPath).queryValue("cfid"), "11") << "the folder's items";
  std::vector<std::string> texts;
  labelTexts(*opened->view(), texts);
  // The first text is the folder's name from the card, the other two are items from the service's
  // reply. Together they show that both sources reached the screen.
  for (const char* shown : {"寒假推荐书单", "唐诗", "附录"})
    EXPECT_NE(std::find(texts.begin(), texts.end(), shown), texts.end()) << shown;
  EXPECT_TRUE(opened->tipLabel()->isHidden()) << "no empty prompt over the files";
}

TEST_F(ResInShareFolderViewTest, AFailedLoadShowsTheServicesTextElseTheStockOne) {
  struct Case {
    const char* name;
    int status;
    std::string body;
    const char* shown;
  };
  // The last case carries result 1 with status 500: the status decides, so the body's claim of
  // success must not hide the failure.
  for (const Case& c : {Case{"refused with a text", 200, R"({"result":0,"errorMsg":"x"})", "x"},
                        Case{"refused", 200, R"({"result":0})", "获取资源信息失败!"},
                        Case{"no JSON", 200, "not json", "获取资源信息失败!"},
                        Case{"a server error", 500, R"({"result":1})", "获取资源信息失败!"}}) {
    SCOPED_TRACE(c.name);
    FakeService::Answer answer;
    answer.status = c.status;
    answer.body = c.body;
    answer.contentType = "application/json";
    service.on(ResInShareFolderViewController::kPath, answer);
    screen = open(11);
    EXPECT_EQ(hintOf(screen->messageView()), c.shown);
    // A failed load leaves no rows, so the tip for an empty list shows along with the hint.
    EXPECT_FALSE(screen->tipLabel()->isHidden());
    // Popping and resetting release both references, so the next case opens a new screen instead
    // of finding the old hint.
    nav->popToRootViewControllerAnimated(false);
    screen.reset();
  }
  // An empty folder: the hint fades and the tip shows.
  service.onJson(ResInShareFolderViewController::kPath, Json{{"result", 1}, {"channelList", Json::array()}});
  screen = open(11);
  EXPECT_FALSE(screen->tipLabel()->isHidden());
}

}  // namespace
