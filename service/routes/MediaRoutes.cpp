// The sample videos on the content host: "/videos/<path>" from the videos folder
// beside the sample books (an MP4, an HLS playlist and its segments); GET and HEAD,
// one byte range honoured.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/SafePath.h"
#include "service/ServiceRoutes.h"

namespace {

constexpr std::string_view kMediaRoutePrefix = "/videos/";

std::optional<std::string> mediaContentType(std::string_view name) {
  if (name.ends_with(".mp4")) return "video/mp4";
  if (name.ends_with(".m3u8")) return "application/vnd.apple.mpegurl";
  if (name.ends_with(".ts")) return "video/mp2t";
  return std::nullopt;
}

// The file below the videos folder that `path` names, each component checked.
std::optional<std::string> mediaFileOf(const std::string& folder, std::string_view path) {
  std::string file = folder;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    if (!SafePath::component(part)) return std::nullopt;
    file += "/";
    file += part;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return file;
}

}  // namespace

void addMediaRoutes(ServiceRoutes& routes) {
  routes.add("content", std::string(kMediaRoutePrefix), ServiceRoutes::Signing::None,
             [](const ServiceRequest& request, ServiceContext& context) {
               const std::string_view name = std::string_view(request.path).substr(kMediaRoutePrefix.size());
               const auto type = mediaContentType(name);
               const auto file =
                   context.booksFolder.empty() ? std::nullopt : mediaFileOf(context.booksFolder + "/videos", name);
               std::error_code ec;
               if (!type || !file || !std::filesystem::is_regular_file(*file, ec)) {
                 return ServiceAnswer::refusal(404, "没有这个视频");
               }
               return ServiceAnswer::file(*file, *type);
             });
}
