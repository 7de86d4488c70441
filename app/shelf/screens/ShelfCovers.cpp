/*
 * Finds a book's cover on disk, reads it whole and enlarges it when it is too small for its frame.
 * A lookup yields a path, the path yields bytes, and the bytes go through the same scaling that
 * callers can use directly on cover data. Failures come back as an empty path or a null image, and
 * the default cover name is a separate call that the caller makes itself.
 */
#include "app/shelf/screens/ShelfCovers.h"

#include <filesystem>
#include <fstream>

#include "app/pagebook/data/records/book_info.h"
#include "app/shelf/data/files/BookFileManager.h"
#include "platform/core/SafePath.h"
#include "platform/ui/CGContext.h"
#include "platform/ui/UIGraphics.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIScreen.h"

std::string ShelfCovers::coverFileOf(const book_info& book) {
  const auto dir = SafePath::component(book.m_file_dir);
  if (!dir) return "";
  const std::string base = BookFileManager::baseFolder(book);
  std::error_code ignored;
  for (const std::string& path : {base + "/" + *dir + "/Cover" + *dir + ".jpg", base + "/Cover" + *dir + ".jpg"}) {
    // With an error code passed in, a path that cannot be examined counts as absent instead of
    // throwing.
    if (std::filesystem::is_regular_file(path, ignored)) return path;
  }
  return "";
}

std::string ShelfCovers::defaultCoverNameOf(const book_info& book) {
  int number = 0;
  // The unsigned cast keeps the remainder from going negative for bytes above 127. An id ending in
  // "8" (byte 56) gives cover 1.
  if (book.m_fvid.size() > 1) number = static_cast<unsigned char>(book.m_fvid.back()) % kDefaultCoverCount;
  return "Folivant.bundle/default_cover_" + std::to_string(number) + ".jpg";
}

std::shared_ptr<UIImage> ShelfCovers::fileCoverImage(const book_info& book, CGRect frame) {
  const std::string path = coverFileOf(book);
  if (path.empty()) return nullptr;
  // Read whole at its size: a stream's characters one at a time cost more than the
  // picture's decoding in the sanitizer build.
  std::error_code error;
  const auto size = std::filesystem::file_size(path, error);
  std::ifstream in(path, std::ios::binary);
  // Checked before the buffer is sized, because a failed file_size returns the largest possible
  // value.
  if (error || !in) return nullptr;
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) return nullptr;
  return getScaledImage(bytes, frame);
}

std::shared_ptr<UIImage> ShelfCovers::getScaledImage(const std::vector<uint8_t>& data, CGRect frame) {
  const CGFloat scale = UIScreen::mainScreen().scale();
  auto image = UIImage::imageWithData(data, scale);
  if (!image) return nullptr;
  const CGSize size = image->size();
  // Sizes are in points: at scale 2, 200 by 300 pixels count as 100 by 150. A picture that reaches
  // the frame in either direction is returned as it is.
  if (frame.size.width <= size.width || frame.size.height <= size.height) return image;
  if (size.width <= 0) return nullptr;
  const CGFloat r = size.height / size.width;
  // The tighter side decides, so the result stays inside the frame: 100 by 150 in a 300 by 400
  // frame has r = 1.5 against 1.33, giving about 267 by 400.
  const CGSize target = r < frame.size.height / frame.size.width
                            ? CGSizeMake(frame.size.width, frame.size.width * r)
                            : CGSizeMake(frame.size.height / r, frame.size.height);
  if (target.width <= 0 || target.height <= 0 || target.width > kMaxScaledWidth || target.height > kMaxScaledHeight) {
    return nullptr;
  }
  UIGraphicsBeginImageContextWithOptions(target, false, scale);
  if (CGContext* c = UIGraphicsGetCurrentContext()) c->drawImage(CGRectMake(0, 0, target.width, target.height), *image);
  auto scaled = UIGraphicsGetImageFromCurrentImageContext();
  UIGraphicsEndImageContext();
  return scaled;
}
