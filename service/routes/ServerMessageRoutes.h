#pragma once

#include <optional>
#include <string>
#include <utility>

struct ServiceContext;

// A category's messages as its row in the category list counts them (all, unread),
// after the user's deletions and reads; nothing for a category without messages
// kept here (ServerMessageRoutes.cpp).
std::optional<std::pair<long long, long long>> serverMessageCounts(ServiceContext& context, const std::string& uid,
                                                                   long long category);
