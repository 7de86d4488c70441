#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/resource/screens/ResourceScreens.h"
#include "app/webapp/screens/WebAppViewController.h"
#include "app/webapp/data/records/RssAppInfo.h"
#include "platform/ui/UIWebView.h"
#include "tests/app/webapp/screens/ListScreenFixture.h"

// A web-app host on a page of the service, its bridge ready; commands go in as
// the page sends them and the events it gets back are read from the page.
class HostCommandFixture : public ListScreenFixture {
 protected:
  void SetUp() override {
    ListScreenFixture::SetUp();
    ResourceScreens::install();
    rssSqlite().createRssSiteSubscription();
    service.onText("/app", "<html><title>app</title></html>");
    host = std::make_shared<WebAppViewController>();
    host->options().setWebAppHomeLink(service.url("/app"));
  }
  void TearDown() override {
    host.reset();
    ScreenMakers::removeMaker("MediaShelfViewController");  // other tests see the shelf as a stub
    ListScreenFixture::TearDown();
  }
  void open() {
    push(host);
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return !host->webView()->isLoading(); }, 10));
    page()->signalReady();
  }
  BridgePage* page() { return pages.pageOf(*host->webView()); }
  void command(const std::string& name, const Json& payload) {
    page()->post(name, payload);
    settle(0.05);
  }
  std::vector<Json> answers(const std::string& name) {
    std::vector<Json> found;
    for (const auto& t : page()->script().triggers)
      if (t.name == name) found.push_back(t.userInfo);
    return found;
  }
  bool waitForAnswers(const std::string& name, size_t count) {
    return RunLoop::main().runUntil([&] {
      settle(0.01);
      return answers(name).size() >= count;
    }, 10);
  }
  static void bindApp(const std::string& uuid, const std::string& appId, int64_t order = 0) {
    RssAppInfo app;
    app.siteUUID = uuid;
    app.siteAppID = "vesk://webapp_" + appId;
    app.cateIdStr = "0";
    app.siteOrder = order;
    rssSqlite().addToRssAppSubscription(app, rssSqlite::kBoundAppTable);
  }
  std::shared_ptr<WebAppViewController> host;
};
