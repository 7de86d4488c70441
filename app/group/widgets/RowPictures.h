#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/Json.h"

class ImagePreviewViewController;

// The pictures of a list's row, opened from one of them.
namespace RowPictures {

// The viewer of the row's pictures (their addresses in `images`) from `index`, with
// no delete button; none when there are no pictures.
std::shared_ptr<ImagePreviewViewController> viewer(const Json& images, int32_t index, bool zoom);

}  // namespace RowPictures
