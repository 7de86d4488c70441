#include "app/webapp/screens/WebAppCommandParts.h"

#include "app/webapp/screens/FunctionDispatcher.h"
#include "app/webapp/screens/PageBookCommands.h"
#include "app/webapp/screens/PageMediaCommands.h"
#include "app/webapp/screens/ResSubscriptionCommands.h"
#include "app/webapp/screens/ScreenDispatchHost.h"
#include "app/webapp/screens/WebAppFriendCommands.h"
#include "app/webapp/screens/WebAppPageBar.h"
#include "app/webapp/screens/WebAppPageScanner.h"
#include "app/webapp/screens/WebAppShareCommands.h"
#include "app/webapp/screens/WebAppViewController.h"

namespace web_app_parts_detail {

// Set at start, read on the main thread.
WebAppCommandParts::PageBarMaker& pageBarMaker() {
  static WebAppCommandParts::PageBarMaker maker;
  return maker;
}

}  // namespace web_app_parts_detail

void WebAppCommandParts::setPageBarMaker(PageBarMaker maker) {
  web_app_parts_detail::pageBarMaker() = std::move(maker);
}

WebAppCommandParts::WebAppCommandParts(WebAppViewController& host) : host_(host) {}

WebAppCommandParts::~WebAppCommandParts() = default;

std::shared_ptr<WebAppViewController> WebAppCommandParts::host() const {
  return std::static_pointer_cast<WebAppViewController>(host_.sharedController());
}

ResSubscriptionCommands& WebAppCommandParts::resCommands() {
  if (!resCommands_)
    resCommands_ = ResSubscriptionCommands::create(std::static_pointer_cast<ResSubscriptionCommandsHost>(host()));
  return *resCommands_;
}

PageMediaCommands& WebAppCommandParts::mediaCommands() {
  if (!mediaCommands_) mediaCommands_ = PageMediaCommands::create(host());
  return *mediaCommands_;
}

WebAppShareCommands& WebAppCommandParts::shareCommands() {
  if (!shareCommands_) shareCommands_ = WebAppShareCommands::create(host());
  return *shareCommands_;
}

WebAppPageBar* WebAppCommandParts::pageBar() {
  if (!pageBar_ && web_app_parts_detail::pageBarMaker()) pageBar_ = web_app_parts_detail::pageBarMaker()(host());
  return pageBar_.get();
}

WebAppFriendCommands& WebAppCommandParts::friendCommands() {
  if (!friendCommands_) friendCommands_ = WebAppFriendCommands::create(host());
  return *friendCommands_;
}

PageBookCommands& WebAppCommandParts::bookCommands() {
  if (!bookCommands_) bookCommands_ = PageBookCommands::create(host());
  return *bookCommands_;
}

WebAppPageScanner& WebAppCommandParts::scanner() {
  if (!scanner_) scanner_ = WebAppPageScanner::create(host());
  return *scanner_;
}

FunctionDispatcher& WebAppCommandParts::functionDispatcher() {
  if (!dispatcher_) {
    dispatchHost_ = std::make_shared<ScreenDispatchHost>(host(), host_.hints().messageLayer());
    dispatcher_ = std::make_unique<FunctionDispatcher>(dispatchHost_, FunctionDispatcher::hostLinks);
  }
  return *dispatcher_;
}
