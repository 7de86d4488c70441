#pragma once

#include <string>

#include "platform/core/Json.h"

struct ServiceContext;

// Who is whose friend, as the service's users changed it since their service was
// made: the sample friends of contacts.json at first, then starred, unstarred,
// added and removed through the friend routes. Kept in the service's state folder,
// so each service has its own. Safe from any request thread.
class ServiceFriendships {
 public:
  // The user's friends in order: [{"uid", "topsign"}].
  static Json friendsOf(ServiceContext& context, const std::string& uid);
};
