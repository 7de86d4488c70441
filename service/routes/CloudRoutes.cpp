/*
 * Serves the disk and contribution requests from one JSON value in memory, which starts out as the
 * sample data. One shared state goes to all the handlers through cloudRoute, which finds the
 * session user, turns away callers without a login where one is needed, locks the state and then
 * calls the handler. The handlers pick disks by id or by owner, collect items and, for the disk
 * lists, let page() cut out the part asked for. An upload stores a fingerprint with its entry, and
 * the pre-check later compares the client's fingerprints with those stored ones.
 */
#include <algorithm>
#include <cctype>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include <chrono>

#include "platform/core/Strings.h"
#include "platform/crypto/Md5.h"
#include "service/ServiceRoutes.h"
#include "service/routes/CloudSampleData.h"

// The cloud disk (role "mobile", "/apis/yunfile/"): popular disks, a public disk's
// files and search for anyone; by the login cookie the session user's own files,
// their delete, the disk's name and public state, the fingerprint pre-check and
// uploads into that user's disk. Beside it the contributions ("/apis/custom/"):
// uploads and their history, by the login cookie. Everything lives in memory and
// lasts as long as the service runs.
namespace cloud_routes {

constexpr const char* kPrefix = "/apis/yunfile/";
// A larger page size is refused by page(), not cut down to this limit.
constexpr long long kMaxPageSize = 100;

// The handlers share one instance. Its methods take no lock themselves: the caller must hold the
// mutex for as long as it uses a reference or pointer they return.
class CloudServiceState {
 public:
  CloudServiceState() : data_(cloudSampleData()) {}
  std::mutex mutex;
  Json& disks() { return data_["disks"]; }
  // The pointer leads into the disk array. Adding a disk can move the array's elements, so don't
  // keep the pointer across a call to ownDisk.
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
  // The user's disk, made private and without a name on first use.
  Json& ownDisk(const std::string& uid) {
    // Looking first keeps it at one disk per user, however often this is called.
    if (Json* disk = diskOfOwner(uid)) return *disk;
    // The "name" key is left out on purpose of the lists: diskItem then shows no name and
    // diskState answers an empty one. The id is worked out before the new disk joins the array.
    disks().push_back(Json{{"id", nextId()}, {"owner", uid}, {"open", false}, {"files", Json::array()}});
    return disks().back();
  }
  // One more than the highest id found among the disks and their files together. With the
  // untouched samples the highest is 2147483682, the last file of the first disk, so the next id
  // is 2147483683.
  long long nextId() {
    long long top = 0;
    for (const Json& disk : disks()) {
      top = std::max(top, disk.value("id", 0LL));
      for (const Json& file : disk["files"]) top = std::max(top, file.value("id", 0LL));
    }
    return top + 1;
  }
  // Contributions by user: "showname", "author", "inserttime" (ms), "restype".
  Json& contributions(const std::string& uid) {
    // The samples hold no "contributions", so the first access creates the key with a null value,
    // which the next line turns into an object. Even a mere read through this method leaves an
    // empty list for the user.
    Json& all = data_["contributions"];
    if (!all.is_object()) all = Json::object();
    if (!all.contains(uid)) all[uid] = Json::array();
    return all[uid];
  }

 private:
  Json data_;
};

// Tells three cases apart: a missing parameter gives the fallback, a well-formed one its number,
// anything else nullopt, which the callers refuse. A minus sign is no digit, so a negative result
// can only be the fallback.
std::optional<long long> numberOf(const ServiceRequest& request, const char* name, long long fallback) {
  if (!request.hasQuery(name)) return fallback;
  const std::string text = request.queryValue(name);
  // Eighteen digits are at most 999999999999999999, which fits a long long, so stoll below cannot
  // throw for a number out of range.
  if (text.empty() || text.size() > 18 || !std::all_of(text.begin(), text.end(), ::isdigit)) return std::nullopt;
  return std::stoll(text);
}

// A disk as the lists show it: no owner, no files, no empty fields.
Json diskItem(const Json& disk) {
  Json item{{"id", disk.value("id", 0LL)}};
  // Only keys the disk has are copied, so a disk without a cover yields an item without that key
  // instead of an empty one.
  for (const char* key : {"name", "description", "cover"})
    if (disk.contains(key)) item[key] = disk[key];
  return item;
}

// Cuts one page out of the whole list and wraps it in the answer. With 30 items, page 2 and size
// 25, it starts at index 25 and stops at 30, so five items come back with a pageCount of (30 + 24)
// / 25 = 2. A page past the end gives an empty list, and no items at all give a pageCount of 0.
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

// A disk without the "open" key counts as private.
bool isPublic(const Json& disk) { return disk.value("open", false); }

using CloudHandler = std::function<ServiceAnswer(const ServiceRequest&, CloudServiceState&, const std::string& uid)>;

// The user's own disk needs the login cookie, public disks do not; the state is
// locked while a route answers.
enum class CloudAccess { Public, Own };

// The returned handler holds its own shared_ptr, so the state lives as long as any route that uses
// it.
ServiceRoutes::Handler cloudRoute(const std::shared_ptr<CloudServiceState>& state, CloudAccess access,
                                  CloudHandler handler) {
  return [state, access, handler](const ServiceRequest& request, ServiceContext& context) {
    // Public routes look up the user too and get an empty uid for a visitor, because diskFiles
    // lets owners see their own private disk.
    const std::string uid = context.sessionUser(request);
    if (uid.empty() && access == CloudAccess::Own) {
      return ServiceAnswer::json(Json{{"result", 0}, {"errorMsg", "请先登录"}});
    }
    // Held until the handler has returned its answer, so requests take turns on the state. The
    // mutex is not recursive: a handler that locked it again would block itself.
    std::lock_guard lock(state->mutex);
    return handler(request, *state, uid);
  };
}

// The disks come in their stored order, with no ranking. One that openMyDisk has just made public
// shows up here on the next request.
ServiceAnswer hotList(const ServiceRequest& request, CloudServiceState& state, const std::string&) {
  Json items = Json::array();
  for (const Json& disk : state.disks())
    if (isPublic(disk)) items.push_back(diskItem(disk));
  return page(request, items);
}

ServiceAnswer myFiles(const ServiceRequest& request, CloudServiceState& state, const std::string& uid) {
  // Looks without creating: a user who has no disk yet gets an empty page, and none is made by
  // reading.
  const Json* disk = state.diskOfOwner(uid);
  return page(request, disk ? (*disk)["files"] : Json::array());
}

ServiceAnswer diskFiles(const ServiceRequest& request, CloudServiceState& state, const std::string& uid) {
  // The fallback of -1 makes a missing id fail the same check as a malformed one.
  const auto id = numberOf(request, "fid", -1);
  if (!id || *id < 0) return ServiceAnswer::refusal(400, "云盘编号有误");
  const Json* disk = state.diskOf(*id);
  // A missing disk and another user's private disk get the same answer, so the caller does not
  // learn which of the two it is.
  if (!disk || (!isPublic(*disk) && disk->value("owner", "") != uid))
    return ServiceAnswer::json(Json{{"result", 0}, {"errorMsg", "没有这个云盘"}});
  return page(request, (*disk)["files"]);
}

// A plain substring test on the bytes, so upper and lower case differ. An object without a name
// matches no non-empty words.
bool nameHas(const Json& object, const std::string& words) {
  return object.value("name", "").find(words) != std::string::npos;
}

ServiceAnswer search(const ServiceRequest& request, CloudServiceState& state, const std::string&) {
  const std::string words = request.queryValue("sw");
  const auto type = numberOf(request, "type", 1);
  // Type 1, the default, searches the files and type 2 the disks themselves. Empty words are
  // refused, since they would be found in every name.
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
      // The hit is a copy, so "from", the name of the disk it lies on, does not end up in the
      // stored file.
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
      // Returning right after the erase matters: the later files have moved down by one, and the
      // loop's index no longer fits them.
      return ServiceAnswer::json(Json{{"result", 1}, {"msg", "删除成功"}});
    }
  }
  return ServiceAnswer::json(Json{{"result", 0}, {"errorMsg", "不能删除不属于您的文件"}});
}

// Builds the whole answer body, which the three routes for the user's own disk share, so the
// client sees the same shape after a change as after a query.
Json diskState(const Json& disk) {
  return Json{{"result", 1}, {"msg", {{"name", disk.value("name", "")}, {"open", isPublic(disk)}}}};
}

ServiceAnswer myDiskState(const ServiceRequest&, CloudServiceState& state, const std::string& uid) {
  // Asking for the state also creates the disk when the user has none; the answer is then an empty
  // name and "open" false.
  return ServiceAnswer::json(diskState(state.ownDisk(uid)));
}

ServiceAnswer openMyDisk(const ServiceRequest& request, CloudServiceState& state, const std::string& uid) {
  const std::string name = Strings::trimWhitespaceAndNewlines(request.queryValue("name"));
  // Checked on the trimmed name and before ownDisk, so a name of blanks neither creates nor opens
  // a disk. On a disk that is already open, a valid name simply replaces the old one.
  if (name.empty()) return ServiceAnswer::json(Json{{"result", 0}, {"errorMsg", "请填写云盘名称"}});
  Json& disk = state.ownDisk(uid);
  disk["name"] = name;
  disk["open"] = true;
  return ServiceAnswer::json(diskState(disk));
}

ServiceAnswer closeMyDisk(const ServiceRequest&, CloudServiceState& state, const std::string& uid) {
  Json& disk = state.ownDisk(uid);
  // Only the public state changes. The name stays and is still in the answer.
  disk["open"] = false;
  return ServiceAnswer::json(diskState(disk));
}

std::string lowerHex(std::string text) {
  // The cast is needed because tolower is undefined for negative values, which a plain char may
  // hold for bytes above 127.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// The fingerprints among the posted books that the user's disk holds. The list
// arrives percent-encoded inside the form field.
ServiceAnswer precheck(const ServiceRequest& request, CloudServiceState& state, const std::string& uid) {
  const auto text = Strings::percentDecode(request.formValue("res"));
  // A field that cannot be decoded and text that is not JSON both end up as nullopt and get the
  // same answer.
  const auto books = text ? parseJsonLenient(*text) : std::nullopt;
  if (!books || !books->is_array()) return ServiceAnswer::json(Json{{"result", 0}, {"errorMsg", "参数有误"}});
  Json known = Json::array();
  const Json& files = state.ownDisk(uid)["files"];
  for (const Json& book : *books) {
    if (!book.is_object() || !book.contains("crc") || !book["crc"].is_string()) continue;
    const std::string crc = lowerHex(book["crc"].get<std::string>());
    for (const Json& file : files) {
      if (lowerHex(file.value("crc", "")) != crc) continue;
      // Answers with the client's own spelling of the fingerprint, not the lowered one, so the
      // client can find it again among those it sent.
      known.push_back(Json{{"crc", book["crc"]}});
      // One match is enough: a book held twice on the disk is still reported once for each posted
      // entry.
      break;
    }
  }
  return ServiceAnswer::json(Json{{"result", 1}, {"msg", known}});
}

// The client's file fingerprint: the MD5 of the whole file up to 1 MiB (else of
// its first and last 512 KiB) followed by the size in hex.
std::string fingerprintOf(const std::string& content) {
  constexpr size_t kWhole = 1048576, kEdge = 524288;
  Md5 md5;
  if (content.size() <= kWhole) {
    md5.update(content);
  } else {
    // For 1048577 bytes this hashes bytes 0 to 524287 and then those from 524289 on, leaving out
    // just the one in the middle. Any other split would give fingerprints that differ from the
    // client's.
    md5.update(std::string_view(content).substr(0, kEdge));
    md5.update(std::string_view(content).substr(content.size() - kEdge));
  }
  char hex[32];
  // The mask keeps 36 bits, so at most nine digits are written and the buffer is ample. The digits
  // are lower case without leading zeros: 1048576 bytes give "100000".
  std::snprintf(hex, sizeof hex, "%llx", static_cast<unsigned long long>(content.size()) & 0xfffffffffULL);
  md5.update(std::string_view(hex));
  return md5.finishHex();
}

ServiceAnswer uploadFile(const ServiceRequest& request, CloudServiceState& state, const std::string& uid) {
  const ServiceFormPart* file = request.part("files");
  const ServiceFormPart* title = request.part("title");
  const ServiceFormPart* type = request.part("restype");
  if (!file || file->content.empty() || !title || title->content.empty())
    return ServiceAnswer::json(Json{{"result", 0}, {"errorMsg", "上传的文件有误"}});
  const long long id = state.nextId();
  Json& disk = state.ownDisk(uid);
  // Only this entry is kept, not the bytes of the file. The "crc" is what precheck looks for. The
  // size rounds down to whole KB, so 2047 bytes show as "1KB" and 1023 as "0KB". The same file
  // sent twice makes two entries.
  disk["files"].push_back(Json{{"directory", false},
                               {"file", true},
                               {"id", id},
                               {"crc", fingerprintOf(file->content)},
                               {"path", ""},
                               {"name", title->content},
                               {"suffix", type ? type->content : ""},
                               {"size", std::to_string(file->content.size() / 1024) + "KB"}});
  return ServiceAnswer::json(Json{{"result", 1}, {"msg", "上传成功"}});
}

// Fixed here: a history request can choose the page but not its size.
constexpr long long kHistoryPageSize = 20;

ServiceAnswer contribute(const ServiceRequest& request, CloudServiceState& state, const std::string& uid) {
  // A part that was not sent reads as empty text, so the optional author, description and source
  // are stored as "".
  const auto text = [&](const char* name) {
    const ServiceFormPart* part = request.part(name);
    return part ? part->content : std::string();
  };
  const ServiceFormPart* file = request.part("files");
  const std::string type = text("restype");
  // Allowing only "1" and "2" also keeps the stoi below from throwing on text that is no number.
  if (!file || file->content.empty() || text("title").empty() || (type != "1" && type != "2"))
    return ServiceAnswer::json(Json{{"result", 0}, {"errorMsg", "上传的资源有误"}});
  const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::system_clock::now().time_since_epoch());
  // Newest first, as the history lists them.
  Json& mine = state.contributions(uid);
  mine.insert(mine.begin(), Json{{"showname", text("title")},
                                 {"author", text("author")},
                                 {"description", text("description")},
                                 {"source", text("source")},
                                 {"inserttime", static_cast<long long>(now.count())},
                                 {"restype", std::stoi(type)}});
  return ServiceAnswer::json(Json{{"result", 1}, {"msg", "上传成功"}});
}

ServiceAnswer contributionHistory(const ServiceRequest& request, CloudServiceState& state, const std::string& uid) {
  const auto type = numberOf(request, "restype", 1);
  const auto pageNumber = numberOf(request, "cpage", 1);
  if (!type || !pageNumber || *pageNumber < 1) return ServiceAnswer::refusal(400, "分页参数有误");
  // The type is filtered before the page is cut, so totalCount counts this type alone. With 45
  // entries of it, page 3 starts at index 40 and holds the last five.
  Json ofType = Json::array();
  for (const Json& entry : state.contributions(uid))
    if (entry.value("restype", 0LL) == *type) ofType.push_back(entry);
  Json results = Json::array();
  const long long first = (*pageNumber - 1) * kHistoryPageSize;
  for (long long i = first; i < std::min<long long>(static_cast<long long>(ofType.size()), first + kHistoryPageSize); ++i)
    results.push_back(ofType[static_cast<size_t>(i)]);
  return ServiceAnswer::json(
      Json{{"result", 1}, {"msg", {{"totalCount", static_cast<long long>(ofType.size())}, {"results", results}}}});
}

}  // namespace cloud_routes

void addCloudRoutes(ServiceRoutes& routes) {
  using namespace cloud_routes;
  // Made once for each call and shared by all the routes below, so an upload through one is seen
  // by the others.
  auto state = std::make_shared<CloudServiceState>();
  const auto plain = ServiceRoutes::Signing::None;
  const std::string prefix = kPrefix;
  routes.add("mobile", prefix + "hotYunFileList.jspx", plain, cloudRoute(state, CloudAccess::Public, hotList));
  routes.add("mobile", prefix + "iYunResourceList.jspx", plain, cloudRoute(state, CloudAccess::Own, myFiles));
  // Public although it may show a private disk: diskFiles itself checks the owner.
  routes.add("mobile", prefix + "yunResourceList.jspx", plain, cloudRoute(state, CloudAccess::Public, diskFiles));
  routes.add("mobile", prefix + "yunSearch.jspx", plain, cloudRoute(state, CloudAccess::Public, search));
  routes.add("mobile", prefix + "iDeleteFiles.jspx", plain, cloudRoute(state, CloudAccess::Own, deleteFile));
  routes.add("mobile", prefix + "iYunFileState.jspx", plain, cloudRoute(state, CloudAccess::Own, myDiskState));
  routes.add("mobile", prefix + "iYunFileOpen.jspx", plain, cloudRoute(state, CloudAccess::Own, openMyDisk));
  routes.add("mobile", prefix + "iYunFileClose.jspx", plain, cloudRoute(state, CloudAccess::Own, closeMyDisk));
  routes.add("mobile", prefix + "yunCrcsState.jspx", plain, cloudRoute(state, CloudAccess::Own, precheck));
  routes.add("mobile", prefix + "iUploadFiles.jspx", plain, cloudRoute(state, CloudAccess::Own, uploadFile));
  routes.add("mobile", "/apis/custom/upload.jspx", plain, cloudRoute(state, CloudAccess::Own, contribute));
  routes.add("mobile", "/apis/custom/uploadHistory.jspx", plain,
             cloudRoute(state, CloudAccess::Own, contributionHistory));
}
