#pragma once

// What the picture generators of tools/ share: drawing one picture at scale 2
// and writing it as resources/images/<name>@2x.png (or .jpg). The shapes they draw
// are in tools/PictureShapes.h.
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/CGContext.h"
#include "platform/ui/UIGraphics.h"
#include "platform/ui/UIImage.h"

namespace picture_writer {

constexpr double kScale = 2;

// Paints a picture of `size` points at kScale, on a clear background or, when
// `opaque`, on an opaque one.
inline std::shared_ptr<UIImage> paintPicture(CGSize size, bool opaque, const std::function<void(CGContext&)>& paint) {
  UIGraphicsBeginImageContextWithOptions(size, opaque, kScale);
  if (CGContext* c = UIGraphicsGetCurrentContext()) paint(*c);
  auto image = UIGraphicsGetImageFromCurrentImageContext();
  UIGraphicsEndImageContext();
  return image;
}

// Prints the path of a picture written, or reports on standard error that it was not.
inline bool reportWritten(const std::string& path, bool written) {
  if (!written) {
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
    return false;
  }
  std::printf("%s\n", path.c_str());
  return true;
}

// Makes the folders a file at `path` goes in.
inline void makeParentFolders(const std::string& path) {
  std::error_code error;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
}

// Paints a picture of `size` points and writes it under `folder`/images/; the
// path is printed, a failure is reported on standard error.
inline bool draw(const std::string& folder, const std::string& name, CGSize size,
                 const std::function<void(CGContext&)>& paint) {
  auto image = paintPicture(size, false, paint);
  const std::string path = folder + "/images/" + name + "@2x.png";
  return reportWritten(path, image && UIImageWriteToFile(UIImagePNGRepresentation(*image), path));
}

// A picture in a folder below images/ ("Folivant.bundle/search_history").
inline bool drawNested(const std::string& folder, const std::string& name, CGSize size,
                       const std::function<void(CGContext&)>& paint) {
  makeParentFolders(folder + "/images/" + name);
  return draw(folder, name, size, paint);
}

// An opaque picture written as a JPEG of quality 0.9, <name>@2x.jpg, in a folder
// below images/ if its name has one.
inline bool drawJpeg(const std::string& folder, const std::string& name, CGSize size,
                     const std::function<void(CGContext&)>& paint) {
  auto image = paintPicture(size, true, paint);
  const std::string path = folder + "/images/" + name + "@2x.jpg";
  makeParentFolders(path);
  return reportWritten(path, image && UIImageWriteToFile(UIImageJPEGRepresentation(*image, 0.9), path));
}

}  // namespace picture_writer
