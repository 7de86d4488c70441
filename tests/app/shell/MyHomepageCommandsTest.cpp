/*
 * Runs the commands a web page posts to the home tab and checks every visible result: answers
 * returned to the page, screens pushed with their arguments, requests received by the local
 * service and rows left in the store. A command goes in through the page, the home tab's handlers
 * act on it, and screens mostly arrive as recorded stubs whose arguments are compared as JSON.
 * Where the outcome hangs on a network answer, the tests turn the main loop in real time;
 * animations are moved on with the simulated clock. Answers and stubs pile up during a test, so
 * later checks count on from earlier ones.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "app/addressbook/screens/ContactsScreens.h"
#include "app/contacts/data/records/PersonInfo.h"
#include "app/group/data/records/EnterSectionRequest.h"
#include "app/resource/data/store/rssSqlite.h"
#include "app/resource/data/records/QMResParser.h"
#include "app/resource/data/records/ResControlInfo.h"
#include "app/shell/StartupStores.h"
#include "app/subscriptions/data/records/MySubscribeMarketRequest.h"
#include "app/subscriptions/screens/mine/MySubscribeMarket.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "app/webapp/data/records/RssAppInfo.h"
#include "app/resource/data/records/rssSiteInfo.h"
#include "app/resource/data/store/RssControlRecords.h"
#include "platform/system/ABAddressBook.h"
#include "platform/system/AddressBookAccess.h"
#include "platform/ui/UIButton.h"
#include "app/shell/HomeAddressBook.h"
#include "app/shell/HomeScanner.h"
#include "app/shell/HomeWebPage.h"
#include "tests/app/shell/HomeTabFixture.h"

namespace {

// The home tab is already on screen when a test body starts. A test that needs other stored data
// or another login state therefore changes it under a living screen, and checks that the next
// command reads the new state.
class MyHomepageCommandsTest : public HomeTabFixture {
 protected:
  void SetUp() override {
    HomeTabFixture::SetUp();
    showHome();
  }
  // Waits (real time, the main loop turning) until the page got `count` answers.
  bool waitForAnswers(const std::string& name, size_t count) {
    // The 10 caps the wait, and false comes back when it runs out, so callers wrap this in
    // ASSERT_TRUE before they read back(). The count runs from the start of the test: after one
    // answer has been checked, the next wait asks for 2, as a wait for 1 would be met at once by
    // the old answer.
    return RunLoop::main().runUntil([&] { return answers(name).size() >= count; }, 10);
  }
};

// --- subscriptions ---

TEST_F(MyHomepageCommandsTest, OpenResNeedsKeyAndCategoryAndFetchesTheControlTableOnce) {
  // The first command has a key without a category, the second a category without a key. Either
  // gap has to stop the command before the table is fetched, so the request count is still 0 and
  // home is still the single controller.
  command("CLIENT_OPEN_RES", Json{{"key", "k1"}});
  command("CLIENT_OPEN_RES", Json{{"cataid", "100000015"}});
  EXPECT_EQ(service.requestCount("/apis/subscribe/getCataList.jspx"), 0u) << "no key or no category: nothing";
  EXPECT_EQ(nav->viewControllers().size(), 1u);

  // The fetched table still lacks the category: one fetch, then the refusal text.
  service.onJson("/apis/subscribe/getCataList.jspx",
                 Json{{"result", 1}, {"cataChannelList", {{{"cataid", "100000099"}, {"available", 1}}}}});
  // The command is posted bare and the loop is turned by the wait below, since the refusal comes
  // after a round trip to the service. The fetched table lists 100000099 while the page asks for
  // 100000015, so the lookup fails a second time and has to end in the text, not in another fetch.
  page()->post("CLIENT_OPEN_RES", Json{{"key", "k1"}, {"cataid", "100000015"}, {"name", "页"}, {"url", "http://127.0.0.1:1/p"}});
  ASSERT_TRUE(RunLoop::main().runUntil(
      [&] { return screen->messageView()->m_messageCenterView()->textLabel().text() == "权限认证失败！"; }, 10));
  // Gives a wrongly repeated fetch the time to reach the service. Counting straight after the text
  // appears could read 1 too early.
  settle();
  EXPECT_EQ(service.requestCount("/apis/subscribe/getCataList.jspx"), 1u) << "at most one refetch";
  EXPECT_EQ(service.lastRequest("/apis/subscribe/getCataList.jspx").queryValue("token").empty(), false)
      << "a signed address";

  // A table that knows the category: the resource opens.
  service.onJson("/apis/subscribe/getCataList.jspx",
                 Json{{"result", 1}, {"cataChannelList", {{{"cataid", "100000015"}, {"available", 1}}}}});
  // Same command, but now the service's table holds 100000015, so the refused category is fetched
  // again and found. The earlier refusal must not be remembered.
  page()->post("CLIENT_OPEN_RES", Json{{"key", "k1"}, {"cataid", "100000015"}, {"name", "页"}, {"url", "http://127.0.0.1:1/p"}});
  // Two controllers are home plus the opened resource. The push is what counts here, not whether
  // the resource's own address loads.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return nav->viewControllers().size() == 2; }, 10));
}

TEST_F(MyHomepageCommandsTest, OpenResWorksOnAFreshHomeWithTheTablesStartUpMakes) {
  // Starts from a store without the control table, although the home tab is already showing.
  // createRSSSqlite has to bring the table back; otherwise the fetched categories could not be
  // saved and the lookup at the end would return null.
  ASSERT_TRUE(rssSqlite().exec_sql(std::string("DROP TABLE ") + RssControlRecords::kControlTable));
  createRSSSqlite();
  service.onJson("/apis/subscribe/getCataList.jspx",
                 Json{{"result", 1}, {"cataChannelList", {{{"cataid", "100000015"}, {"available", 1}}}}});
  page()->post("CLIENT_OPEN_RES", Json{{"key", "k1"}, {"cataid", "100000015"}, {"name", "页"}, {"url", "http://127.0.0.1:1/p"}});
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return nav->viewControllers().size() == 2; }, 10));
  EXPECT_EQ(service.requestCount("/apis/subscribe/getCataList.jspx"), 1u);
  // Read back through the parser's own query, so this proves a stored row and not just a category
  // used once from the service's answer.
  ASSERT_NE(QMResParser::queryResControlInfoWithCataID("100000015"), nullptr) << "the fetched table is kept";
}

TEST_F(MyHomepageCommandsTest, SubscriptionStatusAsksTheStore) {
  // Empty values are still answered: status "0", with both values echoed so that the page can
  // match the answer to its question.
  command("CLIENT_RES_SUBSCRIPTION_STATUS", Json{{"key", ""}, {"cataid", ""}});
  EXPECT_EQ(answers("CLIENT_RES_SUBSCRIPTION_STATUS").back(), (Json{{"status", "0"}, {"cataid", ""}, {"key", ""}}));
  // The page's key is looked up as resUID and its cataid as cateIdStr. Storing k9 under 100000015
  // therefore turns the same command's status from "0" to "1".
  QMResInfo res;
  res.resUID = "k9";
  res.cateIdStr = "100000015";
  res.resOwner = "Guest";
  rssSqlite().addToResSubscription(res);
  command("CLIENT_RES_SUBSCRIPTION_STATUS", Json{{"key", "k9"}, {"cataid", "100000015"}});
  EXPECT_EQ(answers("CLIENT_RES_SUBSCRIPTION_STATUS").back(),
            (Json{{"status", "1"}, {"cataid", "100000015"}, {"key", "k9"}}));
}

// Covers a subscription from the folder choice to the stored row. An older app is stored first,
// because in an empty table the new one would be at the front whatever the insert did.
TEST_F(MyHomepageCommandsTest, ASubscribedAppGoesFirstIntoTheBoundApps) {
  rssSqlite store;
  RssAppInfo older;
  older.siteUUID = "old";
  older.siteAppID = "vesk://webapp_old";
  older.cateIdStr = "0";
  store.addToRssAppSubscription(older, rssSqlite::kBoundAppTable);

  const Json appEntry{{"key", "app-1"},
                      {"cataid", "0"},
                      {"content", {{"aid", "12"}, {"appid", "new_app"}, {"appname", "新应用"}}}};
  // Collects the object of each posted notification. The observer's lambda refers to this local
  // vector, so it must be removed while the vector still exists.
  std::vector<const void*> created;
  auto token = NSNotificationCenter::defaultCenter().addObserverForName(
      "didCreateResSite", nullptr, [&](const NSNotification& note) { created.push_back(note.object); });
  service.onJson("/apis/app/addExternalSubscribe.jspx", Json{{"result", 1}, {"msg", appEntry}});
  const Json page{{"key", "app-1"}, {"cataid", "0"}, {"loadingMsg", "订阅中"}};
  // The command by itself subscribes nothing; it opens the folder picker with eventType 1. The
  // request goes out after a folder is handed to subscribeIntoFolder, which the test calls
  // directly with 42.
  command("CLIENT_SUBSCRIBE_RES", page);
  ASSERT_EQ(topScreenName(), "MoveToFolderViewController");
  EXPECT_EQ(stubsNamed("MoveToFolderViewController").back().arguments, (Json{{"eventType", 1}}));

  // The picker's answer (the picker itself is tested with the web-app host).
  screen->resCommands().subscribeIntoFolder(page, 42);
  // The notification and the stored row are read right after this wait with no further turn of the
  // loop, so both have to be done by the time the page is answered.
  ASSERT_TRUE(waitForAnswers("CLIENT_SUBSCRIBE_RES", 1));
  NSNotificationCenter::defaultCenter().removeObserver(token);
  EXPECT_EQ(answers("CLIENT_SUBSCRIBE_RES").back(), (Json{{"status", "1"}, {"cataid", "0"}, {"key", "app-1"}}));
  EXPECT_EQ(created.size(), 1u);
  const auto request = service.lastRequest("/apis/app/addExternalSubscribe.jspx");
  EXPECT_EQ(request.method, "POST");
  // The request is split in two: the folder travels in the address as cfid, and the page's whole
  // object travels in the form body as JSON text under resinfo.
  EXPECT_EQ(request.queryValue("cfid"), "42");
  // value_or turns an unreadable body into a null Json, which differs from page, so a broken body
  // shows up as a failed comparison.
  EXPECT_EQ(parseJsonLenient(request.formValue("resinfo")).value_or(Json()), page);
  const auto apps = store.allWebAppInforInTableName(rssSqlite::kBoundAppTable);
  // Has to be an ASSERT, as front() on an empty list would be undefined.
  ASSERT_EQ(apps.size(), 2u);
  EXPECT_EQ(apps.front()->siteAppID, "vesk://webapp_new_app") << "the new app comes first";

  // "result" 1 without a "msg" dictionary is a failure.
  service.onJson("/apis/app/addExternalSubscribe.jspx", Json{{"result", 1}});
  screen->resCommands().subscribeIntoFolder(page, 0);
  // Waits for 2 because the successful answer is still in the list.
  ASSERT_TRUE(waitForAnswers("CLIENT_SUBSCRIBE_RES", 2));
  EXPECT_EQ(answers("CLIENT_SUBSCRIBE_RES").back()["status"], "0");
}

// A removal has two steps: the command stores the page's object and raises the alert, then the
// chosen button decides whether a request goes out. Both buttons are tried on the same page
// object.
TEST_F(MyHomepageCommandsTest, ARemovalAsksFirstAndCancelSendsNothing) {
  service.onJson("/apis/subscribe/cancelSubscribe.jspx", Json{{"result", 1}});
  const Json page{{"key", "k1"}, {"cataid", "100000008"}};
  command("CLIENT_REMOVE_RES", page);
  auto* alert = UIAlertView::visibleAlert();
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->title(), "提示");
  EXPECT_EQ(alert->message(), "真的要取消订阅吗(>﹏<)");
  EXPECT_EQ(alert->buttonTitleAtIndex(0), "取消");
  EXPECT_EQ(alert->buttonTitleAtIndex(1), "确认");
  // The page's object is parked in userInfoDict while the alert is open, because the button
  // handler has to know which key and category to cancel. It is null again after the choice, so a
  // later alert cannot act on old data.
  EXPECT_EQ(screen->userInfoDict(), page);
  // Index 0 is the cancel button and index 1 the confirming one, as the titles checked above fix
  // it.
  alert->dismissWithClickedButtonIndex(0, false);
  // Needed before checking for nothing: a request sent by mistake gets time to arrive.
  settle();
  EXPECT_EQ(service.requestCount("/apis/subscribe/cancelSubscribe.jspx"), 0u);
  EXPECT_TRUE(answers("CLIENT_REMOVE_RES").empty());
  EXPECT_TRUE(screen->userInfoDict().is_null());

  // The local row carries the page's key as its siteUUID, which is how a confirmed removal finds
  // what to delete.
  rssSiteInfo site;
  site.siteUUID = "k1";
  rssSqlite().addToRssSiteSubscription(site);
  command("CLIENT_REMOVE_RES", page);
  // The alert is looked up again because the pointer held above belongs to the dismissed one.
  UIAlertView::visibleAlert()->dismissWithClickedButtonIndex(1, false);
  ASSERT_TRUE(waitForAnswers("CLIENT_REMOVE_RES", 1));
  EXPECT_EQ(answers("CLIENT_REMOVE_RES").back(), (Json{{"status", "1"}, {"cataid", "100000008"}, {"key", "k1"}}));
  const auto request = service.lastRequest("/apis/subscribe/cancelSubscribe.jspx");
  EXPECT_EQ(request.queryValue("key"), "k1");
  EXPECT_EQ(request.queryValue("cataid"), "100000008");
  EXPECT_TRUE(rssSqlite().allRssInforForCurrentUser().empty()) << "the local row goes too";
}

// The market opens on a folder when the page says the folder has sub-items; with hasSubItem false
// or missing it falls back to the top level, titled 资源市场 and without a resPID.
TEST_F(MyHomepageCommandsTest, MarketsAndAnotherUsersSubscriptions) {
  struct Case {
    Json page;
    Json arguments;
  };
  const Case cases[] = {
      {Json{{"folderName", "文学"}, {"folderId", "f1"}, {"hasSubItem", true}}, Json{{"resTitle", "文学"}, {"resPID", "f1"}}},
      {Json{{"folderName", "文学"}, {"folderId", "f1"}, {"hasSubItem", false}}, Json{{"resTitle", "资源市场"}}},
      {Json::object(), Json{{"resTitle", "资源市场"}}},
  };
  for (const auto& c : cases) {
    command("CLIENT_SUBSCRIPTION_MARKET", c.page);
    // Lets the push finish before the stack is popped, and the second advance lets the pop finish
    // before the next command, so the cases do not run into each other's transitions.
    ui->advance(0.6);
    EXPECT_EQ(stubsNamed("MySubscribeMarket").back().arguments, c.arguments);
    nav->popToRootViewControllerAnimated(false);
    ui->advance(0.6);
  }
  // realName is empty, so the nickname 小七 is passed on as the shown name. An empty name counts as
  // missing here.
  command("CLIENT_USER_SUBSCRIBES", Json{{"userInfo", {{"uid", "u7"}, {"realName", ""}, {"nickName", "小七"}}}});
  EXPECT_EQ(stubsNamed("UserSubscribedResViewController").back().arguments,
            (Json{{"showUserName", "小七"}, {"showUserUID", "u7"}}));
}

// --- people and content ---

// The market's own screen, opened by the page's command: its bar names the folder the
// page stood on, or the market's top level.
TEST_F(MyHomepageCommandsTest, TheMarketCommandOpensTheMarketOnThePagesFolder) {
  // Puts the real market screen in place of the recording stub, so the arguments are read by the
  // screen that uses them. The registration outlives the test body and is taken back at its end.
  MySubscribeMarket::install();
  struct Case {
    Json page;
    std::string title;
    std::string folder;
  };
  // hasSubItem is the number 1 here and the boolean true in the test on recorded arguments; the
  // command has to take both as set.
  for (const Case& c : {Case{Json{{"folderName", "文学"}, {"folderId", "f1"}, {"hasSubItem", 1}}, "文学", "f1"},
                        Case{Json::object(), MySubscribeMarketRequest::kTopTitle, ""}}) {
    command("CLIENT_SUBSCRIPTION_MARKET", c.page);
    ui->advance(0.6);
    // A cast that gives null means the command opened some other screen, so the page's data is
    // printed to tell which case failed.
    auto* market = dynamic_cast<MySubscribeMarket*>(nav->topViewController());
    ASSERT_NE(market, nullptr) << c.page.dump();
    ASSERT_NE(market->titleBar(), nullptr);
    EXPECT_EQ(market->titleBar()->title(), c.title);
    EXPECT_EQ(market->resPID(), c.folder);
    nav->popToRootViewControllerAnimated(false);
    ui->advance(0.6);
  }
  // Without this the next test asking for the market would meet the real screen where it expects a
  // stub.
  ScreenMakers::removeMaker(MySubscribeMarketRequest::kScreen);
}

namespace {

// The first shown view below `root` (itself included) that `wanted` accepts.
UIView* shownView(UIView& root, const std::function<bool(const UIView&)>& wanted) {
  // A hidden view ends the search for its whole subtree, because its children are off screen even
  // when their own hidden flag is clear.
  if (root.isHidden()) return nullptr;
  // The view itself is tried before its children, and children in subview order. If a container
  // and a label inside it both match, the container is returned.
  if (wanted(root)) return &root;
  for (const auto& child : root.subviews())
    if (UIView* found = shownView(*child, wanted)) return found;
  return nullptr;
}

}  // namespace

TEST_F(MyHomepageCommandsTest, TheAddressBookGivesMobileNumbersCleanedAndLeavesLandlinesOut) {
  {
    // The extra block closes the stream before the command runs, so the whole book is on disk when
    // it is read.
    std::ofstream book(ABAddressBook::defaultFilePath());
    // Each card has its own point: a mobile number with a dash and a space, a landline alone, a
    // bad mail address before a good one, and an incomplete address beside a usable number.
    book << "BEGIN:VCARD\nVERSION:3.0\nFN:张三\nN:张;三;;;\nTEL;TYPE=CELL:138-0013 8000\nEND:VCARD\n"
            "BEGIN:VCARD\nVERSION:3.0\nFN:李四\nTEL;TYPE=WORK:010-6275 1234\nEND:VCARD\n"
            "BEGIN:VCARD\nVERSION:3.0\nFN:王五\nEMAIL:not-an-address\nEMAIL:wang@mail.test\nEND:VCARD\n"
            "BEGIN:VCARD\nVERSION:3.0\nFN:赵六\nEMAIL:broken@\nTEL:13900000000\nEND:VCARD\n";
  }
  // The status has to be granted before the command, which otherwise ends in alerts without
  // opening the picker.
  AddressBookAccess::setStatus(ABAuthorizationStatus::Authorized);
  command("CLIENT_OPEN_CONTACTS", Json{{"showType", 0}});
  ASSERT_EQ(topScreenName(), "MyContactsViewController");
  const Json persons = stubsNamed("MyContactsViewController").back().arguments["loacalData"];
  // Four cards give three persons. 李四 has nothing but a landline and drops out, while 王五 has no
  // number at all and stays because of a usable mail address.
  ASSERT_EQ(persons.size(), 3u) << "the landline-only contact is left out";
  EXPECT_EQ(persons[0]["name"], "张三");
  // Dash and space are stripped: "138-0013 8000" becomes 13800138000.
  EXPECT_EQ(persons[0]["mphone"], "13800138000");
  // Both spellings come from the name 张三: zhang and san joined for pinyin, their first letters for
  // simPin.
  EXPECT_EQ(persons[0]["pinyin"], "zhangsan");
  EXPECT_EQ(persons[0]["simPin"], "zs");
  EXPECT_EQ(persons[0]["uid"], "0");
  EXPECT_EQ(persons[1]["email"], "wang@mail.test") << "the second address matches";
  // The uid is the card's position in the book before filtering: 张三 is 0, the dropped 李四 was 1, 王五
  // is 2. It therefore differs from the index in this list, which is 1.
  EXPECT_EQ(persons[1]["uid"], "2");
  // "broken@" does not pass as an address, so the mail field is empty, yet the person is kept for
  // the number.
  EXPECT_EQ(persons[2]["email"], "");
  EXPECT_EQ(persons[2]["mphone"], "13900000000");

  nav->popToRootViewControllerAnimated(false);
  ui->advance(0.6);

  // On the real picker: ticking a person and "确定" give the page the pick.
  struct RealContactsScreens {
    // Construction registers the real contact screens and destruction removes them, so the
    // registry is cleaned up even when a failed ASSERT leaves the test early.
    RealContactsScreens() { ContactsScreens::install(); }
    ~RealContactsScreens() {
      for (const char* name : {"MyContactsViewController", "ContactsMainViewController", "CreatePersonViewController",
                               "DepartmentViewController"})
        ScreenMakers::removeMaker(name);
    }
  };
  // Held in an optional so that the real screens can be taken away by reset() in the middle of the
  // test, before the last command, and still go by themselves on an early return.
  std::optional<RealContactsScreens> real{std::in_place};
  command("CLIENT_OPEN_CONTACTS", Json{{"showType", 0}});
  ui->advance(0.6);
  ASSERT_EQ(ScreenMakers::nameOf(*nav->topViewController()), "MyContactsViewController");
  UIView* picker = nav->topViewController()->view();
  UIView* zhang = shownView(*picker, [](const UIView& v) { return v.displayedText() == "张三"; });
  ASSERT_NE(zhang, nullptr);
  ui->tap(*zhang);
  ui->advance(0.3);
  // rfind with position 0 tests that the text starts with 确定, so a title with more text behind
  // that word also matches. The cast rules out labels showing the same word.
  UIView* confirm = shownView(*picker, [](const UIView& v) {
    return dynamic_cast<const UIButton*>(&v) && v.displayedText().rfind("确定", 0) == 0;
  });
  ASSERT_NE(confirm, nullptr);
  ui->tap(*confirm);
  ui->advance(0.6);
  real.reset();
  ASSERT_FALSE(answers("CLIENT_OPEN_CONTACTS").empty()) << "the pick reaches the page";
  // The picked person is reshaped for the page: mphone becomes phone, while pinyin, simPin and uid
  // are left out.
  EXPECT_EQ(answers("CLIENT_OPEN_CONTACTS").back(),
            (Json{{"contacts", {{{"name", "张三"}, {"phone", "13800138000"}, {"email", ""}}}}}));

  nav->popToRootViewControllerAnimated(false);
  ui->advance(0.6);
  command("CLIENT_OPEN_CONTACTS", Json{{"showType", 1}});
  EXPECT_EQ(topScreenName(), "ContactsMainViewController");
}

TEST_F(MyHomepageCommandsTest, AnEmptyOrClosedAddressBookSaysSo) {
  // Denied access and an empty book are reported one after the other, so this one command leaves
  // two alerts.
  AddressBookAccess::setStatus(ABAuthorizationStatus::Denied);
  command("CLIENT_OPEN_CONTACTS", Json{{"showType", 0}});
  std::vector<std::string> texts;
  // The visible alert is the latest one, so the loop meets them newest first. Inserting at the
  // front restores the order of showing: first the "no contacts" text alone, then the "not
  // authorised" text ahead of it. Dismissing without animation is what lets the loop move on to
  // the next alert.
  while (auto* alert = UIAlertView::visibleAlert()) {
    texts.insert(texts.begin(), alert->message());
    alert->dismissWithClickedButtonIndex(0, false);
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"您未授权访问通讯录", "您的通讯录尚未添加联系人"}));
  EXPECT_EQ(nav->viewControllers().size(), 1u);
  EXPECT_TRUE(answers("CLIENT_OPEN_CONTACTS").empty());
}

TEST_F(MyHomepageCommandsTest, ImagePreviewStartsInsideTheCollectedAddresses) {
  // The middle entry has an empty address and is skipped, so three entries become a list of two.
  const Json images = Json::array({{{"imageUrl", "http://i/1.png"}}, {{"imageUrl", ""}}, {{"imageUrl", "http://i/2.png"}}});
  struct Case {
    Json index;
    int64_t start;
  };
  // The start is checked against the collected list, where 0 and 1 are valid. Index 2 would fit
  // the page's three entries but not the two collected ones, so it falls back to 0, as -1 does.
  // The text "1" is read as a number.
  const Case cases[] = {{0, 0}, {-1, 0}, {1, 1}, {2, 0}, {"1", 1}, {Json(), 0}};
  for (const auto& c : cases) {
    Json info{{"imageUrls", images}};
    // The null case means that showIndex is left out altogether, not sent as null.
    if (!c.index.is_null()) info["showIndex"] = c.index;
    command("CLIENT_PREVIEW_IMAGES", info);
    const Json args = stubsNamed("ImagePreviewViewController").back().arguments;
    EXPECT_EQ(args["curIndex"], c.start) << c.index.dump();
    EXPECT_EQ(args["arrPreviewImg"], (Json{"http://i/1.png", "http://i/2.png"}));
    nav->popToRootViewControllerAnimated(false);
    ui->advance(0.6);
  }
  // Earlier previews stay in the stub list, so opening nothing shows as an unchanged count.
  const size_t made = stubsNamed("ImagePreviewViewController").size();
  command("CLIENT_PREVIEW_IMAGES", Json{{"imageUrls", Json::array({{{"imageUrl", ""}}})}});
  EXPECT_EQ(stubsNamed("ImagePreviewViewController").size(), made) << "no address: nothing";
}

TEST_F(MyHomepageCommandsTest, NoticesAndGroupsOpenWithWhatThePageGave) {
  // People from uids and groups from subject are merged into one receiver list, people first. The
  // rType tells them apart: 0 for an entry of uids, 5 for one of subject.
  command("CLIENT_OPEN_SEND_NOTICE", Json{{"uids", {{{"uid", "u1"}, {"name", "甲"}}}}, {"subject", {{{"id", "s1"}, {"name", "班"}}}}});
  EXPECT_EQ(stubsNamed("SendNotificationViewController").back().arguments["receivers"],
            (Json{{{"receiverId", "u1"}, {"receiverName", "甲"}, {"rType", 0}, {"chatId", ""}},
                  {{"receiverId", "s1"}, {"receiverName", "班"}, {"rType", 5}, {"chatId", ""}}}));
  command("CLIENT_OPEN_SEND_NOTICE", Json{{"showType", 1}});
  EXPECT_EQ(topScreenName(), "NotificationsViewController");
  // An empty NoticeID opens nothing; the first stub appears with n5.
  command("CLIENT_OPEN_NOTICE_BYID", Json{{"NoticeID", ""}});
  EXPECT_TRUE(stubsNamed("NoticeReplyListViewController").empty());
  command("CLIENT_OPEN_NOTICE_BYID", Json{{"NoticeID", "n5"}});
  EXPECT_EQ(stubsNamed("NoticeReplyListViewController").back().arguments["noticeId"], "n5");

  // The group page is named by the first of the page's three names it was given,
  // each under its own key (the page asks the service by that kind of name).
  struct GroupCase {
    Json page;
    const char* key;
    std::string value;
  };
  // The order of preference is GroupId, Groupbbsid, GroupInfo, and an empty text counts as not
  // given: the second case has all of them but an empty GroupId, so bbs7 wins. The third value is
  // compared as text, so key order and spacing matter.
  const std::vector<GroupCase> groupCases{
      {Json{{"GroupId", "g1"}, {"Groupbbsid", "bbs7"}}, "groupId", "g1"},
      {Json{{"GroupId", ""}, {"Groupbbsid", "bbs7"}, {"GroupInfo", {{"type", "3001"}}}}, "groupbbsid", "bbs7"},
      {Json{{"GroupInfo", {{"type", "3000"}, {"sid", "r9"}}}}, "groupJsonInfo", R"({"type":"3000","sid":"r9"})"},
  };
  for (const GroupCase& c : groupCases) {
    command("CLIENT_OPEN_GROUP", c.page);
    // The recorded arguments go through the request's own parser, so a key the group page would
    // not understand shows up as a fault or an empty field.
    const EnterSectionRequest opened =
        EnterSectionRequest::fromJson(stubsNamed("EnterSectionViewController").back().arguments);
    const std::string named = std::string(c.key) == "groupId"      ? opened.groupId
                              : std::string(c.key) == "groupbbsid" ? opened.groupbbsid.value_or("")
                                                                   : opened.groupJsonInfo;
    EXPECT_EQ(named, c.value) << c.key;
    EXPECT_TRUE(opened.faults.empty()) << c.key;
    // Makes sure a bbs id or a JSON description is not passed off as a plain group id.
    if (std::string(c.key) != "groupId") {
      EXPECT_TRUE(opened.groupId.empty()) << c.key;
    }
  }
  // Index 1 is the second entry of groupCases, so the order of that list matters here. groupSinfo
  // is JSON held as text inside the arguments and has to be parsed once more.
  const Json group = stubsNamed("EnterSectionViewController")[1].arguments;
  EXPECT_EQ(group["groupStype"], 4);
  const Json source = parseJsonLenient(group["groupSinfo"].get<std::string>()).value_or(Json());
  EXPECT_EQ(source["url"], service.url("/home/getHomePage?incode="));
  EXPECT_EQ(source["showClientToolbar"], 2);

  command("CLIENT_OPEN_GROUPLIST", Json{{"listType", 1}});
  EXPECT_EQ(topScreenName(), "JoinCircleCategoryViewController");
  command("CLIENT_OPEN_GROUPLIST", Json::object());
  EXPECT_EQ(stubsNamed("MyGroupViewController").back().arguments, (Json{{"isFromNote", true}, {"isFromWeb", true}}));

  command("CLIENT_DISPLAY_MESSAGE", Json{{"message", "已保存"}});
  EXPECT_EQ(screen->messageView()->m_messageCenterView()->textLabel().text(), "已保存");
}

// --- the scanner ---

TEST_F(MyHomepageCommandsTest, OnlyAScannerThePageOpenedReportsItsCancel) {
  // Flags are accepted as true or as the text "1", and the ones the page leaves out become false.
  // isWebProInModel marks a scanner opened by the page.
  command("CLIENT_BARCODE_SCANNER",
          Json{{"manualInputTitle", "输入条码"}, {"config", {{"inputUnable", true}, {"albumUnable", "1"}}}});
  EXPECT_EQ(stubsNamed("BookScanController").back().arguments,
            (Json{{"inputUnable", true},
                  {"lightUnable", false},
                  {"albumUnable", true},
                  {"cancleUnable", false},
                  {"isSignInModel", false},
                  {"isWebProInModel", true},
                  {"manualInputTitle", "输入条码"}}));
  // The scanner's callbacks are called by hand, as the scan screen is a stub. A scanned code is
  // answered as message, a cancel as cancelFlag.
  screen->scanner().scanOrInputCodeComplete("9787111111111");
  screen->scanner().scanEventBeCanceledByUser();
  ui->advance(0.1);
  ASSERT_EQ(answers("CLIENT_BARCODE_SCANNER").size(), 2u);
  EXPECT_EQ(answers("CLIENT_BARCODE_SCANNER")[0], (Json{{"message", "9787111111111"}}));
  EXPECT_EQ(answers("CLIENT_BARCODE_SCANNER")[1], (Json{{"cancelFlag", "1"}}));

  // The scanner was presented over the tab, not pushed, so it is dismissed.
  nav->dismissViewControllerAnimated(false);
  ui->advance(0.6);
  // Opens the scanner again from the menu. The show type has to change with it, or the following
  // cancel would still be reported to the page.
  screen->scanner().scanBtnBepressed();
  ui->advance(0.6);
  EXPECT_EQ(screen->scanner().scannerShowType(), HomeScanner::kScannerFromMenu);
  screen->scanner().scanEventBeCanceledByUser();
  ui->advance(0.1);
  EXPECT_EQ(answers("CLIENT_BARCODE_SCANNER").size(), 2u) << "the menu's scanner tells the page nothing";
}

TEST_F(MyHomepageCommandsTest, CommandsFromAnOutsidePageAreNotHeard) {
  // A second service has an address of its own, so its page lies outside the service the home tab
  // belongs to.
  FakeService outside;
  outside.onText("/x", "<html>x</html>");
  command("CLIENT_OPEN_URL", Json{{"webUrl", outside.url("/x")}});
  ASSERT_EQ(screen->webPage().curWebLink(), outside.url("/x"));
  // The page is marked ready first, so that the silence below comes from where the page lives and
  // not from a page that has not finished starting.
  page()->signalReady();
  command("CLIENT_OPEN_CONTACTS", Json{{"showType", 1}});
  command("CLIENT_LOGIN_STATUS", Json::object());
  EXPECT_EQ(nav->viewControllers().size(), 1u);
  EXPECT_TRUE(answers("CLIENT_LOGIN_STATUS").empty());
}

}  // namespace
