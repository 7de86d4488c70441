#pragma once

#include <memory>
#include <string>

#include "platform/ui/CGGeometry.h"
#include "platform/ui/UIColor.h"

class UILabel;
class UIView;

// What the two about screens draw alike.
namespace AboutParts {

// A clear label of `text` in the app font.
std::shared_ptr<UILabel> label(CGRect frame, const std::string& text, CGFloat size, const UIColor& color);
// A grey line.
std::shared_ptr<UIView> line(CGRect frame);

}  // namespace AboutParts
