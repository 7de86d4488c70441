/*
 * Puts a streaming movie on a full-screen landscape view controller and ties it to the media keys
 * and the now-playing centre. The constructor creates and configures the player, and viewDidLoad
 * attaches its view and starts observing its playback state. A toggle command plays or pauses the
 * player; the state change that follows, not the command itself, leads to publishing.
 */
#pragma once

#include <memory>
#include <string>

#include "platform/core/NSNotificationCenter.h"
#include "platform/media/player/MPMoviePlayerController.h"
#include "platform/media/player/MPNowPlayingInfoCenter.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UITouch.h"
#include "platform/ui/UIView.h"
#include "platform/ui/UIViewController.h"

// A landscape player screen as the client's player screens use the player: the
// picture fills the screen, media keys play and pause it, and each playback state
// is published as now-playing information.
class PlayerTestScreen : public UIViewController {
 public:
  PlayerTestScreen(std::string url, std::string title) : player(MPMoviePlayerController::create(std::move(url))),
                                                         title_(std::move(title)) {
    player->setControlStyle(MPMovieControlStyleNone);
    player->setScalingMode(MPMovieScalingModeAspectFit);
    player->setMovieSourceType(MPMovieSourceTypeStreaming);
  }
  // The observer captures this screen, while the player is shared and may live on after it, so the
  // callback must not stay registered.
  ~PlayerTestScreen() override { NSNotificationCenter::defaultCenter().removeObserver(stateToken_); }

  unsigned supportedInterfaceOrientations() const override { return UIInterfaceOrientationMaskLandscapeRight; }
  UIInterfaceOrientation preferredInterfaceOrientationForPresentation() const override {
    return UIInterfaceOrientationLandscapeRight;
  }
  bool canBecomeFirstResponder() const override { return true; }

  void viewDidLoad() override {
    view()->setBackgroundColor(UIColor::blackColor());
    auto picture = player->view();
    // The bounds are in the parent view's own coordinates, which is what a subview's frame is
    // measured in. The flexible mask then keeps the picture filling the screen when the size
    // changes.
    picture->setFrame(view()->bounds());
    picture->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    view()->addSubview(picture);
    MPMoviePlayerController* p = player.get();
    stateToken_ = NSNotificationCenter::defaultCenter().addObserverForName(
        MPMoviePlayerPlaybackStateDidChangeNotification, p, [this](const NSNotification&) { publish(); });
  }

  void remoteControlReceivedWithEvent(UIEvent* event) override {
    // Other remote control events are dropped before the counter, so commands counts toggles only.
    if (event->subtype() != UIEventSubtypeRemoteControlTogglePlayPause) return;
    ++commands;
    // Every state but playing leads to play(), so a toggle while stopped, interrupted or seeking
    // starts playback instead of pausing it.
    if (player->playbackState() == MPMoviePlaybackStatePlaying) {
      player->pause();
    } else {
      player->play();
    }
  }

  std::shared_ptr<MPMoviePlayerController> player;
  int commands = 0;

 private:
  // Runs only on state changes, so the elapsed time is a snapshot. The rate published with it lets
  // a reader carry it on: 12 s at rate 1 means 15 s three seconds later.
  void publish() {
    Json info = Json::object();
    info[MPMediaItemPropertyTitle] = title_;
    info[MPMediaItemPropertyPlaybackDuration] = player->duration();
    info[MPNowPlayingInfoPropertyElapsedPlaybackTime] = player->currentPlaybackTime();
    info[MPNowPlayingInfoPropertyPlaybackRate] = player->currentPlaybackRate();
    MPNowPlayingInfoCenter::defaultCenter().setNowPlayingInfo(std::move(info));
  }

  std::string title_;
  NSNotificationCenter::ObserverToken stateToken_;
};
