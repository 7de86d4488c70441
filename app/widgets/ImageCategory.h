#pragma once

#include "platform/ui/CGContext.h"
#include "platform/ui/UIImage.h"

// The image extension of the client: scaling, cropping and the square pictures that
// uploads send. Every function leaves its argument untouched and may run on any thread.

// A new image of exactly `size` points at scale 1 with `image` drawn into it, the
// aspect not kept; nullptr unless 0 < width <= 5000 and 0 < height <= 8000. The
// drawing runs under one process-wide lock.
UIImagePtr scaleToSize(const UIImage& image, CGSize size);
// The same with a resampling quality (kCGInterpolationLow for a quick halving).
UIImagePtr scaleToSize(const UIImage& image, CGSize size, CGInterpolationQuality quality);
// The part of the image's bitmap inside `pixelRect` (clipped to the bitmap), at
// scale 1; nullptr when nothing of the bitmap lies inside.
UIImagePtr imageWithCropRect(const UIImage& image, CGRect pixelRect);
// The centred square of the image, scaled down to `maxWidth` or up to `minSide`
// when it lies outside those sides; the image itself when it is a square in range.
UIImagePtr getSquareImage(const UIImagePtr& image, double minSide, double maxWidth);
// getSquareImage(image, 180, 1024): what photos are turned into before upload.
UIImagePtr getSuitableImage(const UIImagePtr& image);
