/*
 * Forwards label building to ScreenParts and hands out one shared grey, which is built on the
 * first call and kept until the program ends.
 */
#include "app/contest/screens/ContestLabels.h"

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/widgets/ScreenParts.h"
#include "platform/ui/UILabel.h"

namespace ContestLabels {

std::shared_ptr<UILabel> label(CGRect frame, const std::string& text, CGFloat fontSize, const UIColor& colour) {
  return ScreenParts::label(frame, text, fontSize, colour);
}

const UIColor& greyText() {
  static const UIColor colour = UIColor::colorWithWhite(0.4, 1);
  return colour;
}

}  // namespace ContestLabels
