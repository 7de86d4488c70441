// The media shelves' sources: the user's newspapers, videos, audio books and web
// reading sources on the user host (list, subscribe, cancel), the binding of market
// apps on the apps host, and the latest cover of a web reading source on the
// content host. The user is always the session's; a "uid" naming anyone else is
// refused. What users change lives as long as the service runs. The source markets'
// lists (recommendations, categories, areas, a category's sources and the searches,
// paged by "cpage" and "pagesize") need no session.
#include <algorithm>
#include <charconv>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/core/Json.h"
#include "platform/core/DictionaryValues.h"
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
  if (const Json* uuid = DictionaryValues::member(source, "uuid")) return JsonValues::text(*uuid).value_or("");
  const Json* rzid = DictionaryValues::member(source, "rzid");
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
    markets_ = data.value("markets", Json::object());
    // A run of newspapers of one area, so that its list takes more than one page.
    const Json run = markets_.value("generatedNewspapers", Json::object());
    const std::string pattern = run.value("name", "");
    for (int64_t k = 0; k < run.value("count", int64_t{0}); ++k) {
      const int64_t rzid = run.value("firstRzid", int64_t{0}) + k;
      std::string name = pattern;
      if (const auto at = name.find("%d"); at != std::string::npos) name.replace(at, 2, std::to_string(k + 1));
      sources_.push_back({{"st", "np"}, {"rzid", rzid}, {"name", name}, {"scribeType", 2}, {"cover", ""},
                          {"area", run.value("area", 0)}});
      covers_[std::to_string(rzid)] = std::string(kSourceCoverFolder) + std::to_string(rzid) + ".png";
    }
  }

  const Json& markets() const { return markets_; }

  // The sources of one kind word that pass the test, in catalogue order.
  std::vector<const Json*> sourcesWhere(const std::string& kind, const std::function<bool(const Json&)>& test) const {
    std::vector<const Json*> found;
    for (const Json& source : sources_)
      if (source.value("st", "") == kind && test(source)) found.push_back(&source);
    return found;
  }

  // The address of a source's picture on the content host, "" when it has none.
  std::string coverUrl(const Json& source, const std::string& contentHost) const {
    const std::string path = coverPath(sourceIdOf(source));
    return path.empty() ? std::string() : "http://" + contentHost + path;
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
        for (const char* marketOnly : {"st", "area", "cata", "author"}) entry.erase(marketOnly);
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
  Json markets_;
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

// --- the source markets ---

int64_t sourceMarketNumber(const std::string& text, int64_t fallback) {
  int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() ? value : fallback;
}

// One page of a list: "cpage" counted from 1, "pagesize" (24 unless given) entries.
struct SourceMarketPage {
  Json entries = Json::array();
  int64_t pages = 0;
  int64_t total = 0;
};

SourceMarketPage sourceMarketPage(const ServiceRequest& request, const std::vector<Json>& all) {
  const int64_t size = std::clamp<int64_t>(sourceMarketNumber(request.queryValue("pagesize"), 24), 1, 100);
  const int64_t page = std::max<int64_t>(1, sourceMarketNumber(request.queryValue("cpage"), 1));
  SourceMarketPage result;
  result.total = static_cast<int64_t>(all.size());
  result.pages = (result.total + size - 1) / size;
  for (int64_t k = (page - 1) * size; k < std::min(result.total, page * size); ++k)
    result.entries.push_back(all[static_cast<size_t>(k)]);
  return result;
}

// A source as the market lists of its kind carry it.
Json sourceMarketEntry(const SourceServiceState& state, const Json& source, const std::string& contentHost) {
  const std::string kind = source.value("st", "");
  const std::string cover = state.coverUrl(source, contentHost);
  if (kind == "rss") {
    std::string category;
    for (const Json& cata : state.markets().value("rssCategories", Json::array()))
      if (cata.value("cataid", int64_t{0}) == source.value("cataid", int64_t{0})) category = cata.value("cataName", "");
    return {{"uuid", source.value("uuid", "")}, {"channel", source.value("name", "")},
            {"cataid", source.value("cataid", int64_t{0})}, {"cataName", category}, {"sorder", 0}, {"imgUrl", cover}};
  }
  if (kind == "np")
    return {{"rzid", source.value("rzid", int64_t{0})}, {"npName", source.value("name", "")}, {"cover", cover},
            {"coverUrl", cover}};
  if (kind == "video")
    return {{"rzid", source.value("rzid", int64_t{0})}, {"videoName", source.value("name", "")},
            {"author", source.value("author", "")}, {"cover", cover}};
  return {{"rzid", source.value("rzid", int64_t{0})}, {"audioName", source.value("name", "")},
          {"author", source.value("author", "")}, {"cataid", source.value("cata", int64_t{0})},
          {"itemCount", source.value("itemCount", int64_t{0})}, {"cover", cover}};
}

// A page of sources in the list form of their kind.
Json sourceMarketList(const SourceServiceState& state, const ServiceRequest& request, const std::string& kind,
                      const std::vector<const Json*>& sources, const std::string& contentHost) {
  std::vector<Json> entries;
  for (const Json* source : sources) entries.push_back(sourceMarketEntry(state, *source, contentHost));
  const SourceMarketPage page = sourceMarketPage(request, entries);
  if (kind == "rss") return {{"channelList", page.entries}, {"totalPage", page.pages}};
  if (kind == "np")
    return {{"result", 1}, {"msg", {{"allCount", page.total}, {"pageCount", page.pages}, {"list", page.entries}}}};
  return {{kind == "video" ? "videoList" : "audioList", page.entries}, {"pageInfo", {{"pages", page.pages}}}};
}

// The field that files a source of that kind word under a category or area.
const char* sourceMarketCategoryField(const std::string& kind) {
  if (kind == "rss") return "cataid";
  if (kind == "np") return "area";
  return "cata";
}

void addSourceMarketRoutes(ServiceRoutes& routes, const std::shared_ptr<SourceServiceState>& state) {
  const auto signedRoute = ServiceRoutes::Signing::Required;
  const auto kinds = std::vector<std::string>{"rss", "np", "video", "audio"};
  routes.add("user", "/apis/scribe/getScribeCataRes", signedRoute,
             [state, kinds](const ServiceRequest& request, ServiceContext& context) {
               const std::string kind = request.queryValue("st");
               if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end())
                 return ServiceAnswer::refusal(200, "没有这种资源");
               const int64_t category = sourceMarketNumber(request.queryValue("cataid"), -1);
               const char* field = sourceMarketCategoryField(kind);
               std::lock_guard lock(state->mutex);
               const auto sources = state->sourcesWhere(
                   kind, [field, category](const Json& source) { return source.value(field, int64_t{-2}) == category; });
               return ServiceAnswer::json(
                   sourceMarketList(*state, request, kind, sources, context.settings.hostOf("content")));
             });
  // The searches: a case-sensitive part of the name (audio books: or of the author).
  const auto search = [state](const std::string& kind) {
    return [state, kind](const ServiceRequest& request, ServiceContext& context) {
      const std::string words = request.queryValue("sw");
      std::lock_guard lock(state->mutex);
      const auto sources = state->sourcesWhere(kind, [&words, &kind](const Json& source) {
        if (words.empty()) return false;
        return source.value("name", "").find(words) != std::string::npos ||
               (kind == "audio" && source.value("author", "").find(words) != std::string::npos);
      });
      return ServiceAnswer::json(sourceMarketList(*state, request, kind, sources, context.settings.hostOf("content")));
    };
  };
  routes.add("user", "/apis/scribe/getScribeNpSearch", signedRoute, search("np"));
  routes.add("user", "/apis/scribe/getScribeAudioSearch", signedRoute, search("audio"));
  // The recommendations, one page.
  const auto recommended = [state](const char* list, const std::string& kind, const std::string& contentHost) {
    Json entries = Json::array();
    for (const Json& id : state->markets().value(list, Json::array()))
      if (const Json* source = state->source(kind, id.get<std::string>()))
        entries.push_back(sourceMarketEntry(*state, *source, contentHost));
    return entries;
  };
  routes.add("user", "/apis/scribe/getScribeRssRecomm", signedRoute,
             [state, recommended](const ServiceRequest&, ServiceContext& context) {
               std::lock_guard lock(state->mutex);
               const Json list = recommended("recommendedRss", "rss", context.settings.hostOf("content"));
               return ServiceAnswer::json({{"channelList", list}, {"totalPage", 1}});
             });
  routes.add("user", "/apis/scribe/getScribeNpRecs", signedRoute,
             [state, recommended](const ServiceRequest&, ServiceContext& context) {
               std::lock_guard lock(state->mutex);
               const Json list = recommended("recommendedNewspapers", "np", context.settings.hostOf("content"));
               return ServiceAnswer::json({{"result", 1}, {"msg", {{"list", list}}}});
             });
  // The newspapers' areas with their counts; the video and audio-book categories as a plain list.
  routes.add("user", "/apis/scribe/getScribeCatas", signedRoute, [state](const ServiceRequest& request, ServiceContext&) {
    const std::string kind = request.queryValue("st");
    std::lock_guard lock(state->mutex);
    if (kind == "np") {
      Json areas = Json::array();
      for (const Json& area : state->markets().value("areas", Json::array())) {
        const int64_t id = area.value("areaid", int64_t{0});
        const auto papers =
            state->sourcesWhere("np", [id](const Json& source) { return source.value("area", int64_t{0}) == id; });
        areas.push_back({{"areaid", id}, {"areaname", area.value("areaname", "")}, {"paperSize", papers.size()}});
      }
      return ServiceAnswer::json({{"result", 1}, {"msg", {{"list", areas}}}});
    }
    if (kind == "video") return ServiceAnswer::json(state->markets().value("videoCategories", Json::array()));
    if (kind == "audio") return ServiceAnswer::json(state->markets().value("audioCategories", Json::array()));
    return ServiceAnswer::json(Json::array());
  });
  routes.add("mobile", "/apis/rss/rssCataList.jspx", signedRoute, [state](const ServiceRequest&, ServiceContext&) {
    std::lock_guard lock(state->mutex);
    Json categories = Json::array();
    for (Json cata : state->markets().value("rssCategories", Json::array())) {
      cata["childUrl"] = "";
      cata["cover"] = "";
      categories.push_back(std::move(cata));
    }
    return ServiceAnswer::json({{"result", 1}, {"msg", categories}});
  });
}

}  // namespace

void addSourceRoutes(ServiceRoutes& routes) {
  const auto state = std::make_shared<SourceServiceState>();
  const auto signedRoute = ServiceRoutes::Signing::Required;
  addSourceMarketRoutes(routes, state);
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
