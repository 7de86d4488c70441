#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "app/foundation/state/AppState.h"
#include "app/foundation/state/marrowLitSqlite.h"
#include "app/foundation/sqliteObject.h"
#include "platform/core/NSBundle.h"
#include "platform/core/PropertyList.h"
#include "tests/support/FakeService.h"
#include "tests/support/ScratchAppHome.h"
#include "tests/support/SettingsOverride.h"

// A scratch home with the user database made as start-up makes it, and the
// product settings pointed at a loopback service; the installed version and the
// build flavour can be set.
class MeTestHome {
 public:
  explicit MeTestHome(const Json& extraSettings = Json::object())
      : settings_(merged(service.baseUrl(), extraSettings), {"images"}) {
    std::filesystem::create_directories(sqliteObject::storeFolder());
    marrowLitSqlite store;
    store.createSqlite();
    AppState::shared().resetState();
  }
  ~MeTestHome() { AppState::shared().resetState(); }

  bool ok() const { return home_.ok(); }

  void setInstalledVersion(const std::string& version) {
    const std::string info = settings_.bundlePath() + "/" + NSBundle::kInfoFileName;
    Json plist = PropertyList::readFile(info).value_or(Json::object());
    plist["CFBundleShortVersionString"] = version;
    PropertyList::writeFile(plist, info);
    NSBundle::setMainBundlePath(settings_.bundlePath());
  }

  ScratchAppHome home_{"qm-me"};
  FakeService service;

 private:
  static Json merged(const std::string& baseUrl, const Json& extra) {
    Json changes = SettingsOverride::serviceHostsAt(baseUrl);
    for (const auto& [key, value] : extra.items()) changes[key] = value;
    return changes;
  }
  SettingsOverride settings_;
};
