#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/course/screens/homes/ClazzDropDown.h"
#include "app/webapp/screens/WebAppViewController.h"

class Clazz;
class UIControl;

// The hosted page of a taught course (work and exam pages of a class, the course
// portal, class settings, course information): the web-app host with a class bar
// under its title bar. Once the page sends the teacher's classes
// ("CLIENT_TEACHER_OPEN_WORKOREXAM"), the bar names the current class and, with more
// than one, drops down the list; choosing a class loads its page. Besides that it
// takes "CLIENT_OPEN_URL" (types 2 and 3 do nothing here), "CLIENT_EXIT_COURSE" and
// "CLIENT_TEACHER_OPEN_COMPLETE_PROCESS"; every other command goes to the host's
// dispatcher unchanged. Opened from the statistics pages (`isFromStatics`) it builds
// no class bar. Only trusted pages command it: the service hosts and the course
// service's hosts.
class teacherWebViewController : public WebAppViewController, public ClazzDropDownOwner {
 public:
  static constexpr const char* kOpenWorkOrExam = "CLIENT_TEACHER_OPEN_WORKOREXAM";
  static constexpr const char* kOpenUrl = "CLIENT_OPEN_URL";
  static constexpr const char* kExitCourse = "CLIENT_EXIT_COURSE";
  static constexpr const char* kOpenCompleteProcess = "CLIENT_TEACHER_OPEN_COMPLETE_PROCESS";
  static constexpr const char* kArrowDown = ClazzDropDown::kArrowDown;
  static constexpr const char* kArrowUp = ClazzDropDown::kArrowUp;
  static constexpr long kNameLabelTag = ClazzDropDown::kNameLabelTag;
  static constexpr long kArrowTag = ClazzDropDown::kArrowTag;
  static constexpr long kRowLineTag = ClazzDropDown::kRowLineTag;
  static constexpr CGFloat kBarHeight = ClazzDropDown::kBarHeight;
  static constexpr CGFloat kRowHeight = ClazzDropDown::kRowHeight;

  teacherWebViewController();
  ~teacherWebViewController() override;

  bool isFromStatics() const { return isFromStatics_; }
  void setIsFromStatics(bool on) { isFromStatics_ = on; }

  void viewDidLoad() override;
  void didReceivedNotificationName(QMJSBridge& bridge, const std::string& name, const Json& userInfo,
                                   UIWebView& webView) override;
  void webViewDidFinishLoad(UIWebView& webView) override;
  void didFailLoadWithError(UIWebView& webView, const NSError& error) override;
  void openNewWebpageWithUserInfor(const Json& userInfo) override;

  // The class bar, the dim layer and the class list (`ClazzDropDown`).
  void createClazzInfoBtn();
  void showHomeWorkORExamView(const Json& userInfo);
  void resetBtnView();
  void selectedClazz(const std::shared_ptr<Clazz>& clazz);
  void appearBtnView();
  void goBackToExitCourse();
  void openCompleteProcess(const Json& userInfo);

  const std::vector<std::shared_ptr<Clazz>>& moreArray() const { return *moreArray_; }
  bool appearBtn() const { return appearBtn_; }

 private:
  std::shared_ptr<ClazzDropDown::ClazzList> moreArray_ = std::make_shared<ClazzDropDown::ClazzList>();
  bool appearBtn_ = false;
  bool isFromStatics_ = false;
};
