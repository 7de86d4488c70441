#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/resource/screens/CreateFolderViewController.h"
#include "app/resource/data/records/MoveToFolderRequest.h"
#include "app/resource/data/records/ResModel.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITableViewCell.h"
#include "platform/ui/UIViewController.h"

class FolderInfor;
class MessageView;
class MoveToFolderViewController;
class QMResInfo;
class UIButton;
class UIImageView;
class UILabel;

class MoveToFolderViewCellDelegate {
 public:
  virtual ~MoveToFolderViewCellDelegate() = default;
  virtual void didTriggerIntoEventWithData(const std::shared_ptr<FolderInfor>& folder) = 0;
};

// One folder row of the picker, of one of six kinds: with or without the folder
// icon, dark (can be chosen) or light grey, with or without the "进入" button.
class MoveToFolderViewCell : public UITableViewCell {
 public:
  static constexpr const char* kFolderIcon = "res_folder_logo.png";
  static constexpr const char* kArrowImage = "global_table_accessory.png";
  static constexpr const char* kIntoTitle = "进入";

  MoveToFolderViewCell(int64_t cellType, const std::string& reuseIdentifier);

  // The kind's looks: icon, dark title, the "进入" button, choosable.
  static bool kindHasIcon(int64_t kind) { return kind != 3 && kind != 4; }
  static bool kindIsDark(int64_t kind) { return kind == 0 || kind == 1 || kind == 3; }
  static bool kindCanEnter(int64_t kind) { return kind == 0 || kind == 5; }

  void bindDataToCellWithInfo(std::shared_ptr<FolderInfor> folder, int64_t cellType);
  int64_t cellType() const { return cellType_; }
  const std::shared_ptr<FolderInfor>& dataInfo() const { return dataInfo_; }
  void setDelegate(std::weak_ptr<MoveToFolderViewCellDelegate> delegate) { delegate_ = std::move(delegate); }
  UILabel& titleLabel() const { return *title_; }
  UIButton& intoButton() const { return *into_; }

  void layoutSubviews() override;

 private:
  int64_t cellType_;
  std::shared_ptr<FolderInfor> dataInfo_;
  std::weak_ptr<MoveToFolderViewCellDelegate> delegate_;
  std::shared_ptr<UIImageView> icon_;
  std::shared_ptr<UILabel> title_;
  std::shared_ptr<UIButton> into_;
  std::shared_ptr<UIImageView> arrow_;
};

// Chooses one of the user's folders, level by level, as the place of a resource:
// type 0 moves subscribed resources (`dataInfo` a `QMResInfo` or a list of them),
// type 1 picks the folder of a new subscription (`dataInfo` whatever the opener
// wants back). Reads the folders from the subscription store, changes nothing,
// and hands the chosen id to its delegate; a choice closes every level at once.
class MoveToFolderViewController : public UIViewController,
                                   public UITableViewDataSource,
                                   public UITableViewDelegate,
                                   public MoveToFolderViewCellDelegate,
                                   public MoveToFolderViewDelegate {
 public:
  static constexpr const char* kTopName = "根目录";
  static constexpr const char* kNewFolderImage = "res_new_folder.png";
  static constexpr CGFloat kRowHeight = 55;

  // `dataInfo`: a resource, a list of resources, or for type 1 anything (JSON).
  using Data = MoveToFolderRequest::Data;
  MoveToFolderViewController(Data dataInfo, int64_t eventType);
  ~MoveToFolderViewController() override;

  const Data& dataInfo() const { return dataInfo_; }
  int64_t eventType() const { return eventType_; }
  int64_t listParentID() const { return listParentID_; }
  void setListParentID(int64_t id) { listParentID_ = id; }
  int64_t resParentID() const { return resParentID_; }
  int64_t currSelectedFid() const { return currSelectedFid_; }
  void setDelegate(std::weak_ptr<MoveToFolderViewDelegate> delegate) { delegate_ = std::move(delegate); }
  const std::vector<std::shared_ptr<FolderInfor>>& arrListdata() const { return arrListdata_; }
  UITableView* listTableView() const { return table_.get(); }
  UIButton* createFolderBtn() const { return createFolderBtn_.get(); }

  // The kind of the row at `index` of the level shown.
  int64_t kindOfRow(size_t index) const;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void loadFolders();

  void moveToFolderWithDataInfo(int64_t parentFid);
  void moveDataToDestinationFid(int64_t fid);
  void goBack();
  void createNewFolder();

  // --- the level below, and the new-folder screen ---
  void moveToFolderViewDidTriggerMoveEventWithParentFid(MoveToFolderViewController&, int64_t fid) override;
  void didTriggerCreateNewFolderEventWithObject(const std::shared_ptr<QMResInfo>& folder) override;
  void didTriggerUpdateNewFolderEventWithObject(const std::shared_ptr<QMResInfo>& folder) override;
  void didTriggerIntoEventWithData(const std::shared_ptr<FolderInfor>& folder) override;

  // --- the list ---
  int64_t numberOfRowsInSection(UITableView&, int64_t) override;
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table, const NSIndexPath& path) override;
  std::optional<CGFloat> heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override { return kRowHeight; }
  void didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& path) override;

 private:
  std::shared_ptr<MoveToFolderViewController> self();
  bool hasSubFolders(int64_t cfid) const;
  bool belongsToMovedData(int64_t cfid) const;

  Data dataInfo_;
  int64_t eventType_ = 0;
  int64_t listParentID_ = -1;
  int64_t resParentID_ = -1;
  int64_t currSelectedFid_ = -100;
  std::weak_ptr<MoveToFolderViewDelegate> delegate_;
  std::vector<std::shared_ptr<FolderInfor>> arrListdata_;
  std::vector<std::shared_ptr<FolderInfor>> arrAllFolderList_;
  std::shared_ptr<UITableView> table_;
  std::shared_ptr<UIButton> createFolderBtn_;
  std::shared_ptr<MessageView> messageView_;
};
