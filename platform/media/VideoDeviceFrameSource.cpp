/*
 * Captures from a V4L2 camera through a GStreamer pipeline and shows each frame to the handler as
 * a view of the mapped buffer. start() builds the pipeline, installs the handler and waits for the
 * state change; onSample() then runs on the streaming thread until stop() takes the pipeline to
 * NULL. pipeline_ is set only when start() succeeds, so stop() does nothing before that or when
 * repeated.
 */
#include <gst/app/gstappsink.h>
#include <gst/gst.h>
#include <gst/video/video.h>


#include "platform/media/CameraFrameSource.h"
#include "platform/media/PixelBuffer.h"

namespace {

// The first video device: v4l2src converted to premultiplied ARGB words (BGRA in
// memory, opaque), the newest frame only.
class VideoDeviceFrameSource : public CameraFrameSource {
 public:
  ~VideoDeviceFrameSource() override { stop(); }

  bool start(FrameHandler handler) override {
    stop();
    if (!gst_is_initialized()) gst_init(nullptr, nullptr);
    GError* error = nullptr;
    GstElement* pipeline = gst_parse_launch(
        "v4l2src ! videoconvert ! video/x-raw,format=BGRA ! appsink name=frames max-buffers=1 drop=true sync=false",
        &error);
    // A parse error can come together with a usable pipeline, so the null test below decides, not
    // the error.
    if (error) g_error_free(error);
    if (!pipeline) return false;
    GstElement* sink = gst_bin_get_by_name(GST_BIN(pipeline), "frames");
    if (!sink) {
      gst_object_unref(pipeline);
      return false;
    }
    // Stored before the state change, because samples can arrive while start() is still waiting.
    handler_ = std::move(handler);
    GstAppSinkCallbacks callbacks{};
    callbacks.new_sample = &VideoDeviceFrameSource::onSample;
    gst_app_sink_set_callbacks(GST_APP_SINK(sink), &callbacks, this, nullptr);
    // Drops only the reference from the lookup; the pipeline keeps the sink alive.
    gst_object_unref(sink);
    // A missing or busy device fails here, before any frame.
    if (gst_element_set_state(pipeline, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE ||
        gst_element_get_state(pipeline, nullptr, nullptr, 5 * GST_SECOND) == GST_STATE_CHANGE_FAILURE) {
      gst_element_set_state(pipeline, GST_STATE_NULL);
      gst_object_unref(pipeline);
      handler_ = nullptr;
      return false;
    }
    // Also reached when the five-second wait runs out with the state still changing: only a
    // reported failure makes start() answer false.
    pipeline_ = pipeline;
    return true;
  }

  void stop() override {
    if (!pipeline_) return;
    // Reaching NULL joins the streaming thread: no handler runs after this.
    gst_element_set_state(pipeline_, GST_STATE_NULL);
    gst_object_unref(pipeline_);
    pipeline_ = nullptr;
    handler_ = nullptr;
  }

 private:
  static GstFlowReturn onSample(GstAppSink* sink, gpointer self) {
    GstSample* sample = gst_app_sink_pull_sample(sink);
    if (!sample) return GST_FLOW_OK;
    GstVideoInfo info;
    GstBuffer* buffer = gst_sample_get_buffer(sample);
    GstMapInfo map;
    if (buffer && gst_video_info_from_caps(&info, gst_sample_get_caps(sample)) &&
        gst_buffer_map(buffer, &map, GST_MAP_READ)) {
      // Valid only during the handler call, as the buffer is unmapped right after it; a handler
      // that keeps the pixels must copy them.
      PixelView frame;
      frame.data = reinterpret_cast<const uint32_t*>(map.data);
      frame.width = GST_VIDEO_INFO_WIDTH(&info);
      frame.height = GST_VIDEO_INFO_HEIGHT(&info);
      // Bytes to pixels: a row stride of 2560 bytes becomes 640.
      frame.stride = static_cast<size_t>(GST_VIDEO_INFO_PLANE_STRIDE(&info, 0)) / 4;
      // A buffer too short for its announced rows is skipped, so the handler never gets a view
      // reaching past the mapping.
      if (map.size >= frame.stride * 4 * static_cast<size_t>(frame.height)) {
        static_cast<VideoDeviceFrameSource*>(self)->handler_(frame);
      }
      gst_buffer_unmap(buffer, &map);
    }
    gst_sample_unref(sample);
    return GST_FLOW_OK;
  }

  GstElement* pipeline_ = nullptr;
  FrameHandler handler_;
};

}  // namespace

std::unique_ptr<CameraFrameSource> CameraFrameSource::videoDevice() {
  return std::make_unique<VideoDeviceFrameSource>();
}
