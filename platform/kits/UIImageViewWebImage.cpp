#include "platform/kits/UIImageViewWebImage.h"

#include "platform/kits/WebImageViewLoad.h"
#include "platform/ui/UIImageView.h"

namespace ui_image_view_web_image {
constexpr const char* kSlot = "WebImage.image";
}  // namespace ui_image_view_web_image

void setImageWithURL(UIImageView& view, const std::string& url, UIImagePtr placeholder, unsigned options,
                     WebImageCompletion completion, std::optional<WebImageLogin> login) {
  UIImageView* target = &view;  // the load goes with the view, so the view outlives every call
  WebImageViewLoad::start(
      view, ui_image_view_web_image::kSlot, url, placeholder, options, std::move(completion),
      [target](const UIImagePtr& image) { target->setImage(image); }, std::move(login));
}

void cancelImageLoad(UIImageView& view) { WebImageViewLoad::cancel(view, ui_image_view_web_image::kSlot); }

std::string imageURL(const UIImageView& view) { return WebImageViewLoad::url(view, ui_image_view_web_image::kSlot); }
