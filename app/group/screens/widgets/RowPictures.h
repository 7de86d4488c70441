#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Json.h"

class ImagePreviewViewController;

// The pictures of a list's row, opened from one of them.
namespace RowPictures {

// The viewer of the row's pictures (their addresses in `images`) from `index`, with
// no delete button; none when there are no pictures.
std::shared_ptr<ImagePreviewViewController> viewer(const Json& images, int32_t index, bool zoom);
// The same for a topic page's rows, which hand their full-picture addresses as
// texts of address kind 1, always zoomable; none when `index` is not among them.
std::shared_ptr<ImagePreviewViewController> viewer(const std::vector<std::string>& addresses, int64_t index);

}  // namespace RowPictures
