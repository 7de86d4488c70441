#pragma once

#include <string>

// A picture inside a note: its id (the one in the content's marker), where it was
// picked on the device, where it lives after upload, and its pixel size (0 until
// measured).
class NoteImageInfo {
 public:
  std::string imageId;
  std::string asserturlStr;
  std::string urlStr;
  double width = 0;
  double height = 0;
};
