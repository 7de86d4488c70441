/*
 * Streams the episodes of one audio source in turn, with a list of them that loads page by page.
 * Opening reads the stored episode and second, loads a page on a background queue and starts the
 * player when it arrives; later changes come through `playIndex` or a tap in the list, and both
 * paths end in `playCurrentAddress`. Player notifications drive the resume seek, the spinner and
 * the step to the next episode. `isLoadingData_` keeps page requests from overlapping, and
 * `autoPlayNext_` tells a natural end from a stop. Leaving stops the player and writes the record.
 */
#include "app/player/audio/AudioPlayerViewController.h"

#include <algorithm>
#include <cmath>

#include "app/academic/records/recentPlayInfo.h"
#include "app/academic/records/videoInfo.h"
#include "app/foundation/BaseApi.h"
#include "app/foundation/state/BaseAppConfigInfo.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/ServiceHosts.h"
#include "app/foundation/state/VAVirOdezEd.h"
#include "app/academic/store/fvVideoSqlite.h"
#include "app/foundation/replies/jsonParser.h"
#include "app/resource/store/rssSqlite.h"
#include "app/player/screen/MoviePlayerHistory.h"
#include "app/player/screen/MoviePlayerViewController.h"
#include "app/resource/records/rssSiteInfo.h"
#include "app/widgets/MyTableRefreshView.h"
#include "platform/core/Clock.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Format.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/NSTimer.h"
#include "platform/core/Strings.h"
#include "platform/media/AVAudioSession.h"
#include "platform/media/player/MPMoviePlayerController.h"
#include "platform/media/player/MPNowPlayingInfoCenter.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"

namespace {

// The audio-list reader's reply kind.
constexpr int64_t kAudioListReply = 14;
constexpr CGFloat kAudioPullViewHeight = 31;
constexpr CGFloat kAudioTopBarHeight = 65;
// The slider's maximum before a duration has arrived.
constexpr float kAudioUnknownMaximum = 100;
const UIColor kAudioCurrentBlue = UIColor::colorWithRGB255(14, 111, 231);

// Indexes count from 0 and titles from 1, so index 0 reads 第1集.
std::string audioEpisodeTitle(int64_t index) { return stringWithFormat("第%d集", static_cast<int>(index + 1)); }

}  // namespace

AudioPlayerViewController::AudioPlayerViewController() = default;

// Covers a screen that goes away without `goBack`. After `worksToDoBeforeGoback` the token list is
// empty, the timer is null and the task id is invalid, so nothing is released twice.
AudioPlayerViewController::~AudioPlayerViewController() {
  for (auto token : observers_) NSNotificationCenter::defaultCenter().removeObserver(token);
  if (timer_) timer_->invalidate();
  endBackGroundTask();
}

// Works only while a `shared_ptr` owns the screen, so neither the constructor nor the destructor
// may call it. The delegates, observers and timer that need it are set up from `viewDidLoad` on.
std::shared_ptr<AudioPlayerViewController> AudioPlayerViewController::self() {
  return std::static_pointer_cast<AudioPlayerViewController>(shared_from_this());
}

// Has to come before the view loads: `viewDidLoad` puts an empty site in place of a null one, and
// the title and the first page request are taken from the site there.
void AudioPlayerViewController::setRssSiteInfo(std::shared_ptr<::rssSiteInfo> site) { site_ = std::move(site); }

unsigned AudioPlayerViewController::supportedInterfaceOrientations() const {
  return UIInterfaceOrientationMaskLandscapeRight;
}

// Must stay one of the orientations in the mask of `supportedInterfaceOrientations`, so change the
// two together.
UIInterfaceOrientation AudioPlayerViewController::preferredInterfaceOrientationForPresentation() const {
  return UIInterfaceOrientationLandscapeRight;
}

// --- the page request ---

std::string AudioPlayerViewController::itemsURL(const std::string& siteUUID, int64_t page) {
  // Pages count from 1. The page size has to agree with `AudioEpisodePages::kPageSize`, from which
  // `loadSucceeded` works out how many rows a page adds.
  const Json params{{"st", "audio"}, {"rzid", siteUUID}, {"cpage", std::to_string(page)}, {"pagesize", "25"},
                    {"type", "ios"}};
  // A URL that can't be built becomes an empty string, which `getScribeAudioItems` reports as a
  // failed request.
  return BaseAppConfigInfo::getApiURLWithBaseURLString(ServiceHosts::userHost() + kItemsPath, params,
                                                       BaseApi::requestToken(), BaseApi::requestKey(), true)
      .value_or("");
}

// Blocks until the parser is done, so `loadPage` runs it on a global queue; it touches no member
// of a screen. Null means that the request failed, while a page without episodes means that the
// service answered and had none, and `pageArrived` treats the two differently.
std::optional<AudioPlayerViewController::Page> AudioPlayerViewController::getScribeAudioItems(const std::string& siteUUID,
                                                                                              int64_t page) {
  if (siteUUID.empty()) return std::nullopt;
  jsonParser parser;
  parser.setJsonType(kAudioListReply);
  parser.setRequestUrl(itemsURL(siteUUID, page));
  if (parser.requestUrl().empty() || parser.parse() != 0) return std::nullopt;
  Page reply;
  reply.pageCount = parser.totalResultPages();
  // The parser's items can hold several kinds of record; those that are not a `videoInfo` are
  // dropped.
  for (const ParsedItem& item : parser.infoArray())
    if (const auto* video = std::get_if<std::shared_ptr<videoInfo>>(&item)) reply.episodes.push_back(*video);
  return reply;
}

// --- building ---

void AudioPlayerViewController::viewDidLoad() {
  // The empty site has an empty id, which makes the page request fail, so a screen opened without
  // a site ends in the list-failed message instead of a null access.
  if (!site_) site_ = std::make_shared<::rssSiteInfo>();
  view()->setBackgroundColor(UIColor::blackColor());
  moviePlayer_ = MPMoviePlayerController::create();
  moviePlayer_->setControlStyle(MPMovieControlStyleNone);
  moviePlayer_->setScalingMode(MPMovieScalingModeAspectFit);
  moviePlayer_->setMovieSourceType(MPMovieSourceTypeStreaming);
  moviePlayer_->setFullscreen(false);
  const CGRect bounds = view()->bounds();
  // The player's view gets no size, since there is only sound to play; the picture from
  // `buildScreen` is what the user sees.
  moviePlayer_->view()->setFrame(CGRectMake(bounds.size.width / 2, bounds.size.height / 2, 0, 0));
  view()->addSubview(moviePlayer_->view());
  autoPlayNext_ = true;
  firstStepInPlayingStatus_ = true;
  // Needs the player to exist, as each observer is bound to that object, and has to come before
  // anything plays, or the first notifications would be missed.
  observePlayer();
  // With the playback category the sound is heard even when the ringer is switched to silent.
  AVAudioSession::sharedInstance().setCategory(AVAudioSessionCategoryPlayback);
  AVAudioSession::sharedInstance().setActive(true, AVAudioSessionSetActiveOptionNotifyOthersOnDeactivation);
  buildScreen();
  // Comes before `loadPage`, because the record decides which page `pages_.currentPage` names.
  // `isLoadingData_` is raised before the request, so a pull can't start a second one beside it.
  readPlayRecord();
  pages_.isGetPrePage = false;
  hasLoadAllData_ = false;
  isLoadingData_ = true;
  showSpinner(true);
  loadPage(pages_.currentPage);
  UIApplication::sharedApplication().setStatusBarStyle(UIStatusBarStyleLightContent);
}

// The order of the `addSubview` calls is the order of the layers. The dimmed play overlay lies
// above the picture and the spinner but below both bars, so going back, the list button and the
// slider still work while playback is paused. The list panel comes last and covers the space
// between the bars.
void AudioPlayerViewController::buildScreen() {
  const CGRect bounds = view()->bounds();
  const unsigned fill = UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight;
  const unsigned centred = UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleRightMargin |
                           UIViewAutoresizingFlexibleTopMargin | UIViewAutoresizingFlexibleBottomMargin;
  auto picture = std::make_shared<UIImageView>(UIImage::imageNamed("audioBackground.png"));
  picture->setFrame(CGRectMake((bounds.size.width - 480) / 2, (bounds.size.height - 232) / 2, 480, 232));
  picture->setAutoresizingMask(centred);
  view()->addSubview(picture);

  spinner_ = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyleWhite);
  spinner_->setCenter(CGPointMake(bounds.size.width / 2, bounds.size.height / 2 - 40));
  spinner_->setAutoresizingMask(centred);
  spinner_->setHidden(true);
  view()->addSubview(spinner_);

  playOverlay_ = std::make_shared<UIView>(bounds);
  playOverlay_->setAutoresizingMask(fill);
  playOverlay_->setBackgroundColor(UIColor::colorWithRGB255(0, 0, 0, 0.6));
  auto play = UIButton::buttonWithType(UIButtonTypeCustom);
  play->setFrame(CGRectMake((bounds.size.width - 57) / 2, (bounds.size.height - 57) / 2, 57, 57));
  play->setAutoresizingMask(centred);
  play->setImage(UIImage::imageNamed("media_screen_play.png"), UIControlStateNormal);
  play->addTarget([this](UIControl&, UIEvent*) { goPlayOrPause(); }, UIControlEventTouchUpInside);
  playOverlay_->addSubview(play);
  playOverlay_->setHidden(true);
  view()->addSubview(playOverlay_);

  topBar_ = std::make_shared<UIView>(CGRectMake(0, 0, bounds.size.width, kAudioTopBarHeight));
  topBar_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  topBar_->setBackgroundColor(UIColor::colorWithPatternImage(UIImage::imageNamed("media_toolbar_bgr_ios7.png")));
  auto back = UIButton::buttonWithType(UIButtonTypeCustom);
  back->setFrame(CGRectMake(0, 22, 80, 40));
  back->setImage(UIImage::imageNamed("media_goback.png"), UIControlStateNormal);
  back->addTarget([this](UIControl&, UIEvent*) { goBack(); }, UIControlEventTouchUpInside);
  topBar_->addSubview(back);
  titleLabel_ = std::make_shared<UILabel>(CGRectMake(80, 29, bounds.size.width - 160, 26));
  titleLabel_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  titleLabel_->setTextColor(UIColor::whiteColor());
  titleLabel_->setTextAlignment(NSTextAlignmentCenter);
  titleLabel_->setFont(getDefaultFontWithSize(16));
  titleLabel_->setBackgroundColor(UIColor::clearColor());
  titleLabel_->setText(site_->siteName);
  topBar_->addSubview(titleLabel_);
  listButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  listButton_->setFrame(CGRectMake(bounds.size.width - 60, 22, 50, 40));
  listButton_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin);
  listButton_->setImage(UIImage::imageNamed("mediaList_btn_gray.png"), UIControlStateNormal);
  // Stays off until `loadSucceeded` has episodes to list.
  listButton_->setEnabled(false);
  listButton_->addTarget([this](UIControl&, UIEvent*) { toggleList(); }, UIControlEventTouchUpInside);
  topBar_->addSubview(listButton_);
  view()->addSubview(topBar_);

  controlView_ = std::make_shared<MediaPlayerControlView>(
      CGRectMake(0, bounds.size.height - MediaPlayerControlView::kHeight, bounds.size.width, MediaPlayerControlView::kHeight),
      false);
  controlView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleTopMargin);
  controlView_->setBackgroundColor(UIColor::colorWithPatternImage(UIImage::imageNamed(MediaPlayerControlView::kBackgroundPattern)));
  controlView_->setDelegate(self());
  view()->addSubview(controlView_);
  buildList();
}

void AudioPlayerViewController::buildList() {
  const CGRect bounds = view()->bounds();
  const CGFloat height = bounds.size.height - kAudioTopBarHeight - MediaPlayerControlView::kHeight;
  listPanel_ = std::make_shared<UIView>(CGRectMake(0, kAudioTopBarHeight, bounds.size.width, height));
  listPanel_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  listPanel_->setBackgroundColor(UIColor::colorWithRGB255(0, 0, 0, 0.8));
  listPanel_->setHidden(true);
  listTable_ = std::make_shared<UITableView>(CGRectMake((bounds.size.width - kListWidth) / 2, 0, kListWidth, height),
                                             UITableViewStylePlain);
  listTable_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleRightMargin |
                                  UIViewAutoresizingFlexibleHeight);
  listTable_->setBackgroundColor(UIColor::clearColor());
  listTable_->setSeparatorStyle(UITableViewCellSeparatorStyleNone);
  listTable_->setShowsVerticalScrollIndicator(false);
  listTable_->setShowsHorizontalScrollIndicator(false);
  listTable_->setRowHeight(kRowHeight);
  listTable_->setDataSource(std::static_pointer_cast<UITableViewDataSource>(self()));
  listTable_->setDelegate(std::static_pointer_cast<UITableViewDelegate>(self()));
  listPanel_->addSubview(listTable_);
  // The pull views are subviews of the table and scroll with its rows. One sits just above the
  // first row, at y = -31; the other starts at the table's lower edge until `placePullUpView`
  // moves it below the rows. Both stay hidden until a drag begins.
  auto makePull = [this](CGFloat y, int32_t type) {
    auto pull = std::make_shared<MyTableRefreshView>(CGRectMake(0, y, kListWidth, kAudioPullViewHeight));
    pull->setDelegate(std::static_pointer_cast<MyTableRefreshViewDelegate>(self()));
    pull->setPullType(type);
    pull->setAutotriggerRefresh(false);
    pull->setShowLastUpdateTime(false);
    pull->activityView().setActivityIndicatorViewStyle(UIActivityIndicatorViewStyleWhite);
    pull->setHidden(true);
    listTable_->addSubview(pull);
    return pull;
  };
  pullDown_ = makePull(-kAudioPullViewHeight, PullRefreshView::kPullDown);
  pullUp_ = makePull(height, PullRefreshView::kPullUp);
  view()->addSubview(listPanel_);
}

// Each observer listens to this player alone and holds the screen weakly, so the notification
// center does not keep the screen alive. The tokens are kept because removing an observer takes
// its token.
void AudioPlayerViewController::observePlayer() {
  auto& center = NSNotificationCenter::defaultCenter();
  std::weak_ptr<AudioPlayerViewController> weak = self();
  auto on = [&](const char* name, std::function<void(AudioPlayerViewController&, const NSNotification&)> act) {
    observers_.push_back(center.addObserverForName(name, moviePlayer_.get(), [weak, act](const NSNotification& n) {
      if (auto screen = weak.lock()) act(*screen, n);
    }));
  };
  on(MPMovieDurationAvailableNotification, [](auto& s, auto&) { s.durationAvailable(); });
  on(MPMoviePlayerLoadStateDidChangeNotification, [](auto& s, auto&) { s.loadStateChanged(); });
  on(MPMoviePlayerPlaybackStateDidChangeNotification, [](auto& s, auto&) { s.playbackStateChanged(); });
  on(MPMoviePlayerPlaybackDidFinishNotification, [](auto& s, auto& n) { s.playbackFinished(n); });
}

void AudioPlayerViewController::viewWillAppear(bool animated) {
  UIViewController::viewWillAppear(animated);
  UIApplication::sharedApplication().setStatusBarStyle(UIStatusBarStyleLightContent);
  // Remote-control events go to the first responder, and `remoteControlReceivedWithEvent` depends
  // on them.
  becomeFirstResponder();
}

void AudioPlayerViewController::viewWillDisappear(bool animated) {
  UIViewController::viewWillDisappear(animated);
  UIApplication::sharedApplication().setStatusBarStyle(UIStatusBarStyleDefault);
}

// --- the play record ---

void AudioPlayerViewController::readPlayRecord() {
  fvVideoSqlite store;
  store.createFVVideoSqlite();
  store.createTablePlayList();
  // The record stays in the store while the player is open: closing replaces it,
  // so a player that never closes keeps the last resume point.
  if (!site_->siteUUID.empty() && store.EnumTableOfPlayListWithSeriesID(site_->siteUUID) && !store.arrayData.empty()) {
    // Negative stored values count as 0. The second is only noted here; `loadStateChanged` seeks
    // to it once the stream can play.
    currPlayIndex_ = std::max<int64_t>(store.arrayData.front()->m_current_play, 0);
    currentPlaytime_ = std::max<int64_t>(store.arrayData.front()->m_current_playtime, 0);
  }
  // Done with or without a record, since the first page to load is chosen here.
  pages_.startAt(currPlayIndex_);
}

// Writes nothing until an episode has been chosen, and nothing for a source without an id, because
// `readPlayRecord` finds the row by that id.
void AudioPlayerViewController::writePlayRecord() {
  if (!currVideoInfo_ || site_->siteUUID.empty()) return;
  recentPlayInfo entry;
  entry.m_video_id = currVideoInfo_->m_video_id;
  entry.m_video_name = currVideoInfo_->m_video_name;
  entry.m_key_speaker = currVideoInfo_->m_key_speaker;
  entry.m_subject = currVideoInfo_->m_subject;
  entry.m_cover_name = currVideoInfo_->m_cover_name;
  entry.m_video_file_name = currVideoInfo_->m_video_file_name;
  entry.m_remote_cover_url = currVideoInfo_->m_remote_cover_url;
  entry.m_m3u8_url = currVideoInfo_->m_m3u8_url;
  entry.m_current_playtime = static_cast<int32_t>(currentPlaytime_);
  entry.m_video_type = 0;
  entry.m_series_id = site_->siteUUID;
  entry.m_current_play = static_cast<int32_t>(currPlayIndex_);
  fvVideoSqlite store;
  store.createFVVideoSqlite();
  store.createTablePlayList();
  // Makes room before saving: when the table holds more than `kKeptRows` rows, the one with the
  // lowest row id goes first.
  if (store.countInTable(fvVideoSqlite::kPlayListTable) > MoviePlayerHistory::kKeptRows) store.DeleteTheRecordWithMinRowid();
  store.saveInforToPlayList(entry);
}

// --- loading pages ---

void AudioPlayerViewController::loadPage(int64_t page) {
  // The worker gets copies of the id and the page number and the reply holds the screen weakly, so
  // the screen may go away during the request and the reply is then dropped.
  std::weak_ptr<AudioPlayerViewController> weak = self();
  const std::string siteUUID = site_->siteUUID;
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::Default),
      [siteUUID, page] { return getScribeAudioItems(siteUUID, page); },
      [weak, page](auto reply) mutable {
        if (auto screen = weak.lock()) screen->pageArrived(page, std::move(reply));
      });
}

// Ends in `loadSucceeded` or `loadFailed`, which both lower `isLoadingData_`. The exceptions are a
// screen that is closing and the restart at page 1, which sends another request and so leaves the
// flag up.
void AudioPlayerViewController::pageArrived(int64_t page, std::optional<Page> reply) {
  if (quitDataNetWork_) return;
  if (reply && pages_.totalPages == 0) pages_.totalPages = reply->pageCount;
  if (!reply || reply->episodes.empty()) {
    // A resume point past the end of a source that became shorter: start again at
    // its first page.
    if (pages_.episodes().empty() && page > 1 && reply) {
      // Meant for an answer without episodes, not for a failed request. If the record points to
      // page 4 and the source now has two pages, this runs once and asks for page 1; the test
      // `page > 1` keeps an empty first page from being requested over and over.
      currPlayIndex_ = 0;
      currentPlaytime_ = 0;
      pages_.restartAtPage(1);
      loadPage(1);
      return;
    }
    loadFailed();
    return;
  }
  pages_.merge(page, std::move(reply->episodes));
  loadSucceeded();
}

void AudioPlayerViewController::placePullUpView() {
  if (!pullUp_) return;
  // Takes the larger height. With 120 points of rows in a table 190 high the view goes to y = 190,
  // just out of sight; with 900 points of rows it goes to y = 900, right after the last one.
  const CGFloat y = std::max(listTable_->contentSize().height, listTable_->bounds().size.height);
  pullUp_->setFrame(CGRectMake(0, y, kListWidth, kAudioPullViewHeight));
}

// Retiring is final: nothing makes the view again, and a null pointer stands for having no more to
// pull for on that side. This holds for `pullUp_` too, so both are tested before each use.
void AudioPlayerViewController::retirePullDown() {
  if (!pullDown_) return;
  pullDown_->setHidden(true);
  pullDown_->removeFromSuperview();
  pullDown_.reset();
}

void AudioPlayerViewController::retirePullUp() {
  if (!pullUp_) return;
  pullUp_->setHidden(true);
  pullUp_->removeFromSuperview();
  pullUp_.reset();
}

// Runs after each page that brought episodes, and the order counts. The table reloads first,
// because the place of the pull-up view and the row to scroll to depend on the new rows. Pull
// views with nothing left to load are then retired, and playback comes last: the episode that
// waited for this page or, the first time, the stored one.
void AudioPlayerViewController::loadSucceeded() {
  listButton_->setEnabled(true);
  listTable_->reloadData();
  placePullUpView();
  if (pullDown_) pullDown_->refreshScrollViewDataSourceDidFinishedLoading(*listTable_);
  if (pullUp_) pullUp_->refreshScrollViewDataSourceDidFinishedLoading(*listTable_);
  if (hasInitPlayer_ && pages_.isGetPrePage) {
    pages_.isGetPrePage = false;
    // `minVisibleRow_` was the top row when the pull began. The rows of one page and four more are
    // added to it, and the result is held between row 0 and the last row, so the table is not
    // asked for a row it lacks.
    const int64_t row = std::min(minVisibleRow_ + AudioEpisodePages::kPageSize / AudioEpisodePages::kItemsPerRow + 4,
                                 pages_.rowCount() - 1);
    // The rows of the page put in front push the ones the user looked at down by a page.
    listTable_->scrollToRowAtIndexPath(NSIndexPath::indexPathForRow(std::max<int64_t>(row, 0), 0),
                                       UITableViewScrollPositionTop, false);
  }
  isLoadingData_ = false;
  // The loaded range has reached the source's first page, so there is nothing above it to pull
  // for; the next line does the same at the other end.
  if (pages_.startPage == 1) retirePullDown();
  if (pages_.totalPages > 1 && pages_.totalPages == pages_.endPage) retirePullUp();
  if (pages_.allLoaded()) {
    hasLoadAllData_ = true;
    retirePullDown();
    retirePullUp();
    // A site without a count gets one as soon as all its episodes are loaded, and the stored
    // collection is updated to match. A count that is already there stays.
    if (site_->siteChildCount == 0) {
      site_->siteChildCount = static_cast<int64_t>(pages_.episodes().size());
      rssSqlite().updateSiteChildCountInTableCollections(*site_);
    }
  }
  if (pendingPlayIndex_ && pages_.isLoaded(*pendingPlayIndex_)) {
    // `playIndex` left this index when it asked for the page. It is cleared before the call, or
    // the next page to load would jump back to the same episode.
    const int64_t index = *pendingPlayIndex_;
    pendingPlayIndex_.reset();
    playIndex(index);
    return;
  }
  if (!hasInitPlayer_) {
    // A stored episode the source no longer has: the first loaded one.
    if (!pages_.isLoaded(currPlayIndex_)) {
      // `pageArrived` lets only pages with episodes through, so there is a first one. The stored
      // second belonged to the episode that is gone and is dropped with it.
      currPlayIndex_ = pages_.episodes().front()->index;
      currentPlaytime_ = 0;
    }
    currVideoInfo_ = pages_.videoInfoOfIndex(currPlayIndex_);
    showSpinner(true);
    autoPlayNext_ = false;
    // One tick a second moves the slider and the times. The weak capture matters because a
    // scheduled timer is held by the run loop and would otherwise keep the screen alive.
    if (!timer_) {
      std::weak_ptr<AudioPlayerViewController> weak = self();
      timer_ = NSTimer::scheduledTimerWithTimeInterval(1.0, true, [weak](NSTimer&) {
        if (auto screen = weak.lock()) screen->refreshControlView();
      });
    }
    playCurrentAddress();
    // From here on `worksToDoBeforeGoback` takes the resume point from the player instead of
    // keeping the stored one, and later pages no longer start playback by themselves.
    hasInitPlayer_ = true;
    pages_.isGetPrePage = false;
    scrollToRowOf(currPlayIndex_, UITableViewScrollPositionMiddle);
  }
}

// Keeps the pages already loaded, so another pull can ask for the same page again. The episode
// that waited for the page is given up, and the message appears only when there are no episodes to
// show at all.
void AudioPlayerViewController::loadFailed() {
  isLoadingData_ = false;
  placePullUpView();
  if (pullDown_) pullDown_->refreshScrollViewDataSourceDidFinishedLoading(*listTable_);
  if (pullUp_) pullUp_->refreshScrollViewDataSourceDidFinishedLoading(*listTable_);
  pendingPlayIndex_.reset();
  if (pages_.episodes().empty()) {
    showSpinner(false);
    UIAlertView::create("", kListFailedMessage, {}, "OK")->show();
  }
}

// Nothing comes before page 1. The other pull view is hidden while the request runs, and the top
// visible row is noted so that `loadSucceeded` can bring it back after rows have been put in front
// of it.
void AudioPlayerViewController::refreshTableHeaderDidTriggerPullDownRefresh(PullRefreshView&) {
  if (isLoadingData_ || pages_.startPage <= 1) return;
  isLoadingData_ = true;
  if (pullUp_) pullUp_->setHidden(true);
  const auto visible = listTable_->indexPathsForVisibleRows();
  minVisibleRow_ = visible.empty() ? 0 : visible.front().row;
  loadPage(pages_.startPage - 1);
}

void AudioPlayerViewController::refreshTableHeaderDidTriggerPullUpRefresh(PullRefreshView&) {
  if (isLoadingData_) return;
  isLoadingData_ = true;
  if (pullDown_) pullDown_->setHidden(true);
  const auto visible = listTable_->indexPathsForVisibleRows();
  minVisibleRow_ = visible.empty() ? 0 : visible.front().row;
  // Asks for the page after the loaded range; once the range reaches the last page,
  // `loadSucceeded` retires the view that triggers this.
  loadPage(pages_.endPage + 1);
}

std::optional<double> AudioPlayerViewController::refreshTableHeaderDataSourceLastUpdated(PullRefreshView&) {
  return Clock::nowSeconds();
}

void AudioPlayerViewController::scrollViewWillBeginDragging(UIScrollView&) {
  if (hasLoadAllData_) return;
  // With both views present and one of them out, nothing changes: during a load the refresh
  // callback has hidden the other one, and a new drag must not bring it back. When only one view
  // is left, it is simply shown again.
  const bool oneShown = (pullDown_ && !pullDown_->isHidden()) || (pullUp_ && !pullUp_->isHidden());
  if (pullDown_ && pullUp_ && oneShown) return;
  if (pullDown_) pullDown_->setHidden(false);
  if (pullUp_) pullUp_->setHidden(false);
}

void AudioPlayerViewController::scrollViewDidScroll(UIScrollView& scrollView) {
  if (hasLoadAllData_) return;
  // The offset decides which view follows the finger: -20 is a pull above the top and goes to
  // `pullDown_`, 20 goes to `pullUp_`. The chosen one may be retired already, hence the test.
  auto& pull = scrollView.contentOffset().y <= 0 ? pullDown_ : pullUp_;
  if (pull) pull->refreshScrollViewDidScroll(scrollView);
}

void AudioPlayerViewController::scrollViewDidEndDragging(UIScrollView& scrollView, bool) {
  if (hasLoadAllData_) return;
  auto& pull = scrollView.contentOffset().y <= 0 ? pullDown_ : pullUp_;
  if (pull) pull->refreshScrollViewDidEndDragging(scrollView);
}

void AudioPlayerViewController::scrollViewDidEndDecelerating(UIScrollView&) {
  // During a load the view stays in sight, so the user can see that a page is on its way.
  if (hasLoadAllData_ || isLoadingData_) return;
  if (pullDown_) pullDown_->setHidden(true);
  if (pullUp_) pullUp_->setHidden(true);
}

// --- playing ---

void AudioPlayerViewController::playCurrentAddress() {
  if (!currVideoInfo_) return;
  const std::string url = Strings::escapeUrl(currVideoInfo_->m_m3u8_url);
  VAVirOdezEd().logEventWithAppid("youshengduwu", "playAudio", "在线播放音频",
                                  Json{{"seriesId", currVideoInfo_->m_series_id}, {"audioId", currVideoInfo_->m_video_id}});
  // The old item is stopped before the address changes. Callers set `autoPlayNext_` to false
  // first, because a finish notification for the old item would otherwise start yet another
  // episode; it comes back on when the player reports that it is playing.
  moviePlayer_->stop();
  moviePlayer_->setContentURL(url);
  moviePlayer_->prepareToPlay();
  moviePlayer_->play();
  publishNowPlaying();
}

// Shows the source's name as the title and the episode as the album, so index 4 gives the album
// 第5集. Without a chosen episode the artist is empty.
void AudioPlayerViewController::publishNowPlaying() {
  auto& center = MPNowPlayingInfoCenter::defaultCenter();
  center.setNowPlayingInfo(Json());
  center.setNowPlayingInfo(Json{{MPMediaItemPropertyTitle, site_->siteName},
                                {MPMediaItemPropertyAlbumTitle, audioEpisodeTitle(currPlayIndex_)},
                                {MPMediaItemPropertyArtist, currVideoInfo_ ? currVideoInfo_->m_key_speaker : ""}});
}

// Asks for running time only in the background, where the app could be suspended between two
// episodes. The new task begins before the old one ends, which leaves no gap, and a refused
// request leaves the old task in place. `loadStateChanged` ends the task when the next stream can
// play.
void AudioPlayerViewController::beginBackGroundTask() {
  auto& app = UIApplication::sharedApplication();
  if (app.applicationState() != UIApplicationStateBackground) return;
  // No expiry handler: the platform ends a task that runs out.
  const UIBackgroundTaskIdentifier task = app.beginBackgroundTaskWithExpirationHandler(nullptr);
  if (task == UIBackgroundTaskInvalid) return;
  endBackGroundTask();
  oldTaskID_ = task;
}

// Forgetting the id makes a second call do nothing, so the load state, closing and the destructor
// can each call this without knowing of the others.
void AudioPlayerViewController::endBackGroundTask() {
  if (oldTaskID_ == UIBackgroundTaskInvalid) return;
  UIApplication::sharedApplication().endBackgroundTask(oldTaskID_);
  oldTaskID_ = UIBackgroundTaskInvalid;
}

void AudioPlayerViewController::showSpinner(bool shown) {
  spinner_->setHidden(!shown);
  if (shown)
    spinner_->startAnimating();
  else
    spinner_->stopAnimating();
}

void AudioPlayerViewController::durationAvailable() {
  // Replaces the placeholder maximum, and from then on `progressChanging` has a total to show.
  controlView_->progressSlider()->setMaximumValue(static_cast<float>(moviePlayer_->duration()));
}

void AudioPlayerViewController::loadStateChanged() {
  if (moviePlayer_->loadState() != MPMovieLoadStatePlayable) return;
  endBackGroundTask();
  // The seek waits for the stream to become playable. With a stored second of 754 the first stream
  // jumps to 754; the flag then goes down, so episodes loaded later begin at their start.
  if (firstStepInPlayingStatus_ && currentPlaytime_ > 0) moviePlayer_->setCurrentPlaybackTime(static_cast<double>(currentPlaytime_));
  firstStepInPlayingStatus_ = false;
}

// The playing state is the one place besides `viewDidLoad` that turns `autoPlayNext_` on, so an
// end leads to the next episode only after playback has really begun. Seeking shows the spinner
// until playing is reported again.
void AudioPlayerViewController::playbackStateChanged() {
  switch (moviePlayer_->playbackState()) {
    case MPMoviePlaybackStatePlaying:
      autoPlayNext_ = true;
      showSpinner(false);
      break;
    case MPMoviePlaybackStateSeekingForward:
    case MPMoviePlaybackStateSeekingBackward:
      showSpinner(true);
      break;
    default:
      break;
  }
}

void AudioPlayerViewController::playbackFinished(const NSNotification& notification) {
  std::weak_ptr<AudioPlayerViewController> weak = self();
  switch (MPMoviePlayerController::reasonOfFinishNotification(notification)) {
    case MPMovieFinishReasonPlaybackEnded:
      // An end reported while a start, a pause or closing is under way does not count as the end
      // of an episode.
      if (!autoPlayNext_) return;
      // Requested before the block is queued, since in the background the app could be suspended
      // before the next stream is ready.
      beginBackGroundTask();
      // Queued rather than called, so the player gets its new address after this notification has
      // been delivered.
      DispatchQueue::main().async([weak] {
        if (auto screen = weak.lock()) screen->playNextAudioFile();
      });
      break;
    case MPMovieFinishReasonPlaybackError: {
      // An error ends the run of episodes. In the background it stays silent; otherwise the alert
      // is queued, and the block checks the screen again because it may have closed in the
      // meantime.
      autoPlayNext_ = false;
      if (UIApplication::sharedApplication().applicationState() == UIApplicationStateBackground) return;
      const auto error = MPMoviePlayerController::errorOfFinishNotification(notification);
      const std::string description = error ? error->localizedDescription : "";
      DispatchQueue::main().async([weak, description] {
        auto screen = weak.lock();
        if (!screen || screen->quitDataNetWork_) return;
        screen->showSpinner(false);
        UIAlertView::create("", description, {}, "OK")->show();
      });
      break;
    }
    case MPMovieFinishReasonUserExited:
      break;
  }
}

std::string AudioPlayerViewController::formatTimeOfSeconds(int64_t seconds) {
  return MoviePlayerViewController::formatTimeOfSeconds(seconds);
}

void AudioPlayerViewController::showTimes(int64_t elapsed, int64_t total) {
  controlView_->currTimeLable()->setText(formatTimeOfSeconds(elapsed));
  controlView_->maxTimeLable()->setText(formatTimeOfSeconds(total));
}

void AudioPlayerViewController::setPlayImage(const char* image) {
  controlView_->playButton()->setImage(UIImage::imageNamed(image), UIControlStateNormal);
}

// Called by the timer and idle unless something is playing. The position is cut to whole seconds,
// so 65.8 puts the slider at 65. The labels change only from second 1 up to the slider's maximum,
// so the elapsed time never reads higher than the total.
void AudioPlayerViewController::refreshControlView() {
  if (moviePlayer_->playbackState() != MPMoviePlaybackStatePlaying) return;
  const auto t = static_cast<int64_t>(moviePlayer_->currentPlaybackTime());
  auto& slider = *controlView_->progressSlider();
  slider.setValue(static_cast<float>(t));
  const auto maximum = static_cast<int64_t>(slider.maximumValue());
  if (t > 0 && t <= maximum) showTimes(t, maximum);
}

// Decides by the state the player reports. `autoPlayNext_` goes down first and returns once
// playing is reported. A paused player just goes on, while a stopped one has its address loaded
// again, which is why only that case shows the spinner.
void AudioPlayerViewController::goPlayOrPause() {
  autoPlayNext_ = false;
  switch (moviePlayer_->playbackState()) {
    case MPMoviePlaybackStatePlaying:
      moviePlayer_->pause();
      playOverlay_->setHidden(false);
      setPlayImage(MediaPlayerControlView::kPlayImage);
      break;
    case MPMoviePlaybackStatePaused:
      moviePlayer_->play();
      playOverlay_->setHidden(true);
      setPlayImage(MediaPlayerControlView::kPauseImage);
      break;
    case MPMoviePlaybackStateStopped:
      playOverlay_->setHidden(true);
      showSpinner(true);
      playCurrentAddress();
      setPlayImage(MediaPlayerControlView::kPauseImage);
      break;
    default:
      break;
  }
}

// Changes the labels and leaves playback where it is; `progressChanged` does the seek. While the
// maximum is still the placeholder, there is no total to show.
void AudioPlayerViewController::progressChanging() {
  const auto& slider = *controlView_->progressSlider();
  if (static_cast<int64_t>(slider.maximumValue()) == static_cast<int64_t>(kAudioUnknownMaximum)) return;
  showTimes(static_cast<int64_t>(slider.value()), static_cast<int64_t>(slider.maximumValue()));
}

void AudioPlayerViewController::progressChanged() {
  const float value = controlView_->progressSlider()->value();
  if (value > 0) moviePlayer_->setCurrentPlaybackTime(value);
}

void AudioPlayerViewController::remoteControlReceivedWithEvent(UIEvent* event) {
  if (!event || event->type() != UIEventTypeRemoteControl) return;
  // Comes before the command, because each command may have to load a stream, and a step to
  // another track even a page, while the app is in the background.
  beginBackGroundTask();
  switch (event->subtype()) {
    case UIEventSubtypeRemoteControlPlay:
    case UIEventSubtypeRemoteControlPause:
    case UIEventSubtypeRemoteControlTogglePlayPause:
      // Play, pause and toggle share this path, as `goPlayOrPause` picks the action from the
      // player's state.
      goPlayOrPause();
      break;
    case UIEventSubtypeRemoteControlNextTrack:
      playNextAudioFile();
      break;
    case UIEventSubtypeRemoteControlPreviousTrack:
      playPreviousAudioFile();
      break;
    default:
      break;
  }
}

// --- the list ---

void AudioPlayerViewController::toggleList() {
  const bool show = listPanel_->isHidden();
  listPanel_->setHidden(!show);
  listButton_->setImage(UIImage::imageNamed(show ? "mediaList_btn_normal.png" : "mediaList_btn_gray.png"),
                        UIControlStateNormal);
  // Scrolls only on opening, since the current episode may have changed while the panel was
  // hidden.
  if (show) scrollToRowOf(currPlayIndex_, UITableViewScrollPositionMiddle);
}

// Does nothing for an index outside the loaded rows, so callers need not check that the episode is
// in the list.
void AudioPlayerViewController::scrollToRowOf(int64_t index, UITableViewScrollPosition position) {
  const int64_t row = pages_.rowOf(index);
  if (row < 0 || row >= pages_.rowCount()) return;
  listTable_->scrollToRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0), position, false);
}

// The table returns a cell only for a row on screen. For other rows the result is null, which
// `setItemLook` accepts.
std::shared_ptr<UIButton> AudioPlayerViewController::itemOfIndex(int64_t index) const {
  auto* cell = dynamic_cast<mediaTableCell*>(listTable_->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(pages_.rowOf(index), 0)));
  if (!cell) return nullptr;
  const std::shared_ptr<UIButton>* items[] = {&cell->cellItemFirst(), &cell->cellItemSecond(), &cell->cellItemThird(),
                                              &cell->cellItemFourth()};
  return *items[pages_.itemOf(index)];
}

// Each branch undoes what the other sets, because a button that is reused still wears its former
// look.
void AudioPlayerViewController::setItemLook(const std::shared_ptr<UIButton>& item, bool current) {
  if (!item) return;
  item->layer().setCornerRadius(1.5);
  if (current) {
    item->layer().setBorderWidth(2);
    item->layer().setBorderColor(kAudioCurrentBlue);
    item->setBackgroundColor(UIColor::clearColor());
    item->setTitleColor(kAudioCurrentBlue, UIControlStateNormal);
  } else {
    item->layer().setBorderWidth(0);
    item->setBackgroundColor(UIColor::colorWithRGB255(50, 50, 50));
    item->setTitleColor(UIColor::whiteColor(), UIControlStateNormal);
  }
}

int64_t AudioPlayerViewController::numberOfRowsInSection(UITableView&, int64_t) { return pages_.rowCount(); }

std::shared_ptr<UITableViewCell> AudioPlayerViewController::cellForRowAtIndexPath(UITableView& table,
                                                                                  const NSIndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<mediaTableCell>(table.dequeueReusableCellWithIdentifier(kEpisodeRowIdentifier));
  if (!cell) {
    cell = std::make_shared<mediaTableCell>(UITableViewCellStyleDefault, kEpisodeRowIdentifier, mediaTableCell::kAudioMedia);
    cell->setBackgroundColor(UIColor::clearColor());
  }
  cell->setCellType(mediaTableCell::kEpisodeRow);
  cell->setCellMediaType(mediaTableCell::kAudioMedia);
  cell->setDelegate(std::static_pointer_cast<mediaTableCellDelegate>(self()));
  // A tap comes back with this path, and `didSelectedCellItemAtIndex` works out the episode from
  // it; a reused cell with its old path would play the wrong one.
  cell->setIndexPath(indexPath);
  const std::shared_ptr<UIButton>* items[] = {&cell->cellItemFirst(), &cell->cellItemSecond(), &cell->cellItemThird(),
                                              &cell->cellItemFourth()};
  for (int64_t k = 0; k < AudioEpisodePages::kItemsPerRow; ++k) {
    const int64_t index = pages_.indexAt(indexPath.row, k);
    const auto& item = *items[k];
    item->setTitle(audioEpisodeTitle(index), UIControlStateNormal);
    // Hides the unused places of the last row. If the row's indexes run from 8 to 11 and
    // `maxPlayIndex` is 10, the buttons for 10 and 11 are hidden. The first button of a row is
    // always shown.
    item->setHidden(k > 0 && index >= pages_.maxPlayIndex());
  }
  return cell;
}

// Marks the current episode as its row comes on screen, for buttons move from one episode to
// another as cells are reused. If the remembered button now stands for a different episode it is
// forgotten; otherwise the next change of episode would repaint a button that is no longer the
// marked one.
void AudioPlayerViewController::willDisplayCell(UITableView&, UITableViewCell& cell, const NSIndexPath& indexPath) {
  auto* row = dynamic_cast<mediaTableCell*>(&cell);
  if (!row) return;
  const std::shared_ptr<UIButton>* items[] = {&row->cellItemFirst(), &row->cellItemSecond(), &row->cellItemThird(),
                                              &row->cellItemFourth()};
  for (int64_t k = 0; k < AudioEpisodePages::kItemsPerRow; ++k) {
    const auto& item = *items[k];
    const bool current = pages_.indexAt(indexPath.row, k) == currPlayIndex_;
    if (current) {
      currCellItem_ = item;
    } else if (currCellItem_.lock() == item) {
      currCellItem_.reset();
    }
    setItemLook(item, current);
  }
}

void AudioPlayerViewController::didSelectedCellItemAtIndex(const NSIndexPath& indexPath, int32_t, long indexNum) {
  const int64_t index = pages_.indexAt(indexPath.row, indexNum);
  // Leaves the current episode playing when it is tapped again, and ignores an index that has no
  // loaded episode behind it.
  if (index == currPlayIndex_ || !pages_.isLoaded(index)) return;
  // The mark moves straight from the old button to the new one, without reloading the table. The
  // old button may be gone by now, in which case the weak pointer gives null and nothing is
  // painted.
  setItemLook(currCellItem_.lock(), false);
  currCellItem_ = itemOfIndex(index);
  setItemLook(currCellItem_.lock(), true);
  currVideoInfo_ = pages_.videoInfoOfIndex(index);
  autoPlayNext_ = false;
  currPlayIndex_ = index;
  // The stored second belongs to the episode the screen opened with, so `loadStateChanged` must
  // not seek to it in the one chosen here.
  firstStepInPlayingStatus_ = false;
  controlView_->progressSlider()->setValue(0);
  controlView_->currTimeLable()->setText("00:00");
  controlView_->maxTimeLable()->setText("00:00");
  setPlayImage(MediaPlayerControlView::kPauseImage);
  showSpinner(true);
  playCurrentAddress();
  playOverlay_->setHidden(true);
}

// The next index may lie beyond the loaded pages; `playIndex` then loads its page first.
void AudioPlayerViewController::playNextAudioFile() { playIndex(pages_.nextIndex(currPlayIndex_)); }

void AudioPlayerViewController::playPreviousAudioFile() {
  playIndex(AudioEpisodePages::previousIndex(currPlayIndex_));
}

void AudioPlayerViewController::playIndex(int64_t index) {
  if (quitDataNetWork_ || pages_.episodes().empty()) return;
  if (!pages_.isLoaded(index)) {
    // Its page first: next to the loaded range it joins it, else the list starts
    // again at that page.
    if (isLoadingData_) return;
    const int64_t page = AudioEpisodePages::pageOfIndex(index);
    // With pages 2 and 3 loaded, page 1 or 4 joins the range. Page 7 would leave a hole, so the
    // list is restarted there and no longer counts as complete.
    if (page != pages_.startPage - 1 && page != pages_.endPage + 1) {
      pages_.restartAtPage(page);
      hasLoadAllData_ = false;
      listTable_->reloadData();
    }
    // Kept for `loadSucceeded`, which calls back here once the page is in; a failed load drops it.
    pendingPlayIndex_ = index;
    isLoadingData_ = true;
    showSpinner(true);
    loadPage(page);
    return;
  }
  setItemLook(currCellItem_.lock(), false);
  currCellItem_.reset();
  const int64_t row = pages_.rowOf(index);
  // Only a row on screen has a button to mark. For the others `willDisplayCell` does it when the
  // row appears.
  for (const auto& visible : listTable_->indexPathsForVisibleRows()) {
    if (visible.row != row) continue;
    currCellItem_ = itemOfIndex(index);
    setItemLook(currCellItem_.lock(), true);
  }
  // `UITableViewScrollPositionNone` moves the list no further than needed to bring the row into
  // view.
  scrollToRowOf(index, UITableViewScrollPositionNone);
  currVideoInfo_ = pages_.videoInfoOfIndex(index);
  showSpinner(true);
  autoPlayNext_ = false;
  currPlayIndex_ = index;
  playCurrentAddress();
}

// --- leaving ---

void AudioPlayerViewController::goBack() {
  // The sound stops and the record is written before the screen starts to leave.
  worksToDoBeforeGoback();
  dismissViewControllerAnimated(true);
}

void AudioPlayerViewController::worksToDoBeforeGoback() {
  // A second call would read the position of a player that has already been stopped and store
  // that.
  if (closed_) return;
  closed_ = true;
  UIApplication::sharedApplication().setStatusBarStyle(UIStatusBarStyleDefault);
  // Raised early, so page replies and queued blocks that arrive from now on find it and do
  // nothing.
  quitDataNetWork_ = true;
  if (moviePlayer_) {
    // Read before `stop`, while the player still has its position. If no episode was ever started,
    // or the time is negative, the stored second is kept.
    const auto t = static_cast<int64_t>(moviePlayer_->currentPlaybackTime());
    if (hasInitPlayer_ && t >= 0) currentPlaytime_ = t;
  }
  // Goes down before `stop`, since the observers are still in place and an end reported now would
  // start the next episode.
  autoPlayNext_ = false;
  if (moviePlayer_) {
    moviePlayer_->view()->removeFromSuperview();
    moviePlayer_->stop();
  }
  for (auto token : observers_) NSNotificationCenter::defaultCenter().removeObserver(token);
  observers_.clear();
  if (timer_) timer_->invalidate();
  timer_.reset();
  endBackGroundTask();
  // Comes after the position has been taken, because the record stores `currentPlaytime_`.
  writePlayRecord();
}
