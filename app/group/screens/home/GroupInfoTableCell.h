#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/NSIndexPath.h"
#include "platform/ui/UITableViewCell.h"
#include "platform/ui/UITextField.h"

class CellRowInfo;
class GroupHeadPicView;
class QMCopyableLabel;
class UIActivityIndicatorView;
class UIButton;
class UIImageView;
class UILabel;
class UILongPressGestureRecognizer;
class UISwitch;

// What a group information row hands to its owner. Every call is optional.
class GroupInfoTableCellDelegate {
 public:
  virtual ~GroupInfoTableCellDelegate() = default;
  // A member slot or the add slot of a member strip (the add slot's index is the
  // number of members shown).
  virtual void didGroupInfoCellSelectedSubItem(int64_t, const NSIndexPath&, bool /*isEditingMode*/) {}
  virtual void didGroupInfoCellDeleteSubItem(int64_t, const NSIndexPath&, bool /*isEditingMode*/) {}
  virtual void didLongPressGestureRecognized(UILongPressGestureRecognizer&) {}
  virtual void didGroupInfoCellSwitchAction(UISwitch&, const NSIndexPath&) {}
  // Answers true when the owner keeps the typed text itself; else the row keeps
  // it in its descriptor.
  virtual bool didGroupInfoCellTextFieldChanged(UITextField&, const NSIndexPath&) { return false; }
  // The add, confirm or forward button, or the return key of an address row;
  // `textPhoneEmail` is the field's text trimmed of blanks, the name always empty.
  virtual void didGroupInfoCellAddButtonAction(UIButton*, const std::string& /*textName*/,
                                               const std::string& /*textPhoneEmail*/, const NSIndexPath&) {}
  virtual void didGroupInfoCellSubTitleButtonAction(UIButton&, int64_t /*cellTag*/, const NSIndexPath&) {}
};

// The one cell of every group information table: it draws any CellRowInfo. All
// its views are made once; a row only shows, fills and places them, so a reused
// cell never shows a view of its previous row.
class GroupInfoTableCell : public UITableViewCell, public UITextFieldDelegate {
 public:
  static constexpr const char* kArrowImageName = "global_table_accessory.png";
  static constexpr const char* kQRIconImageName = "group_QR_code.png";
  static constexpr const char* kAddImageName = "group_add_member.png";
  static constexpr const char* kForwardImageName = "group_transmit.png";
  static constexpr const char* kDeleteBadgeImageName = "group_del_member_flag.png";
  static constexpr const char* kAddSlotImageName = "discuss_item_add.png";
  static constexpr const char* kNoManagerText = "暂无管理员";
  static constexpr const char* kReloadTitle = "点击重新加载";
  static constexpr const char* kAddressPlaceholder = "输入邮箱/手机号";
  static constexpr const char* kConfirmTitle = "确定";
  static constexpr int kSlots = 4;

  GroupInfoTableCell(UITableViewCellStyle style, const std::string& reuseIdentifier);
  ~GroupInfoTableCell() override;

  // Hides every view, then takes the row; the next layout pass shows its kind.
  void setCellContent(std::shared_ptr<CellRowInfo> row);
  const std::shared_ptr<CellRowInfo>& rowInfo() const { return row_; }
  void setIndexPath(const NSIndexPath& indexPath) { indexPath_ = indexPath; }
  void setDelegate(std::weak_ptr<GroupInfoTableCellDelegate> delegate) { delegate_ = std::move(delegate); }
  void setIsEditingMode(bool on) { isEditingMode_ = on; }
  void setCreaterId(const std::string& id) { createrId_ = id; }
  void setCanLongPressGesture(bool on) { canLongPressGesture_ = on; }

  void layoutSubviews() override;

  // UITextFieldDelegate
  bool textFieldShouldReturn(UITextField& field) override;

  // The views, for owners' tests.
  UILabel& titleLabel() const { return *titleLabel_; }
  UILabel& secondTitleLabel() const { return *secondTitleLabel_; }
  UILabel& subTitleLabel() const { return *subTitleLabel_; }
  UIButton& subTitleButton() const { return *subTitleButton_; }
  QMCopyableLabel& copyLabel() const { return *copyLabel_; }
  UIImageView& arrowView() const { return *arrowView_; }
  UIImageView& QRView() const { return *qrView_; }
  UIButton& reloadButton() const { return *reloadButton_; }
  UIActivityIndicatorView& spinner() const { return *spinner_; }
  GroupHeadPicView& logoView() const { return *logoView_; }
  UIButton& addButton() const { return *addButton_; }
  UITextField& mailPhoneField() const { return *mailPhoneField_; }
  UISwitch& switchView() const { return *switch_; }
  UIView& topLine() const { return *topLine_; }
  UIView& bottomLine() const { return *bottomLine_; }
  UILabel& emptyLabel() const { return *emptyLabel_; }
  UIImageView& slotAvatar(int i) const { return *slots_[i].avatar; }
  UILabel& slotName(int i) const { return *slots_[i].name; }
  UIButton& slotButton(int i) const { return *slots_[i].tap; }
  UIButton& slotDeleteButton(int i) const { return *slots_[i].deleteTap; }
  UIImageView& slotDeleteBadge(int i) const { return *slots_[i].deleteBadge; }

 private:
  struct Slot {
    std::shared_ptr<UIImageView> avatar;
    std::shared_ptr<UILabel> name;
    std::shared_ptr<UIImageView> deleteBadge;
    std::shared_ptr<UIButton> deleteTap;
    std::shared_ptr<UIButton> tap;
  };

  void hideAll();
  void resetSharedControls();
  void layTitleAndValue(bool secondLine);
  void placeValueLabel(CGFloat titleTop, CGFloat titleHeight, bool centredOnTitle);
  void placeValueTapArea();
  void layLogo();
  void laySwitch();
  void layAddButton();
  void layAddressEntry();
  void layTitleWithCount();
  void layQRBlock();
  void layMemberStrip();
  void placeMemberStrip();
  void loadQRPicture();
  void rotateArrow();

  void reportAdd(UIButton* button);
  void reportSlot(int index);
  void reportDelete(int index);
  void reportSwitch();
  void reportSubTitle();
  void fieldChanged();

  std::shared_ptr<CellRowInfo> row_;
  NSIndexPath indexPath_;
  std::weak_ptr<GroupInfoTableCellDelegate> delegate_;
  bool isEditingMode_ = false;
  std::string createrId_;
  bool canLongPressGesture_ = false;

  std::shared_ptr<UILabel> titleLabel_;
  std::shared_ptr<UILabel> secondTitleLabel_;
  std::shared_ptr<UILabel> subTitleLabel_;
  std::shared_ptr<UIButton> subTitleButton_;
  std::shared_ptr<QMCopyableLabel> copyLabel_;
  std::shared_ptr<UIImageView> arrowView_;
  std::shared_ptr<UIImageView> qrView_;
  std::shared_ptr<UIButton> reloadButton_;
  std::shared_ptr<UIActivityIndicatorView> spinner_;
  std::shared_ptr<GroupHeadPicView> logoView_;
  std::shared_ptr<UIButton> addButton_;
  std::shared_ptr<UITextField> mailPhoneField_;
  std::shared_ptr<UISwitch> switch_;
  std::shared_ptr<UIView> topLine_;
  std::shared_ptr<UIView> bottomLine_;
  std::shared_ptr<UILabel> emptyLabel_;
  std::array<Slot, kSlots> slots_;
  int shownSlots_ = 0;
  bool addSlotShown_ = false;
};
