#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

struct PixelView;

// Where a camera capture's pictures come from. A source calls its frame handler
// on a thread of its own, one frame at a time, between start and stop.
class CameraFrameSource {
 public:
  using FrameHandler = std::function<void(const PixelView& frame)>;

  virtual ~CameraFrameSource() = default;
  // False when the camera cannot be opened.
  virtual bool start(FrameHandler handler) = 0;
  // Returns when no frame handler runs any more.
  virtual void stop() = 0;
  virtual bool hasTorch() const { return false; }

  // The desktop's first video device through GStreamer's v4l2src.
  static std::unique_ptr<CameraFrameSource> videoDevice();
};

// A camera that sees a picture file: each start, and each new file while it
// runs, gives one frame of the file's picture. For tests and for desktops
// without a camera.
class PictureFileFrameSource : public CameraFrameSource {
 public:
  explicit PictureFileFrameSource(std::string path, bool torch = false);
  ~PictureFileFrameSource() override;

  bool start(FrameHandler handler) override;
  void stop() override;
  bool hasTorch() const override { return torch_; }
  // The picture the camera sees from now on; shown at once while running.
  void showPicture(std::string path);

 private:
  void deliver(const std::string& path);

  struct Shared;
  std::shared_ptr<Shared> shared_;
  bool torch_;
};
