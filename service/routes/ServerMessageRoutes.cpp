// The server messages of a category: the list (pages, a search word) and the
// deletion its messages name, each for the session's own user, and the page a
// message opens. The demo account's "系统消息" (9101) holds 45 messages; a deletion
// is kept in the state folder.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "service/ServiceDatabase.h"
#include "service/ServiceRoutes.h"
#include "service/ServiceSettings.h"
#include "service/SignedQuery.h"
#include "service/routes/ServerMessageRoutes.h"
#include "service/routes/SamplePictures.h"

namespace server_message_routes_detail {

constexpr const char* kServerMessagesFile = "server-messages.json";
constexpr const char* kServerMessageDemoUser = "80001";
constexpr long long kServerMessageCategory = 9101;
constexpr int kServerMessageCount = 45;
constexpr long long kServerMessageFirstId = 910100;

struct ServerMessageSample {
  const char* title;
  const char* lines[2];
};

const ServerMessageSample kServerMessageSamples[] = {
    {"图书馆通知：周六延长开放", {"本周六开放时间延长至晚上十点", "请读者合理安排时间"}},
    {"借阅到期提醒", {"《三体》将于三天后到期", "可在线续借一次"}},
    {"新书上架", {"新书通知：本月到馆两百余种", "详见图书馆主页"}},
    {"讲座预告：阅读与写作", {"周四下午三点", "报告厅二楼"}},
    {"系统维护通知", {"本周日凌晨系统维护两小时", "期间暂停在线借阅"}},
    {"预约到书提醒", {"您预约的《百年孤独》已到馆", "请于七日内到总服务台领取"}},
    {"阅读打卡周报", {"本周已阅读五小时", "超过八成的读者"}},
    {"读书会活动", {"本周读书会主题：城市与记忆", "欢迎报名参加"}},
    {"逾期提醒", {"您有一本图书已逾期两天", "请尽快归还"}},
};

std::mutex& serverMessageMutex() {
  static std::mutex* shared = new std::mutex();
  return *shared;
}

std::string serverMessageStateFile(ServiceContext& context) {
  return (std::filesystem::path(context.stateFolder) / kServerMessagesFile).string();
}

// The ids the user deleted or read under `kind` ("deleted", "read"); call with the
// lock held.
std::set<long long> serverMessageIds(ServiceContext& context, const std::string& uid, const char* kind) {
  std::ifstream in(serverMessageStateFile(context));
  std::set<long long> ids;
  if (!in) return ids;
  std::stringstream text;
  text << in.rdbuf();
  const Json state = parseJsonLenient(text.str()).value_or(Json::object());
  if (!state.is_object()) return ids;
  for (const Json& id : state.value(kind, Json::object()).value(uid, Json::array()))
    if (id.is_number_integer()) ids.insert(id.get<long long>());
  return ids;
}

bool serverMessageSaveIds(ServiceContext& context, const std::string& uid, const char* kind,
                          const std::set<long long>& ids) {
  std::ifstream in(serverMessageStateFile(context));
  Json state = Json::object();
  if (in) {
    std::stringstream text;
    text << in.rdbuf();
    state = parseJsonLenient(text.str()).value_or(Json::object());
    if (!state.is_object()) state = Json::object();
  }
  state[kind][uid] = Json(std::vector<long long>(ids.begin(), ids.end()));
  std::error_code error;
  std::filesystem::create_directories(context.stateFolder, error);
  std::ofstream out(serverMessageStateFile(context), std::ios::trunc);
  out << state.dump();
  return static_cast<bool>(out);
}

bool serverMessageUnread(int index) { return index == 1 || index == 2 || index == 3 || index == 7 || index == 12; }

// The user's messages of a category, newest first (only the demo account has any).
std::vector<Json> serverMessagesOf(ServiceContext& context, const std::string& uid, long long category) {
  std::vector<Json> messages;
  if (uid != kServerMessageDemoUser || category != kServerMessageCategory) return messages;
  std::set<long long> deleted, read;
  {
    std::lock_guard lock(serverMessageMutex());
    deleted = serverMessageIds(context, uid, "deleted");
    read = serverMessageIds(context, uid, "read");
  }
  const long long now = static_cast<long long>(context.now() * 1000);
  const std::string groupHost = "http://" + context.settings.hostOf("group");
  for (int i = 1; i <= kServerMessageCount; ++i) {
    const long long id = kServerMessageFirstId + i;
    if (deleted.count(id)) continue;
    const ServerMessageSample& sample = kServerMessageSamples[(i - 1) % std::size(kServerMessageSamples)];
    messages.push_back({{"id", id},
                        {"title", sample.title},
                        {"subtitle", {sample.lines[0], sample.lines[1]}},
                        {"logo", sampleLogoAddress(context, std::to_string(kServerMessageCategory))},
                        {"time", now - static_cast<long long>(i) * 5 * 3600 * 1000 + 60000},
                        {"isRead", serverMessageUnread(i) && !read.count(id) ? 0 : 1},
                        {"desType", 1},
                        {"desUrl", groupHost + "/apis/message/page?id=" + std::to_string(id)},
                        {"deleteUrl", groupHost + "/apis/message/deleteMessage?id=" + std::to_string(id) +
                                          "&tuid=" + uid}});
  }
  return messages;
}

bool serverMessageMatches(const Json& message, const std::string& word) {
  if (word.empty()) return true;
  if (message.value("title", "").find(word) != std::string::npos) return true;
  for (const Json& line : message.value("subtitle", Json::array()))
    if (line.is_string() && line.get_ref<const std::string&>().find(word) != std::string::npos) return true;
  return false;
}

std::optional<ServiceAnswer> serverMessageSignature(const ServiceRequest& request, ServiceContext& context) {
  const auto verdict =
      SignedQuery::checkOlderForm(request.rawQuery, context.settings.requestToken, context.settings.requestKey,
                                  context.now() * 1000.0, context.settings.signatureWindowSeconds);
  if (verdict == SignedQuery::Verdict::Valid) return std::nullopt;
  return ServiceAnswer::refusal(403, SignedQuery::describe(verdict), -1);
}

// A refusal of the list keeps `result` true and brings no list: the form in which
// the client shows the service's text.
ServiceAnswer serverMessageListRefusal(const std::string& text) {
  return ServiceAnswer::json({{"result", true}, {"msg", text}});
}

ServiceAnswer serverMessageList(const ServiceRequest& request, ServiceContext& context) {
  if (auto refusal = serverMessageSignature(request, context)) return *refusal;
  const std::string user = context.sessionUser(request);
  if (user.empty()) return serverMessageListRefusal("请先登录");
  const std::string uid = request.queryValue("tuid");
  if (uid != user) return serverMessageListRefusal("只能查看自己的消息");
  const long long category = std::atoll(request.queryValue("id").c_str());
  const std::string word = request.queryValue("kw");
  const long long page = std::max(1LL, std::atoll(request.queryValue("page").c_str()));
  const long long pageSize = std::clamp(std::atoll(request.queryValue("pageSize").c_str()), 1LL, 100LL);
  std::vector<Json> found;
  long long noRead = 0, updated = 0;
  for (Json& message : serverMessagesOf(context, uid, category)) {
    if (!serverMessageMatches(message, word)) continue;
    if (message.value("isRead", 1) == 0) ++noRead;
    updated = std::max(updated, message.value("time", 0LL));
    found.push_back(std::move(message));
  }
  Json list = Json::array();
  for (long long i = (page - 1) * pageSize; i < static_cast<long long>(found.size()) && i < page * pageSize; ++i)
    list.push_back(found[static_cast<size_t>(i)]);
  const long long all = static_cast<long long>(found.size());
  Json answer = {{"result", true},
                 {"data",
                  {{"list", list},
                   {"allCount", all},
                   {"pageCount", (all + pageSize - 1) / pageSize},
                   {"noRead", noRead},
                   {"updateTime", updated}}}};
  if (all == 0) answer["msg"] = word.empty() ? "暂无消息" : "没有找到相关消息";
  return ServiceAnswer::json(answer);
}

// The address a message names: a plain GET with the session's cookie.
ServiceAnswer serverMessageDelete(const ServiceRequest& request, ServiceContext& context) {
  const std::string user = context.sessionUser(request);
  if (user.empty()) return ServiceAnswer::json({{"result", false}, {"msg", "请先登录"}});
  const std::string uid = request.queryValue("tuid");
  if (uid != user) return ServiceAnswer::json({{"result", false}, {"msg", "只能删除自己的消息"}});
  const long long id = std::atoll(request.queryValue("id").c_str());
  const bool known = uid == kServerMessageDemoUser && id > kServerMessageFirstId &&
                     id <= kServerMessageFirstId + kServerMessageCount;
  std::lock_guard lock(serverMessageMutex());
  std::set<long long> deleted = serverMessageIds(context, uid, "deleted");
  if (!known || deleted.count(id)) return ServiceAnswer::json({{"result", false}, {"msg", "消息不存在或已删除"}});
  deleted.insert(id);
  if (!serverMessageSaveIds(context, uid, "deleted", deleted))
    return ServiceAnswer::json({{"result", false}, {"msg", "删除失败，请稍后重试"}});
  return ServiceAnswer::json({{"result", true}, {"msg", "删除成功"}});
}

// The page a message opens; the demo user's message is read from then on.
ServiceAnswer serverMessagePage(const ServiceRequest& request, ServiceContext& context) {
  const long long id = std::atoll(request.queryValue("id").c_str());
  const int index = static_cast<int>(id - kServerMessageFirstId);
  const std::string user = context.sessionUser(request);
  if (user == kServerMessageDemoUser && index >= 1 && index <= kServerMessageCount) {
    std::lock_guard lock(serverMessageMutex());
    std::set<long long> read = serverMessageIds(context, user, "read");
    if (read.insert(id).second) serverMessageSaveIds(context, user, "read", read);
  }
  if (user.empty() || index < 1 || index > kServerMessageCount)
    return ServiceAnswer::html("<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body><p>消息不存在</p></body></html>");
  const ServerMessageSample& sample = kServerMessageSamples[(index - 1) % std::size(kServerMessageSamples)];
  return ServiceAnswer::html(std::string("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>") +
                             sample.title + "</title></head><body><h3>" + sample.title + "</h3><p>" +
                             sample.lines[0] + "</p><p>" + sample.lines[1] + "</p></body></html>");
}

}  // namespace server_message_routes_detail

std::optional<std::pair<long long, long long>> serverMessageCounts(ServiceContext& context, const std::string& uid,
                                                                   long long category) {
  namespace detail = server_message_routes_detail;
  if (uid != detail::kServerMessageDemoUser || category != detail::kServerMessageCategory) return std::nullopt;
  long long all = 0, unread = 0;
  for (const Json& message : detail::serverMessagesOf(context, uid, category)) {
    ++all;
    if (message.value("isRead", 1) == 0) ++unread;
  }
  return std::pair{all, unread};
}

void addServerMessageRoutes(ServiceRoutes& routes) {
  namespace detail = server_message_routes_detail;
  const auto checkedInside = ServiceRoutes::Signing::None;  // the contacts form, checked by the list itself
  routes.add("group", "/apis/message/getMessageList", checkedInside, detail::serverMessageList);
  routes.add("group", "/apis/message/deleteMessage", checkedInside, detail::serverMessageDelete);
  routes.add("group", "/apis/message/page", checkedInside, detail::serverMessagePage);
}
