#pragma once

#include <memory>
#include <optional>

#include "app/course/data/records/VerificationModel.h"
#include "app/course/data/service/CourseApi.h"
#include "app/widgets/QMViewController.h"
#include "platform/ui/UITableView.h"

class Clazz;
class Course;
class ToolbarWithTitle;
class UIActivityIndicatorView;

// The notices the teachers of a course published to a class, all in one load;
// a row opens the notice whole. A captcha demand shows its page once, as soon as
// the list is on screen.
class NoticeListViewController : public QMViewController, public UITableViewDataSource, public UITableViewDelegate {
 public:
  static constexpr const char* kTitle = "通知";
  static constexpr const char* kCellIdentifier = "Cell";

  NoticeListViewController();
  static void install();

  void setCourse(std::shared_ptr<Course> course) { course_ = std::move(course); }
  void setClazz(std::shared_ptr<Clazz> clazz) { clazz_ = std::move(clazz); }
  // Opened by name without a class: the user's first studied class first.
  void setLookUpFirstClass(bool lookUp) { lookUpFirstClass_ = lookUp; }

  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;
  void getNoticeData();
  void backAction();

  int64_t numberOfRowsInSection(UITableView&, int64_t) override;
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  std::optional<CGFloat> heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  void didSelectRowAtIndexPath(UITableView&, const NSIndexPath&) override;

  const std::shared_ptr<Course>& course() const { return course_; }
  const std::shared_ptr<Clazz>& clazz() const { return clazz_; }
  const std::optional<NoticeList>& noticeArray() const { return noticeArray_; }
  bool isLoadingNoticeData() const { return isLoadingNoticeData_; }
  bool isCodeVerify() const { return isCodeVerify_; }
  UITableView& noticeListTable() const { return *noticeListTable_; }
  UIActivityIndicatorView& noticeIndicator() const { return *noticeIndicator_; }
  int loadsAnswered() const { return loadsAnswered_; }
  int captchaPagesShown() const { return captchaPagesShown_; }

 private:
  void presentWaitingCaptcha();

  std::shared_ptr<Course> course_;
  std::shared_ptr<Clazz> clazz_;
  std::shared_ptr<UITableView> noticeListTable_;
  std::shared_ptr<UIActivityIndicatorView> noticeIndicator_;
  std::optional<NoticeList> noticeArray_;
  bool isLoadingNoticeData_ = false;
  bool isCodeVerify_ = false;
  VerificationModel dataModal_;
  std::shared_ptr<ToolbarWithTitle> toolbar_;
  bool lookUpFirstClass_ = false;
  int loadsAnswered_ = 0;
  int captchaPagesShown_ = 0;
};
