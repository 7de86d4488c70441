#pragma once

#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "platform/ui/UITableViewCell.h"

class FolderInfor;
class GroupHeadPicView;
class PetalImageButton;
class QMResInfo;
class UITableView;
class UIAlertViewDelegate;
class UIButton;
class UIImageView;
class UILabel;
class UILongPressGestureRecognizer;
class UISwipeGestureRecognizer;
class UITapGestureRecognizer;

// What a subscription row shows: a resource, a folder or a plain text entry.
using SubscribedItem = std::variant<std::monostate, std::shared_ptr<QMResInfo>, std::shared_ptr<FolderInfor>, std::string>;

// What a subscription row tells its owner. Every operation is optional: an event
// returns whether the owner handled it, a question returns nothing when the owner
// does not answer it.
class SubscribedResViewCellDelegate {
 public:
  virtual ~SubscribedResViewCellDelegate() = default;
  virtual bool didTriggerDeleteEventInCellWithInfo(const SubscribedItem&) { return false; }
  virtual bool didTriggerMoveToFolderEventInCellWithInfo(const SubscribedItem&) { return false; }
  virtual bool didTriggerEditFolderEventInCellWithInfo(const SubscribedItem&) { return false; }
  virtual bool didTriggerPublicAreaEventInCellWithInfo(const SubscribedItem&) { return false; }
  virtual bool didTriggerSelectEventInCellWithInfo(const SubscribedItem&, bool selectStatus) {
    (void)selectStatus;
    return false;
  }
  virtual bool didTriggerAddToEventInCellWithInfo(const SubscribedItem&) { return false; }
  virtual bool didTriggerCancelEventInCellWithInfo(const SubscribedItem&) { return false; }
  virtual bool didTriggerSingleTapEventInCellWithInfo(const SubscribedItem&) { return false; }
  virtual bool didTriggerLongPressEventInCellWithInfo(const SubscribedItem&) { return false; }
  virtual bool didTriggerPetalTapEventInCellWithInfo(const SubscribedItem&) { return false; }
  virtual bool didTriggerSearchFoldEventInCellWithInfo(const std::shared_ptr<FolderInfor>&) { return false; }
  virtual std::optional<bool> canShowEditStatus() { return std::nullopt; }
  virtual std::optional<bool> canCloseEditStatu() { return std::nullopt; }
  virtual std::optional<bool> canTriggerSwipeEvent() { return std::nullopt; }
};

// The row of every subscription list: logo, title, detail, unread badge, petal
// badge, "自建" tag and kind icon over a control panel that a left swipe uncovers
// (move, delete or cancel, edit, publish). The cell type, fixed at creation,
// chooses the views: 0 the user's lists, 1 recommended resources, 2 another
// user's lists, 3 text entries, 4 search hits. The row changes no data itself.
class SubscribedResViewCell : public UITableViewCell {
 public:
  static constexpr double kSlideDuration = 0.25;
  static constexpr const char* kRootFolderTitle = "根目录";
  static constexpr const char* kUserFolderCate = "100000017";
  static constexpr const char* kShelfAppLink = "vesk://webapp_rodaz";

  SubscribedResViewCell(int cellType, std::string reuseIdentifier);

  int cellType() const { return cellType_; }
  bool editStatus() const { return editStatus_; }
  bool isSelectModel() const { return isSelectModel_; }
  const SubscribedItem& dataInfo() const { return dataInfo_; }
  const std::shared_ptr<FolderInfor>& folderInfo() const { return folderInfo_; }
  void setDelegate(std::weak_ptr<SubscribedResViewCellDelegate> delegate) { delegate_ = std::move(delegate); }

  void bindDataToCellWithInfo(const SubscribedItem& item);
  // A search hit: the item and the folder that holds it (none: the root).
  void bindDataToCellWithInfo(const SubscribedItem& item, const std::shared_ptr<FolderInfor>& folder);
  void enableSelectedModel(bool on);
  void setSeletceStatus(bool selected);
  bool getSelecteStatus() const;
  void closeEditStatusAnimated(bool animated);
  // Closes, animated, every visible row of the table whose buttons are open; whether
  // there was one (a tap then only closes it).
  static bool closeOpenRowsIn(UITableView& table);
  void setMsgCount(int64_t count);
  // Lays out the action buttons for the bound item; how far the content slides (0 or negative).
  CGFloat getBtnOffsetAfterLayoutControlButtons();

  void layoutSubviews() override;
  void prepareForReuse() override;

  // The views, for the lists and tests.
  UIView& contentPanel() const { return *contentPanel_; }
  UIView& controlPanel() const { return *controlPanel_; }
  UILabel& titleLabel() const { return *titleLabel_; }
  UILabel& detailLabel() const { return *detailLabel_; }
  UILabel& msgCountLabel() const { return *msgCountLabel_; }
  UILabel& resCountLabel() const { return *resCountLabel_; }
  UIButton& flodButton() const { return *flodButton_; }
  UIButton& myCreateButton() const { return *myCreateButton_; }
  UIButton& btnSelect() const { return *btnSelect_; }
  UIButton& moveButton() const { return *btnIndex0_; }
  UIButton& deleteButton() const { return *btnIndex2_; }
  UIButton& editButton() const { return *btnIndex3_; }
  UIButton& publishButton() const { return *btnIndex4_; }
  UIButton* addToButton() const { return addToButton_.get(); }
  UIButton* addedButton() const { return addedButton_.get(); }
  PetalImageButton* petalButton() const { return petalButton_.get(); }

  // The swipes and the tap as the row's recognizers report them.
  void handleSwipe(bool left);
  void handleTap();

 private:
  void buildContentViews();
  void buildControlPanel();
  void buildRecommendViews();
  void installGestures();
  void bindResource(const QMResInfo& res);
  void bindRecommend(const QMResInfo& res);
  void bindFolder(const FolderInfor& folder);
  void layoutContent();
  void layoutResource(const QMResInfo& res, CGFloat w, CGFloat h);
  void layoutUserFolder(CGFloat w, CGFloat h, bool plainFolder);
  void layoutRecommend(const QMResInfo& res, CGFloat w, CGFloat h);
  void slideContentTo(CGFloat x, bool animated, bool openWhenDone);
  void confirmDelete();
  std::shared_ptr<SubscribedResViewCellDelegate> owner() const { return delegate_.lock(); }
  bool isShelfApp(const QMResInfo& res) const;
  bool isFolderItem() const;

  int cellType_;
  bool editStatus_ = false;
  bool isSelectModel_ = false;
  SubscribedItem dataInfo_;
  std::shared_ptr<FolderInfor> folderInfo_;
  std::weak_ptr<SubscribedResViewCellDelegate> delegate_;

  std::shared_ptr<UIView> contentPanel_;
  std::shared_ptr<UIView> controlPanel_;
  std::shared_ptr<UIImageView> logoView_;
  std::shared_ptr<GroupHeadPicView> grpHeadPicView_;
  std::shared_ptr<UIImageView> maskView_;
  std::shared_ptr<UILabel> titleLabel_;
  std::shared_ptr<UILabel> timeLab_;
  std::shared_ptr<UILabel> detailLabel_;
  std::shared_ptr<UILabel> msgCountLabel_;
  std::shared_ptr<UILabel> resCountLabel_;
  std::shared_ptr<UIImageView> arrowView_;
  std::shared_ptr<PetalImageButton> petalButton_;
  std::shared_ptr<UIButton> flodButton_;
  std::shared_ptr<UIButton> myCreateButton_;
  std::shared_ptr<UIButton> addToButton_;
  std::shared_ptr<UIButton> addedButton_;
  std::shared_ptr<UIButton> btnSelect_;
  std::shared_ptr<UIButton> btnIndex0_, btnIndex1_, btnIndex2_, btnIndex3_, btnIndex4_;
  std::shared_ptr<UIAlertViewDelegate> deleteAlert_;
};
