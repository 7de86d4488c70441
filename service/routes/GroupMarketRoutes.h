#pragma once

#include <functional>
#include <string>

#include "platform/core/Json.h"
#include "service/ServiceExchange.h"

class ServiceRoutes;
struct ServiceContext;

// What the market and home-action routes use of the group service: its groups and
// folders, and a group as the service writes it for a user.
struct GroupMarketData {
  Json& groups;
  Json& folders;
  std::function<Json(const Json& group, const std::string& uid, ServiceContext& context, const std::string& host)>
      groupObject;
};
// Runs `work` on the group service's data under its lock.
using GroupMarketAccess = std::function<ServiceAnswer(const std::function<ServiceAnswer(GroupMarketData&)>& work)>;

// The group market (categories, and groups by category or keyword, 20 a page), the
// user's pins of joined groups, and the naming and deleting of the user's folders of
// groups. Adds the market's own sample groups to the service's.
void addGroupMarketRoutes(ServiceRoutes& routes, const GroupMarketAccess& access);
