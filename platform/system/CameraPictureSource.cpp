/*
 * Stands in for a camera by reading a picture file. One process-wide choice of path, guarded by a
 * mutex, decides which file; each check and each shot resolves that path again, so a new choice
 * takes effect at the next call.
 */
#include "platform/system/CameraPictureSource.h"

#include <mutex>

#include "platform/core/AppHome.h"
#include "platform/core/NSFileManager.h"
#include "platform/system/detail/AssetPictures.h"

namespace camera_picture_source {

std::mutex& fileMutex() {
  static std::mutex mutex;
  return mutex;
}

// Touch this only with fileMutex held; pictureFile hands out a copy, so no caller keeps a
// reference past the lock.
std::optional<std::string>& chosenFile() {
  static std::optional<std::string> file;
  return file;
}

}  // namespace camera_picture_source

void CameraPictureSource::setPictureFile(std::optional<std::string> path) {
  std::lock_guard lock(camera_picture_source::fileMutex());
  camera_picture_source::chosenFile() = std::move(path);
}

std::string CameraPictureSource::defaultPictureFile() { return AppHome::libraryPath() + "/" + kDefaultFile; }

std::string CameraPictureSource::pictureFile() {
  {
    std::lock_guard lock(camera_picture_source::fileMutex());
    if (camera_picture_source::chosenFile()) return *camera_picture_source::chosenFile();
  }
  return defaultPictureFile();
}

// Looks only at the file's presence and refuses a folder of that name. Nothing is decoded here, so
// takePicture can still return nullptr after a true answer.
bool CameraPictureSource::isAvailable() {
  bool isDirectory = false;
  return NSFileManager::defaultManager().fileExistsAtPath(pictureFile(), isDirectory) && !isDirectory;
}

UIImagePtr CameraPictureSource::takePicture() {
  const std::optional<std::vector<uint8_t>> bytes = AssetPictures::readFile(pictureFile());
  return bytes ? UIImage::imageWithData(*bytes) : nullptr;
}
