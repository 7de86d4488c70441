#pragma once

#include <memory>

#include "app/epub/data/engine/SZImage.h"

// A picture at another size: shrunk by area averaging, enlarged by bilinear
// interpolation (other depths expanded to colour first); nothing when it cannot be
// scaled.
std::unique_ptr<SZImageBase> ScalePicture(const SZImageBase& source, int width, int height);
