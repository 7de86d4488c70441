/*
 * Shows one picture inside a zoomable scroll view and replaces it from an address, from bytes or
 * from a ready image. The three setters raise loadGeneration_ first; loading steps carry the
 * number they started with and drop their result once it differs. A network load alternates
 * between a background queue and the main thread: disk lookup, download, disk write, display.
 * Asset loads read the photo library in the background and come back through one shared closure.
 * Loaded pictures end in setWithImage, which computes the fitted frame, and failures end in
 * showLoadFailed.
 */
#include "app/group/screens/widgets/ImagePreviewView.h"

#include <cstdlib>
#include <optional>

#include "platform/core/DeviceProfile.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/Strings.h"
#include "platform/kits/ImageCache.h"
#include "platform/kits/WebImageManager.h"
#include "platform/system/ALAsset.h"
#include "platform/system/ALAssetRepresentation.h"
#include "platform/system/ALAssetsLibrary.h"
#include "platform/system/PHAsset.h"
#include "platform/system/PHAssetCollection.h"
#include "platform/system/PHImageManager.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILongPressGestureRecognizer.h"
#include "platform/ui/UITapGestureRecognizer.h"
#include "app/foundation/GlobalEncoder.h"

namespace {

constexpr int kPageStretch = UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight;

// The picture of an asset at full size, asked synchronously on this thread.
UIImagePtr previewAssetImage(const std::shared_ptr<PHAsset>& asset) {
  // The callback writes to this local by reference. That works only because the request is
  // synchronous: the callback has run by the time the call returns. The call blocks until the
  // picture is there, so loadAssetPicture makes it from a background queue.
  UIImagePtr picture;
  PHImageRequestOptions options;
  options.synchronous = true;
  PHImageManager::defaultManager().requestImageForAsset(
      asset, PHImageManagerMaximumSize, PHImageContentModeAspectFit, &options,
      [&picture](const UIImagePtr& result, const PHImageResultInfo&) { picture = result; });
  return picture;
}

}  // namespace

// Built in two steps because createSubviews hands out shared and weak pointers to the page, and
// those need an owner that does not exist while the constructor is still running.
std::shared_ptr<ImagePreviewView> ImagePreviewView::create(CGRect frame) {
  auto page = std::make_shared<ImagePreviewView>(frame);
  page->createSubviews();
  return page;
}

ImagePreviewView::ImagePreviewView(CGRect frame) : UIView(frame) {}

// longPress_ is null on a page constructed without create, hence the test. Downloads still running
// are cancelled, as nobody is left to show them.
ImagePreviewView::~ImagePreviewView() {
  if (longPress_) removeGestureRecognizer(longPress_.get());
  quitNetWork();
}

void ImagePreviewView::createSubviews() {
  // The page in its own coordinates, so the origin is zero even though the frame may lie far to
  // the right in the viewer.
  const CGRect page = CGRectMake(0, 0, frame().size.width, frame().size.height);
  imageView_ = std::make_shared<UIImageView>(page);
  imageView_->setAutoresizingMask(kPageStretch);
  imageView_->setBackgroundColor(UIColor::clearColor());
  imageView_->setContentMode(UIViewContentModeScaleAspectFit);

  scrollView_ = std::make_shared<UIScrollView>(page);
  scrollView_->setAutoresizingMask(kPageStretch);
  scrollView_->setBackgroundColor(UIColor::clearColor());
  scrollView_->setDelegate(std::dynamic_pointer_cast<UIScrollViewDelegate>(sharedView()));
  scrollView_->setMinimumZoomScale(1.0);
  scrollView_->setMaximumZoomScale(2.0);
  // Width equal to the page and height zero leave nothing to scroll at the fitted size, so a
  // sideways drag there can serve the viewer's paging.
  scrollView_->setContentSize(CGSizeMake(page.size.width, 0));
  scrollView_->setBounces(false);
  scrollView_->setShowsHorizontalScrollIndicator(false);
  scrollView_->setShowsVerticalScrollIndicator(false);
  scrollView_->addSubview(imageView_);
  addSubview(scrollView_);

  indicator_ = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyleWhite);
  // A 37-point square in the middle: on a page 320 wide its left edge is at 141.5. It lives inside
  // the image view and therefore moves with it.
  indicator_->setFrame(CGRectMake((page.size.width - 37) / 2, (page.size.height - 37) / 2, 37, 37));
  indicator_->setAutoresizingMask(UIViewAutoresizingFlexibleRightMargin | UIViewAutoresizingFlexibleBottomMargin);
  indicator_->setHidden(true);
  imageView_->addSubview(indicator_);

  // The page owns the recogniser, so a strong pointer in its handler would keep both alive for
  // good.
  std::weak_ptr<ImagePreviewView> weak = std::static_pointer_cast<ImagePreviewView>(sharedView());
  longPress_ = std::make_shared<UILongPressGestureRecognizer>([weak](UIGestureRecognizer& r) {
    if (auto self = weak.lock()) self->longPressGestureRecognized(r);
  });
  addGestureRecognizer(longPress_);
  addGestures();
}

void ImagePreviewView::addGestures() {
  std::weak_ptr<ImagePreviewView> weak = std::static_pointer_cast<ImagePreviewView>(sharedView());
  auto single = std::make_shared<UITapGestureRecognizer>([weak](UIGestureRecognizer& r) {
    if (auto self = weak.lock()) self->tapGesture(r);
  });
  single->setDelaysTouchesBegan(true);
  auto twice = std::make_shared<UITapGestureRecognizer>([weak](UIGestureRecognizer& r) {
    if (auto self = weak.lock()) self->handleTap(r);
  });
  twice->setNumberOfTapsRequired(2);
  // Without this the first tap of a double tap would already reach the delegate, and the viewer
  // closes on a single tap.
  single->requireGestureRecognizerToFail(twice);
  addGestureRecognizer(single);
  addGestureRecognizer(twice);
}

UIView* ImagePreviewView::viewForZoomingInScrollView(UIScrollView&) { return imageView_.get(); }

// Keeps the picture centred along a side where it is smaller than the scroll view. With bounds 320
// by 480 and a picture and content of 400 by 300, x is taken from the content (centre 200) and y
// from the bounds (centre 240).
void ImagePreviewView::scrollViewDidZoom(UIScrollView& scrollView) {
  const CGRect image = imageView_->frame();
  const CGSize bounds = scrollView.bounds().size, content = scrollView.contentSize();
  const CGFloat x = image.size.width <= bounds.width ? bounds.width : content.width;
  const CGFloat y = image.size.height <= bounds.height ? bounds.height : content.height;
  imageView_->setCenter(CGPointMake(x / 2, y / 2));
}

// Leaves loadGeneration_ alone, because running loads deliver their result through it. To replace
// the picture and drop pending loads as well, use setImageWithImage.
void ImagePreviewView::setWithImage(std::shared_ptr<UIImage> image) {
  if (!image) return;
  const CGSize size = image->size();
  imageView_->setImage(image);
  // A picture without extent is set but not fitted, since the ratios below divide by its sides.
  if (size.width <= 0 || size.height <= 0) return;
  const float W = static_cast<float>(frame().size.width), H = static_cast<float>(frame().size.height);
  const float w = static_cast<float>(size.width), h = static_cast<float>(size.height);
  const float widthRatio = W / w, heightRatio = H / h;
  // The smaller ratio decides, so the whole picture stays visible. A 640 by 480 picture on a 320
  // by 480 page has ratios 0.5 and 1, takes the second branch and gets the frame (0, 120, 320,
  // 240).
  if (widthRatio > heightRatio) {
    const float fitted = w * heightRatio;
    imageView_->setFrame(CGRectMake(W / 2 - fitted / 2, 0, fitted, H));
  } else {
    const float fitted = h * widthRatio;
    imageView_->setFrame(CGRectMake(0, H / 2 - fitted / 2, W, fitted));
  }
}

void ImagePreviewView::startActiveView() {
  indicator_->setHidden(false);
  indicator_->startAnimating();
}

void ImagePreviewView::stopActiveView() {
  indicator_->stopAnimating();
  indicator_->setHidden(true);
}

void ImagePreviewView::tapGesture(UIGestureRecognizer& recognizer) {
  if (auto d = delegate_.lock()) d->tapGesture(recognizer);
}

// Zooms out from the maximum and in from anything between, so a page pinched to 1.5 goes on to 2.
// The 50-point square asks for more than the page allows (320 / 50 is 6.4), and the scroll view
// caps it at its maximum.
void ImagePreviewView::handleTap(UIGestureRecognizer& recognizer) {
  const CGFloat scale = scrollView_->zoomScale();
  if (scale >= scrollView_->maximumZoomScale() || scale < scrollView_->minimumZoomScale()) {
    scrollView_->setZoomScale(scrollView_->minimumZoomScale(), true);
    return;
  }
  const CGPoint tap = recognizer.locationInView(this);
  scrollView_->zoomToRect(CGRectMake(tap.x - 25, tap.y - 25, 50, 50), true);
}

void ImagePreviewView::longPressGestureRecognized(UIGestureRecognizer& recognizer) {
  // A long press reports several states as it goes on; passing on just the first gives the
  // delegate one call per press.
  if (&recognizer != longPress_.get() || recognizer.state() != UIGestureRecognizerStateBegan) return;
  if (auto d = delegate_.lock()) d->longPressGesture(recognizer);
}

// The kind must be set before this call, as it picks the loader; a kind that is neither network
// nor asset loads nothing. The generation rises even for an empty address, so an earlier load
// cannot fill the blanked page.
void ImagePreviewView::setImageUrl(const std::string& url) {
  ++loadGeneration_;
  if (url.empty()) {
    imageView_->setImage(nullptr);
    return;
  }
  if (imageUrlType_ == kNetworkURL || imageUrlType_ == kNetworkURLFromDictionary)
    loadNetworkPicture(url);
  else if (imageUrlType_ == kAssetURL)
    loadAssetPicture(url);
}

void ImagePreviewView::loadNetworkPicture(const std::string& url) {
  std::weak_ptr<ImagePreviewView> weak = std::static_pointer_cast<ImagePreviewView>(sharedView());
  const uint64_t generation = loadGeneration_;
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High),
      [url] { return ImageCache::sharedImageCache().imageFromDiskForKey(url); },
      [weak, url, generation](auto cached) {
        auto self = weak.lock();
        // Checked again after each change of thread: the page may be gone, or may have been given
        // another picture meanwhile.
        if (!self || self->loadGeneration_ != generation) return;
        if (cached) {
          self->setWithImage(cached);
          return;
        }
        // The spinner starts only after a miss on disk, so a stored picture appears without it.
        self->startActiveView();
        // The download uses the escaped address while the disk lookup uses the plain one. Storing
        // under the plain address below is what lets the next lookup find the picture.
        const std::string escaped = GlobalEncoder::URLEscapedAddress(url);
        self->requests_.push_back(WebImageManager::shared().downloadImage(
            escaped, WebImageRetryFailed, [weak, url, escaped, generation](const WebImageResult& result) {
              auto page = weak.lock();
              if (!page || page->loadGeneration_ != generation) return;
              if (!result.image || result.url != escaped) {
                page->showLoadFailed();
                return;
              }
              auto image = result.image;
              // Kept on disk under the address as given, not in memory: paging through
              // large pictures must not hold them all.
              MainQueueReply::run(
                  DispatchQueue::global(DispatchQueue::Priority::High),
                  [url, escaped, image] {
                    auto& cache = ImageCache::sharedImageCache();
                    cache.storeImage(image, url, ImageCacheStore::DiskOnly);
                    cache.removeImageForKey(escaped, ImageCacheStore::MemoryOnly);
                  },
                  [weak, image, generation] {
                    // The picture is shown after the disk write has finished, and the page may
                    // have moved on during that time too.
                    auto shown = weak.lock();
                    if (!shown || shown->loadGeneration_ != generation) return;
                    shown->setWithImage(image);
                    shown->stopActiveView();
                  });
            }));
      });
}

void ImagePreviewView::loadAssetPicture(const std::string& url) {
  std::weak_ptr<ImagePreviewView> weak = std::static_pointer_cast<ImagePreviewView>(sharedView());
  const uint64_t generation = loadGeneration_;
  // On the main thread.
  auto show = [weak, generation](UIImagePtr image) {
    auto self = weak.lock();
    if (!self || self->loadGeneration_ != generation) return;
    if (image)
      self->setWithImage(image);
    else
      self->showLoadFailed();
  };
  // The version is read as a number: "7.1.2" gives 7.1 and takes this branch, "10.3" gives 10.3
  // and does not.
  if (std::atof(DeviceProfile::current().systemVersion.c_str()) < 8) {
    // The library answers on a thread of its own; the picture is handed to the main thread from there.
    MainQueueReply::runWithSteps(DispatchQueue::global(DispatchQueue::Priority::High), [url, show](auto post) {
      // The success handler holds the library, because assets are valid only as long as the
      // library they came from.
      auto library = std::make_shared<ALAssetsLibrary>();
      library->assetForURL(
          url,
          [show, post, library](const ALAssetPtr& asset) {
            auto representation = asset ? asset->defaultRepresentation() : nullptr;
            post([show, image = representation ? representation->fullResolutionImage() : nullptr] { show(image); });
          },
          [show, post](const NSError&) { post([show] { show(nullptr); }); });
    });
    return;
  }
  // No answer at all when the address names more than one asset.
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High),
      [url]() -> std::optional<UIImagePtr> {
        // Three outcomes leave this step: a picture, a null picture that ends in the placeholder,
        // and no value, which leaves the page as it is.
        const auto found = PHAsset::fetchAssetsWithALAssetURLs({url});
        if (found.count() == 1) return previewAssetImage(found.firstObject());
        if (found.count() > 1) return std::nullopt;
        // Not in the library itself: the photo stream, by the id between "=" and "&".
        const size_t equals = url.find('=');
        const size_t amp = equals == std::string::npos ? std::string::npos : url.find('&', equals + 1);
        if (amp == std::string::npos) return UIImagePtr{};
        const std::string id = url.substr(equals + 1, amp - equals - 1);
        UIImagePtr picture;
        const auto streams = PHAssetCollection::fetchAssetCollectionsWithType(
            PHAssetCollectionTypeAlbum, PHAssetCollectionSubtypeAlbumMyPhotoStream);
        // The search does not stop at a match: the last matching asset that yields a picture wins,
        // and one that yields none keeps the earlier find.
        for (long i = 0; i < streams.count(); ++i) {
          const auto assets = PHAsset::fetchKeyAssetsInAssetCollection(*streams.objectAtIndex(i));
          for (long j = 0; j < assets.count(); ++j)
            if (assets.objectAtIndex(j)->localIdentifier().find(id) != std::string::npos)
              if (auto image = previewAssetImage(assets.objectAtIndex(j))) picture = image;
        }
        return picture;
      },
      [show](std::optional<UIImagePtr> image) {
        if (image) show(*image);
      });
}

void ImagePreviewView::showLoadFailed() {
  stopActiveView();
  setWithImage(UIImage::imageNamed(kPlaceholder));
}

// Empty bytes blank the page, while bytes that cannot be decoded bring the placeholder. Decoding
// runs on the calling thread.
void ImagePreviewView::setImageData(const std::vector<uint8_t>& data) {
  ++loadGeneration_;
  if (data.empty()) {
    imageView_->setImage(nullptr);
    return;
  }
  auto image = UIImage::imageWithData(data);
  if (image)
    setWithImage(image);
  else
    showLoadFailed();
}

// Null clears the page here, whereas setWithImage ignores it and keeps the old picture.
void ImagePreviewView::setImageWithImage(std::shared_ptr<UIImage> image) {
  ++loadGeneration_;
  if (!image) {
    imageView_->setImage(nullptr);
    return;
  }
  setWithImage(std::move(image));
}

// Requests stay in the list after they finish, so cancel may also reach completed ones.
void ImagePreviewView::quitNetWork() {
  for (const auto& request : requests_)
    if (request) request->cancel();
  requests_.clear();
}
