#pragma once

#include "platform/ui/UIInterfaceOrientation.h"

// How the device is held. Face up, face down and unknown say nothing about which
// way the interface should stand.
enum UIDeviceOrientation {
  UIDeviceOrientationUnknown = 0,
  UIDeviceOrientationPortrait = 1,
  UIDeviceOrientationPortraitUpsideDown = 2,
  UIDeviceOrientationLandscapeLeft = 3,   // home button on the right
  UIDeviceOrientationLandscapeRight = 4,  // home button on the left
  UIDeviceOrientationFaceUp = 5,
  UIDeviceOrientationFaceDown = 6,
};
inline bool UIDeviceOrientationIsLandscape(UIDeviceOrientation o) {
  return o == UIDeviceOrientationLandscapeLeft || o == UIDeviceOrientationLandscapeRight;
}
inline bool UIDeviceOrientationIsPortrait(UIDeviceOrientation o) {
  return o == UIDeviceOrientationPortrait || o == UIDeviceOrientationPortraitUpsideDown;
}
inline bool UIDeviceOrientationIsValidInterfaceOrientation(UIDeviceOrientation o) {
  return UIDeviceOrientationIsPortrait(o) || UIDeviceOrientationIsLandscape(o);
}
// The interface orientation that stands upright for a device orientation (unknown
// for face up, face down and unknown).
UIInterfaceOrientation UIInterfaceOrientationForDeviceOrientation(UIDeviceOrientation o);

// The device as a whole. Its orientation is set by whatever stands for the motion
// sensor: tests, and the desktop window's turn keys. A change first turns the
// windows whose top screens allow it, then posts kOrientationDidChangeNotification.
// The interface holds a generation request of its own, as on the phone, so the
// notice comes whether or not a screen asked for it; begin and end calls nest.
class UIDevice {
 public:
  static constexpr const char* kOrientationDidChangeNotification = "UIDeviceOrientationDidChangeNotification";
  static constexpr const char* kProximityStateDidChangeNotification = "UIDeviceProximityStateDidChangeNotification";

  static UIDevice& currentDevice();

  UIDeviceOrientation orientation() const { return orientation_; }
  void setOrientation(UIDeviceOrientation orientation);
  // The next orientation a quarter turn anticlockwise (towards landscape left) or
  // clockwise; face up, face down and unknown turn as portrait would.
  static UIDeviceOrientation turnedLeft(UIDeviceOrientation o);
  static UIDeviceOrientation turnedRight(UIDeviceOrientation o);

  void beginGeneratingDeviceOrientationNotifications() { ++generators_; }
  void endGeneratingDeviceOrientationNotifications() { if (generators_ > 0) --generators_; }
  bool isGeneratingDeviceOrientationNotifications() const { return generators_ > 0; }

  // The proximity sensor, on only while monitoring is enabled: then
  // proximityState says whether the device is close to the user's face (a call
  // held to the ear), and every change posts kProximityStateDidChangeNotification.
  // Off, the state reads false; turning it off while near is a change too.
  // Whatever stands for the sensor (tests) reports with setSensedProximity.
  bool proximityMonitoringEnabled() const { return proximityMonitoring_; }
  void setProximityMonitoringEnabled(bool enabled);
  bool proximityState() const { return proximityMonitoring_ && sensedNear_; }
  void setSensedProximity(bool near);

  // Tests: held upright again, with only the interface's own request, the
  // proximity sensor off and far.
  void reset();

 private:
  UIDevice() = default;
  void changeProximity(bool monitoring, bool sensedNear);

  UIDeviceOrientation orientation_ = UIDeviceOrientationPortrait;
  int generators_ = 1;
  bool proximityMonitoring_ = false;
  bool sensedNear_ = false;
};
