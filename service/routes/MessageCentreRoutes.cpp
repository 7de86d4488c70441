// The messages tab's requests: the join requests waiting for a group manager, the
// server message categories, and persons by uid (the friend requests are the
// friend routes').
// Each answers only about the session's own user (a person lookup names others).
#include <optional>
#include <set>
#include <string>

#include "platform/core/DictionaryValues.h"
#include "service/ServiceDatabase.h"
#include "service/ServiceRoutes.h"
#include "service/ServiceSettings.h"
#include "service/SignedQuery.h"
#include "service/routes/MessageCentreSampleData.h"
#include "service/routes/ServerMessageRoutes.h"
#include "service/routes/SamplePictures.h"

namespace message_centre_routes_detail {

constexpr const char* kContactsFixture = "contacts.json";

const Json& sampleData() {
  static const Json* data = new Json(parseJsonLenient(messageCentreSampleDataText()).value_or(Json::object()));
  return *data;
}

Json sampleFor(const char* section, const std::string& uid, Json fallback) {
  const Json& part = sampleData().value(section, Json::object());
  return part.contains(uid) ? part.at(uid) : fallback;
}

// The contacts service's form: `_time` among the parameters.
std::optional<ServiceAnswer> olderFormRefusal(const ServiceRequest& request, ServiceContext& context) {
  const auto verdict =
      SignedQuery::checkOlderForm(request.rawQuery, context.settings.requestToken, context.settings.requestKey,
                                  context.now() * 1000.0, context.settings.signatureWindowSeconds);
  if (verdict == SignedQuery::Verdict::Valid) return std::nullopt;
  return ServiceAnswer::refusal(403, SignedQuery::describe(verdict), -1);
}

// The session's user when the request names that user, else the refusal to give.
std::optional<ServiceAnswer> notTheUser(const ServiceRequest& request, ServiceContext& context,
                                        const std::string& named) {
  const std::string user = context.sessionUser(request);
  if (user.empty()) return ServiceAnswer::refusal(200, "请先登录");
  if (named != user) return ServiceAnswer::refusal(200, "只能查看自己的消息");
  return std::nullopt;
}

ServiceAnswer joinCheck(const ServiceRequest& request, ServiceContext& context) {
  const std::string uid = request.queryValue("uid");
  if (auto refusal = notTheUser(request, context, uid)) return *refusal;
  const Json check = sampleFor("joinChecks", uid, Json());
  if (check.is_null()) return ServiceAnswer::json({{"result", 1}, {"msg", "0"}});
  return ServiceAnswer::json({{"result", 1}, {"msg", "1"}, {"data", check}});
}

ServiceAnswer species(const ServiceRequest& request, ServiceContext& context) {
  if (auto refusal = olderFormRefusal(request, context)) return *refusal;
  const std::string uid = request.queryValue("tuid");
  if (auto refusal = notTheUser(request, context, uid)) return *refusal;
  Json list = sampleFor("species", uid, Json::array());
  for (Json& item : list) {
    if (const auto counts = serverMessageCounts(context, uid, item.value("id", 0LL))) {
      item["allCount"] = counts->first;
      item["noRead"] = counts->second;
    }
  }
  return ServiceAnswer::json(
      {{"result", 1}, {"data", {{"list", list}, {"allCount", static_cast<long long>(list.size())}}}});
}

std::string idText(const Json& value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_number_integer()) return std::to_string(value.get<long long>());
  return "";
}

// Persons by uid ("a,b,"): the contacts fixture's, then the service's users.
ServiceAnswer personsByUid(const ServiceRequest& request, ServiceContext& context) {
  if (auto refusal = olderFormRefusal(request, context)) return *refusal;
  if (context.sessionUser(request).empty()) return ServiceAnswer::refusal(200, "请先登录");
  // Read in place: the directory is large.
  const auto fixture = context.database.fixture(kContactsFixture);
  const std::string wanted = "," + request.textField("uid").value_or(request.queryValue("uid"));
  Json found = Json::array();
  const Json* units = fixture ? DictionaryValues::member(*fixture, "units") : nullptr;
  const Json noUnits = Json::object();
  std::set<std::string> listed;
  for (const auto& [unitId, unit] : (units ? *units : noUnits).items()) {
    const Json* persons = DictionaryValues::member(unit, "persons");
    if (!persons) continue;
    for (const Json& person : *persons) {
      const std::string uid = idText(person.value("uid", Json()));
      if (uid.empty() || wanted.find("," + uid + ",") == std::string::npos || !listed.insert(uid).second) continue;
      found.push_back({{"uid", uid},
                       {"name", person.value("name", "")},
                       {"nick", person.value("nick", "")},
                       {"pic", samplePictureOr(context, person.value("pic", ""), uid)},
                       {"phone", person.value("phone", "")},
                       {"email", person.value("email", "")},
                       // The score service knows the persons by their uid.
                       {"puid", uid},
                       {"fid", unitId},
                       {"status", idText(person.value("status", Json()))}});
    }
  }
  // The service's own users that no unit directory lists (readers of another unit).
  size_t start = 1;
  while (start < wanted.size()) {
    const size_t comma = wanted.find(',', start);
    const std::string uid = wanted.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    start = comma == std::string::npos ? wanted.size() : comma + 1;
    if (uid.empty() || listed.count(uid)) continue;
    const auto user = context.database.userById(uid);
    if (!user) continue;
    listed.insert(uid);
    const Json& profile = user->profile;
    found.push_back({{"uid", uid},
                     {"name", profile.value("name", "")},
                     {"nick", profile.value("nick", "")},
                     {"pic", samplePictureOr(context, profile.value("pic", ""), uid)},
                     {"phone", profile.value("phone", "")},
                     {"email", profile.value("email", "")},
                     {"puid", uid},
                     {"fid", user->unitId},
                     {"status", "1"}});
  }
  return ServiceAnswer::json({{"result", true}, {"msg", found}});
}

}  // namespace message_centre_routes_detail

void addMessageCentreRoutes(ServiceRoutes& routes) {
  namespace detail = message_centre_routes_detail;
  const auto checkedInside = ServiceRoutes::Signing::None;  // the contacts form, checked by each route
  routes.add("group", "/apis/check/msgCheck", ServiceRoutes::Signing::Required, detail::joinCheck);
  routes.add("group", "/apis/message/getSpecies", checkedInside, detail::species);
  routes.add("learning", "/apis/user/getUser4C", checkedInside, detail::personsByUid);
}
