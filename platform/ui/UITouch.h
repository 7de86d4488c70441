#pragma once

#include <memory>
#include <vector>

#include "platform/core/CGGeometry.h"
#include "platform/ui/UIResponder.h"

class UIView;
class UIWindow;
class UIGestureRecognizer;

enum UITouchPhase {
  UITouchPhaseBegan, UITouchPhaseMoved, UITouchPhaseStationary, UITouchPhaseEnded, UITouchPhaseCancelled,
};

// One finger on the screen from touch-down to lift-off. Locations are kept in the
// window and converted on request.
class UITouch {
 public:
  UITouchPhase phase() const { return phase_; }
  double timestamp() const { return timestamp_; }
  int tapCount() const { return tapCount_; }
  UIView* view() const;
  UIWindow* window() const;
  // nullptr: the window's coordinates.
  CGPoint locationInView(const UIView* view) const;
  CGPoint previousLocationInView(const UIView* view) const;
  const std::vector<std::weak_ptr<UIGestureRecognizer>>& gestureRecognizers() const { return recognizers_; }

  // Set by the event source (UITouchInjector) and the window's dispatch.
  void update(UITouchPhase phase, CGPoint windowLocation, double timestamp);
  void setTapCount(int n) { tapCount_ = n; }
  void setView(const std::shared_ptr<UIView>& view);
  void setWindow(const std::shared_ptr<UIWindow>& window);
  std::vector<std::weak_ptr<UIGestureRecognizer>>& mutableRecognizers() { return recognizers_; }
  CGPoint windowLocation() const { return location_; }

  // Dispatch state: the view no longer receives this touch (a recognizer took it).
  bool deliveryCancelled = false;
  bool viewSawBegin = false;
  bool viewSawEnd = false;

 private:
  UITouchPhase phase_ = UITouchPhaseBegan;
  double timestamp_ = 0;
  int tapCount_ = 1;
  CGPoint location_;
  CGPoint previous_;
  std::weak_ptr<UIView> view_;
  std::weak_ptr<UIWindow> window_;
  std::vector<std::weak_ptr<UIGestureRecognizer>> recognizers_;
};

enum UIEventType { UIEventTypeTouches, UIEventTypeMotion, UIEventTypeRemoteControl };
enum UIEventSubtype {
  UIEventSubtypeNone = 0,
  UIEventSubtypeRemoteControlPlay = 100,
  UIEventSubtypeRemoteControlPause = 101,
  UIEventSubtypeRemoteControlStop = 102,
  UIEventSubtypeRemoteControlTogglePlayPause = 103,
  UIEventSubtypeRemoteControlNextTrack = 104,
  UIEventSubtypeRemoteControlPreviousTrack = 105,
};

// The touches of one moment: every finger that is down, with the ones that changed.
class UIEvent {
 public:
  UIEvent(UITouchSet all, double timestamp) : all_(std::move(all)), timestamp_(timestamp) {}
  // A media command (lock screen, headset, media keys); it carries no touches.
  static UIEvent remoteControl(UIEventSubtype subtype, double timestamp) {
    UIEvent event({}, timestamp);
    event.type_ = UIEventTypeRemoteControl;
    event.subtype_ = subtype;
    return event;
  }
  UIEventType type() const { return type_; }
  UIEventSubtype subtype() const { return subtype_; }
  double timestamp() const { return timestamp_; }
  const UITouchSet& allTouches() const { return all_; }
  UITouchSet touchesForView(const UIView* view) const;
  UITouchSet touchesForGestureRecognizer(const UIGestureRecognizer* recognizer) const;

 private:
  UITouchSet all_;
  double timestamp_;
  UIEventType type_ = UIEventTypeTouches;
  UIEventSubtype subtype_ = UIEventSubtypeNone;
};
