#pragma once

#include <memory>
#include <string>

#include "platform/ui/UIColor.h"
#include "platform/core/CGGeometry.h"

class UILabel;

// The labels of the contest's submission form: the app font, a clear background.
namespace ContestLabels {

std::shared_ptr<UILabel> label(CGRect frame, const std::string& text, CGFloat fontSize, const UIColor& colour);
// The grey of the form's panels' texts.
const UIColor& greyText();

}  // namespace ContestLabels
