/*
 * Shows one department in a list row and lets a tap on its tick mark change the selection.
 * `setDataInfo` stores the record and fills the views, then layout places them by the measured
 * text. The selection lives in the shared record, not in the cell, so it outlasts the cell's reuse
 * for another row.
 */
#include "app/contacts/screens/DepartmentTableViewCell.h"

#include <algorithm>

#include "app/contacts/data/ContactsAPI.h"
#include "app/contacts/screens/DepartmentRowParts.h"
#include "app/contacts/data/records/DepartmentInfo.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"

DepartmentTableViewCell::DepartmentTableViewCell(int64_t cellType, const std::string& reuseIdentifier)
    : UITableViewCell(UITableViewCellStyleDefault, reuseIdentifier), cellType_(cellType) {
  nameLabel_ = DepartmentRowParts::nameLabel();
  contentView().addSubview(nameLabel_);
  countLab_ = DepartmentRowParts::countLabel();
  contentView().addSubview(countLab_);
  customButton_ = DepartmentRowParts::ownMadeBadge(6);
  contentView().addSubview(customButton_);
  selectPic_ = DepartmentRowParts::tickMark();
  // The handler is registered under this cell and calls back into it, so both go through
  // `selBtnAction`, which may also be called directly.
  selectPic_->addTarget([this](UIControl&, UIEvent*) { selBtnAction(); }, UIControlEventTouchUpInside, this);
  contentView().addSubview(selectPic_);
}

DepartmentTableViewCell::~DepartmentTableViewCell() = default;

// Leaves `isViewSelPic` as it was and does not consult it: select mode alone shows the mark.
void DepartmentTableViewCell::setDataInfo(std::shared_ptr<DepartmentInfo> department, bool selectedMode) {
  dataInfo_ = std::move(department);
  isSelMode = selectedMode;
  fill(isSelMode);
}

void DepartmentTableViewCell::setDataInfo(std::shared_ptr<DepartmentInfo> department, bool selectedMode,
                                          bool viewSelPic) {
  dataInfo_ = std::move(department);
  isSelMode = selectedMode;
  isViewSelPic = viewSelPic;
  fill(isSelMode && isViewSelPic);
}

void DepartmentTableViewCell::fill(bool showMark) {
  // A null department leaves the views with what they showed before.
  if (!dataInfo_) return;
  nameLabel_->setText(dataInfo_->departmentName);
  countLab_->setText(DepartmentRowParts::countText(*dataInfo_));
  // Departments with another `custom` value skip this line and rely on the badge being hidden
  // already, by its creation or by `prepareForReuse`.
  if (dataInfo_->custom == 1) customButton_->setHidden(!DepartmentRowParts::isOwnList(*dataInfo_));
  selectPic_->setHidden(!showMark);
  if (showMark) DepartmentRowParts::showTick(*selectPic_, dataInfo_->hasSelected);
  // The new count text and the mark's visibility both move the other views, so the frames are
  // worked out again.
  setNeedsLayout();
}

void DepartmentTableViewCell::selBtnAction() {
  if (!dataInfo_) return;
  // Flipped before the delegate is told, so that it reads the new state from the record.
  dataInfo_->hasSelected = !dataInfo_->hasSelected;
  DepartmentRowParts::showTick(*selectPic_, dataInfo_->hasSelected);
  if (auto owner = delegate.lock()) owner->didSelectedDept(dataInfo_);
}

void DepartmentTableViewCell::prepareForReuse() {
  UITableViewCell::prepareForReuse();
  DepartmentRowParts::showTick(*selectPic_, false);
  customButton_->setHidden(true);
}

void DepartmentTableViewCell::layoutSubviews() {
  UITableViewCell::layoutSubviews();
  const CGSize size = contentView().bounds().size;
  // The extra 8 points are slack around the digits; the font must be the one the label was made
  // with.
  const CGFloat countWidth =
      TextMetrics::width(countLab_->text(), getDefaultFontWithSize(DepartmentRowParts::countFontSize()), 15) + 8;
  const bool mark = !selectPic_->isHidden();
  selectPic_->setFrame(CGRectMake(7, (size.height - 24) / 2, 24, 24));
  const CGFloat left = mark ? CGRectGetMaxX(selectPic_->frame()) + 15 : 10;
  // With a width of 320 and a `countWidth` of 28, the mark ends at 31, so the name runs from 46
  // for 207 points to 253; without a mark it runs from 10 for 238 points to 248. The count starts
  // at 266 in both cases.
  const CGFloat width = mark ? size.width - 40 - CGRectGetMaxX(selectPic_->frame()) - 14 - countWidth
                             : size.width - 54 - countWidth;
  nameLabel_->setFrame(CGRectMake(left, (size.height - 24) / 2, std::max<CGFloat>(width, 0), 24));
  countLab_->setFrame(CGRectMake(size.width - 26 - countWidth, 23, countWidth, 15));
  // The badge follows the visible text, so the measured width is capped at the label's own width
  // for names that are cut off.
  const CGFloat nameText = std::min<CGFloat>(TextMetrics::width(nameLabel_->text(), getDefaultFontWithSize(18), 24),
                                             nameLabel_->frame().size.width);
  customButton_->setFrame(CGRectMake(left + nameText + 5, (size.height - 15) / 2, 30, 15));
}
