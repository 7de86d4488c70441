/*
 * Declares a reusable row cell that shows a TransCenterCellInfo and reports grid taps through a
 * weakly held delegate. An owner obtains it from create, sets the delegate and the index path, and
 * passes the row to setCellContent; the index path is handed back unchanged with a tap, so it has
 * to be renewed when the cell moves to another row.
 */
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "platform/ui/NSIndexPath.h"
#include "platform/ui/UITableViewCell.h"

class GroupHeadPicView;
class TransCenterCellInfo;
class UIControl;
class UIImageView;
class UILabel;
class UIScrollView;

class TransmitCenterTableViewCell;

// The owner of a forwarding centre row hears which grid item was tapped.
class TransmitCenterTableViewCellDelegate {
 public:
  virtual ~TransmitCenterTableViewCellDelegate() = default;
  // index is the item's position in the row's items, indexPath is what the owner last set on the
  // cell, and tag is the tapped item's own tag.
  virtual void didSelectSubItemInTransmitCenterTableCell(int64_t index, const NSIndexPath& indexPath, int64_t tag) = 0;
};

// A row of the forwarding centre: a horizontal grid of up to five destination
// items, or one destination line (picture, title, kind label). Made with create.
class TransmitCenterTableViewCell : public UITableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "transCenterCell";
  static constexpr int kGridItems = 5;
  // Sizes the three slot arrays below; index i in each belongs to the same grid item.
  static constexpr long kItemTag = 2016140002;
  // The three tag bases lie 1000 apart, so adding a slot number from 0 to 4 never makes two of
  // them collide.
  static constexpr long kIconTag = 2016141002;
  static constexpr long kLabelTag = 2016142002;

  static std::shared_ptr<TransmitCenterTableViewCell> create();
  // Public so that make_shared can reach it. It builds no subviews: the pointers behind the
  // accessors stay null until create has filled them.
  TransmitCenterTableViewCell();

  void setCellContent(std::shared_ptr<TransCenterCellInfo> info);
  // Content width and tap reports read cellInfo_->items, so the items given here should be those
  // of the current row.
  void setListContent(const std::vector<std::shared_ptr<TransCenterCellInfo>>& items);
  void hiddenAllViews();
  void layoutSubviews() override;
  void prepareForReuse() override;

  const std::shared_ptr<TransCenterCellInfo>& cellInfo() const { return cellInfo_; }
  const NSIndexPath& indexPath() const { return indexPath_; }
  void setIndexPath(const NSIndexPath& path) { indexPath_ = path; }
  void setDelegate(std::weak_ptr<TransmitCenterTableViewCellDelegate> delegate) { delegate_ = std::move(delegate); }

  UIView& container() const { return *container_; }
  GroupHeadPicView& picture() const { return *picture_; }
  UILabel& titleLabel() const { return *titleLabel_; }
  UILabel& kindLabel() const { return *kindLabel_; }
  UIScrollView& grid() const { return *grid_; }
  // The item accessors go through at(), so an index outside 0 to 4, negative ones included, throws
  // std::out_of_range.
  UIControl& item(int index) const { return *items_.at(static_cast<size_t>(index)); }
  UIImageView& icon(int index) const { return *icons_.at(static_cast<size_t>(index)); }
  UILabel& itemLabel(int index) const { return *itemLabels_.at(static_cast<size_t>(index)); }
  UIView& topLine() const { return *topLine_; }
  UIView& bottomLine() const { return *bottomLine_; }

 private:
  void createGridViews();
  void createDefaultView();
  void didSelectedControlViewInCell(const UIControl& control);
  void layoutGrid();
  void layoutLine();

  std::shared_ptr<UIView> container_;
  std::shared_ptr<GroupHeadPicView> picture_;
  std::shared_ptr<UILabel> kindLabel_, titleLabel_;
  std::shared_ptr<UIImageView> arrow_;
  std::shared_ptr<UIView> topLine_, bottomLine_;
  std::shared_ptr<UIScrollView> grid_;
  std::array<std::shared_ptr<UIControl>, kGridItems> items_;
  std::array<std::shared_ptr<UIImageView>, kGridItems> icons_;
  std::array<std::shared_ptr<UILabel>, kGridItems> itemLabels_;
  // Shared with the caller, not copied: layout and taps read the row's state at that moment, not
  // as it was when set.
  std::shared_ptr<TransCenterCellInfo> cellInfo_;
  NSIndexPath indexPath_{};
  // Weak, so a cell doesn't keep its owner alive; it is locked for the length of a tap report.
  std::weak_ptr<TransmitCenterTableViewCellDelegate> delegate_;
};
