#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "app/course/screens/older/StudentClazzCell.h"
#include "app/course/data/records/VerificationModel.h"
#include "app/widgets/QMViewController.h"
#include "app/widgets/Screen.h"
#include "platform/ui/UITableView.h"

class Clazz;
class Course;
class LoadView;
class ProgressHUD;
class ToolbarWithTitle;
class UIActivityIndicatorView;

// The student's "我的课程": the classes the course user takes, two tiles to a row.
// The list is asked only with a valid course login cookie; nothing loaded shows
// "点击屏幕 重新加载", no class an empty notice. A tile fetches its course with the
// chapter tree and opens the student's course home of that class.
class StudentClazzViewController : public Screen<StudentClazzViewController>,
                                   public UITableViewDataSource,
                                   public UITableViewDelegate,
                                   public StudentClazzCellDelegate {
 public:
  static constexpr const char* kCellIdentifier = "Cell";
  static constexpr CGFloat kRowHeight = 147;
  static constexpr const char* kReloadText = "点击屏幕 重新加载";
  static constexpr const char* kProfileFailed = "网络超时，请稍后重试";

  StudentClazzViewController();

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;

  void backAction();
  void addObjectsToCurrentArray();
  void showRefreshView();
  void hideRefreshView();
  void showNOClassView();
  void hideNOClassView();
  void refreshCourseList();
  void loadData();
  void clazzItemSelected(const std::shared_ptr<Clazz>& clazz) override;

  // UITableViewDataSource / UITableViewDelegate
  int64_t numberOfSectionsInTableView(UITableView&) override { return 1; }
  int64_t numberOfRowsInSection(UITableView&, int64_t) override;
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  void willDisplayCell(UITableView&, UITableViewCell&, const NSIndexPath&) override {}
  std::optional<CGFloat> heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override { return kRowHeight; }
  void didSelectRowAtIndexPath(UITableView&, const NSIndexPath&) override {}

  const std::optional<std::vector<std::shared_ptr<Clazz>>>& data() const { return data_; }
  const std::vector<std::shared_ptr<Clazz>>& currentArray() const { return currentArray_; }
  bool isLoadingData() const { return isLoadingData_; }
  bool isCodeVerfy() const { return isCodeVerfy_; }
  // List loads answered, and class openings answered, so far.
  int64_t loadsAnswered() const { return loadsAnswered_; }
  int64_t profilesAnswered() const { return profilesAnswered_; }
  // Class list requests made (a load whose cookie check failed makes none).
  int64_t listRequests() const { return listRequests_; }
  UITableView& tableView() const { return *tableView_; }
  LoadView& refreshView() const { return *refreshView_; }
  UIView& noClassView() const { return *noClassView_; }
  UIActivityIndicatorView& activityIndicator() const { return *activityIndicator_; }

 private:
  void createSubviews();
  void createClazzTableView();
  void createToolbar();
  void createIndicator();
  void createRefreshView();
  void createNoClassView();

  std::optional<std::vector<std::shared_ptr<Clazz>>> data_;
  std::vector<std::shared_ptr<Clazz>> currentArray_;
  bool isLoadingData_ = false;
  bool isCodeVerfy_ = false;
  std::optional<VerificationModel> dataMode_;
  std::shared_ptr<Course> course_;
  int64_t loadsAnswered_ = 0;
  int64_t profilesAnswered_ = 0;
  int64_t listRequests_ = 0;
  std::shared_ptr<ToolbarWithTitle> toolbar_;
  std::shared_ptr<UITableView> tableView_;
  std::shared_ptr<UIActivityIndicatorView> activityIndicator_;
  std::shared_ptr<LoadView> refreshView_;
  std::shared_ptr<UIView> noClassView_;
  std::shared_ptr<ProgressHUD> hud_;
};
