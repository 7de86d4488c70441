#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "app/widgets/QMViewController.h"
#include "platform/ui/UITableView.h"

class GroupFolderInfo;
class GroupInfo;
class GroupMoveToFolderViewController;
class ToolbarWithTitle;

// Where the picker takes the user's folders from.
class GroupMoveToFolderViewDataSource {
 public:
  virtual ~GroupMoveToFolderViewDataSource() = default;
  virtual std::vector<std::shared_ptr<GroupFolderInfo>> folderListForGroupMoveToEvent() const = 0;
};

// What the picker reports; both are optional.
class GroupMoveToFolderViewDelegate {
 public:
  virtual ~GroupMoveToFolderViewDelegate() = default;
  // The chosen folder's id; 0 is the top level.
  virtual void didTriggerMoveEventWithParentFid(GroupMoveToFolderViewController&, int64_t parentFid) {
    (void)parentFid;
  }
  virtual void didTriggerCancelEvent(GroupMoveToFolderViewController&) {}
};

// The folder picker of a group's move: the top level ("根目录", id 0) and then the
// user's folders, taken afresh from the data source at every appearance. A tap
// reports the folder and closes the picker; the picker sends nothing itself.
class GroupMoveToFolderViewController : public QMViewController,
                                        public UITableViewDataSource,
                                        public UITableViewDelegate {
 public:
  static constexpr const char* kTitle = "移动到";
  static constexpr const char* kTopLevelName = "根目录";
  static constexpr const char* kFolderIcon = "res_folder_logo.png";
  static constexpr CGFloat kRowHeight = 55;
  static constexpr int64_t kNoFolderChosen = -100;

  GroupMoveToFolderViewController(std::shared_ptr<GroupInfo> dataInfo, int64_t eventType);
  ~GroupMoveToFolderViewController() override;

  const std::shared_ptr<GroupInfo>& dataInfo() const { return dataInfo_; }
  int64_t eventType() const { return eventType_; }
  int64_t chosenFolderId() const { return chosenFolderId_; }
  void setDelegate(std::weak_ptr<GroupMoveToFolderViewDelegate> delegate) { delegate_ = std::move(delegate); }
  void setDataSource(std::weak_ptr<GroupMoveToFolderViewDataSource> source) { dataSource_ = std::move(source); }
  const std::vector<std::shared_ptr<GroupFolderInfo>>& rows() const { return rows_; }
  UITableView& tableView() const { return *table_; }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  int64_t numberOfRowsInSection(UITableView&, int64_t) override { return static_cast<int64_t>(rows_.size()); }
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) override;
  bool canEditRowAtIndexPath(UITableView&, const NSIndexPath&) override { return false; }
  std::optional<CGFloat> heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override { return kRowHeight; }
  void didSelectRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) override;

 private:
  std::shared_ptr<GroupInfo> dataInfo_;
  int64_t eventType_;
  int64_t chosenFolderId_ = kNoFolderChosen;
  std::weak_ptr<GroupMoveToFolderViewDelegate> delegate_;
  std::weak_ptr<GroupMoveToFolderViewDataSource> dataSource_;
  std::vector<std::shared_ptr<GroupFolderInfo>> rows_;
  std::shared_ptr<ToolbarWithTitle> toolbar_;
  std::shared_ptr<UITableView> table_;
};
