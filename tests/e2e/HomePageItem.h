#pragma once

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/Json.h"

class MyHomepageViewController;
class UIView;

// The home tab's page as the roads use it: the body of the first web view below a
// view, and an item of the page tapped as it posts itself ("CLIENT_OPEN_RES" with the
// item's own information), once the page shows it.
std::string homePageBody(UIView& root);
::testing::AssertionResult openHomePageItem(MyHomepageViewController& homeTab, const std::string& key);

// The information an item of the home tab's page posts, once the page shows it (up to
// 60 s), without posting it: the item `key` that opens with "CLIENT_OPEN_RES", or the
// first match of `pattern`, whose first group is the item's `data-bridge-info`.
// Nothing when the page does not show it or its information is no JSON.
std::optional<Json> homePageItemInfo(MyHomepageViewController& homeTab, const std::string& key);
std::optional<Json> homePageInfoMatching(MyHomepageViewController& homeTab, const std::string& pattern);

// The page's rows of groups, for homePageInfoMatching: the first joined group's
// ("CLIENT_OPEN_GROUP") and the row "我的小组" of all of them ("CLIENT_OPEN_GROUPLIST").
inline constexpr char kHomePageGroupRow[] = "data-bridge-name=\"CLIENT_OPEN_GROUP\" data-bridge-info=\"([^\"]*)\"";
inline constexpr char kHomePageGroupListRow[] =
    "data-bridge-name=\"CLIENT_OPEN_GROUPLIST\" data-bridge-info=\"([^\"]*)\"[^>]*>"
    "<span class=\"title\">我的小组</span>";
// The row "资源市场" of the subscription market ("CLIENT_SUBSCRIPTION_MARKET").
inline constexpr char kHomePageMarketRow[] =
    "data-bridge-name=\"CLIENT_SUBSCRIPTION_MARKET\" data-bridge-info=\"([^\"]*)\"[^>]*>"
    "<span class=\"title\">资源市场</span>";
