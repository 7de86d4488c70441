#include "tests/e2e/HomePageItem.h"

#include <regex>
#include <vector>

#include "app/shell/MyHomepageViewController.h"
#include "platform/core/HtmlEntities.h"
#include "platform/core/Json.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/UIView.h"
#include "platform/ui/UIWebView.h"

std::string homePageBody(UIView& root) {
  std::vector<UIView*> todo{&root};
  while (!todo.empty()) {
    UIView* next = todo.back();
    todo.pop_back();
    if (auto* web = dynamic_cast<UIWebView*>(next)) return web->document().body;
    for (const auto& child : next->subviews()) todo.push_back(child.get());
  }
  return "";
}

::testing::AssertionResult openHomePageItem(MyHomepageViewController& homeTab, const std::string& key) {
  const std::regex item("data-key=\"" + key + "\"[^>]*data-bridge-name=\"CLIENT_OPEN_RES\" data-bridge-info=\"([^\"]*)\"");
  std::smatch found;
  std::string body;
  const bool shown = RunLoop::main().runUntil(
      [&] {
        body = homePageBody(*homeTab.view());
        return std::regex_search(body, found, item);
      },
      60);
  if (!shown) return ::testing::AssertionFailure() << "no item " << key << " on the home page";
  homeTab.dispatchPageCommand("CLIENT_OPEN_RES", parseJsonLenient(HtmlEntities::decode(found[1].str())).value_or(Json()));
  return ::testing::AssertionSuccess();
}
