// The movie player's states and notifications over the scripted backend on the
// virtual clock, and the player in a landscape screen: its picture, media keys,
// now-playing values, interruptions and a background task of its loading.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/media/AVAudioSession.h"
#include "platform/media/PixelBuffer.h"
#include "platform/media/player/FakeMoviePlayerBackend.h"
#include "platform/media/player/MPMoviePlayerController.h"
#include "platform/media/player/MPNowPlayingInfoCenter.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITabBarController.h"
#include "platform/ui/UIWindow.h"
#include "tests/platform/media/player/MoviePlayerLog.h"
#include "tests/platform/media/player/PlayerTestScreen.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/UIDriver.h"
#include "tests/support/VirtualClockTest.h"

namespace {

using Words = std::vector<std::string>;
using FakeEvent = FakeMovieScript::Event;
// The backend's call list repeats this address: an "open" entry is the word, the address and the
// start time in seconds, so the tests build their expected entries from it.
constexpr const char* kFakeMovieUrl = "http://127.0.0.1:9/videos/sample.mp4";

// A test's own players are locals of its body and go before TearDown runs, so the scripted
// backends held here outlive them and can still be asked what was called and what is open.
class FakeMoviePlayerTest : public VirtualClockTest {
 protected:
  void SetUp() override {
    VirtualClockTest::SetUp();
    // The now-playing centre is shared by the whole process. Entries left by an earlier test would
    // upset the count of its history in the media key test.
    MPNowPlayingInfoCenter::defaultCenter().reset();
  }
  void TearDown() override {
    fakes.reset();
    MPNowPlayingInfoCenter::defaultCenter().reset();
    VirtualClockTest::TearDown();
  }
  // Puts the script's backends in place before the player is created. On a second call in one test
  // the new set is constructed before the old one is destroyed, because the assignment replaces
  // the pointer last.
  std::shared_ptr<MPMoviePlayerController> player(FakeMovieScript script) {
    fakes = std::make_unique<FakeMoviePlayerBackends>(std::move(script));
    return MPMoviePlayerController::create(kFakeMovieUrl);
  }

  // Null until a test sets it, through player() or directly when a screen creates the player
  // itself.
  std::unique_ptr<FakeMoviePlayerBackends> fakes;
};

TEST_F(FakeMoviePlayerTest, LoadsPlaysToItsEndOnTheClockAndLetsTheBackendGo) {
  auto movie = player(FakeMovieScript::movie(4));
  MoviePlayerLog log(movie);
  movie->prepareToPlay();
  // Half a second covers the scripted loading. With prepareToPlay alone the state stays stopped
  // and the backend gets no "play" call.
  RunLoop::main().runFor(0.5);
  EXPECT_EQ(log.words(), (Words{"duration 4", "load 1", "load 3"}));
  EXPECT_TRUE(movie->isPreparedToPlay());
  EXPECT_EQ(movie->playbackState(), MPMoviePlaybackStateStopped);

  movie->play();
  RunLoop::main().runFor(1.5);
  // Loading is already over here, so the position matches the time run exactly. In tests that call
  // play() first, the loading time has to be taken off.
  EXPECT_NEAR(movie->currentPlaybackTime(), 1.5, 1e-6);
  EXPECT_EQ(movie->currentPlaybackRate(), 1.0f);
  // 1.5 s and 3 s make 4.5 s, past the end of the 4 s movie. The "stopped" word comes before the
  // finish.
  RunLoop::main().runFor(3);
  EXPECT_EQ(log.words(), (Words{"duration 4", "load 1", "load 3", "playing", "stopped", "finished ended"}));
  // The position stays at the end after the finish although the backend is closed, so it cannot be
  // read from an open backend at this point.
  EXPECT_GE(movie->currentPlaybackTime(), movie->duration());
  EXPECT_EQ(fakes->calls(), (Words{std::string("open ") + kFakeMovieUrl + " 0", "play", "close"}));
  EXPECT_EQ(fakes->openBackends(), 0);

  // Played again, it loads again from the start.
  movie->play();
  // A finished player has closed its backend, so play() has to open a new one, and does so at
  // once, before the run loop turns.
  EXPECT_EQ(fakes->openBackends(), 1);
  EXPECT_NEAR(movie->currentPlaybackTime(), 0, 1e-6);
}

// Each case seeks from about 1.1 s, what 1.3 s of clock leaves after loading: 3 lies ahead of it
// and 0.5 behind. The state after the seek has to be the one before it, playing or paused.
TEST_F(FakeMoviePlayerTest, SeeksPassThroughTheirDirectionAndComeBackToTheStateBefore) {
  struct Case {
    bool pausedBefore;
    double to;
    Words words;
  };
  const Case cases[] = {
      {false, 3, {"seeking forward", "playing"}},
      {false, 0.5, {"seeking backward", "playing"}},
      {true, 3, {"seeking forward", "paused"}},
      {true, 0.5, {"seeking backward", "paused"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.to) + (c.pausedBefore ? " paused" : " playing"));
    // The movie of the previous case went at the end of its loop pass, before its backends are
    // replaced here.
    auto movie = player(FakeMovieScript::movie(10));
    movie->play();
    RunLoop::main().runFor(1.3);  // a second of it played
    if (c.pausedBefore) movie->pause();
    // The log starts after the pause, so it holds only what the seek itself causes.
    MoviePlayerLog log(movie);
    movie->setCurrentPlaybackTime(c.to);
    EXPECT_DOUBLE_EQ(movie->currentPlaybackTime(), c.to);  // at once the place asked for
    RunLoop::main().runFor(0.25);
    EXPECT_EQ(log.words(), c.words);
    // The tolerance is well under the 0.25 s just run, so even a playing movie must hold at the
    // target for most of that time while the seek is under way.
    EXPECT_NEAR(movie->currentPlaybackTime(), c.to, 0.06);
    // The numbers are spelled out because std::to_string(3.0) would give "3.000000", which is not
    // how the call list writes them.
    EXPECT_EQ(fakes->calls().back(), "seek " + (c.to == 3 ? std::string("3") : std::string("0.5")));
  }
}

TEST_F(FakeMoviePlayerTest, AStallHoldsThePictureUntilDataFlowsAgain) {
  FakeMovieScript script = FakeMovieScript::movie(10);
  // Load states are bit flags: playable is 1, playthrough 2, stalled 4. This event therefore logs
  // "load 5" (1 + 4) and the one at 3.5 s logs "load 3" (1 + 2).
  script.events.push_back({2.0, FakeEvent::LoadState, 0, MPMovieLoadStatePlayable | MPMovieLoadStateStalled, ""});
  script.events.push_back({3.5, FakeEvent::LoadState, 0, MPMovieLoadStatePlayable | MPMovieLoadStatePlaythroughOK, ""});
  auto movie = player(script);
  MoviePlayerLog log(movie);
  movie->play();
  RunLoop::main().runFor(2.5);
  EXPECT_EQ(movie->loadState(), MPMovieLoadStatePlayable | MPMovieLoadStateStalled);
  const double stalledAt = movie->currentPlaybackTime();
  // The clock goes from 2.5 to 3.0 s, still inside the stall of 2.0 to 3.5 s, so the position may
  // not move at all. The next run ends at 4.0 s, half a second after the data is back.
  RunLoop::main().runFor(0.5);
  EXPECT_DOUBLE_EQ(movie->currentPlaybackTime(), stalledAt);
  RunLoop::main().runFor(1.0);
  EXPECT_EQ(log.loadStates(), (Words{"load 1", "load 3", "load 5", "load 3"}));
  EXPECT_EQ(movie->playbackState(), MPMoviePlaybackStatePlaying);  // playing all along
  EXPECT_GT(movie->currentPlaybackTime(), stalledAt);
}

// The script has no duration or load event, so "playing" in the log comes from play() alone: the
// state changes before anything has loaded. The error then stops the player first and reports the
// finish second.
TEST_F(FakeMoviePlayerTest, AnErrorFinishesWithItsDescriptionAndLeavesNothingOpen) {
  FakeMovieScript script;
  script.events = {{0.4, FakeEvent::Error, 0, 0, "The movie cannot be played: File not found"}};
  auto movie = player(script);
  MoviePlayerLog log(movie);
  movie->play();
  RunLoop::main().runFor(1);
  EXPECT_EQ(log.words(), (Words{"playing", "stopped", "finished error: The movie cannot be played: File not found"}));
  EXPECT_EQ(fakes->openBackends(), 0);
  EXPECT_FALSE(movie->isPreparedToPlay());
}

// stop() acts at once: state, load state, open backends and finish notice are all checked without
// running the loop again.
TEST_F(FakeMoviePlayerTest, StopIsTheUserLeavingAndThenPlayLoadsFromTheInitialTime) {
  auto movie = player(FakeMovieScript::movie(60));
  movie->setInitialPlaybackTime(12);
  MoviePlayerLog log(movie);
  movie->play();
  RunLoop::main().runFor(2);
  movie->stop();
  EXPECT_EQ(movie->playbackState(), MPMoviePlaybackStateStopped);
  EXPECT_EQ(movie->loadState(), MPMovieLoadStateUnknown);
  EXPECT_EQ(fakes->openBackends(), 0);
  EXPECT_TRUE(log.has("finished user exited"));
  movie->stop();  // a second stop has nothing to let go

  movie->play();
  EXPECT_EQ(fakes->calls().back(), "play");
  // The entry before the last "play" is the new open. It starts at 12, the initial time, and not
  // at the place where the movie was stopped.
  EXPECT_EQ(fakes->calls()[fakes->calls().size() - 2], std::string("open ") + kFakeMovieUrl + " 12");
  // A new address stops the old movie without a finish.
  log.clear();
  movie->setContentURL("http://127.0.0.1:9/videos/other.mp4");
  // Only the stop is told, which lets an observer tell a change of movie from the user leaving.
  // The new address is not opened until something asks for it to load.
  EXPECT_EQ(log.words(), (Words{"stopped"}));
  EXPECT_EQ(fakes->openBackends(), 0);
}

TEST_F(FakeMoviePlayerTest, RatesChangeThePaceAndZeroPauses) {
  auto movie = player(FakeMovieScript::movie(4));
  MoviePlayerLog log(movie);
  // Setting a rate on a player that has not loaded also opens it, so no play() is needed before
  // this.
  movie->setCurrentPlaybackRate(2);  // plays, at twice the pace
  EXPECT_EQ(movie->playbackState(), MPMoviePlaybackStatePlaying);
  EXPECT_EQ(movie->currentPlaybackRate(), 2.0f);
  RunLoop::main().runFor(1);
  EXPECT_NEAR(movie->currentPlaybackTime(), 2 * (1 - 0.2), 1e-6);  // moving once playable (0.2 s)
  movie->setCurrentPlaybackRate(0);
  EXPECT_EQ(movie->playbackState(), MPMoviePlaybackStatePaused);
  EXPECT_EQ(movie->currentPlaybackRate(), 0.0f);
  movie->setCurrentPlaybackRate(0.5);
  // At 1 s the movie stood at 1.6 s. The remaining 2.4 s take 4.8 s at half the pace, so 4.9 s
  // just reaches the end.
  RunLoop::main().runFor(4.9);  // the 2.4 s left at half the pace
  EXPECT_TRUE(log.has("finished ended"));
  // A rate is sent before the "play" that uses it. Zero goes out as "pause" and never as "rate 0".
  EXPECT_EQ(fakes->calls(), (Words{std::string("open ") + kFakeMovieUrl + " 0", "rate 2", "play", "pause",
                                   "rate 0.5", "play", "close"}));
}

TEST_F(FakeMoviePlayerTest, AnInterruptionHoldsPlayingUntilItEnds) {
  auto movie = player(FakeMovieScript::movie(30));
  movie->play();
  RunLoop::main().runFor(1);
  // Created once the movie plays, so the log holds the interruption's two changes and no loading
  // words.
  MoviePlayerLog log(movie);
  AVAudioSession::sharedInstance().interrupt(AVAudioSessionInterruptionTypeBegan);
  EXPECT_EQ(movie->playbackState(), MPMoviePlaybackStateInterrupted);
  EXPECT_EQ(fakes->calls().back(), "pause");
  AVAudioSession::sharedInstance().interrupt(AVAudioSessionInterruptionTypeEnded);
  EXPECT_EQ(log.words(), (Words{"interrupted", "playing"}));
  EXPECT_EQ(fakes->calls().back(), "play");

  // A paused player stays paused through one.
  movie->pause();
  // Drops the word for the pause just made. What is left must be empty, as neither end of the
  // interruption may change a paused player.
  log.clear();
  AVAudioSession::sharedInstance().interrupt(AVAudioSessionInterruptionTypeBegan);
  AVAudioSession::sharedInstance().interrupt(AVAudioSessionInterruptionTypeEnded);
  EXPECT_TRUE(log.words().empty());
}

TEST_F(FakeMoviePlayerTest, NothingIsToldAfterThePlayerIsGone) {
  auto movie = player(FakeMovieScript::movie(4));
  int told = 0;
  // Kept as a bare address to filter on; it is not used to reach the player after the reset below.
  const void* object = movie.get();
  auto token = NSNotificationCenter::defaultCenter().addObserverForName(
      "", object, [&told](const NSNotification& n) { told += n.name.rfind("MPMovie", 0) == 0; });
  movie->play();
  RunLoop::main().runFor(0.15);  // the duration is told, the load states are still to come
  const int before = told;
  movie.reset();
  // Five seconds would cover the rest of the loading and the whole 4 s movie, so a late event that
  // still reached observers would show in the count.
  RunLoop::main().runFor(5);
  EXPECT_EQ(told, before);
  EXPECT_EQ(fakes->openBackends(), 0);
  // The observer refers to the local counter, so it has to go before the test returns.
  NSNotificationCenter::defaultCenter().removeObserver(token);
}

// A 4:3 picture of coloured bars.
std::shared_ptr<const PixelBuffer> fakeMovieBars() {
  // ARGB, from left to right. Column x takes colour x * 7 / 320: columns 0 to 45 give 0, column 46
  // gives 1 and the middle column 160 gives 3, the green.
  static const uint32_t colours[] = {0xFFC0C0C0, 0xFFC0C000, 0xFF00C0C0, 0xFF00C000,
                                     0xFFC000C0, 0xFFC00000, 0xFF0000C0};
  // The buffer may start uninitialized because the loops below write all 320 by 240 pixels.
  auto pixels = std::make_shared<PixelBuffer>(*PixelBuffer::createUninitialized(320, 240));
  for (int y = 0; y < 240; ++y)
    for (int x = 0; x < 320; ++x) pixels->row(y)[x] = colours[x * 7 / 320];
  return pixels;
}

// Remote control reception belongs to the shared application and outlasts a test. It is switched
// off here because the media key test begins by expecting that a key is not delivered.
class FakeMoviePlayerScreenTest : public FakeMoviePlayerTest {
 protected:
  void TearDown() override {
    UIApplication::sharedApplication().endReceivingRemoteControlEvents();
    FakeMoviePlayerTest::TearDown();
  }
};

TEST_F(FakeMoviePlayerScreenTest, ALandscapeScreenShowsThePictureAspectFitOverThePortraitTab) {
  FakeMovieScript script = FakeMovieScript::movie(20);
  script.picture = fakeMovieBars();
  // Set directly and not through player(), as the screen makes its own player from the address.
  fakes = std::make_unique<FakeMoviePlayerBackends>(script);
  UIDriver ui;
  auto home = std::make_shared<UIViewController>();
  home->setTitle("首页");
  auto tabs = std::make_shared<UITabBarController>();
  tabs->setViewControllers({UINavigationController::withRootViewController(home)});
  ui.window().setRootViewController(tabs);
  auto screen = std::make_shared<PlayerTestScreen>(kFakeMovieUrl, "第1集");
  home->presentViewController(screen, true);
  screen->player->play();
  // One second lets the animated presentation finish and the movie load and show its picture.
  ui.advance(1);
  ASSERT_EQ(ui.window().bounds().size, CGSizeMake(568, 320));

  const std::string path = screenshotPath("media-landscape-player.png");
  ASSERT_TRUE(ui.screenshot(path));
  auto shot = UIImage::imageWithContentsOfFile(path);
  ASSERT_NE(shot, nullptr);
  // The screenshot has two pixels to a point (568 × 2), hence the factor 2 in the coordinates
  // below.
  ASSERT_EQ(shot->pixelWidth(), 1136);
  // 4:3 in 568 × 320: 427 points wide, centred, black bars of 70 points beside it.
  EXPECT_EQ(shot->pixelAt(2 * 30, 2 * 160), (UIImage::RGBA{0, 0, 0, 255}));
  EXPECT_EQ(shot->pixelAt(2 * 540, 2 * 160), (UIImage::RGBA{0, 0, 0, 255}));
  // Point 80 lies about 9 points into the picture, inside the first bar of some 61 points. Point
  // 284 is the middle of the picture and so falls in the fourth bar.
  EXPECT_EQ(shot->pixelAt(2 * 80, 2 * 160), (UIImage::RGBA{0xC0, 0xC0, 0xC0, 255}));
  EXPECT_EQ(shot->pixelAt(2 * 284, 2 * 160), (UIImage::RGBA{0, 0xC0, 0, 255}));

  screen->dismissViewControllerAnimated(false);
  // Without animation the window is back in portrait as soon as the call returns; the clock is not
  // advanced.
  EXPECT_EQ(ui.window().bounds().size, CGSizeMake(320, 568));
}

TEST_F(FakeMoviePlayerScreenTest, MediaKeysReachTheScreenShownAndNowPlayingFollowsThePlayer) {
  fakes = std::make_unique<FakeMoviePlayerBackends>(FakeMovieScript::movie(20));
  UIDriver ui;
  auto screen = std::make_shared<PlayerTestScreen>(kFakeMovieUrl, "第2集");
  ui.window().setRootViewController(screen);
  ASSERT_TRUE(screen->becomeFirstResponder());
  UIApplication& app = UIApplication::sharedApplication();
  EXPECT_FALSE(app.sendRemoteControlEvent(UIEventSubtypeRemoteControlTogglePlayPause));  // not receiving yet
  app.beginReceivingRemoteControlEvents();
  screen->player->play();
  // 0.2 s of loading and 3 s of playing, which is the elapsed time expected below.
  ui.advance(3.2);
  ASSERT_TRUE(app.sendRemoteControlEvent(UIEventSubtypeRemoteControlTogglePlayPause));
  EXPECT_EQ(screen->player->playbackState(), MPMoviePlaybackStatePaused);
  const Json paused = MPNowPlayingInfoCenter::defaultCenter().nowPlayingInfo();
  EXPECT_EQ(paused[MPMediaItemPropertyTitle], "第2集");
  EXPECT_DOUBLE_EQ(paused[MPMediaItemPropertyPlaybackDuration].get<double>(), 20);
  EXPECT_NEAR(paused[MPNowPlayingInfoPropertyElapsedPlaybackTime].get<double>(), 3.0, 1e-6);
  EXPECT_DOUBLE_EQ(paused[MPNowPlayingInfoPropertyPlaybackRate].get<double>(), 0);
  ASSERT_TRUE(app.sendRemoteControlEvent(UIEventSubtypeRemoteControlTogglePlayPause));
  EXPECT_EQ(screen->player->playbackState(), MPMoviePlaybackStatePlaying);
  EXPECT_DOUBLE_EQ(MPNowPlayingInfoCenter::defaultCenter().nowPlayingInfo()[MPNowPlayingInfoPropertyPlaybackRate].get<double>(), 1);
  // The key sent before reception began was refused and must not have reached the screen, so two
  // are counted out of three.
  EXPECT_EQ(screen->commands, 2);

  AVAudioSession::sharedInstance().interrupt(AVAudioSessionInterruptionTypeBegan);
  EXPECT_EQ(screen->player->playbackState(), MPMoviePlaybackStateInterrupted);
  EXPECT_DOUBLE_EQ(MPNowPlayingInfoCenter::defaultCenter().nowPlayingInfo()[MPNowPlayingInfoPropertyPlaybackRate].get<double>(), 0);
  // One entry for each change of state. Publishing as well when the duration or a load state
  // arrives would raise the count.
  EXPECT_EQ(MPNowPlayingInfoCenter::defaultCenter().history().size(), 4u);  // playing, paused, playing, interrupted
}

// The task begins in the foreground and its allowance is used up in the background. The two runs
// place the expiry between 179 and 181 s.
TEST_F(FakeMoviePlayerScreenTest, ABackgroundTaskOfALoadThatNeverEndsIsEndedAtExpiry) {
  FakeMovieScript script;  // never loads
  fakes = std::make_unique<FakeMoviePlayerBackends>(script);
  UIApplication& app = UIApplication::sharedApplication();
  auto movie = MPMoviePlayerController::create(kFakeMovieUrl);
  bool expired = false;
  const UIBackgroundTaskIdentifier task = app.beginBackgroundTaskWithExpirationHandler([&expired] { expired = true; });
  ASSERT_NE(task, UIBackgroundTaskInvalid);
  movie->prepareToPlay();
  app.simulateStateChange(UIApplicationStateBackground);
  RunLoop::main().runFor(179);
  EXPECT_FALSE(expired);
  RunLoop::main().runFor(2);
  EXPECT_TRUE(expired);
  // Asked while still in the background, where no further task is granted once the time is spent.
  EXPECT_EQ(app.beginBackgroundTaskWithExpirationHandler([] {}), UIBackgroundTaskInvalid);  // allowance used up
  // The application is shared, so it is put back in the active state for the tests that follow.
  app.simulateStateChange(UIApplicationStateActive);
  app.endBackgroundTask(task);  // ended already: ignored
  EXPECT_EQ(movie->loadState(), MPMovieLoadStateUnknown);
}

}  // namespace
