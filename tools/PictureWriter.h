#pragma once

// What the picture generators of tools/ share: drawing one picture at scale 2
// and writing it as resources/images/<name>@2x.png.
#include <cstdio>
#include <filesystem>
#include <functional>
#include <initializer_list>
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

// Adds the lines through `points` to the current path (a subpath of its own),
// closed back to the first point when asked.
inline void addPolyline(CGContext& c, std::initializer_list<CGPoint> points, bool closed = false) {
  bool first = true;
  for (const CGPoint& p : points) {
    if (first) c.moveToPoint(p.x, p.y);
    else c.addLineToPoint(p.x, p.y);
    first = false;
  }
  if (closed && !first) c.closePath();
}

// Strokes the line through `points` in `color`, `width` wide, with round caps and joins.
inline void strokeRoundLine(CGContext& c, const UIColor& color, double width, std::initializer_list<CGPoint> points) {
  c.setStrokeColor(color);
  c.setLineWidth(width);
  c.setLineCap(kCGLineCapRound);
  c.setLineJoin(kCGLineJoinRound);
  c.beginPath();
  addPolyline(c, points);
  c.strokePath();
}

}  // namespace picture_writer
