#include "platform/kits/UIButtonWebImage.h"

#include "platform/kits/WebImageViewLoad.h"
#include "platform/ui/UIButton.h"

namespace ui_button_web_image {

std::string imageSlot(unsigned state) { return "WebImage.image." + std::to_string(state); }
std::string backgroundSlot(unsigned state) { return "WebImage.background." + std::to_string(state); }

}  // namespace ui_button_web_image

void setImageWithURL(UIButton& button, const std::string& url, unsigned state, UIImagePtr placeholder,
                     unsigned options, WebImageCompletion completion) {
  UIButton* target = &button;  // the load goes with the button
  WebImageViewLoad::start(button, ui_button_web_image::imageSlot(state), url, placeholder, options,
                          std::move(completion),
                          [target, state](const UIImagePtr& image) { target->setImage(image, state); });
}

void setBackgroundImageWithURL(UIButton& button, const std::string& url, unsigned state, UIImagePtr placeholder,
                               unsigned options, WebImageCompletion completion) {
  UIButton* target = &button;
  WebImageViewLoad::start(button, ui_button_web_image::backgroundSlot(state), url, placeholder, options,
                          std::move(completion),
                          [target, state](const UIImagePtr& image) { target->setBackgroundImage(image, state); });
}

void cancelImageLoad(UIButton& button, unsigned state) {
  WebImageViewLoad::cancel(button, ui_button_web_image::imageSlot(state));
}

void cancelBackgroundImageLoad(UIButton& button, unsigned state) {
  WebImageViewLoad::cancel(button, ui_button_web_image::backgroundSlot(state));
}

std::string imageURL(const UIButton& button, unsigned state) {
  return WebImageViewLoad::url(button, ui_button_web_image::imageSlot(state));
}

std::string backgroundImageURL(const UIButton& button, unsigned state) {
  return WebImageViewLoad::url(button, ui_button_web_image::backgroundSlot(state));
}
