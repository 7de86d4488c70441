#pragma once

// The host's own page commands: opening links, handing a chosen person back,
// leaving by level, web app or stack, the toolbar type, the page's title-bar
// buttons, pop-up menus and segments, hints, refresh requests and the two
// favourite commands that do nothing. install() sets their entries in
// WebAppCommandTable (once; every host calls it when it is made).
class WebAppNavigationCommands {
 public:
  static void install();
  // Sets the entries again (tests that replaced one).
  static void reinstall();
};
