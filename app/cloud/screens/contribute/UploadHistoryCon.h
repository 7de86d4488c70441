/*
 * Holds the state of a paged upload history and the views of its two layouts, one with records and
 * one without. The table and the footer report back through the data source and delegate
 * overrides, and these read or extend the same list. The paging fields belong together: a refresh
 * resets them as a group before it asks for page 1.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/cloud/screens/CloudScreen.h"
#include "app/cloud/data/contribute/ItemToUpload.h"
#include "app/cloud/data/records/CloudScreenRequests.h"
#include "app/widgets/LoadMoreTableFooterView.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UITableView.h"

class ProgressHUD;
class ToolbarWithTitle;
class UIButton;
class UILabel;

// The entry of the contributions for one item type: the user's past
// contributions page by page, "开始上传" to the picker and, while the queue holds
// something, "正在上传" to the running uploads. A completed upload reloads it
// from page 1.
class UploadHistoryCon : public CloudScreen<UploadHistoryCon>,
                         public UITableViewDataSource,
                         public UITableViewDelegate,
                         public LoadMoreTableFooterDelegate {
 public:
  using Items = std::vector<std::shared_ptr<ItemToUpload>>;
  static constexpr const char* kBookTitle = "上传图书";
  static constexpr const char* kAudioTitle = "上传有声读物";
  static constexpr const char* kBookHint = "注:支持上传PDF，EPUB，PDZX格式的图书。";
  static constexpr const char* kAudioHint = "注:支持上传MP3格式的音频文件";
  static constexpr const char* kStartTitle = "开始上传";
  static constexpr const char* kUploadingTitle = "正在上传";
  static constexpr const char* kRecordsTitle = "上传记录";
  static constexpr const char* kEmptyTitle = "暂无上传记录";
  static constexpr const char* kEmptyHint = "请点击本地上传按钮上传图书";
  static constexpr double kRowHeight = 50;

  static std::shared_ptr<UploadHistoryCon> create(const UploadHistoryRequest& request);
  ~UploadHistoryCon() override;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  // Reloads only a list marked stale; needRefreshUI sets the mark and, if the screen is visible,
  // calls this at once.
  void refreshUIIfNeed();
  void getUploadHistoryData();
  void adjustContent();
  void needRefreshUI();
  void hideOrShowDoloadingButton();
  void startUpload();
  void showUploadingBook();
  void goBack();

  int64_t numberOfRowsInSection(UITableView&, int64_t) override;
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table, const NSIndexPath& path) override;
  std::optional<CGFloat> heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override { return kRowHeight; }
  bool canEditRowAtIndexPath(UITableView&, const NSIndexPath&) override { return false; }
  void didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& path) override;
  void scrollViewDidScroll(UIScrollView& scroll) override;
  void scrollViewDidEndDragging(UIScrollView& scroll, bool decelerate) override;
  void loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView& footer) override;

  const std::string& webDomain() const { return request_.webDomain; }
  int32_t uploadItemType() const { return request_.uploadItemType; }
  const std::optional<Items>& historyList() const { return history_; }
  int32_t nextPage() const { return nextPage_; }
  bool isLoading() const { return loading_; }
  bool loadedAll() const { return loadedAll_; }
  UIView* functionArea() const { return functionArea_.get(); }
  UIView* noticeArea() const { return noticeArea_.get(); }
  UIButton* uploadingButton() const { return uploadingButton_.get(); }
  // The table and the footer are created in viewDidLoad, so these two accessors must not be used
  // before the view has loaded.
  UITableView& table() const { return *table_; }
  LoadMoreTableFooterView& footer() const { return *footer_; }

 private:
  void buildFunctionArea();
  void buildNoticeArea();
  std::shared_ptr<UIButton> startButton(CGRect frame);
  // Takes a fetched page on the main queue; no items means that the fetch failed.
  void pageArrived(std::optional<Items> items, int32_t total);

  UploadHistoryRequest request_;
  // Absent until a first page has arrived and again after a refresh, while an empty list means
  // that the answer held no records.
  std::optional<Items> history_;
  // The page to ask for next, counted from 1; a failed page does not advance it.
  int32_t nextPage_ = 1;
  // Set when the list has reached the reported total. It silences the footer until the next
  // refresh.
  bool loadedAll_ = false;
  // True from a request until its answer, and keeps the footer from asking for the same page
  // twice.
  bool loading_ = false;
  // Starts as true so that the first appearance loads the list.
  bool stale_ = true;
  std::shared_ptr<ToolbarWithTitle> titleBar_;
  std::shared_ptr<UIView> functionArea_;
  std::shared_ptr<UIView> noticeArea_;
  // Null until the function area is built, so its users have to check it.
  std::shared_ptr<UIButton> uploadingButton_;
  std::shared_ptr<UITableView> table_;
  std::shared_ptr<LoadMoreTableFooterView> footer_;
  // The text shown during a first page; hidden and released when the page arrives, with or without
  // items.
  std::shared_ptr<ProgressHUD> hud_;
  // Kept for the destructor, which needs them to end the two registrations.
  NSNotificationCenter::ObserverToken reloadToken_{};
  NSNotificationCenter::ObserverToken completeToken_{};
};
