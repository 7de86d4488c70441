/*
 * Ties a picture load to a view by storing a shared pointer to it under the slot's name. That
 * stored pointer is the only lasting owner: replacing or clearing it destroys the load, whose
 * destructor cancels the operation, and the completion notices this through a weak pointer.
 */
#include "platform/kits/WebImageViewLoad.h"

#include <any>

#include "platform/kits/ImageCache.h"
#include "platform/kits/WebImageManager.h"
#include "platform/ui/UIView.h"

namespace web_image_view_load {

using Holder = std::shared_ptr<WebImageViewLoad>;

// Null when the slot is empty or holds a value of another type, since the pointer form of any_cast
// does not throw.
const Holder* holderOf(const UIView& view, const std::string& slot) {
  const std::any* value = view.associatedValue(slot);
  return value ? std::any_cast<Holder>(value) : nullptr;
}

}  // namespace web_image_view_load

WebImageViewLoad::~WebImageViewLoad() {
  if (operation_) operation_->cancel();
}

void WebImageViewLoad::start(UIView& view, const std::string& slot, const std::string& url,
                             const UIImagePtr& placeholder, unsigned options, WebImageCompletion completion,
                             Show show, std::optional<WebImageLogin> login) {
  WebImageManager& manager = WebImageManager::shared();
  UIImagePtr cached =
      url.empty() ? nullptr : manager.imageCache().imageFromMemoryForKey(WebImageManager::cacheKeyForURL(url));
  show(cached ? cached : placeholder);

  auto load = std::make_shared<WebImageViewLoad>(url);
  // The operation keeps the completion, so a strong pointer in it would form a cycle and the load
  // would outlive its slot.
  std::weak_ptr<WebImageViewLoad> current = load;
  load->operation_ = manager.downloadImage(
      url, options,
      [current, show = std::move(show), completion = std::move(completion)](const WebImageResult& result) {
        if (current.expired()) return;
        // A result without an image leaves what is already shown in place.
        if (result.image) show(result.image);
        if (completion) completion(result);
      },
      std::move(login));
  // Replacing the slot's earlier load cancels it only now, so that a view given
  // the address it is loading already keeps the transfer going.
  view.setAssociatedValue(slot, load);
}

void WebImageViewLoad::cancel(UIView& view, const std::string& slot) {
  if (web_image_view_load::holderOf(view, slot)) view.setAssociatedValue(slot, std::any());
}

std::string WebImageViewLoad::url(const UIView& view, const std::string& slot) {
  const auto* holder = web_image_view_load::holderOf(view, slot);
  return holder && *holder ? (*holder)->url_ : std::string();
}
