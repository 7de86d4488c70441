/*
 * Stacks a picture, two lines of text and an outlined button at fixed heights and centres them
 * across the width. create() makes the view and then build() adds the elements, hiding those whose
 * argument is absent. A tap on the button goes through clickBtn to the delegate, which is held
 * weakly. The positions are computed once, from the width at that moment.
 */
#include "app/me/screens/views/sideCellDefaultView.h"

#include "app/foundation/BaseChangeDefaultFont.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"

namespace side_cell_default_view_detail {

constexpr CGFloat kImageSide = 85;
constexpr CGFloat kImageTop = 45;
// The rows run downwards without overlap: picture 45 to 130, main text 160 to 180, detail text 185
// to 205, button 225 to 250. A change to one height or top has to leave the next row clear.
constexpr CGFloat kMainTop = 160;
constexpr CGFloat kDetailTop = 185;
constexpr CGFloat kTextHeight = 20;
constexpr CGFloat kButtonWidth = 145;
constexpr CGFloat kButtonHeight = 25;
constexpr CGFloat kButtonTop = 225;

std::shared_ptr<UILabel> centredLabel(CGRect frame, const std::optional<std::string>& text, const UIColor& color,
                                      double fontSize) {
  auto label = std::make_shared<UILabel>(frame);
  // An absent text and an empty one both set an empty string; only the hidden flag below tells
  // them apart.
  label->setText(text.value_or(""));
  label->setTextAlignment(NSTextAlignmentCenter);
  label->setTextColor(color);
  label->setFont(getDefaultFontWithSize(fontSize));
  label->setBackgroundColor(UIColor::clearColor());
  label->setHidden(!text.has_value());
  return label;
}

}  // namespace side_cell_default_view_detail

UIColor sideCellDefaultView::defaultButtonColor() { return UIColor::colorWithRGB255(14, 111, 231, 1); }
UIColor sideCellDefaultView::defaultBackgroundColor() { return UIColor::colorWithRGB255(230, 233, 237, 1); }

// A view made this way has no elements, so the element accessors return null until build() has
// run.
sideCellDefaultView::sideCellDefaultView(CGRect frame) : UIView(frame) {}

std::shared_ptr<sideCellDefaultView> sideCellDefaultView::create(CGRect frame,
                                                                 const std::optional<std::string>& imageName,
                                                                 const std::optional<std::string>& mainDescribe,
                                                                 const std::optional<std::string>& describe,
                                                                 const std::optional<std::string>& goNextBtnText,
                                                                 const UIColor& btnColor) {
  auto view = std::make_shared<sideCellDefaultView>(frame);
  // Must follow make_shared: build() calls shared_from_this(), which throws std::bad_weak_ptr when
  // no shared pointer owns the object yet, as inside the constructor.
  view->build(imageName, mainDescribe, describe, goNextBtnText, btnColor);
  return view;
}

void sideCellDefaultView::build(const std::optional<std::string>& imageName,
                                const std::optional<std::string>& mainDescribe,
                                const std::optional<std::string>& describe,
                                const std::optional<std::string>& goNextBtnText, const UIColor& btnColor) {
  namespace d = side_cell_default_view_detail;
  // Takes the width once for all elements. At 320 the picture starts at (320 - 85) / 2 = 117.5 and
  // the button at (320 - 145) / 2 = 87.5.
  const CGFloat width = frame().size.width;
  defaultImage_ = std::make_shared<UIImageView>(
      CGRectMake((width - d::kImageSide) / 2, d::kImageTop, d::kImageSide, d::kImageSide));
  // With no name the image view stays empty and hidden, but it is still created, so defaultImage()
  // is not null after build().
  if (imageName) defaultImage_->setImage(UIImage::imageNamed(*imageName));
  defaultImage_->setHidden(!imageName.has_value());
  addSubview(defaultImage_);

  mainDescribe_ = d::centredLabel(CGRectMake(0, d::kMainTop, width, d::kTextHeight), mainDescribe,
                                  UIColor::colorWithRGB255(51, 51, 51, 1), 14);
  addSubview(mainDescribe_);
  describe_ = d::centredLabel(CGRectMake(0, d::kDetailTop, width, d::kTextHeight), describe,
                              UIColor::colorWithRGB255(102, 102, 102, 1), 12);
  addSubview(describe_);

  goNextBtn_ = UIButton::buttonWithType(UIButtonTypeCustom);
  goNextBtn_->setFrame(CGRectMake((width - d::kButtonWidth) / 2, d::kButtonTop, d::kButtonWidth, d::kButtonHeight));
  goNextBtn_->setBackgroundColor(UIColor::clearColor());
  goNextBtn_->layer().setBorderWidth(1);
  // One colour serves both the outline and the title, so the button reads as a single outlined
  // shape over the clear background.
  goNextBtn_->layer().setBorderColor(btnColor);
  goNextBtn_->layer().setCornerRadius(1.5);
  goNextBtn_->setTitle(goNextBtnText.value_or(""), UIControlStateNormal);
  goNextBtn_->setTitleColor(btnColor, UIControlStateNormal);
  if (goNextBtn_->titleLabel()) goNextBtn_->titleLabel()->setFont(getDefaultFontWithSize(14));
  // A hidden view gets no touches in UIKit, so the target added below cannot fire for an absent
  // button.
  goNextBtn_->setHidden(!goNextBtnText.has_value());
  goNextBtn_->addTarget(std::static_pointer_cast<sideCellDefaultView>(shared_from_this()),
                        &sideCellDefaultView::clickBtn, UIControlEventTouchUpInside);
  addSubview(goNextBtn_);
}

void sideCellDefaultView::clickBtn(UIControl&, UIEvent*) {
  // The lock yields null when no delegate was set or it has been destroyed, and the tap is then
  // dropped.
  if (const auto receiver = delegate_.lock()) receiver->PressdBtnInDefaultView();
}
