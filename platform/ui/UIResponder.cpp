/*
 * Keeps one first responder for the whole process and passes touches, remote control events and
 * menu actions along nextResponder() until an override handles them. At the end of the chain
 * events are dropped and actions answer false.
 */
#include "platform/ui/UIResponder.h"

namespace {
// Held weakly, so a destroyed first responder reads as none instead of leaving a dangling pointer.
std::weak_ptr<UIResponder>& firstResponder() {
  static std::weak_ptr<UIResponder> current;
  return current;
}
}  // namespace

UIResponder::~UIResponder() = default;

UIResponder* UIResponder::currentFirstResponder() { return firstResponder().lock().get(); }

bool UIResponder::isFirstResponder() const { return currentFirstResponder() == this; }

bool UIResponder::becomeFirstResponder() {
  if (isFirstResponder()) return true;
  if (!canBecomeFirstResponder()) return false;
  // The current holder may refuse, and then nothing has changed. The local shared pointer keeps it
  // alive while it resigns.
  if (auto current = firstResponder().lock()) {
    if (!current->canResignFirstResponder()) return false;
    current->resignFirstResponder();
  }
  firstResponder() = weak_from_this();
  // An object not owned by a shared_ptr has an empty weak_from_this(), so it cannot take the role
  // and gets false.
  return !firstResponder().expired();
}

bool UIResponder::resignFirstResponder() {
  if (isFirstResponder()) firstResponder().reset();
  return true;
}

void UIResponder::touchesBegan(const UITouchSet& t, UIEvent* e) {
  if (auto* n = nextResponder()) n->touchesBegan(t, e);
}
void UIResponder::touchesMoved(const UITouchSet& t, UIEvent* e) {
  if (auto* n = nextResponder()) n->touchesMoved(t, e);
}
void UIResponder::touchesEnded(const UITouchSet& t, UIEvent* e) {
  if (auto* n = nextResponder()) n->touchesEnded(t, e);
}
void UIResponder::touchesCancelled(const UITouchSet& t, UIEvent* e) {
  if (auto* n = nextResponder()) n->touchesCancelled(t, e);
}

void UIResponder::remoteControlReceivedWithEvent(UIEvent* e) {
  if (auto* n = nextResponder()) n->remoteControlReceivedWithEvent(e);
}

bool UIResponder::canPerformAction(const std::string& action, const void* sender) const {
  if (auto* n = nextResponder()) return n->canPerformAction(action, sender);
  return false;
}

bool UIResponder::performAction(const std::string& action, const void* sender) {
  if (auto* n = nextResponder()) return n->performAction(action, sender);
  return false;
}
