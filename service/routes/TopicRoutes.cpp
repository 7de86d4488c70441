#include "service/routes/TopicRoutes.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "platform/core/DictionaryValues.h"
#include "platform/core/JsonValues.h"
#include "platform/core/PrivateFile.h"
#include "platform/core/SafePath.h"
#include "platform/core/Strings.h"
#include "platform/crypto/Md5.h"
#include "service/ServiceRoutes.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kTopicRole = "group";
constexpr size_t kTopicPictureMaxBytes = 8u << 20;
constexpr size_t kTopicMaxPictures = 9;
// Nine pictures and the text fields with their multipart framing.
constexpr size_t kTopicBodyCap = kTopicMaxPictures * kTopicPictureMaxBytes + (256u << 10);
constexpr const char* kTopicPictureFolder = "topic-pictures";
constexpr const char* kTopicPicturePath = "/apis/topic/picture/";

std::string topicText(const Json& object, const char* key) {
  const Json* value = DictionaryValues::member(object, key);
  return value ? JsonValues::text(*value).value_or("") : "";
}

ServiceAnswer topicRefusal(const std::string& message) {
  return ServiceAnswer::json({{"result", 0}, {"errorMsg", message}});
}

// ".png" or ".jpg" by the picture's first bytes, nothing for anything else.
std::optional<std::string> topicPictureExtension(const std::string& bytes) {
  static const std::string png("\x89PNG\r\n\x1a\n", 8);
  if (bytes.size() > png.size() && bytes.compare(0, png.size(), png) == 0) return ".png";
  if (bytes.size() > 3 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
      static_cast<unsigned char>(bytes[1]) == 0xD8 && static_cast<unsigned char>(bytes[2]) == 0xFF)
    return ".jpg";
  return std::nullopt;
}

std::string topicPictureFolder(const ServiceContext& context) {
  return (fs::path(context.stateFolder) / kTopicPictureFolder).string();
}

// The picture parts checked and stored; an error text when one is refused.
struct TopicPictures {
  std::vector<Json> stored;
  std::string error;
};

TopicPictures storeTopicPictures(const ServiceRequest& request, const ServiceContext& context) {
  TopicPictures result;
  std::vector<const ServiceFormPart*> files;
  for (const auto& part : request.parts)
    if (!part.fileName.empty()) files.push_back(&part);
  if (files.size() > kTopicMaxPictures) return {{}, "最多只能上传9张图片"};
  for (const auto* file : files) {
    if (file->content.size() > kTopicPictureMaxBytes) return {{}, "图片不能超过8MB"};
    if (!topicPictureExtension(file->content)) return {{}, "只能上传PNG或JPEG图片"};
  }
  const fs::path folder = topicPictureFolder(context);
  std::error_code error;
  if (!files.empty()) fs::create_directories(folder, error);
  for (const auto* file : files) {
    const std::string name = Md5::hex(file->content) + *topicPictureExtension(file->content);
    if (error || !PrivateFile::writeAtomically((folder / name).string(), file->content)) return {{}, "图片保存失败"};
    const std::string address = "http://" + request.host + kTopicPicturePath + name;
    result.stored.push_back({{"imgUrl", address}, {"litimg", address}});
  }
  return result;
}

// The role of a user in a group (5 creator, 1 manager, 0 member), -1 for none.
int64_t topicRole(const Json* group, const std::string& uid) {
  if (!group) return -1;
  for (const Json& member : (*group)["members"])
    if (topicText(member, "uid") == uid) return JsonValues::integer(member["manager"]);
  return -1;
}

Json* topicGroup(GroupPosts& posts, const std::string& id, const std::string& bbsid) {
  for (Json& group : posts.groups)
    if ((!id.empty() && topicText(group, "id") == id) || (id.empty() && !bbsid.empty() && topicText(group, "bbsid") == bbsid))
      return &group;
  return nullptr;
}

Json* topicById(GroupPosts& posts, const std::string& id) {
  for (Json& topic : posts.topics)
    if (topicText(topic, "id") == id) return &topic;
  return nullptr;
}

// A reply or sub-reply by id, with the top-level reply it belongs to.
Json* replyById(GroupPosts& posts, const std::string& id, Json** parent = nullptr) {
  for (Json& reply : posts.replies) {
    if (topicText(reply, "id") == id) {
      if (parent) *parent = nullptr;
      return &reply;
    }
    for (Json& sub : reply["sub"])
      if (topicText(sub, "id") == id) {
        if (parent) *parent = &reply;
        return &sub;
      }
  }
  return nullptr;
}

std::string nextPostId(GroupPosts& posts) {
  int64_t largest = 4000;
  const auto see = [&](const Json& item) { largest = std::max(largest, Strings::integerValue(topicText(item, "id"))); };
  for (const Json& topic : posts.topics) see(topic);
  for (const Json& reply : posts.replies) {
    see(reply);
    for (const Json& sub : reply["sub"]) see(sub);
  }
  return std::to_string(largest + 1);
}

std::string nowMillis(const ServiceContext& context) {
  return std::to_string(static_cast<int64_t>(context.now() * 1000));
}

// The kept pictures of an edit: the listed addresses ("a;b;") that the item had;
// nothing when the field was not sent (the pictures stay).
std::optional<Json> keptPictures(const ServiceRequest& request, const Json& item) {
  const auto field = request.textField("files_url");
  if (!field) return std::nullopt;
  Json kept = Json::array();
  size_t start = 0;
  while (start < field->size()) {
    const size_t end = std::min(field->find(';', start), field->size());
    const std::string address = field->substr(start, end - start);
    start = end + 1;
    if (address.empty()) continue;
    for (const Json& picture : item.value("imgs", Json::array()))
      if (topicText(picture, "imgUrl") == address) kept.push_back(picture);
  }
  return kept;
}

void appendPictures(Json& item, const std::vector<Json>& pictures) {
  if (!item.contains("imgs") || !item["imgs"].is_array()) item["imgs"] = Json::array();
  for (const Json& picture : pictures) item["imgs"].push_back(picture);
}

using TopicHandler = std::function<ServiceAnswer(const ServiceRequest&, ServiceContext&, GroupPosts&,
                                                 const std::string& uid, const std::vector<Json>& pictures)>;

// Every publishing route needs a session and a multipart POST whose pictures pass.
ServiceRoutes::Handler topicRoute(GroupPostsAccess access, TopicHandler handler) {
  return [access, handler](const ServiceRequest& request, ServiceContext& context) {
    if (request.method != "POST") return ServiceAnswer::refusal(405, "需要 POST 请求");
    const std::string uid = context.sessionUser(request);
    if (uid.empty()) return ServiceAnswer::refusal(200, "请先登录", 2);
    TopicPictures pictures = storeTopicPictures(request, context);
    if (!pictures.error.empty()) return topicRefusal(pictures.error);
    return access([&](GroupPosts& posts) { return handler(request, context, posts, uid, pictures.stored); });
  };
}

ServiceAnswer addTopic(const ServiceRequest& request, ServiceContext& context, GroupPosts& posts,
                       const std::string& uid, const std::vector<Json>& pictures) {
  Json* group = topicGroup(posts, request.queryValue("circleId"), request.queryValue("bbsid"));
  if (!group) return topicRefusal("小组不存在");
  if (topicRole(group, uid) < 0) return topicRefusal("只有小组成员可以发表话题");
  const std::string title = request.textField("topicTitle").value_or("");
  const std::string content = request.textField("topicContent").value_or("");
  if (title.empty() && content.empty() && pictures.empty()) return topicRefusal("话题内容不能为空");
  Json topic = {{"id", nextPostId(posts)},      {"circleId", topicText(*group, "id")}, {"createrId", uid},
                {"title", title},               {"content", content},                  {"create_time", nowMillis(context)},
                {"top", 0},                     {"imgs", Json::array()}};
  appendPictures(topic, pictures);
  posts.topics.push_back(topic);
  return ServiceAnswer::json(
      {{"result", 1}, {"msg", "发表成功"}, {"data", {{"topicId", topicText(topic, "id")}, {"img_data", topic["imgs"]}}}});
}

ServiceAnswer updateTopic(const ServiceRequest& request, ServiceContext&, GroupPosts& posts, const std::string& uid,
                          const std::vector<Json>& pictures) {
  Json* topic = topicById(posts, request.queryValue("topicId"));
  if (!topic) return topicRefusal("话题不存在");
  const bool manager = topicRole(topicGroup(posts, topicText(*topic, "circleId"), ""), uid) > 0;
  if (topicText(*topic, "createrId") != uid && !manager) return topicRefusal("只能编辑自己的话题");
  if (const auto title = request.textField("topicTitle")) (*topic)["title"] = *title;
  if (const auto content = request.textField("topicContent")) (*topic)["content"] = *content;
  if (const auto kept = keptPictures(request, *topic)) (*topic)["imgs"] = *kept;
  appendPictures(*topic, pictures);
  return ServiceAnswer::json({{"result", 1},
                              {"msg", "修改成功"},
                              {"data", {{"img_data", (*topic)["imgs"]}, {"updateText", (*topic)["content"]}}}});
}

ServiceAnswer addReply(const ServiceRequest& request, ServiceContext& context, GroupPosts& posts,
                       const std::string& uid, const std::vector<Json>& pictures) {
  Json* topic = topicById(posts, request.queryValue("topicId"));
  if (!topic) return topicRefusal("话题不存在");
  if (topicRole(topicGroup(posts, topicText(*topic, "circleId"), ""), uid) < 0)
    return topicRefusal("只有小组成员可以回复");
  const std::string content = request.textField("content").value_or("");
  if (content.empty() && pictures.empty()) return topicRefusal("回复内容不能为空");
  Json reply = {{"id", nextPostId(posts)},          {"topicId", topicText(*topic, "id")}, {"createrId", uid},
                {"content", content},               {"create_time", nowMillis(context)},  {"sub", Json::array()},
                {"imgs", Json::array()}};
  appendPictures(reply, pictures);
  Json data = {{"replyId", topicText(reply, "id")}, {"img_data", reply["imgs"]}};
  if (const std::string to = request.queryValue("replyId"); !to.empty()) {
    Json* parent = nullptr;
    Json* target = replyById(posts, to, &parent);
    if (!target) return topicRefusal("回复不存在");
    reply["replyTo"] = topicText(*target, "createrId");
    reply.erase("sub");
    Json& floor = parent ? *parent : *target;
    floor["sub"].push_back(reply);
    data["floor"] = topicText(floor, "id");
    data["replyTo"] = topicText(*target, "createrId");
  } else {
    posts.replies.push_back(reply);
    // The new floor's number within its topic.
    const std::string topicId = topicText(*topic, "id");
    data["floor"] = std::to_string(std::count_if(posts.replies.begin(), posts.replies.end(),
                                                 [&](const Json& r) { return topicText(r, "topicId") == topicId; }));
  }
  data["reply"] = reply;
  return ServiceAnswer::json({{"result", 1}, {"msg", "回复成功"}, {"data", data}});
}

ServiceAnswer updateReply(const ServiceRequest& request, ServiceContext&, GroupPosts& posts, const std::string& uid,
                          const std::vector<Json>& pictures) {
  Json* reply = replyById(posts, request.queryValue("rid"));
  if (!reply) return topicRefusal("回复不存在");
  Json* topic = topicById(posts, topicText(*reply, "topicId").empty() ? request.queryValue("topicId")
                                                                       : topicText(*reply, "topicId"));
  const bool manager = topic && topicRole(topicGroup(posts, topicText(*topic, "circleId"), ""), uid) > 0;
  if (topicText(*reply, "createrId") != uid && !manager) return topicRefusal("只能编辑自己的回复");
  if (const auto content = request.textField("content")) (*reply)["content"] = *content;
  if (const auto kept = keptPictures(request, *reply)) (*reply)["imgs"] = *kept;
  appendPictures(*reply, pictures);
  return ServiceAnswer::json({{"result", 1},
                              {"msg", "修改成功"},
                              {"data", {{"img_data", (*reply)["imgs"]}, {"updateText", (*reply)["content"]}}}});
}

ServiceAnswer storedTopicPicture(const ServiceRequest& request, ServiceContext& context) {
  const auto safe = SafePath::component(request.path.substr(std::string(kTopicPicturePath).size()));
  if (!safe) return ServiceAnswer::refusal(404, "没有这张图片");
  const fs::path path = fs::path(topicPictureFolder(context)) / *safe;
  std::error_code error;
  if (!fs::is_regular_file(path, error)) return ServiceAnswer::refusal(404, "没有这张图片");
  return ServiceAnswer::file(path.string(), path.extension() == ".png" ? "image/png" : "image/jpeg");
}

// A forward's card list: the "attachment" of its source description, sent as a
// list or as the JSON text of one.
Json shareAttachmentList(const Json& sourceInfo) {
  const Json* value = DictionaryValues::member(sourceInfo, "attachment");
  if (!value) return Json::array();
  if (value->is_array()) return *value;
  if (value->is_string()) {
    const auto parsed = parseJsonLenient(value->get<std::string>());
    if (parsed && parsed->is_array()) return *parsed;
  }
  return Json::array();
}

// "/apis/share/addShare" into groups: the forwarded item as a new topic of every
// chosen group, carrying the card and the typed title and comment. Every group
// must be one the user is in, else nothing is posted.
ServiceAnswer shareIntoGroups(const ServiceRequest& request, ServiceContext& context, GroupPosts& posts,
                              const std::string& uid, const std::vector<Json>&) {
  const Json source = parseJsonLenient(request.textField("sourceInfo").value_or("")).value_or(Json());
  const Json destination = parseJsonLenient(request.textField("destinationInfo").value_or("")).value_or(Json());
  if (!source.is_object() || !destination.is_object()) return topicRefusal("转发内容格式不正确");
  const Json entries = parseJsonLenient(topicText(destination, "source_circles")).value_or(Json());
  if (!entries.is_array() || entries.empty()) return topicRefusal("请选择要转发到的小组");
  std::vector<Json*> groups;
  for (const Json& entry : entries) {
    Json* group = topicGroup(posts, topicText(entry, "circleId"), "");
    if (!group) return topicRefusal("小组不存在");
    if (topicRole(group, uid) < 0) return topicRefusal("您不是小组“" + topicText(*group, "name") + "”的成员，不能转发");
    groups.push_back(group);
  }
  const Json cards = shareAttachmentList(source);
  const std::string title = request.textField("title").value_or("");
  const std::string content = request.textField("content").value_or("");
  for (Json* group : groups) {
    Json topic = {{"id", nextPostId(posts)}, {"circleId", topicText(*group, "id")}, {"createrId", uid},
                  {"title", title},          {"content", content},                 {"create_time", nowMillis(context)},
                  {"top", 0},                {"imgs", Json::array()},              {"attachment", cards}};
    posts.topics.push_back(std::move(topic));
  }
  return ServiceAnswer::json({{"result", 1}, {"msg", "转发成功"}});
}

}  // namespace

void addTopicRoutes(ServiceRoutes& routes, GroupPostsAccess access) {
  const auto add = [&](const char* path, TopicHandler handler) {
    routes.add(kTopicRole, path, ServiceRoutes::Signing::Required, topicRoute(access, std::move(handler)),
               kTopicBodyCap);
  };
  add("/apis/topic/addTopic", addTopic);
  add("/apis/topic/updateTopic", updateTopic);
  add("/apis/invitation/addReply", addReply);
  add("/apis/invitation/updateReply", updateReply);
  // Notebook forwards are the notes service's; it takes this route over for them.
  add("/apis/share/addShare", shareIntoGroups);
  routes.add(kTopicRole, kTopicPicturePath, ServiceRoutes::Signing::None, storedTopicPicture);
}
