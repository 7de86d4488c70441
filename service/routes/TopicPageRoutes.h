#pragma once

#include <functional>
#include <string>

#include "platform/core/Json.h"
#include "service/routes/TopicRoutes.h"

struct ServiceContext;
struct ServiceRequest;
class ServiceRoutes;

// The topic object of a stored topic as one user sees it, with that user's
// rights in the topic's group under "userAuth"; called under the data's lock.
using TopicDetailObject =
    std::function<Json(const Json& topic, const std::string& uid, const ServiceRequest&, ServiceContext&)>;

// A topic's page: the topic ("/apis/topic/getTopic", members of its group only),
// its replies ten a page in either order with floors, sub-replies and pictures
// ("/apis/invitation/getReplys"), the floor of a reply ("/apis/circle/curDataRecord"),
// the user's friends ("/apis/friend/friendIds", user host) and the reply pictures.
void addTopicPageRoutes(ServiceRoutes& routes, GroupPostsAccess access, TopicDetailObject topicObject);
// What users do on a topic's page: praising replies and withdrawing it
// ("/apis/praise/addReplyPraise", "/apis/praise/cancelReplyPraise", members only),
// deleting a reply ("/apis/invitation/deleteReply": its author or a manager; a
// floor with sub-replies stays, marked deleted, with a replacement text) and
// reporting a topic or a reply ("/apis/report/addReport").
void addTopicActionRoutes(ServiceRoutes& routes, GroupPostsAccess access);
// The sample replies: 45 floors of topic "9144001" of the group page's group,
// with sub-replies and pictures, and a topic of group "1003", which the demo
// account may not read.
void addTopicPageSamples(Json& data);
// The feeds addressed to the session user: replies to him and mentions of him
// ("/apis/message/getMessageNewsList" types 6 and 5, the demo account's sample
// messages: 45 replies, 6 mentions), his own replies ("/apis/invitation/myReplys")
// and read marks ("/apis/message/updateMessageReadStatus", own messages only).
void addReplyFeedRoutes(ServiceRoutes& routes, GroupPostsAccess access);
// The demo account's own topics: enough of them in its group "1007" for 35 in all.
void addUserTopicSamples(Json& data);
// The sample web app's topic page ("/apps/commands/topic?id=", role "sampleapps"):
// a stored topic with its floors, the page that shows the client's reply bar.
void addWebAppTopicPageRoute(ServiceRoutes& routes, GroupPostsAccess access);
// The reply pictures' path, served by the group service.
constexpr const char* kTopicPagePicturePath = "/apis/invitation/picture/";
