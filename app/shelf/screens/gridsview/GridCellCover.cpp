/*
 * Chooses and swaps the picture of a grid cell. showCover reads the local file when a name is set;
 * otherwise it shows a default image under the title and may start a fetch. The fetched bytes come
 * back through coverArrived, which fades them in with setCover and has them written to disk, after
 * which the stored name lets the next showCover read the file. coverUrl_ ties a late answer to the
 * address still wanted. setTitle has to run before the first showCover, which uses the label
 * unchecked.
 */
#include "app/shelf/screens/gridsview/GridCellCover.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/pagebook/data/records/book_info.h"
#include "app/shelf/data/covers/CoverFetch.h"
#include "app/shelf/data/files/BookFileManager.h"
#include "app/shelf/screens/ShelfCovers.h"
#include "app/shelf/data/lists/ShelfListDownloads.h"
#include "platform/core/SafePath.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"

namespace grid_cell_cover {

constexpr double kFadeSeconds = 0.8;

std::optional<std::vector<uint8_t>> readBytes(const std::string& path) {
  // Read whole at its size, not a character at a time (each cell's cover, every time
  // the shelf shows).
  std::error_code error;
  // The error_code overload reports a missing file without throwing; the size is used only after
  // the check below.
  const auto size = std::filesystem::file_size(path, error);
  std::ifstream in(path, std::ios::binary);
  if (error || !in) return std::nullopt;
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) return std::nullopt;
  return bytes;
}

}  // namespace grid_cell_cover

std::optional<std::string> GridCellCover::coverPathOf(const book_info& book) {
  const std::optional<std::string> id = SafePath::component(book.m_fvid);
  if (!id) return std::nullopt;
  return BookFileManager::baseFolder(book) + "/" + *id + "/Cover" + *id + ".jpg";
}

bool GridCellCover::isCoverAddress(const std::string& url) { return ShelfListDownloads::isCoverAddress(url); }

CGRect GridCellCover::fittedCoverFrame(CGRect frame, const UIImage* image) {
  // With no image, or one without area, the frame comes back unchanged, which also keeps the
  // divisions below from dividing by zero.
  if (!image || image->size().width <= 0 || image->size().height <= 0) return frame;
  const CGSize size = image->size();
  // The smaller ratio keeps the whole image inside. A 100x100 image in a 60x80 frame at the origin
  // gets min(0.6, 0.8) = 0.6, so it is 60x60 at x 0 and y 80 - 60 = 20.
  const CGFloat scale = std::min(frame.size.width / size.width, frame.size.height / size.height);
  const CGFloat width = size.width * scale, height = size.height * scale;
  return CGRectMake(frame.origin.x + (frame.size.width - width) / 2, CGRectGetMaxY(frame) - height, width, height);
}

std::string GridCellCover::defaultCover() const { return ShelfCovers::defaultCoverNameOf(book_ ? *book_ : book_info()); }

void GridCellCover::setTitle(const std::string& title, CGRect frame) {
  if (!titleLabel_) {
    titleLabel_ = std::make_shared<UILabel>(CGRectZero);
    titleLabel_->setBackgroundColor(UIColor::clearColor());
    titleLabel_->setFont(getDefaultFontWithSize(10));
    titleLabel_->setTextColor(UIColor::whiteColor());
    titleLabel_->setTextAlignment(NSTextAlignmentCenter);
    titleLabel_->setNumberOfLines(3);
  }
  titleLabel_->setFrame(frame);
  titleLabel_->setText(title);
  titleLabel_->setHidden(false);
}

void GridCellCover::showCover(UIView& cell, UIView& background, CGRect frame, Book book, bool fetch) {
  frame_ = frame;
  book_ = std::move(book);
  if (!coverView_) {
    coverView_ = std::make_shared<UIImageView>(frame);
    coverView_->setContentMode(UIViewContentModeScaleAspectFit);
    coverView_->setUserInteractionEnabled(false);
    cell.insertSubviewAbove(coverView_, &background);
    // The title is a child of the cover view, so its frame is in the cover's coordinates and it
    // moves with the cover.
    coverView_->addSubview(titleLabel_);
  }
  // Cells are shown again with other books, so the previous picture goes first.
  coverView_->setImage(nullptr);
  coverView_->setFrame(frame);
  coverView_->bringSubviewToFront(titleLabel_.get());
  // A local file name ends the choice here: even if the file can't be read or decoded, the default
  // cover is shown and nothing is fetched.
  if (!localCoverName_.empty()) {
    titleLabel_->setHidden(true);
    const auto bytes = grid_cell_cover::readBytes(localCoverName_);
    const auto image = bytes ? getScaledImage(*bytes) : nullptr;
    if (image) coverView_->setImage(image);
    else showDefaultCover();
    return;
  }
  showDefaultCover();
  // An address equal to the last one requested is not fetched again, so repeated calls for the
  // same book start one fetch.
  if (fetch && book_ && !book_->m_remote_cover_url.empty() && book_->m_remote_cover_url != coverUrl_) {
    coverUrl_ = book_->m_remote_cover_url;
    // The weak pointer lets the cell's cover be destroyed while the fetch runs; the answer is then
    // dropped.
    CoverFetch::fetch(coverUrl_, [cover = weak_from_this()](CoverFetch::Fetched fetched) {
      coverArrived(cover, fetched.url, std::move(fetched.bytes));
    });
  }
}

void GridCellCover::clear() {
  book_.reset();
  if (coverView_) coverView_->setImage(nullptr);
  if (titleLabel_) titleLabel_->setText("");
}

void GridCellCover::showDefaultCover() {
  coverView_->setImage(UIImage::imageNamed(defaultCover()));
  titleLabel_->setHidden(false);
}

std::shared_ptr<UIImage> GridCellCover::getScaledImage(const std::vector<uint8_t>& bytes) const {
  return ShelfCovers::getScaledImage(bytes, frame_);
}

// Needs an earlier showCover, which makes the cover view and sets the frame the image is scaled
// to.
void GridCellCover::setCover(const std::vector<uint8_t>& bytes) {
  titleLabel_->setHidden(true);
  auto image = getScaledImage(bytes);
  if (!image) {
    image = UIImage::imageNamed(defaultCover());
    titleLabel_->setHidden(false);
  }
  const std::weak_ptr<GridCellCover> weak = weak_from_this();
  UIView::animateWithDuration(grid_cell_cover::kFadeSeconds, [weak, image] {
    const auto cover = weak.lock();
    if (!cover) return;
    cover->coverView_->setAlpha(0);
    cover->coverView_->setImage(image);
    cover->coverView_->setAlpha(1);
    if (cover->faded_) cover->faded_();
  });
}

// On the main thread; the file is written off it, and its name kept back here.
void GridCellCover::coverArrived(std::weak_ptr<GridCellCover> cover, const std::string& url,
                                 std::vector<uint8_t> bytes) {
  if (bytes.empty()) return;
  const auto strong = cover.lock();
  // The cover may have been given another book or cleared while the fetch ran; showing these bytes
  // would then put the wrong picture on the cell.
  if (!strong || strong->coverUrl_ != url || !strong->book_) return;  // given another address since
  strong->setCover(bytes);
  const std::optional<std::string> path = coverPathOf(*strong->book_);
  if (!path) return;
  CoverFetch::keep(*path, std::move(bytes), [cover, url, path = *path](bool kept) {
    // Checked again because the address can change during the write too; the name is set only for
    // a file that was kept.
    if (const auto strong = cover.lock(); kept && strong && strong->coverUrl_ == url) strong->localCoverName_ = path;
  });
}
