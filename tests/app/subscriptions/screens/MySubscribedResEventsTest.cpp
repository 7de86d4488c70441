#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/bookstore/data/records/BookScanRequest.h"
#include "app/resource/data/records/QMResInfo.h"
#include "app/resource/data/records/QMResParser.h"
#include "app/resource/data/records/ResControlInfo.h"
#include "app/resource/data/store/RssControlRecords.h"
#include "app/subscriptions/data/RecentResManger.h"
#include "app/subscriptions/screens/mine/MySubscribedResViewController.h"
#include "app/subscriptions/screens/mine/SubscribedResViewCell.h"
#include "app/webapp/data/records/RssAppInfo.h"
#include "app/webapp/data/records/WebappDictInfoParser.h"
#include "app/webapp/screens/WebAppViewController.h"
#include "app/widgets/PopMenuView.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UITableView.h"
#include "tests/app/webapp/screens/ListScreenFixture.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/ScrollDriver.h"

namespace {

// A subscribed app by its function id ("vesk://webapp_<id>"); `extra` overrides the app's fields.
std::shared_ptr<QMResInfo> appRow(const std::string& id, const Json& extra = Json::object()) {
  Json dict{{"aid", "7"},        {"appid", id},      {"appname", "应用 " + id}, {"cataid", "0"},
            {"available", "1"}, {"needLogin", "0"}, {"appurl", "http://127.0.0.1:1/app/" + id}};
  for (const auto& [key, value] : extra.items()) dict[key] = value;
  return QMResParser::realQMResInfoWithInfo(ResModel(WebappDictInfoParser::parserRssAppInfoInDictInfo(dict)));
}

std::shared_ptr<QMResInfo> plainRow(const std::string& key, const std::string& cate, int64_t parent,
                                    const std::string& json = "{}") {
  auto res = std::make_shared<QMResInfo>();
  res->resUID = key;
  res->cateIdStr = cate;
  res->parentFid = parent;
  res->resJsonContent = json;
  return res;
}

std::shared_ptr<QMResInfo> folderRow(int64_t id) {
  return plainRow("f" + std::to_string(id), QMResInfo::kCateUserFolder, -1,
                  R"({"cfid":)" + std::to_string(id) + R"(,"folderName":"F)" + std::to_string(id) + R"("})");
}

class MySubscribedResEventsTest : public ListScreenFixture {
 protected:
  void SetUp() override {
    ListScreenFixture::SetUp();
    screen = MySubscribedResViewController::create(true);
    push(screen);
  }
  void TearDown() override {
    screen.reset();
    ListScreenFixture::TearDown();
  }
  std::string topName() const {
    auto* top = nav->topViewController();
    if (top == screen.get()) return "mine";
    if (dynamic_cast<WebAppViewController*>(top)) return "WebAppViewController";
    return ScreenMakers::nameOf(*top);
  }
  void back() {
    nav->popToViewController(screen.get(), false);
    settle();
  }
  void store(const std::vector<std::shared_ptr<QMResInfo>>& rows) {
    rssSqlite db;
    for (const auto& res : rows) ASSERT_TRUE(db.addToResSubscription(*res));
    screen->reLoadListTableView();
    settle();
  }

  std::shared_ptr<MySubscribedResViewController> screen;
};

// What a row opens: the gate of its control record, then the link table.
TEST_F(MySubscribedResEventsTest, ARowOpensThroughTheGateAndTheLinkTable) {
  struct Case {
    const char* name;
    std::shared_ptr<QMResInfo> row;
    int network;
    std::string opens;  // the top screen afterwards
    std::string hint;
  };
  const std::vector<Case> cases{
      {"shelf of newspapers, unchecked", appRow("baozhi"), 0, "MediaShelfViewController", ""},
      {"web reading needs the network", appRow("wangluoyuedu"), 0, "mine", "亲，您的网络出错了哦"},
      {"the course link opens nothing", appRow("kecheng"), 1, "mine", ""},
      {"any other link is a web app", appRow("notes"), 1, "WebAppViewController", ""},
      {"\"(null)\" is no message", appRow("baozhi", Json{{"otherConfig", {{"appmsg", "(null)"}}}}), 1, "MediaShelfViewController", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    setNetwork(c.network);
    screen->didTriggerSingleTapEventInCellWithInfo(c.row);
    settle();
    EXPECT_EQ(topName(), c.opens);
    EXPECT_EQ(hintOf(screen->messageView()), c.hint);
    back();
    settle(2.5);  // the hint fades
  }

  // A category without a stored control record is not available: the same alert.
  screen->didTriggerSingleTapEventInCellWithInfo(plainRow("np", QMResInfo::kCateNewspaper, -1));
  settle();
  ASSERT_NE(UIAlertView::visibleAlert(), nullptr);
  EXPECT_EQ(UIAlertView::visibleAlert()->message(), "该服务暂未开通");
  UIAlertView::visibleAlert()->dismissWithClickedButtonIndex(0, false);
  EXPECT_EQ(topName(), "mine");

  // An unavailable function: its alert, nothing opens.
  screen->didTriggerSingleTapEventInCellWithInfo(appRow("baozhi", Json{{"available", "0"}}));
  settle();
  ASSERT_NE(UIAlertView::visibleAlert(), nullptr);
  EXPECT_EQ(UIAlertView::visibleAlert()->message(), "该服务暂未开通");
  UIAlertView::visibleAlert()->dismissWithClickedButtonIndex(0, false);
  EXPECT_EQ(topName(), "mine");

  // The app's message stands three seconds first.
  setNetwork(1);
  screen->didTriggerSingleTapEventInCellWithInfo(appRow("baozhi", Json{{"otherConfig", {{"appmsg", "即将打开报纸"}}}}));
  settle();
  EXPECT_EQ(screen->messageView()->m_messageCenterView()->textLabel().text(), "即将打开报纸") << "fading out";
  EXPECT_EQ(topName(), "mine");
  settle(3.5);
  EXPECT_EQ(topName(), "MediaShelfViewController");
  back();
}

TEST_F(MySubscribedResEventsTest, AGuestIsSentToTheLoginAndTheRowOpensAfterIt) {
  logIn(0);
  AppState::shared().updateUserInfor([](User_Infor& user) { user.name = ""; });
  screen->didTriggerSingleTapEventInCellWithInfo(appRow("baozhi", Json{{"needLogin", "1"}}));
  settle();
  EXPECT_EQ(postedNames(), std::vector<std::string>{"ToPresentUserLoginComponent"});
  EXPECT_EQ(topName(), "mine");
  logIn(1);
  NSNotificationCenter::defaultCenter().postNotificationName("UserDidChanged");
  settle();
  EXPECT_EQ(topName(), "MediaShelfViewController") << "the waiting row opens";
}

TEST_F(MySubscribedResEventsTest, TheAddMenuAndTheRowEvents) {
  ui->tap(*screen->moreGroupBtn());
  settle();
  ASSERT_NE(screen->opening().popMenuView(), nullptr);
  EXPECT_TRUE(screen->opening().popMenuView()->isShowing());
  EXPECT_EQ(MySubscribedOpening::addMenuTitles(),
            (std::vector<std::string>{"新建文件夹", "新建专题", "新建课程", "批量编辑"}));
  ui->screenshot(screenshotPath("subscriptions-edit-add-menu.png"));
  ui->tap(*ui->findView("新建专题"));
  settle(0.6);
  EXPECT_EQ(topName(), "WebAppViewController");
  EXPECT_NE(ScreenMakers::argumentsOf(*nav->topViewController()).value("link", "").find(
                "/phone/coursecontroller/factors?type=zt"),
            std::string::npos);
  back();
  screen->opening().didChooseAddMenuItem(3);
  settle();
  ASSERT_NE(screen->opening().editViewController(), nullptr);
  EXPECT_EQ(nav->topViewController(), screen->opening().editViewController().get());
  EXPECT_EQ(screen->opening().editViewController()->topToolbarTitle(), "我的");
  back();
  logIn(0);
  posted.clear();
  screen->opening().didChooseAddMenuItem(0);
  EXPECT_EQ(postedNames(), std::vector<std::string>{"ToPresentUserLoginComponent"}) << "a guest makes no folder";
  logIn(1);
  screen->opening().didChooseAddMenuItem(0);
  settle(0.6);
  EXPECT_EQ(topName(), "CreateFolderViewController") << "a user names a new folder at the top level";
  EXPECT_EQ(ScreenMakers::argumentsOf(*nav->topViewController()).value("resParentID", 0), -1);
  back();

  // With a panel open, a tap or a long press only closes it.
  store({plainRow("b1", QMResInfo::kCateBook, -1), plainRow("b2", QMResInfo::kCateBook, -1)});
  auto cells = screen->listTableView()->tableView().visibleCells();
  std::shared_ptr<SubscribedResViewCell> open;
  for (const auto& cell : cells)
    if ((open = std::dynamic_pointer_cast<SubscribedResViewCell>(cell)) && !open->reuseIdentifier().empty() &&
        open->reuseIdentifier() != "cellIdentifierSubscribe0")
      break;
  ASSERT_NE(open, nullptr);
  open->handleSwipe(true);
  settle();
  ASSERT_TRUE(open->editStatus());
  screen->didTriggerLongPressEventInCellWithInfo(screen->lists().arrCurResList().front());
  settle();
  EXPECT_FALSE(open->editStatus());
  EXPECT_EQ(topName(), "mine") << "only closed";
  open->handleSwipe(true);
  settle();
  screen->didTriggerSingleTapEventInCellWithInfo(MySubscribedResLists::kRecentUseTitle);
  settle();
  EXPECT_EQ(topName(), "mine");
  screen->didTriggerSingleTapEventInCellWithInfo(MySubscribedResLists::kRecentUseTitle);
  settle();
  EXPECT_EQ(topName(), "MyResRecentlyViewController") << "the next tap opens";
  back();
}

TEST_F(MySubscribedResEventsTest, OnlyFoldersOfSpecialTopicsAndJournalsArePublished) {
  const auto mixed = folderRow(1);
  const auto journals = folderRow(2);
  const auto empty = folderRow(3);
  store({mixed, journals, empty, plainRow("t", QMResInfo::kCateSpecialTopic, 1), plainRow("c", QMResInfo::kCateCourse, 1),
         plainRow("j1", QMResInfo::kCateJournal, 2), plainRow("j2", QMResInfo::kCateJournal, 2)});
  screen->didTriggerPublicAreaEventInCellWithInfo(mixed);
  settle();
  ASSERT_NE(UIAlertView::visibleAlert(), nullptr);
  EXPECT_EQ(UIAlertView::visibleAlert()->message(), "发布功能仅支持专题、期刊，\n请再次确认文件夹内资源类型。");
  UIAlertView::visibleAlert()->dismissWithClickedButtonIndex(0, false);
  EXPECT_EQ(topName(), "mine");
  for (const auto& folder : {journals, empty}) {
    screen->didTriggerPublicAreaEventInCellWithInfo(folder);
    settle();
    EXPECT_EQ(topName(), "CreateResAreaViewController") << folder->resUID;
    back();
  }
}

TEST_F(MySubscribedResEventsTest, BackToTopShowsOnlySevenScreenHeightsDown) {
  std::vector<std::shared_ptr<QMResInfo>> many;
  for (int i = 0; i < 90; ++i) many.push_back(plainRow("r" + std::to_string(i), QMResInfo::kCateBook, -1));
  store(many);
  UITableView& table = screen->listTableView()->tableView();
  const CGFloat line = 7 * screen->view()->bounds().size.height;
  for (const auto& [offset, shown] : std::vector<std::pair<CGFloat, bool>>{
           {line - 200, false}, {line + 10, true}, {0, false}}) {
    table.setContentOffset(CGPointMake(0, offset), false);
    settle();
    EXPECT_EQ(screen->shouldDisplayTopButton(), shown) << offset;
    EXPECT_EQ(!screen->topButton()->isHidden(), shown) << offset;
  }
}

}  // namespace

namespace {

// "签到": the scanner in sign-in mode, then its text read once.
TEST_F(MySubscribedResEventsTest, SignInOpensTheScannerAndReadsOneCodePerScanner) {
  // The scanner's codes come back through the delegate it was opened with.
  std::vector<BookScanRequest> opened;
  ScreenMakers::registerRequest<BookScanRequest>([&opened](const BookScanRequest& request) {
    opened.push_back(request);
    return std::make_shared<UIViewController>();
  });
  struct Unregister {
    ~Unregister() { ScreenMakers::removeMaker(BookScanRequest::kScreen); }
  } unregister;
  screen->didTriggerSingleTapEventInCellWithInfo(appRow("qiandao"));
  settle(0.6);  // presented
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened.back().manualInputTitle, "签到");
  EXPECT_TRUE(opened.back().isSignInModel);
  EXPECT_FALSE(opened.back().isWebProInModel);
  const std::shared_ptr<ScanResultDelegate> scanned = opened.back().delegate.lock();
  ASSERT_NE(scanned, nullptr);
  ASSERT_TRUE(scanned->answersScanSignCodeComplete());
  EXPECT_FALSE(scanned->answersScanOrInputCodeComplete());
  EXPECT_TRUE(screen->opening().isCanSign());

  struct Case {
    std::string code;
    std::string toast;
    bool opens;
  };
  for (const Case& c : std::vector<Case>{{"not json", "亲，这不是签到二维码哦！", false},
                                         {R"({"other":1})", "", false},
                                         {R"({"time":"12:00"})", "签到出错！", false},
                                         {R"({"signId":"s1","time":"12:00"})", "", true},
                                         {R"({"signId":"s2","time":"12:05"})", "", false}}) {
    SCOPED_TRACE(c.code);
    const size_t before = stubsNamed("CheckResultViewController").size();
    scanned->scanSignCodeComplete(c.code);
    settle(0.6);
    EXPECT_EQ(hintOf(screen->messageView()), c.toast);
    EXPECT_EQ(stubsNamed("CheckResultViewController").size(), before + (c.opens ? 1 : 0));
    settle(3);  // the toast fades
  }
  EXPECT_EQ(stubsNamed("CheckResultViewController").back().arguments, (Json{{"signID", "s1"}, {"signTime", "12:00"}}));
  EXPECT_FALSE(screen->opening().isCanSign()) << "a second scan after a result opens nothing";
}

// A course row that passes the gate goes into the user's recent-use log as it opens;
// one the gate stops does not.
TEST_F(MySubscribedResEventsTest, ATappedCourseRowIsReportedToTheRecentUseLog) {
  service.onText(RecentResManger::kAddUserOperLogPath, R"({"result":1})");
  auto course = plainRow("k-101", QMResInfo::kCateCourse, -1,
                         R"({"id":"k-101","chatid":"","bbsid":"b-101","course":{"data":[{"id":"c-901","name":"线性代数"}]}})");
  store({course});
  ASSERT_EQ(screen->lists().arrCurResList().size(), 1u);
  const NSIndexPath row = NSIndexPath::indexPathForRow(0, 1);

  // No control record for courses: the alert, nothing reported.
  TableDriver(screen->listTableView()->tableView()).tapRow(row);
  settle(0.3);
  ASSERT_NE(UIAlertView::visibleAlert(), nullptr);
  UIAlertView::visibleAlert()->dismissWithClickedButtonIndex(0, false);
  EXPECT_EQ(service.requestCount(RecentResManger::kAddUserOperLogPath), 0u);

  auto control = std::make_shared<ResControlInfo>();
  control->cateIdStr = QMResInfo::kCateCourse;
  control->availableType = 1;
  ASSERT_TRUE(RssControlRecords().saveResControlInfoInArrInfo({control}));
  TableDriver(screen->listTableView()->tableView()).tapRow(row);
  ASSERT_TRUE(RunLoop::main().runUntil(
      [this] { return service.requestCount(RecentResManger::kAddUserOperLogPath) >= 1; }, 10))
      << "the course is reported";
  const auto report = service.lastRequest(RecentResManger::kAddUserOperLogPath);
  EXPECT_EQ(report.queryValue("cataid"), QMResInfo::kCateCourse);
  EXPECT_EQ(report.queryValue("key"), "k-101");
  ASSERT_TRUE(RunLoop::main().runUntil([] { return !RecentResManger::sharedManager().hasQueue(); }, 10));
}

}  // namespace
