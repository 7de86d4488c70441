#pragma once

#include <functional>

#include "platform/core/Json.h"
#include "service/ServiceExchange.h"

class ServiceRoutes;

// What the publishing routes change of the group service: its groups, topics and
// replies (the sample data and what users did since the start).
struct GroupPosts {
  Json& groups;
  Json& topics;
  Json& replies;
};
// Runs `work` on the group service's data under its lock.
using GroupPostsAccess = std::function<ServiceAnswer(const std::function<ServiceAnswer(GroupPosts&)>& work)>;

// Publishing in groups: new topics and replies (members only), topic and reply
// edits (their authors and the group's managers), each with up to nine pictures
// as multipart file parts "files" (PNG or JPEG, each within the picture cap), and
// the stored pictures served back.
void addTopicRoutes(ServiceRoutes& routes, GroupPostsAccess access);
