/*
 * Runs a full-screen picture viewer: an image view inside a zooming scroll view, with a spinner
 * and a hint box above it. An address enters at setImageUrl, is read from the disk cache, the
 * network or the photo library on a background queue, and comes back to setWithImage, which fits
 * the picture and stops the spinner. Gesture, loading and saving callbacks hold the preview
 * weakly, so it may go away while work is pending. showView and tapGesture animate between the
 * small original frame and the full view, so that frame, the corner radius and the natural size
 * have to be set before showView.
 */
#include "app/widgets/HeadImagePreview.h"

#include <algorithm>

#include "app/widgets/MessageCenterView.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueueReply.h"
#include "platform/kits/ImageCache.h"
#include "platform/net/QueuedRequest.h"
#include "platform/net/QueuedRequestDelegate.h"
#include "platform/system/ALAssetsLibrary.h"
#include "platform/system/PHAsset.h"
#include "platform/system/PHAssetCollection.h"
#include "platform/system/PHImageManager.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILongPressGestureRecognizer.h"
#include "platform/ui/UITapGestureRecognizer.h"

namespace head_preview_detail {

// Escapes what a request line cannot carry (spaces, controls, non-ASCII bytes and a
// few marks) and leaves the address's own separators and escapes as they are.
std::string escapedAddress(const std::string& text) {
  // "a b" becomes "a%20b", while "a%20b" passes unchanged: "%" is not among the escaped marks, so
  // nothing gets escaped twice.
  static const char* kHex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : text) {
    // The byte is unsigned so that values from 0x80 up still index kHex with 0 to 15; a signed
    // char would turn negative and so would the index.
    if (c <= 0x20 || c >= 0x7F || std::string_view("\"<>\\^`{|}").find(static_cast<char>(c)) != std::string_view::npos) {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

// The asset id of a photo-stream address: the text between the first "=" and the
// next "&" ("" when either is missing).
std::string streamAssetId(const std::string& url) {
  // For "x?id=AB12&ext=JPG" the result is "AB12". The search for "&" starts after the "=", so an
  // earlier "&" does not count.
  const size_t eq = url.find('=');
  if (eq == std::string::npos) return {};
  const size_t amp = url.find('&', eq + 1);
  if (amp == std::string::npos) return {};
  return url.substr(eq + 1, amp - eq - 1);
}

UIImagePtr largestAssetImage(const std::shared_ptr<PHAsset>& asset) {
  PHImageRequestOptions options;
  // A synchronous request runs the handler before the call returns. That is why the handler may
  // write to a local by reference and why the return below already has the picture. It blocks, so
  // loadAssetImage calls this from a background queue.
  options.synchronous = true;
  UIImagePtr picture;
  PHImageManager::defaultManager().requestImageForAsset(
      asset, PHImageManagerMaximumSize, PHImageContentModeAspectFit, &options,
      [&picture](const UIImagePtr& result, const PHImageResultInfo&) { picture = result; });
  return picture;
}

}  // namespace head_preview_detail

// Hears one download for the preview, which it holds weakly.
class HeadImagePreview::Download : public QueuedRequestDelegate {
 public:
  // Keeps the address in its escaped form, as it was sent, so that downloadFinished can tell which
  // address an answer belongs to.
  Download(std::weak_ptr<HeadImagePreview> preview, std::string sentUrl)
      : preview_(std::move(preview)), sentUrl_(std::move(sentUrl)) {}
  void requestFinished(QueuedRequest& request) override {
    if (auto preview = preview_.lock()) preview->downloadFinished(request, sentUrl_);
  }

 private:
  std::weak_ptr<HeadImagePreview> preview_;
  std::string sentUrl_;
};

// Construction takes two steps because buildSubviews calls sharedView(), which needs a shared
// owner, and none exists yet inside the constructor.
std::shared_ptr<HeadImagePreview> HeadImagePreview::create(CGRect frame) {
  auto preview = std::make_shared<HeadImagePreview>(frame);
  preview->buildSubviews();
  return preview;
}

HeadImagePreview::HeadImagePreview(CGRect frame) : UIView(frame) {}

HeadImagePreview::~HeadImagePreview() { quitNetWork(); }

void HeadImagePreview::buildSubviews() {
  setBackgroundColor(UIColor::colorWithRGB255(3, 3, 3));
  setOpaque(true);
  const CGSize size = bounds().size;

  // The box is centred across and starts 135 above the bottom edge; being 60 high, it leaves 75
  // below it. In a 320 by 480 view its frame is (60, 345, 200, 60).
  messageView_ = std::make_shared<MessageCenterView>(CGRectMake((size.width - 200) / 2, size.height - 135, 200, 60));
  messageView_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleRightMargin |
                                    UIViewAutoresizingFlexibleTopMargin | UIViewAutoresizingFlexibleBottomMargin);
  messageView_->setAlpha(0);

  auto self = std::static_pointer_cast<HeadImagePreview>(sharedView());
  imageView_ = std::make_shared<UIImageView>(bounds());
  imageView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  imageView_->setBackgroundColor(UIColor::clearColor());
  imageView_->setContentMode(UIViewContentModeScaleAspectFit);
  imageView_->setClipsToBounds(true);
  scrollView_ = std::make_shared<UIScrollView>(bounds());
  scrollView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  scrollView_->setBackgroundColor(UIColor::clearColor());
  scrollView_->setMinimumZoomScale(1);
  scrollView_->setMaximumZoomScale(2);
  // The zero height leaves the unzoomed picture nothing to scroll vertically.
  scrollView_->setContentSize(CGSizeMake(size.width, 0));
  scrollView_->setBounces(false);
  scrollView_->setBouncesZoom(false);
  scrollView_->setShowsHorizontalScrollIndicator(false);
  scrollView_->setShowsVerticalScrollIndicator(false);
  scrollView_->setDelegate(std::static_pointer_cast<UIScrollViewDelegate>(self));
  scrollView_->addSubview(imageView_);
  addSubview(scrollView_);
  addSubview(messageView_);

  indicator_ = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyleWhite);
  indicator_->setFrame(CGRectMake((size.width - kIndicatorSide) / 2, (size.height - kIndicatorSide) / 2,
                                  kIndicatorSide, kIndicatorSide));
  indicator_->setHidden(true);
  addSubview(indicator_);

  // The view owns its recognizers, so a strong handle in their blocks would form a cycle and the
  // preview would never be destroyed.
  std::weak_ptr<HeadImagePreview> weak = self;
  longPress_ = std::make_shared<UILongPressGestureRecognizer>([weak](UIGestureRecognizer& r) {
    if (auto s = weak.lock()) s->longPressGestureRecognized(r);
  });
  addGestureRecognizer(longPress_);
  doubleTap_ = std::make_shared<UITapGestureRecognizer>([weak](UIGestureRecognizer& r) {
    if (auto s = weak.lock()) s->doubleTap(r);
  });
  doubleTap_->setNumberOfTapsRequired(2);
  singleTap_ = std::make_shared<UITapGestureRecognizer>([weak](UIGestureRecognizer& r) {
    if (auto s = weak.lock()) s->tapGesture(r);
  });
  singleTap_->setDelaysTouchesBegan(false);
  // The single tap waits until a double tap is ruled out; otherwise the first tap of a double tap
  // would close the preview.
  singleTap_->requireGestureRecognizerToFail(doubleTap_);
  addGestureRecognizer(singleTap_);
  addGestureRecognizer(doubleTap_);
}

void HeadImagePreview::layoutSubviews() {
  UIView::layoutSubviews();
  // The spinner has no autoresizing mask, so it is centred again whenever the bounds change; at a
  // width of 320 its x is 141.5.
  const CGSize size = bounds().size;
  indicator_->setFrame(CGRectMake((size.width - kIndicatorSide) / 2, (size.height - kIndicatorSide) / 2,
                                  kIndicatorSide, kIndicatorSide));
}

// --- hints ---

void HeadImagePreview::showAndDismissMessage(const std::string& text) {
  // startActiveView also brings its view to the front, so the box has to be raised again for each
  // hint. It was built with alpha 0, hence the alpha of 1 below.
  bringSubviewToFront(messageView_.get());
  messageView_->setShowIndicator(false);
  messageView_->setAlpha(1);
  messageView_->showWithMessage(text, 2);
}

void HeadImagePreview::displayMessage(const std::string& text) {
  bringSubviewToFront(messageView_.get());
  messageView_->setShowIndicator(false);
  messageView_->setMessage(text);
  messageView_->show();
  messageView_->setAlpha(1);
}

void HeadImagePreview::updateMsg(const std::string& text) { messageView_->updateMessage(text); }

void HeadImagePreview::updateMsgAndDismiss(const std::string& text) {
  messageView_->updateMessage(text);
  messageView_->dismissAfterDelay(3);
}

void HeadImagePreview::dismissMessageView() { messageView_->dismiss(); }

void HeadImagePreview::dismissMessageViewAfterDelay(double seconds) { messageView_->dismissAfterDelay(seconds); }

// --- zooming ---

UIView* HeadImagePreview::viewForZoomingInScrollView(UIScrollView&) { return imageView_.get(); }

// Keeps the picture centred on each axis by itself: in the bounds where it fits, in the content
// where it is larger. With bounds of 320 by 480 and a picture zoomed to 640 by 400, y is 240 and x
// is half the content width.
void HeadImagePreview::scrollViewDidZoom(UIScrollView& scroll) {
  const CGSize bounds = scroll.bounds().size;
  const CGSize content = scroll.contentSize();
  const CGRect picture = imageView_->frame();
  const CGFloat x = bounds.width >= picture.size.width ? bounds.width / 2 : content.width / 2;
  const CGFloat y = bounds.height >= picture.size.height ? bounds.height / 2 : content.height / 2;
  imageView_->setCenter(CGPointMake(x, y));
}

// The smaller of the two ratios decides, so the whole picture stays visible. An image of 100 by
// 200 in 320 by 480 has ratios 3.2 and 2.4 and gets the frame (40, 0, 240, 480); one of 400 by 200
// has 0.8 and 2.4 and gets (0, 160, 320, 160). An empty image size would divide by zero, so it
// takes the full bounds.
CGRect HeadImagePreview::fittedFrame(CGSize imageSize, CGSize bounds) {
  if (imageSize.width <= 0 || imageSize.height <= 0) return CGRectMake(0, 0, bounds.width, bounds.height);
  const float horizontal = static_cast<float>(bounds.width / imageSize.width);
  const float vertical = static_cast<float>(bounds.height / imageSize.height);
  if (horizontal > vertical) {
    const CGFloat width = imageSize.width * vertical;
    return CGRectMake((bounds.width - width) / 2, 0, width, bounds.height);
  }
  const CGFloat height = imageSize.height * horizontal;
  return CGRectMake(0, (bounds.height - height) / 2, bounds.width, height);
}

void HeadImagePreview::setWithImage(const UIImagePtr& image) {
  if (!image) return;
  imageView_->setImage(image);
  // Replaces the frame that showView worked out from the placeholder's size, since the loaded
  // picture may have other proportions.
  imageView_->setFrame(fittedFrame(image->size(), bounds().size));
  stopActiveView();
}

void HeadImagePreview::doubleTap(UIGestureRecognizer& recognizer) {
  if (recognizer.state() != UIGestureRecognizerStateEnded) return;
  const CGFloat zoom = scrollView_->zoomScale();
  const CGFloat smallest = scrollView_->minimumZoomScale();
  const CGFloat largest = scrollView_->maximumZoomScale();
  // Below the largest zoom a double tap zooms in around the finger; at the largest it goes back to
  // the smallest. Filling the view with a 50-point square would need far more than 2, so the
  // scroll view's maximum limits the result.
  if (zoom >= smallest && zoom < largest) {
    // zoomToRect takes its rectangle in the coordinates of the zoomed view, so the tap is located
    // in the image view.
    const CGPoint at = recognizer.locationInView(imageView_.get());
    scrollView_->zoomToRect(
        CGRectMake(at.x - kZoomRectSide / 2, at.y - kZoomRectSide / 2, kZoomRectSide, kZoomRectSide), true);
  } else {
    scrollView_->setZoomScale(smallest, true);
  }
}

// --- opening and closing ---

void HeadImagePreview::roundPicture(double radius) {
  imageView_->layer().setCornerRadius(radius);
  imageView_->layer().setMasksToBounds(radius > 0);
}

void HeadImagePreview::showView() {
  // The starting state is set outside the animation, so the picture grows from the small frame
  // instead of from wherever it was.
  setAlpha(0);
  imageView_->setFrame(imageOriginalFrame_);
  roundPicture(imageCornerRadius_);
  const CGSize size = bounds().size;
  const CGSize natural = imageOriginalSize_;
  // The picture takes the full width and a height in proportion: a natural size of 50 by 50 in a
  // 320 by 480 view gives (0, 80, 320, 320). Without a natural width it is treated as square,
  // which avoids a division by zero.
  const CGFloat height = natural.width > 0 ? size.width * natural.height / natural.width : size.width;
  const CGRect target = CGRectMake(0, (size.height - height) / 2, size.width, height);
  std::weak_ptr<UIView> weak = sharedView();
  UIView::animateWithDuration(
      kAnimationDuration,
      [this, target] {
        imageView_->setFrame(target);
        roundPicture(0);
        setAlpha(1);
      },
      [weak](bool) {
        if (weak.lock()) UIApplication::sharedApplication().setStatusBarHidden(true);
      });
}

void HeadImagePreview::tapGesture(UIGestureRecognizer& recognizer) {
  if (recognizer.state() != UIGestureRecognizerStateEnded) return;
  UIApplication::sharedApplication().setStatusBarHidden(false);
  stopActiveView();
  // The zoom is undone before the frame is animated, because imageOriginalFrame_ is meant for the
  // unzoomed picture.
  scrollView_->setZoomScale(scrollView_->minimumZoomScale());
  // The preview stays in its host until the animation ends (the host holds it).
  std::weak_ptr<HeadImagePreview> weak = std::static_pointer_cast<HeadImagePreview>(sharedView());
  UIView::animateWithDuration(
      kAnimationDuration,
      [this] {
        imageView_->setFrame(imageOriginalFrame_);
        roundPicture(imageCornerRadius_);
        setAlpha(0);
      },
      [weak](bool) {
        // Removal may drop the host's last reference, so this strong handle keeps the preview
        // alive until the dismiss block has been taken out and run.
        auto keep = weak.lock();
        if (!keep) return;
        keep->removeFromSuperview();
        // The block is moved into a local, so it is released together with its captures once it
        // has run.
        if (auto block = std::move(keep->dismissCompletionBlock_)) block();
      });
}

void HeadImagePreview::startActiveView() {
  bringSubviewToFront(indicator_.get());
  indicator_->setHidden(false);
  indicator_->startAnimating();
}

void HeadImagePreview::stopActiveView() {
  indicator_->stopAnimating();
  indicator_->setHidden(true);
}

// --- saving ---

void HeadImagePreview::longPressGestureRecognized(UIGestureRecognizer& recognizer) {
  // A long press also reports its moves and its end; acting on the beginning alone gives one sheet
  // or one delegate call per press.
  if (&recognizer != longPress_.get() || recognizer.state() != UIGestureRecognizerStateBegan) return;
  // The delegate is asked before saveImageEnabled_ is looked at, so it gets the press even when
  // saving is off.
  if (auto d = delegate(); d && d->answersLongPressGesture()) {
    d->longPressGesture(*longPress_);
    return;
  }
  // The flag stays set from here until willDismissWithButtonIndex, so a second press cannot stack
  // another sheet.
  if (!saveImageEnabled_ || showingSaveSheet_) return;
  auto self = std::static_pointer_cast<HeadImagePreview>(sharedView());
  saveSheet_ = UIActionSheet::create("", std::static_pointer_cast<UIActionSheetDelegate>(self), std::string(kCancelTitle),
                                     std::nullopt, {kSaveTitle});
  showingSaveSheet_ = true;
  saveSheet_->showInView(this);
}

void HeadImagePreview::clickedButtonAtIndex(UIActionSheet& sheet, long buttonIndex) {
  if (buttonIndex == sheet.cancelButtonIndex()) return;
  // Saves whatever the image view shows at this moment, which is the placeholder if loading has
  // not finished.
  saveImageToPhotoLibrary(imageView_->image());
}

void HeadImagePreview::willDismissWithButtonIndex(UIActionSheet&, long) {
  showingSaveSheet_ = false;
  saveSheet_.reset();
}

void HeadImagePreview::saveImageToPhotoLibrary(const UIImagePtr& image) {
  if (!image) {
    didFinishSavingImage(true);
    return;
  }
  std::weak_ptr<HeadImagePreview> weak = std::static_pointer_cast<HeadImagePreview>(sharedView());
  // The outcome is passed on through the main queue, because didFinishSavingImage changes views.
  // Both blocks hold the preview weakly, so a save that outlives it shows no hint.
  UIImageWriteToSavedPhotosAlbum(image, [weak](const UIImagePtr&, const std::optional<NSError>& error) {
    const bool failed = error.has_value();
    DispatchQueue::main().async([weak, failed] {
      if (auto self = weak.lock()) self->didFinishSavingImage(failed);
    });
  });
}

void HeadImagePreview::didFinishSavingImage(bool failed) {
  showAndDismissMessage(failed ? kSaveFailedText : kSavedText);
}

// --- loading ---

void HeadImagePreview::setImageUrl(const std::string& url, const UIImagePtr& placeholder) {
  // setImageUrlType has to come first, as the kind picks the loader below. A null placeholder
  // clears the picture but keeps the earlier natural size.
  imageView_->setImage(placeholder);
  if (placeholder) imageOriginalSize_ = placeholder->size();
  if (url.empty()) return;
  // Recorded before loading starts, because downloadFinished compares each answer with it.
  imageUrl_ = url;
  switch (imageUrlType_) {
    case 1:
    case 3: loadNetworkImage(url); break;
    case 2: loadAssetImage(url); break;
    default: break;
  }
}

// The disk cache is asked first, under the address as given and not its escaped form;
// downloadFinished stores under the same key. Only a miss starts the spinner and a download.
void HeadImagePreview::loadNetworkImage(const std::string& url) {
  std::weak_ptr<HeadImagePreview> weak = std::static_pointer_cast<HeadImagePreview>(sharedView());
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High),
      [url] {
        UIImagePtr cached = ImageCache::sharedImageCache().imageFromDiskForKey(url);
        return cached;
      },
      [weak, url](auto cached) {
        auto self = weak.lock();
        if (!self) return;
        if (cached) {
          self->setWithImage(cached);
          return;
        }
        self->startActiveView();
        const std::string sent = head_preview_detail::escapedAddress(url);
        HttpRequest request(sent, "GET");
        request.setTimeout(kDownloadTimeout);
        auto download = QueuedRequest::create(std::move(request));
        auto listener = std::make_shared<Download>(weak, sent);
        download->setDelegate(listener);
        // The two lists run in step, entry by entry, so both lose their first element together. An
        // eleventh download cancels and drops the oldest, and the count stays at ten.
        if (self->downloads_.size() >= kMaxOwnedDownloads) {
          self->downloads_.front()->clearDelegatesAndCancel();
          self->downloads_.erase(self->downloads_.begin());
          self->downloadDelegates_.erase(self->downloadDelegates_.begin());
        }
        self->downloads_.push_back(download);
        self->downloadDelegates_.push_back(listener);
        download->start();
      });
}

void HeadImagePreview::downloadFinished(QueuedRequest& request, const std::string& sentUrl) {
  const HttpResponse& response = request.response();
  // Only the address that was asked for counts (a later one may have replaced it).
  if (response.statusCode != 200 || request.request().url() != sentUrl ||
      head_preview_detail::escapedAddress(imageUrl_) != sentUrl) {
    return;
  }
  // Decoded under the decoders' pixel limits; anything else leaves the placeholder.
  UIImagePtr picture = UIImage::imageWithData(response.body);
  if (!picture) return;
  const std::string key = imageUrl_;
  // The bytes are copied because the background block may run after the request and its response
  // are gone. The picture is shown once storing is done.
  std::vector<uint8_t> bytes = response.body;
  std::weak_ptr<HeadImagePreview> weak = std::static_pointer_cast<HeadImagePreview>(sharedView());
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High),
      [picture, bytes = std::move(bytes), key] {
        ImageCache::sharedImageCache().storeImage(picture, bytes, key, ImageCacheStore::DiskOnly);
      },
      [weak, picture] {
        if (auto self = weak.lock()) self->setWithImage(picture);
      });
}

void HeadImagePreview::loadAssetImage(const std::string& url) {
  std::weak_ptr<HeadImagePreview> weak = std::static_pointer_cast<HeadImagePreview>(sharedView());
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High),
      [url] {
        UIImagePtr picture;
        const auto assets = PHAsset::fetchAssetsWithALAssetURLs({url});
        if (assets.count() == 1) {
          picture = head_preview_detail::largestAssetImage(assets.firstObject());
        } else if (assets.count() == 0) {
          // A photo-stream picture: a key asset of the stream albums whose identifier holds the id.
          const std::string id = head_preview_detail::streamAssetId(url);
          const auto albums = PHAssetCollection::fetchAssetCollectionsWithType(
              PHAssetCollectionTypeAlbum, PHAssetCollectionSubtypeAlbumMyPhotoStream);
          // An empty id has to skip the search: an empty text is found in every identifier, so the
          // first key asset would be taken. Both loops stop at the first picture.
          for (long a = 0; !id.empty() && a < albums.count() && !picture; ++a) {
            const auto keys = PHAsset::fetchKeyAssetsInAssetCollection(*albums.objectAtIndex(a));
            for (long k = 0; k < keys.count() && !picture; ++k) {
              if (keys.objectAtIndex(k)->localIdentifier().find(id) != std::string::npos) {
                picture = head_preview_detail::largestAssetImage(keys.objectAtIndex(k));
              }
            }
          }
        }
        return picture;
      },
      [weak](UIImagePtr picture) {
        if (!picture) return;
        if (auto self = weak.lock()) self->setWithImage(picture);
      });
}

void HeadImagePreview::quitNetWork() {
  // Finished downloads are left alone, and cancelled ones stay in the list, so ownedDownloadCount
  // does not change.
  for (const auto& download : downloads_) {
    if (!download->isFinished()) download->clearDelegatesAndCancel();
  }
}
