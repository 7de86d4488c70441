/*
 * Shows one book of the shelf grid, or the add tile, and follows the book's download on it.
 * setCellView() is the hub: it creates the subviews on first use, refreshes them from the book and
 * the edit flags, and ends by fitting the frames to the cover picture. Taps and download events
 * then change the book's status, adjust the mask and tell the delegate. They use subviews that
 * setCellView() makes, so it has to run first. Covers are fetched and saved on a background queue
 * and come back through weak pointers, checked against the address the cell now wants.
 */
#include "app/shelf/uishelf/gridsview/VCGridCell.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/pagebook/records/book_info.h"
#include "app/shelf/download/downloadController.h"
#include "app/shelf/download/downloadMaskView.h"
#include "app/shelf/download/downloadRate.h"
#include "app/shelf/files/BookFileManager.h"
#include "app/shelf/uishelf/ShelfListDownloads.h"
#include "app/shelf/uishelf/ShelfCovers.h"
#include "app/widgets/ImageCategory.h"
#include "platform/core/DeviceProfile.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Format.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/NSTimer.h"
#include "platform/core/SafePath.h"
#include "platform/net/HttpClient.h"
#include "platform/net/Reachability.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/CATransaction.h"
#include "platform/ui/NSStringDrawing.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIProgressView.h"

namespace vc_grid_cell {

// initMaskView(), initBookTypeView() and initProgressBar() repeat this size in literal numbers, so
// a change here has to be carried over to them.
constexpr CGFloat kPhoneCoverWidth = 90;
constexpr CGFloat kPhoneCoverHeight = 125;
constexpr double kCoverFadeSeconds = 0.8;

// A tap opens a book in either of these states, and its progress bar and mask are hidden.
bool onDevice(const book_info& book) { return book.m_n_status == 1 || book.m_n_status == -1; }
// In these states a tap pauses the transfer and the timer samples its rate. Status 0 belongs to
// neither group: a tap resumes it.
bool downloading(const book_info& book) { return book.m_n_status == 2 || book.m_n_status == 5; }

std::shared_ptr<UILabel> clearLabel(double size, const UIColor& color) {
  auto label = std::make_shared<UILabel>(CGRectZero);
  label->setBackgroundColor(UIColor::clearColor());
  label->setFont(getDefaultFontWithSize(size));
  label->setTextColor(color);
  return label;
}

// Nothing when the file cannot be opened; an empty file gives an empty vector instead.
std::optional<std::vector<uint8_t>> readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

}  // namespace vc_grid_cell

VCGridCell::VCGridCell() : UIView(CGRectZero) { setBackgroundColor(UIColor::clearColor()); }

VCGridCell::~VCGridCell() {
  // The repeating timer is scheduled apart from the cell, so it is stopped here rather than left
  // firing for a cell that has gone.
  if (m_timer_) m_timer_->invalidate();
}

// Works only while a shared_ptr owns the cell, so it cannot be used from the constructor.
std::shared_ptr<VCGridCell> VCGridCell::self() { return std::static_pointer_cast<VCGridCell>(shared_from_this()); }

bool VCGridCell::isPhone() const { return !DeviceProfile::current().isPad(); }

CGRect VCGridCell::coverFrame() const {
  namespace d = vc_grid_cell;
  if (!isPhone()) return CGRectMake(27, 18, 92, 138);
  // Centred across the cell: a 100 wide cell gives x = 5 and a cover from y 10 to 135, just above
  // the title at 138.
  return CGRectMake((bounds().size.width - d::kPhoneCoverWidth) / 2, 10, d::kPhoneCoverWidth, d::kPhoneCoverHeight);
}

std::string VCGridCell::defaultCover() const {
  // Without a book a default-constructed one stands in, so there is a name to load either way.
  return ShelfCovers::defaultCoverNameOf(m_bookinfo_ ? *m_bookinfo_ : book_info());
}

std::optional<std::string> VCGridCell::coverPathOf(const book_info& book) {
  const std::optional<std::string> id = SafePath::component(book.m_fvid);
  // The id becomes both a folder and part of a file name, so one that is not accepted as a path
  // component gives no path, and the fetched cover is then shown but not saved.
  if (!id) return std::nullopt;
  return BookFileManager::baseFolder(book) + "/" + *id + "/Cover" + *id + ".jpg";
}

std::string VCGridCell::readingProgressText(const book_info& book) {
  // Widened to 64 bits before the multiplication by 100. The division cuts down: page 37 of 240
  // gives 15, page 239 gives 99, and page 1 of 500 gives 0, which is raised to 1 so that a started
  // book does not read as 0%.
  const int64_t pages = book.m_n_pages, current = book.m_n_current_page;
  if (!vc_grid_cell::onDevice(book) || pages <= 0 || current <= 0 || current > pages) return kUnread;
  return stringWithFormat(kReadFormat, std::max<int64_t>(1, current * 100 / pages));
}

bool VCGridCell::isCoverAddress(const std::string& url) { return ShelfListDownloads::isCoverAddress(url); }

CGRect VCGridCell::fittedCoverFrame(CGRect frame, const UIImage* image) {
  // Also keeps zero sizes out of the divisions below.
  if (!image || image->size().width <= 0 || image->size().height <= 0) return frame;
  const CGSize size = image->size();
  // The smaller ratio fits both sides, and the result rests on the frame's bottom edge. A 200 by
  // 200 image in the frame (5, 10, 90, 125) scales by 0.45 to 90 by 90 at (5, 45).
  const CGFloat scale = std::min(frame.size.width / size.width, frame.size.height / size.height);
  const CGFloat width = size.width * scale, height = size.height * scale;
  return CGRectMake(frame.origin.x + (frame.size.width - width) / 2, CGRectGetMaxY(frame) - height, width, height);
}

// The order of the steps matters. The title label must exist before initCovers() puts it in the
// cover view; the edit and mask views need the cover view; hideStateUI() and resetProgressBar()
// need the mask and the bar. Calling it again refreshes the same views rather than adding new
// ones.
void VCGridCell::setCellView() {
  namespace d = vc_grid_cell;
  if (!m_backGroundView_) {
    m_backGroundView_ = std::make_shared<UIImageView>(CGRectZero);
    addSubview(m_backGroundView_);
  }
  // A cell that cannot be edited is the add tile and gets none of the book's views.
  if (!canBeEditor_) {
    setAddTile();
    return;
  }
  m_backGroundView_->setContentMode(UIViewContentModeScaleToFill);
  // The 5 point caps keep the frame's corners from stretching with the cover.
  if (auto frameImage = UIImage::imageNamed(kBookBackground))
    m_backGroundView_->setImage(frameImage->resizableImageWithCapInsets(UIEdgeInsets{5, 5, 5, 5}));
  if (!m_titleLbl_) {
    m_titleLbl_ = d::clearLabel(10, UIColor::whiteColor());
    m_titleLbl_->setTextAlignment(NSTextAlignmentCenter);
    m_titleLbl_->setNumberOfLines(3);
  }
  // Inside the cover view: (x0 + 12, 25) in the cell on a phone, (39, 34) on a tablet.
  const CGRect cover = coverFrame();
  const CGRect overCover = isPhone() ? CGRectMake(static_cast<int>(cover.origin.x + 12), 25, 70, 34) : CGRectMake(39, 34, 72, 40);
  // On a phone with a 100 wide cell, (17, 25) less the cover's origin (5, 10) gives (12, 15).
  m_titleLbl_->setFrame(CGRectOffset(overCover, -cover.origin.x, -cover.origin.y));
  m_titleLbl_->setText(m_title_);
  m_titleLbl_->setHidden(false);
  initCovers();
  initBookTypeView();
  initLables();
  initEditView();
  initMaskView();
  initProgressBar();
  // The timer and the download controller are set up just for books that are not on the device
  // yet.
  if (m_bookinfo_ && d::onDevice(*m_bookinfo_)) {
    hideStateUI();
  } else if (m_bookinfo_) {
    initTimer();
    resetProgressBar();
  }
  adjustAllViewFrame();
}

// May run on a cell that showed a book before, or on one that never did, hence the null checks.
// Dropping the book makes the tap and download handlers that test for it return early.
void VCGridCell::setAddTile() {
  m_bookinfo_.reset();
  m_backGroundView_->setFrame(coverFrame());
  m_backGroundView_->setContentMode(UIViewContentModeScaleAspectFit);
  m_backGroundView_->setImage(UIImage::imageNamed(kAddCover));
  if (m_coverView_) m_coverView_->setImage(nullptr);
  for (UILabel* label : {m_titleLbl_.get(), m_mainTitleLabel_.get(), m_subTitleLabel_.get()})
    if (label) label->setText("");
  if (m_bookTypeView_) m_bookTypeView_->removeFromSuperview();
}

void VCGridCell::showDefaultCover() {
  m_coverView_->setImage(UIImage::imageNamed(defaultCover()));
  m_titleLbl_->setHidden(false);
}

void VCGridCell::initCovers() {
  if (!m_coverView_) {
    m_coverView_ = std::make_shared<UIImageView>(coverFrame());
    m_coverView_->setContentMode(UIViewContentModeScaleAspectFit);
    m_coverView_->setUserInteractionEnabled(false);
    insertSubviewAbove(m_coverView_, m_backGroundView_.get());
    m_coverView_->addSubview(m_titleLbl_);
  }
  // Clears the picture of whatever the cell showed before, so that it cannot linger.
  m_coverView_->setImage(nullptr);
  m_coverView_->setFrame(coverFrame());
  m_coverView_->bringSubviewToFront(m_titleLbl_.get());
  // A cover file on disk wins and no fetch is started. If it cannot be read or decoded, the
  // default cover brings the title back.
  if (!m_local_cover_name_.empty()) {
    m_titleLbl_->setHidden(true);
    const auto bytes = vc_grid_cell::readBytes(m_local_cover_name_);
    const auto image = bytes ? getScaledImage(*bytes) : nullptr;
    if (image) m_coverView_->setImage(image);
    else showDefaultCover();
    return;
  }
  // The default cover stands in while the remote one is on its way.
  showDefaultCover();
  if (m_type_ == 1 && m_bookinfo_ && !m_bookinfo_->m_remote_cover_url.empty() &&
      m_bookinfo_->m_remote_cover_url != m_cover_url_) {
    // Noted before the fetch starts, so another setCellView() with the same address does not ask
    // again. coverArrived() also compares against it to recognise a late answer.
    m_cover_url_ = m_bookinfo_->m_remote_cover_url;
    MainQueueReply::run(
        DispatchQueue::global(), [url = m_cover_url_] { return fetchCover(url); },
        [cell = std::weak_ptr<VCGridCell>(self()), url = m_cover_url_](std::vector<uint8_t> bytes) {
          coverArrived(cell, url, std::move(bytes));
        });
  }
}

void VCGridCell::initBookTypeView() {
  // The badge is for book type 10. A removed badge view is kept and added again when a later book
  // needs it.
  if (!m_bookinfo_ || m_bookinfo_->m_n_bookType != 10) {
    if (m_bookTypeView_) m_bookTypeView_->removeFromSuperview();
    return;
  }
  if (!m_bookTypeView_) m_bookTypeView_ = std::make_shared<UIImageView>(CGRectZero);
  m_bookTypeView_->setImage(UIImage::imageNamed(kPdfBadge));
  const CGRect cover = coverFrame();
  // The position is provisional: adjustAllViewFrame() keeps the size and moves the badge to the
  // fitted cover's corner.
  m_bookTypeView_->setFrame(isPhone() ? CGRectMake(cover.origin.x + 53, 113, 37, 22) : CGRectMake(70, 108, 49, 49));
  if (!m_bookTypeView_->superview()) addSubview(m_bookTypeView_);
}

void VCGridCell::initLables() {
  namespace d = vc_grid_cell;
  const CGFloat width = bounds().size.width - 20;
  if (!m_mainTitleLabel_) {
    m_mainTitleLabel_ = d::clearLabel(12, UIColor::colorWithWhite(0.2, 1));
    m_mainTitleLabel_->setNumberOfLines(2);
    addSubview(m_mainTitleLabel_);
  }
  const UIFontPtr font = m_mainTitleLabel_->font();
  // Two lines of a sample text set the cap. With a line height of 14, a one-line title is 14 high
  // and the subtitle starts at 138 + 14 + 3 = 155; a long title stops at 28.
  const CGFloat twoLines = 2 * sizeWithFont("标题", font).height;
  const CGFloat height = std::min(sizeWithFont(m_title_, font, CGSizeMake(width, 10000)).height, twoLines);
  m_mainTitleLabel_->setFrame(CGRectMake(10, 138, width, height));
  m_mainTitleLabel_->setText(m_title_);
  if (!m_subTitleLabel_) {
    m_subTitleLabel_ = d::clearLabel(10, UIColor::colorWithRGB255(14, 111, 231, 1));
    addSubview(m_subTitleLabel_);
  }
  m_subTitleLabel_->setFrame(CGRectMake(10, CGRectGetMaxY(m_mainTitleLabel_->frame()) + 3, width, 12));
  const std::string progress = m_bookinfo_ ? readingProgressText(*m_bookinfo_) : kUnread;
  m_subTitleLabel_->setText(progress);
  // Compared as text, so it relies on readingProgressText() using the same format. A finished book
  // turns grey, others stay blue.
  const bool finished = progress == stringWithFormat(kReadFormat, 100);
  m_subTitleLabel_->setTextColor(finished ? UIColor::colorWithWhite(0.4, 1) : UIColor::colorWithRGB255(14, 111, 231, 1));
  m_subTitleLabel_->setHidden(m_editMode_);
}

void VCGridCell::initEditView() {
  if (!m_editView_) {
    m_editView_ = UIButton::buttonWithType(UIButtonTypeCustom);
    // Lets touches pass through the checkbox to the cell.
    m_editView_->setUserInteractionEnabled(false);
    addSubview(m_editView_);
  }
  const CGRect cover = coverFrame();
  m_editView_->setFrame(isPhone() ? CGRectMake(cover.origin.x + 65, 110, 25, 25) : CGRectMake(104, 13, 25, 25));
  m_editView_->setImage(UIImage::imageNamed(m_edit_select_ ? kCheckboxSelected : kCheckboxDeselected), UIControlStateNormal);
  m_editView_->setHidden(!m_editMode_);
  // Leaving edit mode also drops the selection, so the next round starts unticked. In edit mode
  // the shade follows the tick.
  if (!m_editMode_) {
    editShade_.removeAlphaLayer();
    m_edit_select_ = false;
  } else if (m_edit_select_) {
    editShade_.addAlphaLayerInView(m_coverView_->layer(), m_coverView_->bounds());
  } else {
    editShade_.removeAlphaLayer();
  }
}

void VCGridCell::initMaskView() {
  if (!m_downloadMaskView_) {
    m_downloadMaskView_ = std::make_shared<downloadMaskView>();
    UIView* mask = m_downloadMaskView_->view();
    // The mask lies inside the cover view, so its frame starts at (0, 0) and not at the cover's
    // place in the cell.
    mask->setFrame(isPhone() ? CGRectMake(0, 0, 90, 125) : CGRectMake(0, 0, 92, 138));
    m_coverView_->addSubview(m_downloadMaskView_->sharedViewHandle());
  }
  setMaskView(m_bookinfo_ && m_bookinfo_->m_n_status == 2 ? 1 : 0);
  if (m_bookinfo_ && vc_grid_cell::onDevice(*m_bookinfo_)) m_downloadMaskView_->view()->setHidden(true);
}

void VCGridCell::initProgressBar() {
  // The frame is set once here; adjustAllViewFrame() later changes its x and width and leaves y
  // and height.
  if (m_progressView_) return;
  const CGRect cover = coverFrame();
  m_progressView_ = std::make_shared<UIProgressView>(
      isPhone() ? CGRectMake(cover.origin.x, 125, 90, 2) : CGRectMake(27, 146, 92, 2));
  addSubview(m_progressView_);
}

// Expects initMaskView() and initProgressBar() to have run, as neither view is checked.
void VCGridCell::hideStateUI() {
  m_progressView_->setHidden(true);
  m_downloadMaskView_->view()->setHidden(true);
}

// Look 1 is running, 0 paused and -1 failed. The running look leaves the label to
// displayDownloadRate(); the others set or clear it and forget the rate samples, so that a resumed
// download does not average in old speeds.
void VCGridCell::setMaskView(int look) {
  if (!m_downloadMaskView_) return;
  UIImageView* state = m_downloadMaskView_->status_view();
  UILabel* label = m_downloadMaskView_->m_lbl_state();
  if (look == 1) {
    if (state) state->setImage(UIImage::imageNamed(downloadMaskView::kDownloadingImage));
    return;
  }
  if (label) label->setText(look == -1 ? kDownloadFailed : "");
  if (m_download_rate_) m_download_rate_->resetArray();
  if (state) state->setImage(UIImage::imageNamed(downloadMaskView::kPausedImage));
}

void VCGridCell::initTimer() {
  // One timer serves the cell however often it is set up.
  if (m_timer_) return;
  const std::weak_ptr<VCGridCell> weak = self();
  // A strong pointer here would let the timer keep the cell alive, and the destructor that stops
  // the timer would not run.
  m_timer_ = NSTimer::scheduledTimerWithTimeInterval(1.0, true, [weak](NSTimer&) {
    if (const auto cell = weak.lock()) cell->runTimer();
  });
}

// Needs a book, since the stored progress is read from it unchecked.
void VCGridCell::resetProgressBar() {
  m_progressView_->setHidden(false);
  m_progressView_->setProgress(m_bookinfo_->m_f_progress);
  m_downloadMaskView_->view()->setHidden(false);
  initDownloader();
  bPaused_ = true;
}

void VCGridCell::initDownloader() {
  if (!m_download_rate_) m_download_rate_ = std::make_unique<downloadRate>();
  // The shelf list owns the book's transfer: the cell only uses its controller.
  m_download_controller_ = controllerSource_ ? controllerSource_(m_bookinfo_->m_fvid) : nullptr;
  if (!m_download_controller_ || !vc_grid_cell::downloading(*m_bookinfo_)) return;
  // Only a running download is paused on a mobile network; one already at status 0 is left alone
  // by the check above.
  if (Reachability::shared().currentReachabilityStatus() == Reachability::ReachableViaWWAN) pausedByNetwork();
}

// On a mobile network a running transfer stops first; then the book is paused.
void VCGridCell::pausedByNetwork() {
  // initDownloader() has already checked that the controller is there.
  m_download_controller_->pauseDownload();
  setMaskView(0);
  // Status 0 lets a tap resume the book. The same status and the progress so far are handed to the
  // controller to record.
  m_bookinfo_->m_n_status = 0;
  m_download_controller_->updateSqlStatus(0);
  m_download_controller_->updateSqlProgress(m_bookinfo_->m_f_progress);
  if (auto d = delegate()) d->putDownloadStatus(m_bookinfo_, false, "", "");
}

// Runs after the picture is set, because the frames follow the image's shape. A picture fitted to
// (5, 45, 90, 90) gets a background of (3, 43, 94, 94) and its checkbox at (70, 110), in the lower
// right corner.
void VCGridCell::adjustAllViewFrame() {
  const CGRect cover = coverFrame();
  const CGRect fitted = fittedCoverFrame(cover, m_coverView_->image().get());
  m_backGroundView_->setFrame(CGRectInset(fitted, -2, -2));
  const CGFloat right = CGRectGetMaxX(fitted), bottom = CGRectGetMaxY(fitted);
  m_editView_->setFrame(CGRectMake(right - 25, bottom - 25, 25, 25));
  if (m_bookTypeView_) {
    const CGSize badge = m_bookTypeView_->frame().size;
    m_bookTypeView_->setFrame(CGRectMake(right - badge.width, bottom - badge.height, badge.width, badge.height));
  }
  CGRect bar = m_progressView_->frame();
  // At least 50 wide and centred under the full cover area, not under the fitted picture.
  bar.size.width = std::max<CGFloat>(cover.size.width, 50);
  bar.origin.x = CGRectGetMidX(cover) - bar.size.width / 2;
  m_progressView_->setFrame(bar);
}

std::shared_ptr<UIImage> VCGridCell::getScaledImage(const std::vector<uint8_t>& bytes) const {
  auto image = UIImage::imageWithData(bytes, DeviceProfile::current().scale);
  if (!image) return nullptr;
  const CGRect frame = coverFrame();
  const CGSize size = image->size();
  // An image that reaches the frame on one side is used as it is; only one smaller both ways is
  // enlarged.
  if (size.width >= frame.size.width || size.height >= frame.size.height) return image;
  if (size.width <= 0 || size.height <= 0) return nullptr;
  const CGFloat ratio = size.height / size.width;
  // A flatter image than the frame fills the width, a taller one the height. In a 90 by 125 frame
  // (ratio 1.39), 45 by 50 becomes 90 by 100, and 30 by 60 becomes 62.5 by 125.
  const CGSize target = ratio < frame.size.height / frame.size.width
                            ? CGSizeMake(frame.size.width, ratio * frame.size.width)
                            : CGSizeMake(frame.size.height / ratio, frame.size.height);
  return scaleToSize(*image, target);
}

void VCGridCell::setCover(const std::vector<uint8_t>& bytes) {
  // Hidden on the assumption that the bytes decode; otherwise the default cover is used and the
  // title shown again.
  m_titleLbl_->setHidden(true);
  auto image = getScaledImage(bytes);
  if (!image) {
    image = UIImage::imageNamed(defaultCover());
    m_titleLbl_->setHidden(false);
  }
  const std::weak_ptr<VCGridCell> weak = self();
  UIView::animateWithDuration(vc_grid_cell::kCoverFadeSeconds, [weak, image] {
    const auto cell = weak.lock();
    if (!cell) return;
    cell->m_coverView_->setAlpha(0);
    cell->m_coverView_->setImage(image);
    cell->m_coverView_->setAlpha(1);
    // The new picture may have another shape, so the background, checkbox and badge are fitted
    // again.
    cell->adjustAllViewFrame();
  });
}

// Waits for the response, so it belongs on a background queue, where initCovers() runs it. A
// refused address and an answer other than 200 both give empty bytes, which coverArrived() takes
// as no cover.
std::vector<uint8_t> VCGridCell::fetchCover(const std::string& url) {
  if (!isCoverAddress(url)) return {};
  HttpRequest request(url);
  HttpResponse response = HttpClient::shared().send(request);
  if (response.statusCode != 200) return {};
  return std::move(response.body);
}

// On the main thread; the file is written off it, and its name kept back here.
void VCGridCell::coverArrived(std::weak_ptr<VCGridCell> cell, const std::string& url, std::vector<uint8_t> bytes) {
  if (bytes.empty()) return;
  const auto strong = cell.lock();
  if (!strong || strong->m_cover_url_ != url || !strong->m_bookinfo_) return;  // given another address since
  // Shown before it is saved, so the picture appears even if no file can be written.
  strong->setCover(bytes);
  const std::optional<std::string> path = coverPathOf(*strong->m_bookinfo_);
  if (!path) return;
  MainQueueReply::run(
      DispatchQueue::global(),
      [path = *path, bytes = std::move(bytes)] {
        // The error code overloads report failure instead of throwing on the background queue.
        std::error_code error;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
        // Filled under a side name and then renamed, so that a reader does not meet the cover's
        // own name while it is being written. The stream is a temporary that closes at the end of
        // its statement, ahead of the rename.
        const std::string temporary = path + ".part";
        std::ofstream(temporary, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        std::filesystem::rename(temporary, path, error);
        return !error;
      },
      [cell, url, path = *path](bool kept) {
        // Checked again because the cell may have taken another address during the write. Once the
        // name is kept, the next setCellView() loads the cover from disk.
        if (const auto strong = cell.lock(); kept && strong && strong->m_cover_url_ == url)
          strong->m_local_cover_name_ = path;
      });
}

void VCGridCell::runTimer() {
  ++esc_time_;
  // Ticks go on while the book is paused, but no rate is sampled then.
  if (!m_bookinfo_ || !vc_grid_cell::downloading(*m_bookinfo_)) return;
  displayDownloadRate();
}

void VCGridCell::displayDownloadRate() {
  UILabel* label = m_downloadMaskView_ ? m_downloadMaskView_->m_lbl_state() : nullptr;
  if (!label || !m_download_rate_) return;
  const int64_t received = m_download_controller_ ? static_cast<int64_t>(m_download_controller_->m_rate_bytes()) : 0;
  // The timer fires once a second, so the difference is bytes per second: 150000 and then 190000
  // received gives 40000. A total lower than the last one means the count began anew; the old
  // samples are dropped and 0 is added in place of a negative rate.
  const int64_t sample = received - m_last_recieve_bytes_;
  if (sample < 0) m_download_rate_->resetArray();
  m_download_rate_->addNewRate(static_cast<int32_t>(std::max<int64_t>(sample, 0)));
  m_last_recieve_bytes_ = received;
  const int32_t status = m_bookinfo_ ? m_bookinfo_->m_n_status : -1;
  // Of the two statuses that runTimer() lets through, 2 shows the average rate and 5 blanks the
  // label.
  label->setText(status == 2 || status == 0 ? stringWithFormat(kRateFormat, m_download_rate_->getAverageRate()) : "");
}

// The tap's meaning is settled in order: the add tile asks the delegate for online books, edit
// mode toggles the tick, and otherwise the book's status decides.
void VCGridCell::cellPressed() {
  if (!canBeEditor_) {
    if (auto d = delegate()) d->getEbookOnLine();
    return;
  }
  if (!m_bookinfo_) return;
  if (m_editMode_) {
    if (m_type_ != 1) return;
    m_edit_select_ = !m_edit_select_;
    m_editView_->setImage(UIImage::imageNamed(m_edit_select_ ? kCheckboxSelected : kCheckboxDeselected),
                          UIControlStateNormal);
    if (m_edit_select_) editShade_.addAlphaLayerInView(m_coverView_->layer(), m_coverView_->bounds());
    else editShade_.removeAlphaLayer();
    // Unticking puts back the mask look that fits the download status.
    if (!m_edit_select_) setMaskView(m_bookinfo_->m_n_status == 2 ? 1 : 0);
    if (auto d = delegate()) d->cellSelected(m_edit_select_, *this);
    return;
  }
  switch (m_bookinfo_->m_n_status) {
    case 1:
    case -1:
      if (auto d = delegate()) d->openBook(m_bookinfo_, *this);
      break;
    case 2:
    case 5:
      // The status is not touched here; didPauseDownloadForBookinfo() sets it to 0 and informs the
      // delegate.
      if (m_download_controller_) m_download_controller_->pauseDownload();
      break;
    case 0:
      if (m_download_controller_) m_download_controller_->resumeDownload();
      // The mask changes at once, without waiting for a download event.
      setMaskView(1);
      if (auto d = delegate()) d->putDownloadStatus(m_bookinfo_, true, "", "");
      m_bookinfo_->m_n_status = 2;
      break;
    default:
      break;
  }
}

void VCGridCell::setEditStatus(bool editing) {
  if (!canBeEditor_) return;
  // Both flags are set before setCellView(), because initEditView() reads them.
  m_edit_select_ = false;
  m_editMode_ = editing;
  setCellView();
  // Has to follow setCellView(), whose initEditView() takes the shade off an unticked cell.
  // Entering edit mode thus shades the cover, and ticking then unticking the book clears it.
  if (editing) editShade_.addAlphaLayerInView(m_coverView_->layer(), m_coverView_->bounds());
  else editShade_.removeAlphaLayer();
}


// --- Download events ----------------------------------------------------------

void VCGridCell::didStartDownloadBookForBookinfo(const Book&) {
  if (auto d = delegate()) d->didStartDownloadBook(m_bookinfo_);
}

void VCGridCell::didMoveProgressBar(float progress, const Book&) {
  if (!m_bookinfo_) return;
  const std::weak_ptr<VCGridCell> weak = self();
  // Waits until the bar has moved, so the delegate hears of the progress after that. The weak
  // pointer is tested on the main queue.
  DispatchQueue::main().sync([weak, progress] {
    if (const auto cell = weak.lock()) cell->m_progressView_->setProgress(progress);
  });
  // Kept in the book, as resetProgressBar() and the pause handlers read it from there.
  m_bookinfo_->m_f_progress = progress;
  if (auto d = delegate()) d->moveProgressBar(m_bookinfo_, progress);
}

void VCGridCell::didDownloadedForBookinfo(const Book&) {
  if (!m_bookinfo_) return;
  hideStateUI();
  // From now on a tap opens the book instead of steering a download.
  m_bookinfo_->m_n_status = 1;
  if (auto d = delegate()) d->didDownloaded(m_bookinfo_);
}

void VCGridCell::didPauseDownloadForBookinfo(const Book&) {
  if (!m_bookinfo_) return;
  // The next rate sample is then measured from zero.
  m_last_recieve_bytes_ = 0;
  setMaskView(0);
  m_bookinfo_->m_n_status = 0;
  if (m_download_controller_) {
    m_download_controller_->updateSqlStatus(0);
    // Records how far the download came along with the paused status.
    m_download_controller_->updateSqlProgress(m_bookinfo_->m_f_progress);
  }
  if (auto d = delegate()) d->putDownloadStatus(m_bookinfo_, false, "", "");
}

void VCGridCell::didErrorDownloadWithErrorMsg(const std::string& errorMsg, const std::string& extraInfo, const Book&) {
  if (!m_bookinfo_) return;
  m_last_recieve_bytes_ = 0;
  // Looks like a pause apart from the failure text. Status 0 lets a tap try again, and both
  // messages go on to the delegate.
  setMaskView(-1);
  m_bookinfo_->m_n_status = 0;
  if (m_download_controller_) m_download_controller_->updateSqlStatus(0);
  if (auto d = delegate()) d->putDownloadStatus(m_bookinfo_, false, errorMsg, extraInfo);
}

void VCGridCell::didUnEnoughSpaceToDownload(int32_t, const Book&) {
  if (!m_bookinfo_) return;
  setMaskView(0);
  m_bookinfo_->m_n_status = 0;
  if (m_download_controller_) {
    // The controller is told to stop here, unlike in the pause handler, which answers a pause that
    // has already happened.
    m_download_controller_->pauseDownload();
    m_download_controller_->updateSqlStatus(0);
  }
  DispatchQueue::main().sync([] { UIAlertView::create("", kNoSpaceMessage, {}, std::string("确定"))->show(); });
}

void VCGridCell::reStartDownloadForBookinfo(const Book&) {
  if (!m_bookinfo_) return;
  // The reverse of a pause: the running look, status 2 in the book and through the controller, and
  // the delegate told with true.
  setMaskView(1);
  m_bookinfo_->m_n_status = 2;
  if (m_download_controller_) m_download_controller_->updateSqlStatus(2);
  if (auto d = delegate()) d->putDownloadStatus(m_bookinfo_, true, "", "");
}

void VCGridCell::triggerLoginEventForBookinfo(const Book&) {
  // Needs both a delegate and a book, since the message carries the book's name.
  if (auto d = delegate(); d && m_bookinfo_) d->showNeedLoginMessageWithBookTitle(m_bookinfo_->m_book_name);
}
