#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/course/data/study/ChapterCardVideo.h"
#include "app/course/screens/pages/MoocJSBridge.h"
#include "app/course/data/records/CdnInfo.h"
#include "app/pagebook/screens/entry/CommonReaderController.h"
#include "app/widgets/QMViewController.h"
#include "app/widgets/Screen.h"
#include "platform/core/Json.h"
#include "platform/core/NSNotificationCenter.h"

class Chapter;
class Clazz;
class Course;
class CourseWebView;
class MessageView;
class NSTimer;
class UIActivityIndicatorView;
class UINavigationController;
class card;

// The study screen that holds a card page.
class MyClassChapterContentViewControllerDelegate {
 public:
  virtual ~MyClassChapterContentViewControllerDelegate() = default;
  // A document the page offers: {"downloadUrl", "type", "objectID", "filename"}.
  virtual void TodownLoadDocOrPptAndOpenIt(const Json& document) { (void)document; }
};

// One card of a knowledge point inside the chapter study pager: the card's HTML and
// script poured into the page template, the page heard through MoocJSBridge. The
// page plays videos (in the player's course mode, with progress reports to the
// course service), offers documents, opens homework and reference pages, books and
// links. Nothing is fetched until the card's tab is first selected. Main thread,
// except the reports, which run on threads of their own.
class MyClassChapterContentViewController : public Screen<MyClassChapterContentViewController>,
                                            public MoocJSBridgeDelegate,
                                            public CommonReaderControllerDelegate {
 public:
  static constexpr const char* kVerificationNotification = "shouldPresentVerificationController";
  static constexpr const char* kNoPlayAddress = "播放地址不存在！";
  static constexpr const char* kConfirmTitle = "确定";
  static constexpr const char* kBadTemplateText = "卡片内容无法显示";
  static constexpr const char* kReadyScript = "window['jsBridge']?'true':'false'";
  static constexpr int kFailuresBeforeAlert = ChapterCardVideo::kFailuresBeforeAlert;

  MyClassChapterContentViewController(std::shared_ptr<card> item, std::shared_ptr<Chapter> chapter,
                                      std::shared_ptr<Clazz> clazz, std::shared_ptr<Course> course,
                                      UINavigationController* nc);
  ~MyClassChapterContentViewController() override;

  void setDelegate(std::weak_ptr<MyClassChapterContentViewControllerDelegate> delegate) { delegate_ = std::move(delegate); }
  void setTeacherRole(bool teacher) { teacherRole_ = teacher; }
  bool teacherRole() const { return teacherRole_; }
  const std::shared_ptr<MoocJSBridge>& jsBridge() const { return jsBridge_; }

  void viewDidLoad() override;
  // The tab was selected: a new bridge, then the card is fetched unless it is in.
  void viewDidCurrentView();
  void loadData();
  // Stops the page for good.
  void clearContent();
  void clearTimer();
  void webviewGoback();
  bool webviewCanGoback() const;
  void showMessage(const std::string& text);
  void displayMessageAtBottom(const std::string& text);
  void dismissMessageView();
  bool jsBridgeIsReady() const;

  // Page events.
  void jsBridgeDidReceivedNotificationName(MoocJSBridge& bridge, const std::string& name, const Json& userInfo,
                                           UIWebView& webView) override;
  void didFailLoadWithError(UIWebView& webView, const NSError& error) override;
  void doWork(const std::string& url, const std::string& title);
  void openNewWebpageWithUserInfor(const Json& info);
  void readBookWithUserInfo(const Json& info);
  void commonReaderControllerDidPrepparedReaderViewController(const std::shared_ptr<UIViewController>& reader) override;
  void commonReaderControllerDidFailedToPrepparReaderViewControllerWithErrorMsg(const std::string& message) override;
  // The book type code and address for a page's "type" and "remoteUrl".
  static std::pair<int64_t, std::string> bookTypeOf(const std::string& type, const std::string& address);
  // "pdf", "pptx", "ppt", "docx", "doc" by the first that the name contains, else "".
  static std::string getOfficeType(const std::string& fileName);

  // Videos and reports (the play dictionary, the player's request and the report
  // itself are ChapterCardVideo's).
  void playVideoWithUserInfo(const Json& info);
  void play(const Json& playDictionary);
  void submitVideoProgressWithTimer();
  void toSubmitVideoProgress(const NSNotification& notification);
  // Sends one report on a thread of its own.
  void submitVideoProgress(const Json& report);
  void pauseOrOpenTimer(int code);
  void postJsString(const std::string& script);
  UIViewController* traverseResponderChainForUIViewController() const;

  // For the owner's tests.
  CourseWebView& webView() const { return *webView_; }
  UIActivityIndicatorView& spinner() const { return *spinner_; }
  const std::shared_ptr<card>& data() const { return data_; }
  const std::shared_ptr<card>& item() const { return card_; }
  bool isSubmitTimerCanWork() const { return reports_->timerCanWork.load(); }
  int32_t submitFailedNum() const { return reports_->failedNum.load(); }
  int reportsAnswered() const { return reports_->answered.load(); }
  const std::shared_ptr<NSTimer>& videoTimer() const { return videoTimer_; }
  const std::shared_ptr<UIViewController>& playerViewController() const { return player_; }
  double reportInterval() const { return reportInterval_; }

 private:
  using Reports = ChapterCardVideo::Reports;

  std::shared_ptr<card> card_;
  std::shared_ptr<Chapter> chapter_;
  std::shared_ptr<Clazz> clazz_;
  std::shared_ptr<Course> course_;
  UINavigationController* nc_ = nullptr;
  std::shared_ptr<card> data_;
  std::optional<std::string> script_;
  bool isLoadingData_ = false;
  bool failed_ = false;  // the card did not arrive: this page fetches no more
  std::shared_ptr<CourseWebView> webView_;
  std::shared_ptr<UIActivityIndicatorView> spinner_;
  std::shared_ptr<MoocJSBridge> jsBridge_;
  std::shared_ptr<MessageView> messageView_;
  std::shared_ptr<UIViewController> player_;
  std::shared_ptr<NSTimer> videoTimer_;
  double reportInterval_ = 0;
  Json reportInfo_;
  std::shared_ptr<Reports> reports_ = std::make_shared<Reports>();
  bool teacherRole_ = false;
  std::weak_ptr<MyClassChapterContentViewControllerDelegate> delegate_;
};
