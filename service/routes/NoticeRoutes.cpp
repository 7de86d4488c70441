// The notices service on the group host: the notice lists, one notice, reading,
// deleting, the readers, replies with pinning, praise, sending with the sender's
// permission password, and the course service's homework publication
// ("/work/phone/publishWorkAndCheck", on the course work host answered by this
// role: only the classes' teacher, with a JSON list of tasks) with its work
// library page ("/work/phone/workLib"). Every request is checked against the notices client's signing (`_time`
// one of the parameters, empty values kept), belongs to the session's user (a
// "uid" naming anyone else is refused), and sees only the notices its user sent
// or received: another user's notice is refused with an "errorMsg". What requests
// change lives in memory for the service's lifetime.
#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/HtmlEntities.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/Json.h"
#include "platform/core/JsonValues.h"
#include "service/PageBridgeScript.h"
#include "service/ServiceDatabase.h"
#include "service/ServiceRoutes.h"
#include "service/ServiceSettings.h"
#include "service/SignedQuery.h"
#include "service/routes/CourseSamples.h"
#include "service/routes/GroupSampleData.h"
#include "service/routes/JpegSize.h"
#include "service/routes/NoticeSampleData.h"
#include "service/routes/SamplePictures.h"

namespace {

constexpr const char* kNoticeRole = "group";
// Ends in a slash because picture addresses are built by appending the file name directly.
constexpr const char* kNoticeImagePath = "/notice-images/";
// 24 MiB, given to the routes whose bodies may carry pictures or attachments.
constexpr size_t kNoticeUploadCap = 24u << 20;
constexpr size_t kNoticePictureCap = 200;
constexpr int64_t kNoticePushType = 30;  // the push kind the client opens as a notice

// Reads a member as text, with "" for a missing one or one that has no text form, so ids can be
// compared without checking for presence first.
std::string noticeRouteText(const Json& object, const char* key) {
  const Json* member = DictionaryValues::member(object, key);
  return member ? JsonValues::text(*member).value_or("") : "";
}

// The fallback stands in for an absent or empty parameter only. Text that is present goes to
// JsonValues::integer whatever it holds, and noticeRoutePage corrects page values below 1
// afterwards.
int64_t noticeRouteInteger(const std::string& text, int64_t fallback) {
  return text.empty() ? fallback : JsonValues::integer(Json(text));
}

// A form value: a text part of a multipart body, or an urlencoded field.
std::string noticeRouteForm(const ServiceRequest& request, const std::string& name, bool* present = nullptr) {
  // Multipart parts are searched before urlencoded fields, and the first match wins. A part with a
  // file name is skipped even when its name matches, so an uploaded file is not taken for text.
  // `present` tells an empty field from an absent one, which the returned "" alone cannot.
  for (const ServiceFormPart& part : request.parts) {
    if (part.name != name || !part.fileName.empty()) continue;
    if (present) *present = true;
    return part.content;
  }
  for (const auto& [key, value] : request.form) {
    if (key != name) continue;
    if (present) *present = true;
    return value;
  }
  if (present) *present = false;
  return "";
}

// Splits at commas and drops empty items: "a,,b," gives "a" and "b", and an empty text gives an
// empty list.
std::vector<std::string> noticeRouteSplit(const std::string& text) {
  std::vector<std::string> items;
  size_t start = 0;
  // `start` may equal the size after a trailing comma; substr accepts that position and returns
  // "", which is dropped before the loop ends.
  while (start <= text.size()) {
    const size_t comma = text.find(',', start);
    const std::string item = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    if (!item.empty()) items.push_back(item);
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return items;
}

Json noticeRouteOk(Json data) { return Json{{"result", 1}, {"msg", "操作成功"}, {"data", std::move(data)}}; }

// Cuts one page out of the full list and reports the totals of the whole. With 45 items, page 3
// and size 20 it copies indexes 40 to 44 and gives a pageCount of (45 + 19) / 20 = 3. A page past
// the end has an empty list but the same totals; a page below 1 becomes 1 and a size below 1
// becomes 20.
Json noticeRoutePage(const std::vector<Json>& items, int64_t page, int64_t size) {
  if (page < 1) page = 1;
  if (size < 1) size = 20;
  const int64_t count = static_cast<int64_t>(items.size());
  Json list = Json::array();
  for (int64_t i = (page - 1) * size; i < count && i < page * size; ++i) list.push_back(items[static_cast<size_t>(i)]);
  return Json{{"pageCount", count == 0 ? 0 : (count + size - 1) / size}, {"allCount", count}, {"list", list}};
}

// The notices, replies, publications and reply pictures that all the routes share. A caller first
// takes the lock with open() and keeps it while using the other methods, which do not lock
// themselves; picture() is the exception and locks on its own. The pointers and references handed
// out lead into data_, so they end with the lock at the latest, and sooner if an array they point
// into grows or shrinks.
class NoticeServiceState {
 public:
  // Returns the held lock, so the state stays locked for as long as the caller keeps the result.
  // The first call also loads the data, under the same lock, so two first requests cannot both
  // load it.
  std::unique_lock<std::mutex> open() {
    std::unique_lock<std::mutex> lock(mutex_);
    if (!loaded_) {
      // A text that does not parse leaves an empty object, and the list notices appended next then
      // create the "notices" array.
      data_ = parseJsonLenient(noticeSampleDataText()).value_or(Json::object());
      for (Json& notice : noticeSampleListNotices()) data_["notices"].push_back(std::move(notice));
      loaded_ = true;
    }
    return lock;
  }
  Json& notices() { return data_["notices"]; }
  // Finds a notice without asking who may see it; handlers go through noticeRouteVisible or check
  // the sender or receivers themselves. The pointer is good until a notice is added or erased.
  Json* notice(const std::string& id) {
    for (Json& item : notices())
      if (noticeRouteText(item, "id") == id) return &item;
    return nullptr;
  }
  // A user without an entry gets "", which noticeRouteSend must not accept as a password; it
  // refuses an empty code before it compares.
  std::string password(const std::string& uid) const {
    const Json* passwords = DictionaryValues::member(data_, "passwords");
    return passwords ? noticeRouteText(*passwords, uid.c_str()) : "";
  }
  // One counter serves notices and replies alike, so the two kinds never get the same new id. With
  // nextId at 500 the result is "500" and 501 is stored. Needs the lock, since reading and raising
  // the counter are two steps.
  std::string newId() {
    const int64_t id = JsonValues::integer(data_["nextId"]);
    data_["nextId"] = id + 1;
    return std::to_string(id);
  }
  // The reply of a notice by id, at either level.
  Json* reply(const std::string& id, Json** owner = nullptr) {
    // Walks the replies of all notices, so a caller who must limit access needs `owner` to learn
    // which notice the reply belongs to. `owner` is written only when the reply is found.
    for (Json& item : notices()) {
      for (Json& top : item["replies"]) {
        if (noticeRouteText(top, "id") == id) {
          if (owner) *owner = &item;
          return &top;
        }
        for (Json& sub : top["second_data"]) {
          if (noticeRouteText(sub, "id") != id) continue;
          if (owner) *owner = &item;
          return &sub;
        }
      }
    }
    return nullptr;
  }
  // Null until the first homework is published; noticeRoutePublishWork turns it into an array.
  Json& workPublications() { return data_["work"]; }
  // The pictures sent with replies, by their file name under the picture path.
  // At most kNoticePictureCap are kept; the oldest names go first.
  void keepPicture(const std::string& name, std::string bytes) {
    if (pictures_.size() >= kNoticePictureCap) pictures_.erase(pictures_.begin());
    pictures_[name] = std::move(bytes);
  }
  // Locks by itself because the picture route does not pass through open(). Calling it while
  // holding open()'s lock would lock a non-recursive mutex twice. It returns a copy, so the bytes
  // stay usable after the lock is gone, even if the entry is dropped meanwhile.
  std::optional<std::string> picture(const std::string& name) {
    std::lock_guard<std::mutex> hold(mutex_);
    const auto found = pictures_.find(name);
    if (found == pictures_.end()) return std::nullopt;
    return found->second;
  }

 private:
  std::map<std::string, std::string> pictures_;
  // Guards pictures_, loaded_ and data_ together.
  std::mutex mutex_;
  bool loaded_ = false;
  Json data_;
};

// Null when the user is not among the receivers, which is the usual case for the sender, whom
// noticeRouteReceiverUids leaves out.
Json* noticeRouteReceiver(Json& notice, const std::string& uid) {
  for (Json& receiver : notice["receivers"])
    if (noticeRouteText(receiver, "uid") == uid) return &receiver;
  return nullptr;
}

// The one rule of visibility: a notice is seen by its sender and its receivers. The list, the
// single notice and praise all rely on it.
bool noticeRouteSees(Json& notice, const std::string& viewer) {
  return noticeRouteText(notice, "sender") == viewer || noticeRouteReceiver(notice, viewer) != nullptr;
}

// Works on a notice and on a reply, since both keep their praise in "praise_users". A missing or
// malformed list counts as no praise.
bool noticeRoutePraised(const Json& item, const std::string& viewer) {
  const Json* users = DictionaryValues::member(item, "praise_users");
  if (!users || !users->is_array()) return false;
  return std::any_of(users->begin(), users->end(), [&](const Json& u) { return noticeRouteText(u, "uid") == viewer; });
}

// A notice object as the viewer sees it.
Json noticeRouteObject(Json& notice, const std::string& viewer, bool withPraise) {
  // Decides "send_sign" and "isread" below: a sender's own notice shows as read.
  const bool sent = noticeRouteText(notice, "sender") == viewer;
  Json names = Json::array();
  int64_t read = 0;
  // Receivers are read through const references, where operator[] cannot add a missing member, so
  // each stored receiver must have "name" and "isread". noticeRouteSend writes both.
  for (const Json& receiver : notice["receivers"]) {
    names.push_back(receiver["name"]);
    read += JsonValues::integer(receiver["isread"]) != 0 ? 1 : 0;
  }
  const Json* own = noticeRouteReceiver(notice, viewer);
  // The counts come from the receiver list each time and are not stored: three receivers of whom
  // one has read give count_all 3 and count_read 1. "isread" is 1 for the sender, the receiver's
  // own flag for a receiver, and 0 for anyone else.
  Json object{{"id", notice["id"]},
              {"logo", notice["logo"]},
              {"title", notice["title"]},
              {"content", notice["content"]},
              {"createrId", notice["sender"]},
              {"createrName", notice["createrName"]},
              {"send_sign", sent ? 1 : 0},
              {"count_all", static_cast<int64_t>(notice["receivers"].size())},
              {"count_read", read},
              {"insertTime", notice["insertTime"]},
              {"isread", sent ? 1 : (own ? JsonValues::integer((*own)["isread"]) : 0)},
              {"imgs", notice["imgs"]},
              {"toNames", names}};
  // Tested first because operator[] on the changeable notice would otherwise add a null
  // "attachment" to the stored data.
  if (notice.contains("attachment")) object["attachment"] = notice["attachment"];
  // Only the single notice carries praise; the list leaves it out.
  if (withPraise) {
    object["isPraise"] = noticeRoutePraised(notice, viewer) ? 1 : 0;
    object["praise_count"] = static_cast<int64_t>(notice["praise_users"].size());
    object["praise_users"] = notice["praise_users"];
  }
  return object;
}

// Works on a copy, so erasing "praise_users" leaves the stored reply whole. The client gets the
// count and the viewer's own flag in place of the list. Replies nested in "second_data" are copied
// as they are stored.
Json noticeRouteReplyObject(const Json& reply, const std::string& viewer) {
  Json object = reply;
  object["isPraise"] = noticeRoutePraised(reply, viewer) ? 1 : 0;
  object["praise_count"] = static_cast<int64_t>(reply.value("praise_users", Json::array()).size());
  object.erase("praise_users");
  return object;
}

using NoticeHandler = std::function<ServiceAnswer(const ServiceRequest&, ServiceContext&, NoticeServiceState&,
                                                  const std::string& viewer)>;

// The signature, the session and, with `checkUid`, the request's own "uid".
ServiceRoutes::Handler noticeRoute(const std::shared_ptr<NoticeServiceState>& state, bool checkUid,
                                   NoticeHandler handler) {
  // Wraps a handler with the checks common to the notice routes. They run in the order signature,
  // session, "uid", lock, and a request that fails one goes no further. The closure shares
  // ownership of the state, so the state lives as long as any route does.
  return [state, checkUid, handler = std::move(handler)](const ServiceRequest& request, ServiceContext& context) {
    const auto verdict =
        SignedQuery::checkOlderForm(request.rawQuery, context.settings.requestToken, context.settings.requestKey,
                                    context.now() * 1000.0, context.settings.signatureWindowSeconds);
    if (verdict != SignedQuery::Verdict::Valid) return ServiceAnswer::refusal(403, SignedQuery::describe(verdict), -1);
    const std::string viewer = context.sessionUser(request);
    if (viewer.empty()) return ServiceAnswer::refusal(200, "请先登录");
    // Compares with the query's "uid" exactly, and since the viewer is not empty here, a request
    // without "uid" is refused as well. Routes built with `checkUid` false rely on the session
    // alone.
    if (checkUid && request.queryValue("uid") != viewer) return ServiceAnswer::refusal(200, "不能操作其他用户的通知");
    // Held until the handler returns, so handlers wrapped this way run one at a time and may keep
    // pointers into the state. A handler must not call open() or picture() itself, as either would
    // lock the same mutex again.
    auto lock = state->open();
    return handler(request, context, *state, viewer);
  };
}

// The notice of that id when the viewer sent or received it; else nullptr and the refusal in `refusal`.
Json* noticeRouteVisible(NoticeServiceState& state, const std::string& id, const std::string& viewer,
                         ServiceAnswer& refusal) {
  // A missing notice and a forbidden one get different messages. `refusal` is written only when
  // null is returned, and the caller then has to return it as its answer.
  Json* notice = state.notice(id);
  if (!notice) {
    refusal = ServiceAnswer::refusal(200, "通知不存在或已删除");
    return nullptr;
  }
  if (!noticeRouteSees(*notice, viewer)) {
    refusal = ServiceAnswer::refusal(200, "无权查看该通知");
    return nullptr;
  }
  return notice;
}

// --- Notices ---

ServiceAnswer noticeRouteList(const ServiceRequest& request, ServiceContext&, NoticeServiceState& state,
                              const std::string& viewer) {
  const std::string tag = request.queryValue("tag");
  std::vector<Json> items;
  for (Json& notice : state.notices()) {
    if (!noticeRouteSees(notice, viewer)) continue;
    // A tag in the request must match in full; without one, the line below leaves course notices
    // out.
    if (!tag.empty() && noticeRouteText(notice, "tag") != tag) continue;
    // A course's notices show in that course's list only.
    if (tag.empty() && noticeRouteText(notice, "tag").rfind("courseId", 0) == 0) continue;
    items.push_back(noticeRouteObject(notice, viewer, false));
  }
  // Newest first. Notices with equal times may come in either order, since std::sort does not keep
  // it.
  std::sort(items.begin(), items.end(), [](const Json& a, const Json& b) {
    return JsonValues::integer(a["insertTime"]) > JsonValues::integer(b["insertTime"]);
  });
  return ServiceAnswer::json(Json{{"result", 1},
                                  {"data", noticeRoutePage(items, noticeRouteInteger(request.queryValue("page"), 1),
                                                           noticeRouteInteger(request.queryValue("pageSize"), 20))}});
}

ServiceAnswer noticeRouteGet(const ServiceRequest& request, ServiceContext&, NoticeServiceState& state,
                             const std::string& viewer) {
  ServiceAnswer refusal;
  Json* notice = noticeRouteVisible(state, request.queryValue("id"), viewer, refusal);
  if (!notice) return refusal;
  // The notice object travels in "msg" here, not in "data" as in the list. Fetching it does not
  // mark it as read; that is noticeRouteRead's work.
  return ServiceAnswer::json(Json{{"result", 1}, {"msg", noticeRouteObject(*notice, viewer, true)}});
}

ServiceAnswer noticeRouteRead(const ServiceRequest& request, ServiceContext& context, NoticeServiceState& state,
                              const std::string& viewer) {
  ServiceAnswer refusal;
  Json* notice = noticeRouteVisible(state, request.queryValue("noticeId"), viewer, refusal);
  if (!notice) return refusal;
  // Only a receiver's first reading changes anything, so "readerTime" keeps the time of that first
  // reading. A sender who is not a receiver changes nothing and still gets the success answer.
  if (Json* own = noticeRouteReceiver(*notice, viewer); own && JsonValues::integer((*own)["isread"]) == 0) {
    (*own)["isread"] = 1;
    (*own)["readerTime"] = std::to_string(static_cast<int64_t>(context.now() * 1000.0));
  }
  return ServiceAnswer::json(noticeRouteOk(Json::object()));
}

ServiceAnswer noticeRouteDelete(const ServiceRequest& request, ServiceContext&, NoticeServiceState& state,
                                const std::string& viewer) {
  ServiceAnswer refusal;
  const std::string id = request.queryValue("noticeId");
  // Visibility is checked before ownership, so a stranger gets the refusal about viewing and a
  // receiver the one about deleting.
  Json* notice = noticeRouteVisible(state, id, viewer, refusal);
  if (!notice) return refusal;
  // Only the sender deletes a notice; another user's notice is refused.
  if (noticeRouteText(*notice, "sender") != viewer) return ServiceAnswer::refusal(200, "只能删除自己发送的通知");
  // The notice disappears for all its receivers, together with its replies. From the erase on,
  // `notice` no longer points to it, so the comparison uses `id`, a separate copy.
  auto& list = state.notices();
  list.erase(std::remove_if(list.begin(), list.end(), [&](const Json& n) { return noticeRouteText(n, "id") == id; }),
             list.end());
  return ServiceAnswer::json(noticeRouteOk(Json::object()));
}

ServiceAnswer noticeRouteReaders(const ServiceRequest& request, ServiceContext& context, NoticeServiceState& state,
                                 const std::string& viewer) {
  const std::string id = request.queryValue("noticeId");
  Json* notice = state.notice(id);
  // An unknown notice and another sender's notice get the same answer here, unlike in
  // noticeRouteVisible.
  if (!notice || noticeRouteText(*notice, "sender") != viewer) return ServiceAnswer::refusal(200, "只有发送人可以查看阅读情况");
  // Selects the readers (1, the default) or those who have not read yet (0). Stored flags are
  // brought to 0 or 1 before comparing, so any other wanted value matches nobody.
  const int64_t wanted = noticeRouteInteger(request.queryValue("isread"), 1);
  const std::string word = request.queryValue("kw");
  std::vector<Json> items;
  for (const Json& receiver : (*notice)["receivers"]) {
    if ((JsonValues::integer(receiver["isread"]) != 0 ? 1 : 0) != wanted) continue;
    // Plain substring search in the name, sensitive to case.
    if (!word.empty() && noticeRouteText(receiver, "name").find(word) == std::string::npos) continue;
    // A row's id joins the notice and the receiver, such as "12-810003" for notice 12, so it is
    // distinct for each receiver of that notice.
    items.push_back(Json{{"noticeId", id},
                         {"id", id + "-" + noticeRouteText(receiver, "uid")},
                         {"uid", receiver["uid"]},
                         {"name", receiver["name"]},
                         {"pic", sampleAvatarAddress(context, noticeRouteText(receiver, "uid"))},
                         {"schoolname", receiver["schoolname"]},
                         {"isread", receiver["isread"]},
                         {"insertTime", (*notice)["insertTime"]},
                         {"readerTime", receiver["readerTime"]}});
  }
  return ServiceAnswer::json(noticeRouteOk(noticeRoutePage(
      items, noticeRouteInteger(request.queryValue("page"), 1), noticeRouteInteger(request.queryValue("pageSize"), 40))));
}

// --- Replies and praise ---

ServiceAnswer noticeRouteReplies(const ServiceRequest& request, ServiceContext&, NoticeServiceState& state,
                                 const std::string& viewer) {
  ServiceAnswer refusal;
  Json* notice = noticeRouteVisible(state, request.queryValue("noticeId"), viewer, refusal);
  if (!notice) return refusal;
  std::vector<Json> items;
  // Only first-level replies become items and are counted for paging; the answers to them travel
  // inside "second_data".
  for (const Json& reply : (*notice)["replies"]) items.push_back(noticeRouteReplyObject(reply, viewer));
  // Pinned replies first in either order; the others newest first when asked.
  const auto firstUnpinned = std::stable_partition(
      items.begin(), items.end(), [](const Json& reply) { return JsonValues::integer(reply["top"]) == 1; });
  // Only the part after the pinned replies is turned round. With A, B (pinned), C, D stored in
  // order of arrival, the partition gives B, A, C, D and the reversal B, D, C, A. Paging comes
  // last, so pinned replies head the first page.
  if (request.queryValue("order") == "1") std::reverse(firstUnpinned, items.end());
  return ServiceAnswer::json(noticeRouteOk(noticeRoutePage(items, noticeRouteInteger(request.queryValue("page"), 1),
                                                           noticeRouteInteger(request.queryValue("pageSize"), 10))));
}

// The reply's pictures, kept by the service and served from the picture path, as
// the reply rows read them: the address, the thumbnail's and its pixel size.
Json noticeRouteImages(const ServiceRequest& request, NoticeServiceState& state, const std::string& replyId) {
  // Must run with the state locked, because it stores each picture through keepPicture.
  Json images = Json::array();
  int index = 0;
  for (const ServiceFormPart& part : request.parts) {
    // Text fields of the same body have no file name and are passed over; `index` therefore counts
    // pictures only.
    if (part.fileName.empty()) continue;
    // The reply's id and the position form the name, such as "57-0.jpg" and "57-1.jpg". The
    // picture route looks the bytes up by exactly this name, so the two must agree.
    const std::string name = replyId + "-" + std::to_string(index++) + ".jpg";
    const auto [width, height] = jpegPixelSize(part.content);
    state.keepPicture(name, part.content);
    const std::string address = std::string("http://group.client.test") + kNoticeImagePath + name;
    images.push_back(Json{{"imgUrl", address}, {"litimg", address}, {"litWidth", width}, {"litHeight", height}});
  }
  return images;
}

ServiceAnswer noticeRouteAddReply(const ServiceRequest& request, ServiceContext& context, NoticeServiceState& state,
                                  const std::string& viewer) {
  ServiceAnswer refusal;
  Json* notice = noticeRouteVisible(state, request.queryValue("noticeId"), viewer, refusal);
  if (!notice) return refusal;
  const auto user = context.database.userById(viewer);
  // Taken before the reply is built because the names of its pictures contain it.
  const std::string id = state.newId();
  const std::string answered = request.queryValue("replyId");
  // "praise_users" exists from the start. The name stays "" when the database does not know the
  // viewer.
  Json reply{{"id", id},
             {"creater_id", viewer},
             {"creater_name", user ? user->profile.value("name", "") : ""},
             {"photo", sampleAvatarAddress(context, viewer)},
             {"content", noticeRouteForm(request, "content")},
             {"create_time", std::to_string(static_cast<int64_t>(context.now() * 1000.0))},
             {"img_data", noticeRouteImages(request, state, id)},
             {"atTo", Json::array()},
             {"praise_users", Json::array()}};
  Json& replies = (*notice)["replies"];
  if (!answered.empty()) {
    // `answered` may name a first-level reply or one nested below it; the loop that follows finds
    // out which.
    Json* parent = state.reply(answered);
    if (!parent) return ServiceAnswer::refusal(200, "回复不存在");
    // Replies are kept two levels deep. When the answered reply is itself nested, `top` moves to
    // the first-level reply that holds it: answering 12, nested under 10, adds to 10's
    // "second_data", next to 12.
    Json* top = parent;
    for (Json& candidate : replies)
      for (const Json& sub : candidate["second_data"])
        if (noticeRouteText(sub, "id") == answered) top = &candidate;
    // Set only when a nested reply was answered, to say whom the answer is for. It has to be read
    // before the push below, which may move the nested replies and leave `parent` pointing at
    // nothing.
    if (top != parent)
      reply["replyTo"] = Json{{"replyToName", (*parent)["creater_name"]}, {"replyToUid", (*parent)["creater_id"]}};
    (*top)["second_data"].push_back(reply);
  } else {
    // With four replies present the new one gets floor "5". Only first-level replies have a floor,
    // and noticeRoutePin uses its presence to tell the levels apart.
    reply["floor"] = std::to_string(replies.size() + 1);
    // noticeRouteReplies reads "top" through a const reference, so each first-level reply needs
    // the member even when it is not pinned.
    reply["top"] = 0;
    reply["second_data"] = Json::array();
    replies.push_back(reply);
  }
  // For a nested reply "floor" is "", as it has none.
  Json answer = noticeRouteOk(
      Json{{"replyId", id}, {"floor", reply.value("floor", "")}, {"img_data", reply["img_data"]}, {"atTo", Json::array()}});
  // Replaces the general message that noticeRouteOk put in.
  answer["msg"] = "回复成功";
  return ServiceAnswer::json(answer);
}

ServiceAnswer noticeRouteUpdateReply(const ServiceRequest& request, ServiceContext&, NoticeServiceState& state,
                                     const std::string& viewer) {
  Json* reply = state.reply(request.queryValue("replyId"));
  // Only the author may edit a reply; being the sender of the notice is not enough, unlike when
  // deleting.
  if (!reply || noticeRouteText(*reply, "creater_id") != viewer) return ServiceAnswer::refusal(200, "只能修改自己的回复");
  (*reply)["content"] = noticeRouteForm(request, "content");
  bool kept = false;
  // The addresses of the earlier pictures to keep, each ended by ";". Pictures not named here drop
  // out of the reply's list.
  const std::string keptUrls = noticeRouteForm(request, "files_url", &kept);
  Json images = Json::array();
  if (kept) {
    size_t start = 0;
    // Takes what stands before each ";": "a;b;" gives "a" and "b". Text after the last ";" is not
    // read.
    for (size_t end = keptUrls.find(';'); end != std::string::npos; start = end + 1, end = keptUrls.find(';', start))
      images.push_back(Json{{"url", keptUrls.substr(start, end - start)}});
  }
  // New pictures follow the kept ones, and the combined list then replaces the stored one.
  for (const Json& added : noticeRouteImages(request, state, noticeRouteText(*reply, "id"))) images.push_back(added);
  (*reply)["img_data"] = images;
  (*reply)["updateText"] = "已编辑";
  return ServiceAnswer::json(noticeRouteOk(Json{{"img_data", images}, {"atTo", Json::array()}, {"updateText", "已编辑"}}));
}

ServiceAnswer noticeRouteDeleteReply(const ServiceRequest& request, ServiceContext&, NoticeServiceState& state,
                                     const std::string& viewer) {
  const std::string id = request.queryValue("replyId");
  Json* notice = nullptr;
  Json* reply = state.reply(id, &notice);
  // Allowed for the reply's author and for the sender of the notice. The test for null comes
  // first, because `notice` is set only when the reply was found.
  if (!reply || (noticeRouteText(*reply, "creater_id") != viewer && noticeRouteText(*notice, "sender") != viewer))
    return ServiceAnswer::refusal(200, "不能删除该回复");
  // Removes by id from one list and does nothing where the id does not occur, so it can be run
  // over both levels without knowing where the reply stands.
  auto drop = [&](Json& list) {
    list.erase(std::remove_if(list.begin(), list.end(), [&](const Json& r) { return noticeRouteText(r, "id") == id; }),
               list.end());
  };
  // Dropping a first-level reply takes its nested replies with it. `reply` may point at nothing
  // from here on.
  drop((*notice)["replies"]);
  for (Json& top : (*notice)["replies"]) drop(top["second_data"]);
  return ServiceAnswer::json(noticeRouteOk(Json::object()));
}

// Builds the handlers for pinning (`top` 1) and unpinning (0), which differ in nothing but the
// value they store.
ServiceRoutes::Handler noticeRoutePin(const std::shared_ptr<NoticeServiceState>& state, int64_t top) {
  return noticeRoute(state, true,
                     [top](const ServiceRequest& request, ServiceContext&, NoticeServiceState& s, const std::string& viewer) {
                       Json* notice = nullptr;
                       Json* reply = s.reply(request.queryValue("replyId"), &notice);
                       // Only first-level replies have a "floor", so a nested one cannot be
                       // pinned. Several replies may be pinned at once, since the others are left
                       // alone.
                       if (!reply || !reply->contains("floor") || noticeRouteText(*notice, "sender") != viewer)
                         return ServiceAnswer::refusal(200, "只有发送人可以置顶回复");
                       (*reply)["top"] = top;
                       // A pin is answered without a message; the page says its own.
                       return ServiceAnswer::json(Json{{"result", 1}, {"data", Json::object()}});
                     });
}

ServiceAnswer noticeRoutePraise(const ServiceRequest& request, ServiceContext& context, NoticeServiceState& state,
                                const std::string& viewer) {
  const std::string id = request.queryValue("relationId");
  Json* target = nullptr;
  // Type "1" means `id` names a reply, anything else a notice. A reply has no receivers of its
  // own, so the notice it belongs to decides who may praise it.
  if (request.queryValue("type") == "1") {
    Json* notice = nullptr;
    target = state.reply(id, &notice);
    if (target && !noticeRouteSees(*notice, viewer)) target = nullptr;
  } else {
    target = state.notice(id);
    if (target && !noticeRouteSees(*target, viewer)) target = nullptr;
  }
  if (!target) return ServiceAnswer::refusal(200, "无权操作");
  // May not exist yet; operator[] then creates it as null and the next line makes it a list.
  Json& users = (*target)["praise_users"];
  if (!users.is_array()) users = Json::array();
  // The viewer's earlier praise is removed first in both cases, so praising twice counts once and
  // cancelling without praise changes nothing. With users A and B, a second praise by A gives B,
  // then A, B: still 2.
  users.erase(std::remove_if(users.begin(), users.end(), [&](const Json& u) { return noticeRouteText(u, "uid") == viewer; }),
              users.end());
  if (request.queryValue("isPraise") == "1") {
    const auto user = context.database.userById(viewer);
    // Put at the front, so the latest praise is listed first.
    users.insert(users.begin(), Json{{"uid", viewer},
                                     {"uname", user ? user->profile.value("name", "") : ""},
                                     {"schoolName", ""},
                                     {"insertTime", static_cast<int64_t>(context.now() * 1000.0)}});
  }
  // Counted after the change, so the client can show it as it is.
  return ServiceAnswer::json(noticeRouteOk(Json{{"praise_count", static_cast<int64_t>(users.size())}}));
}

ServiceAnswer noticeRoutePraises(const ServiceRequest& request, ServiceContext&, NoticeServiceState& state,
                                 const std::string& viewer) {
  ServiceAnswer refusal;
  Json* notice = noticeRouteVisible(state, request.queryValue("relationId"), viewer, refusal);
  if (!notice) return refusal;
  // Lists the praise of a notice only, newest first as stored, 32 to a page by default.
  std::vector<Json> items;
  for (const Json& user : (*notice)["praise_users"])
    items.push_back(Json{{"createUserName", user["uname"]},
                         {"uphoto", ""},
                         {"createrUserId", user["uid"]},
                         {"schoolName", user.value("schoolName", "")},
                         {"insertTime", user.value("insertTime", Json(0))}});
  return ServiceAnswer::json(noticeRouteOk(noticeRoutePage(items, noticeRouteInteger(request.queryValue("page"), 1),
                                                           noticeRouteInteger(request.queryValue("pageSize"), 32))));
}

// --- Sending ---

// Who receives a notice: the persons named, the members of the groups named
// (as the sample groups list them) and the members of the course classes named,
// each once, the sender left out.
std::vector<std::string> noticeRouteReceiverUids(const ServiceRequest& request, const std::string& sender) {
  std::vector<std::string> uids;
  const auto add = [&](const std::string& uid) {
    // Keeps the order in which users are first named. A person who is named directly and also
    // belongs to a named group or class therefore receives one notice.
    if (!uid.empty() && uid != sender && std::find(uids.begin(), uids.end(), uid) == uids.end()) uids.push_back(uid);
  };
  for (const std::string& uid : noticeRouteSplit(noticeRouteForm(request, "touids"))) add(uid);
  // The conditional gives a temporary copy in either case, and binding it to a const reference
  // keeps it alive until the function ends.
  const Json& groups = groupServiceSamples().contains("groups") ? groupServiceSamples()["groups"] : Json::array();
  for (const std::string& id : noticeRouteSplit(noticeRouteForm(request, "tocircles")))
    for (const Json& group : groups) {
      // An id that matches no group adds nobody and raises no error.
      if (!group.is_object() || noticeRouteText(group, "id") != id || !group.contains("members")) continue;
      for (const Json& member : group["members"])
        if (member.is_object()) add(noticeRouteText(member, "uid"));
    }
  const Json& classes = courseSamples().contains("classes") ? courseSamples()["classes"] : Json::array();
  for (const std::string& id : noticeRouteSplit(noticeRouteForm(request, "toclazzids")))
    for (const Json& clazz : classes) {
      if (!clazz.is_object() || noticeRouteText(clazz, "id") != id || !clazz.contains("members")) continue;
      for (const Json& member : clazz["members"]) {
        // Class members are plain strings, unlike group members, which are objects with a "uid".
        const std::string courseUid = member.is_string() ? member.get<std::string>() : "";
        // "v-810003" becomes "810003". The prefix has to go before add() compares, or the sender
        // and people already added through other fields would not be recognised.
        add(courseUid.rfind("v-", 0) == 0 ? courseUid.substr(2) : courseUid);
      }
    }
  return uids;
}

ServiceAnswer noticeRouteSend(const ServiceRequest& request, ServiceContext& context, NoticeServiceState& state,
                              const std::string& viewer) {
  bool hasCode = false;
  const std::string code = noticeRouteForm(request, "pcode", &hasCode);
  // The empty code must be refused before the comparison: a user without a password has "" stored,
  // and an empty code would match it. The results differ so the client can tell a missing password
  // (-1) from a wrong one (-2).
  if (!hasCode || code.empty()) return ServiceAnswer::json(Json{{"result", -1}, {"errorMsg", "请输入权限密码"}});
  if (code != state.password(viewer)) return ServiceAnswer::json(Json{{"result", -2}, {"errorMsg", "权限密码错误"}});
  const std::string title = noticeRouteForm(request, "title");
  const std::string content = noticeRouteForm(request, "content");
  // A notice says something: a title, a text, a picture or an attached item.
  const Json attached = parseJsonLenient(noticeRouteForm(request, "attachment")).value_or(Json());
  const bool pictured = std::any_of(request.parts.begin(), request.parts.end(),
                                    [](const ServiceFormPart& part) { return !part.fileName.empty(); });
  // An attachment counts as content only if it parses to a JSON array with at least one entry.
  if (title.empty() && content.empty() && !pictured && !(attached.is_array() && !attached.empty()))
    return ServiceAnswer::refusal(200, "通知内容不能为空");
  Json receivers = Json::array();
  // The list may end up empty; the notice is then stored and visible to its sender alone. A
  // receiver the database does not know stays in the list with an empty name.
  for (const std::string& uid : noticeRouteReceiverUids(request, viewer)) {
    const auto user = context.database.userById(uid);
    // All five members are needed later: noticeRouteObject and noticeRouteReaders read them
    // through const references.
    receivers.push_back(Json{{"uid", uid},
                             {"name", user ? user->profile.value("name", "") : ""},
                             {"schoolname", user ? user->profile.value("homepageTitle", "") : ""},
                             {"isread", 0},
                             {"readerTime", ""}});
  }
  // Taken only after the checks above, so a refused request uses up no id.
  const std::string id = state.newId();
  const auto sender = context.database.userById(viewer);
  // "tag" matters when listing: a tag that begins with "courseId" keeps the notice out of the list
  // requested without a tag.
  Json notice{{"id", id},
              {"sender", viewer},
              {"createrName", sender ? sender->profile.value("name", "") : ""},
              {"logo", ""},
              {"title", title},
              {"content", content},
              {"tag", noticeRouteForm(request, "tag")},
              {"insertTime", static_cast<int64_t>(context.now() * 1000.0)},
              {"imgs", Json::array()},
              {"receivers", receivers},
              {"praise_users", Json::array()},
              {"replies", Json::array()}};
  // The fields as they came, for whoever checks what a client sent.
  Json sent = Json::object();
  // Only fields present in the request are recorded, including empty ones. Of these, "touids",
  // "tocircles" and "toclazzids" choose the receivers; the others have no effect on who gets the
  // notice.
  for (const char* key : {"touids", "tocircles", "todeptids", "toclasses", "tozhuantiids", "toclazzids", "msg_show", "push"}) {
    bool has = false;
    const std::string value = noticeRouteForm(request, key, &has);
    if (has) sent[key] = value;
  }
  notice["sent"] = sent;
  bool hasAttachment = false;
  const std::string attachment = noticeRouteForm(request, "attachment", &hasAttachment);
  // Stored as the text that came, not as the parsed value used for the check above, so the client
  // gets back what it sent.
  if (hasAttachment) notice["attachment"] = attachment;
  int index = 0;
  for (const ServiceFormPart& part : request.parts) {
    if (part.fileName.empty()) continue;
    // Only an address and a fixed size are stored, not the bytes. The name ends in ".png", so it
    // matches no reply picture, and the picture route answers it with one of its own images.
    notice["imgs"].push_back(Json{{"litimg", "http://group.client.test/notice-images/" + id + "-" + std::to_string(index++) + ".png"},
                                  {"litWidth", 600},
                                  {"litHeight", 400}});
  }
  // Stores a copy, so the local `notice` can still be used for the pushes below. The list may move
  // as it grows, which ends earlier pointers into it.
  state.notices().push_back(notice);
  // Each receiver hears of it on the devices bound to them; the push opens the notice.
  for (const Json& receiver : receivers)
    context.database.queuePush(noticeRouteText(receiver, "uid"),
                               {{"id", "nt" + id},
                                {"typeid", kNoticePushType},
                                {"cataname", "通知"},
                                {"alert", noticeRouteText(notice, "createrName") + "：" + (title.empty() ? content : title)},
                                {"body", {{"noticeId", id}}}});
  return ServiceAnswer::json(Json{{"result", 1}, {"msg", "发送成功"}, {"data", {{"id", id}}}});
}

// The teacher of a sample class ("v-" and the platform uid), or "" for an unknown class.
std::string noticeRouteClassTeacher(const std::string& classId, std::string* course = nullptr) {
  // `course` is written as soon as the class is found, even if its course has no entry, and stays
  // untouched for an unknown class.
  const Json& samples = courseSamples();
  for (const Json& clazz : samples.value("classes", Json::array())) {
    if (!clazz.is_object() || noticeRouteText(clazz, "id") != classId) continue;
    const std::string courseId = noticeRouteText(clazz, "course");
    if (course) *course = courseId;
    for (const Json& entry : samples.value("courses", Json::array()))
      if (entry.is_object() && noticeRouteText(entry, "id") == courseId) return noticeRouteText(entry, "teacher");
  }
  return "";
}

// The tasks of a homework, given to classes of one course by its teacher only.
ServiceAnswer noticeRoutePublishWork(const ServiceRequest& request, ServiceContext&, NoticeServiceState& state,
                                     const std::string& viewer) {
  const std::string courseId = request.queryValue("courseId");
  const std::string classIds = noticeRouteForm(request, "classIds");
  // The course comes from the query and the classes from the form; both are required.
  if (courseId.empty() || classIds.empty()) return ServiceAnswer::json(Json{{"result", 0}, {"errorMsg", "请选择班级"}});
  // All the classes are checked before anything is stored, so one class the viewer does not teach
  // refuses the whole homework.
  for (const std::string& classId : noticeRouteSplit(classIds)) {
    std::string course;
    // The call on the left of || runs first and fills `course`, which the right side then
    // compares. Teachers are stored with the prefix, so viewer 80001 must match "v-80001".
    if (noticeRouteClassTeacher(classId, &course) != "v-" + viewer || course != courseId)
      return ServiceAnswer::json(Json{{"result", 0}, {"errorMsg", "只能给自己任教的班级布置作业"}});
  }
  const Json entries = parseJsonLenient(noticeRouteForm(request, "attachmentData")).value_or(Json());
  // Text that does not parse has become null by now, so this test refuses it together with valid
  // JSON of another kind.
  if (!entries.is_array()) return ServiceAnswer::json(Json{{"result", 0}, {"errorMsg", "作业内容有误"}});
  Json& work = state.workPublications();
  // Still null at the first publication.
  if (!work.is_array()) work = Json::array();
  work.push_back(Json{{"uid", viewer}, {"courseId", courseId}, {"classIds", classIds}, {"attachmentData", entries}});
  return ServiceAnswer::json(Json{{"result", 1}, {"msg", "发布成功"}});
}

// The course's work library as the homework composer opens it: each work a card
// with a button that hands it to the composer ("CLIENT_ATTACHMENT_SELECTED").
ServiceAnswer noticeRouteWorkLibrary(const ServiceRequest& request, ServiceContext&) {
  const std::string courseId = request.queryValue("courseId");
  std::string page =
      "<!DOCTYPE html>\n<html lang=\"zh-Hans\"><head><meta charset=\"utf-8\">"
      "<meta name=\"viewport\" content=\"width=device-width\"><title>作业库</title>\n<style>"
      "body{margin:0;font-family:sans-serif;background:#eef2f7;color:#223}"
      "h1{font-size:17px;margin:14px 16px 4px;color:#556}"
      ".work{display:flex;align-items:center;background:#fff;margin:10px 12px;border-radius:8px;padding:12px;"
      "box-shadow:0 1px 3px rgba(0,0,0,.12)}.work div{flex:1}.work b{display:block;font-size:16px}"
      ".work span{font-size:13px;color:#889}.work button{border:0;border-radius:14px;background:#009cfa;color:#fff;"
      "font-size:14px;padding:6px 14px}</style>\n" +
      pageBridgeScriptElement() + "</head>\n<body>\n<h1>从作业库选择</h1>\n";
  // The works are grouped by course id; an unknown course gives an empty array, and the page then
  // shows the line for an empty library.
  const Json& works = noticeWorkLibrarySamples();
  size_t shown = 0;
  for (const Json& work : works.value(courseId, Json::array())) {
    const Json card{{"attachmentType", 15},
                    {"att_chat_course",
                     {{"id", work.value("id", Json())},
                      {"logo", "http://group.client.test/notice-images/work-" + noticeRouteText(work, "id") + ".png"},
                      {"title", work.value("title", "")},
                      {"subTitle", work.value("subTitle", "")}}}};
    // Json::array makes the message a list holding one card; braces alone could be taken as a copy
    // of the card.
    const Json info{{"message", Json::array({card})}};
    // Everything taken from a work is escaped. The card's JSON needs it most: it stands in an
    // attribute in double quotes, and its own quotes would end the attribute early.
    page += "<section class=\"work\"><div><b>" + HtmlEntities::escape(work.value("title", "")) + "</b><span>" +
            HtmlEntities::escape(work.value("subTitle", "")) + "</span></div><button id=\"work-" +
            HtmlEntities::escape(noticeRouteText(work, "id")) +
            "\" data-bridge-name=\"CLIENT_ATTACHMENT_SELECTED\" data-bridge-info=\"" +
            HtmlEntities::escape(jsonCompact(info)) + "\">选用</button></section>\n";
    ++shown;
  }
  if (shown == 0) page += "<p style=\"margin:16px\">本课程的作业库还是空的</p>\n";
  page += "</body></html>\n";
  return ServiceAnswer::html(std::move(page));
}

}  // namespace

void addNoticeRoutes(ServiceRoutes& routes) {
  // One state for all the handlers below, so a notice sent through one route is found by the
  // others. Each handler holds a share of it.
  auto state = std::make_shared<NoticeServiceState>();
  const auto open = ServiceRoutes::Signing::None;  // each handler checks the notices client's own signing
  routes.add(kNoticeRole, "/apis/notice/myNotices", open, noticeRoute(state, true, noticeRouteList));
  routes.add(kNoticeRole, "/apis/notice/getNotice", open, noticeRoute(state, true, noticeRouteGet));
  routes.add(kNoticeRole, "/apis/notice/readNotice", open, noticeRoute(state, true, noticeRouteRead));
  routes.add(kNoticeRole, "/apis/notice/deleteNotice", open, noticeRoute(state, true, noticeRouteDelete));
  routes.add(kNoticeRole, "/apis/notice/getReaders", open, noticeRoute(state, true, noticeRouteReaders));
  routes.add(kNoticeRole, "/apis/notice/getReplys", open, noticeRoute(state, true, noticeRouteReplies));
  routes.add(kNoticeRole, "/apis/notice/replyAdd", open, noticeRoute(state, true, noticeRouteAddReply), kNoticeUploadCap);
  routes.add(kNoticeRole, "/apis/notice/replyUpdate", open, noticeRoute(state, true, noticeRouteUpdateReply),
             kNoticeUploadCap);
  // Deleting a reply does not ask for a "uid"; the session's user is checked against the reply's
  // author and the notice's sender.
  routes.add(kNoticeRole, "/apis/notice/replyDelete", open, noticeRoute(state, false, noticeRouteDeleteReply));
  routes.add(kNoticeRole, "/apis/notice/replySetTop", open, noticeRoutePin(state, 1));
  routes.add(kNoticeRole, "/apis/notice/replyCancelTop", open, noticeRoutePin(state, 0));
  routes.add(kNoticeRole, "/apis/notice/addOrCancelPraise", open, noticeRoute(state, true, noticeRoutePraise));
  routes.add(kNoticeRole, "/apis/notice/getPraises", open, noticeRoute(state, true, noticeRoutePraises));
  routes.add(kNoticeRole, "/apis/notice/sendNotice", open, noticeRoute(state, true, noticeRouteSend), kNoticeUploadCap);
  routes.add(kNoticeRole, "/work/phone/publishWorkAndCheck", open, noticeRoute(state, false, noticeRoutePublishWork),
             kNoticeUploadCap);
  // Registered without noticeRoute: the page reads only the work samples and never touches the
  // shared state.
  routes.add(kNoticeRole, "/work/phone/workLib", open, noticeRouteWorkLibrary);
  // The sample notices' pictures: one stand-in picture for every name; a reply's
  // own pictures as they were sent.
  routes.add(kNoticeRole, kNoticeImagePath, open, [state](const ServiceRequest& request, ServiceContext& context) {
    ServiceAnswer answer;
    answer.status = 200;
    // The last part of the path: "/notice-images/57-0.jpg" gives "57-0.jpg". Without a slash, npos
    // + 1 wraps to 0 and the whole path is the name.
    const std::string name = request.path.substr(request.path.rfind('/') + 1);
    // This route runs without open()'s lock, which is what lets it call picture(). The result is
    // its own copy, so the bytes can be moved into the answer.
    if (auto kept = state->picture(name)) {
      answer.contentType = "image/jpeg";
      answer.body = std::move(*kept);
      return answer;
    }
    // A sample name shows one of the drawn scenes of the sample books, when they are there.
    unsigned scene = 0;
    // The sum of the name's bytes picks the scene, so the same name shows the same one each time:
    // "1-0.png" adds up to 513, and 513 % 8 = 1 gives scene-1.png. The cast keeps bytes above 127
    // positive where char is signed.
    for (const char c : name) scene += static_cast<unsigned char>(c);
    const std::string drawn = context.booksFolder + "/contest/scene-" + std::to_string(scene % 8) + ".png";
    std::error_code error;
    // The form of exists() with an error code does not throw; a folder that cannot be read counts
    // as having no picture, and the generated PNG below is sent.
    if (!context.booksFolder.empty() && std::filesystem::exists(drawn, error)) return ServiceAnswer::file(drawn, "image/png");
    answer.contentType = "image/png";
    answer.body = groupSampleQRCodePng();
    return answer;
  });
}
