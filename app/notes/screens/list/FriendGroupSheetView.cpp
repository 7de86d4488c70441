/*
 * Builds a drop-down of text rows above a full-width touch catcher and reports taps to a weakly
 * held delegate. The factory sizes the sheet from its choices, wires the table back to the sheet
 * and adds both views to the parent while hidden. Showing reloads the table, which redraws the
 * mark from the stored selected index, and raises the two views in a fixed order. Neither a row
 * tap nor an outside tap hides anything here; the owner calls `close()`.
 */
#include "app/notes/screens/list/FriendGroupSheetView.h"

#include <algorithm>
#include <cmath>

#include "app/foundation/BaseChangeDefaultFont.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIControl.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"

namespace {
constexpr long kFriendGroupSheetLabelTag = 1;
constexpr long kFriendGroupSheetMarkTag = 2;
}  // namespace

// The constructor sets just the frame, while `show()`, `close()` and layout dereference the views
// made here, so a sheet has to come from this factory.
std::shared_ptr<FriendGroupSheetView> FriendGroupSheetView::initWithParentView(
    UIView& parent, CGRect maxRectForParent, std::vector<std::string> dataSource,
    std::weak_ptr<FriendGroupSheetViewDelegate> delegate) {
  // The height is computed from `dataSource` before the list is moved into the sheet below; after
  // the move the count would be lost.
  auto sheet = std::make_shared<FriendGroupSheetView>(rectWithDataSource(dataSource, maxRectForParent));
  sheet->delegate_ = std::move(delegate);
  sheet->friendGroups_ = std::move(dataSource);
  sheet->rect_ = maxRectForParent;
  const CGRect area = parent.bounds();
  // The catcher starts at the top of the allowed rectangle, not of the parent, so whatever lies
  // above the drop-down still gets its touches. With that rectangle at y 64, a tap at y 30 is not
  // caught.
  sheet->control_ = std::make_shared<UIControl>(
      CGRectMake(area.origin.x, maxRectForParent.origin.y, area.size.width, area.size.height));
  sheet->control_->setBackgroundColor(UIColor::clearColor());
  // The sheet owns the control and the control owns this handler; a strong capture would close a
  // cycle and keep the sheet alive.
  std::weak_ptr<FriendGroupSheetView> weak = sheet;
  sheet->control_->addTarget([weak](UIControl&, UIEvent*) {
    auto self = weak.lock();
    if (!self) return;
    if (auto owner = self->delegate_.lock()) owner->didClose();
  }, UIControlEventTouchUpInside);
  sheet->control_->setHidden(true);
  sheet->setHidden(true);

  auto background = UIImage::imageNamed(kBackgroundImage);
  sheet->backgroundView_ = std::make_shared<UIImageView>(sheet->bounds());
  if (background)
    // Stretched below the pointer's top cap; the corners keep their shape.
    sheet->backgroundView_->setImage(
        background->resizableImageWithCapInsets(UIEdgeInsetsMake(20, 8, 8, 8), UIImageResizingModeStretch));
  sheet->addSubview(sheet->backgroundView_);
  sheet->table_ = std::make_shared<UITableView>(CGRectZero);
  sheet->table_->setScrollEnabled(false);
  sheet->table_->setBackgroundColor(UIColor::clearColor());
  sheet->table_->setShowsVerticalScrollIndicator(false);
  sheet->table_->setSeparatorColor(UIColor::colorWithRGB255(179, 179, 179));
  sheet->table_->setSeparatorInset(UIEdgeInsetsMake(0, 10, 0, 10));
  sheet->table_->setTableHeaderView(std::make_shared<UIView>(CGRectZero));
  sheet->table_->setTableFooterView(std::make_shared<UIView>(CGRectZero));
  sheet->table_->setDataSource(std::dynamic_pointer_cast<UITableViewDataSource>(sheet->sharedView()));
  sheet->table_->setDelegate(std::dynamic_pointer_cast<UITableViewDelegate>(sheet->sharedView()));
  sheet->addSubview(sheet->table_);
  parent.addSubview(sheet->control_);
  parent.addSubview(sheet);
  return sheet;
}

FriendGroupSheetView::FriendGroupSheetView(CGRect frame) : UIView(frame) {}
FriendGroupSheetView::~FriendGroupSheetView() = default;

CGRect FriendGroupSheetView::rectWithDataSource(const std::vector<std::string>& dataSource, CGRect maxRect) {
  // Three choices give 3 * 40 + 5 = 125 points; under a maximum of 100 the sheet is 100 high.
  const double height = std::min<double>(static_cast<double>(dataSource.size()) * kRowHeight + kTopInset, maxRect.size.height);
  return CGRectMake(maxRect.origin.x, maxRect.origin.y, maxRect.size.width, height);
}

void FriendGroupSheetView::show() {
  table_->reloadData();
  control_->setHidden(false);
  setHidden(false);
  if (UIView* parent = superview()) {
    // The catcher is raised first and the sheet second. The other way round the catcher would
    // cover the rows and take their taps.
    parent->bringSubviewToFront(control_.get());
    parent->bringSubviewToFront(this);
  }
}

void FriendGroupSheetView::close() {
  control_->setHidden(true);
  setHidden(true);
}

bool FriendGroupSheetView::isShow() const { return !isHidden(); }

void FriendGroupSheetView::layoutSubviews() {
  UIView::layoutSubviews();
  const CGRect area = bounds();
  backgroundView_->setFrame(area);
  // The table gives up the top inset, so an unclamped sheet of 125 points leaves 120, exactly
  // three rows.
  table_->setFrame(CGRectMake(0, kTopInset, area.size.width, area.size.height - kTopInset));
}

std::shared_ptr<UITableViewCell> FriendGroupSheetView::cellForRowAtIndexPath(UITableView& table,
                                                                            const NSIndexPath& indexPath) {
  auto cell = table.dequeueReusableCellWithIdentifier(kCellId);
  if (!cell) {
    cell = std::make_shared<UITableViewCell>(UITableViewCellStyleDefault, kCellId);
    cell->setBackgroundColor(UIColor::clearColor());
    cell->setSelectionStyle(UITableViewCellSelectionStyleNone);
    // The label and the mark are added once per cell and found again by tag when the cell is
    // recycled.
    auto label = std::make_shared<UILabel>(CGRectZero);
    label->setTag(kFriendGroupSheetLabelTag);
    label->setFont(getDefaultFontWithSize(15));
    label->setTextAlignment(NSTextAlignmentCenter);
    cell->contentView().addSubview(label);
    auto mark = std::make_shared<UIImageView>(CGRectZero);
    mark->setTag(kFriendGroupSheetMarkTag);
    mark->setImage(UIImage::imageNamed(kCheckmarkImage));
    cell->contentView().addSubview(mark);
  }
  const auto row = static_cast<size_t>(indexPath.row);
  const std::string text = row < friendGroups_.size() ? friendGroups_[row] : "";
  auto* label = dynamic_cast<UILabel*>(cell->contentView().viewWithTag(kFriendGroupSheetLabelTag));
  auto* mark = dynamic_cast<UIImageView*>(cell->contentView().viewWithTag(kFriendGroupSheetMarkTag));
  const CGFloat width = table.bounds().size.width;
  label->setText(text);
  // Both branches set the label's frame and the mark's visibility, because a recycled cell may
  // come from the other kind of row.
  if (indexPath.row == selectedIndex_) {
    const CGSize image = mark->image() ? mark->image()->size() : CGSizeMake(14, 14);
    const double textWidth = std::ceil(TextMetrics::width(text, getDefaultFontWithSize(15), kRowHeight));
    // Text, a 5 point gap and the mark are centred as one block. In a table 200 wide with text 60
    // and a mark 14 wide, x is (200 - 60 - 5 - 14) / 2 = 60.5 and the mark starts at 125.5.
    const double x = (width - textWidth - 5 - image.width) / 2;
    label->setFrame(CGRectMake(x, 0, textWidth, kRowHeight));
    mark->setFrame(CGRectMake(x + textWidth + 5, (kRowHeight - image.height) / 2, image.width, image.height));
    mark->setHidden(false);
  } else {
    label->setFrame(CGRectMake(0, 0, width, kRowHeight));
    mark->setHidden(true);
  }
  return cell;
}

void FriendGroupSheetView::didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) {
  table.deselectRowAtIndexPath(indexPath, true);
  // The index is stored before the delegate is told, so `selectedIndex()` already gives the new
  // row inside the callback. The visible mark moves when the table next reloads, as `show()` makes
  // it do.
  selectedIndex_ = indexPath.row;
  if (auto owner = delegate_.lock()) owner->didSelectedWithIndexPath(indexPath);
}
