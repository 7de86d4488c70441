#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

#include "app/webapp/ResSubscriptionCommands.h"
#include "app/account/AccountScreens.h"
#include "app/account/AccountNotifications.h"
#include "app/foundation/state/AppState.h"
#include "app/friends/groups/GroupCellSelect.h"
#include "app/notices/screens/NoticeScreens.h"
#include "app/notices/data/NotificationAPI.h"
#include "app/notices/data/records/NoticeInfo.h"
#include "app/notices/screens/send/NoticePhotoStrip.h"
#include "app/notices/screens/send/SelectGroupViewController.h"
#include "app/notices/screens/send/SendHomeWorkViewController.h"
#include "app/shell/AppDelegate.h"
#include "app/shell/MyHomepageScreen.h"
#include "app/shell/MyHomepageViewController.h"
#include "app/shell/root/RootTabbarViewController.h"
#include "app/webapp/WebAppScreens.h"
#include "app/webapp/WebAppViewController.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "app/widgets/forwarded/TransmitInfoView.h"
#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/net/Reachability.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/ScreenSnapshot.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITextView.h"
#include "platform/ui/UIWebView.h"
#include "platform/ui/webengine/WebEnginePageHost.h"
#include "tests/e2e/InProcessClient.h"
#include "tests/e2e/ServiceSession.h"
#include "tests/e2e/RoadPicture.h"
#include "tests/support/PhotoLibraryFixture.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/UIDriver.h"

namespace {

// The demo teacher's homework from the home tab: the course item opens the teacher
// course page, its "发作业" the composer; one of the classes stays chosen, a
// photo and a work from the course's work library go along, the permission
// password is passed, and the service keeps the notice and the published work.
class HomeworkRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    session_ = std::make_unique<ServiceSession>("qm-e2e-homework");
    ASSERT_TRUE(session_->ok()) << session_->error();
    AppState::shared().resetState();
    UIApplication::sharedApplication().reset();
    AccountScreens::install();
    MyHomepageScreen::registerScreenMaker();
    WebAppScreens::install();
    NoticeScreens::install();
  }
  void TearDown() override {
    UIWebView::setPageHostFactory({});
    client_.quit();
    ui_.reset();
    Clock::useReal();
    for (const char* name : {SendHomeWorkViewController::kScreen, SelectGroupViewController::kScreen})
      ScreenMakers::removeMaker(name);
    session_.reset();
  }
  bool await(const std::function<bool()>& done, double seconds = 60) { return e2eAwait(*ui_, done, seconds); }
  UINavigationController* stack() { return client_.selectedStack(); }
  UIViewController* top() { return stack() ? stack()->topViewController() : nullptr; }
  template <class Screen>
  Screen* awaitTop() {
    Screen* screen = nullptr;
    await([&] {
      screen = dynamic_cast<Screen*>(top());
      return screen != nullptr && !CALayer::anyAnimationRunning();
    });
    return screen;
  }
  void shot(const std::string& name) {
    ui_->advance(0.6);
    EXPECT_TRUE(writeRoadPicture(name)) << name;
  }
  static std::string js(UIWebView& web, const std::string& script) {
    return web.stringByEvaluatingJavaScriptFromString(script);
  }
  // The page of the host, loaded from `link` and its bridge ready.
  bool pageReady(WebAppViewController& host, const std::string& link) {
    return await([&] {
      UIWebView* web = host.webView();
      return web && web->mainDocumentURL() == link && js(*web, "jsBridge.device") == "ios";
    });
  }
  // A tap where the engine drew the element of that id, as a person does.
  void tapElement(UIWebView& web, const std::string& id) {
    // The page under its title bar is shorter than the course page: the element is
    // scrolled into view first, as a finger would scroll to it.
    js(web, "(function (e) { if (e) e.scrollIntoView({block: 'center'}); return 'ok'; })(document.getElementById('" +
                id + "'))");
    ui_->advance(0.3);
    const Json box = parseJsonLenient(js(web, "JSON.stringify((function (r) { return {x: r.left + r.width / 2, y: r.top + "
                                              "r.height / 2}; })(document.getElementById('" + id +
                                              "').getBoundingClientRect()))"))
                         .value_or(Json::object());
    ASSERT_TRUE(box.contains("x")) << id << " is on the page";
    ui_->tap(web.convertPointToView(CGPointMake(box["x"].get<double>(), box["y"].get<double>()), nullptr));
  }
  std::string photo(int width, int height, uint8_t shade) {
    const std::string file = (session_->scratchFolder() / ("homework-" + std::to_string(shade) + ".jpg")).string();
    if (!PhotoLibraryFixture::writeJpeg(file, width, height, shade)) return "";
    return PhotoLibraryFixture::saveToSavedPhotos(UIImage::imageWithContentsOfFile(file));
  }

  std::unique_ptr<ServiceSession> session_;
  InProcessClient client_;
  std::optional<UIDriver> ui_;
};

}  // namespace

TEST_F(HomeworkRoad, FromTheTeacherCoursePageAClassAPhotoAndAWorkArePublished) {
  ui_.emplace();
  Clock::setVirtual(kRoadClockStart);
  ASSERT_TRUE(client_.launch());
  ui_->driveWindow(client_.delegate()->mainWindow());
  ASSERT_TRUE(InProcessClient::logIn("demo", "read2026"));
  // The user's stores are made for the new account, as after a login on the screen.
  AccountNotifications::post(AccountNotifications::kUserDidChanged);
  client_.root().dismissUserStartView();
  client_.root().setSelectedIndex(0);
  // The service on the loopback stands for the network the course page needs.
  AppState::shared().setInternetReach([] { return static_cast<int>(Reachability::ReachableViaWiFi); });
  ASSERT_TRUE(WebEnginePageHost::installForEveryWebView()) << "the web engine needs a display (scripts/test starts Xvfb)";
  auto* home = awaitTop<MyHomepageViewController>();
  ASSERT_NE(home, nullptr);

  // The home tab's course item, as a tap on its tile posts it ("CLIENT_OPEN_RES" with the item).
  const std::string coursePage = "http://m.client.test/course/teach?courseid=c-903";
  std::ifstream listed(e2eEnvironment("QM_SOURCE_DIR") + "/service/data/home.json");
  const Json items = parseJsonLenient(std::string(std::istreambuf_iterator<char>(listed), {})).value_or(Json::object());
  Json courseItem;
  for (const Json& item : items.value("20001", Json::array()))
    if (item.value("key", "") == "home-course") courseItem = item;
  ASSERT_EQ(courseItem["content"].value("appurl", ""), coursePage);
  home->resCommands().openResSubscriptionWithUserInfor(courseItem);
  auto* page = awaitTop<WebAppViewController>();
  ASSERT_NE(page, nullptr) << ui_->dumpTree();
  ASSERT_TRUE(pageReady(*page, coursePage)) << "the teacher course page and its bridge";
  ASSERT_NE(page->titleBar().topToolbar(), nullptr);
  EXPECT_FALSE(page->titleBar().topToolbar()->isHidden()) << "the course page under its title bar";
  // The page as it stands now, laid out under the bar: a frame drawn after it finished.
  ASSERT_TRUE(awaitPageStanding(*page->webView(), &*ui_)) << "a frame of the course page";
  shot("homework-course-page.png");

  // "发作业": the composer with the course's five classes.
  ASSERT_NO_FATAL_FAILURE(tapElement(*page->webView(), "create-homework"));
  auto* composer = awaitTop<SendHomeWorkViewController>();
  ASSERT_NE(composer, nullptr) << ui_->dumpTree();
  ASSERT_EQ(composer->receivers().size(), 5u);
  EXPECT_EQ(composer->courseID, "c-903");

  // The class picker: the other classes unticked, the first kept.
  ui_->tap(*composer->receiverRow()->addButton());
  auto* picker = awaitTop<SelectGroupViewController>();
  ASSERT_NE(picker, nullptr);
  UITableView& rows = picker->table().tableView();
  rows.layoutIfNeeded();
  for (int64_t row = 1; row < 5; ++row) {
    auto* other = dynamic_cast<GroupCellSelect*>(rows.cellForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0)));
    ASSERT_NE(other, nullptr) << row;
    ui_->tap(other->checkBox());
    ui_->advance(0.3);
  }
  shot("homework-classes.png");
  ui_->tap(picker->confirmButton());
  ASSERT_EQ(awaitTop<SendHomeWorkViewController>(), composer);
  ASSERT_EQ(composer->receivers().size(), 1u);
  EXPECT_EQ(composer->receivers()[0].receiverId, "k-301");

  // A title, a text and a photo.
  composer->titleField().becomeFirstResponder();
  UIKeyboard::shared().typeText("第三周阅读作业");
  composer->contentField().becomeFirstResponder();
  UIKeyboard::shared().typeText("细读《背影》，周五前交读后感。");
  composer->contentField().resignFirstResponder();
  composer->photoStrip().setPhotos({photo(3024, 4032, 0x50)});
  ASSERT_EQ(composer->photoStrip().photos().size(), 1u);

  // "+" → "作业": the work library on the engine; a work is chosen and comes back as a card.
  ui_->tap(composer->bottomAddButton());
  ASSERT_TRUE(await([&] { return composer->isPanelUp() && !CALayer::anyAnimationRunning(); }));
  shot("homework-panel.png");
  auto* workTab = dynamic_cast<UIButton*>(composer->bottomTabView().viewWithTag(SendHomeWorkViewController::kWorkTab));
  ASSERT_NE(workTab, nullptr);
  ui_->tap(*workTab);
  auto* library = awaitTop<WebAppViewController>();
  ASSERT_NE(library, nullptr);
  ASSERT_TRUE(pageReady(*library, "http://work.client.test/work/phone/workLib?courseId=c-903")) << "the work library";
  shot("homework-work-library.png");
  ASSERT_NO_FATAL_FAILURE(tapElement(*library->webView(), "work-w-4102"));
  ASSERT_TRUE(await([&] { return composer->taskCount() == 1; })) << "the chosen work reaches the composer";
  EXPECT_EQ(top(), library) << "the page stays";
  stack()->popViewControllerAnimated(true);
  ASSERT_EQ(awaitTop<SendHomeWorkViewController>(), composer);
  composer->bottomTabBarAction(SendHomeWorkViewController::kCloseTag);
  ASSERT_TRUE(await([&] { return !composer->isPanelUp() && !CALayer::anyAnimationRunning(); }));
  ASSERT_EQ(composer->cards().size(), 1u);
  shot("homework-compose.png");

  // Publish: the service asks for the password; the homework goes and the composer closes.
  ASSERT_TRUE(composer->publishButton().isEnabled());
  ui_->tap(composer->publishButton());
  ASSERT_TRUE(await([&] { return composer->passwordDialog() && !composer->isSending(); }));
  shot("homework-password.png");
  for (char digit : std::string("246810")) UIKeyboard::shared().typeText(std::string(1, digit));
  ASSERT_TRUE(await([&] { return composer->published(); }, 120));
  ASSERT_TRUE(await([&] { return top() == page; })) << "back to the course page";

  // The sender's list holds the homework notice, tagged with the course.
  std::optional<NotificationAPI::NoticeList> list;
  std::thread([&] { list = NotificationAPI::getMySendNoticeListInfo("80001", 1, 20, 0, 0); }).join();
  ASSERT_TRUE(list);
  bool found = false;
  for (const auto& notice : list->myNoticeList) found = found || notice->title == "第三周阅读作业";
  EXPECT_TRUE(found);
}
