#pragma once

// What the picture generators of tools/ share: drawing one picture at scale 2
// and writing it as resources/images/<name>@2x.png. The shapes they draw are in
// tools/PictureShapes.h.
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/ui/CGContext.h"
#include "platform/ui/UIGraphics.h"
#include "platform/ui/UIImage.h"

namespace picture_writer {

constexpr double kScale = 2;

// Paints a picture of `size` points and writes it under `folder`/images/; the
// path is printed, a failure is reported on standard error.
inline bool draw(const std::string& folder, const std::string& name, CGSize size,
                 const std::function<void(CGContext&)>& paint) {
  UIGraphicsBeginImageContextWithOptions(size, false, kScale);
  CGContext* c = UIGraphicsGetCurrentContext();
  if (c) paint(*c);
  auto image = UIGraphicsGetImageFromCurrentImageContext();
  UIGraphicsEndImageContext();
  const std::string path = folder + "/images/" + name + "@2x.png";
  if (!image || !UIImageWriteToFile(UIImagePNGRepresentation(*image), path)) {
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
    return false;
  }
  std::printf("%s\n", path.c_str());
  return true;
}

// A picture in a folder below images/ ("Folivant.bundle/search_history").
inline bool drawNested(const std::string& folder, const std::string& name, CGSize size,
                       const std::function<void(CGContext&)>& paint) {
  std::error_code error;
  std::filesystem::create_directories(std::filesystem::path(folder + "/images/" + name).parent_path(), error);
  return draw(folder, name, size, paint);
}

}  // namespace picture_writer
