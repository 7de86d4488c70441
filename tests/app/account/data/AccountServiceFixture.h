#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>

#include "app/foundation/state/AppState.h"
#include "app/foundation/state/marrowLitSqlite.h"
#include "app/foundation/sqliteObject.h"
#include "platform/kits/chat/EaseMob.h"
#include "platform/net/HttpCookieStorage.h"
#include "tests/support/FakeService.h"
#include "tests/support/LoopbackPort.h"
#include "tests/support/ScratchAppHome.h"
#include "tests/support/SettingsOverride.h"

// What the account flows need, with no window: an app home with the store folder,
// the service hosts of the settings on a loopback service, a reachable network and
// the chat kit pointed at a closed loopback port.
class AccountServiceFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(home.ok());
    std::filesystem::create_directories(sqliteObject::storeFolder());
    HttpCookieStorage::sharedHTTPCookieStorage().removeAllCookies();
    AppState::shared().resetState();
    AppState::shared().setInternetReach([] { return 1; });
    EaseMobOptions chat;
    chat.domain = "chat.loopback.test";
    chat.serverHost = "127.0.0.1";
    chat.serverPort = loopback_port::freePort();
    chat.homeFolder = home.path() + "/chat";
    EaseMob::sharedInstance().setOptions(chat);
  }
  void TearDown() override { AppState::shared().resetState(); }

  static int64_t storedRows(const char* table) { return marrowLitSqlite().countInTable(table); }

  ScratchAppHome home;
  FakeService service;
  SettingsOverride settings{SettingsOverride::serviceHostsAt(service.baseUrl()), {"images"}};
};
