// The focus feeds on the group host: shared resources, the friends' group
// actions, a person's activity, shared notes (of friends, a person, a notebook or
// by a word), the newest notes and topics by channel, and one note or topic
// again. Every request is the session's user's: a "uid" (or "myUid") naming anyone
// else is refused, and so is another user's private notebook.
#include <algorithm>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Json.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/JsonValues.h"
#include "service/ServiceRoutes.h"
#include "service/routes/FocusSampleData.h"
#include "service/routes/SamplePictures.h"

namespace {

constexpr int kFocusNoSession = 2;

std::string focusText(const Json& object, const char* key) {
  const Json* member = DictionaryValues::member(object, key);
  return member ? JsonValues::text(*member).value_or("") : "";
}

int64_t focusNumber(const std::string& text, int64_t fallback) {
  if (text.empty()) return fallback;
  const int64_t value = JsonValues::integer(Json(text));
  return value > 0 ? value : fallback;
}

bool focusListHas(const Json& list, const std::string& uid) {
  if (!list.is_array()) return false;
  return std::any_of(list.begin(), list.end(), [&](const Json& entry) { return JsonValues::text(entry) == uid; });
}

// The first `count` characters of a UTF-8 text (all of it for 0).
std::string focusCut(const std::string& text, int64_t count) {
  if (count <= 0) return text;
  size_t at = 0;
  for (int64_t seen = 0; at < text.size() && seen < count; ++seen) {
    ++at;
    while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
  }
  return text.substr(0, at);
}

bool focusMatches(const Json& item, const std::string& word) {
  if (word.empty()) return true;
  return focusText(item, "title").find(word) != std::string::npos ||
         focusText(item, "content").find(word) != std::string::npos;
}

// One page of a list with its totals, as the feeds answer.
Json focusPage(const std::vector<Json>& items, const ServiceRequest& request) {
  const int64_t page = focusNumber(request.queryValue("page"), 1);
  const int64_t size = focusNumber(request.queryValue("pageSize"), 20);
  const int64_t count = static_cast<int64_t>(items.size());
  Json list = Json::array();
  const int64_t first = (page - 1) * size;
  for (int64_t i = first; i >= 0 && i < count && i < first + size; ++i) list.push_back(items[static_cast<size_t>(i)]);
  const int64_t pages = count == 0 ? 0 : (count + size - 1) / size;
  return Json{{"result", 1}, {"msg", "获取成功"}, {"data", {{"pageCount", pages}, {"allCount", count}, {"list", list}}}};
}

class FocusFeeds {
 public:
  FocusFeeds() : data_(parseJsonLenient(focusSampleDataText()).value_or(Json::object())) {}

  const Json& data() const { return data_; }
  // Gives every person of the feeds without a photo of their own the person's sample
  // photo, once (the photos' addresses name the service's user host).
  void givePhotos(const ServiceContext& context) {
    if (photosGiven_) return;
    photosGiven_ = true;
    givePersonPhotos(data_, context);
    for (Json& note : data_["notes"])
      note["createrPic"] = samplePictureOr(context, focusText(note, "createrPic"), focusText(note, "createrId"));
    for (Json& topic : data_["topics"])
      topic["photo"] = samplePictureOr(context, focusText(topic, "photo"), focusText(topic, "createrId"));
  }
  // Held by every route while it reads or changes the feeds.
  std::mutex& mutex() const { return mutex_; }

  // Praise of a note of the feeds (by cid or id) by the viewer, or its withdrawal:
  // the refusal text for a note that is not there or not shared with the viewer.
  std::optional<std::string> praiseNote(const std::string& viewer, const std::string& relation, bool add) {
    for (Json& note : data_["notes"]) {
      if (focusText(note, "cid") != relation && focusText(note, "id") != relation) continue;
      if (!canReadNote(viewer, note)) return std::string("该笔记未共享，不能点赞");
      Json& praised = note["praisedBy"];
      const bool had = focusListHas(praised, viewer);
      praised.erase(std::remove(praised.begin(), praised.end(), Json(viewer)), praised.end());
      if (add) praised.push_back(viewer);
      const int64_t count = JsonValues::integer(note.value("praise_count", Json(0)));
      note["praise_count"] = std::max<int64_t>(0, count + (add && !had ? 1 : !add && had ? -1 : 0));
      return std::nullopt;
    }
    return std::string("笔记不存在或未共享");
  }

  bool follows(const std::string& viewer, const std::string& uid) const {
    return focusListHas(data_["friends"].value(viewer, Json::array()), uid);
  }
  bool starred(const std::string& viewer, const std::string& uid) const {
    return focusListHas(data_["starred"].value(viewer, Json::array()), uid);
  }

  const Json* notebook(const std::string& cid, const std::string& id) const {
    for (const Json& book : data_["notebooks"])
      if ((!cid.empty() && focusText(book, "cid") == cid) || (cid.empty() && !id.empty() && focusText(book, "id") == id))
        return &book;
    return nullptr;
  }
  bool canRead(const std::string& viewer, const Json& book) const {
    return focusText(book, "owner") == viewer || JsonValues::integer(book["scope"]) != 0;
  }
  bool canReadNote(const std::string& viewer, const Json& note) const {
    const Json* book = notebook(focusText(note, "notebookCid"), "");
    return book && canRead(viewer, *book);
  }

  // A note as the shared-note feed lists it.
  Json sharedNote(const Json& note, const std::string& viewer, int64_t contSize) const {
    const Json* book = notebook(focusText(note, "notebookCid"), "");
    Json item{{"cid", note["cid"]},
              {"id", note["id"]},
              {"title", note["title"]},
              {"content", focusCut(focusText(note, "content"), contSize)},
              {"cover", ""},
              {"imgs", note.value("imgs", Json::array())},
              {"notebookCid", note["notebookCid"]},
              {"notebookId", book ? (*book)["id"] : Json("")},
              {"notebookName", book ? (*book)["name"] : Json("")},
              {"createrId", note["createrId"]},
              {"createrName", note["createrName"]},
              {"createrPic", note.value("createrPic", Json(""))},
              {"schoolname", note["schoolname"]},
              {"createTimeStr", ""},
              {"updateTimeStr", ""},
              {"updateTime", note["updateTime"]},
              {"readPersonCount", note["readPersonCount"]},
              {"praise_count", note["praise_count"]},
              {"reply_count", note["reply_count"]},
              {"isPraise", focusListHas(note["praisedBy"], viewer) ? 1 : 0}};
    if (note.contains("attachment")) item["attachment"] = note["attachment"];
    return item;
  }

  // A note (type 2) or topic (type 1) as the newest feed and the refresh answer it.
  Json newestNote(const Json& note, const std::string& viewer) const {
    Json body = sharedNote(note, viewer, 0);
    body.erase("id");
    body["transmitCount"] = 0;
    if (note.contains("lastReply")) body["lastReply"] = note["lastReply"];
    return Json{{"type", 2}, {"isRecom", note.value("isRecom", 0)}, {"note", body}};
  }
  Json newestTopic(const Json& topic, const std::string& viewer) const {
    Json body = topic;
    body.erase("praisedBy");
    body.erase("isRecom");
    body["content_imgs"] = topic.value("content_imgs", Json::array());
    body["transmitCount"] = 0;
    body["isPraise"] = focusListHas(topic["praisedBy"], viewer) ? 1 : 0;
    return Json{{"type", 1}, {"isRecom", topic.value("isRecom", 0)}, {"topic", body}};
  }

 private:
  // A person in an activity is an object with "uid" and "uname"; their photo is "pic".
  static void givePersonPhotos(Json& value, const ServiceContext& context) {
    if (value.is_object() && value.contains("uid") && value.contains("uname"))
      value["pic"] = samplePictureOr(context, focusText(value, "pic"), focusText(value, "uid"));
    if (value.is_object() || value.is_array())
      for (Json& member : value) givePersonPhotos(member, context);
  }

  Json data_;
  bool photosGiven_ = false;
  mutable std::mutex mutex_;
};

using FocusHandler = std::function<ServiceAnswer(const ServiceRequest&, const std::string& viewer)>;

// The session's user, checked against the request's own name for the viewer.
ServiceRoutes::Handler focusRoute(const std::shared_ptr<FocusFeeds>& feeds, const char* viewerKey,
                                  FocusHandler handler) {
  return [feeds, viewerKey, handler = std::move(handler)](const ServiceRequest& request, ServiceContext& context) {
    const std::string viewer = context.sessionUser(request);
    if (viewer.empty()) return ServiceAnswer::refusal(200, "请先登录", kFocusNoSession);
    if (request.queryValue(viewerKey) != viewer) return ServiceAnswer::refusal(200, "不能查看其他用户的动态");
    std::lock_guard lock(feeds->mutex());
    feeds->givePhotos(context);
    return handler(request, viewer);
  };
}

std::vector<Json> focusItemsOf(const Json& byViewer, const std::string& uid) {
  const Json list = byViewer.value(uid, Json::array());
  return std::vector<Json>(list.begin(), list.end());
}

double focusTime(const Json& item) {
  const Json& body = item.contains("note") ? item["note"] : item["topic"];
  return JsonValues::real(body.contains("updateTime") ? body["updateTime"] : body["update_time"]);
}

}  // namespace

void addFocusRoutes(ServiceRoutes& routes) {
  const auto feeds = std::make_shared<FocusFeeds>();
  const auto signedRoute = ServiceRoutes::Signing::Required;
  routes.add("group", "/apis/activity/dataActivity", signedRoute,
             focusRoute(feeds, "uid", [feeds](const ServiceRequest& request, const std::string& viewer) {
               return ServiceAnswer::json(focusPage(focusItemsOf(feeds->data()["sharedResources"], viewer), request));
             }));
  routes.add("group", "/apis/activity/circleActivity", signedRoute,
             focusRoute(feeds, "uid", [feeds](const ServiceRequest& request, const std::string& viewer) {
               return ServiceAnswer::json(focusPage(focusItemsOf(feeds->data()["groupActivity"], viewer), request));
             }));
  routes.add("group", "/apis/activity/getActivity", signedRoute,
             focusRoute(feeds, "myUid", [feeds](const ServiceRequest& request, const std::string& viewer) {
               const std::string person = request.queryValue("uid");
               if (person != viewer && focusListHas(feeds->data()["privateActivity"], person))
                 return ServiceAnswer::refusal(200, "该用户的动态不公开");
               return ServiceAnswer::json(focusPage(focusItemsOf(feeds->data()["personalActivity"], person), request));
             }));
  routes.add("group", "/apis/activity/noteActivity", signedRoute,
             focusRoute(feeds, "uid", [feeds](const ServiceRequest& request, const std::string& viewer) {
               const std::string person = request.queryValue("fuid");
               const std::string bookCid = request.queryValue("notebookCid");
               const std::string bookId = request.queryValue("notebookId");
               const Json* book = nullptr;
               if (!bookCid.empty() || !bookId.empty()) {
                 book = feeds->notebook(bookCid, bookId);
                 if (!book) return ServiceAnswer::refusal(200, "笔记本不存在");
                 if (!feeds->canRead(viewer, *book)) return ServiceAnswer::refusal(200, "该笔记本未共享，不能查看");
               }
               const std::string word = request.queryValue("kw");
               const int64_t contSize = focusNumber(request.queryValue("contSize"), 0);
               std::vector<Json> items;
               for (const Json& note : feeds->data()["notes"]) {
                 const std::string author = focusText(note, "createrId");
                 if (book && focusText(note, "notebookCid") != focusText(*book, "cid")) continue;
                 if (!person.empty() && author != person) continue;
                 if (!book && person.empty() && author != viewer && !feeds->follows(viewer, author)) continue;
                 if (!feeds->canReadNote(viewer, note) || !focusMatches(note, word)) continue;
                 items.push_back(feeds->sharedNote(note, viewer, contSize));
               }
               return ServiceAnswer::json(focusPage(items, request));
             }));
  routes.add("group", "/apis/note_note/getNewestNote", signedRoute,
             focusRoute(feeds, "uid", [feeds](const ServiceRequest& request, const std::string& viewer) {
               const int64_t channel = focusNumber(request.queryValue("type"), 1);
               const std::string uids = "," + request.queryValue("uids") + ",";
               const std::string word = request.queryValue("kw");
               const auto wanted = [&](const Json& item, bool topic) {
                 const std::string author = focusText(item, "createrId");
                 if (uids != ",," && uids.find("," + author + ",") == std::string::npos) return false;
                 if (!focusMatches(item, word)) return false;
                 const bool recommended = JsonValues::integer(item.value("isRecom", Json(0))) != 0;
                 switch (channel) {
                   case 2: return feeds->follows(viewer, author);
                   case 3: return feeds->starred(viewer, author);
                   case 4: return topic;
                   default: return topic || recommended || author == viewer || feeds->follows(viewer, author);
                 }
               };
               std::vector<Json> items;
               for (const Json& note : feeds->data()["notes"])
                 if (feeds->canReadNote(viewer, note) && wanted(note, false))
                   items.push_back(feeds->newestNote(note, viewer));
               for (const Json& topic : feeds->data()["topics"])
                 if (wanted(topic, true)) items.push_back(feeds->newestTopic(topic, viewer));
               std::stable_sort(items.begin(), items.end(),
                                [](const Json& a, const Json& b) { return focusTime(a) > focusTime(b); });
               return ServiceAnswer::json(focusPage(items, request));
             }));
  routes.add("group", "/apis/note_note/getUpdateNote", signedRoute,
             focusRoute(feeds, "uid", [feeds](const ServiceRequest& request, const std::string& viewer) {
               const std::string id = request.queryValue("resId");
               const bool note = request.queryValue("type") == "1";
               for (const Json& item : feeds->data()[note ? "notes" : "topics"]) {
                 if (focusText(item, note ? "cid" : "id") != id) continue;
                 if (note && !feeds->canReadNote(viewer, item)) break;
                 return ServiceAnswer::json(
                     {{"result", 1}, {"msg", note ? feeds->newestNote(item, viewer) : feeds->newestTopic(item, viewer)}});
               }
               return ServiceAnswer::refusal(200, note ? "笔记不存在或未共享" : "话题不存在");
             }));
  // Praise of the feeds' notes. The notes service's own praise route (added after
  // this one) answers for its notes and passes the others on to this handler,
  // which the notes signing has then been checked for.
  for (const bool add : {true, false}) {
    routes.add("group", add ? "/apis/praise/addCommonPraise" : "/apis/praise/cancelCommonPraise",
               ServiceRoutes::Signing::None,
               focusRoute(feeds, "uid", [feeds, add](const ServiceRequest& request, const std::string& viewer) {
                 if (request.queryValue("source") != "note") return ServiceAnswer::refusal(200, "笔记不存在或未共享");
                 if (auto refusal = feeds->praiseNote(viewer, request.queryValue("relationId"), add))
                   return ServiceAnswer::refusal(200, *refusal);
                 return ServiceAnswer::json(Json{{"result", 1}, {"msg", add ? "点赞成功" : "取消成功"}});
               }));
  }
}
