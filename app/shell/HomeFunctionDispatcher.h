#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/resource/ResModel.h"
#include "app/shell/FunctionAccessGate.h"

class QMResInfo;
class ResControlInfo;
class RssAppInfo;
class UIViewController;
class WebAppViewController;

// What the home tab lends its dispatcher besides the hint layer.
class HomeFunctionDispatcherHost : public FunctionAccessGateHost {
 public:
  // Pushed on the home tab's stack; `hideTabBar` hides the tab bar while it shows.
  virtual void pushScreen(const std::shared_ptr<UIViewController>& screen, bool hideTabBar) = 0;
  virtual void presentScreen(const std::shared_ptr<UIViewController>& screen) = 0;
  // True when the network is reachable; otherwise the network message shows.
  virtual bool checkNetWork() = 0;
  // A centred toast.
  virtual void displayMessage(const std::string& text) = 0;
  // The hint layer fades out over `seconds`, then `done` runs.
  virtual void fadeOutMessage(double seconds, std::function<void()> done) = 0;
  // The sign-in scanner (the host keeps who opened the scanner).
  virtual void showQianDaoComponent() = 0;
};

// Opens the home tab's resources and built-in functions in their native screens:
// selecting passes the access gate with the resource's control information;
// opening turns the resource into its concrete model and opens what the model, or
// an app's function link, calls for. Screens of other subsystems are made by name
// through the screen registry. Main thread.
class HomeFunctionDispatcher {
 public:
  // Screens opened by name (ScreenMakers).
  static constexpr const char* kBookShelf = "fvShelf";
  static constexpr const char* kMediaShelf = "MediaShelfViewController";
  static constexpr const char* kAcademic = "AcademicViewController";
  static constexpr const char* kPhotoContest = "EventBeautifulCampusController";
  static constexpr const char* kCloudDisk = "CloudStorgeViewController";
  static constexpr const char* kWebAppShelf = "WebAppShelfViewController";
  static constexpr const char* kSendNotice = "SendNotificationViewController";
  static constexpr const char* kNotices = "NotificationsViewController";
  static constexpr const char* kContactsMain = "ContactsMainViewController";
  static constexpr const char* kGroupSection = "EnterSectionViewController";
  static constexpr const char* kOpenClassRoot = "OpenClassRootController";
  static constexpr const char* kMoviePlayer = "MoviePlayerViewController";
  static constexpr const char* kAudioPlayer = "AudioPlayerViewController";
  static constexpr const char* kRecoInFolder = "UserRecoInFolderViewController";
  static constexpr const char* kSimpleChat = "SimpleChatViewController";
  static constexpr const char* kStudentCourse = "StudentCourseDetailViewController";
  static constexpr const char* kTeacherCourse = "NewTeacherCourseDetailViewController";
  static constexpr const char* kCheckResult = "CheckResultViewController";

  static constexpr const char* kLinkPrefix = "vesk://webapp_";
  static constexpr const char* kFunctionGroupId = "9144";
  static constexpr const char* kRssPagePath = "/webapp/scribe/index?skey=%@&stype=rss";
  static constexpr const char* kNewspaperPagePath = "/webapp/scribe/index?skey=%@&stype=np";
  static constexpr const char* kNoNetworkText = "亲，您的网络出错了哦";
  static constexpr double kMessageFadeSeconds = 3;

  explicit HomeFunctionDispatcher(std::weak_ptr<HomeFunctionDispatcherHost> host);
  ~HomeFunctionDispatcher();

  FunctionAccessGate& gate() { return gate_; }
  const FunctionLinkTable& functionLinks() const { return links_; }

  // Checks availability and login, then opens (or remembers the resource).
  void functionItemSelectedWithDataInfo(const std::shared_ptr<QMResInfo>& resource,
                                        const std::shared_ptr<ResControlInfo>& control);
  // Opens the resource; a message (not empty, not "(null)") shows first and the
  // resource opens once it has faded.
  void triggerFunctionWithDataInfor(const std::shared_ptr<QMResInfo>& resource, const std::string& message);
  // After a user change: the remembered resource opens when its login is there,
  // else it is forgotten.
  void dealWithNextAction();
  void clearNextAction() { gate_.clearRememberedResource(); }

  // The kept screens.
  const std::shared_ptr<WebAppViewController>& libraryWebBrowser() const { return libraryWebBrowser_; }
  const std::shared_ptr<UIViewController>& subscribedResViewController() const { return subscribedRes_; }

 private:
  void openModel(const ResModel& model);
  void openApp(const RssAppInfo& app);
  void openSource(const std::shared_ptr<rssSiteInfo>& site);
  void buildFunctionLinks();
  void push(const std::shared_ptr<UIViewController>& screen, bool hideTabBar = true);
  void pushNamed(const std::string& name, const Json& arguments = Json::object());
  void showWebAppBrowser(const RssAppInfo& app, bool hideTabBar);
  void showWebPage(const std::string& title, const std::string& link, int64_t toolbarType, bool hideTabBar);
  void showLibraryWebBrowser(const RssAppInfo& app);
  void showOpenClassViewController();
  void showZiLiaoComponent();
  void showRssNewsList(const rssSiteInfo& site);
  void showGroupWithGroupID(const std::string& groupId);
  void showStudyCourseDetail(const Clazz& clazz);
  void showTeachCourseDetail(const std::shared_ptr<Course>& course);
  std::shared_ptr<HomeFunctionDispatcherHost> host() const { return host_.lock(); }

  std::weak_ptr<HomeFunctionDispatcherHost> host_;
  FunctionAccessGate gate_;
  FunctionLinkTable links_;
  std::shared_ptr<WebAppViewController> libraryWebBrowser_;
  std::shared_ptr<UIViewController> subscribedRes_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
