/*
 * Orders reading places and turns them into text and back, so that a place written by positionText
 * is read again by fromPositionText with the same three numbers.
 */
#include "app/epub/data/records/epubBookmarkInfo.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

int epubBookmarkInfo::compareTo(const epubBookmarkInfo& other) const {
  const int32_t mine[] = {fileID, contentID, offset};
  const int32_t theirs[] = {other.fileID, other.contentID, other.offset};
  // The first differing number decides: 2,5,0 is later than 2,3,90, as the offsets are not
  // reached.
  for (int k = 0; k < 3; ++k) {
    if (mine[k] != theirs[k]) return mine[k] > theirs[k] ? 1 : -1;
  }
  return 0;
}

std::string epubBookmarkInfo::positionText() const {
  char text[48];
  std::snprintf(text, sizeof text, "%d,%d,%d", fileID, contentID, offset);
  return text;
}

std::optional<epubBookmarkInfo> epubBookmarkInfo::fromPositionText(const std::string& text) {
  std::vector<std::string> parts(1);
  for (const char c : text) {
    if (c == ',') {
      parts.emplace_back();
    } else {
      parts.back() += c;
    }
  }
  // Parts after the third are ignored, and atoi turns a part without leading digits into 0.
  if (parts.size() < 3) return std::nullopt;
  epubBookmarkInfo place;
  place.fileID = int32_t(std::atoi(parts[0].c_str()));
  place.contentID = int32_t(std::atoi(parts[1].c_str()));
  place.offset = int32_t(std::atoi(parts[2].c_str()));
  return place;
}
