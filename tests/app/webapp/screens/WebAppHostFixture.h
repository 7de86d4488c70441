#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/webapp/screens/WebAppViewController.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIWebView.h"
#include "platform/ui/UIWindow.h"
#include "app/widgets/UINavigationViewController.h"
#include "tests/support/BridgePage.h"
#include "tests/support/FakeService.h"
#include "tests/support/ScratchAppHome.h"
#include "tests/support/SettingsOverride.h"
#include "tests/support/UIDriver.h"

// A window with a navigation stack (a plain list screen at the root), the service
// hosts of the settings on a loopback service and a bridge page in every web view.
class WebAppHostFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(home.ok());
    pages.bridgeOnLoad = true;
    for (const char* path : {"/home", "/a", "/b", "/c"})
      service.onText(path, std::string("<html><title>page ") + path + "</title></html>");
    list = std::make_shared<UIViewController>();
    nav = UINavigationViewController::withRootViewController(list);
    ui->window().setRootViewController(nav);
    ui->advance(0.1);
  }
  void TearDown() override {
    nav.reset();
    list.reset();
    ui.reset();
  }

  // A host set up by `configure` (the start link defaults to /home), pushed and
  // loaded, its page ready.
  std::shared_ptr<WebAppViewController> push(const std::function<void(WebAppViewController&)>& configure = {},
                                             bool animated = false) {
    auto host = std::make_shared<WebAppViewController>();
    host->options().setWebAppHomeLink(service.url("/home"));
    if (configure) configure(*host);
    nav->pushViewController(host, animated);
    ui->advance(animated ? 0.5 : 0.05);
    waitForLoad(*host);
    if (auto* page = pageOf(*host)) page->signalReady();
    return host;
  }
  bool waitForLoad(WebAppViewController& host) {
    if (!host.webView()) return false;
    return RunLoop::main().runUntil([&] { return !host.webView()->isLoading(); }, 10);
  }
  BridgePage* pageOf(WebAppViewController& host) { return host.webView() ? pages.pageOf(*host.webView()) : nullptr; }
  // The page sends a command; the host's loads are awaited.
  void command(WebAppViewController& host, const std::string& name, const Json& userInfo) {
    pageOf(host)->post(name, userInfo);
    ui->advance(0.05);
    waitForLoad(host);
  }
  std::vector<std::string> stackNames() const {
    std::vector<std::string> names;
    for (const auto& screen : nav->viewControllers()) {
      if (screen == list) names.push_back("list");
      else if (auto* host = dynamic_cast<WebAppViewController*>(screen.get())) names.push_back(host->options().appHomeTitle());
      else names.push_back("?");
    }
    return names;
  }

  ScratchAppHome home;
  FakeService service;
  SettingsOverride settings{SettingsOverride::serviceHostsAt(service.baseUrl()), {"images"}};
  BridgePages pages;
  std::optional<UIDriver> ui{std::in_place};
  std::shared_ptr<UIViewController> list;
  std::shared_ptr<UINavigationController> nav;
};
