/*
 * Rows are created here by kind, bound to an item, laid out and reset for reuse, while subclasses
 * supply the parts that differ. Binding stores the item in dataInfo_ and passes it to bindFolder
 * or bindResource; layoutSubviews later calls layoutRow with the content size. editStatus_ ties
 * layout to the sliding rows, since an open row is not laid out again. Views are optional, so the
 * shared methods check a pointer before using a part that some kinds lack.
 */
#include "app/subscriptions/screens/mine/SubscribedResViewCell.h"

#include "app/foundation/state/BaseAppConfigInfo.h"
#include "app/petal/data/records/FlowerConfigInfo.h"
#include "app/petal/screens/PetalImageButton.h"
#include "app/resource/data/records/FolderInfor.h"
#include "app/resource/data/records/QMResInfo.h"
#include "app/subscriptions/screens/mine/SubscribedPanelRow.h"
#include "app/subscriptions/screens/mine/SubscribedPlainRows.h"
#include "platform/core/Format.h"
#include "platform/kits/UIImageViewWebImage.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITableView.h"

std::shared_ptr<SubscribedResViewCell> SubscribedResViewCell::make(SubscribedRowKind kind, std::string reuseIdentifier) {
  switch (kind) {
    case SubscribedRowKind::Own:
      return std::make_shared<SubscribedOwnRow>(std::move(reuseIdentifier));
    case SubscribedRowKind::Recommended:
      return std::make_shared<SubscribedRecommendRow>(std::move(reuseIdentifier));
    case SubscribedRowKind::OtherUser:
      return std::make_shared<SubscribedOtherUserRow>(std::move(reuseIdentifier));
    case SubscribedRowKind::TextEntry:
      return std::make_shared<SubscribedTextRow>(std::move(reuseIdentifier));
    case SubscribedRowKind::SearchHit:
      return std::make_shared<SubscribedSearchHitRow>(std::move(reuseIdentifier));
  }
  // Reached only by a value outside the cases above, such as one cast from an integer; it gets an
  // own-list row rather than a null pointer.
  return std::make_shared<SubscribedOwnRow>(std::move(reuseIdentifier));
}

SubscribedResViewCell::SubscribedResViewCell(SubscribedRowKind kind, std::string reuseIdentifier)
    : UITableViewCell(UITableViewCellStyleDefault, std::move(reuseIdentifier)), kind_(kind) {
  setSelectionStyle(UITableViewCellSelectionStyleNone);
}

void SubscribedResViewCell::addContentPanel() {
  // Runs in a row's constructor before its views are added. Until then contentPanel_ is null and
  // layoutSubviews stops after the base layout.
  contentPanel_ = std::make_shared<UIView>(CGRectZero);
  contentPanel_->setBackgroundColor(UIColor::whiteColor());
  contentView().addSubview(contentPanel_);
}

// --- Binding ----------------------------------------------------------------------

void SubscribedResViewCell::bindDataToCellWithInfo(const SubscribedItem& item) {
  // Empty items and null pointers are ignored, so the row keeps its earlier item and dataInfo_
  // never receives a null pointer here. The item is stored before the bind hooks run, which lets
  // them read it.
  if (std::holds_alternative<std::monostate>(item)) return;
  if (const auto* text = std::get_if<std::string>(&item)) {
    dataInfo_ = item;
    if (titleLabel_) titleLabel_->setText(*text);
    return;
  }
  if (const auto* folder = std::get_if<std::shared_ptr<FolderInfor>>(&item)) {
    if (!*folder) return;
    dataInfo_ = item;
    bindFolder(**folder);
    return;
  }
  const auto& res = std::get<std::shared_ptr<QMResInfo>>(item);
  if (!res) return;
  dataInfo_ = item;
  bindResource(*res);
  setNeedsLayout();
}

void SubscribedResViewCell::bindDataToCellWithInfo(const SubscribedItem& item,
                                                   const std::shared_ptr<FolderInfor>& folder) {
  bindDataToCellWithInfo(item);
  folderInfo_ = folder;
  // Rows without a folder button still remember the folder but have nothing to show.
  if (!flodButton_) return;
  if (folder) {
    flodButton_->setTitle(folder->cfName, UIControlStateNormal);
    flodButton_->setEnabled(true);
    flodButton_->setAlpha(1);
    flodButton_->setTitleColor(UIColor::colorWithRGB255(80, 168, 255), UIControlStateNormal);
  } else {
    // No folder means the item lies at the root: the button shows the root title, greyed and
    // disabled, as there is no folder to open.
    flodButton_->setTitle(kRootFolderTitle, UIControlStateNormal);
    flodButton_->setEnabled(false);
    flodButton_->setAlpha(0.4);
    flodButton_->setTitleColor(UIColor::grayColor(), UIControlStateNormal);
  }
  const CGSize size = contentPanel_->bounds().size;
  // Placed 10 from the right and bottom edges: in a panel of 320 by 80 it starts at 220, 40 and
  // measures 90 by 30.
  flodButton_->setFrame(CGRectMake(size.width - 100, size.height - 40, 90, 30));
  flodButton_->titleLabel()->setTextAlignment(NSTextAlignmentRight);
  flodButton_->titleLabel()->setFont(UIFont::systemFontOfSize(14));
  flodButton_->setHidden(false);
}

// --- Layout -----------------------------------------------------------------------

void SubscribedResViewCell::layoutSubviews() {
  UITableViewCell::layoutSubviews();
  if (!contentPanel_) return;
  if (petalButton_) {
    if (BaseAppConfigInfo::hasFlowerConfig()) {
      if (const auto config = BaseAppConfigInfo::getFlowerConfigSubscribe()) {
        // The ranges are handed over before layoutRow decides whether to show the badge. Without a
        // subscribe config the button keeps the ranges it had.
        petalButton_->setPetalSizeRangeArray(config->petalSizeRangeSubscribe());
      }
    }
    petalButton_->setHidden(true);
  }
  // Laying out an open row could move the content panel back over its buttons, so the row's layout
  // is skipped until editStatus_ is cleared.
  if (editStatus_) return;
  const CGSize size = contentView().bounds().size;
  layoutRow(size.width, size.height);
}

void SubscribedResViewCell::setMsgCount(int64_t count) {
  if (!msgCountLabel_) return;
  // Zero and negative counts clear the badge fully, so a reused row shows no number from its
  // previous item.
  if (count <= 0) {
    msgCountLabel_->setBackgroundColor(UIColor::clearColor());
    msgCountLabel_->setText("");
    msgCountLabel_->setHidden(true);
    return;
  }
  msgCountLabel_->setBackgroundColor(UIColor::redColor());
  // int64_t is not long on every platform, so the cast makes the argument match %ld.
  msgCountLabel_->setText(stringWithFormat("%ld", static_cast<long>(count)));
  msgCountLabel_->setHidden(false);
  const CGFloat size = count <= 8 ? 13 : count == 9 ? 10 : count <= 98 ? 12 : 10;
  msgCountLabel_->setFont(UIFont::systemFontOfSize(size));
}

// --- Selection, reuse --------------------------------------------------------------

void SubscribedResViewCell::setSeletceStatus(bool selected) {
  if (btnSelect_) btnSelect_->setSelected(selected);
}

bool SubscribedResViewCell::getSelecteStatus() const {
  // In selection mode the select button holds the state; otherwise, or without that button, the
  // cell's own selection counts.
  return isSelectModel_ && btnSelect_ ? btnSelect_->isSelected() : isSelected();
}

bool SubscribedResViewCell::closeOpenRowsIn(UITableView& table) {
  bool closed = false;
  for (const auto& cell : table.visibleCells()) {
    // Cells of other types fail the cast and are passed over. Only visible cells are looked at; a
    // row that scrolled away is closed by prepareForReuse. The result is true as soon as one open
    // row was found, even though its slide is still running.
    if (auto* row = dynamic_cast<SubscribedResViewCell*>(cell.get()); row && row->editStatus()) {
      row->closeEditStatusAnimated(true);
      closed = true;
    }
  }
  return closed;
}

void SubscribedResViewCell::prepareForReuse() {
  UITableViewCell::prepareForReuse();
  dataInfo_ = std::monostate{};
  if (logoView_) {
    // The load is cancelled before the image is cleared, so a late logo of the old item does not
    // land in the reused row.
    cancelImageLoad(*logoView_);
    logoView_->setImage(nullptr);
  }
  // Closed without animation, so that the next item starts with its content in place and
  // layoutSubviews does not skip it as open.
  closeEditStatusAnimated(false);
  if (btnSelect_) btnSelect_->setSelected(false);
}
