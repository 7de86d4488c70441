/*
 * Builds a shelf cell from its book record and turns presses and download events into status
 * changes. The shelf sets the fields, then setCellView creates or refreshes the subviews, attaches
 * the download look and fetches the book's controller. From there m_n_status in the shared book
 * record steers the cell: a press opens, pauses or resumes by it, and the download handlers write
 * it back, adjust the mask and tell the delegate. setCellView has to run before a press in edit
 * mode, because the checkbox is created there.
 */
#include "app/shelf/screens/gridsview/VCGridCell.h"

#include <algorithm>

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/pagebook/data/records/book_info.h"
#include "app/shelf/data/download/downloadController.h"
#include "platform/core/DeviceProfile.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Format.h"
#include "platform/net/Reachability.h"
#include "platform/ui/NSStringDrawing.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIProgressView.h"

namespace vc_grid_cell {

constexpr CGFloat kPhoneCoverWidth = 90;
constexpr CGFloat kPhoneCoverHeight = 125;

// Statuses 1 and -1 are the ones cellPressed opens; such a book gets no download mask, timer or
// controller lookup in setCellView.
bool onDevice(const book_info& book) { return book.m_n_status == 1 || book.m_n_status == -1; }
// Statuses 2 and 5 are the ones a press pauses, and the only ones initDownloader stops on a mobile
// network.
bool downloading(const book_info& book) { return book.m_n_status == 2 || book.m_n_status == 5; }

// The label starts with an empty frame; initLables gives it one on every pass.
std::shared_ptr<UILabel> clearLabel(double size, const UIColor& color) {
  auto label = std::make_shared<UILabel>(CGRectZero);
  label->setBackgroundColor(UIColor::clearColor());
  label->setFont(getDefaultFontWithSize(size));
  label->setTextColor(color);
  return label;
}

}  // namespace vc_grid_cell

// The cover is the cell's alone, so while it is there the cell is.
VCGridCell::VCGridCell() : UIView(CGRectZero), cover_(std::make_shared<GridCellCover>([this] { adjustAllViewFrame(); })) {
  setBackgroundColor(UIColor::clearColor());
}

VCGridCell::~VCGridCell() = default;

std::shared_ptr<VCGridCell> VCGridCell::self() { return std::static_pointer_cast<VCGridCell>(shared_from_this()); }

bool VCGridCell::isPhone() const { return !DeviceProfile::current().isPad(); }

// The tablet rectangle is fixed, while the phone one is centred in the cell's bounds, so a phone
// cell needs its width before setCellView. A cell 110 wide puts the cover at x = (110 - 90) / 2 =
// 10.
CGRect VCGridCell::coverFrame() const {
  namespace d = vc_grid_cell;
  if (!isPhone()) return CGRectMake(27, 18, 92, 138);
  return CGRectMake((bounds().size.width - d::kPhoneCoverWidth) / 2, 10, d::kPhoneCoverWidth, d::kPhoneCoverHeight);
}

// Falls back to kUnread for a book not on the device, for no pages and for a current page outside
// 1 to pages. Division rounds down: page 199 of 200 gives 99, and page 5 of 1000 gives 0, which is
// raised to 1.
std::string VCGridCell::readingProgressText(const book_info& book) {
  const int64_t pages = book.m_n_pages, current = book.m_n_current_page;
  if (!vc_grid_cell::onDevice(book) || pages <= 0 || current <= 0 || current > pages) return kUnread;
  return stringWithFormat(kReadFormat, std::max<int64_t>(1, current * 100 / pages));
}

// Can run repeatedly on one cell: subviews are made once and refreshed afterwards, as reload hands
// existing cells back to the data source and setEditStatus calls this again.
void VCGridCell::setCellView() {
  namespace d = vc_grid_cell;
  if (!m_backGroundView_) {
    m_backGroundView_ = std::make_shared<UIImageView>(CGRectZero);
    addSubview(m_backGroundView_);
  }
  // The add tile leaves here, so a cell that has only ever been the add tile has no labels,
  // checkbox or attached download look.
  if (!canBeEditor_) {
    setAddTile();
    return;
  }
  // Set on each pass because setAddTile leaves the aspect-fit mode on the same view.
  m_backGroundView_->setContentMode(UIViewContentModeScaleToFill);
  if (auto frameImage = UIImage::imageNamed(kBookBackground))
    m_backGroundView_->setImage(frameImage->resizableImageWithCapInsets(UIEdgeInsets{5, 5, 5, 5}));
  // Inside the cover view: (x0 + 12, 25) in the cell on a phone, (39, 34) on a tablet.
  const CGRect cover = coverFrame();
  const CGRect overCover = isPhone() ? CGRectMake(static_cast<int>(cover.origin.x + 12), 25, 70, 34) : CGRectMake(39, 34, 72, 40);
  // The offset turns cell coordinates into cover coordinates. With the phone cover at (10, 10),
  // the title box at (22, 25) becomes (12, 15); on a tablet (39, 34) minus (27, 18) gives (12,
  // 16).
  cover_->setTitle(m_title_, CGRectOffset(overCover, -cover.origin.x, -cover.origin.y));
  cover_->showCover(*this, *m_backGroundView_, cover, m_bookinfo_, m_type_ == 1);
  initBookTypeView();
  initLables();
  initEditView();
  // Comes after showCover because it needs the cover view. The bar starts 10 points above the
  // cover's bottom edge: 10 + 125 - 10 = 125 on a phone, 18 + 138 - 10 = 146 on a tablet.
  look_->attach(*this, *cover_->coverView(), isPhone() ? CGRectMake(0, 0, 90, 125) : CGRectMake(0, 0, 92, 138),
                isPhone() ? CGRectMake(cover.origin.x, 125, 90, 2) : CGRectMake(27, 146, 92, 2));
  look_->setMaskView(m_bookinfo_ && m_bookinfo_->m_n_status == 2 ? 1 : 0);
  if (m_bookinfo_ && d::onDevice(*m_bookinfo_)) {
    look_->hideStateUI();
  } else if (m_bookinfo_) {
    look_->initTimer();
    look_->showProgress(m_bookinfo_->m_f_progress);
    // Runs after setMaskView, since on a mobile network it may pause the book and put the mask
    // back to 0.
    initDownloader();
  }
  // Must follow initDownloader, which may have replaced the controller.
  look_->follow(m_bookinfo_, m_download_controller_);
  adjustAllViewFrame();
}

// Wipes what an earlier book left in a reused cell. The labels and the badge are tested first,
// because a new cell has none yet.
void VCGridCell::setAddTile() {
  m_bookinfo_.reset();
  m_backGroundView_->setFrame(coverFrame());
  m_backGroundView_->setContentMode(UIViewContentModeScaleAspectFit);
  m_backGroundView_->setImage(UIImage::imageNamed(kAddCover));
  cover_->clear();
  look_->follow(nullptr, nullptr);
  for (UILabel* label : {m_mainTitleLabel_.get(), m_subTitleLabel_.get()})
    if (label) label->setText("");
  if (m_bookTypeView_) m_bookTypeView_->removeFromSuperview();
}

// Only book type 10 carries the badge. For other types the view leaves the cell but is kept, ready
// for the next such book.
void VCGridCell::initBookTypeView() {
  if (!m_bookinfo_ || m_bookinfo_->m_n_bookType != 10) {
    if (m_bookTypeView_) m_bookTypeView_->removeFromSuperview();
    return;
  }
  if (!m_bookTypeView_) m_bookTypeView_ = std::make_shared<UIImageView>(CGRectZero);
  m_bookTypeView_->setImage(UIImage::imageNamed(kPdfBadge));
  const CGRect cover = coverFrame();
  // Just the size lasts: adjustAllViewFrame then moves the badge to the corner of the fitted
  // cover.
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
  // Compares finished text rather than page numbers, so the grey colour appears only at 100, which
  // takes the last page.
  const bool finished = progress == stringWithFormat(kReadFormat, 100);
  m_subTitleLabel_->setTextColor(finished ? UIColor::colorWithWhite(0.4, 1) : UIColor::colorWithRGB255(14, 111, 231, 1));
  m_subTitleLabel_->setHidden(m_editMode_);
}

// Keeps checkbox, tick and shade in step: leaving edit mode also drops the tick, so a later edit
// session starts with nothing selected.
void VCGridCell::initEditView() {
  if (!m_editView_) {
    m_editView_ = UIButton::buttonWithType(UIButtonTypeCustom);
    // Lets touches through to the cell, where cellPressed does the toggling.
    m_editView_->setUserInteractionEnabled(false);
    addSubview(m_editView_);
  }
  const CGRect cover = coverFrame();
  m_editView_->setFrame(isPhone() ? CGRectMake(cover.origin.x + 65, 110, 25, 25) : CGRectMake(104, 13, 25, 25));
  m_editView_->setImage(UIImage::imageNamed(m_edit_select_ ? kCheckboxSelected : kCheckboxDeselected), UIControlStateNormal);
  m_editView_->setHidden(!m_editMode_);
  if (!m_editMode_) {
    editShade_.removeAlphaLayer();
    m_edit_select_ = false;
  } else if (m_edit_select_) {
    editShade_.addAlphaLayerInView(cover_->coverView()->layer(), cover_->coverView()->bounds());
  } else {
    editShade_.removeAlphaLayer();
  }
}

// Needs a book; setCellView calls it only where it has checked for one. Without a source, or when
// the source has no controller, the pointer stays null, which is why the press and event handlers
// test it.
void VCGridCell::initDownloader() {
  // The shelf list owns the book's transfer: the cell only uses its controller.
  m_download_controller_ = controllerSource_ ? controllerSource_(m_bookinfo_->m_fvid) : nullptr;
  if (!m_download_controller_ || !vc_grid_cell::downloading(*m_bookinfo_)) return;
  if (Reachability::shared().currentReachabilityStatus() == Reachability::ReachableViaWWAN) pausedByNetwork();
}

// On a mobile network a running transfer stops first; then the book is paused.
void VCGridCell::pausedByNetwork() {
  m_download_controller_->pauseDownload();
  look_->setMaskView(0);
  // Record and database both get status 0: the next press reads the record to choose between
  // pausing and resuming.
  m_bookinfo_->m_n_status = 0;
  m_download_controller_->updateSqlStatus(0);
  m_download_controller_->updateSqlProgress(m_bookinfo_->m_f_progress);
  if (auto d = delegate()) d->putDownloadStatus(m_bookinfo_, false, "", "");
}

// Moves the frame, checkbox and badge to the picture's real edges. It dereferences the background
// and checkbox views, so both must exist. The cover's callback runs it too, as a new picture may
// fit differently.
void VCGridCell::adjustAllViewFrame() {
  const CGRect cover = coverFrame();
  const CGRect fitted = GridCellCover::fittedCoverFrame(cover, cover_->coverView()->image().get());
  m_backGroundView_->setFrame(CGRectInset(fitted, -2, -2));
  const CGFloat right = CGRectGetMaxX(fitted), bottom = CGRectGetMaxY(fitted);
  // Takes the bottom right corner. A picture filling the tablet slot ends at (119, 156), which
  // puts the checkbox at (94, 131).
  m_editView_->setFrame(CGRectMake(right - 25, bottom - 25, 25, 25));
  if (m_bookTypeView_) {
    const CGSize badge = m_bookTypeView_->frame().size;
    m_bookTypeView_->setFrame(CGRectMake(right - badge.width, bottom - badge.height, badge.width, badge.height));
  }
  // The bar is centred on the cover slot, not on the fitted picture, so it keeps its place
  // whatever the picture's shape.
  CGRect bar = look_->progressView()->frame();
  bar.size.width = std::max<CGFloat>(cover.size.width, 50);
  bar.origin.x = CGRectGetMidX(cover) - bar.size.width / 2;
  look_->progressView()->setFrame(bar);
}

void VCGridCell::cellPressed() {
  // Tested before the book, because the add tile has none.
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
    if (m_edit_select_) editShade_.addAlphaLayerInView(cover_->coverView()->layer(), cover_->coverView()->bounds());
    else editShade_.removeAlphaLayer();
    // Once the tick is gone, the mask is set again from the download status.
    if (!m_edit_select_) look_->setMaskView(m_bookinfo_->m_n_status == 2 ? 1 : 0);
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
      // The status stays as it is here; didPauseDownloadForBookinfo sets it to 0 when the pause is
      // reported.
      if (m_download_controller_) m_download_controller_->pauseDownload();
      break;
    case 0:
      if (m_download_controller_) m_download_controller_->resumeDownload();
      look_->setMaskView(1);
      if (auto d = delegate()) d->putDownloadStatus(m_bookinfo_, true, "", "");
      // Set at once, so a second press pauses instead of resuming again. The delegate call above
      // still sees status 0 in the record.
      m_bookinfo_->m_n_status = 2;
      break;
    default:
      break;
  }
}

void VCGridCell::setEditStatus(bool editing) {
  if (!canBeEditor_) return;
  m_edit_select_ = false;
  m_editMode_ = editing;
  setCellView();
  // Has to come after setCellView, whose initEditView takes the shade off an unticked cell.
  if (editing) editShade_.addAlphaLayerInView(cover_->coverView()->layer(), cover_->coverView()->bounds());
  else editShade_.removeAlphaLayer();
}


// --- Download events ----------------------------------------------------------

void VCGridCell::didStartDownloadBookForBookinfo(const Book&) {
  // The book passed with a download event is ignored in this and the following handlers; they work
  // on the cell's own m_bookinfo_.
  if (auto d = delegate()) d->didStartDownloadBook(m_bookinfo_);
}

void VCGridCell::didMoveProgressBar(float progress, const Book&) {
  if (!m_bookinfo_) return;
  // The block holds the look weakly, so it does not keep it alive. As sync waits for the block,
  // the bar has moved before the delegate hears the value.
  const std::weak_ptr<GridCellDownloadLook> weak = look_;
  DispatchQueue::main().sync([weak, progress] {
    if (const auto look = weak.lock()) look->progressView()->setProgress(progress);
  });
  m_bookinfo_->m_f_progress = progress;
  if (auto d = delegate()) d->moveProgressBar(m_bookinfo_, progress);
}

void VCGridCell::didDownloadedForBookinfo(const Book&) {
  if (!m_bookinfo_) return;
  look_->hideStateUI();
  // From here on a press opens the book.
  m_bookinfo_->m_n_status = 1;
  if (auto d = delegate()) d->didDownloaded(m_bookinfo_);
}

void VCGridCell::didPauseDownloadForBookinfo(const Book&) {
  if (!m_bookinfo_) return;
  look_->restartCount();
  look_->setMaskView(0);
  m_bookinfo_->m_n_status = 0;
  if (m_download_controller_) {
    m_download_controller_->updateSqlStatus(0);
    // Saves the fraction last reported by didMoveProgressBar along with the status.
    m_download_controller_->updateSqlProgress(m_bookinfo_->m_f_progress);
  }
  if (auto d = delegate()) d->putDownloadStatus(m_bookinfo_, false, "", "");
}

void VCGridCell::didErrorDownloadWithErrorMsg(const std::string& errorMsg, const std::string& extraInfo, const Book&) {
  if (!m_bookinfo_) return;
  look_->restartCount();
  // The mask value -1 belongs to errors alone. Status 0 makes the next press try the download
  // again.
  look_->setMaskView(-1);
  m_bookinfo_->m_n_status = 0;
  if (m_download_controller_) m_download_controller_->updateSqlStatus(0);
  if (auto d = delegate()) d->putDownloadStatus(m_bookinfo_, false, errorMsg, extraInfo);
}

void VCGridCell::didUnEnoughSpaceToDownload(int32_t, const Book&) {
  if (!m_bookinfo_) return;
  look_->setMaskView(0);
  m_bookinfo_->m_n_status = 0;
  if (m_download_controller_) {
    // Here the cell itself stops the transfer, unlike in the pause and error handlers, and the
    // user gets an alert instead of a delegate call.
    m_download_controller_->pauseDownload();
    m_download_controller_->updateSqlStatus(0);
  }
  DispatchQueue::main().sync([] { UIAlertView::create("", kNoSpaceMessage, {}, std::string("确定"))->show(); });
}

void VCGridCell::reStartDownloadForBookinfo(const Book&) {
  if (!m_bookinfo_) return;
  look_->setMaskView(1);
  m_bookinfo_->m_n_status = 2;
  if (m_download_controller_) m_download_controller_->updateSqlStatus(2);
  if (auto d = delegate()) d->putDownloadStatus(m_bookinfo_, true, "", "");
}

void VCGridCell::triggerLoginEventForBookinfo(const Book&) {
  if (auto d = delegate(); d && m_bookinfo_) d->showNeedLoginMessageWithBookTitle(m_bookinfo_->m_book_name);
}
