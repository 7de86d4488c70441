#pragma once

#include <functional>
#include <memory>

class FunctionDispatcher;
class PageBookCommands;
class PageMediaCommands;
class ResSubscriptionCommands;
class ScreenDispatchHost;
class WebAppFriendCommands;
class WebAppPageBar;
class WebAppPageScanner;
class WebAppShareCommands;
class WebAppViewController;

// The parts of a web-app host that answer its page's commands, each made on first
// use with the host (which each holds weakly): subscriptions and folders, photos
// and voice, the share panel, the bar along the bottom of the page, friends and
// contacts, books, the scanner, and the host's copy of the function dispatcher.
// Held by the host (holds it by reference); main thread.
class WebAppCommandParts {
 public:
  // Makes the bar along the bottom of the page (WebAppPageBar.h); the program sets it
  // at start. Without one a host has no such bar.
  using PageBarMaker = std::function<std::shared_ptr<WebAppPageBar>(const std::shared_ptr<WebAppViewController>& host)>;
  static void setPageBarMaker(PageBarMaker maker);

  explicit WebAppCommandParts(WebAppViewController& host);
  ~WebAppCommandParts();

  ResSubscriptionCommands& resCommands();
  PageMediaCommands& mediaCommands();
  WebAppShareCommands& shareCommands();
  // Made on first use by the maker; none without a maker.
  WebAppPageBar* pageBar();
  // The bar when it has been made.
  WebAppPageBar* madePageBar() const { return pageBar_.get(); }
  WebAppFriendCommands& friendCommands();
  PageBookCommands& bookCommands();
  WebAppPageScanner& scanner();
  // A resource or an app a page picked goes through its access gate, then to its
  // native screen (functionItemSelectedWithDataInfo).
  FunctionDispatcher& functionDispatcher();
  // The dispatcher when it has been made.
  FunctionDispatcher* madeDispatcher() const { return dispatcher_.get(); }

 private:
  std::shared_ptr<WebAppViewController> host() const;

  WebAppViewController& host_;
  std::shared_ptr<ScreenDispatchHost> dispatchHost_;
  std::unique_ptr<FunctionDispatcher> dispatcher_;
  std::shared_ptr<ResSubscriptionCommands> resCommands_;
  std::shared_ptr<PageMediaCommands> mediaCommands_;
  std::shared_ptr<WebAppShareCommands> shareCommands_;
  std::shared_ptr<WebAppPageBar> pageBar_;
  std::shared_ptr<WebAppFriendCommands> friendCommands_;
  std::shared_ptr<PageBookCommands> bookCommands_;
  std::shared_ptr<WebAppPageScanner> scanner_;
};
