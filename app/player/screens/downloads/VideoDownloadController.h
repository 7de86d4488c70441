#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/player/screens/downloads/VideoDownloadDoingCell.h"
#include "app/player/screens/movie/PopPushDelegate.h"
#include "app/widgets/Screen.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/TableRowChanges.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIViewController.h"

class MultiColorProgress;
class UIButton;
class UIScrollView;
class videoInfo;

// The open-class downloads: "下载中" (queued, running, paused, failed) and "已下载"
// (finished files) on two pages, each grouped by lesson (a title row, then the
// lesson's videos); downloads start and pause from their rows, marked videos are
// deleted with their files, a finished one plays in the video player; the storage
// bar shows used, taken and free space. Portrait only; main thread only.
class VideoDownloadController : public Screen<VideoDownloadController, UIViewController>,
                                public UITableViewDataSource,
                                public UITableViewDelegate,
                                public VideoDownloadDoingCellDelegate,
                                public UIAlertViewDelegate,
                                public PopPushChild {
 public:
  static constexpr const char* kDeleteQuestion = "确认删除选中的%ld个下载吗？";
  static constexpr CGFloat kRowHeight = 50;

  // One page's lessons in the order their first video came, each with its videos.
  struct Lessons {
    std::vector<std::string> order;
    std::map<std::string, std::vector<std::shared_ptr<videoInfo>>> videos;
    void add(const std::shared_ptr<videoInfo>& video);
    void remove(const std::string& lesson);
    size_t videoCount() const;
    void clear() { order.clear(), videos.clear(); }
  };

  VideoDownloadController();
  ~VideoDownloadController() override;

  void setDelegate(std::weak_ptr<PopPushDelegate> delegate) override { delegate_ = std::move(delegate); }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  unsigned supportedInterfaceOrientations() const override { return UIInterfaceOrientationMaskPortrait; }

  // 0 the downloading page, 1 the downloaded page.
  int currentTab() const { return currentTab_; }
  void showPage(int page, bool animated = true);
  bool editMode() const { return editMode_; }
  void setEditMode(bool on, bool animated);
  const Lessons& downloading() const { return downloading_; }
  const Lessons& downloaded() const { return downloaded_; }
  const std::vector<NSIndexPath>& selection() const { return selection_; }
  const std::shared_ptr<UITableView>& tableOfPage(int page) const { return page == 0 ? doingTable_ : doneTable_; }
  const std::shared_ptr<UIButton>& editButton() const { return editButton_; }
  const std::shared_ptr<UIButton>& deleteButton() const { return deleteButton_; }
  const std::shared_ptr<UIButton>& doneButton() const { return doneButton_; }
  const std::shared_ptr<UIScrollView>& pager() const { return pager_; }
  const std::shared_ptr<MultiColorProgress>& storageBar() const { return storageBar_; }
  // Asks to delete the marked rows (the delete button).
  void deleteSelected();

  int64_t numberOfSectionsInTableView(UITableView& table) override;
  int64_t numberOfRowsInSection(UITableView& table, int64_t section) override;
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) override;
  std::optional<CGFloat> heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override { return kRowHeight; }
  std::optional<CGFloat> heightForHeaderInSection(UITableView&, int64_t) override { return 10; }
  void didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) override;
  void scrollViewDidEndDecelerating(UIScrollView& scrollView) override;

  void downloadDidGetVideoSize(VideoDownloadDoingCell& cell) override;
  void downloadDone(VideoDownloadDoingCell& cell) override;
  void clickedButtonAtIndex(UIAlertView& alert, long buttonIndex) override;

 private:
  void buildBars();
  void buildPages();
  void reloadFromStore();
  void fill(std::vector<std::shared_ptr<videoInfo>> videos);
  void reattachProgress();
  void refreshStorageBar();
  void updateDeleteButton();
  void updateEditButton();
  void goBack();
  Lessons& listOf(UITableView& table) { return &table == doingTable_.get() ? downloading_ : downloaded_; }
  void confirmDeletion();
  void toggleMark(const NSIndexPath& indexPath);
  // Both lists shown anew (a load, edit mode, the person's own marks and deletions).
  void reloadWhole();
  // Both lists brought to the lessons of now in one batch, by lesson and video (a
  // download that ends while a finger rests on a row, or rows are marked): the finger,
  // the marks and the rows in sight stay with their videos.
  void showInPlace();

  Lessons downloading_;
  Lessons downloaded_;
  int currentTab_ = 0;
  bool editMode_ = false;
  bool needReload_ = true;
  std::vector<NSIndexPath> selection_;
  std::weak_ptr<PopPushDelegate> delegate_;
  NSNotificationCenter::ObserverToken statusObserver_{};
  std::shared_ptr<UIButton> backButton_, editButton_, doneButton_, deleteButton_;
  std::shared_ptr<UIButton> tabButtons_[2];
  std::shared_ptr<UIView> tabBlock_;
  std::shared_ptr<UIScrollView> pager_;
  std::shared_ptr<UITableView> doingTable_, doneTable_;
  TableRowKeys doingRows_, doneRows_;  // the rows each list shows, by key (made with the view)
  std::shared_ptr<MultiColorProgress> storageBar_;
  std::shared_ptr<UIAlertView> alert_;
};
