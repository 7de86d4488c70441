#pragma once

#include <string>
#include <vector>

#include "platform/core/Json.h"

// Product settings changed for one test: a copy of the main bundle's
// "CustomizedConfig.plist" (and its "Info.plist") with `changes` merged in is
// written into a temporary bundle folder, which becomes the main bundle until the
// object goes (the bundle before it comes back). A member of `changes` that is a dictionary is merged into the
// dictionary of the same key; other members replace the value.
//
//   FakeService service;
//   SettingsOverride settings(SettingsOverride::serviceHostsAt(service.baseUrl()));
//
// `alsoCopy` names further entries of the main bundle (files or folders, such as
// "Folivant.bundle") that the temporary bundle gets (as hard links where it can: they
// are read, never written; one copy of each serves the process's overrides in turn);
// the font configuration ("fonts") always comes along.
class SettingsOverride {
 public:
  explicit SettingsOverride(const Json& changes, const std::vector<std::string>& alsoCopy = {});
  ~SettingsOverride();
  SettingsOverride(const SettingsOverride&) = delete;
  SettingsOverride& operator=(const SettingsOverride&) = delete;

  // Changes that point every host of the settings' "serviceHosts" at `baseUrl`
  // (a loopback service), so no client of the test leaves 127.0.0.1.
  static Json serviceHostsAt(const std::string& baseUrl);

  const std::string& bundlePath() const { return folder_; }

 private:
  std::string folder_;
  std::string previousBundle_;
  std::vector<std::string> placed_;  // the copies of the bundle's entries in this folder
};
