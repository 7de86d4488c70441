/*
 * Walks the responder chain from the origin itself to the first ChatEventHandler, which alone gets
 * the event; with none, it is dropped.
 */
#include "app/chat/screens/rows/ChatRouter.h"

#include "platform/ui/UIResponder.h"

void routerEventWithName(UIResponder& origin, const ChatRowEvent& event) {
  for (UIResponder* responder = &origin; responder; responder = responder->nextResponder()) {
    if (auto* handler = dynamic_cast<ChatEventHandler*>(responder)) {
      handler->routerEventWithName(event);
      return;
    }
  }
}
