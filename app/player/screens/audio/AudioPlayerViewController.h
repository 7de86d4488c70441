#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/player/data/records/PlayerScreenRequests.h"
#include "app/player/screens/audio/AudioBackgroundTask.h"
#include "app/player/screens/audio/AudioEpisodeList.h"
#include "app/player/data/AudioEpisodePages.h"
#include "app/player/data/AudioEpisodeSource.h"
#include "app/player/screens/bar/MediaPlayerControlView.h"
#include "app/widgets/Screen.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIViewController.h"

class MPMoviePlayerController;
class MediaTopBar;
class NSTimer;
class UIActivityIndicatorView;
class UIButton;
class UILabel;
class rssSiteInfo;
class videoInfo;

// The full-screen player of a subscribed audio-book source, landscape: a picture,
// the top bar with the list button, the control bar and a panel with the episodes
// four to a row (AudioEpisodeList). It loads the source's episodes in pages of 25 from the page of the
// episode played last, grows the list by pulling at either end, resumes that
// episode at its position, plays one episode after the other (also with the window
// hidden), answers media keys, tells the now-playing centre and keeps the source's
// play record. The pages come from AudioEpisodeSource. Main thread only.
class AudioPlayerViewController : public Screen<AudioPlayerViewController, UIViewController>, public MediaPlayerControViewDelegate {
 public:
  static constexpr const char* kScreenName = AudioPlayerRequest::kScreen;
  static constexpr const char* kListFailedMessage = "获取视频列表失败";

  AudioPlayerViewController();
  ~AudioPlayerViewController() override;

  // The source (before the view loads): its id, name and episode count.
  void setRssSiteInfo(std::shared_ptr<::rssSiteInfo> site);
  const std::shared_ptr<::rssSiteInfo>& siteInfo() const { return site_; }


  unsigned supportedInterfaceOrientations() const override;
  UIInterfaceOrientation preferredInterfaceOrientationForPresentation() const override;
  UIStatusBarStyle preferredStatusBarStyle() const override { return UIStatusBarStyleLightContent; }
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  bool canBecomeFirstResponder() const override { return true; }
  void remoteControlReceivedWithEvent(UIEvent* event) override;

  void goBack();
  void worksToDoBeforeGoback();
  void playNextAudioFile();
  void playPreviousAudioFile();
  static std::string formatTimeOfSeconds(int64_t seconds);

  void goPlayOrPause() override;
  void progressChanging() override;
  void progressChanged() override;

  // State and parts, for the owner's tests and screenshots.
  const AudioEpisodePages& pages() const { return pages_; }
  int64_t currPlayIndex() const { return currPlayIndex_; }
  int64_t currentPlaytime() const { return currentPlaytime_; }
  const std::shared_ptr<videoInfo>& currVideoInfo() const { return currVideoInfo_; }
  bool autoPlayNext() const { return autoPlayNext_; }
  const std::shared_ptr<MPMoviePlayerController>& moviePlayer() const { return moviePlayer_; }
  const std::shared_ptr<MediaPlayerControlView>& controlView() const { return controlView_; }
  // The episode panel, its loading state and its pull views.
  AudioEpisodeList& episodeList() const { return *list_; }
  const std::shared_ptr<UIView>& playOverlay() const { return playOverlay_; }
  const std::shared_ptr<UILabel>& titleLabel() const { return titleLabel_; }

 private:
  void buildScreen();
  void observePlayer();
  void readPlayRecord();
  void writePlayRecord();
  void loadPage(int64_t page);
  void pageArrived(int64_t page, std::optional<AudioEpisodeSource::Page> reply);
  void loadSucceeded();
  void loadFailed();
  void playIndex(int64_t index);
  // The episode tapped in the list.
  void playChosen(int64_t index);
  void playCurrentAddress();
  void publishNowPlaying();
  void refreshControlView();
  void durationAvailable();
  void loadStateChanged();
  void playbackStateChanged();
  void playbackFinished(const NSNotification& notification);
  void showSpinner(bool shown);
  void showTimes(int64_t elapsed, int64_t total);
  void setPlayImage(const char* image);

  std::shared_ptr<::rssSiteInfo> site_;
  AudioEpisodePages pages_;
  int64_t currPlayIndex_ = 0;
  int64_t currentPlaytime_ = 0;
  std::shared_ptr<videoInfo> currVideoInfo_;
  // An episode outside the loaded pages waits here for its page.
  std::optional<int64_t> pendingPlayIndex_;
  bool hasInitPlayer_ = false;
  bool autoPlayNext_ = true;
  bool firstStepInPlayingStatus_ = true;
  bool quitDataNetWork_ = false;
  bool closed_ = false;
  AudioBackgroundTask backgroundTask_;

  std::shared_ptr<MPMoviePlayerController> moviePlayer_;
  std::shared_ptr<NSTimer> timer_;
  std::shared_ptr<UIActivityIndicatorView> spinner_;
  std::shared_ptr<UIView> playOverlay_;
  std::shared_ptr<MediaTopBar> topBar_;
  std::shared_ptr<UILabel> titleLabel_;
  std::shared_ptr<MediaPlayerControlView> controlView_;
  std::shared_ptr<AudioEpisodeList> list_;
  std::vector<NSNotificationCenter::ObserverToken> observers_;
};
