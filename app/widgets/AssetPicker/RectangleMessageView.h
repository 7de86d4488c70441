#pragma once

#include "app/widgets/MessageCenterView.h"

// The photo picker's message box: the hint box of the screens (MessageCenterView)
// under the picker's name, with the same operations and styles. The grid owns two:
// the selection-limit message and the progress of saving a camera shot.
class RectangleMessageView : public MessageCenterView {
 public:
  explicit RectangleMessageView(CGRect frame) : MessageCenterView(frame) {}
};
