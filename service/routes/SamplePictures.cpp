#include "service/routes/SamplePictures.h"

#include <cstdint>
#include <filesystem>
#include <system_error>

#include "platform/core/JsonValues.h"
#include "platform/core/SafePath.h"
#include "service/ServiceDatabase.h"

namespace {

constexpr const char* kSuffix = ".png";

// One kind of drawn picture: served on the `role`'s host under `path` + "<id>" +
// `suffix`, one of `count` files "<folder>/<stem>-<n>.png" of the sample books'
// folder chosen by the id.
struct SampleKind {
  const char* role;
  const char* path;
  const char* suffix;
  const char* folder;
  const char* stem;
  unsigned count;
};
constexpr SampleKind kAvatars{"user", "/sample-pictures/avatar/", kSuffix, "avatars", "avatar", 12};
constexpr SampleKind kCovers{"user", "/sample-pictures/cover/", kSuffix, "covers", "cover", 10};
constexpr SampleKind kLogos{"user", "/sample-pictures/logo/", kSuffix, "logos", "logo", 8};
// The newspapers' front pages, on the newspaper-cover host, whose paths the
// newspaper lists give ("imgLink").
constexpr SampleKind kNewspaperCovers{"newspapercovers", "/np-covers/", kSuffix, "covers", "cover", 10};
// The course screens make a person's photo address themselves: the course
// host's "/u/140/" and the person's id.
constexpr SampleKind kCourseAvatars{"mooc", "/u/140/", "", "avatars", "avatar", 12};

// FNV-1a over the id's bytes: the same picture for the same id on every machine.
unsigned pictureIndex(const std::string& id, unsigned count) {
  uint32_t hash = 2166136261u;
  for (const unsigned char c : id) hash = (hash ^ c) * 16777619u;
  return hash % count;
}

ServiceAnswer answerPicture(const SampleKind& kind, const ServiceRequest& request, const ServiceContext& context) {
  std::string name = request.path.substr(std::string(kind.path).size());
  const std::string suffix = kind.suffix;
  if (name.size() <= suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
    return ServiceAnswer::refusal(404, "没有这张图片");
  name.resize(name.size() - suffix.size());
  const std::string path = context.booksFolder + "/" + kind.folder + "/" + kind.stem + "-" +
                           std::to_string(pictureIndex(name, kind.count)) + kSuffix;
  std::error_code ec;
  if (!SafePath::component(name) || context.booksFolder.empty() || !std::filesystem::is_regular_file(path, ec))
    return ServiceAnswer::refusal(404, "没有这张图片");
  return ServiceAnswer::file(path, "image/png");
}

std::string pictureAddress(const SampleKind& kind, const ServiceContext& context, const std::string& id) {
  if (!SafePath::component(id)) return {};
  return "http://" + context.settings.hostOf(kind.role) + kind.path + id + kind.suffix;
}

}  // namespace

std::string sampleAvatarAddress(const ServiceContext& context, const std::string& uid) {
  return pictureAddress(kAvatars, context, uid);
}

std::string sampleCoverAddress(const ServiceContext& context, const std::string& id) {
  return pictureAddress(kCovers, context, id);
}

std::string sampleLogoAddress(const ServiceContext& context, const std::string& id) {
  return pictureAddress(kLogos, context, id);
}

std::string sampleNewspaperCoverPath(const std::string& id) {
  if (!SafePath::component(id)) return {};
  return std::string(kNewspaperCovers.path) + id + kNewspaperCovers.suffix;
}

std::string samplePictureOr(const ServiceContext& context, const std::string& pic, const std::string& uid) {
  return pic.empty() ? sampleAvatarAddress(context, uid) : pic;
}

std::string samplePersonPhoto(ServiceContext& context, const std::string& uid) {
  const auto user = context.database.userById(uid);
  const std::string own = user ? JsonValues::text(user->profile.value("pic", Json())).value_or("") : "";
  return samplePictureOr(context, own, uid);
}

void addSamplePictureRoutes(ServiceRoutes& routes) {
  for (const SampleKind* kind : {&kAvatars, &kCovers, &kLogos, &kCourseAvatars, &kNewspaperCovers}) {
    routes.add(kind->role, kind->path, ServiceRoutes::Signing::None,
               [kind](const ServiceRequest& request, ServiceContext& context) {
                 return answerPicture(*kind, request, context);
               });
  }
}
