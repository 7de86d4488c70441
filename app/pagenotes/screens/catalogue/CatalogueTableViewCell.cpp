/*
 * Builds one of two cell layouts, chosen by the type given at construction. A detail cell gets
 * fixed frames once, while a title cell has its two labels placed again on each layout pass. The
 * image view and detail label stay null in a title cell, so callers must check the type before
 * using them.
 */
#include "app/pagenotes/screens/catalogue/CatalogueTableViewCell.h"

#include <algorithm>

#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"

namespace {

std::shared_ptr<UILabel> catalogueCellLabel(CGRect frame, NSTextAlignment alignment) {
  auto label = std::make_shared<UILabel>(frame);
  label->setBackgroundColor(std::nullopt);
  label->setTextAlignment(alignment);
  label->setNumberOfLines(1);
  return label;
}

}  // namespace

CatalogueTableViewCell::CatalogueTableViewCell(UITableViewCellStyle style, int cellType,
                                               const std::string& reuseIdentifier)
    : UITableViewCell(style, reuseIdentifier), cellType_(cellType) {
  // This is the width at construction, and the detail cell's views have no resizing masks to
  // follow a later one. At 320 the title runs from 21 to 255 and the subtitle from 260 to 310.
  const CGFloat w = bounds().size.width;
  if (cellType_ == kTypeDetail) {
    leftImageView_ = std::make_shared<UIImageView>(CGRectMake(10, 10, 6, 10));
    contentView().addSubview(leftImageView_);
    titleLabel_ = catalogueCellLabel(CGRectMake(21, 5, w - 86, 20), NSTextAlignmentLeft);
    subTitleLabel_ = catalogueCellLabel(CGRectMake(w - 60, 5, 50, 20), NSTextAlignmentRight);
    detailLabel_ = catalogueCellLabel(CGRectMake(10, 25, w - 20, 35), NSTextAlignmentLeft);
    detailLabel_->setNumberOfLines(2);
    contentView().addSubview(detailLabel_);
  } else {
    // Laid out again on every layout; the masks keep them in place while the table
    // sizes the cell.
    const CGFloat h = bounds().size.height;
    titleLabel_ = catalogueCellLabel(CGRectMake(10, 0, w - 95, h), NSTextAlignmentLeft);
    titleLabel_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    subTitleLabel_ = catalogueCellLabel(CGRectMake(w - 80, 0, 70, h), NSTextAlignmentRight);
    subTitleLabel_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleHeight);
  }
  contentView().addSubview(titleLabel_);
  contentView().addSubview(subTitleLabel_);
}

void CatalogueTableViewCell::layoutSubviews() {
  UITableViewCell::layoutSubviews();
  if (cellType_ != kTypeTitle) return;
  // The content view already starts one indentation width per level further in.
  const CGRect content = contentView().bounds();
  const CGFloat w = content.size.width, h = content.size.height;
  // Deep indentation can leave the content view narrower than 95, so the width stops at zero. At
  // 300 the title ends at 215 and the subtitle runs from 220 to 290.
  titleLabel_->setFrame(CGRectMake(10, 0, std::max<CGFloat>(0, w - 95), h));
  subTitleLabel_->setFrame(CGRectMake(std::max<CGFloat>(0, w - 80), 0, 70, h));
}
