/*
 * Keeps the device's orientation and proximity state and announces changes to either. A new
 * orientation is stored first, then offered to the view controllers, then posted. Both proximity
 * setters go through one function that compares the visible state before and after, so a notice
 * goes out only when that state differs.
 */
#include "platform/ui/UIDevice.h"

#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UIViewController.h"

// The landscape cases cross over: a device in landscape left needs the interface in landscape
// right to stand upright.
UIInterfaceOrientation UIInterfaceOrientationForDeviceOrientation(UIDeviceOrientation o) {
  switch (o) {
    case UIDeviceOrientationPortrait: return UIInterfaceOrientationPortrait;
    case UIDeviceOrientationPortraitUpsideDown: return UIInterfaceOrientationPortraitUpsideDown;
    case UIDeviceOrientationLandscapeLeft: return UIInterfaceOrientationLandscapeRight;
    case UIDeviceOrientationLandscapeRight: return UIInterfaceOrientationLandscapeLeft;
    default: return UIInterfaceOrientationUnknown;
  }
}

UIDevice& UIDevice::currentDevice() {
  static UIDevice device;
  return device;
}

void UIDevice::setOrientation(UIDeviceOrientation orientation) {
  if (orientation == orientation_) return;
  orientation_ = orientation;
  UIViewController::attemptRotationToDeviceOrientation();
  if (isGeneratingDeviceOrientationNotifications()) {
    NSNotificationCenter::defaultCenter().postNotificationName(kOrientationDidChangeNotification, this);
  }
}

// Walks portrait, landscape left, upside down, landscape right and back to portrait. turnedRight
// walks the same ring backwards, so each undoes the other for these four.
UIDeviceOrientation UIDevice::turnedLeft(UIDeviceOrientation o) {
  switch (o) {
    case UIDeviceOrientationLandscapeLeft: return UIDeviceOrientationPortraitUpsideDown;
    case UIDeviceOrientationPortraitUpsideDown: return UIDeviceOrientationLandscapeRight;
    case UIDeviceOrientationLandscapeRight: return UIDeviceOrientationPortrait;
    default: return UIDeviceOrientationLandscapeLeft;
  }
}

UIDeviceOrientation UIDevice::turnedRight(UIDeviceOrientation o) {
  switch (o) {
    case UIDeviceOrientationLandscapeRight: return UIDeviceOrientationPortraitUpsideDown;
    case UIDeviceOrientationPortraitUpsideDown: return UIDeviceOrientationLandscapeLeft;
    case UIDeviceOrientationLandscapeLeft: return UIDeviceOrientationPortrait;
    default: return UIDeviceOrientationLandscapeRight;
  }
}

void UIDevice::setProximityMonitoringEnabled(bool enabled) { changeProximity(enabled, sensedNear_); }

void UIDevice::setSensedProximity(bool near) { changeProximity(proximityMonitoring_, near); }

// A near reading reported while monitoring is off is stored without a notice; enabling monitoring
// later turns proximityState from false to true and posts then.
void UIDevice::changeProximity(bool monitoring, bool sensedNear) {
  const bool before = proximityState();
  proximityMonitoring_ = monitoring;
  sensedNear_ = sensedNear;
  if (proximityState() != before) {
    NSNotificationCenter::defaultCenter().postNotificationName(kProximityStateDidChangeNotification, this);
  }
}

// Assigns the fields directly, so no rotation is attempted and no notice is posted.
void UIDevice::reset() {
  orientation_ = UIDeviceOrientationPortrait;
  generators_ = 1;
  proximityMonitoring_ = false;
  sensedNear_ = false;
}
