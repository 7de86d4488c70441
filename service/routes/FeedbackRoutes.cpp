// The feedback desk of the library service (role "feedback"): a user's or a guest's
// conversation, its messages after a given id ("getFeeds"), the read mark ("mark")
// and the upload of a text or a picture ("upFeedback", multipart), which the desk
// answers at once. A registered user is the session's own ("uid" must name it); a
// guest is known by the "ssid" the first upload hands out. Held in memory while the
// service runs.
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/core/Json.h"
#include "platform/crypto/SecureRandom.h"
#include "service/ServiceRoutes.h"

namespace feedback_routes_detail {

constexpr size_t kFeedbackPictureCap = 5 * 1024 * 1024;
constexpr const char* kFeedbackDeskReply = "感谢您的反馈，我们已收到，会尽快处理。";
constexpr const char* kFeedbackPicturePath = "/apis/feedback/picture/";

struct FeedbackEntry {
  long long id = 0;
  int type = 1;  // 1 the user's, 2 the desk's
  std::string content;
  std::string imageName;
  std::string pictureKey;  // where the picture is served
  long long insertTime = 0;
};

struct FeedbackDesk {
  std::mutex mutex;
  long long nextId = 7001;
  std::map<std::string, std::vector<FeedbackEntry>> conversations;  // "uid:" or "ssid:" keys
  std::map<std::string, std::string> pictures;                       // key -> bytes
  std::map<std::string, std::string> pictureTypes;
};

FeedbackDesk& feedbackDesk() {
  static auto* desk = new FeedbackDesk();
  return *desk;
}

// The conversation a request speaks for, or a refusal.
bool feedbackConversation(const ServiceRequest& request, ServiceContext& context, std::string& key,
                          std::string& refusal) {
  const std::string uid = request.textField("uid").value_or(request.queryValue("uid"));
  if (!uid.empty()) {
    const std::string session = context.sessionUser(request);
    if (session.empty()) refusal = "请先登录";
    else if (session != uid) refusal = "只能查看自己的反馈";
    else key = "uid:" + uid;
    return refusal.empty();
  }
  const std::string ssid = request.textField("ssid").value_or(request.queryValue("ssid"));
  key = ssid.empty() ? "" : "ssid:" + ssid;
  return true;
}

bool feedbackNumber(const std::string& text, long long& value) {
  if (text.empty() || text.size() > 18) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  value = std::stoll(text);
  return true;
}

std::string feedbackPictureType(const std::string& bytes) {
  if (bytes.rfind(std::string("\x89PNG\r\n\x1a\n", 8), 0) == 0) return "image/png";
  if (bytes.size() > 3 && static_cast<unsigned char>(bytes[0]) == 0xFF && static_cast<unsigned char>(bytes[1]) == 0xD8)
    return "image/jpeg";
  return "";
}

Json feedbackItem(const FeedbackEntry& entry, const ServiceRequest& request) {
  Json item = {{"id", entry.id}, {"type", entry.type}, {"inserttime", entry.insertTime}};
  if (!entry.imageName.empty()) {
    item["imageName"] = entry.imageName;
    item["image"] = "http://" + request.host + kFeedbackPicturePath + entry.pictureKey;
  } else {
    item["content"] = entry.content;
  }
  return item;
}

ServiceAnswer feedbackFeeds(const ServiceRequest& request, ServiceContext& context) {
  std::string key;
  std::string refusal;
  if (!feedbackConversation(request, context, key, refusal)) return ServiceAnswer::refusal(200, refusal);
  long long after = 0;
  const std::string since = request.queryValue("id");
  if (!since.empty() && !feedbackNumber(since, after)) return ServiceAnswer::refusal(400, "参数错误");
  FeedbackDesk& desk = feedbackDesk();
  std::lock_guard<std::mutex> lock(desk.mutex);
  Json items = Json::array();
  const auto found = desk.conversations.find(key);
  if (!key.empty() && found != desk.conversations.end()) {
    const bool desksOnly = request.queryValue("type") == "2";
    for (const auto& entry : found->second)
      if (entry.id > after && (!desksOnly || entry.type == 2)) items.push_back(feedbackItem(entry, request));
  }
  return ServiceAnswer::json({{"result", 1}, {"msg", items}});
}

ServiceAnswer feedbackMark(const ServiceRequest& request, ServiceContext&) {
  long long id = 0;
  if (!feedbackNumber(request.queryValue("id"), id)) return ServiceAnswer::refusal(400, "参数错误");
  FeedbackDesk& desk = feedbackDesk();
  std::lock_guard<std::mutex> lock(desk.mutex);
  for (const auto& [key, entries] : desk.conversations)
    for (const auto& entry : entries)
      if (entry.id == id && entry.type == 2) return ServiceAnswer::json({{"result", 1}, {"msg", "ok"}});
  return ServiceAnswer::refusal(200, "反馈不存在");
}

ServiceAnswer feedbackUpload(const ServiceRequest& request, ServiceContext& context) {
  if (request.method != "POST" || request.parts.empty()) return ServiceAnswer::refusal(400, "请以表单上传");
  std::string key;
  std::string refusal;
  if (!feedbackConversation(request, context, key, refusal)) return ServiceAnswer::refusal(200, refusal);
  const ServiceFormPart* file = request.part("file");
  const std::string content = request.textField("content").value_or(request.queryValue("content"));
  if (!file && content.empty()) return ServiceAnswer::refusal(200, "反馈内容为空");
  std::string pictureType;
  if (file) {
    pictureType = feedbackPictureType(file->content);
    if (pictureType.empty()) return ServiceAnswer::refusal(200, "图片格式不支持");
    if (file->content.size() > kFeedbackPictureCap) return ServiceAnswer::refusal(200, "图片过大");
  }
  FeedbackDesk& desk = feedbackDesk();
  std::lock_guard<std::mutex> lock(desk.mutex);
  std::string ssid;
  if (key.empty() || (key.rfind("ssid:", 0) == 0 && !desk.conversations.count(key))) {
    // A guest without a known session gets a new one.
    ssid = SecureRandom::uuidString();
    key = "ssid:" + ssid;
  } else if (key.rfind("ssid:", 0) == 0) {
    ssid = key.substr(5);
  }
  auto& entries = desk.conversations[key];
  const long long now = static_cast<long long>(context.now() * 1000.0);
  FeedbackEntry entry;
  entry.id = desk.nextId++;
  entry.insertTime = now;
  if (file) {
    entry.imageName = std::to_string(entry.id) + (pictureType == "image/png" ? ".png" : ".jpg");
    entry.pictureKey = SecureRandom::uuidString() + (pictureType == "image/png" ? ".png" : ".jpg");
    desk.pictures[entry.pictureKey] = file->content;
    desk.pictureTypes[entry.pictureKey] = pictureType;
  } else {
    entry.content = content;
  }
  entries.push_back(entry);
  FeedbackEntry reply;
  reply.id = desk.nextId++;
  reply.type = 2;
  reply.content = kFeedbackDeskReply;
  reply.insertTime = now + 1;
  entries.push_back(reply);
  Json msg = {{"id", entry.id}, {"ssid", ssid}, {"image", ""}};
  if (file) msg["image"] = "http://" + request.host + kFeedbackPicturePath + entry.pictureKey;
  return ServiceAnswer::json({{"result", 1}, {"msg", msg}});
}

ServiceAnswer feedbackPicture(const ServiceRequest& request, ServiceContext&) {
  const std::string name = request.path.substr(std::string(kFeedbackPicturePath).size());
  FeedbackDesk& desk = feedbackDesk();
  std::lock_guard<std::mutex> lock(desk.mutex);
  const auto found = desk.pictures.find(name);
  if (found == desk.pictures.end()) return ServiceAnswer::refusal(404, "图片不存在");
  ServiceAnswer answer;
  answer.contentType = desk.pictureTypes[name];
  answer.body = found->second;
  return answer;
}

}  // namespace feedback_routes_detail

void addFeedbackRoutes(ServiceRoutes& routes) {
  namespace d = feedback_routes_detail;
  routes.add("feedback", "/apis/feedback/getFeeds", ServiceRoutes::Signing::None, d::feedbackFeeds);
  routes.add("feedback", "/apis/feedback/mark", ServiceRoutes::Signing::None, d::feedbackMark);
  routes.add("feedback", "/apis/feedback/upFeedback", ServiceRoutes::Signing::None, d::feedbackUpload,
             d::kFeedbackPictureCap + 64 * 1024);
  routes.add("feedback", d::kFeedbackPicturePath, ServiceRoutes::Signing::None, d::feedbackPicture);
}
