#include "app/widgets/QMDiscoverySearchBar.h"

#include <cmath>
#include <limits>

#include "app/foundation/BaseChangeDefaultFont.h"
#include "platform/core/DispatchQueue.h"
#include "platform/ui/NSStringDrawing.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIWindow.h"

QMDiscoverySearchBar::QMDiscoverySearchBar(CGRect frame, const std::string& placeholder) : DictationTextField(frame) {
  setUp(placeholder);
}

QMDiscoverySearchBar::QMDiscoverySearchBar(CGRect frame, const std::string& placeholder, bool hidePlaceHolderImage)
    : DictationTextField(frame), hidePlaceHolderImage_(hidePlaceHolderImage) {
  setUp(placeholder);
}

QMDiscoverySearchBar::~QMDiscoverySearchBar() = default;

void QMDiscoverySearchBar::setUp(const std::string& placeholder) {
  useSearchLook(kFontSize);
  UITextField::setPlaceholder("");
  UITextField::setLeftView(nullptr);
  UITextField::setLeftViewMode(UITextFieldViewModeNever);
  layer().setCornerRadius(4);
  layer().setMasksToBounds(true);
  layer().setBorderWidth(1 / UIScreen::mainScreen().scale());
  layer().setBorderColor(UIColor::colorWithRGB255(229, 229, 229));

  placeholderImageView_ = std::make_shared<UIImageView>(CGRectMake(0, 0, kIconSide, kIconSide));
  placeholderImageView_->setImage(UIImage::imageNamed(kIconImageName));
  placeholderImageView_->setContentMode(UIViewContentModeCenter);
  placeholderImageView_->setBackgroundColor(UIColor::clearColor());
  placeholderImageView_->setHidden(hidePlaceHolderImage_);
  addSubview(placeholderImageView_);

  placeholderlabel_ = std::make_shared<UILabel>(CGRectMake(0, 0, 0, kLabelHeight));
  placeholderlabel_->setFont(getDefaultFontWithSize(kFontSize));
  placeholderlabel_->setTextColor(UIColor::colorWithRGB255(153, 153, 153, 0.7));
  placeholderlabel_->setBackgroundColor(UIColor::clearColor());
  addSubview(placeholderlabel_);

  placeholderText_ = placeholder;
  measurePlaceholder();
  placeholderlabel_->setText(placeholder);
  applyIdleLayout();
  updateLabelVisibility();

  addTarget([this](UIControl&, UIEvent*) { valueChanged(); },
            UIControlEventEditingDidBegin | UIControlEventEditingChanged | UIControlEventEditingDidEnd |
                UIControlEventEditingDidEndOnExit);
}

void QMDiscoverySearchBar::measurePlaceholder() {
  if (placeholderText_.empty()) {
    placeholderWidth_ = 0;
    return;
  }
  const CGRect measured =
      boundingRectWithSize(placeholderText_, CGSizeMake(std::numeric_limits<CGFloat>::max(), kLabelHeight),
                           NSStringDrawingUsesLineFragmentOrigin, {{NSFontAttributeName, getDefaultFontWithSize(kFontSize)}});
  placeholderWidth_ = std::ceil(measured.size.width);
}

void QMDiscoverySearchBar::applyIdleLayout() {
  const CGSize size = bounds().size;
  const CGFloat y = (size.height - kLabelHeight) / 2;
  const CGFloat centred = (size.width - placeholderWidth_) / 2;
  const bool empty = text().empty();
  placeholderImageView_->setFrame(CGRectMake(empty ? centred - 25 : 5, (size.height - kIconSide) / 2, kIconSide, kIconSide));
  const CGFloat labelX = empty || !hidePlaceHolderImage_ ? centred : 15;
  placeholderlabel_->setFrame(CGRectMake(labelX, y, placeholderWidth_, kLabelHeight));
}

void QMDiscoverySearchBar::applyEditingLayout() {
  const CGSize size = bounds().size;
  placeholderImageView_->setFrame(CGRectMake(5, (size.height - kIconSide) / 2, kIconSide, kIconSide));
  const CGFloat labelX = hidePlaceHolderImage_ ? 15 : 5 + kIconSide + 5;
  placeholderlabel_->setFrame(CGRectMake(labelX, (size.height - kLabelHeight) / 2, placeholderWidth_, kLabelHeight));
}

void QMDiscoverySearchBar::updateLabelVisibility() { placeholderlabel_->setHidden(!text().empty()); }

bool QMDiscoverySearchBar::becomeFirstResponder() {
  UIView::animateWithDuration(kLayoutDuration, [this] { applyEditingLayout(); });
  return UITextField::becomeFirstResponder();
}

bool QMDiscoverySearchBar::resignFirstResponder() {
  UIView::animateWithDuration(kLayoutDuration, [this] { applyIdleLayout(); });
  return UITextField::resignFirstResponder();
}

void QMDiscoverySearchBar::setText(const std::string& text) {
  UITextField::setText(text);
  if (placeholderlabel_) updateLabelVisibility();
}

void QMDiscoverySearchBar::valueChanged() { updateLabelVisibility(); }

void QMDiscoverySearchBar::setPlaceholder(const std::string& placeholder) {
  UITextField::setPlaceholder("");
  if (!placeholderlabel_) return;
  placeholderText_ = placeholder;
  measurePlaceholder();
  if (isFirstResponder()) applyEditingLayout();
  else applyIdleLayout();
  placeholderlabel_->setText(placeholder);
}

CGRect QMDiscoverySearchBar::textRectForBounds(CGRect bounds) const {
  const CGFloat x = hidePlaceHolderImage_ ? 10 : 30;
  const CGFloat inset = hidePlaceHolderImage_ ? 30 : 50;
  return CGRectMake(x, bounds.origin.y, bounds.size.width - inset, bounds.size.height);
}

CGRect QMDiscoverySearchBar::editingRectForBounds(CGRect bounds) const { return textRectForBounds(bounds); }

