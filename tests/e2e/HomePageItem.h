#pragma once

#include <string>

#include <gtest/gtest.h>

class MyHomepageViewController;
class UIView;

// The home tab's page as the roads use it: the body of the first web view below a
// view, and an item of the page tapped as it posts itself ("CLIENT_OPEN_RES" with the
// item's own information), once the page shows it.
std::string homePageBody(UIView& root);
::testing::AssertionResult openHomePageItem(MyHomepageViewController& homeTab, const std::string& key);
