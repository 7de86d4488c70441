/*
 * Runs a full-screen viewer that pages sideways through a list of pictures, closes on a tap or a
 * pull past the first page, and offers saving, QR links and deletion. Entries in arrPreviewImg_
 * and pages in cache_ share one index, so a removal must take the same position out of both.
 * Scrolling moves curIndex_, and refreshWindow then frees distant pages and builds near ones.
 * Deleting a picture other than the last takes two stages: didDelete scrolls to the next page, and
 * the end of that animation removes the entry and shifts the rest. Flags keep scroll callbacks out
 * while the pages are being rearranged.
 */
#include "app/group/screens/widgets/ImagePreviewViewController.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/group/screens/widgets/GroupPictures.h"
#include "app/webapp/data/records/WebAppPageRequest.h"
#include "app/widgets/ImageCategory.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/DeviceProfile.h"
#include "platform/core/Format.h"
#include "platform/core/Strings.h"
#include "platform/media/QRCodeReader.h"
#include "platform/system/ALAssetsLibrary.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UISwipeGestureRecognizer.h"
#include "app/foundation/GlobalEncoder.h"

namespace {

// Reads the leading number only: "7.1.2" gives 7.1, which is enough for comparisons with whole
// versions.
double previewSystemVersion() { return std::atof(DeviceProfile::current().systemVersion.c_str()); }

// Finds a link anywhere in the text, not just at its start; the match is case-sensitive.
bool previewLinkIn(const std::string& text) {
  return text.find("http://") != std::string::npos || text.find("https://") != std::string::npos;
}

// The longest side a picture is scanned at: a code that fills a phone's screen
// stays readable, a 12-megapixel photo is not read pixel by pixel.
constexpr CGFloat kQRScanSide = 1600;

}  // namespace

ImagePreviewViewController::ImagePreviewViewController() = default;

// The entries are copied into a new vector, so deleting in the viewer does not shorten the
// request's own list. All of this is set before the view loads, because viewDidLoad sizes the
// cache and places the pages from it.
std::shared_ptr<ImagePreviewViewController> ImagePreviewViewController::create(const ImagePreviewRequest& request) {
  auto viewer = std::make_shared<ImagePreviewViewController>();
  viewer->setArrPreviewImg(std::make_shared<std::vector<ImagePreviewEntry>>(request.arrPreviewImg.begin(),
                                                                            request.arrPreviewImg.end()));
  viewer->setCurIndex(request.curIndex);
  viewer->setImage_url_type(request.imageUrlType);
  viewer->setDeleteHidden(request.deleteHidden);
  viewer->setDeleteAlert(request.deleteAlert);
  viewer->setIsCanZoom(request.isCanZoom);
  viewer->setDelegate(request.delegate);
  return viewer;
}
ImagePreviewViewController::~ImagePreviewViewController() = default;

CGFloat ImagePreviewViewController::pageWidth() const {
  return const_cast<ImagePreviewViewController*>(this)->view()->bounds().size.width;
}

// Null means either an index out of range or a page not built at the moment. The pointer is
// borrowed from cache_ and must not be kept beyond the next change of the window.
ImagePreviewView* ImagePreviewViewController::cacheForPage(int64_t index) const {
  if (index < 0 || index >= static_cast<int64_t>(cache_.size())) return nullptr;
  return cache_[static_cast<size_t>(index)].get();
}

// The order matters. The cache needs its slots and the scroll view must exist before the first
// page is generated, since that page is stored in one and added to the other. The toolbar comes
// last to lie on top. A start index out of range leaves the viewer without a page.
void ImagePreviewViewController::viewDidLoad() {
  UIViewController::viewDidLoad();
  if (!arrPreviewImg_) arrPreviewImg_ = std::make_shared<std::vector<ImagePreviewEntry>>();
  view()->setBackgroundColor(UIColor::colorWithRGB255(3, 3, 3));
  if (auto* nav = navigationController()) nav->setNavigationBarHidden(true);
  setAutomaticallyAdjustsScrollViewInsets(false);
  createMessageView();
  cache_.assign(static_cast<size_t>(count()), nullptr);
  createScrollView();
  if (curIndex_ >= 0 && curIndex_ < count()) generateDetailViewWithIndex(curIndex_, true);
  createToolBar();
}

void ImagePreviewViewController::viewWillAppear(bool animated) {
  UIViewController::viewWillAppear(animated);
  auto& app = UIApplication::sharedApplication();
  app.setStatusBarHidden(true);
  if (previewSystemVersion() >= 7) app.setStatusBarStyle(UIStatusBarStyleLightContent);
}

// Also runs when a linked page is pushed on top, so the status bar is back there; viewWillAppear
// hides it again on return.
void ImagePreviewViewController::viewWillDisappear(bool animated) {
  UIViewController::viewWillDisappear(animated);
  auto& app = UIApplication::sharedApplication();
  app.setStatusBarHidden(false);
  if (previewSystemVersion() >= 7) app.setStatusBarStyle(UIStatusBarStyleDefault);
}

void ImagePreviewViewController::createMessageView() {
  const CGSize size = view()->bounds().size;
  // Centred, with its lower edge 75 points above the bottom: in a view 480 high it starts at 345.
  // It begins transparent, and the methods that show a hint raise the alpha.
  messageView_ =
      std::make_shared<MessageCenterView>(CGRectMake((size.width - 200) / 2, size.height - 75 - 60, 200, 60));
  messageView_->setAlpha(0);
  view()->addSubview(messageView_);
}

void ImagePreviewViewController::createScrollView() {
  const CGRect bounds = view()->bounds();
  scrollView_ = std::make_shared<UIScrollView>(bounds);
  scrollView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  scrollView_->setPagingEnabled(true);
  // Bouncing is needed, not decoration: it lets the offset go below zero or past the last page,
  // which scrollViewDidScroll takes as closing and as the end of the list.
  scrollView_->setBounces(true);
  scrollView_->setShowsHorizontalScrollIndicator(false);
  scrollView_->setShowsVerticalScrollIndicator(false);
  scrollView_->setBackgroundColor(UIColor::clearColor());
  // One page width per entry, so three pictures on a 320-point screen make 960. The zero height
  // rules out vertical scrolling.
  scrollView_->setContentSize(CGSizeMake(static_cast<CGFloat>(count()) * bounds.size.width, 0));
  scrollView_->setDelegate(std::dynamic_pointer_cast<UIScrollViewDelegate>(sharedController()));
  view()->addSubview(scrollView_);
}

void ImagePreviewViewController::createToolBar() {
  const CGSize size = view()->bounds().size;
  // From version 7 on the bar sits 20 points higher: in a view 480 high it starts at 416 instead
  // of 436.
  const CGFloat top = size.height - (previewSystemVersion() >= 7 ? 64 : 44);
  toolBar_ = std::make_shared<UIView>(CGRectMake(0, top, size.width, 44));
  toolBar_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleTopMargin);
  toolBar_->setBackgroundColor(UIColor::clearColor());

  pageLabel_ = std::make_shared<UILabel>(CGRectMake((size.width - 200) / 2, 12, 200, 20));
  pageLabel_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleRightMargin);
  pageLabel_->setBackgroundColor(UIColor::clearColor());
  pageLabel_->setTextColor(UIColor::whiteColor());
  pageLabel_->setFont(getDefaultFontWithSize(12));
  pageLabel_->setTextAlignment(NSTextAlignmentCenter);
  setPageLabel(curIndex_ + 1, count());
  toolBar_->addSubview(pageLabel_);

  deleteButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  deleteButton_->setFrame(CGRectMake(size.width - 65, -1, 65, 41));
  deleteButton_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin);
  deleteButton_->setImage(UIImage::imageNamed(kDeleteButtonImage), UIControlStateNormal);
  deleteButton_->setBackgroundColor(UIColor::clearColor());
  deleteButton_->setTag(kDeleteButtonTag);
  deleteButton_->setHidden(deleteHidden_);
  // The button belongs to this controller's view, so its handler holds the controller weakly to
  // avoid a cycle.
  std::weak_ptr<UIViewController> weak = sharedController();
  deleteButton_->addTarget(
      [weak](UIControl&, UIEvent*) {
        if (auto self = std::static_pointer_cast<ImagePreviewViewController>(weak.lock())) self->btnDeletePressed();
      },
      UIControlEventTouchUpInside);
  toolBar_->addSubview(deleteButton_);
  view()->addSubview(toolBar_);
  view()->bringSubviewToFront(toolBar_.get());
}

// Expects a position counted from one, so callers add one to curIndex_.
void ImagePreviewViewController::setPageLabel(int64_t current, int64_t total) {
  pageLabel_->setText(stringWithFormat("%ld/%lu", current, total));
}

// --- Hints ---

void ImagePreviewViewController::showAndDismissMessage(const std::string& text) {
  // The scroll view was added after the message view and covers it, so the hint must be brought
  // forward as well as made opaque.
  messageView_->setAlpha(1);
  view()->bringSubviewToFront(messageView_.get());
  messageView_->showWithMessage(text, 2);
}
// Unlike showAndDismissMessage this passes no duration; one of the dismissing methods below is
// meant to end it.
void ImagePreviewViewController::displayMessage(const std::string& text) {
  messageView_->setAlpha(1);
  view()->bringSubviewToFront(messageView_.get());
  messageView_->setMessage(text);
  messageView_->show();
}
void ImagePreviewViewController::updateMsg(const std::string& text) { messageView_->updateMessage(text); }
void ImagePreviewViewController::updateMsgAndDismiss(const std::string& text) {
  messageView_->updateMessage(text);
  messageView_->dismissAfterDelay(3);
}
void ImagePreviewViewController::dismissMessageView() { messageView_->dismiss(); }
void ImagePreviewViewController::dismissMessageViewAfterDelay(double seconds) {
  messageView_->dismissAfterDelay(seconds);
}

// --- Pages ---

std::shared_ptr<ImagePreviewView> ImagePreviewViewController::generateDetailViewWithIndex(int64_t index,
                                                                                          bool addToView) {
  // Needs a cache slot for each entry, as the new page is written to its slot at the end without a
  // further check.
  if (index < 0 || index >= count()) return nullptr;
  const CGSize size = view()->bounds().size;
  auto page =
      ImagePreviewView::create(CGRectMake(static_cast<CGFloat>(index) * size.width, 0, size.width, size.height));
  page->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  page->setDelegate(std::dynamic_pointer_cast<ImagePreviewViewDelegate>(sharedController()));
  // Must come before the picture is set, because the page picks its loader by this kind. The two
  // mixed list kinds below overwrite it for each entry.
  page->setImage_url_type(imageUrlType_);
  std::weak_ptr<UIViewController> weak = sharedController();
  // A single page leaves the scroll view no room to move, so scrollViewDidScroll cannot notice the
  // swipe. Two recognisers take over: left gives the last-page hint, right closes.
  if (count() == 1) {
    auto left = std::make_shared<UISwipeGestureRecognizer>([weak](UIGestureRecognizer& r) {
      auto self = std::static_pointer_cast<ImagePreviewViewController>(weak.lock());
      if (self && r.state() == UIGestureRecognizerStateEnded) self->showAndDismissMessage(kLastPageHint);
    });
    left->setDirection(UISwipeGestureRecognizerDirectionLeft);
    left->setDelaysTouchesBegan(true);
    auto right = std::make_shared<UISwipeGestureRecognizer>([weak](UIGestureRecognizer& r) {
      auto self = std::static_pointer_cast<ImagePreviewViewController>(weak.lock());
      if (self && r.state() == UIGestureRecognizerStateEnded) self->goBack();
    });
    right->setDirection(UISwipeGestureRecognizerDirectionRight);
    right->setDelaysTouchesBegan(true);
    page->addGestureRecognizer(left);
    page->addGestureRecognizer(right);
  }

  const ImagePreviewEntry& entry = (*arrPreviewImg_)[static_cast<size_t>(index)];
  // The entry must hold the type that the list kind calls for; with another type the get_if tests
  // fail and the page stays blank.
  const auto* text = std::get_if<std::string>(&entry);
  switch (imageUrlType_) {
    case kNetworkURLs:
    case kAssetURLs:
      if (text) page->setImageUrl(*text);
      break;
    case kDictionaries:
      // A dictionary without a string under "imgUrl" also leaves the page blank.
      if (const auto* dict = std::get_if<Json>(&entry); dict && dict->is_object()) {
        const auto it = dict->find("imgUrl");
        if (it != dict->end() && it->is_string()) page->setImageUrl(it->get<std::string>());
      }
      break;
    case kImageData:
      if (const auto* data = std::get_if<std::vector<uint8_t>>(&entry)) page->setImageData(*data);
      break;
    case kImages:
      if (const auto* image = std::get_if<std::shared_ptr<UIImage>>(&entry)) page->setImageWithImage(*image);
      break;
    case kChatPictures:
      // In chats a string is a file path and is read right here, while a URL entry is downloaded.
      // An unreadable file gives a null image, which blanks the page.
      if (text) {
        page->setImage_url_type(ImagePreviewView::kFilePicture);
        page->setImageWithImage(UIImage::imageWithContentsOfFile(*text));
      } else if (const auto* url = std::get_if<ImagePreviewURL>(&entry)) {
        page->setImage_url_type(ImagePreviewView::kNetworkURL);
        // Handed over decoded because loadNetworkPicture escapes the address itself; an address
        // that cannot be decoded is passed on as it is.
        page->setImageUrl(GlobalEncoder::URLDecodedString(url->absoluteString).value_or(url->absoluteString));
      }
      break;
    case kAssetOrNetworkURLs:
      if (text) {
        page->setImage_url_type(GroupPictures::isNetworkAddress(*text) ? ImagePreviewView::kNetworkURL
                                                                       : ImagePreviewView::kAssetURL);
        page->setImageUrl(*text);
      }
      break;
    default:
      break;
  }
  if (addToView) {
    // Offset changes reported during these calls are ignored, so the window is not rebuilt in the
    // middle of creating a page. Later steps of an animated scroll arrive with the flag on again
    // and are handled.
    scrollHandling_ = false;
    scrollView_->addSubview(page);
    // Animated when there is a way to go: a scroll animation to where the pages
    // already stand would only hold the offset still until it ends.
    const CGPoint target = CGPointMake(static_cast<CGFloat>(index) * size.width, 0);
    scrollView_->setContentOffset(target, !CGPointEqualToPoint(target, scrollView_->contentOffset()));
    scrollHandling_ = true;
  }
  // The cache owns the page. One built without addToView stays detached until refreshWindow adds
  // it to the scroll view.
  cache_[static_cast<size_t>(index)] = page;
  return page;
}

// Rounds to the nearest page, switching at the half. With a width of 320, offset 150 gives
// floor(-10 / 320) + 1 = 0 and offset 200 gives floor(40 / 320) + 1 = 1. A result outside the
// list, or a view without width, gives -1.
int64_t ImagePreviewViewController::caculateCurrentPage(CGFloat offsetX) const {
  const CGFloat width = pageWidth();
  if (width <= 0) return -1;
  const auto page = static_cast<int64_t>(std::floor((offsetX - width / 2) / width)) + 1;
  return page < 0 || page >= count() ? -1 : page;
}

// Picks the pages to keep around the index. Without a usable loadPageNum_ these are the page and
// its direct neighbours.
std::vector<int64_t> ImagePreviewViewController::pagesShouldLoad(int64_t index) const {
  const int64_t n = count();
  std::vector<int64_t> pages;
  if (loadPageNum_ <= 0 || loadPageNum_ > n) {
    pages.push_back(index);
    if (index + 1 < n) pages.push_back(index + 1);
    if (index - 1 >= 0) pages.push_back(index - 1);
    return pages;
  }
  // A window of loadPageNum_ pages, pushed back inside the list at either end so that its size
  // stays the same. With 10 pictures and a window of 4, index 5 gives 4 to 7, index 0 gives 0 to 3
  // and index 9 gives 6 to 9. An even window has its extra page on the right.
  const int64_t half = loadPageNum_ / 2;
  int64_t first = loadPageNum_ % 2 == 1 ? index - half : index - half + 1;
  int64_t last = index + half;
  if (first < 0) {
    first = 0;
    last = loadPageNum_ - 1;
  } else if (last > n - 1) {
    last = n - 1;
    first = n - loadPageNum_;
  }
  for (int64_t i = first; i <= last; ++i) pages.push_back(i);
  return pages;
}

void ImagePreviewViewController::removeExcessCache(int64_t index) {
  const auto keep = pagesShouldLoad(index);
  for (size_t i = 0; i < cache_.size(); ++i) {
    if (!cache_[i] || std::find(keep.begin(), keep.end(), static_cast<int64_t>(i)) != keep.end()) continue;
    // Both steps are needed, since the scroll view and the cache each hold the page. Once nobody
    // holds it, its destructor cancels its downloads.
    cache_[i]->removeFromSuperview();
    cache_[i] = nullptr;
  }
}

// Fills empty slots only, so a page already built keeps its picture and its running load.
void ImagePreviewViewController::showPreviewPages(int64_t index) {
  for (const int64_t page : pagesShouldLoad(index))
    if (page < static_cast<int64_t>(cache_.size()) && !cache_[static_cast<size_t>(page)])
      generateDetailViewWithIndex(page, false);
}

// Frees before it builds, so that fewer large pictures are held at once. The loop then attaches
// the pages that are built but not yet in the scroll view. The label follows curIndex_ rather than
// the argument, so callers update curIndex_ first.
void ImagePreviewViewController::refreshWindow(int64_t index) {
  removeExcessCache(index);
  showPreviewPages(index);
  for (const int64_t page : pagesShouldLoad(index)) {
    auto* built = cacheForPage(page);
    if (built && built->superview() != scrollView_.get()) scrollView_->addSubview(cache_[static_cast<size_t>(page)]);
  }
  if (!labelFrozen_) setPageLabel(curIndex_ + 1, count());
}

void ImagePreviewViewController::scrollViewDidScroll(UIScrollView& scrollView) {
  // Three states silence the callback: a page being placed, a deletion being completed, and a
  // viewer on its way out.
  if (!scrollHandling_ || adjustingAfterDelete_ || closing_) return;
  const CGFloat x = scrollView.contentOffset().x, width = pageWidth();
  // Any pull past the first page closes the viewer. The callback can repeat during one drag, and
  // goBack ignores the repeats.
  if (x < 0) {
    goBack();
    return;
  }
  if (x > static_cast<CGFloat>(count() - 1) * width) {
    showAndDismissMessage(kLastPageHint);
    return;
  }
  const int64_t page = caculateCurrentPage(x);
  // Most callbacks stop here, as the window is rebuilt only when another page becomes the nearest
  // one.
  if (page < 0 || page == curIndex_) return;
  curIndex_ = page;
  refreshWindow(page);
}

// Called at the end of animated offset changes, not of a finger's swipe. When didDelete has asked
// for it, this is where the deletion is completed.
void ImagePreviewViewController::scrollViewDidEndScrollingAnimation(UIScrollView& scrollView) {
  if (caculateCurrentPage(scrollView.contentOffset().x) < 0) return;
  labelFrozen_ = false;
  if (!deleteAndAdvance_ || adjustingAfterDelete_) return;
  adjustingAfterDelete_ = true;
  const CGFloat width = pageWidth();
  // The scroll has already moved curIndex_ to the following picture, so the deleted one is just
  // before it. Deleting index 1 of 5 arrives here with curIndex_ 2 and erases position 1 in both
  // lists.
  if (curIndex_ > 0) {
    arrPreviewImg_->erase(arrPreviewImg_->begin() + (curIndex_ - 1));
    cache_.erase(cache_.begin() + (curIndex_ - 1));
  }
  // The left neighbour of the deleted page is built anew. Its index lies before the gap, so its
  // place does not change. In the example this is page 0.
  if (curIndex_ - 2 >= 0) generateDetailViewWithIndex(curIndex_ - 2, false);
  scrollView_->setContentSize(CGSizeMake(static_cast<CGFloat>(count()) * width, scrollView_->contentSize().height));
  // A copy of the list, so that removing views does not disturb the loop. Only the page on screen
  // stays attached; it still has its old place, because curIndex_ is lowered afterwards.
  const auto pages = scrollView_->subviews();
  for (const auto& page : pages)
    if (dynamic_cast<ImagePreviewView*>(page.get()) &&
        page->frame().origin.x != static_cast<CGFloat>(curIndex_) * width)
      page->removeFromSuperview();
  // From here on the index fits the shortened list: 2 becomes 1 in the example. Pages from there
  // on move one width to the left, and refreshWindow attaches those that belong to the window.
  --curIndex_;
  for (size_t i = static_cast<size_t>(std::max<int64_t>(curIndex_, 0)); i < cache_.size(); ++i) {
    if (!cache_[i]) continue;
    CGRect f = cache_[i]->frame();
    f.origin.x = static_cast<CGFloat>(i) * width;
    cache_[i]->setFrame(f);
  }
  if (curIndex_ >= 0 && curIndex_ < count() && curIndex_ < static_cast<int64_t>(cache_.size())) {
    refreshWindow(curIndex_);
    deleteAndAdvance_ = false;
  }
  // The visible page has just moved left by one width, and the offset follows without animation,
  // so the picture appears to stand still. adjustingAfterDelete_ is cleared afterwards to keep
  // scrollViewDidScroll from reacting to this jump.
  scrollView_->setContentOffset(CGPointMake(static_cast<CGFloat>(curIndex_) * width, 0), false);
  adjustingAfterDelete_ = false;
}

// --- Gestures ---

void ImagePreviewViewController::tapGesture(UIGestureRecognizer&) {
  if (!sheetShown_) goBack();
}

void ImagePreviewViewController::goBack() {
  // Several gestures and repeated scroll callbacks lead here; the flag lets just the first one pop
  // the controller.
  if (closing_) return;
  closing_ = true;
  if (auto* nav = navigationController()) nav->popViewControllerAnimated(true);
  UIApplication::sharedApplication().setStatusBarHidden(false);
}

void ImagePreviewViewController::longPressGesture(UIGestureRecognizer&) {
  if (!savePhotoEnabled_) return;
  // Set before the sheet appears and cleared when it is dismissed, so that a tap in between does
  // not close the viewer.
  sheetShown_ = true;
  std::vector<std::string> titles = {kSaveTitle};
  // The picture is scanned now, on the calling thread, so the QR entry is offered only when there
  // is a link to open.
  if (isContainQRCode()) titles.push_back(kQRCodeTitle);
  auto sheet = UIActionSheet::create("", std::dynamic_pointer_cast<UIActionSheetDelegate>(sharedController()),
                                     std::string(kCancelTitle), std::nullopt, titles);
  sheet->showInView(view());
}

void ImagePreviewViewController::clickedButtonAtIndex(UIActionSheet& sheet, long buttonIndex) {
  // Compared by title, since the QR entry is not present each time. The cancel title matches
  // neither branch.
  const std::string title = sheet.buttonTitleAtIndex(buttonIndex);
  if (title == kSaveTitle)
    saveImageToPhotoLibrary();
  else if (title == kQRCodeTitle)
    processQRCodeString(QRCodeScanFromImage(currentImage()));
}

void ImagePreviewViewController::willDismissWithButtonIndex(UIActionSheet&, long) { sheetShown_ = false; }

// Null when the current page is not built or has no picture yet; callers must allow for both.
std::shared_ptr<UIImage> ImagePreviewViewController::currentImage() const {
  auto* page = cacheForPage(curIndex_);
  return page ? page->imageView().image() : nullptr;
}

void ImagePreviewViewController::saveImageToPhotoLibrary() {
  auto image = currentImage();
  if (!image) {
    // The picture is still loading or failed: there is nothing to save.
    showAndDismissMessage(kSaveFailedHint);
    return;
  }
  // The album answers later, when the viewer may already be closed; the result is then dropped.
  std::weak_ptr<UIViewController> weak = sharedController();
  UIImageWriteToSavedPhotosAlbum(image, [weak](const UIImagePtr&, const std::optional<NSError>& error) {
    if (auto self = std::static_pointer_cast<ImagePreviewViewController>(weak.lock()))
      self->showAndDismissMessage(error ? kSaveFailedHint : kSavedHint);
  });
}

// --- QR codes ---

std::vector<std::string> ImagePreviewViewController::QRCodeScanFromImage(const std::shared_ptr<UIImage>& image) {
  if (!image || image->pixelWidth() <= 0 || image->pixelHeight() <= 0) return {};
  std::shared_ptr<UIImage> scanned = image;
  const int longSide = std::max(image->pixelWidth(), image->pixelHeight());
  // Scaled by the longer side, keeping the proportions: 4000 by 3000 has the factor 0.4 and is
  // scanned at 1600 by 1200. Smaller pictures are read as they are.
  if (longSide > kQRScanSide) {
    const CGFloat factor = kQRScanSide / static_cast<CGFloat>(longSide);
    scanned = scaleToSize(
        *image, CGSizeMake(std::round(image->pixelWidth() * factor), std::round(image->pixelHeight() * factor)));
    if (!scanned) return {};
  }
  const int w = scanned->pixelWidth(), h = scanned->pixelHeight();
  // The sides are widened before multiplying, so the product is not computed in int.
  std::vector<uint8_t> grey(static_cast<size_t>(w) * static_cast<size_t>(h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const auto p = scanned->pixelAt(x, y);
      // Over white, as the picture shows on the page.
      const unsigned a = p.a;
      // A fully transparent black pixel becomes (0 + 255 * 255) / 255 = 255, which is white.
      // Ignoring alpha would turn a transparent background dark and could hide the code.
      const unsigned r = (p.r * a + 255 * (255 - a)) / 255, g = (p.g * a + 255 * (255 - a)) / 255,
                     b = (p.b * a + 255 * (255 - a)) / 255;
      // The weights add up to 1000, so white gives 255 and the result fits into a byte.
      grey[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] =
          static_cast<uint8_t>((r * 299 + g * 587 + b * 114) / 1000);
    }
  return QRCodeReader::decodedTexts(grey.data(), w, h);
}

// Only the first decoded text counts, here and in processQRCodeString, so the offer and the action
// agree.
bool ImagePreviewViewController::isContainQRCode() const {
  if (previewSystemVersion() < 8) return false;
  const auto texts = QRCodeScanFromImage(currentImage());
  return !texts.empty() && previewLinkIn(texts.front());
}

void ImagePreviewViewController::processQRCodeString(const std::vector<std::string>& texts) {
  // Tested again because the menu choice scans the picture afresh and may come back with nothing.
  if (texts.empty() || !previewLinkIn(texts.front())) return;
  auto page = ScreenMakers::make(WebAppPageRequest{texts.front(), std::nullopt, 1});
  if (!page) return;
  page->setHidesBottomBarWhenPushed(true);
  if (auto* nav = navigationController()) nav->pushViewController(page, true);
}

// --- Deleting ---

void ImagePreviewViewController::btnDeletePressed() {
  // Without a delegate nobody could carry out the deletion, so the button does nothing.
  if (!delegate_.lock()) return;
  if (!deleteAlert_) {
    didDelete();
    return;
  }
  auto alert =
      UIAlertView::create("", kDeleteQuestion, std::dynamic_pointer_cast<UIAlertViewDelegate>(sharedController()),
                          std::string(kCancelTitle), {kDeleteTitle});
  alert->setTag(kDeleteAlertTag);
  alert->show();
}

void ImagePreviewViewController::clickedButtonAtIndex(UIAlertView& alert, long buttonIndex) {
  // The tag tells this alert from others that may report here, and the first button besides cancel
  // is the deleting one.
  if (alert.tag() == kDeleteAlertTag && buttonIndex == alert.firstOtherButtonIndex()) didDelete();
}

// The delegate is told before the viewer's own list changes, so curIndex_ still names the deleted
// picture. With a single picture the viewer closes and leaves its list untouched.
void ImagePreviewViewController::didDelete() {
  const int64_t n = count();
  if (n > 0)
    if (auto d = delegate_.lock()) d->imagePreviewDidDeleteWithIndex(curIndex_);
  if (n == 1) {
    goBack();
    return;
  }
  if (n == 0) return;
  // The scroll below changes curIndex_ before the list is shortened; without the freeze the label
  // would briefly show the next position with the old total.
  labelFrozen_ = true;
  const CGFloat width = pageWidth();
  // With a picture to the right nothing is erased yet: the entry must stay in place while its page
  // slides out. scrollViewDidEndScrollingAnimation does the rest.
  if (curIndex_ != n - 1) {
    deleteAndAdvance_ = true;
    scrollView_->setContentOffset(CGPointMake(static_cast<CGFloat>(curIndex_ + 1) * width, 0), true);
    return;
  }
  // The last picture can go at once, as no page after it needs to move.
  arrPreviewImg_->erase(arrPreviewImg_->begin() + curIndex_);
  if (curIndex_ < static_cast<int64_t>(cache_.size())) {
    if (cache_[static_cast<size_t>(curIndex_)]) cache_[static_cast<size_t>(curIndex_)]->removeFromSuperview();
    cache_.erase(cache_.begin() + curIndex_);
  }
  const int64_t left = count();
  // The new last page is also the new total: deleting 5 of 5 shows "4/4". curIndex_ itself catches
  // up in scrollViewDidScroll when the scroll reaches that page.
  setPageLabel(left, left);
  scrollView_->setContentOffset(CGPointMake(static_cast<CGFloat>(left - 1) * width, 0), true);
  scrollView_->setContentSize(CGSizeMake(static_cast<CGFloat>(left) * width, scrollView_->contentSize().height));
  labelFrozen_ = false;
}
