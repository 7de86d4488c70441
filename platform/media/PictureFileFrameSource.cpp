/*
 * Serves a still picture file as if it were a camera: a start, or a new picture while running,
 * posts a task to a queue, which reads and decodes the file and hands its pixels to the handler.
 * The state sits in a block that queued tasks co-own, so a task can outlive the source. Each task
 * carries the generation it was posted with and gives up when a later delivery or a stop has
 * raised it.
 */
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/core/DispatchQueue.h"
#include "platform/media/CameraFrameSource.h"
#include "platform/media/ImageDecoder.h"
#include "platform/media/PixelBuffer.h"

struct PictureFileFrameSource::Shared {
  std::mutex mutex;           // guards path, handler, running and generation
  std::mutex deliveryMutex;   // held while a frame is decoded and handed over
  std::string path;
  FrameHandler handler;
  bool running = false;
  uint64_t generation = 0;    // a start or a new picture makes older deliveries void
  std::shared_ptr<DispatchQueue> queue = DispatchQueue::serial("camera.picture-file");
};

PictureFileFrameSource::PictureFileFrameSource(std::string path, bool torch)
    : shared_(std::make_shared<Shared>()), torch_(torch) {
  shared_->path = std::move(path);
}

PictureFileFrameSource::~PictureFileFrameSource() { stop(); }

bool PictureFileFrameSource::start(FrameHandler handler) {
  std::string path;
  {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    shared_->handler = std::move(handler);
    shared_->running = true;
    path = shared_->path;
  }
  deliver(path);
  // True even for an unreadable file: decoding happens later on the queue, and a failure there
  // just delivers no frame.
  return true;
}

// Must not be called from inside the handler, whose thread already holds the non-recursive
// deliveryMutex.
void PictureFileFrameSource::stop() {
  {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    shared_->running = false;
    ++shared_->generation;
  }
  // Waits for a frame being handed over; later ones find the source stopped.
  std::lock_guard<std::mutex> delivery(shared_->deliveryMutex);
  // Taken after deliveryMutex, the same order as in the queued task, so the two cannot deadlock.
  std::lock_guard<std::mutex> lock(shared_->mutex);
  shared_->handler = nullptr;
}

void PictureFileFrameSource::showPicture(std::string path) {
  bool running = false;
  {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    shared_->path = path;
    running = shared_->running;
  }
  if (running) deliver(path);
}

void PictureFileFrameSource::deliver(const std::string& path) {
  uint64_t generation = 0;
  {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    generation = ++shared_->generation;
  }
  shared_->queue->async([shared = shared_, path, generation] {
    std::lock_guard<std::mutex> delivery(shared->deliveryMutex);
    std::ifstream file(path, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const auto image = ImageDecoder::decode(bytes);
    if (!image) return;
    FrameHandler handler;
    {
      // Checked after decoding, since a stop or a newer picture may arrive meanwhile. The handler
      // is copied out so that it runs without this mutex held.
      std::lock_guard<std::mutex> lock(shared->mutex);
      if (!shared->running || shared->generation != generation) return;
      handler = shared->handler;
    }
    if (handler) handler(image->pixels.view());
  });
}
