/*
 * Checks the folder screen, its sub-folders and the order screen. Rows sit in one supplier list:
 * the opened screen reads its folder from there and reports changes back, while orders and control
 * records go to the local store. A folder test fills the supplier before it opens the screen,
 * because the screen reads its list on opening. ResFolderOrderTest needs no supplier and works on
 * stored rows and the order screen itself. What was opened is read from the top of the navigation
 * stack, with ScreenMakers giving its name and arguments.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/resource/data/store/rssSqlite.h"
#include "app/resource/screens/CreateFolderViewController.h"
#include "app/subscriptions/screens/folders/MyFolderChainLink.h"
#include "app/subscriptions/screens/folders/MyResInFolderViewController.h"
#include "app/subscriptions/screens/folders/ResFolderOrderViewController.h"
#include "app/resource/data/records/FolderInfor.h"
#include "app/resource/data/records/QMResInfo.h"
#include "app/resource/data/records/QMResParser.h"
#include "app/resource/data/records/ResControlInfo.h"
#include "app/resource/data/store/RssControlRecords.h"
#include "app/subscriptions/screens/mine/MySubscribedSearchView.h"
#include "app/webapp/screens/FunctionDispatcher.h"
#include "app/webapp/screens/WebAppViewController.h"
#include "app/webapp/data/records/WebAppPageRequest.h"
#include "app/subscriptions/screens/mine/MySubscriptionSync.h"
#include "app/widgets/PopMenuView.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITableView.h"
#include "tests/app/subscriptions/screens/FolderScreensInstalled.h"
#include "tests/app/subscriptions/screens/OtherSubsystemScreens.h"
#include "tests/app/webapp/screens/ListScreenFixture.h"
#include "tests/support/ScreenshotPath.h"

namespace {

// The key is the folder number as text, so folder 2 is found under "2". The parent goes into
// parentFid, which the lookup by folder compares, and into pid in the content. The default of -1
// puts the folder at the root.
std::shared_ptr<QMResInfo> mfFolder(int64_t cfid, const std::string& name, int64_t parent = -1, int64_t order = 0) {
  auto res = std::make_shared<QMResInfo>();
  res->resUID = std::to_string(cfid);
  res->cateIdStr = QMResInfo::kCateUserFolder;
  res->parentFid = parent;
  res->resOrder = order;
  res->resJsonContent = Json{{"cfid", cfid}, {"folderName", name}, {"pid", parent}}.dump();
  return res;
}

// The content says available "1" and needLogin "0", so the item itself asks for nothing. A stored
// control record can still close it, as the gate test does with a video.
std::shared_ptr<QMResInfo> mfItem(const std::string& key, const std::string& cate, const std::string& name,
                                   int64_t parent, int64_t order) {
  auto res = std::make_shared<QMResInfo>();
  res->resUID = key;
  res->cateIdStr = cate;
  res->parentFid = parent;
  res->resOrder = order;
  res->resJsonContent = Json{{"aid", "a-" + key}, {"appid", key}, {"appname", name}, {"available", "1"},
                             {"needLogin", "0"}, {"appurl", "http://127.0.0.1:1/" + key}}
                            .dump();
  return res;
}

std::vector<std::string> mfKeys(const FolderResList& list) {
  std::vector<std::string> out;
  for (const auto& res : list) out.push_back(res->resUID);
  return out;
}

// Stands for the my-subscriptions screen at the end of the chain: every row of
// the user in one list, answering by folder, and a record of the changes.
struct MfRootSupplier : MyResInFolderViewDataSource, MyResInFolderViewDelegate {
  // Holds shared pointers and hands the same ones to the screens, so a parentFid or resOrder that
  // a screen sets on a row is seen by the next lookup here.
  FolderResList all;
  std::vector<std::string> calls;

  FolderResList getResInFolderWithFolderID(int64_t folderID) const override {
    FolderResList in;
    for (const auto& res : all)
      if (res->parentFid == folderID) in.push_back(res);
    // Sorted on each read, so a move shows as soon as the row has its new order. Rows with equal
    // orders keep their sequence from the full list.
    std::stable_sort(in.begin(), in.end(), [](const auto& a, const auto& b) { return a->resOrder < b->resOrder; });
    return in;
  }
  FolderResList getAllResToBeSearch() const override {
    // Folders are left out and the folder a row sits in is not looked at: the search covers
    // resources at every depth.
    FolderResList found;
    for (const auto& res : all)
      if (res->cateIdStr != QMResInfo::kCateUserFolder) found.push_back(res);
    return found;
  }
  // Records the move and leaves the row alone. A moved row therefore turns up in its new folder
  // because the screen itself changed it.
  void changeParentFolderWithInfo(const std::shared_ptr<QMResInfo>& res) override { calls.push_back("moved " + res->resUID); }
  void didTriggerConfirmOrderEvent() override { calls.push_back("order"); }
  bool didTriggerDeleteEventInFolderWithInfo(const std::shared_ptr<QMResInfo>& res) override {
    calls.push_back("delete " + res->resUID);
    // Compares pointers, so a separate row with the same key would not be removed.
    all.erase(std::remove(all.begin(), all.end(), res), all.end());
    return true;
  }
};

class MyResInFolderViewTest : public ListScreenFixture {
 protected:
  OtherSubsystemScreens otherScreens;
  FolderScreensInstalled folderScreens;
  std::shared_ptr<MfRootSupplier> supplier = std::make_shared<MfRootSupplier>();
  std::shared_ptr<MyResInFolderViewController> screen;

  void TearDown() override {
    // Lets go of the screen while the fixture it was shown in still stands.
    screen.reset();
    ListScreenFixture::TearDown();
  }

  // Builds the screen through ScreenMakers, with the supplier as both source and delegate. The
  // check is an EXPECT because ASSERT returns without a value and would not compile in a function
  // that returns one. On failure the caller gets null.
  std::shared_ptr<MyResInFolderViewController> open(int64_t cfid, const std::string& name) {
    auto folder = std::make_shared<FolderInfor>();
    folder->cfid = cfid;
    folder->cfName = name;
    MyResInFolderRequest request;
    request.folderInfo = folder;
    request.dataSource = supplier;
    request.delegate = supplier;
    auto made = std::dynamic_pointer_cast<MyResInFolderViewController>(ScreenMakers::make(request));
    EXPECT_NE(made, nullptr);
    if (made) push(made);
    return made;
  }

  // The record covers a whole category, not one row: available 1 opens it, and needLogin 1 asks
  // for a login first.
  void storeControl(const std::string& cate, int64_t available, int64_t needLogin) {
    auto control = std::make_shared<ResControlInfo>();
    control->cateIdStr = cate;
    control->availableType = available;
    control->loginFlag = needLogin;
    ASSERT_TRUE(RssControlRecords().saveResControlInfoInArrInfo({control}));
  }

  // Gives the supplier's own row and not a copy, so a test can change it or watch it change. An
  // unknown key gives null.
  std::shared_ptr<QMResInfo> find(const std::string& key) const {
    for (const auto& res : supplier->all)
      if (res->resUID == key) return res;
    return nullptr;
  }
};

TEST_F(MyResInFolderViewTest, AnEmptyFolderSaysSoUntilAResourceIsMovedIn) {
  supplier->all = {mfFolder(7, "空夹"), mfItem("t1", QMResInfo::kCateSpecialTopic, "唐诗", -1, 0)};
  screen = open(7, "空夹");
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(screen->arrListdata().empty());
  ASSERT_FALSE(screen->tipLabel()->isHidden());
  EXPECT_EQ(screen->tipLabel()->text(), "亲，文件夹还没有内容哦!");

  // The move changes t1 in place, to folder 7 and order -1, and tells the supplier. The list can
  // show t1 afterwards because its parentFid is now 7.
  screen->moveResource(find("t1"), 7);
  EXPECT_EQ(mfKeys(screen->arrListdata()), std::vector<std::string>{"t1"}) << "the list is read again";
  EXPECT_TRUE(screen->tipLabel()->isHidden());
  EXPECT_EQ(supplier->calls, std::vector<std::string>{"moved t1"});
  EXPECT_EQ(find("t1")->resOrder, -1) << "an empty folder's first";
  EXPECT_EQ(hintOf(screen->messageView()), MyResInFolderViewController::kMovedText);
}

TEST_F(MyResInFolderViewTest, AMovedResourceTakesTheOrderOneLessThanTheFolderFirst) {
  // The expected order is the smallest one in the target folder less one, and the moved row counts
  // if it is there already. Orders {5, 9} give 4 and {-3} gives -4. {2, 6} with the moved row at 1
  // gives 0, and with it at 10 gives 1.
  struct Case {
    const char* name;
    int64_t from;
    std::vector<int64_t> ordersThere;  // of the folder's resources before the move
    int64_t movedOrder;                // the moved one's order before
    int64_t expected;
  };
  for (const Case& c : {Case{"into a folder whose first has 5", -1, {5, 9}, 20, 4},
                        Case{"into a folder with negative orders", -1, {-3}, 0, -4},
                        Case{"within its own folder, where it is first already", 8, {2, 6}, 1, 0},
                        Case{"within its own folder, from the end", 8, {2, 6}, 10, 1}}) {
    SCOPED_TRACE(c.name);
    // Clears what the previous case stored, because keys such as in0 and mv are used again with
    // other orders.
    rssSqlite().deleteAllResSubscriptionInArrInfo(rssSqlite().allResInforForCurrentUser());
    supplier->all = {mfFolder(8, "夹")};
    for (size_t i = 0; i < c.ordersThere.size(); ++i)
      supplier->all.push_back(mfItem("in" + std::to_string(i), QMResInfo::kCateSpecialTopic, "在夹中", 8, c.ordersThere[i]));
    auto moved = mfItem("mv", QMResInfo::kCateJournal, "期刊", c.from, c.movedOrder);
    supplier->all.push_back(moved);
    // The move also updates the store, so the rows have to be there before it.
    for (const auto& res : supplier->all) rssSqlite().addToResSubscription(*res);
    screen = open(8, "夹");
    screen->moveResource(moved, 8);
    EXPECT_EQ(moved->parentFid, 8);
    EXPECT_EQ(moved->resOrder, c.expected);
    int64_t stored = 0;
    for (const auto& res : rssSqlite().allResInforForCurrentUser())
      if (res->resUID == "mv") stored = res->resOrder;
    EXPECT_EQ(stored, c.expected) << "stored as well";
    EXPECT_EQ(screen->arrListdata().front(), moved) << "listed first";
    // Back to the root and without a screen, so the next case opens one that reads the new
    // supplier list.
    nav->popToRootViewControllerAnimated(false);
    screen.reset();
    supplier->calls.clear();
  }
}

TEST_F(MyResInFolderViewTest, ASubFolderPassesTheGateOnItsOwnControlRecord) {
  supplier->all = {mfFolder(1, "上层"), mfFolder(2, "下层", 1), mfItem("deep", QMResInfo::kCateSpecialTopic, "深处", 2, 0)};
  screen = open(1, "上层");
  // Folder 1 lists what is directly inside it. The row "deep" is one level further down, in folder
  // 2.
  ASSERT_EQ(mfKeys(screen->arrListdata()), std::vector<std::string>{"2"});

  // No stored control record of folders: the service is not open.
  screen->didSelectRowAtIndexPath(screen->listTableView()->tableView(), NSIndexPath::indexPathForRow(0, 0));
  settle();
  ASSERT_NE(UIAlertView::visibleAlert(), nullptr);
  EXPECT_EQ(UIAlertView::visibleAlert()->message(), "该服务暂未开通");
  EXPECT_EQ(nav->topViewController(), screen.get());
  UIAlertView::visibleAlert()->dismissWithClickedButtonIndex(0, false);

  // Open: the sub-folder's screen reads its rows through this screen.
  storeControl(QMResInfo::kCateUserFolder, 1, 0);
  screen->didSelectRowAtIndexPath(screen->listTableView()->tableView(), NSIndexPath::indexPathForRow(0, 0));
  settle();
  auto* inner = dynamic_cast<MyResInFolderViewController*>(nav->topViewController());
  ASSERT_NE(inner, nullptr);
  EXPECT_EQ(inner->folderInfo()->cfName, "下层");
  // The test gave the supplier to the outer screen alone, so this row reached the inner one
  // through it.
  EXPECT_EQ(mfKeys(inner->arrListdata()), std::vector<std::string>{"deep"});
  // Its search reads every resource of the user but the folders, through the chain.
  EXPECT_EQ(mfKeys(inner->chainLink().getAllResToBeSearch()), std::vector<std::string>{"deep"});
  inner->showSearchView();
  settle();
  ASSERT_NE(inner->searchSubView(), nullptr);
  EXPECT_EQ(inner->searchSubView()->superview(), inner->view());
}

TEST_F(MyResInFolderViewTest, AFolderOpenedLoggedOutOpensAfterTheLogin) {
  supplier->all = {mfFolder(1, "上层"), mfFolder(2, "下层", 1)};
  // Available 1 with login 1: the service is open, so what holds the folder back is the missing
  // login.
  storeControl(QMResInfo::kCateUserFolder, 1, 1);
  logIn(0);
  AppState::shared().updateUserInfor([](User_Infor& user) { user.name = ""; });  // nothing to log in again with
  screen = open(1, "上层");
  screen->didSelectRowAtIndexPath(screen->listTableView()->tableView(), NSIndexPath::indexPathForRow(0, 0));
  settle();
  EXPECT_EQ(nav->topViewController(), screen.get());
  EXPECT_NE(std::find(postedNames().begin(), postedNames().end(), "ToPresentUserLoginComponent"), postedNames().end())
      << "the login screen is asked for";

  logIn(1);
  // The login state changes before the notification goes out, so the screen finds a logged-in user
  // when it reacts. There is no second tap: the folder that opens is the one tapped while logged
  // out.
  NSNotificationCenter::defaultCenter().postNotificationName(MySubscriptionSync::kUserDidChanged);
  settle();
  auto* inner = dynamic_cast<MyResInFolderViewController*>(nav->topViewController());
  ASSERT_NE(inner, nullptr) << "the waiting folder opens";
  EXPECT_EQ(inner->folderInfo()->cfid, 2);
}

TEST_F(MyResInFolderViewTest, TheGateAndTheLinksOfTheFolderList) {
  // Makes the row from a dictionary through the parser, not field by field, and puts it into
  // folder 1. Three of the links below share category "0" and differ in key and appid.
  auto app = [](const std::string& key, const char* cate, const std::string& appid) {
    return QMResParser::parserQMRexInfoInDictInfo(
        {{"key", key},
         {"cataid", cate},
         {"cfid", 1},
         {"content", {{"aid", "a-" + key}, {"appid", appid}, {"appname", key}, {"available", "1"}, {"needLogin", "0"},
                      {"appurl", "http://127.0.0.1:1/" + key}}}});
  };
  // mfItem writes available "1" into the content, yet the record stored below with availableType 0
  // closes the item: the record decides over the row.
  auto closed = mfItem("closed", QMResInfo::kCateVideo, "视频", 1, 0);
  auto control = std::make_shared<ResControlInfo>();
  control->cateIdStr = QMResInfo::kCateVideo;
  control->availableType = 0;
  // The text "(null)" counts as no notice, otherwise the alert would show it as its message.
  control->otherConfig = Json{{"appmsg", "(null)"}};
  ASSERT_TRUE(RssControlRecords().saveResControlInfoInArrInfo({control}));
  supplier->all = {mfFolder(1, "上层"), closed};
  screen = open(1, "上层");

  // Not open, with the notice text "(null)": the stock text and "OK".
  screen->didSelectedResInfo(closed);
  settle();
  ASSERT_NE(UIAlertView::visibleAlert(), nullptr);
  EXPECT_EQ(UIAlertView::visibleAlert()->message(), "该服务暂未开通");
  EXPECT_EQ(UIAlertView::visibleAlert()->buttonTitleAtIndex(0), "OK");
  UIAlertView::visibleAlert()->dismissWithClickedButtonIndex(0, false);
  EXPECT_EQ(nav->topViewController(), screen.get());

  struct Case {
    const char* name;
    std::shared_ptr<QMResInfo> res;
    int network;
    std::string opens;  // the registry name of the screen on top, "" when nothing opens
    Json argument;      // one argument that screen was made with
    std::string hint;
  };
  // Network 0 is offline and 1 online. The journal shelf opens offline while web reading stops
  // with a hint, so the need for a network depends on the link.
  for (const Case& c : {Case{"the journal shelf, without network", app("qikan", "0", "qikan"), 0,
                             FunctionDispatcher::kMediaShelf, Json{{"mediaViewType", 5}}, ""},
                        Case{"web reading needs the network", app("reading", "0", "wangluoyuedu"), 0, "", Json(),
                             "亲，您的网络出错了哦"},
                        Case{"an unlisted journal link opens its page", app("j", QMResInfo::kCateJournal, "j9"), 1,
                             WebAppPageRequest::kScreen, Json(), ""},
                        Case{"the groups link opens the fixed group", app("groups", "0", "xiaozu"), 1,
                             FunctionDispatcher::kGroupSection, Json{{"groupId", "9144"}}, ""}}) {
    SCOPED_TRACE(c.name);
    setNetwork(c.network);
    screen->didSelectedResInfo(c.res);
    settle(0.8);
    if (c.opens.empty()) {
      EXPECT_EQ(nav->topViewController(), screen.get());
    } else {
      ASSERT_NE(nav->topViewController(), screen.get());
      // A web page is recognised by its class, the other screens by their registry name.
      const bool page = dynamic_cast<WebAppViewController*>(nav->topViewController()) != nullptr;
      EXPECT_TRUE(page || ScreenMakers::nameOf(*nav->topViewController()) == c.opens)
          << ScreenMakers::nameOf(*nav->topViewController());
      // A default Json() is null and not an object, so cases without an argument skip this. A key
      // the screen was not made with reads as null through value(), which fails the comparison
      // without throwing.
      if (c.argument.is_object()) {
        const Json made = ScreenMakers::argumentsOf(*nav->topViewController());
        for (const auto& [key, value] : c.argument.items()) EXPECT_EQ(made.value(key, Json()), value) << key;
      }
    }
    if (!c.hint.empty()) { EXPECT_EQ(hintOf(screen->messageView()), c.hint); }
    // The cases share one folder screen, so whatever opened above it is taken off first.
    nav->popToViewController(screen.get(), false);
    settle();
  }
}

TEST_F(MyResInFolderViewTest, ASubFolderIsRenamedOnTheFolderNameScreen) {
  supplier->all = {mfFolder(1, "上层"), mfFolder(2, "旧名", 1)};
  screen = open(1, "上层");
  screen->didTriggerEditFolderEventInCellWithInfo(SubscribedItem(find("2")));
  settle(0.8);
  auto* rename = dynamic_cast<CreateFolderViewController*>(nav->topViewController());
  ASSERT_NE(rename, nullptr);
  EXPECT_TRUE(rename->isEditeStatus());
  // Compares pointers: the name screen holds the supplier's row itself and not a copy.
  EXPECT_EQ(rename->resInfo(), find("2"));
}

TEST_F(MyResInFolderViewTest, OnlyTopicsAndJournalsArePublished) {
  struct Case {
    const char* name;
    std::vector<std::string> categories;
    bool publishes;
  };
  // One resource of another category is enough to refuse the folder. An empty folder contains none
  // and passes.
  for (const Case& c : {Case{"three topics and a journal",
                             {QMResInfo::kCateSpecialTopic, QMResInfo::kCateSpecialTopic, QMResInfo::kCateSpecialTopic,
                              QMResInfo::kCateJournal},
                             true},
                        Case{"and a video source", {QMResInfo::kCateSpecialTopic, QMResInfo::kCateJournal, QMResInfo::kCateVideo}, false},
                        Case{"an empty folder", {}, true}}) {
    SCOPED_TRACE(c.name);
    // Folder 2 is the one to publish and folder 1 the screen that lists it, so the contents go
    // into folder 2.
    supplier->all = {mfFolder(1, "上层"), mfFolder(2, "待发布", 1)};
    for (size_t i = 0; i < c.categories.size(); ++i)
      supplier->all.push_back(mfItem("p" + std::to_string(i), c.categories[i], "内容", 2, static_cast<int64_t>(i)));
    RecordingScreenStub::clearRecords();
    screen = open(1, "上层");
    screen->didTriggerPublicAreaEventInCellWithInfo(SubscribedItem(find("2")));
    settle();
    if (c.publishes) {
      // Has to hold before the next two checks: with no new screen on top, they would read the
      // name and arguments of the folder screen.
      ASSERT_NE(nav->topViewController(), screen.get());
      EXPECT_EQ(ScreenMakers::nameOf(*nav->topViewController()), MyResInFolderViewController::kPublishScreen);
      EXPECT_EQ(ScreenMakers::argumentsOf(*nav->topViewController())["resUID"], "2");
    } else {
      ASSERT_NE(UIAlertView::visibleAlert(), nullptr);
      EXPECT_EQ(UIAlertView::visibleAlert()->message(), "发布功能仅支持专题、期刊，\n请再次确认文件夹内资源类型。");
      EXPECT_EQ(nav->topViewController(), screen.get());
      // Closed here so that the alert does not stay up into the next case.
      UIAlertView::visibleAlert()->dismissWithClickedButtonIndex(0, false);
    }
    nav->popToRootViewControllerAnimated(false);
    screen.reset();
  }
}

TEST_F(MyResInFolderViewTest, OpeningAResourceClearsItsUnreadCountButAFolderKeepsIts) {
  // Both categories are open without a login, so neither tap below is stopped at the gate.
  storeControl(QMResInfo::kCateUserFolder, 1, 0);
  storeControl(QMResInfo::kCateSpecialTopic, 1, 0);
  auto sub = mfFolder(2, "下层", 1);
  sub->unReadMsgCount = 4;
  supplier->all = {mfFolder(1, "上层"), sub, mfItem("t", QMResInfo::kCateSpecialTopic, "专题", 1, 1)};
  find("t")->unReadMsgCount = 3;
  screen = open(1, "上层");
  screen->didSelectedResInfo(find("t"));
  settle();
  EXPECT_EQ(find("t")->unReadMsgCount, 0);
  nav->popToViewController(screen.get(), false);
  // Opening the folder has to leave its 4 alone, whereas the topic went from 3 to 0 above.
  screen->didSelectedResInfo(sub);
  settle();
  EXPECT_EQ(sub->unReadMsgCount, 4);
}

TEST_F(MyResInFolderViewTest, TheMoreMenuEndsWithTheOrderScreen) {
  // The position in this list is the number given to didChooseMoreMenuItem: "排序" is the fifth
  // title, so it is item 4 below. A title added before it would shift that number.
  EXPECT_EQ(MyResInFolderViewController::moreMenuTitles(),
            (std::vector<std::string>{"新建专题", "新建课程", "新建文件夹", "批量编辑", "排序"}));
  supplier->all = {mfFolder(1, "诗词"), mfItem("a", QMResInfo::kCateSpecialTopic, "甲", 1, 0),
                   mfItem("b", QMResInfo::kCateSpecialTopic, "乙", 1, 1)};
  // Stored as well as supplied: the screen lists its rows from the supplier, but saving an order
  // writes to the store.
  for (const auto& res : supplier->all) rssSqlite().addToResSubscription(*res);
  screen = open(1, "诗词");
  ui->screenshot(screenshotPath("folders-mine.png"));
  screen->didChooseMoreMenuItem(4);
  settle(0.8);  // the push slides in
  auto order = screen->folderOrderViewController();
  ASSERT_NE(order, nullptr);
  ASSERT_EQ(nav->topViewController(), order.get());
  EXPECT_TRUE(order->tableView()->isEditing());
  ui->screenshot(screenshotPath("folders-order.png"));
  // A drag and "完成": stored, the order screen goes and the folder reads its list again.
  order->moveRowAtIndexPath(*order->tableView(), NSIndexPath::indexPathForRow(1, 0), NSIndexPath::indexPathForRow(0, 0));
  // b now lies above a, so the save gives b 0 and a 1, the reverse of the orders they started
  // with.
  ui->tap(*order->saveButton());
  settle();
  EXPECT_EQ(nav->topViewController(), screen.get());
  EXPECT_EQ(screen->folderOrderViewController(), nullptr);
  // The supplier does not override the exchange call, so the drag leaves no entry and the save
  // adds the single "order".
  EXPECT_EQ(supplier->calls, std::vector<std::string>{"order"});
  std::map<std::string, int64_t> stored;
  for (const auto& res : rssSqlite().allResInforForCurrentUser()) stored[res->resUID] = res->resOrder;
  EXPECT_EQ(stored["b"], 0);
  EXPECT_EQ(stored["a"], 1);
}

// --- the renumbering ---

class ResFolderOrderTest : public ListScreenFixture {
 protected:
  // Reads the rows of the user and unit that are current at the time of the call. The last test
  // switches AppState and calls it again to look at another set.
  std::map<std::string, int64_t> storedOrders() {
    std::map<std::string, int64_t> orders;
    for (const auto& res : rssSqlite().allResInforForCurrentUser()) orders[res->resUID] = res->resOrder;
    return orders;
  }
  // Stores the rows in folder 1 for the current user and returns them in the sequence given, which
  // need not follow their orders.
  FolderResList storeRows(const std::vector<std::pair<std::string, int64_t>>& rows) {
    FolderResList list;
    for (const auto& [key, order] : rows) {
      auto res = mfItem(key, QMResInfo::kCateSpecialTopic, key, 1, order);
      rssSqlite().addToResSubscription(*res);
      // Set again after storing, so the returned row carries the given order whatever the store
      // call leaves in it.
      res->resOrder = order;
      list.push_back(res);
    }
    return list;
  }
};

TEST_F(ResFolderOrderTest, SavingNumbersTheListByPosition) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, int64_t>> rows;
    int64_t dragFrom, dragTo;  // -1: no drag
    std::vector<std::string> listed;
  };
  // Old numbers do not count, just the place in the list: 7, -2 and 40 become 0, 1 and 2. In the
  // second case c moves from place 2 to 0 and a and b shift down, so c, a, b, d are saved as 0 to
  // 3.
  for (const Case& c : {Case{"an unchanged list", {{"a", 7}, {"b", -2}, {"c", 40}}, -1, -1, {"a", "b", "c"}},
                        Case{"the third of four dragged first", {{"a", 10}, {"b", 11}, {"c", 12}, {"d", 13}}, 2, 0,
                             {"c", "a", "b", "d"}}}) {
    SCOPED_TRACE(c.name);
    rssSqlite().deleteAllResSubscriptionInArrInfo(rssSqlite().allResInforForCurrentUser());
    // Test and screen share this one list, so a drag made in the screen can be seen through it.
    auto list = std::make_shared<FolderResList>(storeRows(c.rows));
    // Copies the pointers and not the rows: after the drag, index 2 here still leads to c, while
    // the shared list has c at 0.
    const FolderResList before = *list;
    auto order = ResFolderOrderViewController::create(list);
    // Notes drags and the closing event in one sequence, so the last entry tells whether the
    // screen ended with a save or without.
    struct Delegate : ResFolderOrderViewDelegate {
      std::vector<std::string> calls;
      void didTriggerBackEventWithUpdateFlag(bool updated) override { calls.push_back(updated ? "saved" : "back"); }
      void exchangeObjectInArrAllResWithObject(const std::shared_ptr<QMResInfo>& moved,
                                               const std::shared_ptr<QMResInfo>& target) override {
        calls.push_back(moved->resUID + "<->" + target->resUID);
      }
    };
    auto delegate = std::make_shared<Delegate>();
    order->setDelegate(delegate);
    push(order);
    if (c.dragFrom >= 0) {
      // Both orders are read before the drag because it overwrites them on the rows: c goes from
      // 12 to 10 and a from 10 to 12.
      const int64_t movedOrder = before[static_cast<size_t>(c.dragFrom)]->resOrder;
      const int64_t targetOrder = before[static_cast<size_t>(c.dragTo)]->resOrder;
      order->moveRowAtIndexPath(*order->tableView(), NSIndexPath::indexPathForRow(c.dragFrom, 0),
                                NSIndexPath::indexPathForRow(c.dragTo, 0));
      EXPECT_EQ(before[static_cast<size_t>(c.dragFrom)]->resOrder, targetOrder) << "the two exchange their orders";
      EXPECT_EQ(before[static_cast<size_t>(c.dragTo)]->resOrder, movedOrder);
    }
    EXPECT_EQ(mfKeys(*list), c.listed) << "the opener's list moved too";
    // Replaces the exchanged orders with positions, both in the store and on the rows in memory.
    order->triggerSaveEvent();
    const auto stored = storedOrders();
    for (size_t i = 0; i < c.listed.size(); ++i) {
      EXPECT_EQ(stored.at(c.listed[i]), static_cast<int64_t>(i)) << c.listed[i];
      EXPECT_EQ((*list)[i]->resOrder, static_cast<int64_t>(i)) << "in memory too";
    }
    // Looks at the last entry, since a drag may have put its exchange before it.
    EXPECT_EQ(delegate->calls.back(), "saved");
    nav->popToRootViewControllerAnimated(false);
  }
}

TEST_F(ResFolderOrderTest, OnlyTheCurrentUsersAndUnitsStoredRowsChange) {
  auto list = storeRows({{"a", 5}, {"b", 6}});
  // Exists in memory but not in the store. It goes between the two stored rows in the call below,
  // to show that a row without a stored entry does not stop those after it.
  auto missing = mfItem("never-stored", QMResInfo::kCateSpecialTopic, "x", 1, 9);
  // The same resources stored for another user, and in another unit.
  AppState::shared().updateUserInfor([](User_Infor& user) { user.uuid = "u2"; });
  // The returned rows are not needed: this is about a second set of stored entries under the same
  // keys.
  storeRows({{"a", 50}, {"b", 60}});
  AppState::shared().updateUserInfor([](User_Infor& user) {
    user.uuid = "u1";
    user.ppFidStr = "other-unit";
  });
  // A third entry for a, under the same user as the next one but another unit, so the key alone
  // does not tell stored rows apart.
  storeRows({{"a", 500}});
  AppState::shared().updateUserInfor([](User_Infor& user) { user.ppFidStr = ""; });

  // Numbers follow the place in the list: a gets 0, the missing row uses up 1 and b gets 2. With
  // false as the second argument the rows in memory stay as they are, so a still has 5 there.
  ResFolderOrderViewController::resetResOrder({list[0], missing, list[1]}, false, nullptr);
  auto orders = storedOrders();
  EXPECT_EQ(orders.at("a"), 0);
  EXPECT_EQ(orders.at("b"), 2) << "the missing row took its place, the rest still ran";
  EXPECT_EQ(orders.count("never-stored"), 0u) << "nothing made for it";
  EXPECT_EQ(list[0]->resOrder, 5) << "the folder screen's copy leaves the numbers in memory";

  // Switching the user changes what storedOrders reads. The untouched 50 and 60 show that the
  // renumbering matched the user as well as the key.
  AppState::shared().updateUserInfor([](User_Infor& user) { user.uuid = "u2"; });
  orders = storedOrders();
  EXPECT_EQ(orders.at("a"), 50);
  EXPECT_EQ(orders.at("b"), 60);
  AppState::shared().updateUserInfor([](User_Infor& user) {
    user.uuid = "u1";
    user.ppFidStr = "other-unit";
  });
  // Here the user is the same and the unit differs. The order stays 500, so the unit is part of
  // the match too.
  EXPECT_EQ(storedOrders().at("a"), 500);
}

}  // namespace
