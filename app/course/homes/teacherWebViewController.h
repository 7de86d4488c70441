#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/webapp/WebAppViewController.h"
#include "platform/ui/UITableView.h"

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
class teacherWebViewController : public WebAppViewController,
                                 public UITableViewDataSource,
                                 public UITableViewDelegate {
 public:
  static constexpr const char* kOpenWorkOrExam = "CLIENT_TEACHER_OPEN_WORKOREXAM";
  static constexpr const char* kOpenUrl = "CLIENT_OPEN_URL";
  static constexpr const char* kExitCourse = "CLIENT_EXIT_COURSE";
  static constexpr const char* kOpenCompleteProcess = "CLIENT_TEACHER_OPEN_COMPLETE_PROCESS";
  static constexpr const char* kArrowDown = "TeacherCourseImage.bundle/Teacher_Course_Arrow_Down.png";
  static constexpr const char* kArrowUp = "TeacherCourseImage.bundle/Teacher_Course_Arrow_Up.png";
  static constexpr long kNameLabelTag = 20150924164801;
  static constexpr long kArrowTag = 20150924164802;
  static constexpr long kRowLineTag = 100000;
  static constexpr CGFloat kBarHeight = 50;
  static constexpr CGFloat kRowHeight = 44;
  static constexpr double kListSeconds = 0.2;
  static constexpr const char* kCellIdentifier = "clazzCell";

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

  void createClazzInfoBtn();
  void createBottomView();
  void createMoreTableView();
  void showHomeWorkORExamView(const Json& userInfo);
  void resetBtnView();
  void showMoreClazz();
  void moreContentAnimate(CGFloat height);
  void loadTable();
  void selectedClazz(const std::shared_ptr<Clazz>& clazz);
  void appearBtnView();
  void goBackToExitCourse();
  void openCompleteProcess(const Json& userInfo);

  // UITableViewDataSource / UITableViewDelegate (the class list)
  int64_t numberOfRowsInSection(UITableView&, int64_t) override;
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  std::optional<CGFloat> heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override { return kRowHeight; }
  void willDisplayCell(UITableView&, UITableViewCell&, const NSIndexPath&) override;
  void didSelectRowAtIndexPath(UITableView&, const NSIndexPath&) override;

  const std::shared_ptr<Clazz>& clazz() const { return clazz_; }
  const std::vector<std::shared_ptr<Clazz>>& moreArray() const { return moreArray_; }
  const std::string& curSelectedClazzID() const { return curSelectedClazzID_; }
  bool appearBtn() const { return appearBtn_; }
  UIControl* clazzNameBtn() const { return clazzNameBtn_.get(); }
  UIControl* bottomView() const { return bottomView_.get(); }
  UITableView* moreTable() const { return moreTable_.get(); }

 private:
  void placeNameLabel();

  std::shared_ptr<Clazz> clazz_;
  std::shared_ptr<UIControl> clazzNameBtn_;
  std::shared_ptr<UITableView> moreTable_;
  std::vector<std::shared_ptr<Clazz>> moreArray_;
  std::string curSelectedClazzID_;
  bool appearBtn_ = false;
  std::shared_ptr<UIControl> bottomView_;
  bool isFromStatics_ = false;
};
