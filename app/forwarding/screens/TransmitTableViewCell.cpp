/*
 * Lays out one destination row from a select button and a content view chosen by class name. The
 * owner names the content kind first and then sets the model, which is passed on to the content
 * view. `layoutSubviews` places both parts again whenever the row's size or the button's
 * visibility changes, and a tap on the button is reported to the weakly held delegate with the
 * current model.
 */
#include "app/forwarding/screens/TransmitTableViewCell.h"

#include "app/forwarding/screens/TransmitRowContentView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"

TransmitTableViewCell::TransmitTableViewCell(const std::string& reuseIdentifier)
    : UITableViewCell(UITableViewCellStyleDefault, reuseIdentifier) {
  selectButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  // A provisional place; `layoutSubviews` centres the button once the row's height is known.
  selectButton_->setFrame(CGRectMake(10, 0, kSelectButtonSize, kSelectButtonSize));
  selectButton_->setImage(UIImage::imageNamed(kUnselectedImage), UIControlStateNormal);
  selectButton_->setImage(UIImage::imageNamed(kSelectedImage), UIControlStateSelected);
  selectButton_->setHidden(hideSelectBtn_);
  selectButton_->addTarget([this](UIControl&, UIEvent*) { selectButtonTapped(); }, UIControlEventTouchUpInside, this);
  contentView().addSubview(selectButton_);
}

double TransmitTableViewCell::getTransmitTableViewCellHeight(const TransmitDestination& destination,
                                                            const std::string& containViewClassName) {
  if (containViewClassName.empty()) return 0;
  // An unknown kind has no height, and `value_or` turns that into 0, the same answer as for an
  // empty name.
  return TransmitRowContentView::containViewHeight(containViewClassName, destination).value_or(0);
}

void TransmitTableViewCell::setCellContainViewClassName(const std::string& name) {
  cellContainViewClassName_ = name;
  // A later call with another name changes the stored name but keeps the view already made, so
  // cells of different kinds need different reuse identifiers.
  if (containView_) return;
  const CGRect area = contentView().bounds();
  // 34 is the button's left margin of 10 plus its width of 24.
  containView_ = TransmitRowContentView::make(name, CGRectMake(34, 0, area.size.width - 34, area.size.height));
  if (!containView_) return;
  containView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  contentView().addSubview(containView_);
}

void TransmitTableViewCell::setCellDataModel(TransmitDestination destination) {
  // The model is stored even without a content view, because the select button reports it to the
  // delegate.
  cellDataModel_ = std::move(destination);
  if (containView_) containView_->reSetContents(cellDataModel_);
}

void TransmitTableViewCell::setIsSelected(bool on) {
  isSelected_ = on;
  selectButton_->setSelected(on);
}

void TransmitTableViewCell::setHideSelectBtn(bool on) {
  hideSelectBtn_ = on;
  selectButton_->setHidden(on);
  setNeedsLayout();
}

// The toggle changes the button only; `isSelected` keeps what was last set.
void TransmitTableViewCell::selectButtonTapped() {
  // `UIButton` does not flip its selected state on a tap, so the new state is worked out and set
  // here before the delegate hears of it.
  const bool on = !selectButton_->isSelected();
  selectButton_->setSelected(on);
  if (auto delegate = delegate_.lock()) delegate->selectActionInTransmitTableViewCell(cellDataModel_, on);
}

void TransmitTableViewCell::layoutSubviews() {
  UITableViewCell::layoutSubviews();
  const CGRect area = contentView().bounds();
  const double H = area.size.height, CW = area.size.width;
  // Centred vertically: in a row 60 high the button's top is at (60 - 24) / 2 = 18.
  selectButton_->setFrame(CGRectMake(10, (H - kSelectButtonSize) / 2, kSelectButtonSize, kSelectButtonSize));
  if (!containView_) return;
  // The content starts at the row's left edge while the button is hidden and at 34, just right of
  // it, when it is shown.
  containView_->setFrame(CGRectMake(hideSelectBtn_ ? 0 : 34, 0, CW - 34, H));
  containView_->setContentViewLeftOffset(10);
}

void TransmitTableViewCell::prepareForReuse() {
  UITableViewCell::prepareForReuse();
  // A dequeued cell would otherwise show the previous destination's tick and content until new
  // data is set.
  selectButton_->setSelected(false);
  if (containView_) containView_->cleanContents();
}
