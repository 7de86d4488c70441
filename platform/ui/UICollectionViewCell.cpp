/*
 * Stacks a cell's layers inside its bounds: the plain background at index 0, then the selected
 * background while it is wanted, then the content view. The constructor makes the content view at
 * once, so later methods use it without a null check. Changes of selection, highlight or the
 * selected background view end in showSelectedBackground, the one place that inserts that view.
 */
#include "platform/ui/UICollectionViewCell.h"

UICollectionReusableView::UICollectionReusableView(CGRect frame) : UIView(frame) {}

UICollectionViewCell::UICollectionViewCell(CGRect frame) : UICollectionReusableView(frame) {
  contentView_ = std::make_shared<UIView>(bounds());
  contentView_->setBackgroundColor(std::nullopt);
  contentView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  addSubview(contentView_);
}

void UICollectionViewCell::setBackgroundView(std::shared_ptr<UIView> view) {
  if (backgroundView_) backgroundView_->removeFromSuperview();
  backgroundView_ = std::move(view);
  if (backgroundView_) {
    backgroundView_->setFrame(bounds());
    backgroundView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    insertSubview(backgroundView_, 0);
  }
}

void UICollectionViewCell::setSelectedBackgroundView(std::shared_ptr<UIView> view) {
  if (selectedBackgroundView_) selectedBackgroundView_->removeFromSuperview();
  selectedBackgroundView_ = std::move(view);
  if (selectedBackgroundView_) {
    selectedBackgroundView_->setFrame(bounds());
    selectedBackgroundView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  }
  // The new view joins the hierarchy only if the cell is lit at this moment; otherwise it just
  // waits in the member.
  showSelectedBackground();
}

void UICollectionViewCell::setSelected(bool selected) {
  selected_ = selected;
  showSelectedBackground();
}

void UICollectionViewCell::setHighlighted(bool highlighted) {
  highlighted_ = highlighted;
  showSelectedBackground();
}

void UICollectionViewCell::showSelectedBackground() {
  if (!selectedBackgroundView_) return;
  // One flag is enough, so ending a highlight on a selected cell leaves the view in place.
  const bool lit = selected_ || highlighted_;
  if (!lit) {
    selectedBackgroundView_->removeFromSuperview();
    return;
  }
  if (selectedBackgroundView_->superview() == this) return;
  selectedBackgroundView_->setFrame(bounds());
  insertSubviewBelow(selectedBackgroundView_, contentView_.get());
}

void UICollectionViewCell::prepareForReuse() {
  // Goes through the virtual setters, so a subclass that overrides them also sees the reset.
  setHighlighted(false);
  setSelected(false);
}

void UICollectionViewCell::layoutSubviews() {
  const CGRect b = bounds();
  contentView_->setFrame(b);
  if (backgroundView_) backgroundView_->setFrame(b);
  if (selectedBackgroundView_) selectedBackgroundView_->setFrame(b);
}
