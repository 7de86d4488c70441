#pragma once

#include <optional>
#include <string>

#include "platform/kits/WebImageTypes.h"

class UIImageView;

// Fills an image view from an address through WebImageManager::shared(): the
// picture cached in memory for the address, else the placeholder, shows at once;
// what arrives replaces it, unless the view has been given another address
// since. A failure leaves the placeholder. `completion` runs on the main queue
// (also for errors), never after cancelImageLoad. `login` goes with the transfer
// to the picture's server. Main thread only.
void setImageWithURL(UIImageView& view, const std::string& url, UIImagePtr placeholder = nullptr,
                     unsigned options = 0, WebImageCompletion completion = {},
                     std::optional<WebImageLogin> login = std::nullopt);
// Stops the view's load (a reused cell); the picture shown stays.
void cancelImageLoad(UIImageView& view);
// The address the view was last given ("" when none or cancelled).
std::string imageURL(const UIImageView& view);
