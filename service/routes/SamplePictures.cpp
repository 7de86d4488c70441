#include "service/routes/SamplePictures.h"

#include <cstdint>
#include <filesystem>
#include <system_error>

#include "platform/core/SafePath.h"

namespace {

constexpr const char* kAvatarPath = "/sample-pictures/avatar/";
constexpr const char* kAvatarSuffix = ".png";
constexpr unsigned kAvatarCount = 12;

// FNV-1a over the id's bytes: the same photo for the same person on every machine.
unsigned avatarIndex(const std::string& uid) {
  uint32_t hash = 2166136261u;
  for (const unsigned char c : uid) hash = (hash ^ c) * 16777619u;
  return hash % kAvatarCount;
}

ServiceAnswer answerAvatar(const ServiceRequest& request, ServiceContext& context) {
  std::string name = request.path.substr(std::string(kAvatarPath).size());
  const std::string suffix = kAvatarSuffix;
  if (name.size() <= suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
    return ServiceAnswer::refusal(404, "没有这张图片");
  name.resize(name.size() - suffix.size());
  const std::string path =
      context.booksFolder + "/avatars/avatar-" + std::to_string(avatarIndex(name)) + kAvatarSuffix;
  std::error_code ec;
  if (!SafePath::component(name) || context.booksFolder.empty() || !std::filesystem::is_regular_file(path, ec))
    return ServiceAnswer::refusal(404, "没有这张图片");
  return ServiceAnswer::file(path, "image/png");
}

}  // namespace

std::string sampleAvatarAddress(const ServiceContext& context, const std::string& uid) {
  if (!SafePath::component(uid)) return {};
  return "http://" + context.settings.hostOf("user") + kAvatarPath + uid + kAvatarSuffix;
}

std::string samplePictureOr(const ServiceContext& context, const std::string& pic, const std::string& uid) {
  return pic.empty() ? sampleAvatarAddress(context, uid) : pic;
}

void addSamplePictureRoutes(ServiceRoutes& routes) {
  routes.add("user", kAvatarPath, ServiceRoutes::Signing::None, answerAvatar);
}
