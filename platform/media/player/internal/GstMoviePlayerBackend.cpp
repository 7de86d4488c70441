#include <gst/app/gstappsink.h>
#include <gst/gst.h>
#include <gst/video/video.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include "platform/core/RunLoop.h"
#include "platform/core/Shutdown.h"
#include "platform/media/AudioDevice.h"
#include "platform/media/player/MoviePlayerBackend.h"
#include "platform/media/player/internal/GstVideoPictures.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpConnectTo.h"
#include "platform/net/HttpCookieStorage.h"
#include "platform/ui/NSURLRequest.h"

namespace {

constexpr const char* kGstPlayerErrorDomain = "MediaPlayerErrorDomain";
constexpr AudioStreamFormat kGstPlayerSound{44100, 2};

void initGstOnce() {
  static std::once_flag once;
  std::call_once(once, [] {
    if (!gst_is_initialized()) gst_init(nullptr, nullptr);
    // GStreamer's streaming tasks run on GLib's shared thread pool, which keeps idle
    // threads for a while; a stopped player is to leave none behind.
    g_thread_pool_set_max_unused_threads(0);
  });
}

// What playbin tells on its bus, carried to the main thread.
struct GstPlayerMessage {
  enum Kind { Error, EndOfStream, AsyncDone, DurationChanged, Buffering } kind = Error;
  int percent = 0;
  int code = 0;
  std::string text;
};

std::string describeGstError(GError* error) {
  // The message's first line; an element that passes on another's error adds that
  // one's debugging text (source places, element paths) after ": ../": not for people.
  std::string detail = error && error->message && *error->message ? error->message : "unknown error";
  detail = detail.substr(0, detail.find('\n'));
  detail = detail.substr(0, detail.find(": ../"));
  if (error && error->domain == GST_CORE_ERROR && error->code == GST_CORE_ERROR_MISSING_PLUGIN) {
    return "无法播放该视频：格式不受支持";
  }
  if (error && error->domain == GST_STREAM_ERROR &&
      (error->code == GST_STREAM_ERROR_TYPE_NOT_FOUND || error->code == GST_STREAM_ERROR_WRONG_TYPE ||
       error->code == GST_STREAM_ERROR_CODEC_NOT_FOUND)) {
    return "无法播放该视频：格式不受支持";
  }
  if (error && error->domain == GST_STREAM_ERROR && error->code == GST_STREAM_ERROR_FAILED) {
    // A source or demuxer that stopped, as on a refused secure connection.
    return "无法播放该视频：读不到视频数据";
  }
  return "无法播放该视频：" + detail;
}

class GstMoviePlayerBackend;

// What the streaming threads touch. The backend owns it; GStreamer's threads reach
// it through a plain pointer until the pipeline is down (going to NULL joins them),
// and the work they hand to the main thread holds it weakly, so that work is dropped
// once the backend has closed.
struct GstPlayerStreams {
  GstMoviePlayerBackend* owner = nullptr;  // main thread only
  std::weak_ptr<GstPlayerStreams> weakSelf;
  // Fixed before the pipeline starts.
  std::string userAgent;
  std::string cookies;
  std::string proxy;  // where every host is connected to one address (the local service)
  std::shared_ptr<AudioDevice> device;
  GstVideoPictures pictures;  // the video streaming thread's

  std::mutex mutex;
  std::optional<PixelBuffer> newestFrame;
  bool framePosted = false;
  std::unique_ptr<AudioOutputStream> sound;
  bool soundFailed = false;
};

class GstMoviePlayerBackend : public MoviePlayerBackend {
 public:
  GstMoviePlayerBackend(MoviePlayerBackendClient& client, GstMoviePlayerOptions options)
      : client_(client), options_(options) {}
  ~GstMoviePlayerBackend() override { close(); }

  void open(const std::string& url, double startSeconds) override;
  void play() override;
  void pause() override;
  void seek(double seconds) override;
  void setRate(double rate) override;
  void close() override;
  double position() const override;
  double playableDuration() const override;

  void handle(const GstPlayerMessage& message);
  void deliverFrame();

 private:
  GstElement* makeVideoSink();
  GstElement* makeSoundSink();
  void failLater(std::string text);
  void becameReady();
  void reportDuration();
  void reportLoadState(unsigned state);
  void seekPipeline(double seconds);
  void discardSound();
  void applyWantedState();
  bool stalled() const { return buffering_ && !bufferFull_; }

  static GstBusSyncReply onBusMessage(GstBus*, GstMessage* message, gpointer data);
  static GstFlowReturn onVideoSample(GstAppSink* sink, gpointer data);
  static GstFlowReturn onSoundSample(GstAppSink* sink, gpointer data);
  static void onElementSetup(GstElement*, GstElement* element, gpointer data);
  static void postToMain(GstPlayerStreams& streams, GstPlayerMessage message);

  MoviePlayerBackendClient& client_;
  const GstMoviePlayerOptions options_;
  GstElement* pipeline_ = nullptr;
  std::shared_ptr<GstPlayerStreams> streams_;
  bool isFile_ = false;
  bool prerolled_ = false;   // the first picture is there
  bool startSeek_ = false;   // the seek to the start place (or rate) is under way
  bool ready_ = false;       // told the client it is playable
  bool userSeek_ = false;    // a seek of the client is under way
  bool wantPlaying_ = false;
  bool buffering_ = false;   // the source buffers (a stream)
  bool bufferFull_ = false;
  bool ended_ = false;
  bool failed_ = false;
  double startSeconds_ = 0;
  double seekTarget_ = 0;
  mutable double lastPosition_ = 0;  // the pipeline's place when it last told it
  double rate_ = 1;
  double duration_ = -1;
  unsigned loadState_ = 0;
  // While a movie is open: the shutdown closes it, joining its streaming threads.
  Shutdown::Registration shutdown_;
};

GstElement* GstMoviePlayerBackend::makeVideoSink() {
  // The pictures as the decoder makes them: each is converted once, straight into
  // the picture the view shows (GstVideoPictures).
  GstElement* sink = gst_element_factory_make("appsink", "pictures");
  if (!sink) return nullptr;
  GstCaps* caps = gst_caps_new_empty_simple("video/x-raw");
  g_object_set(sink, "caps", caps, "max-buffers", 2u, "sync", options_.realTime ? TRUE : FALSE, nullptr);
  gst_caps_unref(caps);
  GstAppSinkCallbacks callbacks{};
  callbacks.new_sample = &GstMoviePlayerBackend::onVideoSample;
  gst_app_sink_set_callbacks(GST_APP_SINK(sink), &callbacks, streams_.get(), nullptr);
  return sink;
}

GstElement* GstMoviePlayerBackend::makeSoundSink() {
  // scaletempo keeps the pitch at other rates; the device takes 16-bit stereo.
  GError* error = nullptr;
  GstElement* bin = gst_parse_bin_from_description(
      "scaletempo ! audioconvert ! audioresample ! "
      "audio/x-raw,format=S16LE,layout=interleaved,rate=44100,channels=2 ! appsink name=sound",
      TRUE, &error);
  if (error) g_error_free(error);
  if (!bin) return nullptr;
  GstElement* sink = gst_bin_get_by_name(GST_BIN(bin), "sound");
  g_object_set(sink, "sync", options_.realTime ? TRUE : FALSE, nullptr);
  GstAppSinkCallbacks callbacks{};
  callbacks.new_sample = &GstMoviePlayerBackend::onSoundSample;
  gst_app_sink_set_callbacks(GST_APP_SINK(sink), &callbacks, streams_.get(), nullptr);
  gst_object_unref(sink);
  return bin;
}

void GstMoviePlayerBackend::open(const std::string& url, double startSeconds) {
  close();
  initGstOnce();
  ended_ = failed_ = prerolled_ = startSeek_ = ready_ = userSeek_ = wantPlaying_ = false;
  buffering_ = bufferFull_ = false;
  duration_ = -1;
  loadState_ = 0;
  startSeconds_ = lastPosition_ = startSeconds;
  shutdown_ = Shutdown::add("movie player", [this] { close(); });
  streams_ = std::make_shared<GstPlayerStreams>();
  streams_->owner = this;
  streams_->weakSelf = streams_;
  streams_->device = AudioDevice::current();

  std::string uri;
  if (!url.empty() && url[0] == '/') {
    gchar* fileUri = gst_filename_to_uri(url.c_str(), nullptr);
    if (fileUri) uri = fileUri;
    g_free(fileUri);
  } else if (url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0 || url.rfind("file://", 0) == 0) {
    uri = url;
  }
  if (uri.empty()) {
    failLater("无法播放该视频：不支持的地址 " + url);
    return;
  }
  isFile_ = uri.rfind("file://", 0) == 0;
  if (!isFile_) {
    streams_->userAgent = HttpClient::defaultUserAgent();
    streams_->cookies = HttpCookieStorage::sharedHTTPCookieStorage().cookieHeaderForURL(uri);
    streams_->proxy = HttpConnectTo::proxyFor(uri);
  }

  GstElement* playbin = gst_element_factory_make("playbin", nullptr);
  GstElement* videoSink = playbin ? makeVideoSink() : nullptr;
  GstElement* soundSink = videoSink ? makeSoundSink() : nullptr;
  if (!soundSink) {
    if (videoSink) gst_object_unref(videoSink);
    if (playbin) gst_object_unref(playbin);
    failLater("无法播放该视频：缺少播放组件");
    return;
  }
  // Pictures and sound only (no subtitles), software volume, and the pictures as
  // decoded: the sink converts them itself.
  constexpr guint kVideoAndSound = 0x1 | 0x2 | 0x10 | 0x40;
  g_object_set(playbin, "uri", uri.c_str(), "video-sink", videoSink, "audio-sink", soundSink, "flags", kVideoAndSound,
               nullptr);
  // A stalled stream plays again once a second of it is buffered.
  g_object_set(playbin, "buffer-duration", static_cast<gint64>(GST_SECOND), nullptr);
  // Every HTTP source, the playlist's segment sources too.
  g_signal_connect(playbin, "element-setup", G_CALLBACK(&GstMoviePlayerBackend::onElementSetup), streams_.get());
  GstBus* bus = gst_element_get_bus(playbin);
  gst_bus_set_sync_handler(bus, &GstMoviePlayerBackend::onBusMessage, streams_.get(), nullptr);
  gst_object_unref(bus);
  pipeline_ = playbin;
  // Failures arrive on the bus as errors.
  gst_element_set_state(pipeline_, GST_STATE_PAUSED);
}

void GstMoviePlayerBackend::failLater(std::string text) {
  GstPlayerMessage message;
  message.kind = GstPlayerMessage::Error;
  message.text = std::move(text);
  postToMain(*streams_, std::move(message));
}

void GstMoviePlayerBackend::close() {
  if (pipeline_) {
    // Reaching NULL joins the streaming threads and closes the connections.
    gst_element_set_state(pipeline_, GST_STATE_NULL);
    GstBus* bus = gst_element_get_bus(pipeline_);
    gst_bus_set_sync_handler(bus, nullptr, nullptr, nullptr);
    gst_object_unref(bus);
    gst_object_unref(pipeline_);
    pipeline_ = nullptr;
  }
  if (streams_) {
    if (!ended_) discardSound();
    streams_->owner = nullptr;
    streams_.reset();
  }
  shutdown_.release();
}

void GstMoviePlayerBackend::play() {
  wantPlaying_ = true;
  applyWantedState();
}

void GstMoviePlayerBackend::pause() {
  wantPlaying_ = false;
  applyWantedState();
  discardSound();
}

void GstMoviePlayerBackend::applyWantedState() {
  if (!pipeline_ || failed_ || ended_ || !ready_) return;
  // On the clock a stalled stream pauses, so that the clock does not run on without
  // pictures and sound. Off the clock nothing runs ahead: the sinks take each picture
  // and sound as it comes and the pipeline waits for data by itself. Pausing there
  // would be for nothing but harm: its sinks empty the buffer as fast as it fills, so
  // it reads as short of data every few pictures, and each pause makes both sinks wait
  // for a first picture and sound again (preroll), which the pictures' side cannot give
  // when its decoder's input lies behind a full buffer of sound (the demuxer, which
  // feeds both, then waits for room on the sound's side): the pipeline never plays on.
  const bool hold = options_.realTime && stalled();
  gst_element_set_state(pipeline_, wantPlaying_ && !hold ? GST_STATE_PLAYING : GST_STATE_PAUSED);
}

void GstMoviePlayerBackend::seek(double seconds) {
  userSeek_ = true;
  seekTarget_ = lastPosition_ = seconds;
  if (!ready_) {
    startSeconds_ = seconds;  // told as done when ready
    return;
  }
  discardSound();
  seekPipeline(seconds);
}

void GstMoviePlayerBackend::setRate(double rate) {
  if (rate <= 0 || rate == rate_) return;
  rate_ = rate;
  if (ready_) seekPipeline(userSeek_ ? seekTarget_ : position());
}

void GstMoviePlayerBackend::seekPipeline(double seconds) {
  if (!pipeline_) return;
  const gint64 at = static_cast<gint64>(std::max(0.0, seconds) * GST_SECOND);
  gst_element_seek(pipeline_, rate_, GST_FORMAT_TIME,
                   static_cast<GstSeekFlags>(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_ACCURATE), GST_SEEK_TYPE_SET, at,
                   GST_SEEK_TYPE_NONE, GST_CLOCK_TIME_NONE);
}

double GstMoviePlayerBackend::position() const {
  // Unknown while the pipeline flushes for a seek or changes state: the place known last.
  gint64 at = 0;
  if (pipeline_ && gst_element_query_position(pipeline_, GST_FORMAT_TIME, &at) && at >= 0) {
    lastPosition_ = static_cast<double>(at) / GST_SECOND;
  }
  return lastPosition_;
}

double GstMoviePlayerBackend::playableDuration() const {
  if (!pipeline_ || duration_ <= 0) return 0;
  if (!buffering_) return duration_;
  GstQuery* query = gst_query_new_buffering(GST_FORMAT_PERCENT);
  double playable = position();
  if (gst_element_query(pipeline_, query)) {
    gint64 start = 0, stop = 0;
    gst_query_parse_buffering_range(query, nullptr, &start, &stop, nullptr);
    if (stop > 0) playable = std::max(playable, duration_ * static_cast<double>(stop) / GST_FORMAT_PERCENT_MAX);
  }
  gst_query_unref(query);
  return std::min(playable, duration_);
}

void GstMoviePlayerBackend::discardSound() {
  if (!streams_) return;
  std::lock_guard lock(streams_->mutex);
  if (streams_->sound) streams_->sound->discardQueued();
}

void GstMoviePlayerBackend::reportDuration() {
  gint64 length = 0;
  if (!pipeline_ || !gst_element_query_duration(pipeline_, GST_FORMAT_TIME, &length) || length <= 0) return;
  const double seconds = static_cast<double>(length) / GST_SECOND;
  if (seconds == duration_) return;
  duration_ = seconds;
  client_.backendDurationAvailable(seconds);
}

void GstMoviePlayerBackend::reportLoadState(unsigned state) {
  if (state == loadState_) return;
  loadState_ = state;
  client_.backendLoadStateChanged(state);
}

void GstMoviePlayerBackend::becameReady() {
  ready_ = true;
  reportDuration();
  if (!pipeline_) return;
  reportLoadState(1);  // playable
  if (!pipeline_) return;
  if (stalled()) {
    reportLoadState(1 | 4);  // still short of data
  } else {
    reportLoadState(1 | 2);  // and able to play through
  }
  if (!pipeline_) return;
  if (userSeek_) {
    userSeek_ = false;
    client_.backendSeekFinished();
    if (!pipeline_) return;
  }
  applyWantedState();
}

// Every client call may close this backend (the player lets it go on an error or
// the end), so nothing of it is touched after one without a look at pipeline_.
void GstMoviePlayerBackend::handle(const GstPlayerMessage& message) {
  if (failed_) return;
  switch (message.kind) {
    case GstPlayerMessage::Error: {
      failed_ = true;
      NSError error;
      error.domain = kGstPlayerErrorDomain;
      error.code = message.code;
      error.localizedDescription = message.text;
      client_.backendFailed(error);
      return;
    }
    case GstPlayerMessage::EndOfStream:
      if (ended_) return;
      ended_ = true;
      client_.backendPlaybackEnded();
      return;
    case GstPlayerMessage::AsyncDone:
      if (!prerolled_) {
        prerolled_ = true;
        if (startSeconds_ > 0 || rate_ != 1) {
          startSeek_ = true;
          seekPipeline(startSeconds_);
          return;
        }
        becameReady();
      } else if (startSeek_) {
        startSeek_ = false;
        becameReady();
      } else if (userSeek_) {
        userSeek_ = false;
        client_.backendSeekFinished();
        if (pipeline_) applyWantedState();
      }
      return;
    case GstPlayerMessage::DurationChanged:
      if (ready_) reportDuration();
      return;
    case GstPlayerMessage::Buffering: {
      // Below 100 the pipeline ran short of data and buffers again: stalled until full.
      // The first message may come only once it runs short, after it was told ready.
      const bool wasStalled = stalled();
      buffering_ = true;
      bufferFull_ = message.percent >= 100;
      if (!ready_ || stalled() == wasStalled) return;
      reportLoadState(stalled() ? (1 | 4) : (1 | 2));
      if (pipeline_) applyWantedState();
      return;
    }
  }
}

void GstMoviePlayerBackend::deliverFrame() {
  std::optional<PixelBuffer> frame;
  {
    std::lock_guard lock(streams_->mutex);
    streams_->framePosted = false;
    frame = std::move(streams_->newestFrame);
    streams_->newestFrame.reset();
  }
  if (frame) client_.backendFrame(std::move(*frame));
}

void GstMoviePlayerBackend::postToMain(GstPlayerStreams& streams, GstPlayerMessage message) {
  std::weak_ptr<GstPlayerStreams> weak = streams.weakSelf;
  RunLoop::main().post(
      [weak, message = std::move(message)] {
        auto strong = weak.lock();
        if (strong && strong->owner) strong->owner->handle(message);
      },
      NSRunLoopCommonModes);
}

GstBusSyncReply GstMoviePlayerBackend::onBusMessage(GstBus*, GstMessage* message, gpointer data) {
  auto& streams = *static_cast<GstPlayerStreams*>(data);
  GstPlayerMessage out;
  switch (GST_MESSAGE_TYPE(message)) {
    case GST_MESSAGE_ERROR: {
      GError* error = nullptr;
      gst_message_parse_error(message, &error, nullptr);
      out.kind = GstPlayerMessage::Error;
      out.code = error ? error->code : 0;
      out.text = describeGstError(error);
      if (error) g_error_free(error);
      break;
    }
    case GST_MESSAGE_EOS:
      out.kind = GstPlayerMessage::EndOfStream;
      break;
    case GST_MESSAGE_ASYNC_DONE:
      out.kind = GstPlayerMessage::AsyncDone;
      break;
    case GST_MESSAGE_DURATION_CHANGED:
      out.kind = GstPlayerMessage::DurationChanged;
      break;
    case GST_MESSAGE_BUFFERING:
      out.kind = GstPlayerMessage::Buffering;
      gst_message_parse_buffering(message, &out.percent);
      break;
    default:
      gst_message_unref(message);  // a dropping sync handler owns the message
      return GST_BUS_DROP;
  }
  gst_message_unref(message);
  postToMain(streams, std::move(out));
  return GST_BUS_DROP;
}

void GstMoviePlayerBackend::onElementSetup(GstElement*, GstElement* source, gpointer data) {
  auto& streams = *static_cast<GstPlayerStreams*>(data);
  GObjectClass* type = G_OBJECT_GET_CLASS(source);
  if (!streams.userAgent.empty() && g_object_class_find_property(type, "user-agent")) {
    g_object_set(source, "user-agent", streams.userAgent.c_str(), nullptr);
  }
  if (!streams.cookies.empty() && g_object_class_find_property(type, "cookies")) {
    const gchar* cookies[] = {streams.cookies.c_str(), nullptr};
    g_object_set(source, "cookies", cookies, nullptr);
  }
  if (!streams.proxy.empty() && g_object_class_find_property(type, "proxy")) {
    g_object_set(source, "proxy", streams.proxy.c_str(), nullptr);
  }
}

GstFlowReturn GstMoviePlayerBackend::onVideoSample(GstAppSink* sink, gpointer data) {
  auto& streams = *static_cast<GstPlayerStreams*>(data);
  GstSample* sample = gst_app_sink_pull_sample(sink);
  if (!sample) return GST_FLOW_OK;
  GstVideoInfo info;
  GstBuffer* buffer = gst_sample_get_buffer(sample);
  std::optional<PixelBuffer> frame;
  if (buffer && gst_video_info_from_caps(&info, gst_sample_get_caps(sample))) {
    // The picture the main thread has not taken yet is replaced by this one anyway:
    // its memory takes this one.
    std::optional<PixelBuffer> spare;
    {
      std::lock_guard lock(streams.mutex);
      spare = std::move(streams.newestFrame);
      streams.newestFrame.reset();
    }
    frame = streams.pictures.convert(info, buffer, std::move(spare));
  }
  gst_sample_unref(sample);
  if (!frame) return GST_FLOW_OK;
  bool post = false;
  {
    std::lock_guard lock(streams.mutex);
    streams.newestFrame = std::move(frame);  // the newest wins
    post = !streams.framePosted;
    streams.framePosted = true;
  }
  if (post) {
    std::weak_ptr<GstPlayerStreams> weak = streams.weakSelf;
    RunLoop::main().post(
        [weak] {
          auto strong = weak.lock();
          if (strong && strong->owner) strong->owner->deliverFrame();
        },
        NSRunLoopCommonModes);
  }
  return GST_FLOW_OK;
}

GstFlowReturn GstMoviePlayerBackend::onSoundSample(GstAppSink* sink, gpointer data) {
  auto& streams = *static_cast<GstPlayerStreams*>(data);
  GstSample* sample = gst_app_sink_pull_sample(sink);
  if (!sample) return GST_FLOW_OK;
  GstBuffer* buffer = gst_sample_get_buffer(sample);
  GstMapInfo map;
  if (buffer && gst_buffer_map(buffer, &map, GST_MAP_READ)) {
    const size_t frames = map.size / (sizeof(int16_t) * kGstPlayerSound.channels);
    std::lock_guard lock(streams.mutex);
    if (!streams.sound && !streams.soundFailed && streams.device) {
      std::string error;
      streams.sound = streams.device->openOutput(kGstPlayerSound, &error);
      streams.soundFailed = !streams.sound;
    }
    if (streams.sound && frames > 0) streams.sound->write(reinterpret_cast<const int16_t*>(map.data), frames);
    gst_buffer_unmap(buffer, &map);
  }
  gst_sample_unref(sample);
  return GST_FLOW_OK;
}

}  // namespace

std::unique_ptr<MoviePlayerBackend> makeGstMoviePlayerBackend(MoviePlayerBackendClient& client,
                                                              GstMoviePlayerOptions options) {
  return std::make_unique<GstMoviePlayerBackend>(client, options);
}
