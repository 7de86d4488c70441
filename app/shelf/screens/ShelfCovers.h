#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/CGGeometry.h"

class UIImage;
class book_info;

// The covers the shelf's rows and tiles show: a book's cover file in its folder, one
// of five default covers, and cover data fitted to a frame.
class ShelfCovers {
 public:
  static constexpr int kDefaultCoverCount = 5;
  // Bigger targets than these are refused when cover data is enlarged.
  static constexpr CGFloat kMaxScaledWidth = 5000;
  static constexpr CGFloat kMaxScaledHeight = 8000;

  // "<base>/<dir>/Cover<dir>.jpg", else "<base>/Cover<dir>.jpg", the first that
  // exists (base: Documents for an imported book, else the private folder); "" when
  // neither does or the folder name is not one usable path component.
  static std::string coverFileOf(const book_info& book);
  // "Folivant.bundle/default_cover_<n>.jpg": n is the id's last byte modulo 5, 0 for
  // an id of at most one character.
  static std::string defaultCoverNameOf(const book_info& book);
  // The cover file's picture fitted to `frame`; nullptr without a usable file.
  static std::shared_ptr<UIImage> fileCoverImage(const book_info& book, CGRect frame);
  // Picture bytes at the screen's scale, enlarged (proportions kept) to reach the
  // frame when the picture is smaller than the frame in both directions; nullptr for
  // bytes that are no picture (or too large to decode) and for unusable targets.
  static std::shared_ptr<UIImage> getScaledImage(const std::vector<uint8_t>& data, CGRect frame);
};
