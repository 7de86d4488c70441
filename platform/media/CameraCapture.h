#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/media/BarcodeDetector.h"
#include "platform/media/CameraTorch.h"

class CameraFrameSource;
class PixelBuffer;

// A camera capture session with its code output: the source's frames are
// searched for the asked code types on the source's thread, and the codes of a
// frame reach the metadata handler on the main queue while the session runs
// (none after stopRunning). The newest frame is kept for a preview. Main thread.
class CameraCapture {
 public:
  using MetadataHandler = std::function<void(const std::vector<DetectedBarcode>& codes)>;
  using FrameHandler = std::function<void()>;

  explicit CameraCapture(std::unique_ptr<CameraFrameSource> source);
  ~CameraCapture();
  CameraCapture(const CameraCapture&) = delete;
  CameraCapture& operator=(const CameraCapture&) = delete;

  void setMetadataObjectTypes(std::vector<BarcodeType> types);
  void setMetadataHandler(MetadataHandler handler);
  // Told on the main queue when a new frame is there to preview.
  void setFrameHandler(FrameHandler handler);

  // False when the camera cannot be opened.
  bool startRunning();
  void stopRunning();
  bool isRunning() const { return running_; }

  CameraTorch& torch() { return torch_; }
  // A copy of the newest frame; an empty buffer before the first one.
  PixelBuffer latestFrame() const;

 private:
  struct Shared;
  std::shared_ptr<Shared> shared_;
  std::unique_ptr<CameraFrameSource> source_;
  CameraTorch torch_;
  bool running_ = false;
};
