#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/course/screens/homes/ClazzDropDown.h"
#include "app/course/data/service/CoursePageCalls.h"
#include "app/course/data/records/TeacherStatisticsRequest.h"
#include "app/webapp/screens/QMJSBridge.h"
#include "app/widgets/QMViewController.h"

class ToolbarWithTitle;
class UIActivityIndicatorView;
class UIButton;
class UIControl;
class UISegmentedControl;

// The statistics pages of one class of a taught course: scores, study progress and
// visits ("成绩", "进度", "访问"), chosen in the title bar, with the class bar and the
// drop-down class list of the teacher pages under it, built at once from the
// opener's classes. Choosing a class loads the item shown for that class. The
// pages command the screen with "CLIENT_OPEN_URL" only (load type 1 a teacher page
// without class bar, 2 the system opener, 3 a background request answered to the
// page, else this web view); only pages on trusted hosts are heard. Whenever the
// screen disappears, the opener gets the class shown back.
class TeacherCourseCustomWeb : public QMViewController, public QMJSBridgeDelegate, public ClazzDropDownOwner {
 public:
  static constexpr const char* kScreen = TeacherStatisticsRequest::kScreen;
  static constexpr const char* kOpenUrl = "CLIENT_OPEN_URL";
  static constexpr const char* kUnknownNetworkError = CoursePageCalls::kUnknownNetworkError;
  static constexpr double kPageTimeout = 30;
  static constexpr double kCallTimeout = CoursePageCalls::kCallTimeout;
  static constexpr CGFloat kSegmentWidth = 144;
  using ClazzList = TeacherStatisticsRequest::ClazzList;

  TeacherCourseCustomWeb();
  ~TeacherCourseCustomWeb() override;
  // Registers the screen's typed request (and the same by name with JSON).
  static void install();
  static std::shared_ptr<TeacherCourseCustomWeb> make(const TeacherStatisticsRequest& request);

  // The three items: their titles and the paths after the course service's base
  // address ("%@" the course id, then the class id); "" for any other item.
  static std::string itemTitle(int64_t item);
  static std::string itemPath(int64_t item);

  void setDelegate(std::shared_ptr<sendClazzInfo> delegate) { delegate_ = std::move(delegate); }
  // Kept only with a current class; the list and the course only when both come.
  void setClazzArray(std::shared_ptr<const ClazzList> classes, std::shared_ptr<Course> course,
                     std::shared_ptr<Clazz> curClazz);
  void setClazzArray(std::shared_ptr<const ClazzList> classes, std::shared_ptr<Course> course);

  void viewDidLoad() override;
  void viewDidDisappear(bool animated) override;

  void segmentedControlDidChange(UISegmentedControl& control);
  // The address of an item for the course and the current class ("" for no item).
  std::string itemAddress(int64_t item) const;
  void loadItem(int64_t item);
  void selectedClazz(const std::shared_ptr<Clazz>& clazz);
  void openNewWebpageWithUserInfor(const Json& userInfo);
  void loadWebPageWithTitle(const std::string& title, const std::string& url);
  void backAction();
  void closeWebView();

  // Tests shorten the background request's time-out.
  void setCallTimeout(double seconds) { callTimeout_ = seconds; }

  // QMJSBridgeDelegate
  void didReceivedNotificationName(QMJSBridge& bridge, const std::string& name, const Json& userInfo,
                                   UIWebView& webView) override;
  void webViewDidFinishLoad(UIWebView& webView) override;
  void didFailLoadWithError(UIWebView& webView, const NSError& error) override;

  const std::shared_ptr<Course>& course() const { return course_; }
  const ClazzList& moreArray() const;
  const std::shared_ptr<const ClazzList>& sharedMoreArray() const { return moreArray_; }
  const std::shared_ptr<sendClazzInfo>& delegate() const { return delegate_; }
  UISegmentedControl* segmentView() const { return segmentView_.get(); }
  UIWebView* webView() const { return webView_.get(); }
  QMJSBridge* jsBridge() const { return jsBridge_.get(); }
  UIActivityIndicatorView* activityIndicator() const { return activityIndicator_.get(); }
  UIButton* backButton() const { return backButton_.get(); }
  // Load-type-3 answers sent to the page so far (tests wait for them).
  int callsAnswered() const { return callsAnswered_; }

 private:
  void createToolbar();
  void createWebView();
  void createIndicator();
  // The class bar, the dim layer and the class list (`ClazzDropDown`).
  void createClazzInfoBtn();
  void loadAddress(const std::string& address);

  std::shared_ptr<ToolbarWithTitle> toolbar_;
  std::shared_ptr<UIButton> backButton_;
  std::shared_ptr<UISegmentedControl> segmentView_;
  std::shared_ptr<UIActivityIndicatorView> activityIndicator_;
  std::shared_ptr<UIWebView> webView_;
  std::shared_ptr<Course> course_;
  std::shared_ptr<const ClazzList> moreArray_;
  std::shared_ptr<sendClazzInfo> delegate_;
  std::shared_ptr<QMJSBridge> jsBridge_;
  double callTimeout_ = kCallTimeout;
  int callsAnswered_ = 0;
};
