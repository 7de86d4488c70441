/*
 * Shows one note picture in a table row and downloads it when the cache has no copy. Each download
 * has a state object shared by the cell and the callbacks, so a late answer can tell whether it
 * was cancelled even after the cell has moved on or gone. A new download, reuse of the row and
 * destruction of the cell each cancel one that is still under way. Results are applied on the main
 * queue, after a check that the cell still wants that address.
 */
#include "app/notes/screens/editor/NoteImageCell.h"

#include <atomic>

#include "app/group/data/PictureDownload.h"
#include "app/notes/screens/NoteTool.h"
#include "app/notes/data/records/NoteImageInfo.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Strings.h"
#include "platform/kits/ImageCache.h"
#include "platform/kits/WebImageFetch.h"
#include "platform/net/HttpCancelToken.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITapGestureRecognizer.h"

// settled marks a download that has ended, well or badly, and keeps later code from cancelling it.
// It is atomic because the response callback and the main queue both set it while the cell reads
// it.
struct NoteImageCell::Download {
  HttpCancelToken cancel;
  std::atomic<bool> settled{false};
};

namespace {

// Row height, layout and the cache key of the display copy all come from this calculation, so they
// agree. A screen 375 wide gives a fit width of 355.
Json noteImageCellSizing(CGSize pictureSize, const std::string& address) {
  return NoteTool::sdImageDictionaryWithFitSize(CGSizeMake(UIScreen::mainScreen().bounds().size.width - 20, 0),
                                                pictureSize, address);
}

void noteImageCellFrame(UIView& view) {
  view.setBackgroundColor(UIColor::colorWithRGB255(226, 226, 226));
  // One device pixel: 0.5 points at scale 2.
  view.layer().setBorderWidth(1 / UIScreen::mainScreen().scale());
  view.layer().setBorderColor(UIColor::colorWithRGB255(217, 217, 217));
  view.setClipsToBounds(true);
}

}  // namespace

// Two steps, because setup() needs the cell's shared pointer, which does not exist yet inside the
// constructor. A cell made without setup() has null subviews, which the other methods use
// unchecked.
std::shared_ptr<NoteImageCell> NoteImageCell::create() {
  auto cell = std::make_shared<NoteImageCell>();
  cell->setup();
  return cell;
}

NoteImageCell::NoteImageCell() : UITableViewCell(UITableViewCellStyleDefault, kReuseIdentifier) {}

NoteImageCell::~NoteImageCell() {
  if (download_ && !download_->settled) download_->cancel.cancel();
}

void NoteImageCell::setup() {
  setSelectionStyle(UITableViewCellSelectionStyleNone);
  contentImage_ = std::make_shared<UIImageView>(CGRectZero);
  contentImage_->setContentMode(UIViewContentModeScaleAspectFill);
  contentImage_->setUserInteractionEnabled(true);
  noteImageCellFrame(*contentImage_);
  // The cell owns the image view and that owns the recognizer, so a strong pointer here would keep
  // the cell alive for good.
  std::weak_ptr<NoteImageCell> weak = std::static_pointer_cast<NoteImageCell>(sharedView());
  contentImage_->addGestureRecognizer(std::make_shared<UITapGestureRecognizer>([weak](UIGestureRecognizer&) {
    if (auto cell = weak.lock()) cell->singleTap();
  }));
  contentView().addSubview(contentImage_);
  placeholderView_ = std::make_shared<UIView>(CGRectZero);
  noteImageCellFrame(*placeholderView_);
  // The placeholder lies over the image view with the same frame; with interaction off, a tap goes
  // through it and still reaches singleTap().
  placeholderView_->setUserInteractionEnabled(false);
  auto icon = std::make_shared<UIImageView>(CGRectMake(0, 0, 22, 22));
  icon->setImage(UIImage::imageNamed(kPlaceholderImage));
  // layoutSubviews() finds the icon by this tag.
  icon->setTag(1);
  placeholderView_->addSubview(icon);
}

CGSize NoteImageCell::displaySize(CGSize pictureSize) {
  const Json sized = noteImageCellSizing(pictureSize, "");
  return CGSizeMake(sized.value(NoteTool::kSDImageWidth, 0.0), sized.value(NoteTool::kSDImageHeight, 0.0));
}

CGFloat NoteImageCell::heightForRowWithSize(CGSize pictureSize) { return displaySize(pictureSize).height; }

void NoteImageCell::configureNoteImageCell(const std::shared_ptr<NoteImageInfo>& image) {
  imageInfo_ = image;
  // A reused cell still carries the last row's picture and perhaps its placeholder, so both go
  // first. A null record leaves the row blank.
  contentImage_->setImage(nullptr);
  placeholderView_->removeFromSuperview();
  if (!image) return;
  // The frames depend on the record's width and height, so a new record needs a new layout even if
  // the cell's own size is unchanged.
  setNeedsLayout();
  ImageCache& cache = ImageCache::sharedImageCache();
  if (!image->imageId.empty()) {
    if (auto stored = cache.imageForKey(image->imageId)) {
      contentImage_->setImage(stored);
      return;
    }
  }
  const Json sized = noteImageCellSizing(CGSizeMake(image->width, image->height), image->urlStr);
  const std::string key = sized.value(NoteTool::kSDImageKey, std::string());
  if (!key.empty()) {
    if (auto shown = cache.imageForKey(key)) {
      contentImage_->setImage(shown);
      return;
    }
  }
  showPlaceholder();
  // A record without an address keeps the placeholder.
  if (!image->urlStr.empty()) download(image->urlStr, key.empty() ? image->urlStr : key);
}

void NoteImageCell::showPlaceholder() { contentView().addSubview(placeholderView_); }

void NoteImageCell::download(const std::string& address, const std::string& key) {
  if (download_ && !download_->settled) download_->cancel.cancel();
  auto pending = std::make_shared<Download>();
  download_ = pending;
  std::weak_ptr<NoteImageCell> weak = std::static_pointer_cast<NoteImageCell>(sharedView());
  // The callback holds its own state object, not the cell's current one, so after a second
  // download has started it still checks its own cancellation.
  pending->cancel = PictureDownload::start(address, kTimeoutSeconds, [weak, pending, address, key](HttpResponse response) {
    // On failure the placeholder stays, and nothing is tried again until the cell is configured
    // anew.
    if (response.statusCode != 200 || pending->cancel.isCancelled()) {
      pending->settled = true;
      return;
    }
    auto image = WebImageFetch::decode(response).image;
    DispatchQueue::main().async([weak, pending, address, key, image] {
      // Set before the checks, so isDownloading() turns false even when the result is dropped. A
      // dropped picture is not put in the cache either.
      pending->settled = true;
      auto cell = weak.lock();
      // A row reused for another picture keeps what it shows now.
      if (!cell || !image || pending->cancel.isCancelled() || !cell->imageInfo_ || cell->imageInfo_->urlStr != address)
        return;
      ImageCache::sharedImageCache().storeImage(image, key, ImageCacheStore::MemoryAndDisk);
      cell->contentImage_->setImage(image);
      cell->placeholderView_->removeFromSuperview();
    });
  });
}

bool NoteImageCell::isDownloading() const { return download_ && !download_->settled; }

void NoteImageCell::singleTap() {
  // A tap does nothing without a record or a handler, or when both addresses are empty.
  if (!imageInfo_ || !handleSingleTapImageBlock) return;
  if (!imageInfo_->urlStr.empty()) handleSingleTapImageBlock(imageInfo_->urlStr);
  else if (!imageInfo_->asserturlStr.empty()) handleSingleTapImageBlock(imageInfo_->asserturlStr);
}

void NoteImageCell::layoutSubviews() {
  UITableViewCell::layoutSubviews();
  // Centres the picture in the cell: a size of 355 by 200 in a cell of 375 by 220 starts at (10,
  // 10), and the icon at (166.5, 89) within it. Without a record the size is zero.
  const CGSize size = imageInfo_ ? displaySize(CGSizeMake(imageInfo_->width, imageInfo_->height)) : CGSizeZero;
  const CGRect area = bounds();
  const CGRect frame = CGRectMake((area.size.width - size.width) / 2, (area.size.height - size.height) / 2, size.width,
                                  size.height);
  contentImage_->setFrame(frame);
  placeholderView_->setFrame(frame);
  if (UIView* icon = placeholderView_->viewWithTag(1))
    icon->setFrame(CGRectMake((size.width - 22) / 2, (size.height - 22) / 2, 22, 22));
}

void NoteImageCell::prepareForReuse() {
  UITableViewCell::prepareForReuse();
  placeholderView_->removeFromSuperview();
  // Keeps the old row's answer from landing in the new one. The old picture itself is cleared by
  // the next configureNoteImageCell().
  if (download_ && !download_->settled) download_->cancel.cancel();
}
