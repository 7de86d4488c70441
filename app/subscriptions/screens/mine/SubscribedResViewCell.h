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

// The kinds of subscription row, each a class of its own: the user's lists
// (SubscribedOwnRow), recommended resources (SubscribedRecommendRow), another
// user's lists (SubscribedOtherUserRow), text entries (SubscribedTextRow) and
// search hits (SubscribedSearchHitRow).
enum class SubscribedRowKind { Own = 0, Recommended = 1, OtherUser = 2, TextEntry = 3, SearchHit = 4 };

// The shared base of every subscription row: logo, title, detail, unread badge,
// petal badge and the bound item; the kinds add their views, bindings and layouts
// (the rows with a control panel a left swipe uncovers are on SubscribedPanelRow).
// A row changes no data itself.
class SubscribedResViewCell : public UITableViewCell {
 public:
  static constexpr double kSlideDuration = 0.25;
  static constexpr const char* kRootFolderTitle = "根目录";
  static constexpr const char* kUserFolderCate = "100000017";
  static constexpr const char* kShelfAppLink = "vesk://webapp_rodaz";

  // A new row of the kind.
  static std::shared_ptr<SubscribedResViewCell> make(SubscribedRowKind kind, std::string reuseIdentifier);

  SubscribedRowKind kind() const { return kind_; }
  bool editStatus() const { return editStatus_; }
  bool isSelectModel() const { return isSelectModel_; }
  const SubscribedItem& dataInfo() const { return dataInfo_; }
  const std::shared_ptr<FolderInfor>& folderInfo() const { return folderInfo_; }
  void setDelegate(std::weak_ptr<SubscribedResViewCellDelegate> delegate) { delegate_ = std::move(delegate); }

  void bindDataToCellWithInfo(const SubscribedItem& item);
  // A search hit: the item and the folder that holds it (none: the root).
  void bindDataToCellWithInfo(const SubscribedItem& item, const std::shared_ptr<FolderInfor>& folder);
  virtual void enableSelectedModel(bool on) { isSelectModel_ = on; }
  void setSeletceStatus(bool selected);
  bool getSelecteStatus() const;
  virtual void closeEditStatusAnimated(bool animated) { (void)animated; }
  // Closes, animated, every visible row of the table whose buttons are open; whether
  // there was one (a tap then only closes it).
  static bool closeOpenRowsIn(UITableView& table);
  void setMsgCount(int64_t count);
  // Lays out the action buttons for the bound item; how far the content slides (0 or negative).
  virtual CGFloat getBtnOffsetAfterLayoutControlButtons() { return 0; }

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
  virtual void handleSwipe(bool left) { (void)left; }
  virtual void handleTap() {}

 protected:
  SubscribedResViewCell(SubscribedRowKind kind, std::string reuseIdentifier);

  // The kind's binding of a folder and of a resource, and its layout in the content
  // view's size (not while the buttons are open).
  virtual void bindFolder(const FolderInfor& folder) { (void)folder; }
  virtual void bindResource(const QMResInfo& res) = 0;
  virtual void layoutRow(CGFloat w, CGFloat h) = 0;
  // A white content panel on the content view.
  void addContentPanel();
  std::shared_ptr<SubscribedResViewCellDelegate> owner() const { return delegate_.lock(); }

  const SubscribedRowKind kind_;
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
