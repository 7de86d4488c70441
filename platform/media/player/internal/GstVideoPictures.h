#pragma once

#include <gst/video/video.h>

#include <optional>

#include "platform/media/PixelBuffer.h"

// Turns the decoder's pictures into the view's pixels (opaque BGRA words) in one
// pass, written straight into the picture the view shows: no converted copy of
// GStreamer's own in between. 10-bit 4:4:4 (what the H.264 encoder of our sample
// movies makes) has a conversion of its own, which GStreamer's converter does in
// several passes through 16-bit words; every other format goes through that
// converter. One per stream of pictures, used by one thread at a time.
class GstVideoPictures {
 public:
  GstVideoPictures() = default;
  GstVideoPictures(const GstVideoPictures&) = delete;
  GstVideoPictures& operator=(const GstVideoPictures&) = delete;
  ~GstVideoPictures();

  // Nothing when the buffer cannot be read as `info` says or the size is too large.
  // `spare`, a picture nobody shows (one the view never took), is written over when
  // its size fits: no new memory to fault in.
  std::optional<PixelBuffer> convert(const GstVideoInfo& info, GstBuffer* buffer,
                                     std::optional<PixelBuffer> spare = std::nullopt);

 private:
  bool convertWithGstreamer(const GstVideoFrame& in, PixelBuffer& out);

  GstVideoConverter* converter_ = nullptr;
  GstVideoInfo converterInput_{};
};
