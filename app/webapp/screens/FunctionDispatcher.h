#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/resource/data/records/FolderScreenRequests.h"
#include "app/resource/data/records/ResModel.h"
#include "app/webapp/screens/FunctionAccessGate.h"
#include "platform/core/Json.h"

class QMResInfo;
class ResControlInfo;
class RssAppInfo;
class UIViewController;
class WebAppViewController;

// What a screen lends its function dispatcher besides the hint layer.
class FunctionDispatcherHost : public FunctionAccessGateHost {
 public:
  // Pushed on the screen's stack; `hideTabBar` hides the tab bar while it shows.
  virtual void pushScreen(const std::shared_ptr<UIViewController>& screen, bool hideTabBar) = 0;
  virtual void presentScreen(const std::shared_ptr<UIViewController>& screen) = 0;
  // True when the network is reachable; otherwise the network message shows.
  virtual bool checkNetWork() = 0;
  // A centred toast.
  virtual void displayMessage(const std::string& text) = 0;
  // The hint layer fades out over `seconds`, then `done` runs.
  virtual void fadeOutMessage(double seconds, std::function<void()> done) = 0;
  // The sign-in scanner (the screen keeps who opened the scanner).
  virtual void showQianDaoComponent() = 0;
};

// Opens a resource or an app in its native screen, for every screen that opens
// them (the home tab, the web-app host, the web-app shelf, the market, ...): one
// gate and one dispatcher, and a table of function links per screen that says
// where that screen's copy differs.
//
// Selecting passes the access gate with the item's control record; opening turns
// a resource into its concrete model and opens what the model, or an app's
// function link, calls for. Screens of other subsystems are made by name through
// the screen registry. Main thread.
class FunctionDispatcher {
 public:
  // Screens opened by name (ScreenMakers).
  static constexpr const char* kBookShelf = "fvShelf";
  static constexpr const char* kMediaShelf = "MediaShelfViewController";
  static constexpr const char* kWebAppShelf = "WebAppShelfViewController";
  static constexpr const char* kAppMarket = "AppMarketViewController";
  static constexpr const char* kContactsMain = "ContactsMainViewController";
  static constexpr const char* kGroupSection = "EnterSectionViewController";
  static constexpr const char* kRecoInFolder = UserRecoInFolderRequest::kScreen;
  static constexpr const char* kStudentCourse = "StudentCourseDetailViewController";
  static constexpr const char* kBookScan = "BookScanController";

  static constexpr const char* kLinkPrefix = "vesk://webapp_";
  static constexpr const char* kFunctionGroupId = "9144";
  static constexpr const char* kRssPagePath = "/webapp/scribe/index?skey=%@&stype=rss";
  static constexpr const char* kNewspaperPagePath = "/webapp/scribe/index?skey=%@&stype=np";
  static constexpr const char* kNoNetworkText = "亲，您的网络出错了哦";
  static constexpr double kMessageFadeSeconds = 3;

  // Fills a copy's table; the dispatcher lends its openers.
  using TableBuilder = std::function<void(FunctionDispatcher& dispatcher, FunctionLinkTable& table)>;
  // The tables of the copies built so far.
  static void hostLinks(FunctionDispatcher& dispatcher, FunctionLinkTable& table);
  // The home tab's: the host's, plus the subscriptions ("vesk://webapp_ziliao", one kept screen)
  // and the address book ("vesk://webapp_tongxunlu") as native screens; the library page is one
  // kept screen.
  static void homeLinks(FunctionDispatcher& dispatcher, FunctionLinkTable& table);
  static void shelfLinks(FunctionDispatcher& dispatcher, FunctionLinkTable& table);
  static void marketLinks(FunctionDispatcher& dispatcher, FunctionLinkTable& table);
  // The launcher home's: the media shelves by type, the journals among them, and
  // the library page as one kept screen.
  static void launcherHomeLinks(FunctionDispatcher& dispatcher, FunctionLinkTable& table);
  // The my-subscriptions screen's: the host's rows, with the library page as one kept screen.
  static void mineLinks(FunctionDispatcher& dispatcher, FunctionLinkTable& table);

  FunctionDispatcher(std::weak_ptr<FunctionDispatcherHost> host, const TableBuilder& table);
  virtual ~FunctionDispatcher();
  FunctionDispatcher(const FunctionDispatcher&) = delete;
  FunctionDispatcher& operator=(const FunctionDispatcher&) = delete;

  FunctionAccessGate& gate() { return gate_; }
  const FunctionLinkTable& functionLinks() const { return links_; }

  // The control record of an app from its own fields (the shelf, the market and
  // the apps that wait for a login).
  static std::shared_ptr<ResControlInfo> controlOfApp(const RssAppInfo& app);

  // Checks availability and login, then opens (or remembers the item).
  void functionItemSelectedWithDataInfo(const ResModel& item, const std::shared_ptr<ResControlInfo>& control);
  void functionItemSelectedWithDataInfo(const std::shared_ptr<QMResInfo>& resource,
                                        const std::shared_ptr<ResControlInfo>& control) {
    functionItemSelectedWithDataInfo(ResModel(resource), control);
  }
  // Opens the item; a message (not empty, not "(null)") shows first and the item
  // opens once it has faded. Ends with the waiting item forgotten.
  void triggerFunctionWithDataInfor(const ResModel& item, const std::string& message);
  void triggerFunctionWithDataInfor(const std::shared_ptr<QMResInfo>& resource, const std::string& message) {
    triggerFunctionWithDataInfor(ResModel(resource), message);
  }
  // After a user change: the waiting item opens when its login is there, else it
  // is forgotten.
  void dealWithNextAction();
  void clearNextAction() { gate_.clearRememberedResource(); }

  // --- openers, for the tables ---
  void push(const std::shared_ptr<UIViewController>& screen, bool hideTabBar = true);
  // The subscriptions list, made once and pushed again each time.
  void pushKeptSubscriptions();
  void showBookShelf(bool hideTabBar);
  void showMediaShelfWithType(int64_t type);
  void showWebAppShelfWithType(int64_t type, const std::string& title);
  void showWebAppBrowser(const RssAppInfo& app, bool hideTabBar);
  // The app's address in a host with the app-home button; the same host each
  // time when the copy keeps it.
  void showLibraryWebBrowser(const RssAppInfo& app);
  void showOpenClassViewController();
  void showGroupWithGroupID(const std::string& groupId);
  void showQianDaoComponent();
  // The special topics and journals that open as a page.
  static void logThemeEvent(const RssAppInfo& app);

  void setKeepsLibraryWebBrowser(bool on) { keepsLibraryWebBrowser_ = on; }
  // Told of each subscribed resource the dispatch opens, just before it opens (the
  // subscription lists report it to the recent-use log).
  void setOpening(std::function<void(const QMResInfo&)> opening) { opening_ = std::move(opening); }
  // A class the user studies that has no group chat opens the class's course home
  // (StudentCourseDetailRequest) from every list; kept for the home tab, which asked
  // for it before the other lists did the same.
  void setClassWithoutChatOpensCourseHome(bool) {}
  const std::shared_ptr<WebAppViewController>& libraryWebBrowser() const { return libraryWebBrowser_; }

 protected:
  std::shared_ptr<FunctionDispatcherHost> host() const { return host_.lock(); }
  // Derived copies add rows after construction.
  FunctionLinkTable& links() { return links_; }

 private:
  void openModel(const ResModel& model);
  void openApp(const RssAppInfo& app);
  void openSource(const std::shared_ptr<rssSiteInfo>& site);
  void showWebPage(const std::string& title, const std::string& link, int64_t toolbarType, bool hideTabBar);
  void showStudyCourseDetail(const Clazz& clazz);
  void showTeachCourseDetail(const std::shared_ptr<Course>& course);
  // The statistics ping of a student opening a class's course home.
  static void countStudentVisit(const std::string& courseId, const std::string& classId);
  // The copy checks the network before the gate: false when the app cannot open.
  bool passesEarlyNetworkCheck(const ResModel& item);

  std::weak_ptr<FunctionDispatcherHost> host_;
  FunctionAccessGate gate_;
  FunctionLinkTable links_;
  bool keepsLibraryWebBrowser_ = false;
  std::function<void(const QMResInfo&)> opening_;
  std::shared_ptr<WebAppViewController> libraryWebBrowser_;
  std::shared_ptr<UIViewController> keptSubscriptions_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
