#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

#include "app/account/screens/AccountScreens.h"
#include "app/account/screens/UserLoginViewController.h"
#include "app/course/data/sqlite/VelDoSqlite.h"
#include "app/epub/screens/EpubScreens.h"
#include "app/foundation/state/AppState.h"
#include "app/foundation/state/BaseAppConfigInfo.h"
#include "app/foundation/state/marrowLitSqlite.h"
#include "app/shell/AppDelegate.h"
#include "app/shell/MyHomepageScreen.h"
#include "app/shell/MyHomepageViewController.h"
#include "app/pagebook/data/records/book_info.h"
#include "app/pagebook/screens/content/FVRefreshView.h"
#include "app/pagebook/screens/content/ReaderContentPageView.h"
#include "app/pagebook/screens/content/ReaderContentViewController.h"
#include "app/pagebook/screens/content/ReaderScaleView.h"
#include "app/pagebook/data/records/ReaderScreens.h"
#include "app/pagebook/data/pdgparser/CacheModel.h"
#include "app/pagebook/screens/PageReaderScreens.h"
#include "app/pagebook/screens/ReaderViewController.h"
#include "app/shelf/screens/fvShelf.h"
#include "app/shelf/screens/ShelfScreens.h"
#include "app/shelf/screens/mycollectionview/MyCollectionViewCell.h"
#include "app/shelf/data/sqlite/fvBookSQLite.h"
#include "app/shell/push/ContentScreens.h"
#include "app/shell/root/RootTabbarViewController.h"
#include "app/webapp/screens/WebAppViewController.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/UINavigationViewController.h"
#include "platform/core/Clock.h"
#include "platform/core/Json.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/CGContext.h"
#include "platform/ui/ScreenSnapshot.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIGraphics.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UIWebView.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/webengine/WebEnginePageHost.h"
#include "tests/e2e/InProcessClient.h"
#include "tests/e2e/ServiceSession.h"
#include "tests/e2e/RoadPicture.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/TestFiles.h"
#include "tests/support/UIDriver.h"

namespace {

namespace fs = std::filesystem;

// The output of a command (standard error included) and its exit status.
std::pair<std::string, int> runProgram(const std::string& command) {
  std::string output;
  FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return {output, -1};
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
  return {output, ::pclose(pipe)};
}

// The pages of a book side by side at half their size, four to a row, as one PNG.
bool writeContactSheet(const std::vector<std::string>& pages, const std::string& path) {
  std::vector<std::shared_ptr<UIImage>> images;
  for (const auto& page : pages) {
    if (auto image = UIImage::imageWithContentsOfFile(page)) images.push_back(image);
  }
  if (images.empty()) return false;
  constexpr size_t kColumns = 4;
  constexpr CGFloat kGap = 8;
  const CGSize page = CGSizeMake(images.front()->size().width / 2, images.front()->size().height / 2);
  const size_t columns = std::min(kColumns, images.size()), rows = (images.size() + kColumns - 1) / kColumns;
  const CGSize sheet = CGSizeMake(columns * (page.width + kGap) + kGap, rows * (page.height + kGap) + kGap);
  UIGraphicsBeginImageContextWithOptions(sheet, true, 1);
  UIGraphicsGetCurrentContext()->setFillColor(UIColor::grayColor());
  UIGraphicsGetCurrentContext()->fillRect(CGRectMake(0, 0, sheet.width, sheet.height));
  for (size_t i = 0; i < images.size(); ++i) {
    images[i]->drawInRect(CGRectMake(kGap + (i % kColumns) * (page.width + kGap), kGap + (i / kColumns) * (page.height + kGap),
                                     page.width, page.height));
  }
  auto picture = UIGraphicsGetImageFromCurrentImageContext();
  UIGraphicsEndImageContext();
  if (!picture) return false;
  const std::vector<uint8_t> png = UIImagePNGRepresentation(*picture);
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  return !png.empty() && static_cast<bool>(out);
}

std::string quoted(const std::string& text) {
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// The main road against the local service: the client's real start in a fresh
// home, with every host connected to the service, as `client --service` runs it,
// driven through its screens. Time is the driver's virtual clock, set to the
// system's, so the signed requests carry the time the service expects.
class MainRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    session_ = std::make_unique<ServiceSession>("qm-e2e", [this](const std::string& line) {
      std::fprintf(stderr, "local-service: %s\n", line.c_str());
      std::lock_guard lock(logMutex_);
      log_.push_back(line);
    }, ServiceSession::Time::System);
    ASSERT_TRUE(session_->ok()) << session_->error();
    AppState::shared().resetState();
    // As the client program does: the screens built take their places in the registry.
    AccountScreens::install();
    MyHomepageScreen::registerScreenMaker();
    ui_.emplace();
    using namespace std::chrono;
    // The system's time, from its last whole minute: what the start names after the
    // clock (the imported books' ids, and so their default covers) is the same on
    // every run; the service's signature window takes the minute.
    Clock::setVirtual(std::floor(duration<double>(system_clock::now().time_since_epoch()).count() / 60) * 60);
  }

  void TearDown() override {
    quit();
    ui_.reset();
    session_.reset();
  }

  // The client's start, run until the automatic login and the start's requests
  // ended; the driver takes the client's window.
  void launch() {
    AppDelegate::initialize();
    delegate_ = AppDelegate::create();
    UIApplication::sharedApplication().setDelegate(delegate_);
    UIApplication::sharedApplication().finishLaunching(Json::object());
    ASSERT_TRUE(await([this] { return !delegate_->isAutoLoginRunning(); }));
    ASSERT_TRUE(await([] { return !AppDelegate::hasPendingBackgroundWork(); }));
    ui_->driveWindow(delegate_->mainWindow());
    ui_->advance(1.0);
  }

  // The in-process client ends, as it does when the program exits.
  void quit() {
    if (!delegate_) return;
    delegate_->removetimerForuserData();
    await([] { return !AppDelegate::hasPendingBackgroundWork(); }, 20);
    InProcessClient::endAfterBackgroundWork(delegate_);
  }

  // Runs the client until `done` (real time for the service's answers, virtual
  // time for the screens' animations and timers).
  bool await(const std::function<bool()>& done, double seconds = 30) {
    return e2eAwait(*ui_, done, seconds);
  }

  // The first view on screen that shows `text` and is not hidden; one that a tap at
  // its centre reaches (not covered by a screen above it) comes first.
  UIView* shown(const std::string& text) const {
    UIView* firstVisible = nullptr;
    for (UIView* view : ui_->findViewsByText(text)) {
      bool visible = view->window() != nullptr;
      for (const UIView* up = view; visible && up; up = up->superview()) visible = !up->isHidden() && up->alpha() > 0;
      if (!visible) continue;
      if (reachable(*view)) return view;
      if (!firstVisible) firstVisible = view;
    }
    return firstVisible;
  }
  static bool reachable(UIView& view) {
    UIView* window = view.window();
    if (!window) return false;
    const CGRect frame = view.convertRectToView(view.bounds(), nullptr);
    UIView* hit = window->hitTest(CGPointMake(CGRectGetMidX(frame), CGRectGetMidY(frame)), nullptr);
    return hit && (hit == &view || hit->isDescendantOfView(&view) || view.isDescendantOfView(hit));
  }
  bool awaitShown(const std::string& text) { return await([&] { return shown(text) != nullptr; }); }
  // The home tab's web view once it holds the unit's page (its items), or nullptr.
  UIWebView* unitPage() {
    for (UIView* view : ui_->findViewsByClass("UIWebView")) {
      auto* web = dynamic_cast<UIWebView*>(view);
      if (web && web->window() && web->document().body.find("馆藏检索") != std::string::npos) return web;
    }
    return nullptr;
  }
  // The demo push's alert, which comes sooner or later after the login and takes the
  // touches while shown: awaited and closed.
  void closeDemoPush() {
    ASSERT_TRUE(await([] { return UIAlertView::visibleAlert() != nullptr; }, 60)) << "the demo push arrives";
    ui_->advance(1);
    ASSERT_NE(UIAlertView::visibleAlert()->buttonAtIndex(0), nullptr);
    ui_->tap(*UIAlertView::visibleAlert()->buttonAtIndex(0));
    ASSERT_TRUE(await([] { return UIAlertView::visibleAlert() == nullptr; }));
  }
  // Taps `text` once a tap reaches it (a screen still moving in may cover it).
  void tapText(const std::string& text) {
    await([&] {
      UIView* view = shown(text);
      return view && reachable(*view);
    }, 5);
    UIView* view = shown(text);
    ASSERT_NE(view, nullptr) << "no \"" << text << "\" on screen:\n" << ui_->dumpTree();
    ui_->tap(*view);
    ui_->advance(0.8);
  }
  // Taps the field of the tag and types into it with the keyboard.
  void typeInto(long tag, const std::string& text) {
    const auto fields = ui_->findViewsByTag(tag);
    ASSERT_FALSE(fields.empty()) << "no field of tag " << tag;
    ui_->tap(*fields.front());
    ui_->advance(0.4);
    UIKeyboard::shared().typeText(text);
    ui_->advance(0.1);
  }

  // The client program itself on the same home and service.
  std::pair<std::string, int> runClient(const std::string& arguments) {
    const std::string program = e2eEnvironment("QM_CLIENT_PROGRAM");
    return runProgram(quoted(program) + " --home " + quoted(session_->home().path()) + " --resources " +
                      quoted(e2eEnvironment("QM_RESOURCES")) + " --service " + quoted(session_->service().baseUrl()) + " " +
                      arguments);
  }

  RootTabbarViewController& root() const {
    return dynamic_cast<RootTabbarViewController&>(*delegate_->rootViewController());
  }
  UserLoginViewController* loginScreen() const {
    const auto stack = root().userLoginViewController();
    return stack ? dynamic_cast<UserLoginViewController*>(stack->topViewController()) : nullptr;
  }
  bool logged(const std::string& line) {
    std::lock_guard lock(logMutex_);
    return std::find(log_.begin(), log_.end(), line) != log_.end();
  }

  // From the first-start view through the login screen: the unit chosen from the
  // lists, the account typed, "登 录" tapped. `shot` names the screenshots to keep.
  void logInOnScreen(const std::string& account, const std::string& password, bool shot) {
    ASSERT_NE(root().userStartView(), nullptr) << "the first start shows the start view";
    ASSERT_TRUE(awaitShown("立即登录"));
    ui_->advance(0.5);
    EXPECT_NE(shown("先用用看"), nullptr);
    if (shot) {
      EXPECT_TRUE(writeScreenPicture(screenshotPath("start.png", "main-road")));
    }
    tapText("立即登录");
    ASSERT_TRUE(await([this] { return loginScreen() != nullptr; })) << ui_->dumpTree();
    ASSERT_TRUE(awaitShown("请选择单位"));
    tapText("请选择单位");
    ASSERT_TRUE(awaitShown("青川市")) << ui_->dumpTree();
    ui_->advance(0.5);
    tapText("青川市");
    ASSERT_TRUE(awaitShown("青川大学")) << ui_->dumpTree();
    ui_->advance(0.5);
    tapText("青川大学");
    ASSERT_TRUE(await([this] { return loginScreen() && loginScreen()->view()->window(); }));
    ui_->advance(0.5);
    EXPECT_EQ(loginScreen()->unitLabel()->text(), "青川大学");
    typeInto(UserLoginViewController::kAccountFieldTag, account);
    typeInto(UserLoginViewController::kPasswordFieldTag, password);
    UIKeyboard::shared().reset();
    ui_->advance(0.5);
    if (shot) {
      EXPECT_TRUE(writeScreenPicture(screenshotPath("login.png", "main-road")));
    }
    tapText("登 录");
  }

  std::unique_ptr<ServiceSession> session_;
  std::optional<UIDriver> ui_;
  std::shared_ptr<AppDelegate> delegate_;
  std::mutex logMutex_;
  std::vector<std::string> log_;
};

TEST_F(MainRoad, FirstStartLoginAndARestartThatKeepsTheLogin) {
  launch();
  // The first start unpacked the reader's resources and placed the shelf database.
  const std::string resources = BaseAppConfigInfo::applicationPrivateDocumentsDirectory() + "/fvRes";
  EXPECT_TRUE(fs::is_directory(resources)) << resources;
  EXPECT_FALSE(AppState::shared().userInfor()->bLogin);
  ASSERT_TRUE(UIApplication::sharedApplication().keyWindow());

  // The demo account logs in on screen; the login closes with the start view and
  // the home tab shows the unit.
  logInOnScreen("demo", "read2026", true);
  ASSERT_TRUE(await([] { return AppState::shared().userInfor()->bLogin; })) << ui_->dumpTree();
  ASSERT_TRUE(await([this] { return !root().presentedViewController() && !root().userStartView(); }));
  EXPECT_EQ(AppState::shared().userInfor()->uuid, "80001");
  EXPECT_EQ(AppState::shared().facilityInfor()->facilityName, "青川大学");
  EXPECT_EQ(marrowLitSqlite().countInTable(marrowLitSqlite::kUserTable), 1);
  EXPECT_TRUE(VelDoSqlite().hasTable(VelDoSqlite::kChapterTable)) << "the course store, made at the start";
  EXPECT_EQ(root().selectedViewController(), delegate_->navHomepage().get());
  ASSERT_NE(dynamic_cast<MyHomepageViewController*>(delegate_->homepageViewController().get()), nullptr);

  // The home page of the unit: its items came with the page the web view holds.
  UIWebView* page = nullptr;
  ASSERT_TRUE(await([&] { return (page = unitPage()) != nullptr; })) << "the home page with the unit's items";
  for (const char* item : {"我的书架", "期刊导航", "青川日报", "读书月专题"}) {
    EXPECT_NE(page->document().body.find(item), std::string::npos) << item;
  }
  EXPECT_TRUE(logged("GET home.client.test /home/getHomePage 200"));
  ASSERT_TRUE(await([] { return !AppDelegate::hasPendingBackgroundWork(); }));
  ASSERT_NO_FATAL_FAILURE(closeDemoPush());
  ui_->advance(1.5);
  EXPECT_NE(shown("青川大学"), nullptr) << "the unit's title over the home tab\n" << ui_->dumpTree();
  EXPECT_TRUE(writeScreenPicture(screenshotPath("home-first-start.png", "main-road")));
  quit();

  // A restart of the client program keeps the login: its automatic login goes
  // through with the stored session, and its screen is saved.
  const auto [output, status] = runClient("--headless --screenshot " + quoted((session_->scratchFolder() / "restart.png").string()));
  EXPECT_EQ(status, 0) << output;
  EXPECT_NE(output.find("client: started; the stored user is logged in"), std::string::npos) << output;
  // The requests of the start and of its automatic login were all answered.
  for (const char* line : {"GET user.client.test /apis/user/getSuperFlowerConfigs 200",
                           "GET score.client.test /flowerApi/findFlowerScoreStatus 200",
                           "GET group.client.test /apis/user/getUsersTong 200"}) {
    EXPECT_TRUE(logged(line)) << line;
  }
}

// After the login the user's listed books come onto the shelf and download; the
// service's push for the demo user arrives through the push gateway, and "查看"
// opens its news page; a shared link of the client's scheme opens its book.
TEST_F(MainRoad, TheListedBooksTheDemoPushAndASharedLinkReachTheirScreens) {
  // The news page runs in the web engine, which draws its text.
  ASSERT_TRUE(WebEnginePageHost::installForEveryWebView()) << "the web engine needs a display (scripts/test starts Xvfb)";
  struct EngineBack {
    ~EngineBack() { UIWebView::setPageHostFactory({}); }
  } engineBack;
  launch();
  logInOnScreen("demo", "read2026", false);
  ASSERT_TRUE(await([this] { return !root().presentedViewController() && !root().userStartView(); })) << ui_->dumpTree();

  // The book list of the apps service: two sample books, downloaded whole.
  const auto complete = [] {
    int done = 0;
    for (const char* fvid : {"b1005", "b1006"}) {
      done += fvBookSQLite().exist_in_sql("SELECT fvid FROM local_book WHERE fvid = ? AND status = 1", {std::string(fvid)});
    }
    return done;
  };
  ASSERT_TRUE(await([&] { return complete() == 2; }, 60)) << "the listed books are downloaded";
  EXPECT_TRUE(logged("GET apps.client.test /apis/app/getUserBooks.jspx 200"));

  // The push gateway hands the demo user's push to the device the login bound.
  ASSERT_TRUE(await([] { return UIAlertView::visibleAlert() != nullptr; }, 60)) << "the demo push arrives";
  EXPECT_TRUE(logged("GET push.client.test /apis/pmsg/register 200"));
  // The alert is over the home tab, whose unit page may still be on its way: the page
  // as it stands under the alert.
  UIWebView* home = nullptr;
  ASSERT_TRUE(await([&] { return (home = unitPage()) != nullptr; })) << "the unit's page under the alert";
  ASSERT_TRUE(awaitPageStanding(*home, &*ui_));
  ui_->advance(1);
  UIAlertView* alert = UIAlertView::visibleAlert();
  EXPECT_EQ(alert->title(), "校园新闻");
  EXPECT_EQ(alert->message(), "图书馆本周六延长开放至 22:00");
  EXPECT_TRUE(writeScreenPicture(screenshotPath("push-links-alert.png", "push-links")));
  ASSERT_NE(alert->buttonAtIndex(1), nullptr);
  ui_->tap(*alert->buttonAtIndex(1));
  ASSERT_TRUE(await([this] {
    auto* top = delegate_->navHomepage()->topViewController();
    return dynamic_cast<WebAppViewController*>(top) != nullptr;
  })) << "查看 opens the news page\n" << ui_->dumpTree();
  EXPECT_TRUE(logged("GET group.client.test /apis/msg/messageDetail 200"));
  auto* news = dynamic_cast<WebAppViewController*>(delegate_->navHomepage()->topViewController());
  ASSERT_TRUE(await([&] {
    auto* engine = dynamic_cast<WebEnginePageHost*>(news->webView()->pageHost().get());
    return engine && engine->pageFinished() && engine->framesDrawn() > 0;
  })) << "the news page drawn";
  ui_->advance(1);
  EXPECT_TRUE(writeScreenPicture(screenshotPath("push-links-news.png", "push-links")));
  delegate_->navHomepage()->popViewControllerAnimated(false);
  ui_->advance(1);

  // A shared book-store book handed over by another program.
  const std::string link = "quillmarshare://info?shareMediaType%3D3%26json%3D"
                           "%257B%2522bookName%2522%253A%2522%25E6%2598%25A5%25E6%25B1%259F%25E5%25B0%258F%25E8%25AE%25B0%2522%257D"
                           "%26source%3D%26productId%3D3%26shareId%3D1";
  UIApplication::sharedApplication().handleOpenURL(link, "");
  ASSERT_TRUE(await([this] {
    auto* top = delegate_->navHomepage()->topViewController();
    return top && ScreenMakers::nameOf(*top) == ContentScreens::kStoreBookDetail;
  })) << "the shared link opens the book";
  auto* top = delegate_->navHomepage()->topViewController();
  EXPECT_EQ(ScreenMakers::argumentsOf(*top)["bookInfo"]["bookName"], "春江小记");
}

// The end of the main road: the shelf from the home tab's "我的书架" item (the page
// sends the item as a tap on it does), and the sample EPUB, PDF and page-image book
// of the shelf opened from their rows, a page turned in each and left again.
TEST_F(MainRoad, TheShelfFromTheHomeTabOpensAndTurnsEachSampleBook) {
  // The readers and the shelf take their places in the registry, as the client's start does.
  ShelfScreens::install();
  EpubScreens::install();
  PageReaderScreens::install();
  struct MakersBack {
    ~MakersBack() {
      for (const char* name : {"fvShelf", "ePubController", "ReaderViewController"}) ScreenMakers::removeMaker(name);
    }
  } makersBack;
  // The home page runs in the web engine, its own script speaking to the client.
  ASSERT_TRUE(WebEnginePageHost::installForEveryWebView()) << "the web engine needs a display (scripts/test starts Xvfb)";
  struct EngineBack {
    ~EngineBack() { UIWebView::setPageHostFactory({}); }
  } engineBack;
  launch();
  logInOnScreen("demo", "read2026", true);
  ASSERT_TRUE(await([this] { return !root().presentedViewController() && !root().userStartView(); })) << ui_->dumpTree();
  const auto shot = [](const std::string& name) { EXPECT_TRUE(writeRoadPicture(name)); };
  // The start settles first: the listed books downloaded (their rows stop moving)
  // and the demo push's alert, which takes the touches while shown, closed.
  ASSERT_TRUE(await([] {
    return fvBookSQLite().count_in_sql("SELECT fvid FROM local_book WHERE fvid IN ('b1005', 'b1006') AND status = 1") == 2;
  }, 60)) << "the listed books are downloaded";
  ASSERT_NO_FATAL_FAILURE(closeDemoPush());

  // The home page and its shelf item, as the service lists it, drawn by the engine.
  UIWebView* home = nullptr;
  WebEnginePageHost* engine = nullptr;
  ASSERT_TRUE(await([&] {
    for (UIView* view : ui_->findViewsByClass("UIWebView")) {
      auto* web = dynamic_cast<UIWebView*>(view);
      auto* page = web && web->window() ? dynamic_cast<WebEnginePageHost*>(web->pageHost().get()) : nullptr;
      if (page && page->pageFinished() && page->framesDrawn() > 0 &&
          web->document().body.find("我的书架") != std::string::npos) {
        home = web;
        engine = page;
      }
    }
    return home != nullptr;
  })) << "the home page";
  std::ifstream listed(e2eEnvironment("QM_SOURCE_DIR") + "/service/data/home.json");
  const Json items = parseJsonLenient(std::string(std::istreambuf_iterator<char>(listed), {})).value_or(Json::object());
  Json shelfItem;
  for (const Json& item : items.value("20001", Json::array())) {
    if (item.value("key", "") == "home-shelf") shelfItem = item;
  }
  ASSERT_EQ(shelfItem["content"].value("appurl", ""), "vesk://webapp_rodaz");
  ASSERT_TRUE(await([] { return !AppDelegate::hasPendingBackgroundWork(); }));
  // The page's script said it is ready (the bridge set the device).
  ASSERT_TRUE(await([&] { return home->stringByEvaluatingJavaScriptFromString("jsBridge.device") == "ios"; }));
  ui_->advance(1.5);
  const long framesBefore = engine->framesDrawn();
  engine->pageDidRepaint();
  ASSERT_TRUE(await([&] { return engine->framesDrawn() > framesBefore; })) << "the page as it stands now";
  shot("home.png");
  EXPECT_TRUE(writeScreenPicture(screenshotPath("web-home.png")));

  // A tap on the item, where the engine drew it, opens it, as a person does: the
  // page is scrolled until the item is in view first.
  const long framesBeforeScroll = engine->framesDrawn();
  home->stringByEvaluatingJavaScriptFromString(
      "document.querySelector('[data-key=\"home-shelf\"]').scrollIntoView({block: 'center'})");
  engine->pageDidRepaint();
  ASSERT_TRUE(await([&] { return engine->framesDrawn() > framesBeforeScroll; })) << "the page scrolled to the item";
  const Json box = parseJsonLenient(home->stringByEvaluatingJavaScriptFromString(
                                        "JSON.stringify((function (r) { return {x: r.left + r.width / 2, y: r.top + "
                                        "r.height / 2}; })(document.querySelector('[data-key=\"home-shelf\"]')"
                                        ".getBoundingClientRect()))"))
                       .value_or(Json::object());
  ASSERT_TRUE(box.contains("x")) << "the shelf item is on the page";
  const CGPoint onScreen = home->convertPointToView(CGPointMake(box["x"].get<double>(), box["y"].get<double>()), nullptr);
  ui_->tap(onScreen);
  fvShelf* shelf = nullptr;
  ASSERT_TRUE(await([&] {
    shelf = dynamic_cast<fvShelf*>(delegate_->navHomepage()->topViewController());
    return shelf != nullptr;
  })) << "the shelf item opens the shelf\n" << ui_->dumpTree();
  // The sample books the start imported, shown as rows.
  const auto isKind = [](const book_info& book, const std::string& kind) {
    const int type = book.m_n_bookType;
    if (kind == "epub") return type == book_info::kTypeEpub;
    if (kind == "pdf") return type == book_info::kTypePdf;
    if (kind == "txt") return type == book_info::kTypeTxt;
    return type != book_info::kTypeEpub && type != book_info::kTypeTxt && type != book_info::kTypePdf && type < 21;
  };
  const auto rowOf = [&](const std::string& kind) -> MyCollectionViewCell* {
    for (const auto& visible : shelf->collection().collectionView()->visibleCells()) {
      auto* cell = dynamic_cast<MyCollectionViewCell*>(visible.get());
      if (cell && cell->record() && cell->record()->m_n_status == -1 && isKind(*cell->record(), kind)) return cell;
    }
    return nullptr;
  };
  ASSERT_TRUE(await([&] {
    if (!rowOf("epub") || !rowOf("pdf") || !rowOf("txt") || !rowOf("pages")) {
      shelf->reload_collectionView();
      ui_->advance(0.5);
    }
    return rowOf("epub") && rowOf("pdf") && rowOf("txt") && rowOf("pages");
  })) << "the imported sample books\n" << ui_->dumpTree();
  ui_->advance(1.0);
  shot("shelf.png");

  // A page reader draws its pages on background threads: the current page's picture
  // (or its reload box) is waited for before a picture is taken.
  const auto pageDrawn = [this] {
    auto* reader = dynamic_cast<ReaderViewController*>(delegate_->navHomepage()->topViewController());
    ReaderContentViewController* content = reader ? reader->contentController() : nullptr;
    if (!content) return true;
    auto entry = content->slots().cacheEntry(reader->bookInfo()->m_n_current_page);
    return entry && entry->rsView() &&
           (!entry->rsView()->refreshView().isHidden() || entry->rsView()->pageView()->contentView().image() != nullptr);
  };
  // Each book is read to its end: every page goes onto a contact sheet in a folder of
  // the road's pictures of its own (docs/screenshots/samples/<kind>.png, where
  // scripts/screenshots copies it), and the first two are kept as they are.
  constexpr int kMostPages = 12;
  for (const std::string kind : {"epub", "pdf", "txt", "pages"}) {
    SCOPED_TRACE(kind);
    MyCollectionViewCell* row = rowOf(kind);
    ASSERT_NE(row, nullptr);
    ui_->tap(*row);
    const std::string reader =
        kind == "epub" || kind == "txt" ? ReaderScreens::kEpubController : ReaderScreens::kReaderViewController;
    ASSERT_TRUE(await([&] {
      auto* top = delegate_->navHomepage()->topViewController();
      return top && ScreenMakers::nameOf(*top) == reader && !shelf->isOpeningBook();
    })) << ui_->dumpTree();
    ASSERT_TRUE(await(pageDrawn)) << "the first page is drawn";
    ui_->advance(1.0);
    const auto pagePath = [&](int page) {
      if (page == 0) return screenshotPath(kind + "-before.png", "main-road");
      if (page == 1) return screenshotPath(kind + "-after.png", "main-road");
      return (session_->scratchFolder() / (kind + "-" + std::to_string(page) + ".png")).string();
    };
    const auto contents = [](const std::string& path) {
      std::ifstream in(path, std::ios::binary);
      return std::string(std::istreambuf_iterator<char>(in), {});
    };
    std::vector<std::string> pagesRead = {pagePath(0)};
    ASSERT_TRUE(writeScreenPicture(pagesRead.back()));
    for (int page = 1; page < kMostPages; ++page) {
      ui_->tap(CGPointMake(300, 300));  // the page-turning strip at the right
      ui_->advance(1.0);
      ASSERT_TRUE(await(pageDrawn)) << "the turned page is drawn";
      ui_->advance(1.0);
      ASSERT_TRUE(writeScreenPicture(pagePath(page)));
      if (contents(pagePath(page)) == contents(pagesRead.back())) break;  // the last page stays
      pagesRead.push_back(pagePath(page));
    }
    EXPECT_GE(pagesRead.size(), 2u) << "the page turned";
    EXPECT_TRUE(writeContactSheet(pagesRead, screenshotPath("samples/" + kind + ".png", "main-road")));
    delegate_->navHomepage()->popToViewController(shelf, true);
    ui_->advance(1.0);
    ASSERT_EQ(delegate_->navHomepage()->topViewController(), shelf);
  }
}

TEST_F(MainRoad, AWrongPasswordGivesTheServersMessage) {
  launch();
  logInOnScreen("demo", "wrong-password", false);
  ASSERT_TRUE(awaitShown("账号或密码错误")) << ui_->dumpTree();
  EXPECT_FALSE(AppState::shared().userInfor()->bLogin);
  EXPECT_NE(loginScreen(), nullptr) << "the login screen stays";
  EXPECT_EQ(dynamic_cast<UITextField*>(ui_->findViewsByTag(UserLoginViewController::kPasswordFieldTag).front())->text(), "");
  // Nothing of the refused login is kept: a restart finds no stored user.
  quit();
  const auto [output, status] = runClient("--headless");
  EXPECT_EQ(status, 0) << output;
  EXPECT_NE(output.find("client: started; no stored user"), std::string::npos) << output;
}

}  // namespace
