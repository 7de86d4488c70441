#pragma once

#include <optional>
#include <string>

#include "platform/ui/UIImage.h"

// The desktop's camera. A shot is the picture in a file that a test or the person
// at the desktop chose: the set file, else <home>/Library/Camera/NextPicture.jpg.
// The camera is there while that file exists.
class CameraPictureSource {
 public:
  // Nothing: back to the default file.
  static void setPictureFile(std::optional<std::string> path);
  static std::string pictureFile();
  static std::string defaultPictureFile();
  static bool isAvailable();
  // The picture, decoded under the decoders' pixel limits, its EXIF orientation kept;
  // nullptr when there is none or it does not decode.
  static UIImagePtr takePicture();

  static constexpr const char* kDefaultFile = "Camera/NextPicture.jpg";  // below Library
};
