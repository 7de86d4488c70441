#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/player/audio/AudioEpisodePages.h"
#include "app/player/bar/MediaPlayerControlView.h"
#include "app/player/rows/mediaTableCell.h"
#include "app/widgets/PullRefreshView.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIViewController.h"

class MPMoviePlayerController;
class MyTableRefreshView;
class NSTimer;
class UIActivityIndicatorView;
class UIButton;
class UILabel;
class rssSiteInfo;
class videoInfo;

// The full-screen player of a subscribed audio-book source, landscape: a picture,
// the top bar with the list button, the control bar and a panel with the episodes
// four to a row. It loads the source's episodes in pages of 25 from the page of the
// episode played last, grows the list by pulling at either end, resumes that
// episode at its position, plays one episode after the other (also with the window
// hidden), answers media keys, tells the now-playing centre and keeps the source's
// play record. Main thread only.
class AudioPlayerViewController : public UIViewController,
                                  public MediaPlayerControViewDelegate,
                                  public mediaTableCellDelegate,
                                  public UITableViewDataSource,
                                  public UITableViewDelegate,
                                  public MyTableRefreshViewDelegate {
 public:
  static constexpr const char* kScreenName = "AudioPlayerViewController";
  static constexpr const char* kListFailedMessage = "获取视频列表失败";
  static constexpr const char* kItemsPath = "/apis/scribe/getScribeAudioItems";
  static constexpr const char* kEpisodeRowIdentifier = "audioCellID";
  static constexpr CGFloat kRowHeight = 35;
  static constexpr CGFloat kListWidth = 430;

  AudioPlayerViewController();
  ~AudioPlayerViewController() override;

  // The source (before the view loads): its id, name and episode count.
  void setRssSiteInfo(std::shared_ptr<::rssSiteInfo> site);
  const std::shared_ptr<::rssSiteInfo>& siteInfo() const { return site_; }

  // One page of the source's episodes (blocking; off the main thread): the
  // episodes, with the source's page count; nothing when the request failed.
  struct Page {
    std::vector<std::shared_ptr<videoInfo>> episodes;
    int64_t pageCount = 0;
  };
  static std::optional<Page> getScribeAudioItems(const std::string& siteUUID, int64_t page);
  // The signed address of one page.
  static std::string itemsURL(const std::string& siteUUID, int64_t page);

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
  void toggleList();
  static std::string formatTimeOfSeconds(int64_t seconds);

  void goPlayOrPause() override;
  void progressChanging() override;
  void progressChanged() override;
  void didSelectedCellItemAtIndex(const NSIndexPath& indexPath, int32_t cellType, long indexNum) override;

  int64_t numberOfRowsInSection(UITableView&, int64_t section) override;
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) override;
  std::optional<CGFloat> heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override { return kRowHeight; }
  void willDisplayCell(UITableView&, UITableViewCell& cell, const NSIndexPath& indexPath) override;
  void scrollViewDidScroll(UIScrollView& scrollView) override;
  void scrollViewWillBeginDragging(UIScrollView& scrollView) override;
  void scrollViewDidEndDragging(UIScrollView& scrollView, bool willDecelerate) override;
  void scrollViewDidEndDecelerating(UIScrollView& scrollView) override;

  bool refreshTableHeaderDataSourceIsLoading(PullRefreshView&) override { return isLoadingData_; }
  void refreshTableHeaderDidTriggerPullDownRefresh(PullRefreshView&) override;
  void refreshTableHeaderDidTriggerPullUpRefresh(PullRefreshView&) override;
  std::optional<double> refreshTableHeaderDataSourceLastUpdated(PullRefreshView&) override;

  // State and parts, for the owner's tests and screenshots.
  const AudioEpisodePages& pages() const { return pages_; }
  int64_t currPlayIndex() const { return currPlayIndex_; }
  int64_t currentPlaytime() const { return currentPlaytime_; }
  const std::shared_ptr<videoInfo>& currVideoInfo() const { return currVideoInfo_; }
  bool isLoadingData() const { return isLoadingData_; }
  bool hasLoadAllData() const { return hasLoadAllData_; }
  bool autoPlayNext() const { return autoPlayNext_; }
  const std::shared_ptr<MPMoviePlayerController>& moviePlayer() const { return moviePlayer_; }
  const std::shared_ptr<MediaPlayerControlView>& controlView() const { return controlView_; }
  const std::shared_ptr<UITableView>& listTable() const { return listTable_; }
  const std::shared_ptr<UIView>& listPanel() const { return listPanel_; }
  const std::shared_ptr<UIButton>& listButton() const { return listButton_; }
  const std::shared_ptr<UIView>& playOverlay() const { return playOverlay_; }
  const std::shared_ptr<UILabel>& titleLabel() const { return titleLabel_; }
  // Null once retired.
  const std::shared_ptr<MyTableRefreshView>& pullDownView() const { return pullDown_; }
  const std::shared_ptr<MyTableRefreshView>& pullUpView() const { return pullUp_; }
  std::shared_ptr<UIButton> currCellItem() const { return currCellItem_.lock(); }

 private:
  std::shared_ptr<AudioPlayerViewController> self();
  void buildScreen();
  void buildList();
  void observePlayer();
  void readPlayRecord();
  void writePlayRecord();
  void loadPage(int64_t page);
  void pageArrived(int64_t page, std::optional<Page> reply);
  void loadSucceeded();
  void loadFailed();
  void playIndex(int64_t index);
  void playCurrentAddress();
  void publishNowPlaying();
  void beginBackGroundTask();
  void endBackGroundTask();
  void refreshControlView();
  void durationAvailable();
  void loadStateChanged();
  void playbackStateChanged();
  void playbackFinished(const NSNotification& notification);
  void showSpinner(bool shown);
  void showTimes(int64_t elapsed, int64_t total);
  void setPlayImage(const char* image);
  void placePullUpView();
  void retirePullDown();
  void retirePullUp();
  void scrollToRowOf(int64_t index, UITableViewScrollPosition position);
  std::shared_ptr<UIButton> itemOfIndex(int64_t index) const;
  static void setItemLook(const std::shared_ptr<UIButton>& item, bool current);

  std::shared_ptr<::rssSiteInfo> site_;
  AudioEpisodePages pages_;
  int64_t currPlayIndex_ = 0;
  int64_t currentPlaytime_ = 0;
  std::shared_ptr<videoInfo> currVideoInfo_;
  // An episode outside the loaded pages waits here for its page.
  std::optional<int64_t> pendingPlayIndex_;
  std::weak_ptr<UIButton> currCellItem_;
  bool isLoadingData_ = false;
  bool hasLoadAllData_ = false;
  int64_t minVisibleRow_ = 0;
  bool hasInitPlayer_ = false;
  bool autoPlayNext_ = true;
  bool firstStepInPlayingStatus_ = true;
  bool quitDataNetWork_ = false;
  bool closed_ = false;
  UIBackgroundTaskIdentifier oldTaskID_ = UIBackgroundTaskInvalid;

  std::shared_ptr<MPMoviePlayerController> moviePlayer_;
  std::shared_ptr<NSTimer> timer_;
  std::shared_ptr<UIActivityIndicatorView> spinner_;
  std::shared_ptr<UIView> playOverlay_;
  std::shared_ptr<UIView> topBar_;
  std::shared_ptr<UILabel> titleLabel_;
  std::shared_ptr<UIButton> listButton_;
  std::shared_ptr<MediaPlayerControlView> controlView_;
  std::shared_ptr<UIView> listPanel_;
  std::shared_ptr<UITableView> listTable_;
  std::shared_ptr<MyTableRefreshView> pullDown_;
  std::shared_ptr<MyTableRefreshView> pullUp_;
  std::vector<NSNotificationCenter::ObserverToken> observers_;
};
