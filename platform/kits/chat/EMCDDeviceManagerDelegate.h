#pragma once

// What the device manager tells its delegate, on the main thread.
class EMCDDeviceManagerDelegate {
 public:
  virtual ~EMCDDeviceManagerDelegate() = default;
  // The proximity sensor, while it is on: the device came close to the user's
  // face (held to the ear) or went away from it.
  virtual void proximitySensorChanged(bool /*isCloseToUser*/) {}
};
