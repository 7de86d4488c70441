/*
 * Brings the box to the front, opaque and spinning, when publishing starts, then swaps in the
 * outcome text and starts the fade when it ends.
 */
#include "app/group/screens/composer/TopicPublishHint.h"

#include "app/widgets/MessageCenterView.h"
#include "platform/ui/UIView.h"

namespace TopicPublishHint {

void show(UIView& parent, MessageCenterView& box, const std::string& text) {
  parent.bringSubviewToFront(&box);
  box.setAlpha(1);
  box.setMessage(text);
  box.setShowIndicator(true);
  box.show();
}

void finish(MessageCenterView& box, const std::string& text) {
  box.updateMessage(text);
  box.fadeOutAfter();
}

}  // namespace TopicPublishHint
