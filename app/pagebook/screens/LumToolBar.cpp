/*
 * Lays out a slider between two pictures on a toolbar and passes each drag on to a weakly held
 * delegate. Bars come from create, since the constructor alone leaves the slider without its
 * handler.
 */
#include "app/pagebook/screens/LumToolBar.h"

#include <cstdlib>

#include "app/pagebook/screens/ReaderGernalBar4iPhone.h"
#include "platform/core/DeviceProfile.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UISlider.h"

std::shared_ptr<LumToolBar> LumToolBar::create(CGRect frame) {
  auto bar = std::make_shared<LumToolBar>(frame);
  bar->wire();
  return bar;
}

LumToolBar::LumToolBar(CGRect frame) : UIToolbar(frame) {
  using Bar = ReaderGernalBar4iPhone;
  const CGFloat w = frame.size.width, h = frame.size.height;
  // atof stops at the second dot, so "6.1.3" reads as 6.1 and gets the picture background, while
  // "7.0" does not.
  if (std::atof(DeviceProfile::current().systemVersion.c_str()) < 7) {
    addSubview(Bar::makeBackground(bounds()));
  }
  auto low = std::make_shared<UIImageView>(CGRectMake(20, (h - 21) / 2, 21, 21));
  low->setImage(UIImage::imageNamed(Bar::kLowLightImage));
  addSubview(low);
  auto high = std::make_shared<UIImageView>(CGRectMake(w - 41, (h - 21) / 2, 21, 21));
  high->setImage(UIImage::imageNamed(Bar::kHighLightImage));
  high->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin);
  addSubview(high);
  // 61 is margin 20, picture 21 and gap 20. With a width of 320 the slider runs from 61 to 259 and
  // the right picture starts at 279.
  lumSlider_ = std::make_shared<UISlider>(CGRectMake(61, (h - 22) / 2, w - 122, 22));
  lumSlider_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  Bar::lookLikeReaderSlider(*lumSlider_);
  lumSlider_->setMinimumValue(Bar::kMinimumBrightness);
  lumSlider_->setMaximumValue(1);
  addSubview(lumSlider_);
}

void LumToolBar::wire() {
  std::weak_ptr<LumToolBar> weak = std::static_pointer_cast<LumToolBar>(sharedView());
  lumSlider_->addTarget(
      [weak](UIControl&, UIEvent*) {
        auto bar = weak.lock();
        if (!bar) return;
        // Stored before the call, so a delegate that asks for lumValue() already gets the new
        // value.
        bar->lumValue_ = bar->lumSlider_->value();
        if (auto delegate = bar->delegate_.lock()) delegate->lumChange(bar->lumValue_);
      },
      UIControlEventTouchDragInside);
}

void LumToolBar::setLumValue(float value) {
  lumSlider_->setValue(value);
  lumValue_ = value;
}
