/*
 * Runs code detection on the source's thread and hands the results to the main queue. Each frame
 * is copied for the preview, searched, and then posted as one block that calls the frame handler
 * and, if codes were found, the metadata handler. A generation number, raised at every start and
 * stop, lets a posted block see that its run is over.
 */
#include "platform/media/CameraCapture.h"

#include <cstring>
#include <mutex>

#include "platform/core/DispatchQueue.h"
#include "platform/media/CameraFrameSource.h"
#include "platform/media/PixelBuffer.h"

// What the source's thread and the main queue share; outlives the session while
// deliveries are under way.
struct CameraCapture::Shared {
  std::mutex mutex;  // guards types and frame
  std::vector<BarcodeType> types;
  PixelBuffer frame;
  // Main thread only.
  uint64_t generation = 0;  // stopRunning makes codes under way void
  bool alive = true;
  MetadataHandler metadataHandler;
  FrameHandler frameHandler;
};

namespace {

// Copies row by row, as the view's rows may be spaced wider than its width; empty if no buffer can
// be made.
PixelBuffer copyOfFrame(const PixelView& view) {
  auto copy = PixelBuffer::createUninitialized(view.width, view.height);
  if (!copy) return {};
  for (int y = 0; y < view.height; ++y) {
    std::memcpy(copy->row(y), view.row(y), static_cast<size_t>(view.width) * sizeof(uint32_t));
  }
  return std::move(*copy);
}

}  // namespace

// source_ is declared before torch_, so it is already filled when torch_ asks it; no source means
// no torch.
CameraCapture::CameraCapture(std::unique_ptr<CameraFrameSource> source)
    : shared_(std::make_shared<Shared>()), source_(std::move(source)), torch_(source_ && source_->hasTorch()) {}

CameraCapture::~CameraCapture() {
  stopRunning();
  shared_->alive = false;
}

void CameraCapture::setMetadataObjectTypes(std::vector<BarcodeType> types) {
  std::lock_guard<std::mutex> lock(shared_->mutex);
  shared_->types = std::move(types);
}

void CameraCapture::setMetadataHandler(MetadataHandler handler) { shared_->metadataHandler = std::move(handler); }

void CameraCapture::setFrameHandler(FrameHandler handler) { shared_->frameHandler = std::move(handler); }

bool CameraCapture::startRunning() {
  if (running_) return true;
  if (!source_) return false;
  const uint64_t generation = ++shared_->generation;
  // Weak, so the source's callback does not keep the shared state alive.
  std::weak_ptr<Shared> weak = shared_;
  running_ = source_->start([weak, generation](const PixelView& view) {
    auto shared = weak.lock();
    if (!shared) return;
    std::vector<BarcodeType> types;
    {
      std::lock_guard<std::mutex> lock(shared->mutex);
      // Copied, so the search below runs without the lock and does not block the main thread.
      types = shared->types;
      shared->frame = copyOfFrame(view);
    }
    auto codes = BarcodeDetector::detect(view, types);
    DispatchQueue::main().async([shared, generation, codes = std::move(codes)] {
      // A first run has generation 1, its stop makes it 2 and the next start 3, so late blocks of
      // the first run do nothing.
      if (!shared->alive || shared->generation != generation) return;
      if (shared->frameHandler) shared->frameHandler();
      // The handler may stop the session: a copy keeps it alive meanwhile.
      if (!codes.empty() && shared->metadataHandler) {
        const MetadataHandler handler = shared->metadataHandler;
        handler(codes);
      }
    });
  });
  // Voids frames the source may have posted before its start failed.
  if (!running_) ++shared_->generation;
  return running_;
}

void CameraCapture::stopRunning() {
  if (!running_) return;
  running_ = false;
  ++shared_->generation;
  // Call this without holding the mutex: stop waits for a running frame handler, which takes it.
  source_->stop();
}

PixelBuffer CameraCapture::latestFrame() const {
  std::lock_guard<std::mutex> lock(shared_->mutex);
  return copyOfFrame(shared_->frame.view());
}
