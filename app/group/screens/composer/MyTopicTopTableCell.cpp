/*
 * Builds and lays out the table cell that shows a logo, a title, a right-aligned number and an
 * arrow. create constructs the cell and then adds its four subviews, which the setters and the
 * layout dereference, so a cell made by the constructor alone is not ready for use. The subviews
 * start with empty frames and get their places from the bounds on each layout pass. Reuse hides
 * them and the next layout shows them again.
 */
#include "app/group/screens/composer/MyTopicTopTableCell.h"

#include "app/foundation/BaseChangeDefaultFont.h"
#include "platform/core/Format.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"

std::shared_ptr<MyTopicTopTableCell> MyTopicTopTableCell::create(const std::string& reuseIdentifier) {
  auto cell = std::make_shared<MyTopicTopTableCell>(reuseIdentifier);
  cell->createSubViews();
  return cell;
}

MyTopicTopTableCell::MyTopicTopTableCell(const std::string& reuseIdentifier)
    : UITableViewCell(UITableViewCellStyleDefault, reuseIdentifier) {}

void MyTopicTopTableCell::createSubViews() {
  setSelectionStyle(UITableViewCellSelectionStyleNone);
  setBackgroundColor(UIColor::whiteColor());
  logo_ = std::make_shared<UIImageView>(CGRectZero);
  logo_->setImage(UIImage::imageNamed("myreply_in_mytopic.png"));
  title_ = std::make_shared<UILabel>(CGRectZero);
  title_->setFont(getDefaultFontWithSize(16));
  title_->setTextColor(UIColor::colorWithRGB255(51, 51, 51));
  count_ = std::make_shared<UILabel>(CGRectZero);
  count_->setFont(getDefaultFontWithSize(12));
  count_->setTextColor(UIColor::colorWithRGB255(153, 153, 153));
  count_->setTextAlignment(NSTextAlignmentRight);
  arrow_ = std::make_shared<UIImageView>(CGRectZero);
  arrow_->setImage(UIImage::imageNamed("group_into_next.png"));
  // The casts give the list one element type, since image views and labels do not deduce to a
  // common pointer.
  for (UIView* view : {static_cast<UIView*>(logo_.get()), static_cast<UIView*>(title_.get()),
                       static_cast<UIView*>(count_.get()), static_cast<UIView*>(arrow_.get())})
    view->setBackgroundColor(UIColor::clearColor());
  contentView().addSubview(logo_);
  contentView().addSubview(title_);
  contentView().addSubview(count_);
  contentView().addSubview(arrow_);
}

void MyTopicTopTableCell::setTitleText(const std::string& text) { title_->setText(text); }

void MyTopicTopTableCell::setTotalCount(int64_t count) { count_->setText(stringWithFormat("%ld", count)); }

void MyTopicTopTableCell::setLogoNameText(const std::string& imageName) { logo_->setImage(UIImage::imageNamed(imageName)); }

void MyTopicTopTableCell::layoutSubviews() {
  UITableViewCell::layoutSubviews();
  reseatFrame();
}

// At 320 by 44 the logo stands at y 12, the number spans x 176 to 296, and the arrow starts at 296
// with y 15. The number and arrow are measured from the right edge, so they follow a wider cell,
// while the title keeps its 150 points.
void MyTopicTopTableCell::reseatFrame() {
  const CGRect area = bounds();
  const double w = area.size.width, h = area.size.height;
  logo_->setFrame(CGRectMake(10, (h - 20) / 2, 20, 20));
  title_->setFrame(CGRectMake(38, 0, 150, h));
  count_->setFrame(CGRectMake(w - 144, 0, 120, h));
  arrow_->setFrame(CGRectMake(w - 24, (h - 14) / 2, 14, 14));
  // Undoes the hiding done by prepareForReuse; without it a recycled cell would stay blank.
  for (UIView* view : {static_cast<UIView*>(logo_.get()), static_cast<UIView*>(title_.get()),
                       static_cast<UIView*>(count_.get()), static_cast<UIView*>(arrow_.get())})
    view->setHidden(false);
}

void MyTopicTopTableCell::prepareForReuse() {
  UITableViewCell::prepareForReuse();
  for (UIView* view : {static_cast<UIView*>(logo_.get()), static_cast<UIView*>(title_.get()),
                       static_cast<UIView*>(count_.get()), static_cast<UIView*>(arrow_.get())})
    view->setHidden(true);
}
