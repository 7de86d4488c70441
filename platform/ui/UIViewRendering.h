#pragma once

#include <memory>
#include <string>

#include "platform/core/CGGeometry.h"
#include "platform/ui/UIViewContentGeometry.h"

class CGContext;
class UIImage;
class UIView;

// Draws a view and its subviews as they look now: presentation values of running
// animations and transitions, alpha, hidden, clipping, corner radius, border, shadow,
// masks, transforms, drawRect output, layer contents and layers without a view.
// Pending layout and drawing passes run first.
//
// The view's own position and transform are left out: the snapshot shows its bounds.
std::shared_ptr<UIImage> UIViewSnapshot(UIView& view, CGFloat scale = 0);  // 0: the screen's scale
bool UIViewWriteSnapshotPNG(UIView& view, const std::string& path, CGFloat scale = 0);
// Into a context at its current transform, with the view at its bounds' origin.
void UIViewRenderInContext(UIView& view, CGContext& context);
