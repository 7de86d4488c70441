// The campus photo contest on the mobile-site host ("/apis/activity/"): the newest
// entries, the ranking, the search, the vote, the entries' pictures, the user's own
// entries with the permission to upload and the upload of a new one. The
// sample entries are our own; sixteen of them mention "图书馆", so a search for it
// takes two pages, and three carry words only. A vote counts once per user and
// needs a session; the counts live as long as the service runs.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Json.h"
#include "platform/core/Strings.h"
#include "service/ServiceRoutes.h"
#include "service/ServiceSettings.h"

namespace {

constexpr const char* kContestPath = "/apis/activity/";
constexpr const char* kContestPictures = "/apis/activity/pictures/";
// The sample pictures the sample-books maker draws into <books>/contest/.
constexpr int kContestSceneCount = 8;
// 2026-12-01 08:00 (UTC+8) in milliseconds; each later entry is two hours newer.
constexpr double kContestFirstTime = 1796083200000.0;
// The largest picture an entry may carry, the room for the other parts of its
// upload, and how many sent entries (with their pictures, kept in memory) a user
// may have.
constexpr size_t kContestPictureMaxBytes = 5u << 20;
constexpr size_t kContestUploadBodyCap = kContestPictureMaxBytes + (64u << 10);
constexpr size_t kContestUploadsPerUser = 20;
constexpr size_t kContestTextMaxUnits = 300;

struct ContestSample {
  const char* id;
  const char* number;
  const char* school;
  const char* author;
  const char* words;
  bool picture;
  long long votes;
};

const std::vector<ContestSample>& contestSamples() {
  static const std::vector<ContestSample> samples = {
      {"p101", "1001", "青川大学", "林清远", "清晨的图书馆，台阶上落满银杏叶。", true, 128},
      {"p102", "1002", "青川大学", "周若溪", "图书馆三楼的靠窗座位，阳光刚好。", true, 96},
      {"p103", "1003", "南湖师范学院", "陈一帆", "雨后的图书馆前，倒影像一幅画。", true, 1320},
      {"p104", "1004", "南湖师范学院", "吴晓雪", "", true, 57},
      {"p105", "1005", "青川大学", "赵明川", "深夜的图书馆自习室，灯一直亮着。", true, 25400},
      {"p106", "1006", "北林工业大学", "孙可", "在图书馆借到了找了很久的那本书，开心。", false, 12},
      {"p107", "1007", "北林工业大学", "郑雨桐", "图书馆的古籍阅览室，木书架散发着旧纸的香味。", true, 340},
      {"p108", "1008", "南湖师范学院", "王思远", "毕业前最后一次在图书馆门口合影。", true, 999},
      {"p109", "1009", "青川大学", "冯乐", "操场边的梧桐，秋天最好看。", true, 73},
      {"p110", "1010", "北林工业大学", "何佳怡", "图书馆的新书架上，每周都有新面孔。", true, 41},
      {"p111", "1011", "青川大学", "许诺", "考试周的图书馆，一座难求。", false, 230},
      {"p112", "1012", "南湖师范学院", "曹子墨", "图书馆屋顶的日落。", true, 1000},
      {"p113", "1013", "北林工业大学", "邓安然", "图书馆的旋转楼梯，从下往上看像一只贝壳。", true, 612},
      {"p114", "1014", "青川大学", "彭一鸣", "湖边的长椅，适合读诗。", true, 8},
      {"p115", "1015", "南湖师范学院", "蒋欣", "下雪那天的图书馆，白得发亮。", true, 455},
      {"p116", "1016", "青川大学", "沈嘉", "志愿者在还书处整理归还的图书。", true, 66},
      {"p117", "1017", "北林工业大学", "韩笑", "图书馆的电子阅览区，安静又明亮。", true, 19},
      {"p118", "1018", "南湖师范学院", "杨柳", "从宿舍窗口望见的图书馆灯火。", true, 150},
      {"p119", "1019", "青川大学", "朱晨", "图书馆门前的自行车排成一排。", false, 33},
      {"p120", "1020", "北林工业大学", "秦月", "图书馆的猫，每天下午都在台阶上晒太阳。", true, 2048},
  };
  return samples;
}

// The entries with the votes given since the service started.
class ContestServiceState {
 public:
  ContestServiceState() {
    for (const ContestSample& sample : contestSamples()) votes_[sample.id] = sample.votes;
  }

  // An entry object as the lists send it; `rank` is its place in the ranking.
  Json entry(size_t index, const std::string& mobileHost) const {
    const ContestSample& sample = contestSamples()[index];
    const std::string picture = sample.picture ? "http://" + mobileHost + kContestPictures + sample.id + "_{type}.png"
                                               : std::string();
    return {{"id", sample.id},
            {"number", sample.number},
            {"orders", std::to_string(rankOf(index))},
            {"goodSize", votes_.at(sample.id)},
            {"schoolName", sample.school},
            {"displayName", sample.author},
            {"image", picture},
            {"content", sample.words},
            {"insertTime", kContestFirstTime + 7200000.0 * static_cast<double>(index)},
            {"isCheck", 1},
            {"checkMsg", ""}};
  }

  // The entries, newest first.
  std::vector<size_t> newest() const {
    std::vector<size_t> order;
    for (size_t i = contestSamples().size(); i-- > 0;) order.push_back(i);
    return order;
  }

  // The entries by votes, most first (the newer first between equals).
  std::vector<size_t> ranking() const {
    std::vector<size_t> order = newest();
    std::stable_sort(order.begin(), order.end(), [this](size_t a, size_t b) {
      return votes_.at(contestSamples()[a].id) > votes_.at(contestSamples()[b].id);
    });
    return order;
  }

  // The newest entries whose words, author, unit or number hold `word`.
  std::vector<size_t> search(const std::string& word) const {
    std::vector<size_t> found;
    for (size_t i : newest()) {
      const ContestSample& s = contestSamples()[i];
      for (const char* field : {s.words, s.author, s.school, s.number}) {
        if (std::string(field).find(word) != std::string::npos) {
          found.push_back(i);
          break;
        }
      }
    }
    return found;
  }

  // Counts the user's vote; false when the user voted for it already.
  bool vote(const std::string& uid, const std::string& id) {
    if (!voters_[id].insert(uid).second) return false;
    ++votes_[id];
    return true;
  }

  bool has(const std::string& id) const { return votes_.count(id) != 0; }

  // The user's own entries, newest first; three sample ones on the first visit
  // (one accepted, one under review, one rejected with the reviewer's note).
  std::vector<Json>& ownEntries(const std::string& uid, const std::string& mobileHost) {
    auto found = own_.find(uid);
    if (found != own_.end()) return found->second;
    std::vector<Json>& list = own_[uid];
    const auto picture = [&](const char* sampleId) {
      return "http://" + mobileHost + kContestPictures + sampleId + "_{type}.png";
    };
    const auto add = [&](const std::string& words, const std::string& image, int check, const std::string& note,
                         long long votes, double time) {
      const std::string id = "m" + uid + "-" + std::to_string(++ownCounter_);
      owners_[id] = uid;
      list.insert(list.begin(), Json{{"id", id},
                                     {"number", std::to_string(2000 + ownCounter_)},
                                     {"goodSize", votes},
                                     {"schoolName", "青川大学"},
                                     {"displayName", "晓读"},
                                     {"image", image},
                                     {"content", words},
                                     {"insertTime", time},
                                     {"isCheck", check},
                                     {"checkMsg", note}});
    };
    add("图书馆门前的银杏大道，秋天金黄一片。", picture("p101"), 1, "", 1500, kContestFirstTime + 3600000.0);
    add("期末的自习室，每个座位都有人。", "", 0, "", 0, kContestFirstTime + 7 * 3600000.0);
    add("", picture("p103"), -1, "图片与活动主题不符，请重新上传图书馆相关的照片。", 0,
        kContestFirstTime + 26 * 3600000.0);
    return list;
  }

  // Removes the user's entry: "" when done, else the reason.
  std::string removeOwn(const std::string& uid, const std::string& id, const std::string& mobileHost) {
    const auto owner = owners_.find(id);
    if (owner == owners_.end()) return has(id) ? "只能删除自己的作品" : "作品不存在";
    if (owner->second != uid) return "只能删除自己的作品";
    std::vector<Json>& list = ownEntries(uid, mobileHost);
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const Json& entry) { return entry.value("id", std::string()) == id; }),
               list.end());
    owners_.erase(owner);
    uploaded_.erase(id);
    return "";
  }

  // Adds an entry the user sent, with its picture's bytes when it has one; it waits
  // for review. Answers the new entry's number, or nothing when the user has sent
  // as many as one may.
  std::optional<std::string> addOwn(const std::string& uid, const std::string& mobileHost, Json entry,
                                    std::string picture) {
    ownEntries(uid, mobileHost);
    if (sentBy_[uid] >= kContestUploadsPerUser) return std::nullopt;
    ++sentBy_[uid];
    const std::string id = "m" + uid + "-" + std::to_string(++ownCounter_);
    const std::string number = std::to_string(2000 + ownCounter_);
    owners_[id] = uid;
    entry["id"] = id;
    entry["number"] = number;
    entry["goodSize"] = 0;
    entry["isCheck"] = 0;
    entry["checkMsg"] = "";
    entry["image"] = "";
    if (!picture.empty()) {
      entry["image"] = "http://" + mobileHost + kContestPictures + id + "_{type}.png";
      uploaded_[id] = std::move(picture);
    }
    own_[uid].insert(own_[uid].begin(), std::move(entry));
    return number;
  }

  // The picture of a sent entry, nullptr when it has none.
  const std::string* uploadedPicture(const std::string& id) const {
    const auto found = uploaded_.find(id);
    return found == uploaded_.end() ? nullptr : &found->second;
  }

  // Which drawn scene a picture entry shows.
  static std::optional<int> sceneOf(const std::string& id) {
    const auto& samples = contestSamples();
    for (size_t i = 0; i < samples.size(); ++i)
      if (samples[i].id == id && samples[i].picture) return static_cast<int>(i % kContestSceneCount);
    return std::nullopt;
  }

  std::mutex mutex;

 private:
  size_t rankOf(size_t index) const {
    const auto order = ranking();
    return static_cast<size_t>(std::find(order.begin(), order.end(), index) - order.begin()) + 1;
  }

  std::map<std::string, long long> votes_;
  std::map<std::string, std::vector<Json>> own_;
  std::map<std::string, std::string> owners_;
  std::map<std::string, std::string> uploaded_;
  std::map<std::string, size_t> sentBy_;
  long long ownCounter_ = 0;
  std::map<std::string, std::set<std::string>> voters_;
};

// A positive number from the query, `fallback` when absent, nullopt when it is no number.
std::optional<long long> positiveQueryNumber(const ServiceRequest& request, const char* name, long long fallback) {
  const std::string text = request.queryValue(name);
  if (text.empty()) return fallback;
  char* end = nullptr;
  const long long value = std::strtoll(text.c_str(), &end, 10);
  if (*end != '\0' || value < 1 || value > 1000) return std::nullopt;
  return value;
}

// One page of an entry list as {"result": 1, "msg": {"list", "allCount"}}.
ServiceAnswer contestPage(const ServiceRequest& request, ServiceContext& context, const ContestServiceState& state,
                          const std::vector<size_t>& order) {
  const auto page = positiveQueryNumber(request, "page", 1);
  const auto pageSize = positiveQueryNumber(request, "pageSize", 15);
  if (!page || !pageSize) return ServiceAnswer::refusal(400, "参数错误");
  Json list = Json::array();
  const size_t first = static_cast<size_t>((*page - 1) * *pageSize);
  const std::string host = context.settings.hostOf("mobile");
  for (size_t i = first; i < order.size() && i < first + static_cast<size_t>(*pageSize); ++i)
    list.push_back(state.entry(order[i], host));
  return ServiceAnswer::json(
      {{"result", 1}, {"msg", {{"list", list}, {"allCount", static_cast<long long>(order.size())}}}});
}

}  // namespace

void addContestRoutes(ServiceRoutes& routes) {
  const auto state = std::make_shared<ContestServiceState>();
  const auto plain = ServiceRoutes::Signing::None;
  const std::string base = kContestPath;
  routes.add("mobile", base + "newPosters.jspx", plain, [state](const ServiceRequest& request, ServiceContext& context) {
    std::lock_guard lock(state->mutex);
    return contestPage(request, context, *state, state->newest());
  });
  routes.add("mobile", base + "superPosters.jspx", plain,
             [state](const ServiceRequest& request, ServiceContext& context) {
               std::lock_guard lock(state->mutex);
               return contestPage(request, context, *state, state->ranking());
             });
  routes.add("mobile", base + "searchPosters.jspx", plain,
             [state](const ServiceRequest& request, ServiceContext& context) {
               const std::string word = request.queryValue("sw");
               std::lock_guard lock(state->mutex);
               return contestPage(request, context, *state,
                                  word.empty() ? std::vector<size_t>() : state->search(word));
             });
  routes.add("mobile", base + "addGoodPoster.jspx", plain,
             [state](const ServiceRequest& request, ServiceContext& context) {
               const std::string uid = context.sessionUser(request);
               if (uid.empty()) return ServiceAnswer::refusal(200, "请先登录后再投票");
               const std::string id = request.queryValue("posterId");
               std::lock_guard lock(state->mutex);
               if (!state->has(id)) return ServiceAnswer::refusal(200, "作品不存在");
               if (!state->vote(uid, id)) return ServiceAnswer::refusal(200, "您已经为这个作品投过票了");
               return ServiceAnswer::json({{"result", 1}, {"msg", "投票成功!"}});
             });
  routes.add("mobile", base + "myPosters.jspx", plain, [state](const ServiceRequest& request, ServiceContext& context) {
    const std::string uid = context.sessionUser(request);
    if (uid.empty()) return ServiceAnswer::refusal(200, "请先登录");
    const auto page = positiveQueryNumber(request, "page", 1);
    const auto pageSize = positiveQueryNumber(request, "pageSize", 10);
    if (!page || !pageSize) return ServiceAnswer::refusal(400, "参数错误");
    std::lock_guard lock(state->mutex);
    const std::vector<Json>& own = state->ownEntries(uid, context.settings.hostOf("mobile"));
    Json list = Json::array();
    const size_t first = static_cast<size_t>((*page - 1) * *pageSize);
    for (size_t i = first; i < own.size() && i < first + static_cast<size_t>(*pageSize); ++i) list.push_back(own[i]);
    return ServiceAnswer::json(
        {{"result", 1}, {"msg", {{"list", list}, {"allCount", static_cast<long long>(own.size())}}}});
  });
  routes.add("mobile", base + "delMyPoster.jspx", plain, [state](const ServiceRequest& request, ServiceContext& context) {
    const std::string uid = context.sessionUser(request);
    if (uid.empty()) return ServiceAnswer::refusal(200, "请先登录");
    std::lock_guard lock(state->mutex);
    const std::string refused = state->removeOwn(uid, request.queryValue("id"), context.settings.hostOf("mobile"));
    if (!refused.empty()) return ServiceAnswer::refusal(200, refused);
    return ServiceAnswer::json({{"result", 1}, {"msg", "删除成功"}});
  });
  // Whether the session's user may upload a picture of "fileLength" bytes (none:
  // words only). A picture over the limit is refused with the reason.
  routes.add("mobile", base + "canUpload.jspx", plain,
             [](const ServiceRequest& request, ServiceContext& context) {
               if (request.method != "POST") return ServiceAnswer::refusal(405, "需要 POST 请求");
               if (context.sessionUser(request).empty()) return ServiceAnswer::refusal(200, "请先登录");
               std::string length;
               for (const auto& [key, value] : request.form)
                 if (key == "fileLength") length = value;
               if (!length.empty()) {
                 char* end = nullptr;
                 const long long bytes = std::strtoll(length.c_str(), &end, 10);
                 if (*end != '\0' || bytes < 0) return ServiceAnswer::refusal(200, "参数错误");
                 if (static_cast<unsigned long long>(bytes) > kContestPictureMaxBytes)
                   return ServiceAnswer::json({{"result", 1}, {"msg", {{"can", 0}, {"info", "图片不能超过5MB，请换一张后再试"}}}});
               }
               return ServiceAnswer::json({{"result", 1}, {"msg", {{"can", 1}, {"info", ""}}}});
             },
             4096);
  // A new entry as a multipart form: the picture ("file", optional), the words and
  // the contact data; it waits for review and is listed first among the user's own.
  routes.add("mobile", base + "uploadPoster.jspx", plain,
             [state](const ServiceRequest& request, ServiceContext& context) {
               if (request.method != "POST") return ServiceAnswer::refusal(405, "需要 POST 请求");
               const std::string uid = context.sessionUser(request);
               if (uid.empty()) return ServiceAnswer::refusal(200, "请先登录");
               if (request.contentType.rfind("multipart/form-data", 0) != 0)
                 return ServiceAnswer::refusal(400, "需要 multipart/form-data 请求");
               const auto field = [&](const char* name) {
                 const ServiceFormPart* part = request.part(name);
                 return part && part->fileName.empty() ? part->content : std::string();
               };
               const std::string content = field("content");
               const std::string name = field("displayName");
               const std::string department = field("department");
               const std::string phone = field("phone");
               const ServiceFormPart* file = request.part("file");
               std::string picture;
               if (file) {
                 if (file->fileName.empty() || file->content.empty()) return ServiceAnswer::refusal(200, "没有收到图片");
                 if (file->content.size() > kContestPictureMaxBytes) return ServiceAnswer::refusal(200, "图片不能超过5MB");
                 const auto byte = [&](size_t i) { return static_cast<unsigned char>(file->content[i]); };
                 const bool jpeg = file->content.size() > 3 && byte(0) == 0xFF && byte(1) == 0xD8 && byte(2) == 0xFF;
                 const bool png = file->content.rfind("\x89PNG\r\n\x1a\n", 0) == 0;
                 if (!jpeg && !png) return ServiceAnswer::refusal(200, "只能上传JPEG或PNG图片");
                 picture = file->content;
               }
               if (content.empty() && picture.empty()) return ServiceAnswer::refusal(200, "请输入要发表的内容和图片");
               if (Strings::utf16Length(content) > kContestTextMaxUnits) return ServiceAnswer::refusal(200, "内容不能超过300字");
               if (name.empty() || department.empty() || phone.empty()) return ServiceAnswer::refusal(200, "请填写完整的联系方式");
               std::lock_guard lock(state->mutex);
               const std::string host = context.settings.hostOf("mobile");
               const auto number = state->addOwn(uid, host,
                                                 Json{{"schoolName", department},
                                                      {"displayName", name},
                                                      {"content", content},
                                                      {"insertTime", context.now() * 1000.0}},
                                                 std::move(picture));
               if (!number) return ServiceAnswer::refusal(200, "作品数量已达上限");
               const Json* added = nullptr;
               for (const Json& entry : state->ownEntries(uid, host))
                 if (entry.value("number", std::string()) == *number) added = &entry;
               return ServiceAnswer::json(
                   {{"result", 1}, {"msg", {{"number", *number}, {"image", added ? added->value("image", std::string()) : ""}}}});
             },
             kContestUploadBodyCap);
  // The awards, published: two prizes with their winners (the phone numbers are
  // the sample data's own) and an empty third one, which the client leaves out.
  routes.add("mobile", base + "rewards.jspx", plain, [](const ServiceRequest&, ServiceContext&) {
    const Json first = Json::array({Json{{"schoolName", "南湖师范学院"}, {"displayName", "陈一帆"}, {"phone", "13800001003"}}});
    const Json second = Json::array({Json{{"schoolName", "青川大学"}, {"displayName", "赵明川"}, {"phone", "13800001005"}},
                                     Json{{"schoolName", "北林工业大学"}, {"displayName", "秦月"}, {"phone", "13800001020"}}});
    return ServiceAnswer::json({{"result", 1},
                                {"msg", {{"status", 2},
                                         {"rewards", Json::array({Json{{"name", "一等奖"}, {"users", first}},
                                                                  Json{{"name", "二等奖"}, {"users", second}},
                                                                  Json{{"name", "最佳人气奖"}, {"users", Json::array()}}})}}}});
  });
  // The description: a banner picture and an HTML page, sent as the service's
  // pretty-printer leaves it (broken over lines, with tabs).
  routes.add("mobile", base + "describe.jspx", plain, [](const ServiceRequest&, ServiceContext& context) {
    const std::string banner = "http://" + context.settings.hostOf("mobile") + kContestPictures + "p105_{type}.png";
    const std::string html =
        "<h3>最美图书馆摄影大赛</h3><p>用镜头记录你心中最美的图书馆：清晨的台阶、安静的阅览室、窗边的阳光。</p>"
        "<p>每人可发表多幅作品，审核通过后参加评选；投票排行前列的作品将获得奖品。</p>";
    ServiceAnswer answer = ServiceAnswer::json(
        {{"result", 1}, {"msg", {{"image", banner}, {"des", html}}}});
    answer.body = "{\n\t\"result\": 1,\n\t\"msg\": " +
                  Json{{"image", banner}, {"des", html}}.dump() + "\n}";
    return answer;
  });
  // "<id>_<size>.png": every size is the same drawn scene, or the picture a user sent.
  routes.add("mobile", kContestPictures, plain, [state](const ServiceRequest& request, ServiceContext& context) {
    const std::string name = request.path.substr(std::string(kContestPictures).size());
    const size_t mark = name.find('_');
    if (mark != std::string::npos) {
      std::lock_guard lock(state->mutex);
      if (const std::string* sent = state->uploadedPicture(name.substr(0, mark))) {
        ServiceAnswer answer;
        const bool png = sent->rfind("\x89PNG", 0) == 0;
        answer.contentType = png ? "image/png" : "image/jpeg";
        answer.body = *sent;
        return answer;
      }
    }
    const auto scene = mark == std::string::npos ? std::nullopt : ContestServiceState::sceneOf(name.substr(0, mark));
    const std::string path = context.booksFolder + "/contest/scene-" + std::to_string(scene.value_or(0)) + ".png";
    std::error_code ec;
    if (!scene || context.booksFolder.empty() || !std::filesystem::is_regular_file(path, ec))
      return ServiceAnswer::refusal(404, "没有这张图片");
    return ServiceAnswer::file(path, "image/png");
  });
}
