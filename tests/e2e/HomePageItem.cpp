/*
 * Reads the home tab's page as HTML text and matches regular expressions against it, so an item is
 * found by its attributes and not by where it is drawn. homePageItemInfo builds the pattern for a
 * key, homePageInfoMatching polls the page until it matches, and openHomePageItem sends the
 * decoded information on as a page command.
 */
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

std::optional<Json> homePageInfoMatching(MyHomepageViewController& homeTab, const std::string& pattern) {
  const std::regex item(pattern);
  std::smatch found;
  // The match keeps iterators into this string, so it lives outside the lambda and must stay
  // unchanged once the search has succeeded.
  std::string body;
  const bool shown = RunLoop::main().runUntil(
      [&] {
        body = homePageBody(*homeTab.view());
        return std::regex_search(body, found, item);
      },
      60);
  if (!shown) return std::nullopt;
  // The group holds no raw double quote, so the JSON's quotes arrive as entities and are decoded
  // before parsing.
  return parseJsonLenient(HtmlEntities::decode(found[1].str()));
}

std::optional<Json> homePageItemInfo(MyHomepageViewController& homeTab, const std::string& key) {
  return homePageInfoMatching(
      homeTab, "data-key=\"" + key + "\"[^>]*data-bridge-name=\"CLIENT_OPEN_RES\" data-bridge-info=\"([^\"]*)\"");
}

::testing::AssertionResult openHomePageItem(MyHomepageViewController& homeTab, const std::string& key) {
  const std::optional<Json> info = homePageItemInfo(homeTab, key);
  if (!info) return ::testing::AssertionFailure() << "no item " << key << " with readable information on the home page";
  homeTab.dispatchPageCommand("CLIENT_OPEN_RES", *info);
  return ::testing::AssertionSuccess();
}
