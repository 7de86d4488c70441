/*
 * Declares a screen that is built from a request and fills a table page by page. A load is split
 * in two: `fetch` produces a self-contained `Page`, and `pageArrived` receives it together with
 * its page number. The screen itself is the source and delegate of the table, the delegate of the
 * rows and of the alert, so taps, pull-ups and button presses all come back to it. The request
 * decides whether rows are files or disks, and the loaded rows are kept in separate lists.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/cloud/CloudStorgeTableViewCell.h"
#include "app/cloud/records/CloudPaging.h"
#include "app/cloud/records/CloudReply.h"
#include "app/cloud/records/CloudScreenRequests.h"
#include "app/widgets/QMViewController.h"
#include "app/widgets/UIMyTableView.h"
#include "platform/ui/UIAlertView.h"

// Forward declarations are enough, since this header uses both types only through pointers and
// references.
class ToolbarWithTitle;
class UIActivityIndicatorView;

// One screen, two uses: the files of one public disk under a header with its
// cover, name and brief (list type 0), or the results of a cloud search for files
// or disks (list type 1). File rows put files on the shelf; disk rows open the disk.
class CSResourceListViewController : public QMViewController,
                                     public UIMyTableViewDataSource,
                                     public UIMyTableViewDelegate,
                                     public CloudStorgeTableViewCellDelegate,
                                     public UIAlertViewDelegate {
 public:
  // The `%@` marks where the formatted text goes, so a changed title has to keep it.
  static constexpr const char* kSearchTitle = "搜索“%@”";
  static constexpr const char* kBackTitle = "返回";
  static constexpr const char* kBackImage = "goback_button_background.png";
  static constexpr const char* kHeaderMask = "cs_cata_mask.png";

  static std::shared_ptr<CSResourceListViewController> create(const CSResourceListRequest& request);

  void viewDidLoad() override;

  void getResListData();
  void GoBack();

  int64_t numberOfRowsInSection(UITableView&, int64_t) override;
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table, const NSIndexPath& path) override;
  CGFloat heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  void didSelectRowAtIndexPath(UITableView&, const NSIndexPath& path) override;
  void DidPullUpTriggerRefreshInTableView(UITableView&) override;
  using UIMyTableViewDelegate::didSelectedAccessoryButtonInCellAtIndexPath;
  // An override hides base functions of the same name; the using-declaration before it keeps the
  // other overloads callable.
  void didSelectedAccessoryButtonInCellAtIndexPath(const NSIndexPath& path) override;
  void clickedButtonAtIndex(UIAlertView& alert, long buttonIndex) override;

  const std::shared_ptr<CloudStorgeInfor>& csDataInfo() const { return request_.csDataInfo; }
  int64_t cslistType() const { return request_.cslistType; }
  const std::string& csSearchWords() const { return request_.csSearchWords; }
  int64_t csSearchField() const { return request_.csSearchField; }
  const CloudReply::Files& files() const { return files_; }
  const CloudReply::Disks& disks() const { return disks_; }
  const CloudPaging& paging() const { return paging_; }
  bool isLoading() const { return loading_; }
  // Valid only once `list_` is set, and `titleBar` likewise needs its view; `header` gives a
  // pointer that may be null.
  UIMyTableView& list() const { return *list_; }
  ToolbarWithTitle& titleBar() const { return *titleBar_; }
  CloudStorgeTableViewCell* header() const { return header_.get(); }

 private:
  // The outcome of one load, passed by value. A default one has no disk, no message and empty
  // lists.
  struct Page {
    std::shared_ptr<CloudStorgeInfor> disk;  // the disk shown, when it was looked up
    std::optional<CloudReply::ListMessage> message;
    CloudReply::Files files;
    CloudReply::Disks disks;
  };
  std::weak_ptr<CSResourceListViewController> weakSelf();
  // Both conditions count: type 1 with field 2 lists disks, while type 1 with field 1, or type 0
  // with any field, does not.
  bool listsDisks() const { return request_.cslistType == 1 && request_.csSearchField == 2; }
  // Static and given its own copy of the request, so it cannot touch the screen's members and
  // needs no living screen.
  static Page fetch(CSResourceListRequest request, int64_t page);
  void pageArrived(int64_t page, Page result);
  void showDisk();

  CSResourceListRequest request_;
  std::shared_ptr<ToolbarWithTitle> titleBar_;
  std::shared_ptr<UIMyTableView> list_;
  std::shared_ptr<CloudStorgeTableViewCell> header_;
  std::shared_ptr<UIActivityIndicatorView> spinner_;
  std::shared_ptr<UIAlertView> alert_;
  CloudReply::Files files_;
  CloudReply::Disks disks_;
  CloudPaging paging_;
  bool loading_ = false;
  bool detached_ = false;
};
