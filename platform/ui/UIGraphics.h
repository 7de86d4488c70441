#pragma once

#include <memory>

#include "platform/core/CGGeometry.h"

class CGContext;
class UIImage;

// The stack of current drawing contexts: a view's drawRect draws into the top one;
// bitmap image contexts push and pop their own.
CGContext* UIGraphicsGetCurrentContext();
void UIGraphicsPushContext(CGContext& context);
void UIGraphicsPopContext();

// A bitmap context of `size` points at `scale` (0: the main screen's scale).
void UIGraphicsBeginImageContext(CGSize size);
void UIGraphicsBeginImageContextWithOptions(CGSize size, bool opaque, CGFloat scale);
// A snapshot of the current image context, nullptr when the top context is not one.
std::shared_ptr<UIImage> UIGraphicsGetImageFromCurrentImageContext();
void UIGraphicsEndImageContext();
// Both at once for a context drawn once: the image takes the context's bitmap over
// instead of a copy. nullptr, and nothing ended, when the top context is no image context.
std::shared_ptr<UIImage> UIGraphicsTakeImageAndEndImageContext();
