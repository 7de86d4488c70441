#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "app/widgets/PagedList.h"
#include "app/widgets/QMViewController.h"
#include "app/widgets/UIMyTableView.h"
#include "platform/core/Json.h"

class NoticeReaderInfo;
class ToolbarWithTitle;
class UIActivityIndicatorView;
class UIButton;
class UIImageView;

// Who of a class has done one job and who has not: two tabs in the title bar,
// "已做" and "未做", each with its count, over a paged list of students; a student
// opens the person's page. Made with the page command's user info (`setCourseDic`:
// "courseid", "clazzid", "knowledgeid", "jobid" and the class size "totalstu").
class JobFinishedViewController : public QMViewController,
                                  public UIMyTableViewDataSource,
                                  public UIMyTableViewDelegate {
 public:
  static constexpr const char* kDoneList = "jobfinishedList";
  static constexpr const char* kNotDoneList = "jobunfinishedList";
  static constexpr int64_t kPageSize = 20;
  static constexpr CGFloat kRowHeight = 60;
  static constexpr const char* kCellIdentifier = "ReadCountCellIdentifier";

  JobFinishedViewController();

  // The command's user info; anything but an object makes every request fail.
  void setCourseDic(const Json& courseDic) { courseDic_ = courseDic; }
  const Json& courseDic() const { return courseDic_; }

  void viewDidLoad() override;
  bool shouldAutorotate() const override { return false; }

  void swichContent(UIButton& tab);
  void getReadersInfo();
  void goBack();

  // UIMyTableViewDataSource / UIMyTableViewDelegate
  int64_t numberOfRowsInSection(UITableView&, int64_t) override;
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  CGFloat heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override { return kRowHeight; }
  void didSelectRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  void DidPullUpTriggerRefreshInTableView(UITableView&) override;

  const std::vector<std::shared_ptr<NoticeReaderInfo>>& memData() const { return students_.items(); }
  bool isLoading() const { return students_.loading(); }
  int64_t totalPage() const { return students_.totalPages(); }
  int64_t currPage() const { return students_.nextPage(); }
  int64_t isread() const { return isread_; }
  int64_t readCount() const { return readCount_; }
  int64_t notReadCount() const { return notReadCount_; }
  // Answers handled so far (a test waits for them).
  int64_t answers() const { return students_.finishedLoads(); }
  UIButton& leftButton() const { return *leftButton_; }
  UIButton& rightButton() const { return *rightButton_; }
  UIView& indicatorView() const { return *indicatorView_; }
  UIMyTableView& memberListTable() const { return *memberListTable_; }
  UIActivityIndicatorView& indicator() const { return *indicator_; }

 private:
  void createTopToolBar();
  void createSegmentView();
  void createMemberListTable();
  void createIndicator();
  void startIndicator();
  void stopIndicator();
  void showCounts();
  void maskHighlight(bool left);
  void apply(int64_t page, std::optional<Json> reply);
  int64_t totalStudents() const;

  // The tab's students, 20 a page; the page count is the first page's.
  PagedList<std::shared_ptr<NoticeReaderInfo>> students_;
  std::shared_ptr<ToolbarWithTitle> topToolBar_;
  std::shared_ptr<UIMyTableView> memberListTable_;
  std::shared_ptr<UIActivityIndicatorView> indicator_;
  int64_t isread_ = 0;
  std::shared_ptr<UIImageView> segmentView_;
  std::shared_ptr<UIView> indicatorView_;
  std::shared_ptr<UIButton> leftButton_;
  std::shared_ptr<UIButton> rightButton_;
  int64_t readCount_ = 0;
  int64_t notReadCount_ = 0;
  Json courseDic_;
};
