/*
 * Pages sideways through pictures, each page a zoomable scroll view inside one outer paging scroll
 * view. scrollViewDidScroll notices a change of page, moves curIndex_, drops distant pages, builds
 * missing ones and attaches them, in that order. Pictures are read on a background queue and reach
 * the page through setWithImage. A press on the check button asks the delegate; with its consent
 * the shared list changes, and the controls are then repainted from that list. The assets, start
 * index and bar option must be set before the view loads, because createSubviews works from them.
 */
#include "app/widgets/AssetPicker/PreviewViewController.h"

#include <cmath>

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/widgets/AssetPicker/AssetPickerResources.h"
#include "app/widgets/AssetPicker/AssetToolbar.h"
#include "platform/core/DeviceProfile.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Format.h"
#include "platform/core/MainQueueReply.h"
#include "platform/system/ALAssetRepresentation.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIPanGestureRecognizer.h"
#include "platform/ui/UITapGestureRecognizer.h"

namespace {

const UIColor kPreviewBarColor = UIColor::colorWithWhite(0.2, 0.5);
const UIColor kPreviewGrey = UIColor::colorWithWhite(0.2);
const UIColor kPreviewBlue = UIColor::colorWithRed(0, 0.6, 1);

// Picks the layout: from version 7 the top bar is 64 high and the system bars are hidden during
// the preview; below that it is 44 high and they are left alone.
bool previewModernSystem() { return DeviceProfile::current().systemMajorVersion() >= 7; }

}  // namespace

// --- PreviewView ---

PreviewView::PreviewView(CGRect frame) : UIView(frame) {
  const CGRect bounds = CGRectMake(0, 0, frame.size.width, frame.size.height);
  scrollView_ = std::make_shared<UIScrollView>(bounds);
  scrollView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  scrollView_->setBackgroundColor(UIColor::clearColor());
  scrollView_->setMinimumZoomScale(1);
  scrollView_->setMaximumZoomScale(kMaximumZoom);
  scrollView_->setContentSize(bounds.size);
  scrollView_->setBounces(false);
  scrollView_->setShowsHorizontalScrollIndicator(false);
  scrollView_->setShowsVerticalScrollIndicator(false);
  addSubview(scrollView_);
  imageView_ = std::make_shared<UIImageView>(bounds);
  imageView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  imageView_->setBackgroundColor(UIColor::clearColor());
  imageView_->setContentMode(UIViewContentModeScaleAspectFit);
  scrollView_->addSubview(imageView_);
}

PreviewView::~PreviewView() = default;

// The gestures and the scroll view's delegate need the page to be owned already.
void PreviewView::attachGestures() {
  if (gesturesAttached_) return;
  gesturesAttached_ = true;
  auto self = std::static_pointer_cast<PreviewView>(sharedView());
  scrollView_->setDelegate(self);
  auto single = std::make_shared<UITapGestureRecognizer>(self, &PreviewView::handleSingleTap);
  single->setCancelsTouchesInView(false);
  auto twice = std::make_shared<UITapGestureRecognizer>(self, &PreviewView::handleDoubleTap);
  twice->setNumberOfTapsRequired(2);
  // A single tap counts after the double tap has failed; otherwise the first tap of a double tap
  // would already toggle the bars.
  single->requireGestureRecognizerToFail(twice);
  addGestureRecognizer(single);
  addGestureRecognizer(twice);
}

void PreviewView::setImageAsset(const ALAssetPtr& asset) {
  attachGestures();
  if (!asset) {
    imageView_->setImage(nullptr);
    return;
  }
  // The reply holds the page strongly, so a page dropped from the cache during decoding lives
  // until its picture arrives. The background step takes just the asset and touches no view.
  auto self = std::static_pointer_cast<PreviewView>(sharedView());
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High),
      [asset] {
        // The representation decodes under the media decoders' pixel limits.
        const ALAssetRepresentationPtr representation = asset->defaultRepresentation();
        UIImagePtr image;
        if (representation) {
          // The full-resolution picture comes without display scale and rotation, so both are
          // taken from the representation; otherwise a photo could appear lying on its side.
          if (UIImagePtr full = representation->fullResolutionImage())
            image = UIImage::imageWithImage(*full, representation->scale(),
                                            static_cast<UIImageOrientation>(representation->orientation()));
        }
        return image;
      },
      [self, asset](auto image) { self->setWithImage(image); });
}

void PreviewView::setWithImage(const UIImagePtr& image) {
  imageView_->setImage(image);
  if (!image) return;
  const CGSize page = bounds().size;
  const CGSize size = image->size();
  // A side of zero gives no usable ratio below; the image view then keeps its earlier frame.
  if (size.width <= 0 || size.height <= 0) return;
  // The smaller ratio decides, so the whole picture fits, and the other axis is centred. On a 320
  // by 480 page a 600 by 1200 picture has sx 0.53 and sy 0.4 and becomes 240 by 480 at x 40; a
  // 1200 by 600 one becomes 320 by 160 at y 160.
  const CGFloat sx = page.width / size.width, sy = page.height / size.height;
  if (sx > sy)
    imageView_->setFrame(CGRectMake(page.width / 2 - size.width * sy / 2, 0, size.width * sy, page.height));
  else
    imageView_->setFrame(CGRectMake(0, page.height / 2 - size.height * sx / 2, page.width, size.height * sx));
}

UIView* PreviewView::viewForZoomingInScrollView(UIScrollView&) { return imageView_.get(); }

// Centres the picture in the page on an axis where it fits, otherwise in the scrollable content so
// that its edges can be reached. At page width 320, a picture 288 wide gets centre x 160; one 480
// wide in a content of 480 gets 240, its left edge at 0.
void PreviewView::scrollViewDidZoom(UIScrollView& scroll) {
  const CGSize bounds = scroll.bounds().size;
  const CGSize content = scroll.contentSize();
  const CGSize image = imageView_->frame().size;
  const CGFloat w = bounds.width >= image.width ? bounds.width : content.width;
  const CGFloat h = bounds.height >= image.height ? bounds.height : content.height;
  imageView_->setCenter(CGPointMake(w / 2, h / 2));
}

void PreviewView::handleSingleTap(UIGestureRecognizer& gesture) {
  if (auto delegate = delegate_.lock()) delegate->didPreviewViewSingleTapGesture(gesture);
}

// At the maximum scale it returns to the minimum. From the minimum up it asks for a square of 50
// around the tap, e.g. from (135, 215) to (185, 265) for a tap at (160, 240); filling the page
// with so small a square would take far more than 2, so the maximum zoom limits the result.
void PreviewView::handleDoubleTap(UIGestureRecognizer& gesture) {
  UIScrollView& scroll = *scrollView_;
  const CGFloat scale = scroll.zoomScale();
  if (scale >= scroll.maximumZoomScale()) {
    scroll.setZoomScale(scroll.minimumZoomScale(), true);
  } else if (scale >= scroll.minimumZoomScale()) {
    const CGPoint at = gesture.locationInView(this);
    scroll.zoomToRect(CGRectMake(at.x - kDoubleTapSide / 2, at.y - kDoubleTapSide / 2, kDoubleTapSide, kDoubleTapSide),
                      true);
  } else {
    scroll.setZoomScale(scroll.minimumZoomScale(), true);
  }
}

// --- PreviewViewController ---

PreviewViewController::PreviewViewController() = default;
PreviewViewController::~PreviewViewController() = default;

// Both lengths are tested because setAllAssetArray replaces the list without resizing the cache,
// which gets its length in createPageCache.
bool PreviewViewController::validIndex(long index) const {
  return index >= 0 && index < static_cast<long>(allAssets_.size()) && index < static_cast<long>(cache_.size());
}

void PreviewViewController::viewDidLoad() {
  view()->setBackgroundColor(UIColor::colorWithWhite(3.0 / 255));
  setAutomaticallyAdjustsScrollViewInsets(false);
  createSubviews();
}

// The order matters: the first page needs the cache's length and the scroll view, the bars come
// after the scroll view so that they lie on top, and the last two calls write to controls that the
// bar methods create.
void PreviewViewController::createSubviews() {
  createPageCache();
  createScrollView();
  generateDetailViewWithIndex(curIndex_, true);
  createTopToolBar();
  if (!bottomBarHidden_) createPreviewViewBottomBar();
  setTitleTextWithPage(curIndex_ + 1);
  setDoneTitleCount();
}

void PreviewViewController::createPageCache() { cache_.assign(allAssets_.size(), nullptr); }

void PreviewViewController::createScrollView() {
  const CGSize size = view()->bounds().size;
  scrollView_ = std::make_shared<UIScrollView>(CGRectMake(0, 0, size.width, size.height));
  scrollView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  scrollView_->setPagingEnabled(true);
  scrollView_->setBounces(true);
  scrollView_->setShowsHorizontalScrollIndicator(false);
  scrollView_->setShowsVerticalScrollIndicator(false);
  scrollView_->setBackgroundColor(UIColor::clearColor());
  scrollView_->setContentSize(CGSizeMake(static_cast<CGFloat>(allAssets_.size()) * size.width, 0));
  scrollView_->setDelegate(std::static_pointer_cast<PreviewViewController>(sharedController()));
  view()->addSubview(scrollView_);
}

// Builds a page, starts loading its picture and stores it in the cache. With addToView it is also
// attached and scrolled to, as for the first page; showPreviewPage passes false and leaves
// attaching to showPage.
void PreviewViewController::generateDetailViewWithIndex(long index, bool addToView) {
  if (!validIndex(index)) return;
  const CGSize size = view()->bounds().size;
  auto page = std::make_shared<PreviewView>(CGRectMake(static_cast<CGFloat>(index) * size.width, 0, size.width,
                                                       size.height));
  page->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  page->setDelegate(std::static_pointer_cast<PreviewViewController>(sharedController()));
  page->setImageAsset(allAssets_[static_cast<size_t>(index)]);
  if (addToView) {
    scrollView_->addSubview(page);
    // The pages passed while the scroll runs are tracked like a user's scroll.
    tracking_ = false;
    // Callbacks made inside this call find tracking_ false and are ignored, so curIndex_ cannot
    // change before the cache entry below is written.
    scrollView_->setContentOffset(CGPointMake(static_cast<CGFloat>(index) * size.width, 0), true);
    tracking_ = true;
  }
  cache_[static_cast<size_t>(index)] = page;
}

void PreviewViewController::createTopToolBar() {
  const CGFloat w = view()->bounds().size.width;
  const bool modern = previewModernSystem();
  const CGFloat y0 = modern ? 10 : 0;
  topBar_ = std::make_shared<AssetToolbar>(CGRectMake(0, 0, w, modern ? 64 : 44));
  topBar_->setTag(kTopBarTag);
  topBar_->setBackgroundColor(kPreviewBarColor);
  topBar_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleTopMargin |
                               UIViewAutoresizingFlexibleBottomMargin);
  // Shows the number of selected pictures when there is no bottom bar; the page position goes to
  // the controller's title instead.
  titleLabel_ = std::make_shared<UILabel>(CGRectMake(28, y0, 150, 44));
  titleLabel_->setTag(kTitleLabelTag);
  titleLabel_->setBackgroundColor(UIColor::clearColor());
  titleLabel_->setTextAlignment(NSTextAlignmentLeft);
  titleLabel_->setFont(getDefaultFontWithSize(18));
  titleLabel_->setTextColor(UIColor::whiteColor());
  topBar_->addSubview(titleLabel_);

  auto self = std::static_pointer_cast<PreviewViewController>(sharedController());
  auto back = std::make_shared<UIButton>(CGRectMake(0, y0, 130, 44));
  back->setImage(AssetPickerResources::image("goback_button_white.png"), UIControlStateNormal);
  back->setImageEdgeInsets(UIEdgeInsetsMake(3, -98, 4, 0));
  back->addTarget(self, &PreviewViewController::goBack, UIControlEventTouchUpInside);
  topBar_->addSubview(back);

  checkButton_ = std::make_shared<UIButton>(CGRectMake(w - 65, y0, 65, 44));
  checkButton_->setTag(kCheckButtonTag);
  checkButton_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleRightMargin);
  checkButton_->setImage(AssetPickerResources::image("AssetsPickerUnChecked.png"), UIControlStateNormal);
  checkButton_->setImage(AssetPickerResources::image("AssetsPickerChecked.png"), UIControlStateSelected);
  checkButton_->addTarget(self, &PreviewViewController::btnCheckedPressed, UIControlEventTouchUpInside);
  topBar_->addSubview(checkButton_);
  view()->addSubview(topBar_);
}

// Runs when bottomBarHidden_ is false; otherwise bottomBar_, doneButton_ and badge_ stay null,
// which is why later code tests for them.
void PreviewViewController::createPreviewViewBottomBar() {
  const CGSize size = view()->bounds().size;
  bottomBar_ = std::make_shared<UIView>(CGRectMake(0, size.height - 44, size.width, 44));
  bottomBar_->setTag(kBottomBarTag);
  bottomBar_->setBackgroundColor(kPreviewBarColor);
  bottomBar_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleTopMargin |
                                  UIViewAutoresizingFlexibleBottomMargin);
  auto self = std::static_pointer_cast<PreviewViewController>(sharedController());
  doneButton_ = std::make_shared<UIButton>(CGRectMake(size.width - 52, 2, 45, 40));
  doneButton_->setTag(kDoneButtonTag);
  doneButton_->setTitle(AssetPickerResources::text("完成"), UIControlStateNormal);
  doneButton_->titleLabel()->setFont(getDefaultFontWithSize(14));
  doneButton_->setTitleColor(kPreviewGrey, UIControlStateNormal);
  doneButton_->setEnabled(false);
  doneButton_->addTarget(self, &PreviewViewController::btnDonePressed, UIControlEventTouchUpInside);
  bottomBar_->addSubview(doneButton_);
  badge_ = AssetPickerResources::selectionBadge(size.width, kBadgeTag);
  bottomBar_->addSubview(badge_);
  view()->addSubview(bottomBar_);
}

void PreviewViewController::viewWillAppear(bool animated) {
  UIViewController::viewWillAppear(animated);
  if (!previewModernSystem()) return;
  UIApplication::sharedApplication().setStatusBarHidden(true);
  if (auto* navigation = navigationController()) navigation->setNavigationBarHidden(true, animated);
}

void PreviewViewController::viewWillDisappear(bool animated) {
  UIViewController::viewWillDisappear(animated);
  if (!previewModernSystem()) return;
  // Undoes viewWillAppear under the same version test; without it the next screen would come up
  // without its bars.
  UIApplication::sharedApplication().setStatusBarHidden(false);
  if (auto* navigation = navigationController()) navigation->setNavigationBarHidden(false, animated);
}

void PreviewViewController::goBack() {
  if (auto* navigation = navigationController()) navigation->popViewControllerAnimated(true);
}

void PreviewViewController::btnDonePressed() {
  if (auto delegate = delegate_.lock()) delegate->didDonePressedInPreview();
}

// Compares by URL, so two asset objects for the same picture count as one. Null entries are passed
// over; selected_ itself must point to a list.
bool PreviewViewController::hasSelectAsset(const ALAssetPtr& asset) const {
  if (!asset) return false;
  const std::string url = asset->assetURL();
  for (const auto& entry : *selected_)
    if (entry && entry->assetURL() == url) return true;
  return false;
}

void PreviewViewController::removeSelectAsset(const ALAssetPtr& asset) {
  const std::string url = asset->assetURL();
  for (auto it = selected_->begin(); it != selected_->end(); ++it)
    if (*it && (*it)->assetURL() == url) {
      selected_->erase(it);
      return;
    }
}

void PreviewViewController::btnCheckedPressed() {
  if (curIndex_ < 0 || curIndex_ >= static_cast<long>(allAssets_.size())) return;
  const ALAssetPtr asset = allAssets_[static_cast<size_t>(curIndex_)];
  if (checkButton_->isSelected()) {
    checkButton_->setSelected(false);
    deselectAsset(asset);
  } else {
    checkButton_->setSelected(true);
    selectAsset(asset);
  }
  // The button shows what the grid decided, a refused change included.
  setTitleTextWithPage(curIndex_ + 1);
  setDoneTitleCount();
}

void PreviewViewController::selectAsset(const ALAssetPtr& asset) {
  auto delegate = delegate_.lock();
  if (!delegate || !delegate->didSelectInPreviewWithImageAsset(asset, curIndex_)) return;
  // The list is shared with the grid, which may have added the asset during the call above; the
  // test prevents a duplicate.
  if (!hasSelectAsset(asset)) selected_->push_back(asset);
}

void PreviewViewController::deselectAsset(const ALAssetPtr& asset) {
  auto delegate = delegate_.lock();
  if (!delegate || !delegate->didDeSelectInPreviewWithImageAsset(asset, curIndex_)) return;
  removeSelectAsset(asset);
}

// Takes a page number counted from 1, so index 2 of 12 assets gives "3/12". With an empty list
// page 1 exceeds the count, and the check button is left as it is.
void PreviewViewController::setTitleTextWithPage(long page) {
  setTitle(stringWithFormat("%ld/%lu", page, static_cast<unsigned long>(allAssets_.size())));
  if (page <= 0 || !checkButton_ || page > static_cast<long>(allAssets_.size())) return;
  const ALAssetPtr& asset = allAssets_[static_cast<size_t>(page - 1)];
  // A selected asset can be unchecked even at the limit, while an unselected one needs room: with
  // a maximum of 9 its button is disabled at 9 selected and enabled at 8.
  if (hasSelectAsset(asset)) {
    checkButton_->setSelected(true);
    checkButton_->setEnabled(true);
  } else {
    checkButton_->setSelected(false);
    checkButton_->setEnabled(static_cast<long>(selected_->size()) < maxSelectCount_);
  }
}

void PreviewViewController::setDoneTitleCount() {
  if (!bottomBarHidden_) {
    setBottomBarSelectCount();
    return;
  }
  if (!titleLabel_) return;
  // The text that comes back serves as a format, so it has to keep one %ld for the count.
  titleLabel_->setText(selected_->empty() ? std::string()
                                          : stringWithFormat(AssetPickerResources::text("已选择%ld张照片"),
                                                             static_cast<long>(selected_->size())));
}

void PreviewViewController::setBottomBarSelectCount() {
  if (!doneButton_) return;
  doneButton_->setTitleColor(kPreviewGrey, UIControlStateNormal);
  doneButton_->setEnabled(false);
  badge_->setHidden(true);
  if (selected_->empty()) return;
  badge_->setText(stringWithFormat("%ld", static_cast<long>(selected_->size())));
  badge_->setHidden(false);
  doneButton_->setTitleColor(kPreviewBlue, UIControlStateNormal);
  doneButton_->setEnabled(true);
}

// Gives the index of the page that fills most of the view, or -1 outside the list. At width 320,
// offset 159 gives floor(-1/320) + 1 = 0 and offset 160 gives 0 + 1 = 1. A plain cast would round
// -1/320 to 0 and report page 1 too early.
long PreviewViewController::caculateCurrentPage(CGFloat offsetX) {
  const CGFloat w = view()->bounds().size.width;
  if (w <= 0) return -1;
  const long page = static_cast<long>(std::floor((offsetX - w / 2) / w)) + 1;
  if (page < 0 || page >= static_cast<long>(allAssets_.size())) return -1;
  return page;
}

void PreviewViewController::scrollViewDidScroll(UIScrollView& scroll) {
  if (!tracking_ || &scroll != scrollView_.get()) return;
  const CGFloat w = view()->bounds().size.width;
  const CGFloat x = scroll.contentOffset().x;
  // Ignores the bounce beyond the first and last page, e.g. offsets above 1280 for 5 assets at
  // width 320.
  if (x < 0 || x > static_cast<CGFloat>(static_cast<long>(allAssets_.size()) - 1) * w) return;
  const long page = caculateCurrentPage(x);
  if (page < 0 || page == curIndex_) return;
  // Must be set before showPages, since showPage writes the title from curIndex_ and not from its
  // own index.
  curIndex_ = page;
  if (!validIndex(page)) return;
  removeExcessCache(page);
  showPreviewPages(page);
  showPages(page);
}

// Keeps page - 1 to page + 1, e.g. 3, 4 and 5 for page 4. A dropped page has to leave the scroll
// view as well as the cache, or it would stay attached there.
void PreviewViewController::removeExcessCache(long page) {
  for (size_t i = 0; i < cache_.size(); ++i) {
    const long index = static_cast<long>(i);
    if ((index < page - 1 || index > page + 1) && cache_[i]) {
      cache_[i]->removeFromSuperview();
      cache_[i].reset();
    }
  }
}

// The current page is built first, so its picture is requested before those of its neighbours.
void PreviewViewController::showPreviewPages(long page) {
  const long count = static_cast<long>(allAssets_.size());
  showPreviewPage(page);
  if (page < count - 1) showPreviewPage(page + 1);
  if (page > 0) showPreviewPage(page - 1);
}

void PreviewViewController::showPreviewPage(long index) {
  if (validIndex(index) && !cache_[static_cast<size_t>(index)]) generateDetailViewWithIndex(index, false);
}

void PreviewViewController::showPages(long page) {
  const long count = static_cast<long>(allAssets_.size());
  showPage(page);
  if (page < count - 1) showPage(page + 1);
  if (page > 0) showPage(page - 1);
}

void PreviewViewController::showPage(long index) {
  if (!validIndex(index)) return;
  const auto& page = cache_[static_cast<size_t>(index)];
  if (!page) return;
  if (!page->superview()) scrollView_->addSubview(page);
  setTitleTextWithPage(curIndex_ + 1);
}

void PreviewViewController::didPreviewViewSingleTapGesture(UIGestureRecognizer&) { setToolBarHidden(!hiddenToolBar_); }

void PreviewViewController::enableBackGesture(bool enabled) {
  if (auto* navigation = navigationController())
    if (auto* swipe = navigation->interactivePopGestureRecognizer()) swipe->setEnabled(enabled);
}

void PreviewViewController::setToolBarHidden(bool hidden) {
  enableBackGesture(!hidden);
  // A fade-in needs the bars unhidden before it starts, as a hidden view shows no change of alpha.
  // For a fade-out they are hidden in the completion, after alpha has reached 0.
  if (!hidden) {
    if (topBar_) topBar_->setHidden(false);
    if (bottomBar_) bottomBar_->setHidden(false);
  }
  // The blocks hold the controller weakly, so a running animation does not keep it alive after the
  // preview is left.
  std::weak_ptr<PreviewViewController> weak = std::static_pointer_cast<PreviewViewController>(sharedController());
  UIView::animateWithDuration(
      kBarsAnimation, 0, 0,
      [weak, hidden] {
        auto self = weak.lock();
        if (!self) return;
        if (self->topBar_) self->topBar_->setAlpha(hidden ? 0 : 1);
        if (self->bottomBar_) self->bottomBar_->setAlpha(hidden ? 0 : 1);
      },
      [weak, hidden](bool) {
        auto self = weak.lock();
        if (!self) return;
        if (hidden) {
          if (self->topBar_) self->topBar_->setHidden(true);
          if (self->bottomBar_) self->bottomBar_->setHidden(true);
        }
        // Changes after the animation, so a tap within those 0.3 seconds asks for the same
        // direction once more.
        self->hiddenToolBar_ = hidden;
      });
}
