#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "platform/core/PrivateFile.h"
#include "platform/core/SafePath.h"
#include "platform/crypto/Md5.h"
#include "service/ServiceRoutes.h"
#include "service/routes/ServiceUserObject.h"

// The head photo of the learning service: a signed multipart upload of one PNG or
// JPEG picture (field "file") for the session's own user, stored in the state
// folder under a name the service makes (uid, digest, extension), and the stored
// photos served back. The user objects name the newest photo as "pic".
namespace {

namespace fs = std::filesystem;

constexpr size_t kHeadPhotoMaxBytes = 10u << 20;
// Room for the multipart framing around the picture.
constexpr size_t kHeadPhotoBodyCap = kHeadPhotoMaxBytes + (64u << 10);
constexpr const char* kHeadPhotoFolder = "heads";
constexpr const char* kHeadPhotoPath = "/apis/user/headphoto/";
// The small form the user objects give; the full-size form asks "psize=origin".
constexpr const char* kHeadPhotoSizeQuery = "?psize=100_100c";

// ".png" or ".jpg" by the picture's first bytes, nothing for anything else.
std::optional<std::string> headPhotoExtension(const std::string& bytes) {
  static const std::string png("\x89PNG\r\n\x1a\n", 8);
  if (bytes.size() > png.size() && bytes.compare(0, png.size(), png) == 0) return ".png";
  if (bytes.size() > 3 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
      static_cast<unsigned char>(bytes[1]) == 0xD8 && static_cast<unsigned char>(bytes[2]) == 0xFF) {
    return ".jpg";
  }
  return std::nullopt;
}

std::string headPhotoFolder(const ServiceContext& context) {
  return (fs::path(context.stateFolder) / kHeadPhotoFolder).string();
}

// The stored photo of a user ("<uid>-<digest>.<ext>"), "" when there is none.
std::string storedHeadPhoto(const ServiceContext& context, const std::string& uid) {
  std::error_code error;
  const std::string prefix = uid + "-";
  for (fs::directory_iterator it(headPhotoFolder(context), error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (name.rfind(prefix, 0) == 0 && it->is_regular_file(error)) return name;
  }
  return {};
}

// Writes the picture under a fresh name and removes the user's older photos; the
// new file name, nothing when it cannot be written.
std::optional<std::string> storeHeadPhoto(const ServiceContext& context, const std::string& uid,
                                          const std::string& bytes, const std::string& extension) {
  const auto safeUid = SafePath::component(uid);
  if (!safeUid || safeUid->find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  const fs::path folder = headPhotoFolder(context);
  std::error_code error;
  fs::create_directories(folder, error);
  if (error) return std::nullopt;
  const std::string name = *safeUid + "-" + Md5::hex(bytes).substr(0, 12) + extension;
  const std::string previous = storedHeadPhoto(context, *safeUid);
  if (!PrivateFile::writeAtomically((folder / name).string(), bytes)) return std::nullopt;
  if (!previous.empty() && previous != name) fs::remove(folder / previous, error);
  return name;
}

std::string headPhotoAddress(const std::string& host, const std::string& name) {
  return "http://" + host + kHeadPhotoPath + name + kHeadPhotoSizeQuery;
}

ServiceAnswer answerUpload(const ServiceRequest& request, ServiceContext& context) {
  if (request.method != "POST") return ServiceAnswer::refusal(405, "需要 POST 请求");
  const std::string uid = context.sessionUser(request);
  if (uid.empty()) return ServiceAnswer::refusal(200, "请先登录", 2);
  if (request.queryValue("uid") != uid) return ServiceAnswer::refusal(200, "只能修改自己的头像");
  if (request.contentType.rfind("multipart/form-data", 0) != 0) {
    return ServiceAnswer::refusal(400, "需要 multipart/form-data 请求");
  }
  const ServiceFormPart* file = request.part("file");
  if (!file || file->fileName.empty()) return ServiceAnswer::json({{"result", 0}, {"errorMsg", "没有收到图片"}});
  if (file->content.size() > kHeadPhotoMaxBytes) {
    return ServiceAnswer::json({{"result", 0}, {"errorMsg", "图片不能超过10MB"}});
  }
  const auto extension = headPhotoExtension(file->content);
  if (!extension) return ServiceAnswer::json({{"result", 0}, {"errorMsg", "只能上传PNG或JPEG图片"}});
  const auto name = storeHeadPhoto(context, uid, file->content, *extension);
  if (!name) return ServiceAnswer::refusal(500, "头像保存失败");
  return ServiceAnswer::json({{"result", 1}, {"msg", headPhotoAddress(request.host, *name)}});
}

ServiceAnswer answerStoredPhoto(const ServiceRequest& request, ServiceContext& context) {
  const std::string name = request.path.substr(std::string(kHeadPhotoPath).size());
  const auto safe = SafePath::component(name);
  if (!safe) return ServiceAnswer::refusal(404, "没有这张图片");
  const fs::path path = fs::path(headPhotoFolder(context)) / *safe;
  std::error_code error;
  if (!fs::is_regular_file(path, error)) return ServiceAnswer::refusal(404, "没有这张图片");
  const bool png = path.extension() == ".png";
  return ServiceAnswer::file(path.string(), png ? "image/png" : "image/jpeg");
}

}  // namespace

std::string serviceHeadPhotoAddress(const ServiceContext& context, const std::string& host, const std::string& uid) {
  if (!SafePath::component(uid)) return {};
  const std::string name = storedHeadPhoto(context, uid);
  return name.empty() ? std::string() : headPhotoAddress(host, name);
}

void addHeadPhotoRoutes(ServiceRoutes& routes) {
  routes.add("user", "/apis/user/uploadhead", ServiceRoutes::Signing::Required, answerUpload, kHeadPhotoBodyCap);
  routes.add("user", kHeadPhotoPath, ServiceRoutes::Signing::None, answerStoredPhoto);
}
