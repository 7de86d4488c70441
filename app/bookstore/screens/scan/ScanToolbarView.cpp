/*
 * Turns the places from `scanToolbarButtons` into real buttons. `create` makes the bar and calls
 * `build`, which works through the places in order, dresses each button by its tag and stores it
 * in `buttons_`; a bar made by the constructor alone has none. `button` and `setTitle` then look
 * buttons up in that list by tag.
 */
#include "app/bookstore/screens/scan/ScanToolbarView.h"

#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"

namespace {

struct ButtonLook {
  const char* title;
  const char* image;
};

ButtonLook lookOf(long tag) {
  switch (tag) {
    case ScanToolbarButton::kInput: return {"手动输入", "scanner_input_button.png"};
    case ScanToolbarButton::kTorch: return {"闪光灯", "scanner_flash_button_image.png"};
    case ScanToolbarButton::kAlbum: return {"相 册", "scanner_photograph_album.png"};
    // Takes `kCancel` and any tag not named above.
    default: return {"取 消", "scanner_cancel_button.png"};
  }
}

// The image above the title, `gap` points between them, both centred.
void centerButtonImageAndTitle(UIButton& button, CGFloat gap) {
  const UIImagePtr image = button.currentImage();
  const CGSize imageSize = image ? image->size() : CGSizeMake(0, 0);
  const UIFontPtr font = button.titleLabel()->font();
  const CGFloat titleHeight = font ? font->lineHeight() : 14;
  const CGFloat titleWidth = button.titleLabel()->sizeThatFits(CGSizeMake(1000, 1000)).width;
  // The insets undo the side-by-side layout with the image left of the title. With a 24 by 24
  // image, a title 42 wide and 17 high and a gap of 2, the image gets top -19 and right -42, the
  // title left -24 and bottom -26. Centring halves these, so the image moves 21 right and the
  // title 12 left, and their centres meet.
  button.setImageEdgeInsets(UIEdgeInsetsMake(-(titleHeight + gap), 0, 0, -titleWidth));
  button.setTitleEdgeInsets(UIEdgeInsetsMake(0, -imageSize.width, -(imageSize.height + gap), 0));
}

}  // namespace

ScanToolbarView::ScanToolbarView(CGRect frame) : UIView(frame) {}

std::shared_ptr<ScanToolbarView> ScanToolbarView::create(CGRect frame, const ScanToolbarOptions& options,
                                                         Actions actions) {
  auto bar = std::make_shared<ScanToolbarView>(frame);
  bar->build(options, std::move(actions));
  return bar;
}

void ScanToolbarView::build(const ScanToolbarOptions& options, Actions actions) {
  setBackgroundColor(UIColor::blackColor());
  setAlpha(0.8);
  setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleTopMargin);
  for (const ScanToolbarButton& place : scanToolbarButtons(bounds().size.width, options)) {
    const ButtonLook look = lookOf(place.tag);
    auto button = std::make_shared<UIButton>(CGRectMake(place.x, 10, place.width, 60));
    button->setTag(place.tag);
    button->setBackgroundColor(UIColor::clearColor());
    button->setTitle(std::string(look.title), UIControlStateNormal);
    button->setTitleColor(UIColor::whiteColor(), UIControlStateNormal);
    button->titleLabel()->setFont(UIFont::systemFontOfSize(14));
    button->setImage(UIImage::imageNamed(look.image), UIControlStateNormal);
    // Comes after the title, font and image are set, since it measures all three.
    centerButtonImageAndTitle(*button, 2);
    // Copied out of `actions`, so the handler owns its action after `build` returns. An empty one
    // makes the tap do nothing.
    std::function<void()> action = place.tag == ScanToolbarButton::kInput   ? actions.input
                                   : place.tag == ScanToolbarButton::kTorch ? actions.torch
                                   : place.tag == ScanToolbarButton::kAlbum ? actions.album
                                                                            : actions.cancel;
    button->addTarget([action = std::move(action)](UIControl&, UIEvent*) {
      if (action) action();
    }, UIControlEventTouchUpInside);
    addSubview(button);
    buttons_.push_back(button);
  }
}

void ScanToolbarView::setTitle(long tag, const std::string& title) {
  UIButton* target = button(tag);
  if (!target) return;
  target->setTitle(title, UIControlStateNormal);
  // The insets depend on the title's width, so the new title must be set first and the insets
  // worked out again.
  centerButtonImageAndTitle(*target, 2);
}

UIButton* ScanToolbarView::button(long tag) const {
  for (const auto& button : buttons_)
    if (button->tag() == tag) return button.get();
  return nullptr;
}
