#pragma once

#include <memory>
#include <string>
#include <vector>

class UITouch;
class UIEvent;

using UITouchSet = std::vector<std::shared_ptr<UITouch>>;

// Something that takes part in the responder chain: views, windows, the application
// and (in the controller layer) view controllers. Touches a responder does not
// handle go on to its next responder.
class UIResponder : public std::enable_shared_from_this<UIResponder> {
 public:
  virtual ~UIResponder();

  virtual UIResponder* nextResponder() const { return nullptr; }

  virtual bool canBecomeFirstResponder() const { return false; }
  virtual bool becomeFirstResponder();
  virtual bool canResignFirstResponder() const { return true; }
  virtual bool resignFirstResponder();
  bool isFirstResponder() const;
  // The process's current first responder, or nullptr.
  static UIResponder* currentFirstResponder();

  virtual void touchesBegan(const UITouchSet& touches, UIEvent* event);
  virtual void touchesMoved(const UITouchSet& touches, UIEvent* event);
  virtual void touchesEnded(const UITouchSet& touches, UIEvent* event);
  virtual void touchesCancelled(const UITouchSet& touches, UIEvent* event);
  // Media commands while the application receives them (UIApplication::
  // beginReceivingRemoteControlEvents); unhandled ones go to the next responder.
  virtual void remoteControlReceivedWithEvent(UIEvent* event);

  // Edit-menu actions ("copy:", "delete:", ...): the shared menu shows an item only
  // when the first responder answers true.
  virtual bool canPerformAction(const std::string& action, const void* sender) const;
  // Performs such an action; false when no responder on the chain handles it.
  virtual bool performAction(const std::string& action, const void* sender);
};
