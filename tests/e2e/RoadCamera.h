#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/bookstore/screens/scan/BookScanController.h"
#include "platform/media/CameraFrameSource.h"
#include "platform/media/ImageEncoder.h"
#include "platform/media/PixelBuffer.h"
#include "platform/system/MediaAccess.h"

// The scanner's camera in a road: allowed, it sees a blank picture from the moment a
// scanner starts it until `show` hands it another. Pictures are written to a folder of
// the road's own, removed with the camera.
class RoadCamera {
 public:
  explicit RoadCamera(const std::string& road)
      : folder_(std::filesystem::temp_directory_path() / ("qm-e2e-" + road + "-camera-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(folder_);
    const std::string blank = (folder_ / "nothing.png").string();
    write(blank, *PixelBuffer::create(64, 64));
    MediaAccess::setStatus(MediaService::Camera, MediaAuthorization::Authorized);
    BookScanController::setCameraSourceMaker([this, blank] {
      auto source = std::make_unique<PictureFileFrameSource>(blank);
      source_ = source.get();
      return source;
    });
  }
  ~RoadCamera() {
    BookScanController::setCameraSourceMaker({});
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  RoadCamera(const RoadCamera&) = delete;
  RoadCamera& operator=(const RoadCamera&) = delete;

  // A scanner has started the camera.
  bool started() const { return source_ != nullptr; }
  // A file of that name in the camera's folder.
  std::string pathFor(const std::string& name) const { return (folder_ / name).string(); }
  // Shows the picture file to the camera.
  void showFile(const std::string& path) { source_->showPicture(path); }
  // Writes the picture under the name in the camera's folder and shows it to the camera.
  void show(const std::string& name, const PixelBuffer& picture) {
    const std::string path = pathFor(name);
    write(path, picture);
    showFile(path);
  }

 private:
  static void write(const std::string& path, const PixelBuffer& picture) {
    const auto png = ImageEncoder::png(picture.view());
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png.data()),
                                                 static_cast<std::streamsize>(png.size()));
  }

  std::filesystem::path folder_;
  PictureFileFrameSource* source_ = nullptr;
};
