#pragma once

#include <memory>

class UIButton;

// Small helpers of the bubble conversation: its send button and the animation
// option of a keyboard curve.
class BubbleMessagesView {
 public:
  // A plain button titled "发送" (localised when the bundle has it) in every state,
  // the app font at 14 points, grey title and 1-point grey border, fixed to the
  // right and bottom edges of its parent.
  static std::shared_ptr<UIButton> defaultSendButton();
  // A keyboard curve 0 to 3 as the matching animation-curve option; none otherwise.
  static int animationOptionsForCurve(int curve);
};
