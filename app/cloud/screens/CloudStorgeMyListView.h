#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "app/cloud/screens/CloudStorgeTableViewCell.h"
#include "app/cloud/screens/CloudListView.h"
#include "app/cloud/data/records/CloudReply.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UIAlertView.h"

class MessageView;

class CloudStorgeMyListViewDelegate {
 public:
  virtual ~CloudStorgeMyListViewDelegate() = default;
  virtual void showUserGuideForMyZeroCS() = 0;
  virtual void dismissCSGuideViewAnimated(bool animated) = 0;
  virtual void pushShelfViewController() = 0;
};

// The "我的云盘" tab: the user's own cloud files, 25 a page, each with its shelf
// mark and a button that puts it on the shelf; a row swiped away is deleted from
// the disk. Reloads from page 1 on a pull-down and when an upload finishes; one
// load runs at a time.
class CloudStorgeMyListView : public CloudListView<std::shared_ptr<CSResourceInfor>>,
                              public CloudStorgeTableViewCellDelegate,
                              public UIAlertViewDelegate,
                              public UITableViewRowEditing {
  struct Passkey {};

 public:
  static constexpr const char* kUploadSucceeded = "UPLOAD_CSRESOURCE_SUCCED";
  static constexpr const char* kWorkingText = "正在处理";
  static constexpr const char* kDeleteTitle = "删除";

  static std::shared_ptr<CloudStorgeMyListView> create(CGRect frame);
  CloudStorgeMyListView(Passkey, CGRect frame);
  ~CloudStorgeMyListView() override;

  void setDelegate(std::weak_ptr<CloudStorgeMyListViewDelegate> delegate) { delegate_ = std::move(delegate); }
  void uploadCSResourceSuccedWithInfor(const NSNotification& notification);


  int64_t numberOfRowsInSection(UITableView&, int64_t) override;
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table, const NSIndexPath& path) override;
  bool canEditRowAtIndexPath(UITableView&, const NSIndexPath&) override { return true; }
  void commitEditingStyle(UITableView&, UITableViewCellEditingStyle style, const NSIndexPath& path) override;
  CGFloat heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  UITableViewCellEditingStyle editingStyleForRowAtIndexPath(UITableView&, const NSIndexPath&) override {
    return UITableViewCellEditingStyleDelete;
  }
  std::string titleForDeleteConfirmationButtonForRowAtIndexPath(UITableView&, const NSIndexPath&) override {
    return kDeleteTitle;
  }
  void DidPullDownTriggerRefreshInTableView(UITableView&) override;
  void DidPullUpTriggerRefreshInTableView(UITableView&) override;
  using UIMyTableViewDelegate::didSelectedAccessoryButtonInCellAtIndexPath;
  void didSelectedAccessoryButtonInCellAtIndexPath(const NSIndexPath& path) override;
  void clickedButtonAtIndex(UIAlertView& alert, long buttonIndex) override;

  const CloudReply::Files& files() const { return items(); }
  UIActivityIndicatorView& spinner() const { return *spinner_; }
  MessageView& hint() const { return *hint_; }
  // Deletes the file of a row (what the swipe's delete button does).
  void deleteFileAtRow(int64_t row);

 private:
  struct Page {
    CloudReply::Files files;
    int64_t pageCount = 0;
  };
  std::weak_ptr<CloudStorgeMyListView> weakSelf();
  void requestPage(int64_t page) override;
  void pageArrived(int64_t page, Page result);

  std::shared_ptr<MessageView> hint_;
  std::shared_ptr<UIAlertView> alert_;
  std::weak_ptr<CloudStorgeMyListViewDelegate> delegate_;
};
