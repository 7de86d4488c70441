#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/cloud/screens/CloudScreen.h"
#include "app/cloud/screens/CloudPages.h"
#include "app/cloud/screens/CloudStorgeTableViewCell.h"
#include "app/cloud/data/records/CloudReply.h"
#include "app/cloud/data/records/CloudScreenRequests.h"
#include "app/widgets/UIMyTableView.h"
#include "platform/ui/UIAlertView.h"

class ToolbarWithTitle;
class UIActivityIndicatorView;

// One screen, two uses: the files of one public disk under a header with its
// cover, name and brief (list type 0), or the results of a cloud search for files
// or disks (list type 1). File rows put files on the shelf; disk rows open the disk.
// It pages on a pull-up, one load at a time.
class CSResourceListViewController : public CloudScreen<CSResourceListViewController>,
                                     public UIMyTableViewDataSource,
                                     public UIMyTableViewDelegate,
                                     public CloudStorgeTableViewCellDelegate,
                                     public UIAlertViewDelegate {
 public:
  static constexpr const char* kSearchTitle = "搜索“%@”";
  static constexpr const char* kHeaderMask = "cs_cata_mask.png";

  static std::shared_ptr<CSResourceListViewController> create(const CSResourceListRequest& request);

  void viewDidLoad() override;

  // The next page; nothing while a load runs or once the list is complete.
  void getResListData();
  void GoBack();

  int64_t numberOfRowsInSection(UITableView&, int64_t) override;
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table, const NSIndexPath& path) override;
  CGFloat heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  void didSelectRowAtIndexPath(UITableView&, const NSIndexPath& path) override;
  void DidPullUpTriggerRefreshInTableView(UITableView&) override;
  using UIMyTableViewDelegate::didSelectedAccessoryButtonInCellAtIndexPath;
  void didSelectedAccessoryButtonInCellAtIndexPath(const NSIndexPath& path) override;
  void clickedButtonAtIndex(UIAlertView& alert, long buttonIndex) override;

  const std::shared_ptr<CloudStorgeInfor>& csDataInfo() const { return request_.csDataInfo; }
  int64_t cslistType() const { return request_.cslistType; }
  const std::string& csSearchWords() const { return request_.csSearchWords; }
  int64_t csSearchField() const { return request_.csSearchField; }
  const CloudReply::Files& files() const { return files_.items(); }
  const CloudReply::Disks& disks() const { return disks_.items(); }
  // The page the next pull-up asks for.
  int64_t nextPage() const { return listsDisks() ? disks_.nextPage() : files_.nextPage(); }
  bool isLoading() const { return listsDisks() ? disks_.loading() : files_.loading(); }
  UIMyTableView& list() const { return *list_; }
  ToolbarWithTitle& titleBar() const { return *titleBar_; }
  CloudStorgeTableViewCell* header() const { return header_.get(); }

 private:
  struct Page {
    std::shared_ptr<CloudStorgeInfor> disk;  // the disk shown, when it was looked up
    CloudReply::Files files;
    CloudReply::Disks disks;
    int64_t pageCount = 0;
  };
  bool listsDisks() const { return request_.cslistType == 1 && request_.csSearchField == 2; }
  static Page fetch(CSResourceListRequest request, int64_t page);
  void pageArrived(int64_t page, Page result);
  // The answer to `page` in its list and the table: whether it brought records.
  template <class Item>
  bool takePage(CloudPages<Item>& pages, int64_t page, std::vector<Item> records, int64_t pageCount);
  void showDisk();

  CSResourceListRequest request_;
  std::shared_ptr<ToolbarWithTitle> titleBar_;
  std::shared_ptr<UIMyTableView> list_;
  std::shared_ptr<CloudStorgeTableViewCell> header_;
  std::shared_ptr<UIActivityIndicatorView> spinner_;
  std::shared_ptr<UIAlertView> alert_;
  // The list shown is one of these, as the request says (`listsDisks`).
  CloudPages<std::shared_ptr<CSResourceInfor>> files_;
  CloudPages<std::shared_ptr<CloudStorgeInfor>> disks_;
  bool detached_ = false;
};
