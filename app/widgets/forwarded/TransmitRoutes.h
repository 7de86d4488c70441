#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Json.h"

class UINavigationController;
class UIViewController;

// Where a tap on a note's forwarded-item card leads, by the item's attachment type
// and payload: the screen to push (made by name through ScreenMakers) and whether
// it hides the tab bar; nothing for a type or payload without a route. The notes
// list, the note editor and the note and notice pages open the same screens for
// the same card.
class TransmitRoutes {
 public:
  static constexpr size_t kNotebookTitleLimit = 20;
  static constexpr const char* kTopicDiscussTitle = "主题讨论";

  struct Route {
    std::shared_ptr<UIViewController> screen;
    bool hidesTabBar = true;
  };

  // The item's content (the card's body).
  static Route contentRoute(const Json& payload, int64_t type);
  // A course chat card (kind 15) opened from a class's page: its address, with the
  // class id after an address naming "classId", and "&uid=" the course user.
  static Route courseChatRoute(const Json& payload, const std::string& classId);
  // The item's source (the card's source line).
  static Route sourceRoute(const Json& payload, int64_t type);
  // The web page of a link with its title (toolbar type 1).
  static Route webRoute(const std::string& link, const std::string& title, bool hidesTabBar);
  // Pushes the route's screen on the stack (animated, the tab bar as the route says);
  // nothing for a route without a screen.
  static void open(const Route& route, UINavigationController* stack);
  // A notebook's name as a list title: its first 20 characters and "..." when longer.
  static std::string notebookTitle(const std::string& name);
};
