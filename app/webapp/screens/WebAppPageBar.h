#pragma once

// A bar along the bottom of a web app's page that another library of the web apps
// provides (the topic reply bar, `WebAppReplyBar`). The host makes it with the maker
// the program sets at start (`WebAppCommandParts::setPageBarMaker`), builds it
// with its view, hides it when a load fails, and lets it follow the keyboard while
// the page is on screen.
class WebAppPageBar {
 public:
  virtual ~WebAppPageBar() = default;
  // Builds the hidden bar along the bottom of the host's view.
  virtual void createBottomBar() = 0;
  virtual void hideBottomBar() = 0;
  // The keyboard, from the host's will-appear to its will-disappear.
  virtual void addKeyBoardHeightObserver() = 0;
  virtual void removeKeyBoardHeightObserver() = 0;
};
