#pragma once

#include <atomic>
#include <memory>

#include "app/projector/data/records/diffInfo.h"

class NSTimer;
class UIImage;
class UIView;
class ScreenShotService;

class ScreenShotServiceDataSource {
 public:
  virtual ~ScreenShotServiceDataSource() = default;
  // The view to capture, or nullptr (asked on the main thread, drawn at once).
  virtual UIView* captureView() = 0;
};

class ScreenShotServiceDelegate {
 public:
  virtual ~ScreenShotServiceDelegate() = default;
  // A frame built from the capture, on the capture worker; its fields belong to one frame
  // until the call returns.
  virtual void image(ScreenShotService&, const diffInfo& record) = 0;
};

// Captures the data source's view five times a second: the view is drawn on the main
// thread at the timer's tick, the frame is built (`ImageDiff`) and handed to the delegate
// on a background worker. A tick that comes while the last frame is still being built
// is skipped, so frames are built strictly one after another.
class ScreenShotService : public std::enable_shared_from_this<ScreenShotService> {
 public:
  static constexpr double kInterval = 0.2;

  static std::shared_ptr<ScreenShotService> create();
  ~ScreenShotService();

  void startCapture();
  void stopCapture();
  bool isRunning() const { return running_; }
  void setDataSource(std::weak_ptr<ScreenShotServiceDataSource> dataSource) { dataSource_ = std::move(dataSource); }
  void setDelegate(std::weak_ptr<ScreenShotServiceDelegate> delegate) { delegate_ = std::move(delegate); }
  // Frames handed to the delegate so far.
  int framesBuilt() const { return framesBuilt_; }

  // One tick's work, also for tests: capture now and build the frame on the worker.
  void captureOnce();

 private:
  ScreenShotService() = default;
  void build(std::shared_ptr<UIImage> image);

  std::shared_ptr<NSTimer> timer_;
  std::atomic<bool> running_{false};
  std::atomic<bool> building_{false};
  std::atomic<int> framesBuilt_{0};
  std::weak_ptr<ScreenShotServiceDataSource> dataSource_;
  std::weak_ptr<ScreenShotServiceDelegate> delegate_;
};

// Draws a view into an opaque image of its size at the screen's scale.
class ScreenShotController {
 public:
  static std::shared_ptr<UIImage> ScreenShot(UIView& view);
};
