// The media shelves' sources: the user's newspapers, videos, audio books and web
// reading sources on the user host (list, subscribe, cancel), the binding of market
// apps on the apps host, and the latest cover of a web reading source on the
// content host. The user is always the session's; a "uid" naming anyone else is
// refused. What users change lives as long as the service runs.
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/core/Json.h"
#include "platform/core/JsonValues.h"
#include "service/ServiceDatabase.h"
#include "service/ServiceRoutes.h"
#include "service/ServiceSettings.h"
#include "service/routes/SourceSampleData.h"

namespace {

constexpr int kSourceNoSession = 2;
constexpr const char* kSourceCoverFolder = "/rss/covers/";

// An 8 × 8 blue picture: the covers the content host serves.
constexpr char kSourceCoverPng[] =
    "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x08\x00\x00\x00\x08\x08\x02"
    "\x00\x00\x00\x4b\x6d\x29\xdc\x00\x00\x00\x11\x49\x44\x41\x54\x78\xda\x63\xd0\xaf\xba\x81\x15\x31\x0c\x2d"
    "\x09\x00\x71\xb3\x60\x41\x2e\x54\x34\x9d\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82";

// A source's id: "uuid" for web reading sources, "rzid" (a number) for the rest.
std::string sourceIdOf(const Json& source) {
  if (const Json* uuid = JsonValues::member(source, "uuid")) return JsonValues::text(*uuid).value_or("");
  const Json* rzid = JsonValues::member(source, "rzid");
  return rzid ? JsonValues::text(*rzid).value_or("") : "";
}

// The sample sources with what users subscribed and cancelled since the service started.
class SourceServiceState {
 public:
  SourceServiceState() {
    const Json data = parseJsonLenient(sourceSampleDataText()).value_or(Json::object());
    sources_ = data.value("sources", Json::array());
    covers_ = data.value("covers", Json::object());
    const Json subscribed = data.value("subscribed", Json::object());
    for (const auto& [uid, ids] : subscribed.items())
      for (const Json& id : ids) subscribed_[uid].push_back(id.get<std::string>());
  }

  // The source of that kind word and id, nullptr when there is none.
  const Json* source(const std::string& kind, const std::string& id) const {
    for (const Json& source : sources_)
      if (source.value("st", "") == kind && sourceIdOf(source) == id) return &source;
    return nullptr;
  }

  // The user's sources of one kind ("" every kind), in the user's order, as list entries;
  // a newspaper, video or audio book with a picture on the content host ("http://" +
  // contentHost) names it as its "cover".
  Json list(const std::string& uid, const std::string& kind, const std::string& contentHost) const {
    Json list = Json::array();
    const auto found = subscribed_.find(uid);
    if (found == subscribed_.end()) return list;
    for (const std::string& id : found->second) {
      for (const Json& source : sources_) {
        if (sourceIdOf(source) != id || (!kind.empty() && source.value("st", "") != kind)) continue;
        Json entry = source;
        entry.erase("st");
        if (const std::string path = coverPath(id); !path.empty() && entry.contains("rzid"))
          entry["cover"] = "http://" + contentHost + path;
        list.push_back(std::move(entry));
      }
    }
    return list;
  }

  bool subscribe(const std::string& uid, const std::string& id) {
    auto& ids = subscribed_[uid];
    if (std::find(ids.begin(), ids.end(), id) != ids.end()) return false;
    ids.push_back(id);
    return true;
  }

  bool cancel(const std::string& uid, const std::string& id) {
    auto& ids = subscribed_[uid];
    const auto found = std::find(ids.begin(), ids.end(), id);
    if (found == ids.end()) return false;
    ids.erase(found);
    return true;
  }

  // The path of a source's cover (a web reading source's latest) on the content host, "" when it has none.
  std::string coverPath(const std::string& uuid) const { return covers_.value(uuid, ""); }

  std::mutex mutex;

 private:
  Json sources_;
  Json covers_;
  std::map<std::string, std::vector<std::string>> subscribed_;
};

// The session's user; "" without a session or when the request names another user.
std::string sourceRequester(const ServiceRequest& request, ServiceContext& context, bool& otherUser) {
  const std::string uid = context.sessionUser(request);
  const std::string named = request.queryValue("uid");
  otherUser = !uid.empty() && !named.empty() && named != uid;
  return otherUser ? std::string() : uid;
}

using SourceHandler = std::function<ServiceAnswer(const ServiceRequest&, ServiceContext&, const std::string& uid)>;

// Every source and binding route needs the session's own user.
ServiceRoutes::Handler sourceRoute(SourceHandler handler) {
  return [handler = std::move(handler)](const ServiceRequest& request, ServiceContext& context) {
    bool otherUser = false;
    const std::string uid = sourceRequester(request, context, otherUser);
    if (otherUser) return ServiceAnswer::refusal(200, "不能修改其他用户的订阅");
    if (uid.empty()) return ServiceAnswer::refusal(200, "请先登录", kSourceNoSession);
    return handler(request, context, uid);
  };
}

// The kind word and the id a subscribe or cancel request names.
std::pair<std::string, std::string> requestedSource(const ServiceRequest& request) {
  const std::string kind = request.queryValue("st");
  return {kind, request.queryValue(kind == "rss" ? "uuid" : "rzid")};
}

}  // namespace

void addSourceRoutes(ServiceRoutes& routes) {
  const auto state = std::make_shared<SourceServiceState>();
  const auto signedRoute = ServiceRoutes::Signing::Required;
  routes.add("user", "/apis/scribe/getUserScribes", signedRoute,
             sourceRoute([state](const ServiceRequest& request, ServiceContext& context, const std::string& uid) {
               std::lock_guard lock(state->mutex);
               const Json list = state->list(uid, request.queryValue("st"), context.settings.hostOf("content"));
               return ServiceAnswer::json({{"result", 1}, {"scribeList", list}});
             }));
  routes.add("user", "/apis/scribe/addScribe", signedRoute,
             sourceRoute([state](const ServiceRequest& request, ServiceContext&, const std::string& uid) {
               const auto [kind, id] = requestedSource(request);
               std::lock_guard lock(state->mutex);
               if (!state->source(kind, id)) return ServiceAnswer::refusal(200, "没有这个资源");
               if (!state->subscribe(uid, id)) return ServiceAnswer::refusal(200, "已经订阅过了");
               return ServiceAnswer::json({{"result", 1}});
             }));
  routes.add("user", "/apis/scribe/cancelScribe", signedRoute,
             sourceRoute([state](const ServiceRequest& request, ServiceContext&, const std::string& uid) {
               const auto [kind, id] = requestedSource(request);
               std::lock_guard lock(state->mutex);
               if (!state->source(kind, id) || !state->cancel(uid, id))
                 return ServiceAnswer::refusal(200, "不能取消不属于您的订阅");
               return ServiceAnswer::json({{"result", 1}});
             }));
  routes.add("apps", "/apis/app/bindApp.jspx", signedRoute,
             sourceRoute([](const ServiceRequest& request, ServiceContext& context, const std::string& uid) {
               if (!context.database.bindApp(uid, request.queryValue("aid")))
                 return ServiceAnswer::refusal(200, "应用不存在或已经添加");
               return ServiceAnswer::json({{"result", 1}});
             }));
  routes.add("apps", "/apis/app/unbindApp.jspx", signedRoute,
             sourceRoute([](const ServiceRequest& request, ServiceContext& context, const std::string& uid) {
               if (!context.database.unbindApp(uid, request.queryValue("aid")))
                 return ServiceAnswer::refusal(200, "不能删除不属于您的应用");
               return ServiceAnswer::json({{"result", 1}});
             }));
  routes.add("content", "/rss/channelNewCover.jspx", ServiceRoutes::Signing::None,
             [state](const ServiceRequest& request, ServiceContext& context) {
               const std::string uuid = request.queryValue("uuid");
               std::lock_guard lock(state->mutex);
               const std::string path = state->source("rss", uuid) ? state->coverPath(uuid) : "";
               if (path.empty()) return ServiceAnswer::json({{"result", 0}, {"msg", Json::object()}});
               const std::string cover = "http://" + context.settings.hostOf("content") + path;
               return ServiceAnswer::json({{"result", 1}, {"msg", {{"uuid", uuid}, {"iphcover", cover}}}});
             });
  routes.add("content", kSourceCoverFolder, ServiceRoutes::Signing::None,
             [state](const ServiceRequest& request, ServiceContext&) {
               std::string uuid = request.path.substr(std::string(kSourceCoverFolder).size());
               if (uuid.size() > 4 && uuid.compare(uuid.size() - 4, 4, ".png") == 0) uuid.resize(uuid.size() - 4);
               std::lock_guard lock(state->mutex);
               if (state->coverPath(uuid) != request.path) return ServiceAnswer::refusal(404, "no such cover");
               ServiceAnswer answer;
               answer.contentType = "image/png";
               answer.body.assign(kSourceCoverPng, sizeof kSourceCoverPng - 1);
               return answer;
             });
}
