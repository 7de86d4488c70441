#pragma once

// Registers MyHomepageViewController as the maker of the home tab's root
// (ScreenMakers::kHomepage). The client's class initialisation calls it once;
// tests call it where they build the tabs.
class MyHomepageScreen {
 public:
  static void registerScreenMaker();
};
