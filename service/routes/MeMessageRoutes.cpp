// The message centre of the me page, on the mobile-site host: the unit's channels,
// a channel's pages of 20 messages and a message's body. A channel that needs a
// login answers only for a session, and a "uid" or "receiver" the client names must
// be the session's own user. Read marks are kept per reader (the user, else the
// device's "clientid") while the service runs.
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Json.h"
#include "service/ServiceRoutes.h"

namespace me_message_routes_detail {

constexpr int kMeMessagePageSize = 20;
constexpr long long kMeMessageSendTimeMs = 1765951200000LL;  // the newest message's send time

// The list and detail handlers both check needLogin against the session; the menu merely reports
// it.
struct MeMessageChannel {
  long long id;
  const char* name;
  bool needLogin;
};

// The ids are also keys in meMessageCount() and meMessageSample(). A new row needs a branch in
// both: without one its count is 0, so its list is empty and its details are refused.
const MeMessageChannel kMeMessageChannels[] = {
    {101, "馆内通知", false},
    {102, "活动预告", false},
    {103, "我的消息", true},
};

// Both paragraphs must be set, because meMessageHtml() builds a std::string from each and a null
// pointer there is undefined behaviour.
struct MeMessageSample {
  const char* typeName;
  const char* title;
  const char* description;
  const char* paragraphs[2];
};

// meMessageSample() wraps the index by a literal 5 for this table, and by 3 and 2 for the next
// two, so a changed row count needs its divisor changed too.
const MeMessageSample kMeMessageLibrarySamples[] = {
    {"通知", "寒假开放时间调整", "一月十五日起每日九点至十七点开放", {"寒假期间总馆每日九点至十七点开放。", "分馆暂停开放，二月二十日恢复。"}},
    {"公告", "新书通报：十二月", "本月新到图书两百余种", {"本月新到图书两百余种，已上架二楼新书区。", "可在书目检索中按“新书”筛选。"}},
    {"通知", "自助借还机升级", "周六上午暂停使用", {"周六上午九点至十二点自助借还机升级。", "期间请到总服务台办理借还。"}},
    {"提醒", "图书即将到期", "请在到期前续借或归还", {"您借阅的图书将于三天后到期。", "可在“我的借阅”中续借一次。"}},
    {"公告", "电子资源试用开通", "三个数据库开放试用至月底", {"学位论文、报纸全文与外文期刊数据库开放试用。", "校外访问请先登录统一认证。"}},
};

const MeMessageSample kMeMessageEventSamples[] = {
    {"讲座", "周四讲座：城市与记忆", "报告厅二楼，下午三点", {"本周四下午三点在报告厅二楼举行讲座。", "欢迎读者参加，无需预约。"}},
    {"活动", "读书会招募新成员", "每月一次，周末下午", {"读书会每月聚会一次，本期共读《城南旧事》。", "报名请到一楼咨询台。"}},
    {"展览", "馆藏古籍修复展", "一楼展厅，为期两周", {"展出近年修复的古籍二十余种。", "每天十点、十五点有讲解。"}},
};

const MeMessageSample kMeMessagePersonalSamples[] = {
    {"预约", "预约到书", "您预约的图书已到馆", {"您预约的《百年孤独》已到馆。", "请于七日内到总服务台领取。"}},
    {"", "账号安全提醒", "您的账号在新设备上登录", {"您的账号刚刚在新设备上登录。", "如非本人操作，请及时修改密码。"}},
};

// Channel 101 holds 25 messages (two pages), 102 three, 103 two per user.
int meMessageCount(long long channel) {
  // This count bounds both the paging and the index check in meMessageDetail().
  if (channel == 101) return 25;
  if (channel == 102) return 3;
  if (channel == 103) return 2;
  return 0;
}

const MeMessageSample& meMessageSample(long long channel, int index) {
  // The 25 messages reuse 5 rows: index 7 shows row 2 again, under its own id and send time.
  if (channel == 101) return kMeMessageLibrarySamples[index % 5];
  if (channel == 102) return kMeMessageEventSamples[index % 3];
  return kMeMessagePersonalSamples[index % 2];
}

// Index 0 of channel 101 becomes 101001 and index 24 becomes 101025. meMessageDetail() reverses
// this by dividing by 1000, so a channel can hold at most 999 messages.
long long meMessageId(long long channel, int index) { return channel * 1000 + index + 1; }

// Title and paragraphs go in unescaped, so the sample rows must stay plain text.
std::string meMessageHtml(const MeMessageSample& sample, long long id) {
  std::string html = "<html><head><meta charset=\"utf-8\"><style>body{font-family:sans-serif;margin:16px;"
                     "color:#333}h2{font-size:20px;color:#0e6fe7}p{font-size:16px;line-height:1.6}</style></head><body>";
  html += "<h2>" + std::string(sample.title) + "</h2>";
  for (const char* paragraph : sample.paragraphs) html += "<p>" + std::string(paragraph) + "</p>";
  html += "<p><a href=\"http://m.client.test/apis/message/page.jspx?id=" + std::to_string(id) + "\">查看详情</a></p>";
  html += "</body></html>";
  return html;
}

// Allocated once and never destroyed, so a request still running at process exit finds it intact.
std::mutex& meMessageMutex() {
  static auto* shared = new std::mutex();
  return *shared;
}

// Readers (a uid, else "device:" and the clientid) and the ids they read.
std::set<std::pair<std::string, long long>>& meMessageReads() {
  // Callers hold meMessageMutex() for as long as they use the returned reference.
  static auto* reads = new std::set<std::pair<std::string, long long>>();
  return *reads;
}

// The pointer refers to the static table and stays valid; an unknown id gives null.
const MeMessageChannel* meMessageChannel(long long id) {
  for (const auto& channel : kMeMessageChannels)
    if (channel.id == id) return &channel;
  return nullptr;
}

// Accepts digits only, with no sign or space. Eighteen digits always fit a long long, so
// std::stoll cannot throw; on failure `value` is left untouched.
bool meMessageNumber(const std::string& text, long long& value) {
  if (text.empty() || text.size() > 18) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  value = std::stoll(text);
  return true;
}

// The reader a request acts for: the session's user when the client names one (it
// must be that user), else the device. Empty with `refusal` set when refused.
std::string meMessageReader(const ServiceRequest& request, ServiceContext& context, const char* userKey,
                            std::string& refusal) {
  // An empty result without a refusal is an anonymous reader. A session alone is not enough to be
  // the reader: when the client names no user, marks go to the device even if someone is logged
  // in.
  const std::string named = request.queryValue(userKey);
  const std::string session = context.sessionUser(request);
  if (!named.empty()) {
    if (session.empty()) refusal = "请先登录";
    else if (named != session) refusal = "只能查看自己的消息";
    return refusal.empty() ? session : "";
  }
  const std::string device = request.queryValue("clientid");
  // The prefix keeps clientid 7 ("device:7") apart from user 7 ("7").
  return device.empty() ? "" : "device:" + device;
}

// The caller must hold meMessageMutex(), since the read marks are looked up here. An empty reader
// never has a mark, so everything is unread for it.
Json meMessageItem(long long channel, int index, const std::string& reader) {
  const MeMessageSample& sample = meMessageSample(channel, index);
  const long long id = meMessageId(channel, index);
  // Each step back in the list is one day older: index 2 is 172800000 ms before the newest.
  const long long sent = kMeMessageSendTimeMs - static_cast<long long>(index) * 86400000LL;
  Json item = {{"id", id},           {"cataid", channel},        {"typeid", 8},
               {"title", sample.title}, {"description", sample.description},
               {"sender", "library"}, {"sendername", "图书馆"}, {"logoimg", ""},
               {"sendtime", sent},   {"updatetime", sent},      {"endtime", 0},
               {"unread", meMessageReads().count({reader, id}) ? 0 : 1}};
  // Rows with an empty type name leave the key out altogether.
  if (*sample.typeName) item["typename"] = sample.typeName;
  return item;
}

ServiceAnswer meMessageMenus(const ServiceRequest&, ServiceContext&) {
  Json results = Json::array();
  for (const auto& channel : kMeMessageChannels)
    results.push_back({{"id", channel.id}, {"name", channel.name}, {"needLogin", channel.needLogin}});
  return ServiceAnswer::json({{"result", 1}, {"msg", {{"results", results}}}});
}

ServiceAnswer meMessageList(const ServiceRequest& request, ServiceContext& context) {
  long long channelId = 0;
  long long page = 0;
  if (!meMessageNumber(request.queryValue("cataid"), channelId) || !meMessageNumber(request.queryValue("cpage"), page) ||
      page < 1)
    return ServiceAnswer::refusal(400, "参数错误");
  const MeMessageChannel* channel = meMessageChannel(channelId);
  if (!channel) return ServiceAnswer::refusal(200, "栏目不存在");
  std::string refusal;
  const std::string reader = meMessageReader(request, context, "uid", refusal);
  if (!refusal.empty()) return ServiceAnswer::refusal(200, refusal);
  // Needed besides meMessageReader(), which refuses nothing when the request names no user.
  if (channel->needLogin && context.sessionUser(request).empty()) return ServiceAnswer::refusal(200, "请先登录");
  const int count = meMessageCount(channelId);
  Json results = Json::array();
  // Taken once around the loop, because meMessageItem() does not lock for itself.
  std::lock_guard<std::mutex> lock(meMessageMutex());
  // Page 2 of channel 101 runs from index 20 to 24, five items; page 3 is empty but still reports
  // a totalCount of 25.
  for (long long i = (page - 1) * kMeMessagePageSize; i < count && i < page * kMeMessagePageSize; ++i)
    results.push_back(meMessageItem(channelId, static_cast<int>(i), reader));
  return ServiceAnswer::json({{"result", 1}, {"msg", {{"totalCount", count}, {"results", results}}}});
}

ServiceAnswer meMessageDetail(const ServiceRequest& request, ServiceContext& context) {
  long long id = 0;
  if (!meMessageNumber(request.queryValue("id"), id)) return ServiceAnswer::refusal(400, "参数错误");
  // 101025 splits into channel 101 and index 24; 101000 gives index -1 and is refused below.
  const long long channelId = id / 1000;
  const int index = static_cast<int>(id % 1000) - 1;
  const MeMessageChannel* channel = meMessageChannel(channelId);
  // Must precede meMessageSample(), whose modulo would accept an index past the count.
  if (!channel || index < 0 || index >= meMessageCount(channelId)) return ServiceAnswer::refusal(200, "消息不存在");
  std::string refusal;
  const std::string reader = meMessageReader(request, context, "receiver", refusal);
  if (!refusal.empty()) return ServiceAnswer::refusal(200, refusal);
  if (channel->needLogin && context.sessionUser(request).empty()) return ServiceAnswer::refusal(200, "请先登录");
  {
    std::lock_guard<std::mutex> lock(meMessageMutex());
    // Marked only after every check has passed, so a refused request leaves the message unread.
    // Reading it again changes nothing, as the marks are a set.
    if (!reader.empty()) meMessageReads().insert({reader, id});
  }
  const Json body = {{"content", meMessageHtml(meMessageSample(channelId, index), id)}};
  // The body is itself JSON packed into a string, so a client parses twice to reach "content".
  return ServiceAnswer::json({{"result", 1}, {"msg", {{"body", jsonCompact(body)}}}});
}

ServiceAnswer meMessagePage(const ServiceRequest& request, ServiceContext&) {
  const std::string id = request.queryValue("id");
  // An id with any non-digit is shown as blank, which keeps query text out of the markup. Whether
  // the message exists is not checked.
  return ServiceAnswer::html("<html><head><meta charset=\"utf-8\"></head><body><h2>消息详情</h2><p>消息 " +
                             std::string(id.find_first_not_of("0123456789") == std::string::npos ? id : "") +
                             " 的详细说明。</p></body></html>");
}

// The service's time (milliseconds since 1970), which a client stores at its first
// start and names in its message-list pages.
ServiceAnswer commonTime(const ServiceRequest&, ServiceContext& context) {
  // context.now() counts in seconds; the factor 1000 turns it into milliseconds and the cast drops
  // the remaining fraction.
  return ServiceAnswer::json({{"result", 1}, {"msg", {{"time", static_cast<int64_t>(context.now() * 1000.0)}}}});
}

}  // namespace me_message_routes_detail

void addMeMessageRoutes(ServiceRoutes& routes) {
  namespace d = me_message_routes_detail;
  // None of these routes requires a signature, so the login rules rest on the handlers' own
  // session checks.
  routes.add("webapps", "/apis/message/menus.jspx", ServiceRoutes::Signing::None, d::meMessageMenus);
  routes.add("webapps", "/apis/message/messageList.jspx", ServiceRoutes::Signing::None, d::meMessageList);
  routes.add("webapps", "/apis/message/messageDetail.jspx", ServiceRoutes::Signing::None, d::meMessageDetail);
  routes.add("webapps", "/apis/message/page.jspx", ServiceRoutes::Signing::None, d::meMessagePage);
  routes.add("webapps", "/apis/common/common.jspx", ServiceRoutes::Signing::None, d::commonTime);
}
