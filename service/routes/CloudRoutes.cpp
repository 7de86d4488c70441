#include <algorithm>
#include <cctype>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "service/ServiceRoutes.h"
#include "service/routes/CloudSampleData.h"

// The cloud disk (role "mobile", "/apis/yunfile/"): popular disks, a public disk's
// files and search for anyone; the session user's own files and their delete by
// the login cookie. The disks live in memory:
// a delete lasts as long as the service runs.
namespace cloud_routes {

constexpr const char* kPrefix = "/apis/yunfile/";
constexpr long long kMaxPageSize = 100;

class CloudServiceState {
 public:
  CloudServiceState() : data_(cloudSampleData()) {}
  std::mutex mutex;
  Json& disks() { return data_["disks"]; }
  Json* diskOf(long long id) {
    for (Json& disk : disks())
      if (disk.value("id", 0LL) == id) return &disk;
    return nullptr;
  }
  Json* diskOfOwner(const std::string& uid) {
    for (Json& disk : disks())
      if (disk.value("owner", "") == uid) return &disk;
    return nullptr;
  }

 private:
  Json data_;
};

std::optional<long long> numberOf(const ServiceRequest& request, const char* name, long long fallback) {
  if (!request.hasQuery(name)) return fallback;
  const std::string text = request.queryValue(name);
  if (text.empty() || text.size() > 18 || !std::all_of(text.begin(), text.end(), ::isdigit)) return std::nullopt;
  return std::stoll(text);
}

// A disk as the lists show it: no owner, no files, no empty fields.
Json diskItem(const Json& disk) {
  Json item{{"id", disk.value("id", 0LL)}};
  for (const char* key : {"name", "description", "cover"})
    if (disk.contains(key)) item[key] = disk[key];
  return item;
}

ServiceAnswer page(const ServiceRequest& request, const Json& items) {
  const auto pageNumber = numberOf(request, "page", 1);
  const auto pageSize = numberOf(request, "pageSize", 25);
  if (!pageNumber || !pageSize || *pageNumber < 1 || *pageSize < 1 || *pageSize > kMaxPageSize)
    return ServiceAnswer::refusal(400, "分页参数有误");
  const long long count = static_cast<long long>(items.size());
  const long long first = (*pageNumber - 1) * *pageSize;
  Json list = Json::array();
  for (long long i = first; i < std::min(count, first + *pageSize); ++i) list.push_back(items[static_cast<size_t>(i)]);
  return ServiceAnswer::json(
      Json{{"result", 1}, {"msg", {{"pageCount", (count + *pageSize - 1) / *pageSize}, {"list", list}}}});
}

bool isPublic(const Json& disk) { return disk.value("open", false); }

using CloudHandler = std::function<ServiceAnswer(const ServiceRequest&, CloudServiceState&, const std::string& uid)>;

// The user's own disk needs the login cookie, public disks do not; the state is
// locked while a route answers.
enum class CloudAccess { Public, Own };

ServiceRoutes::Handler cloudRoute(const std::shared_ptr<CloudServiceState>& state, CloudAccess access,
                                  CloudHandler handler) {
  return [state, access, handler](const ServiceRequest& request, ServiceContext& context) {
    const std::string uid = context.sessionUser(request);
    if (uid.empty() && access == CloudAccess::Own) {
      return ServiceAnswer::json(Json{{"result", 0}, {"errorMsg", "请先登录"}});
    }
    std::lock_guard lock(state->mutex);
    return handler(request, *state, uid);
  };
}

ServiceAnswer hotList(const ServiceRequest& request, CloudServiceState& state, const std::string&) {
  Json items = Json::array();
  for (const Json& disk : state.disks())
    if (isPublic(disk)) items.push_back(diskItem(disk));
  return page(request, items);
}

ServiceAnswer myFiles(const ServiceRequest& request, CloudServiceState& state, const std::string& uid) {
  const Json* disk = state.diskOfOwner(uid);
  return page(request, disk ? (*disk)["files"] : Json::array());
}

ServiceAnswer diskFiles(const ServiceRequest& request, CloudServiceState& state, const std::string& uid) {
  const auto id = numberOf(request, "fid", -1);
  if (!id || *id < 0) return ServiceAnswer::refusal(400, "云盘编号有误");
  const Json* disk = state.diskOf(*id);
  if (!disk || (!isPublic(*disk) && disk->value("owner", "") != uid))
    return ServiceAnswer::json(Json{{"result", 0}, {"errorMsg", "没有这个云盘"}});
  return page(request, (*disk)["files"]);
}

bool nameHas(const Json& object, const std::string& words) {
  return object.value("name", "").find(words) != std::string::npos;
}

ServiceAnswer search(const ServiceRequest& request, CloudServiceState& state, const std::string&) {
  const std::string words = request.queryValue("sw");
  const auto type = numberOf(request, "type", 1);
  if (words.empty() || !type || (*type != 1 && *type != 2)) return ServiceAnswer::refusal(400, "检索参数有误");
  Json items = Json::array();
  for (const Json& disk : state.disks()) {
    if (!isPublic(disk)) continue;
    if (*type == 2) {
      if (nameHas(disk, words)) items.push_back(diskItem(disk));
      continue;
    }
    for (const Json& file : disk["files"]) {
      if (!nameHas(file, words)) continue;
      Json hit = file;
      hit["from"] = disk.value("name", "");
      items.push_back(std::move(hit));
    }
  }
  return page(request, items);
}

// Only the owner's own files go; anything else answers "result" 0 and stays.
ServiceAnswer deleteFile(const ServiceRequest& request, CloudServiceState& state, const std::string& uid) {
  const auto id = numberOf(request, "id", -1);
  if (!id || *id < 0) return ServiceAnswer::refusal(400, "文件编号有误");
  if (Json* disk = state.diskOfOwner(uid)) {
    Json& files = (*disk)["files"];
    for (size_t i = 0; i < files.size(); ++i) {
      if (files[i].value("id", -1LL) != *id) continue;
      files.erase(i);
      return ServiceAnswer::json(Json{{"result", 1}, {"msg", "删除成功"}});
    }
  }
  return ServiceAnswer::json(Json{{"result", 0}, {"errorMsg", "不能删除不属于您的文件"}});
}

}  // namespace cloud_routes

void addCloudRoutes(ServiceRoutes& routes) {
  using namespace cloud_routes;
  auto state = std::make_shared<CloudServiceState>();
  const auto plain = ServiceRoutes::Signing::None;
  const std::string prefix = kPrefix;
  routes.add("mobile", prefix + "hotYunFileList.jspx", plain, cloudRoute(state, CloudAccess::Public, hotList));
  routes.add("mobile", prefix + "iYunResourceList.jspx", plain, cloudRoute(state, CloudAccess::Own, myFiles));
  routes.add("mobile", prefix + "yunResourceList.jspx", plain, cloudRoute(state, CloudAccess::Public, diskFiles));
  routes.add("mobile", prefix + "yunSearch.jspx", plain, cloudRoute(state, CloudAccess::Public, search));
  routes.add("mobile", prefix + "iDeleteFiles.jspx", plain, cloudRoute(state, CloudAccess::Own, deleteFile));
}
