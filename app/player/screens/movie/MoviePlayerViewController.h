#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/player/screens/bar/MediaPlayerControlView.h"
#include "app/player/screens/movie/PlayerCdnLists.h"
#include "app/player/screens/movie/PlayerCourseReports.h"
#include "app/player/screens/movie/PlayerQuizzes.h"
#include "app/player/data/PlayerRefreshClock.h"
#include "app/player/screens/movie/PlayerSubtitles.h"
#include "app/player/screens/movie/PlayerWaitViews.h"
#include "app/player/screens/movie/PlayerSidePanel.h"
#include "app/player/screens/rows/mediaTableCell.h"
#include "app/player/data/records/MoviePlayerRequest.h"
#include "app/widgets/Screen.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIViewController.h"

class MPMoviePlayerController;
class MediaTopBar;
class UIControl;
class UIButton;
class UILabel;
class videoInfo;

// The one full-screen video player, landscape: the picture with a top bar, the
// control bar, a menu at the right edge that slides in a side panel (introduction,
// episode list, download list), a loading view, a buffering spinner and a play
// overlay over the paused picture. It fetches the episodes of its source, starts
// where the play history or the caller says, advances through the list and writes
// the history when the user leaves. Main thread only.
class MoviePlayerViewController : public Screen<MoviePlayerViewController, UIViewController>,
                                  public MediaPlayerControViewDelegate,
                                  public CourseVideoPlayer {
 public:
  static constexpr const char* kMediaShouldNotPlay = "mediashouldnotplay";
  static constexpr const char* kListFailedMessage = "获取视频列表失败";
  // The speeds offered: label, rate and refresh period.
  static constexpr const auto& kSpeeds = PlayerCdnLists::kSpeeds;

  explicit MoviePlayerViewController(MoviePlayerRequest request = {});
  ~MoviePlayerViewController() override;

  // The sources and the list, as the callers set them (before the view loads).
  MoviePlayerRequest& request() { return request_; }
  const std::vector<std::shared_ptr<videoInfo>>& videoListData() const { return request_.videoListData; }
  const std::shared_ptr<videoInfo>& currVideoInfo() const { return request_.currVideoInfo; }

  unsigned supportedInterfaceOrientations() const override;
  UIInterfaceOrientation preferredInterfaceOrientationForPresentation() const override;
  UIStatusBarStyle preferredStatusBarStyle() const override { return UIStatusBarStyleLightContent; }
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;

  // The list step and its endings.
  void getDataInfo();
  void playVideoAndSetBtnState();

  void playVideoByURL(const std::string& url);
  void playNextVideoFile();
  void refreshControlView();
  void playerPauseOrPlay(bool play) override;
  void goBack();
  void worksToDoBeforeGoback() override;
  int64_t coursePlaybackSeconds() const override;
  void singleTouch();

  void goPlayOrPause() override;
  void progressStartChange() override;
  void progressChanging() override;
  void progressChanged() override;


  // Course mode: the speed of a row of the speed list.
  void ResetMoviePlayerSpeed(int64_t row);

  // The parts, for the owner's tests and screenshots.
  const std::shared_ptr<MPMoviePlayerController>& moviePlayer() const { return moviePlayer_; }
  const std::shared_ptr<MediaPlayerControlView>& controlView() const { return controlView_; }
  // The loading view, the buffering spinner and the play overlay.
  PlayerWaitViews& waits() const { return *waits_; }
  // The menu and the side panel with the introduction, episode and download lists.
  PlayerSidePanel& sidePanel() const { return *sidePanel_; }
  const std::shared_ptr<UILabel>& titleLabel() const { return titleLabel_; }
  bool controlsHidden() const { return hidden_; }
  bool autoPlayNext() const { return autoPlayNext_; }
  int64_t havePlayTime() const { return havePlayTime_; }
  // Course mode parts, for the owner's tests and screenshots.
  // The line, definition and speed lists (made with the view in course mode).
  PlayerCdnLists& cdnLists() const { return *cdnLists_; }
  // The refresh of the bar, the reports and the quizzes.
  const PlayerRefreshClock& clock() const { return *clock_; }
  // The reports, the retry alert and the captcha page; the in-video quizzes and the
  // subtitles (made with the view in course mode).
  PlayerCourseReports& reports() const { return *reports_; }
  PlayerQuizzes& quizzes() const { return *quizzes_; }
  PlayerSubtitles& subtitles() const { return *subtitles_; }

 private:
  void buildPicture();
  void buildTopBar();
  void makeSidePanel();
  void observeNotifications();
  void getListDataFailed();
  void startCurrentEpisode();
  void makeCourseReports();
  void makeQuizzes();
  void makeSubtitles();
  void courseRefresh(int64_t seconds, bool newContent);
  void courseStartPlayback(const std::string& url);
  void continueListStep();
  void makeCdnLists();
  // Plays the address chosen in the line or definition list; false when it is the one playing.
  bool switchToCdn(const CdnInfo& chosen);
  void durationAvailable();
  void loadStateChanged();
  void playbackStateChanged();
  void playbackFinished(const NSNotification& notification);
  // Plays the episode of a row the episode list's tap chose.
  void playEpisode(int64_t row);
  void fadeControls(bool show, double duration);
  bool courseMode() const { return request_.videoSource == MoviePlayerRequest::kCourseVideo; }

  MoviePlayerRequest request_;
  std::shared_ptr<MPMoviePlayerController> moviePlayer_;
  bool autoPlayNext_ = true;
  bool firstStepInPlayingStatus_ = true;
  bool hidden_ = false;
  bool isShouldHiddenBackView_ = true;
  bool isFirstComeIn_ = true;
  bool quitDataNetWork_ = false;
  int64_t currentMoviePlayTime_ = 0;
  int64_t havePlayTime_ = 0;

  std::shared_ptr<UIView> tapArea_;
  std::unique_ptr<PlayerWaitViews> waits_;
  std::shared_ptr<MediaTopBar> topBar_;
  std::shared_ptr<UILabel> titleLabel_;
  std::shared_ptr<MediaPlayerControlView> controlView_;
  std::shared_ptr<PlayerSidePanel> sidePanel_;
  std::vector<NSNotificationCenter::ObserverToken> observers_;
  std::unique_ptr<PlayerRefreshClock> clock_;

  // Course mode.
  std::shared_ptr<PlayerQuizzes> quizzes_;
  std::shared_ptr<PlayerSubtitles> subtitles_;
  std::shared_ptr<PlayerCdnLists> cdnLists_;
  std::shared_ptr<PlayerCourseReports> reports_;
};
