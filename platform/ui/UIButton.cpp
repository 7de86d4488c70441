/*
 * Shows a background, an image and a title whose contents depend on the control's state. The
 * per-state setters change one map and call refresh, which looks up the values for the present
 * state, loads them into the three views and asks for layout; state and tint changes take the same
 * path. Layout passes the content rect through the overridable rect methods, where image and title
 * measure each other to sit side by side. Hit tests first go to a hook shared by all buttons, when
 * one is set.
 */
#include "platform/ui/UIButton.h"

#include <cmath>

#include "platform/ui/UIGraphics.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"

namespace {

// The pressed look of a picture without its own highlighted one: darker by a third.
UIImagePtr darkened(const UIImagePtr& image) {
  if (!image) return nullptr;
  CGSize size = image->size();
  UIGraphicsBeginImageContextWithOptions(size, false, image->scale());
  CGContext* c = UIGraphicsGetCurrentContext();
  image->drawInContext(*c, {{0, 0}, size});
  // Source-atop paints only where the picture already has coverage, so clear areas stay clear and
  // the outline is kept. A channel of 200 under the 33% black comes out at about 134.
  c->setBlendMode(kCGBlendModeSourceAtop);
  c->setFillColor(UIColor::colorWithWhite(0, 0.33));
  c->fillRect({{0, 0}, size});
  auto out = UIGraphicsGetImageFromCurrentImageContext();
  UIGraphicsEndImageContext();
  // The drawn copy is a new plain image, so the cap insets are put on it again; without them a
  // stretched background would distort its corners while pressed.
  if (out && image->isResizable()) return out->resizableImageWithCapInsets(image->capInsets(), image->resizingMode());
  return out;
}

UIButton::HitTestOverride& hitTestOverride() {
  // Built on the first call, so a hook set while other static objects are still being constructed
  // finds it ready.
  static UIButton::HitTestOverride hook;
  return hook;
}
}  // namespace

void UIButton::setHitTestOverride(HitTestOverride hook) { hitTestOverride() = std::move(hook); }

UIButton::UIButton() : UIButton(CGRectZero) {}

UIButton::UIButton(CGRect frame)
    : UIControl(frame),
      backgroundView_(std::make_shared<UIImageView>()),
      imageView_(std::make_shared<UIImageView>()),
      titleLabel_(std::make_shared<UILabel>()) {
  setOpaque(false);
  titleLabel_->setFont(UIFont::systemFontOfSize(UIFont::buttonFontSize()));
  titleLabel_->setLineBreakMode(NSLineBreakByTruncatingMiddle);
  titleLabel_->setTextAlignment(NSTextAlignmentCenter);
  backgroundView_->setHidden(true);
  imageView_->setHidden(true);
  titleLabel_->setHidden(true);
}

std::shared_ptr<UIButton> UIButton::buttonWithType(UIButtonType type) {
  auto b = std::make_shared<UIButton>();
  // The type has to be set before refresh, which picks the default title color by it. The views
  // are added back to front.
  b->type_ = type;
  if (type != UIButtonTypeCustom) b->titleLabel_->setFont(UIFont::systemFontOfSize(15));
  b->addSubview(b->backgroundView_);
  b->addSubview(b->imageView_);
  b->addSubview(b->titleLabel_);
  b->refresh();
  return b;
}

// Tries the exact state, then highlighted, selected, disabled and normal on their own. For
// highlighted plus selected, with values for selected and normal only, the selected one is
// returned. ~0u fills the place of a flag that is not set, as a key under which no value is
// expected.
template <class T>
std::optional<T> UIButton::lookup(const std::map<unsigned, T>& values, unsigned state) {
  for (unsigned s : {state, state & UIControlStateHighlighted ? unsigned(UIControlStateHighlighted) : ~0u,
                     state & UIControlStateSelected ? unsigned(UIControlStateSelected) : ~0u,
                     state & UIControlStateDisabled ? unsigned(UIControlStateDisabled) : ~0u,
                     unsigned(UIControlStateNormal)}) {
    if (auto it = values.find(s); it != values.end()) return it->second;
  }
  return std::nullopt;
}

void UIButton::setTitle(const std::optional<std::string>& t, unsigned state) {
  // Passing nothing removes the entry, so the state falls back to another one. An empty string is
  // a value of its own: it stops the fallback and hides the title.
  if (t) titles_[state] = *t; else titles_.erase(state);
  refresh();
}
std::optional<std::string> UIButton::titleForState(unsigned state) const { return lookup(titles_, state); }
std::string UIButton::currentTitle() const {
  // An attributed title wins over a plain one even when it is found only by fallback, so a plain
  // highlighted title is not used while an attributed normal one exists.
  if (auto a = attributedTitleForState(this->state())) return a->string();
  return titleForState(this->state()).value_or("");
}

void UIButton::setTitleColor(const std::optional<UIColor>& c, unsigned state) {
  if (c) titleColors_[state] = *c; else titleColors_.erase(state);
  refresh();
}
std::optional<UIColor> UIButton::titleColorForState(unsigned state) const { return lookup(titleColors_, state); }

UIColor UIButton::currentTitleColor() const {
  unsigned s = state();
  // A color set by the caller is used as it stands; the dimming and greying below apply only to
  // the tint default.
  if (auto c = titleColorForState(s)) return *c;
  if (type_ == UIButtonTypeCustom) return UIColor::whiteColor();
  // System buttons take the tint, dimmed while pressed and grey while disabled.
  UIColor tint = tintColor().value_or(UIColor::systemBlueColor());
  if (s & UIControlStateDisabled) return UIColor::colorWithWhite(0.5, 0.6);
  if (s & UIControlStateHighlighted) return tint.colorWithAlphaComponent(0.2);
  return tint;
}

void UIButton::setTitleShadowColor(const std::optional<UIColor>& c, unsigned state) {
  if (c) shadowColors_[state] = *c; else shadowColors_.erase(state);
  refresh();
}
std::optional<UIColor> UIButton::titleShadowColorForState(unsigned state) const { return lookup(shadowColors_, state); }

void UIButton::setAttributedTitle(const std::optional<NSAttributedString>& t, unsigned state) {
  if (t) attributedTitles_[state] = *t; else attributedTitles_.erase(state);
  refresh();
}
std::optional<NSAttributedString> UIButton::attributedTitleForState(unsigned state) const {
  return lookup(attributedTitles_, state);
}

void UIButton::setImage(UIImagePtr image, unsigned state) {
  if (image) images_[state] = std::move(image); else images_.erase(state);
  refresh();
}
UIImagePtr UIButton::imageForState(unsigned state) const { return lookup(images_, state).value_or(nullptr); }
UIImagePtr UIButton::currentImage() const { return imageForState(state()); }

void UIButton::setBackgroundImage(UIImagePtr image, unsigned state) {
  if (image) backgrounds_[state] = std::move(image); else backgrounds_.erase(state);
  refresh();
}
UIImagePtr UIButton::backgroundImageForState(unsigned state) const { return lookup(backgrounds_, state).value_or(nullptr); }
UIImagePtr UIButton::currentBackgroundImage() const { return backgroundImageForState(state()); }

void UIButton::refresh() {
  // A button made with the plain constructor adds its parts on first use.
  if (!titleLabel_->superview()) {
    addSubview(backgroundView_);
    addSubview(imageView_);
    addSubview(titleLabel_);
  }
  unsigned s = state();
  if (auto a = attributedTitleForState(s)) {
    titleLabel_->setAttributedText(*a);
  } else {
    titleLabel_->setText(titleForState(s).value_or(""));
    titleLabel_->setTextColor(currentTitleColor());
  }
  titleLabel_->setShadowColor(titleShadowColorForState(s));
  // The label's own text is tested, so this has to follow the lines that load it, and it covers
  // plain and attributed titles alike.
  titleLabel_->setHidden(titleLabel_->text().empty());
  auto image = currentImage();
  bool darken = (s & UIControlStateHighlighted) && adjustsImageWhenHighlighted_;
  // A picture set for exactly the highlighted state is shown unchanged, while one found by
  // fallback is darkened. The dark copy is drawn anew at each refresh during a press.
  imageView_->setImage(darken && !images_.count(UIControlStateHighlighted) ? darkened(image) : image);
  imageView_->setHidden(!image);
  imageView_->setAlpha((s & UIControlStateDisabled) && adjustsImageWhenDisabled_ ? 0.5 : 1);
  auto background = currentBackgroundImage();
  backgroundView_->setImage(darken && !backgrounds_.count(UIControlStateHighlighted) ? darkened(background) : background);
  backgroundView_->setHidden(!background);
  setNeedsLayout();
}

CGSize UIButton::titleSize() const {
  // Measures what the label holds now, not the title maps, so the result follows the last refresh.
  if (titleLabel_->text().empty()) return {};
  return titleLabel_->sizeThatFits({0, 0});
}

CGSize UIButton::imageSize() const {
  auto image = currentImage();
  return image ? image->size() : CGSize{};
}

CGRect UIButton::contentRectForBounds(CGRect b) const { return UIEdgeInsetsInsetRect(b, contentInsets_); }

namespace {
CGFloat alignX(UIControlContentHorizontalAlignment a, CGRect area, CGFloat total) {
  switch (a) {
    case UIControlContentHorizontalAlignmentLeft: return area.origin.x;
    case UIControlContentHorizontalAlignmentRight: return CGRectGetMaxX(area) - total;
    // Center and fill both land here, so for an image fill means centred; the title handles
    // horizontal fill itself.
    default: return area.origin.x + (area.size.width - total) / 2;
  }
}
CGRect alignY(UIControlContentVerticalAlignment a, CGRect area, CGFloat x, CGSize s) {
  switch (a) {
    case UIControlContentVerticalAlignmentTop: return {{x, area.origin.y}, s};
    case UIControlContentVerticalAlignmentBottom: return {{x, CGRectGetMaxY(area) - s.height}, s};
    // Fill stretches the height to the area and leaves the width alone.
    case UIControlContentVerticalAlignmentFill: return {{x, area.origin.y}, {s.width, area.size.height}};
    default: return {{x, area.origin.y + (area.size.height - s.height) / 2}, s};
  }
}
}  // namespace

CGRect UIButton::imageRectForContentRect(CGRect content) const {
  CGSize image = imageSize();
  if (image.width <= 0) return {};
  CGRect area = UIEdgeInsetsInsetRect(content, imageInsets_);
  CGSize title = titleSize();
  // An image larger than the content area shrinks to it, and is placed by its shrunk
  // width (placed by its own, a head photo larger than its round button showed
  // only its left edge).
  image.width = std::min(image.width, std::max(0.0, area.size.width));
  image.height = std::min(image.height, std::max(0.0, area.size.height));
  // Image and title are aligned as one block. With a 20 wide image, a 30 wide title and a centred
  // 100 wide area the block is 50, so the image starts at 25 and the title, by the same sum in its
  // own method, at 45.
  CGFloat total = image.width + std::min(title.width, std::max(0.0, area.size.width - image.width));
  return alignY(contentVerticalAlignment(), area, alignX(contentHorizontalAlignment(), area, total), image);
}

CGRect UIButton::titleRectForContentRect(CGRect content) const {
  CGSize title = titleSize();
  if (title.width <= 0) return {};
  // Insets that cancel out shift the title without narrowing it: left 10 and right -10 move the
  // area by 10 and keep its width.
  CGRect area = UIEdgeInsetsInsetRect(content, titleInsets_);
  CGFloat imageWidth = imageSize().width;
  title.width = std::min(title.width, std::max(0.0, area.size.width - imageWidth));
  title.height = std::min(title.height, std::max(0.0, area.size.height));
  CGFloat total = imageWidth + title.width;
  if (contentHorizontalAlignment() == UIControlContentHorizontalAlignmentFill) {
    return alignY(contentVerticalAlignment(), area, area.origin.x + imageWidth,
                  {std::max(0.0, area.size.width - imageWidth), title.height});
  }
  return alignY(contentVerticalAlignment(), area, alignX(contentHorizontalAlignment(), area, total) + imageWidth, title);
}

void UIButton::layoutSubviews() {
  CGRect b = bounds();
  CGRect content = contentRectForBounds(b);
  backgroundView_->setFrame(backgroundRectForBounds(b));
  imageView_->setFrame(imageRectForContentRect(content));
  titleLabel_->setFrame(titleRectForContentRect(content));
}

CGSize UIButton::sizeThatFits(CGSize) const {
  CGSize t = titleSize(), i = imageSize();
  // The offered size is ignored, and so are the title and image insets; only the content insets
  // add room. A 60 by 20 title beside a 20 by 24 image with insets of 5 gives 90 by 34, which a
  // larger background image raises.
  CGSize s{t.width + i.width + contentInsets_.left + contentInsets_.right,
           std::max(t.height, i.height) + contentInsets_.top + contentInsets_.bottom};
  if (auto bg = currentBackgroundImage()) {
    s.width = std::max(s.width, bg->size().width);
    s.height = std::max(s.height, bg->size().height);
  }
  if (type_ != UIButtonTypeCustom) s.height = std::max(s.height, 30.0);
  return s;
}

UIView* UIButton::hitTest(CGPoint point, UIEvent* event) {
  // The hook replaces the whole test. One that wants the normal answer calls defaultHitTest, since
  // calling hitTest from inside it would come straight back here.
  if (auto& hook = hitTestOverride()) return hook(*this, point, event);
  return UIControl::hitTest(point, event);
}
