// The video player's course mode: progress reports to chapter study, the retry
// alert and the captcha page; the in-video quizzes and the subtitles; the line,
// definition and speed lists.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/academic/records/videoInfo.h"
#include "app/player/screen/TestPageJudgmentView.h"
#include "app/player/screen/TestPageMultipleSelectingView.h"
#include "app/player/screen/TestPageSingleSelectingView.h"
#include "app/course/pages/verificationInfo.h"
#include "app/course/play/MoviePlayTimeInfo.h"
#include "app/course/records/VerificationModel.h"
#include "app/course/service/CourseApi.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/player/rows/CdnVideoTableViewCell.h"
#include "app/player/screen/MoviePlayerViewController.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/AppHome.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Format.h"
#include "platform/core/JsonValues.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/NSTimer.h"
#include "platform/core/SafePath.h"
#include "platform/core/Strings.h"
#include "platform/media/player/MPMoviePlayerController.h"
#include "platform/media/player/SRTSubtitleOverlay.h"
#include "platform/net/HttpDownload.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"

namespace {

constexpr CGFloat kCourseButtonWidth = 70;
constexpr CGFloat kCourseButtonHeight = 26;
constexpr CGFloat kCourseButtonGap = 10;
constexpr double kCourseCaptchaDelay = 1.0;
constexpr double kCourseSubtitleTimeout = 20;
// A refresh may miss a second when the clock stutters; wider jumps are seeks.
constexpr int64_t kCourseQuizWindow = 3;

std::string courseText(const Json& value) { return JsonValues::text(value).value_or(""); }

bool courseFileHasText(const std::string& path) {
  std::error_code ec;
  return !path.empty() && std::filesystem::is_regular_file(path, ec) && std::filesystem::file_size(path, ec) > 0 && !ec;
}

bool courseFileIsUtf8(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return !text.empty() && Strings::isValidUtf8(text);
}

}  // namespace

// --- reports, the retry alert and the captcha page ---

int64_t MoviePlayerViewController::coursePlaybackSeconds() const {
  return moviePlayer_ ? static_cast<int64_t>(moviePlayer_->currentPlaybackTime()) : 0;
}

void MoviePlayerViewController::observeCourseNotifications() {
  auto& center = NSNotificationCenter::defaultCenter();
  std::weak_ptr<MoviePlayerViewController> weak = self();
  const auto on = [&](const char* name, std::function<void(MoviePlayerViewController&, const NSNotification&)> act) {
    observers_.push_back(center.addObserverForName(name, nullptr, [weak, act](const NSNotification& n) {
      // Chapter study posts from its report threads: the screen work runs here.
      DispatchQueue::main().async([weak, act, n] {
        if (auto screen = weak.lock()) act(*screen, n);
      });
    }));
  };
  on(CourseVideoNotifications::kVerifyCodePresent, [](auto& s, const NSNotification& n) {
    if (const Json* demand = DictionaryValues::member(n.userInfo, "verifyCodeData")) s.verifyCodeShow(*demand);
  });
  on(CourseVideoNotifications::kShowSubmitFailedAlert,
     [](auto& s, const NSNotification& n) { s.showSubmitFailedAlertView(n.userInfo); });
  on(CourseVideoNotifications::kSubmitAgainResult,
     [](auto& s, const NSNotification& n) { s.submitAgainFailedOrSuccess(!n.userInfo.is_null()); });
}

void MoviePlayerViewController::progressStartChange() {
  startChangeProgressValue_ = static_cast<int64_t>(controlView_->progressSlider()->value());
}

void MoviePlayerViewController::postNotificationWithDragType(int kind) {
  if (!courseMode()) return;
  std::string currentTime = stringWithFormat("%d", static_cast<int>(moviePlayer_->currentPlaybackTime()));
  if (kind == CourseVideoNotifications::kSeek) {
    const auto value = static_cast<int64_t>(controlView_->progressSlider()->value());
    if (value <= 0 || value > havePlayTime_) return;
    currentTime = stringWithFormat("%ld-%ld", startChangeProgressValue_, value);
  }
  Json report = {{"currentTime", currentTime}, {"isDrag", kind}, {"submitAgain", false}};
  if (!request_.course.submitInfo.is_null()) report["videoSubmitInfo"] = request_.course.submitInfo;
  NSNotificationCenter::defaultCenter().postNotificationName(CourseVideoNotifications::kSubmitProgress, nullptr,
                                                             report);
}

void MoviePlayerViewController::showSubmitFailedAlertView(const Json& report) {
  againSubmitInfo_ = report;  // the latest failed report is the one sent again
  if (moviePlayer_->playbackState() == MPMoviePlaybackStatePlaying) playerPauseOrPlay(false);
  if (submitAlert_) return;
  submitAlert_ = UIAlertView::create("", kSubmitFailedMessage, std::static_pointer_cast<UIAlertViewDelegate>(self()),
                                     std::string(kCancelTitle), {kRetryTitle});
  submitAlert_->show();
}

void MoviePlayerViewController::clickedButtonAtIndex(UIAlertView& alert, long buttonIndex) {
  if (&alert != submitAlert_.get()) return;
  submitAlert_.reset();
  if (buttonIndex == 0) {
    autoPlayNext_ = false;
    goBack();
    return;
  }
  bufferingSpinner_->setHidden(false);
  bufferingSpinner_->startAnimating();
  NSNotificationCenter::defaultCenter().postNotificationName(CourseVideoNotifications::kSubmitProgress, nullptr,
                                                             againSubmitInfo_);
}

void MoviePlayerViewController::submitAgainFailedOrSuccess(bool hasResult) {
  bufferingSpinner_->stopAnimating();
  bufferingSpinner_->setHidden(true);
  // The outcome itself is not examined: a failed resend plays on as well.
  if (hasResult && moviePlayer_->playbackState() == MPMoviePlaybackStatePaused) playerPauseOrPlay(true);
}

void MoviePlayerViewController::verifyCodeShow(const Json& demand) {
  playerPauseOrPlay(false);
  presentCaptcha(demand, false, false);
}

void MoviePlayerViewController::presentCaptcha(const Json& demand, bool withDelegate, bool fromQuizData) {
  if (UIViewController* shown = presentedViewController()) {
    if (ScreenMakers::nameOf(*shown) == "VerificationCodeViewController") return;
  }
  Json arguments = Json::object();
  for (const char* key : {"verify_png_path", "unlock_form_path", "unlock_form_ucodename"})
    arguments[key] = demand.is_object() ? demand.value(key, "") : "";
  auto page = ScreenMakers::make("VerificationCodeViewController", arguments);
  if (withDelegate) {
    if (auto* captcha = dynamic_cast<VerificationCodePage*>(page.get()))
      captcha->setGoBackDelegate(std::static_pointer_cast<VerificationCodeGoBackDelegate>(self()));
  }
  std::weak_ptr<MoviePlayerViewController> weak = self();
  DispatchQueue::main().asyncAfter(kCourseCaptchaDelay, [weak, page, fromQuizData] {
    auto screen = weak.lock();
    if (!screen || screen->presentedViewController() || screen->quitDataNetWork_) return;
    verificationInfo::sharedVerificationInfo().setHidden(true);
    screen->presentViewController(page, true, [weak, fromQuizData] {
      if (auto living = weak.lock(); living && fromQuizData) living->testPageVerAppear_ = true;
    });
    // Set at once as well, so the page's close always knows where it came from.
    if (fromQuizData) screen->testPageVerAppear_ = true;
  });
}

void MoviePlayerViewController::processVerify() {
  loadingView_->setHidden(false);
  if (testPageVerAppear_) {
    testPageVerAppear_ = false;
    loadSubTitlesData();
    return;
  }
  continueListStep();
}

void MoviePlayerViewController::continueListStep() {
  if (request_.hasGetVideoListAlready) {
    playVideoAndSetBtnState();
  } else {
    getDataInfo();
  }
}

// --- quizzes and subtitles ---

void MoviePlayerViewController::loadTestPageData() {
  std::weak_ptr<MoviePlayerViewController> weak = self();
  const std::string url = request_.course.testPageURL;
  using Quizzes = std::vector<std::pair<std::string, TestDataModel>>;
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High),
      [url] {
        auto answer = CourseApi::getTestPageInfo(url);
        std::vector<std::pair<std::string, TestDataModel>> quizzes;
        Json demand;
        if (auto* list = std::get_if<Json>(&answer)) {
          for (size_t i = 0; i < list->size(); ++i) {
            const Json& element = (*list)[i];
            if (!element.is_object()) continue;
            const Json* start = DictionaryValues::member(element, "startTime");
            quizzes.emplace_back(stringWithFormat("%@", start ? courseText(*start) : std::string()),
                                 TestDataModel::fromItem(element, static_cast<int64_t>(i) + 1));
          }
        } else if (auto* captcha = std::get_if<CaptchaDemand>(&answer); captcha && *captcha) {
          demand = {{"verify_png_path", (*captcha)->verify_png_path},
                    {"unlock_form_path", (*captcha)->unlock_form_path},
                    {"unlock_form_ucodename", (*captcha)->unlock_form_ucodename}};
        }
        return std::make_pair(std::move(quizzes), std::move(demand));
      },
      [weak](std::pair<Quizzes, Json> loaded) {
        const Quizzes& quizzes = loaded.first;
        const Json& demand = loaded.second;
        auto screen = weak.lock();
        if (!screen || screen->quitDataNetWork_) return;
        if (!demand.is_null()) {
          screen->presentCaptcha(demand, true, true);
          return;
        }
        screen->testPageDataArray_ = quizzes;
        screen->loadSubTitlesData();
      });
}

std::string MoviePlayerViewController::subtitleFilePath(const std::string& mediaId) {
  const auto name = SafePath::component(stringWithFormat("%@.srt", mediaId));
  if (mediaId.empty() || !name) return "";
  return AppHome::tmpPath() + "/" + *name;
}

void MoviePlayerViewController::loadSubTitlesData() {
  const std::string mediaId = request_.course.subTitlesMID;
  const std::string path = subtitleFilePath(mediaId);
  if (mediaId.empty() || path.empty() || courseFileHasText(path)) {
    continueListStep();
    return;
  }
  std::weak_ptr<MoviePlayerViewController> weak = self();
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High),
      [mediaId] { return CourseApi::getMovieSubTitleInfo(mediaId); },
      [weak, path](auto answer) {
        auto screen = weak.lock();
        if (!screen || screen->quitDataNetWork_) return;
        if (auto* captcha = std::get_if<CaptchaDemand>(&answer); captcha && *captcha) {
          screen->presentCaptcha({{"verify_png_path", (*captcha)->verify_png_path},
                                  {"unlock_form_path", (*captcha)->unlock_form_path},
                                  {"unlock_form_ucodename", (*captcha)->unlock_form_ucodename}},
                                 true, false);
          return;
        }
        const auto* address = std::get_if<std::string>(&answer);
        if (!address || address->empty()) {
          screen->continueListStep();
          return;
        }
        HttpRequest request(*address);
        request.setTimeout(kCourseSubtitleTimeout);
        HttpDownload download(request, path);
        download.setAllowsResume(false);
        std::weak_ptr<MoviePlayerViewController> again = screen;
        // Only a whole answer (200) becomes the file; anything else leaves none.
        screen->requestArray_.push_back(download.startAsync([again](HttpResponse response) {
          auto living = again.lock();
          if (!living) return;
          if (response.succeeded()) {
            living->requestDidFinish();
          } else {
            living->requestDidFailed();
          }
        }));
      });
}

void MoviePlayerViewController::requestDidFinish() {
  continueListStep();
  for (const auto& table : {lineTable_, pxTable_, speedTable_})
    if (table) table->reloadData();
}

void MoviePlayerViewController::requestDidFailed() { continueListStep(); }

void MoviePlayerViewController::courseStartPlayback(const std::string&) {
  const auto& current = request_.currVideoInfo;
  auto& times = MoviePlayTimeInfo::sharedMovieTimeInfo();
  if (!current->m_series_id.empty() && !current->m_video_id.empty()) {
    int64_t start = current->m_current_playtime;
    if (Json* record = times.playTimeInfo() ? times.recordOf(current->m_series_id, current->m_video_id) : nullptr) {
      start = Strings::integerValue(record->value(MoviePlayTimeInfo::kCurrentPlayTimeKey, ""));
    } else {
      times.addInfoData(MoviePlayTimeInfo::record(current->m_series_id, current->m_video_id,
                                                  static_cast<long>(current->m_current_playtime)));
    }
    moviePlayer_->setInitialPlaybackTime(static_cast<double>(start));
  }
  moviePlayer_->prepareToPlay();
  const auto play = [weak = std::weak_ptr<MoviePlayerViewController>(self())] {
    auto screen = weak.lock();
    if (!screen || screen->quitDataNetWork_) return;
    screen->moviePlayer_->play();
    // After a line or definition switch the chosen speed holds again.
    if (screen->curSpeedIndex_ != 0)
      screen->moviePlayer_->setCurrentPlaybackRate(kSpeeds[screen->curSpeedIndex_].rate);
  };
  const std::string path = subtitleFilePath(request_.course.subTitlesMID);
  if (!path.empty() && courseFileIsUtf8(path)) {
    if (subtitles_) subtitles_->hideSubtitles();
    subtitles_ = std::make_unique<SRTSubtitleOverlay>(moviePlayer_);
    std::weak_ptr<MoviePlayerViewController> weak = self();
    subtitles_->openSRTFileAtPath(
        path,
        [weak, play] {
          auto screen = weak.lock();
          if (!screen) return;
          screen->subtitles_->showSubtitles();
          play();
        },
        [play](const std::string&) { play(); });
    return;
  }
  play();
}

void MoviePlayerViewController::storeCoursePlayTime() {
  const auto& current = request_.currVideoInfo;
  if (!current) return;
  if (Json* record = MoviePlayTimeInfo::sharedMovieTimeInfo().recordOf(current->m_series_id, current->m_video_id))
    (*record)[MoviePlayTimeInfo::kCurrentPlayTimeKey] = stringWithFormat("%ld", currentMoviePlayTime_);
}

void MoviePlayerViewController::courseRefresh(int64_t seconds, bool newContent) {
  // New content under the seek restriction plays at normal speed.
  if (request_.course.isCanDrag && newContent) {
    if (speedBtn_) speedBtn_->setEnabled(false);
    if (curSpeedIndex_ != 0 || timerPeriod_ != kSpeeds[0].period) {
      curSpeedIndex_ = 0;
      if (hiddenTheSpeedView_) {
        speedTable_->reloadData();
        hideCdnListView();
      }
      if (speedBtn_) speedBtn_->setTitle(std::string(kSpeeds[0].label), UIControlStateNormal);
      ResetMoviePlayerSpeed(0);
    }
  } else if (speedBtn_) {
    speedBtn_->setEnabled(true);
  }

  // Each quiz whose second lies in (the second met last, now] shows once.
  int64_t from = seconds - 1;
  if (lastQuizSecond_ >= 0 && lastQuizSecond_ <= seconds && seconds - lastQuizSecond_ <= kCourseQuizWindow)
    from = lastQuizSecond_;
  lastQuizSecond_ = seconds;
  for (const auto& [start, quiz] : testPageDataArray_) {
    const int64_t second = Strings::integerValue(start);
    if (start.empty() || second <= from || second > seconds || quiz.questionID == curTestID_) continue;
    std::shared_ptr<TestPageView> quizView;
    if (quiz.questionType == "单选题") {
      quizView = TestPageSingleSelectingView::initWithFrame(view()->bounds());
    } else if (quiz.questionType == "多选题") {
      quizView = TestPageMultipleSelectingView::initWithFrame(view()->bounds());
    } else if (quiz.questionType == "判断题") {
      quizView = TestPageJudgmentView::initWithFrame(view()->bounds());
    } else {
      continue;
    }
    curTestID_ = quiz.questionID;
    playerPauseOrPlay(false);
    quizView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    quizView->setDelegate(std::static_pointer_cast<testPageDelegate>(self()));
    quizView->setData(quiz);
    view()->addSubview(quizView);
  }
}

void MoviePlayerViewController::CorrectAnswerSelected(const std::string& kind) {
  if (kind != TestPageSingleSelectingView::kKindName && kind != TestPageMultipleSelectingView::kKindName &&
      kind != TestPageJudgmentView::kKindName)
    return;
  const auto subviews = view()->subviews();
  for (const auto& subview : subviews) {
    auto* quiz = dynamic_cast<TestPageView*>(subview.get());
    if (quiz && kind == quiz->kind().name) subview->removeFromSuperview();
  }
  playerPauseOrPlay(true);
}

void MoviePlayerViewController::goBackButtonClicked() { goBack(); }

// --- lines, definitions and speeds ---

std::shared_ptr<UIButton> MoviePlayerViewController::makeCdnButton(const std::string& title, CGFloat x) {
  auto button = UIButton::buttonWithType(UIButtonTypeCustom);
  button->setFrame(CGRectMake(x, 29, kCourseButtonWidth, kCourseButtonHeight));
  button->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin);
  button->layer().setBorderWidth(1);
  button->layer().setBorderColor(UIColor::whiteColor());
  button->layer().setCornerRadius(3);
  button->setTitle(title, UIControlStateNormal);
  button->setTitleColor(UIColor::lightGrayColor(), UIControlStateNormal);
  button->titleLabel()->setFont(getDefaultFontWithSize(15));
  topBar_->addSubview(button);
  return button;
}

void MoviePlayerViewController::createCdnListView() {
  const auto& course = request_.course;
  const CGRect bounds = view()->bounds();
  const CGFloat speedX = bounds.size.width - kCourseButtonGap - kCourseButtonWidth;
  const CGFloat pxX = speedX - kCourseButtonGap - kCourseButtonWidth;
  const CGFloat lineX = pxX - kCourseButtonGap - kCourseButtonWidth;
  titleLabel_->setFrame(CGRectMake(65, 29, std::max<CGFloat>(40, lineX - 75), 26));
  std::weak_ptr<MoviePlayerViewController> weak = self();
  const auto tapped = [weak](void (MoviePlayerViewController::*show)()) {
    return [weak, show](UIControl&, UIEvent*) {
      if (auto screen = weak.lock()) ((*screen).*show)();
    };
  };
  const bool hasCdn = !course.playCdnArray.empty();
  cdnBtn_ = makeCdnButton(hasCdn ? course.playCdnArray.front().cdnLine : "", lineX);
  cdnBtn_->setHidden(course.lineArray.empty() || !hasCdn);
  cdnBtn_->addTarget(tapped(&MoviePlayerViewController::showLineTable), UIControlEventTouchUpInside);
  pxBtn_ = makeCdnButton(hasCdn ? course.playCdnArray.front().cdnPx : "", pxX);
  pxBtn_->setHidden(course.pxArray.empty() || !hasCdn);
  pxBtn_->addTarget(tapped(&MoviePlayerViewController::showPxTable), UIControlEventTouchUpInside);
  speedBtn_ = makeCdnButton(kSpeeds[0].label, speedX);
  speedBtn_->setEnabled(false);
  speedBtn_->addTarget(tapped(&MoviePlayerViewController::showSpeedTable), UIControlEventTouchUpInside);

  cdnListBackgroundView_ = std::make_shared<UIControl>(bounds);
  cdnListBackgroundView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  cdnListBackgroundView_->setBackgroundColor(UIColor::colorWithRGB255(0, 0, 0, 0.6));
  cdnListBackgroundView_->setHidden(true);
  cdnListBackgroundView_->addTarget(tapped(&MoviePlayerViewController::hideCdnListView), UIControlEventTouchUpInside);
  const auto table = [&](const char*) {
    auto list = std::make_shared<UITableView>(CGRectMake(0, 0, kCdnTableWidth, kCdnRowHeight), UITableViewStylePlain);
    list->setBackgroundColor(UIColor::whiteColor());
    list->setSeparatorColor(UIColor::lightGrayColor());
    list->setSeparatorInset(UIEdgeInsets{0, 0, 0, 0});
    list->setRowHeight(kCdnRowHeight);
    list->setDataSource(std::static_pointer_cast<UITableViewDataSource>(self()));
    list->setDelegate(std::static_pointer_cast<UITableViewDelegate>(self()));
    list->setHidden(true);
    cdnListBackgroundView_->addSubview(list);
    return list;
  };
  lineTable_ = table(CdnVideoTableViewCell::kLineIdentifier);
  pxTable_ = table(CdnVideoTableViewCell::kPxIdentifier);
  speedTable_ = table(CdnVideoTableViewCell::kSpeedIdentifier);
  view()->addSubview(cdnListBackgroundView_);
}

void MoviePlayerViewController::layoutCdnTable(UITableView& table, int64_t rows) {
  const CGRect bounds = view()->bounds();
  const CGFloat top = 64, bottom = MediaPlayerControlView::kHeight;
  const CGFloat room = std::max<CGFloat>(kCdnRowHeight, bounds.size.height - top - bottom);
  const CGFloat height = std::min(room, kCdnRowHeight * static_cast<CGFloat>(std::max<int64_t>(rows, 1)));
  table.setFrame(CGRectMake((bounds.size.width - kCdnTableWidth) / 2, top + (room - height) / 2, kCdnTableWidth, height));
}

void MoviePlayerViewController::openCdnList(const std::shared_ptr<UITableView>& shown) {
  if (!cdnListBackgroundView_) return;
  cdnListBackgroundView_->setFrame(view()->bounds());
  cdnListBackgroundView_->setHidden(false);
  view()->bringSubviewToFront(cdnListBackgroundView_.get());
  for (const auto& table : {lineTable_, pxTable_, speedTable_}) table->setHidden(table != shown);
  shown->reloadData();
  layoutCdnTable(*shown, numberOfRowsInSection(*shown, 0));
}

void MoviePlayerViewController::showLineTable() {
  hiddenTheSpeedView_ = false;
  openCdnList(lineTable_);
}

void MoviePlayerViewController::showPxTable() {
  hiddenTheSpeedView_ = false;
  openCdnList(pxTable_);
}

void MoviePlayerViewController::showSpeedTable() {
  hiddenTheSpeedView_ = true;
  openCdnList(speedTable_);
}

void MoviePlayerViewController::hideCdnListView() {
  if (cdnListBackgroundView_) cdnListBackgroundView_->setHidden(true);
  hiddenTheSpeedView_ = false;
}

void MoviePlayerViewController::ResetMoviePlayerSpeed(int64_t row) {
  if (row < 0 || row >= static_cast<int64_t>(std::size(kSpeeds))) return;
  ResetNSTimer(kSpeeds[row].period);
  moviePlayer_->setCurrentPlaybackRate(kSpeeds[row].rate);
}

std::shared_ptr<UITableViewCell> MoviePlayerViewController::courseListCell(UITableView& table,
                                                                           const NSIndexPath& indexPath) {
  const auto& course = request_.course;
  const char* identifier = &table == lineTable_.get()  ? CdnVideoTableViewCell::kLineIdentifier
                           : &table == pxTable_.get() ? CdnVideoTableViewCell::kPxIdentifier
                                                      : CdnVideoTableViewCell::kSpeedIdentifier;
  auto cell = std::dynamic_pointer_cast<CdnVideoTableViewCell>(table.dequeueReusableCellWithIdentifier(identifier));
  if (!cell) cell = std::make_shared<CdnVideoTableViewCell>(identifier);
  const auto row = indexPath.row;
  const CdnInfo* first = course.playCdnArray.empty() ? nullptr : &course.playCdnArray.front();
  std::string name;
  bool marked = false;
  if (&table == lineTable_.get()) {
    name = course.lineArray[static_cast<size_t>(row)];
    if (!cdnHasSelected_) {
      marked = first && name == first->cdnLine;
      if (marked) curLineIndex_ = row;
    } else {
      marked = row == curLineIndex_;
    }
  } else if (&table == pxTable_.get()) {
    name = course.pxArray[static_cast<size_t>(row)];
    if (!cdnHasSelected_) {
      marked = first && name == first->cdnPx;
      if (marked) curPxIndex_ = row;
    } else {
      marked = row == curPxIndex_;
    }
  } else {
    name = kSpeeds[row].label;
    marked = cdnHasSelected_ ? row == curSpeedIndex_ : row == 0;
  }
  cell->setCdnName(name);
  cell->setImageName(marked ? CdnVideoTableViewCell::kMarkImage : "");
  return cell;
}

void MoviePlayerViewController::didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) {
  const auto row = indexPath.row;
  if (&table == lineTable_.get()) {
    chooseCdn(true, row);
  } else if (&table == pxTable_.get()) {
    chooseCdn(false, row);
  } else if (&table == speedTable_.get() && row >= 0 && row < static_cast<int64_t>(std::size(kSpeeds))) {
    cdnHasSelected_ = true;
    table.deselectRowAtIndexPath(indexPath, true);
    curSpeedIndex_ = row;
    speedTable_->reloadData();
    hideCdnListView();
    speedBtn_->setTitle(std::string(kSpeeds[row].label), UIControlStateNormal);
    ResetMoviePlayerSpeed(row);
  }
}

void MoviePlayerViewController::chooseCdn(bool line, int64_t row) {
  const auto& course = request_.course;
  const auto& labels = line ? course.lineArray : course.pxArray;
  if (row < 0 || row >= static_cast<int64_t>(labels.size())) return;
  cdnHasSelected_ = true;
  (line ? lineTable_ : pxTable_)->deselectRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0), true);
  (line ? curLineIndex_ : curPxIndex_) = row;
  const auto labelAt = [](const std::vector<std::string>& list, int64_t at) -> const std::string* {
    return at >= 0 && at < static_cast<int64_t>(list.size()) ? &list[static_cast<size_t>(at)] : nullptr;
  };
  const std::string* lineLabel = labelAt(course.lineArray, curLineIndex_);
  const std::string* pxLabel = labelAt(course.pxArray, curPxIndex_);
  const CdnInfo* chosen = nullptr;
  for (const CdnInfo& cdn : course.playCdnArray) {
    if ((!lineLabel || cdn.cdnLine == *lineLabel) && (!pxLabel || cdn.cdnPx == *pxLabel)) {
      chosen = &cdn;
      break;
    }
  }
  if (!chosen) return;  // the list stays open
  storeCoursePlayTime();
  hideCdnListView();
  auto& current = request_.currVideoInfo;
  if (!current || chosen->cdnUrl == current->m_m3u8_url) return;
  (line ? cdnBtn_ : pxBtn_)->setTitle(line ? chosen->cdnLine : chosen->cdnPx, UIControlStateNormal);
  current->m_m3u8_url = chosen->cdnUrl;
  current->m_current_playtime = static_cast<int64_t>(moviePlayer_->currentPlaybackTime());
  lineTable_->reloadData();
  pxTable_->reloadData();
  const std::string url = getPlayURL(*current);
  autoPlayNext_ = false;
  firstStepInPlayingStatus_ = true;
  controlView_->progressSlider()->setValue(0);
  controlView_->currTimeLable()->setText("00:00");
  controlView_->maxTimeLable()->setText("00:00");
  controlView_->playButton()->setImage(UIImage::imageNamed(MediaPlayerControlView::kPauseImage), UIControlStateNormal);
  bufferingSpinner_->setHidden(false);
  bufferingSpinner_->startAnimating();
  playVideoByURL(url);
  playOverlay_->setHidden(true);
}
