#pragma once

// Private to platform/ui: what the layer classes need of the renderer.

#include <memory>

class CALayer;
class UIImage;

namespace ui_internal {

// A picture of what a layer shows now within its bounds, at the screen's scale: its
// content and sublayers, without its own geometry, opacity and shadow (the "before"
// of a CATransition). Pending drawing of the views inside runs first. nullptr for an
// empty layer.
std::shared_ptr<UIImage> snapshotLayerContent(CALayer& layer);

}  // namespace ui_internal
