#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/course/screens/older/StudentHomeWorkCell.h"
#include "app/course/screens/older/TaskFallsBelowView.h"
#include "app/course/screens/pages/VerificationCodeViewController.h"
#include "app/course/data/service/CourseApi.h"
#include "app/widgets/QMViewController.h"
#include "app/widgets/Screen.h"
#include "app/widgets/UIMyTableView.h"

class MessageCenterView;
class MessageView;
class StudentHomeWorkModel;
class ToolbarWithTitle;
class UIActivityIndicatorView;

// The student's work ("作业") or exam ("考试") messages, 20 to a page, more by
// pulling the list up. A row opens its task page once it is open (an exam only on
// the phone, with a finish standard, and after the service's start check); a swipe
// offers to clear its reminder or to delete it. A captcha demand of a page load
// opens the captcha page; leaving that page unsolved stops the loads on
// appearance until a later captcha is solved.
class StudentHomeWorkViewController : public Screen<StudentHomeWorkViewController>,
                                      public UIMyTableViewDataSource,
                                      public UIMyTableViewDelegate,
                                      public student_homework::cellSelected,
                                      public taskViewDelegate,
                                      public VerificationCodeGoBackDelegate {
 public:
  static constexpr int64_t kPageSize = 20;
  static constexpr const char* kRefreshRowNotification = "shouldRefreshCurIndexHomeWork";
  static constexpr const char* kRedPointNotification = "homeWorkAndExamCancelRedPoiontSuccess";
  static constexpr const char* kLoadingText = "正在加载";
  static constexpr const char* kComputerOnly = "该试卷只允许在电脑客户端考试";
  static constexpr const char* kNoPaper = "试卷找不到啦，休息一下再来吧";

  StudentHomeWorkViewController();
  ~StudentHomeWorkViewController() override;

  // 0 work, 1 exams; before the view loads. Any other value changes nothing.
  void setConType(int64_t type);
  const std::string& dataType() const { return dataType_; }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  void refreshTableView();
  void loadHomeWork(bool pullUp);
  void parseWorkData(const CourseAnswer<Json, CourseCookieFailure>& answer);
  void doHomeWork(const std::shared_ptr<StudentHomeWorkModel>& record);
  void startTest(const std::shared_ptr<StudentHomeWorkModel>& record);
  bool canShowEditStatus();
  void changeRefreshType() { isFromWebView_ = true; }
  void goBack();
  static std::string getTimeByTimeForm(const std::string& milliseconds);

  // UIMyTableViewDataSource / UIMyTableViewDelegate
  int64_t numberOfRowsInSection(UITableView&, int64_t) override;
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  CGFloat heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  void willDisplayCell(UITableView&, UITableViewCell&, const NSIndexPath&) override;
  void DidPullUpTriggerRefreshInTableView(UITableView&) override;

  // cellSelected
  void cellDidSelected(int64_t row) override;
  void cellResetFrame() override;
  void cellHidenPoint(const std::shared_ptr<StudentHomeWorkModel>& record, int64_t row) override;
  void cellDidDelete(const std::shared_ptr<StudentHomeWorkModel>& record, int64_t row) override;
  // taskViewDelegate
  void taskViewGoBack() override;
  // VerificationCodeGoBackDelegate
  void VerificationCodeGoBackBtnPressed() override { verificationCodeGoBack_ = true; }
  void VerificationCodeSuccessGoBack() override { verificationCodeGoBack_ = false; }

  const std::vector<std::shared_ptr<StudentHomeWorkModel>>& data() const { return data_; }
  int64_t curMaxIndex() const { return curMaxIndex_; }
  bool isUpdating() const { return isUpdating_; }
  bool isFromWebView() const { return isFromWebView_; }
  bool verificationCodeGoBack() const { return verificationCodeGoBack_; }
  // Answers of page loads, start checks, reminder cancels and deletes so far.
  int64_t loadsAnswered() const { return loadsAnswered_; }
  int64_t checksAnswered() const { return checksAnswered_; }
  int64_t updatesAnswered() const { return updatesAnswered_; }
  const std::string& lastToast() const { return lastToast_; }
  int64_t toastsShown() const { return toastsShown_; }
  UIMyTableView& tableView() const { return *tableView_; }
  UIActivityIndicatorView& indicator() const { return *indicator_; }
  TaskFallsBelowView& belowView() const { return *belowView_; }
  UIView* emptyNotice() const { return emptyNotice_.get(); }
  ToolbarWithTitle& topToolBar() const { return *topToolBar_; }

 private:
  void displayMessageAtBottom(const std::string& text);
  void openTaskPage(const StudentHomeWorkModel& record);
  void presentCaptcha(const VerificationModel& demand, bool fromPageLoad);
  void showEmptyNotice();

  std::string dataType_ = "work";
  std::vector<std::shared_ptr<StudentHomeWorkModel>> data_;
  int64_t curMaxIndex_ = 0;
  bool isUpdating_ = false;
  int64_t selectedIndex_ = 0;
  bool isFromWebView_ = false;
  bool setZeroCount_ = false;
  bool verificationCodeGoBack_ = false;
  Json taskDic_;
  int64_t loadsAnswered_ = 0;
  int64_t checksAnswered_ = 0;
  int64_t updatesAnswered_ = 0;
  std::string lastToast_;
  int64_t toastsShown_ = 0;
  std::shared_ptr<ToolbarWithTitle> topToolBar_;
  std::shared_ptr<UIMyTableView> tableView_;
  std::shared_ptr<UIActivityIndicatorView> indicator_;
  std::shared_ptr<MessageView> messageView_;
  std::shared_ptr<MessageCenterView> clearCacheView_;
  std::shared_ptr<TaskFallsBelowView> belowView_;
  std::shared_ptr<UIView> emptyNotice_;
};
