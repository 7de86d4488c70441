// The movie player on GStreamer: the sample videos (MP4, HLS) from a loopback
// fixture server or a file, waited on through the player's notifications. The
// backend decodes as fast as it can here (not at the movie's pace) except where a
// test needs the movie to take its time.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <dirent.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/core/AppHome.h"
#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Shutdown.h"
#include "platform/media/AVAudioSession.h"
#include "platform/media/FileAudioDevice.h"
#include "platform/media/player/MPMoviePlayerController.h"
#include "platform/media/player/MPNowPlayingInfoCenter.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpCookie.h"
#include "platform/net/HttpCookieStorage.h"
#include "platform/net/HttpUrl.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UIWindow.h"
#include "tests/platform/media/player/MoviePlayerLog.h"
#include "tests/platform/media/player/PlayerTestScreen.h"
#include "tests/support/AudioTest.h"
#include "tests/support/FakeService.h"
#include "tests/support/ScratchAppHome.h"

namespace {

using Words = std::vector<std::string>;

std::string gstMovieFixture(const std::string& name) { return std::string(QM_MEDIA_FIXTURES) + "/" + name; }

std::string gstMovieBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// Threads and sockets of this process. GLib's and GStreamer's own process-wide
// threads (GIO's worker, the settings' dconf worker, the system clock's timer) come
// with the first player that needs them and serve every later one: they are not a
// player's.
bool gstMovieProcessWideThread(const std::string& name) {
  return name == "gmain" || name == "dconf worker" || name == "GstSystemClock";
}
std::string gstMovieThreadName(const std::string& task) {
  std::ifstream in("/proc/self/task/" + task + "/comm");
  std::string name;
  std::getline(in, name);
  return name;
}
int gstMovieEntries(const char* folder, const char* prefix) {
  int count = 0;
  DIR* dir = opendir(folder);
  if (!dir) return -1;
  while (dirent* entry = readdir(dir)) {
    if (entry->d_name[0] == '.') continue;
    if (!prefix) {
      count += !gstMovieProcessWideThread(gstMovieThreadName(entry->d_name));
      continue;
    }
    char target[256] = {};
    const std::string link = std::string(folder) + "/" + entry->d_name;
    const ssize_t n = readlink(link.c_str(), target, sizeof(target) - 1);
    if (n > 0 && std::string(target, static_cast<size_t>(n)).rfind(prefix, 0) == 0) ++count;
  }
  closedir(dir);
  return count;
}
int gstMovieThreads() { return gstMovieEntries("/proc/self/task", nullptr); }
std::string gstMovieThreadNames() {
  std::string names;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) {
    names += gstMovieThreadName(entry.path().filename().string()) + ",";
  }
  return names;
}
int gstMovieSockets() { return gstMovieEntries("/proc/self/fd", "socket:"); }
// The pipeline's streaming threads, which GStreamer names after their pads ("element:pad").
int gstMovieStreamingThreads() {
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) {
    count += gstMovieThreadName(entry.path().filename().string()).find(':') != std::string::npos;
  }
  return count;
}

class GstMoviePlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Clock::useReal();
    RunLoop::main().reset();
    home_ = std::make_unique<ScratchAppHome>("qm-movie");
    device_ = std::make_shared<FileAudioDevice>(AppHome::tmpPath());
    AudioDevice::setCurrent(device_);
    useRealTime(false);
    serveFixtures();
    userAgent_ = HttpClient::defaultUserAgent();
    HttpClient::setDefaultUserAgent("QuillmarStudy/1.0 (movie player test)");
    takeBaseline();
  }
  void TearDown() override {
    MPMoviePlayerController::resetBackendFactory();
    HttpClient::setDefaultUserAgent(userAgent_);
    RunLoop::main().runUntilIdle();
    AudioDevice::setCurrent(nullptr);
    RunLoop::main().reset();
    home_.reset();
  }

  static void useRealTime(bool realTime) {
    MPMoviePlayerController::setBackendFactory([realTime](MoviePlayerBackendClient& client) {
      return makeGstMoviePlayerBackend(client, GstMoviePlayerOptions{realTime});
    });
  }

  static FakeService::Answer fileAnswer(const std::string& path, const std::string& type) {
    FakeService::Answer answer;
    answer.body = gstMovieBytes(path);
    answer.contentType = type;
    answer.honourRange = true;
    return answer;
  }

  void serveFixtures() {
    service.on("/videos/sample.mp4", fileAnswer(gstMovieFixture("sample.mp4"), "video/mp4"));
    service.on("/videos/hls/index.m3u8", fileAnswer(gstMovieFixture("hls/index.m3u8"), "application/vnd.apple.mpegurl"));
    for (const auto& entry : std::filesystem::directory_iterator(gstMovieFixture("hls"))) {
      const std::string name = entry.path().filename().string();
      if (name.ends_with(".ts")) service.on("/videos/hls/" + name, fileAnswer(entry.path().string(), "video/mp2t"));
    }
  }

  static bool waitFor(const std::function<bool()>& done, double seconds = 60) {
    return RunLoop::main().runUntil(done, seconds);
  }
  // The threads and sockets that are not a player's (a test that starts another
  // server takes them again).
  void takeBaseline() {
    baselineThreads_ = gstMovieThreads();
    baselineSockets_ = gstMovieSockets();
  }
  // Back to the threads and sockets before the player came.
  bool nothingLeft() {
    return waitFor([this] { return gstMovieThreads() <= baselineThreads_ && gstMovieSockets() <= baselineSockets_; },
                   20);
  }
  std::string leftOver() const {
    return "threads " + std::to_string(gstMovieThreads()) + " (before " + std::to_string(baselineThreads_) +
           "), sockets " + std::to_string(gstMovieSockets()) + " (before " + std::to_string(baselineSockets_) + ") " +
           gstMovieThreadNames();
  }

  FakeService service;
  std::shared_ptr<FileAudioDevice> device_;

 private:
  std::unique_ptr<ScratchAppHome> home_;
  std::string userAgent_;
  int baselineThreads_ = 0;
  int baselineSockets_ = 0;
};

struct GstMovieSource {
  const char* name;
  const char* path;
};

class GstMovieSourceTest : public GstMoviePlayerTest, public ::testing::WithParamInterface<GstMovieSource> {
 protected:
  std::string url() const { return service.url(GetParam().path); }
};

TEST_P(GstMovieSourceTest, LoadsWithTheClientsHeadersDrawsFramesAndEndsAtItsDuration) {
  HttpCookie cookie;
  cookie.name = "session";
  cookie.value = "abc123";
  cookie.domain = "127.0.0.1";
  HttpCookieStorage::sharedHTTPCookieStorage().setCookie(cookie);
  auto player = MPMoviePlayerController::create(url());
  MoviePlayerLog log(player);
  player->play();
  ASSERT_TRUE(waitFor([&] { return log.finished(); })) << ::testing::PrintToString(log.words());

  ASSERT_GE(log.words().size(), 4u) << ::testing::PrintToString(log.words());
  EXPECT_EQ(log.words()[0], "playing");
  EXPECT_EQ(log.words()[1], "duration 4");
  // Playable first, and able to play through at the end. Whether the buffer was
  // full when the first frame was ready depends on how fast the fixture server fed
  // it on a busy machine: the player may say it is short of data (5) before that,
  // and each such stall ends in the buffer full again (3).
  const Words loads = log.loadStates();
  ASSERT_GE(loads.size(), 2u) << ::testing::PrintToString(loads);
  EXPECT_EQ(loads.front(), "load 1") << ::testing::PrintToString(loads);
  EXPECT_EQ(loads.back(), "load 3") << ::testing::PrintToString(loads);
  for (size_t i = 1; i < loads.size(); ++i)
    EXPECT_TRUE(loads[i] == "load 3" || loads[i] == "load 5") << ::testing::PrintToString(loads);
  EXPECT_EQ(log.words().back(), "finished ended");
  EXPECT_NEAR(player->duration(), 4.0, 0.1);
  EXPECT_GE(player->currentPlaybackTime(), player->duration());

  const auto* picture = dynamic_cast<UIImageView*>(player->view()->subviews().at(0).get());
  ASSERT_NE(picture, nullptr);
  ASSERT_NE(picture->image(), nullptr);
  EXPECT_EQ(picture->image()->pixelWidth(), 320);
  EXPECT_EQ(picture->image()->pixelHeight(), 180);

  for (const FakeService::Request& request : service.requests()) {
    SCOPED_TRACE(request.path);
    EXPECT_EQ(request.header("User-Agent"), HttpClient::defaultUserAgent());
    EXPECT_EQ(request.cookie("session"), "abc123");
  }
  EXPECT_TRUE(nothingLeft()) << leftOver();
  HttpCookieStorage::sharedHTTPCookieStorage().deleteCookie(cookie);
}

// The 440 Hz tone's frequency from the zero crossings of the left channel.
double gstMovieToneFrequency(const PcmAudio& sound) {
  const size_t frames = sound.frameCount();
  if (frames < 2) return 0;
  // Leave out the edges, where the stretching starts and ends.
  const size_t from = frames / 8, to = frames - frames / 8;
  int crossings = 0;
  for (size_t i = from + 1; i < to; ++i) {
    const int16_t a = sound.samples[(i - 1) * sound.channels], b = sound.samples[i * sound.channels];
    if ((a < 0) != (b < 0)) ++crossings;
  }
  return crossings / 2.0 / (static_cast<double>(to - from) / sound.sampleRate);
}

TEST_P(GstMovieSourceTest, OtherRatesStretchTheSoundAndKeepItsPitch) {
  for (const double rate : {0.5, 2.0}) {
    SCOPED_TRACE(rate);
    const size_t before = device_->outputFiles().size();
    auto player = MPMoviePlayerController::create(url());
    MoviePlayerLog log(player);
    player->prepareToPlay();
    ASSERT_TRUE(waitFor([&] { return player->loadState() & MPMovieLoadStatePlaythroughOK; }));
    player->setCurrentPlaybackRate(static_cast<float>(rate));
    ASSERT_TRUE(waitFor([&] { return log.finished(); }));
    EXPECT_EQ(log.words().back(), "finished ended");
    ASSERT_EQ(device_->outputFiles().size(), before + 1);
    const PcmAudio heard = audio_test::readWav(device_->outputFiles().back());
    EXPECT_NEAR(heard.duration(), 4.0 / rate, 0.15);
    EXPECT_NEAR(gstMovieToneFrequency(heard), 440, 5);
  }
}

// Holds a server's answer back until the test releases it.
class GstMovieGate {
 public:
  ~GstMovieGate() { release(); }
  void release() {
    std::lock_guard lock(mutex_);
    released_ = true;
    opened_.notify_all();
  }
  void wait() {
    std::unique_lock lock(mutex_);
    opened_.wait(lock, [this] { return released_; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable opened_;
  bool released_ = false;
};

TEST_P(GstMovieSourceTest, AServerThatPausesMidStreamGivesTheStalledFlagUntilDataFlows) {
  // The server holds back the last quarter of the MP4 (three quarters fill the
  // buffer), or the playlist's third segment, until the player has stalled.
  auto gate = std::make_shared<GstMovieGate>();
  if (std::string(GetParam().name) == "mp4") {
    FakeService::Answer answer = fileAnswer(gstMovieFixture("sample.mp4"), "video/mp4");
    answer.chunkSize = answer.body.size() * 3 / 4;
    answer.beforeChunk = [gate](size_t) { gate->wait(); };
    service.on(GetParam().path, answer);
  } else {
    FakeService::Answer answer = fileAnswer(gstMovieFixture("hls/segment00002.ts"), "video/mp2t");
    service.on("/videos/hls/segment00002.ts", [gate, answer](const FakeService::Request&) {
      gate->wait();
      return answer;
    });
  }
  auto player = MPMoviePlayerController::create(url());
  // Opened before the player goes, however the test ends.
  struct Opener {
    GstMovieGate& gate;
    ~Opener() { gate.release(); }
  } opener{*gate};
  MoviePlayerLog log(player);
  player->play();
  ASSERT_TRUE(waitFor([&] { return (player->loadState() & MPMovieLoadStateStalled) != 0; }))
      << ::testing::PrintToString(log.words());
  EXPECT_EQ(player->loadState(), 5u);
  gate->release();
  ASSERT_TRUE(waitFor([&] { return log.finished(); })) << ::testing::PrintToString(log.words());
  // Playable first, then stalled; whether the buffer was full once before the stall
  // depends on how fast the machine fed it. Buffering may come and go again as the
  // rest arrives; it ends full.
  const Words loads = log.loadStates();
  ASSERT_GE(loads.size(), 3u) << ::testing::PrintToString(loads);
  EXPECT_EQ(loads.front(), "load 1") << ::testing::PrintToString(loads);
  EXPECT_NE(std::find(loads.begin(), loads.end(), "load 5"), loads.end()) << ::testing::PrintToString(loads);
  EXPECT_EQ(loads.back(), "load 3");
  EXPECT_EQ(log.words().back(), "finished ended");
}

// A player whose server has stopped sending, left open at exit: the shutdown closes it, so its
// streaming threads end (and the exit waits for none of them) while the player object lives.
TEST_F(GstMoviePlayerTest, TheShutdownClosesAnOpenPlayerThatAStalledServerHolds) {
  auto gate = std::make_shared<GstMovieGate>();
  FakeService::Answer answer = fileAnswer(gstMovieFixture("sample.mp4"), "video/mp4");
  answer.chunkSize = answer.body.size() * 3 / 4;
  answer.beforeChunk = [gate](size_t) { gate->wait(); };
  service.on("/videos/held.mp4", answer);
  auto player = MPMoviePlayerController::create(service.url("/videos/held.mp4"));
  struct Opener {
    GstMovieGate& gate;
    ~Opener() { gate.release(); }
  } opener{*gate};
  MoviePlayerLog log(player);
  player->play();
  ASSERT_TRUE(waitFor([&] { return (player->loadState() & MPMovieLoadStateStalled) != 0; }))
      << ::testing::PrintToString(log.words());

  ASSERT_GT(gstMovieStreamingThreads(), 0);
  EXPECT_TRUE(Shutdown::run());
  EXPECT_TRUE(waitFor([] { return gstMovieStreamingThreads() == 0; }, 20)) << gstMovieThreadNames();
  RunLoop::main().runUntilIdle();
  // Closed by the shutdown, not given up by its source after the server's silence.
  EXPECT_FALSE(log.finished()) << ::testing::PrintToString(log.words());
  // The server's thread ends once it may write again, into the closed connection.
  gate->release();
  EXPECT_TRUE(nothingLeft()) << leftOver();
  player.reset();
}

INSTANTIATE_TEST_SUITE_P(Fixtures, GstMovieSourceTest,
                         ::testing::Values(GstMovieSource{"mp4", "/videos/sample.mp4"},
                                           GstMovieSource{"hls", "/videos/hls/index.m3u8"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GstMoviePlayerTest, SeeksPassThroughTheirDirectionAndComeBack) {
  useRealTime(true);
  // Loaded from its initial time, and paused there until played.
  auto later = MPMoviePlayerController::create(gstMovieFixture("sample.mp4"));
  later->setInitialPlaybackTime(2.5);
  later->prepareToPlay();
  ASSERT_TRUE(waitFor([&] { return later->loadState() & MPMovieLoadStatePlaythroughOK; }));
  EXPECT_NEAR(later->currentPlaybackTime(), 2.5, 0.05);
  EXPECT_NEAR(later->playableDuration(), 4.0, 0.1);
  later->stop();
  later.reset();

  auto player = MPMoviePlayerController::create(gstMovieFixture("sample.mp4"));
  MoviePlayerLog log(player);
  player->play();
  ASSERT_TRUE(waitFor([&] { return player->loadState() == 3u && player->currentPlaybackTime() > 0.1; }));
  log.clear();
  player->setCurrentPlaybackTime(2.5);
  ASSERT_TRUE(waitFor([&] { return log.words().size() >= 2; }));
  EXPECT_EQ(log.words(), (Words{"seeking forward", "playing"}));
  EXPECT_GE(player->currentPlaybackTime(), 2.45);
  log.clear();
  player->setCurrentPlaybackTime(0.5);
  ASSERT_TRUE(waitFor([&] { return log.words().size() >= 2; }));
  EXPECT_EQ(log.words(), (Words{"seeking backward", "playing"}));
  EXPECT_LT(player->currentPlaybackTime(), 2.0);

  player->pause();
  log.clear();
  player->setCurrentPlaybackTime(3);
  ASSERT_TRUE(waitFor([&] { return log.words().size() >= 2; }));
  EXPECT_EQ(log.words(), (Words{"seeking forward", "paused"}));
  EXPECT_NEAR(player->currentPlaybackTime(), 3, 0.05);

  player->stop();
  EXPECT_EQ(log.words().back(), "finished user exited");
  EXPECT_TRUE(nothingLeft()) << leftOver();
}

TEST_F(GstMoviePlayerTest, BadInputFinishesWithAReadableErrorAndLeavesNothing) {
  const std::string mp4 = gstMovieBytes(gstMovieFixture("sample.mp4"));
  FakeService::Answer truncated = fileAnswer(gstMovieFixture("sample.mp4"), "video/mp4");
  truncated.body = mp4.substr(0, 2000);  // the index cut off
  service.on("/bad/truncated.mp4", truncated);
  FakeService::Answer page;
  page.body = "<!DOCTYPE html><html><body><p>Not a video</p></body></html>";
  page.contentType = "text/html; charset=utf-8";
  service.on("/bad/page.mp4", page);
  FakeService::Answer empty;
  empty.contentType = "video/mp4";
  service.on("/bad/empty.mp4", empty);
  // The playlist names segments the server does not have.
  service.on("/bad/hls/index.m3u8", fileAnswer(gstMovieFixture("hls/index.m3u8"), "application/vnd.apple.mpegurl"));
  service.on("/bad/hls/segment00000.ts", fileAnswer(gstMovieFixture("hls/segment00000.ts"), "video/mp2t"));

  // And a server whose certificate nobody signed.
  FakeService selfSigned(FakeService::Transport::TlsSelfSigned);
  selfSigned.on("/videos/sample.mp4", fileAnswer(gstMovieFixture("sample.mp4"), "video/mp4"));
  takeBaseline();

  for (const std::string& url :
       {service.url("/bad/missing.mp4"), service.url("/bad/truncated.mp4"), service.url("/bad/page.mp4"),
        service.url("/bad/empty.mp4"), service.url("/bad/hls/index.m3u8"), selfSigned.url("/videos/sample.mp4")}) {
    SCOPED_TRACE(url);
    auto player = MPMoviePlayerController::create(url);
    MoviePlayerLog log(player);
    player->play();
    ASSERT_TRUE(waitFor([&] { return log.finished(); })) << ::testing::PrintToString(log.words());
    const std::string& last = log.words().back();
    EXPECT_EQ(last.rfind("finished error: 无法播放该视频", 0), 0u) << last;
    // One line for people: no source places or element paths of GStreamer's.
    EXPECT_EQ(last.find_first_of("\n/"), std::string::npos) << last;
    EXPECT_EQ(player->playbackState(), MPMoviePlaybackStateStopped);
    EXPECT_TRUE(nothingLeft()) << leftOver();
  }
}

TEST_F(GstMoviePlayerTest, APlayerGoneMidStreamDropsWhatStillArrivesAndLeavesNothing) {
  useRealTime(true);
  auto player = MPMoviePlayerController::create(service.url("/videos/sample.mp4"));
  int told = 0;
  auto token = NSNotificationCenter::defaultCenter().addObserverForName(
      "", player.get(), [&told](const NSNotification& n) { told += n.name.rfind("MPMovie", 0) == 0; });
  player->play();
  ASSERT_TRUE(waitFor([&] { return player->currentPlaybackTime() > 0.3; }));
  const int before = told;
  player.reset();
  EXPECT_TRUE(nothingLeft()) << leftOver();
  RunLoop::main().runUntilIdle();
  EXPECT_EQ(told, before);
  NSNotificationCenter::defaultCenter().removeObserver(token);
}

TEST_F(GstMoviePlayerTest, MediaKeysNowPlayingAndInterruptionsWithARealMovie) {
  useRealTime(true);
  MPNowPlayingInfoCenter::defaultCenter().reset();
  auto window = std::make_shared<UIWindow>(CGRectMake(0, 0, 320, 568));
  auto screen = std::make_shared<PlayerTestScreen>(gstMovieFixture("sample.mp4"), "示例视频");
  window->setRootViewController(screen);
  window->makeKeyAndVisible();
  ASSERT_TRUE(screen->becomeFirstResponder());
  UIApplication& app = UIApplication::sharedApplication();
  app.beginReceivingRemoteControlEvents();
  screen->player->play();
  ASSERT_TRUE(waitFor([&] { return screen->player->currentPlaybackTime() > 0.2; }));

  ASSERT_TRUE(app.sendRemoteControlEvent(UIEventSubtypeRemoteControlTogglePlayPause));
  EXPECT_EQ(screen->player->playbackState(), MPMoviePlaybackStatePaused);
  const Json info = MPNowPlayingInfoCenter::defaultCenter().nowPlayingInfo();
  EXPECT_EQ(info[MPMediaItemPropertyTitle], "示例视频");
  EXPECT_NEAR(info[MPMediaItemPropertyPlaybackDuration].get<double>(), 4.0, 0.1);
  EXPECT_GT(info[MPNowPlayingInfoPropertyElapsedPlaybackTime].get<double>(), 0.2);
  EXPECT_DOUBLE_EQ(info[MPNowPlayingInfoPropertyPlaybackRate].get<double>(), 0);
  ASSERT_TRUE(app.sendRemoteControlEvent(UIEventSubtypeRemoteControlTogglePlayPause));
  EXPECT_EQ(screen->player->playbackState(), MPMoviePlaybackStatePlaying);

  AVAudioSession::sharedInstance().interrupt(AVAudioSessionInterruptionTypeBegan);
  EXPECT_EQ(screen->player->playbackState(), MPMoviePlaybackStateInterrupted);
  const double held = screen->player->currentPlaybackTime();
  AVAudioSession::sharedInstance().interrupt(AVAudioSessionInterruptionTypeEnded);
  EXPECT_EQ(screen->player->playbackState(), MPMoviePlaybackStatePlaying);
  ASSERT_TRUE(waitFor([&] { return screen->player->currentPlaybackTime() > held + 0.1; }));
  app.endReceivingRemoteControlEvents();
  screen->player->stop();
  window->setRootViewController(nullptr);
  MPNowPlayingInfoCenter::defaultCenter().reset();
}

}  // namespace
