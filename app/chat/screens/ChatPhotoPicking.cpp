/*
 * Brings pictures into the chat from the camera, the album picker and an offer of the latest
 * photo, all ending in host_.send. Album picks travel as asset URLs: cut to the limit, loaded in a
 * way that depends on the system version, scaled, then sent. The offer view is built on first use
 * and afterwards shown or hidden, with latestPhoto_ carrying the picture from the lookup to the
 * tap. A stored "sent" flag, set by a saved camera shot or by a tap, keeps the view hidden.
 * Delegates and late callbacks hold this object weakly, so it must be owned by a shared_ptr.
 */
#include "app/chat/screens/ChatPhotoPicking.h"

#include <algorithm>
#include <cstdlib>
#include <future>

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/widgets/Guarded.h"
#include "app/widgets/TopicImages.h"
#include "platform/core/DeviceProfile.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/NSUserDefaults.h"
#include "platform/system/ALAssetsLibrary.h"
#include "platform/system/AVCaptureDevice.h"
#include "platform/system/MediaAccess.h"
#include "platform/system/PHAsset.h"
#include "platform/system/PHAssetCollection.h"
#include "platform/system/PHImageManager.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITapGestureRecognizer.h"
#include "platform/ui/UIViewController.h"

ChatPhotoPicking::ChatPhotoPicking(Host host) : host_(std::move(host)) {}

ChatPhotoPicking::~ChatPhotoPicking() = default;

std::shared_ptr<UIImage> ChatPhotoPicking::getMaxScaleImage(const std::shared_ptr<UIImage>& image) {
  return TopicImages::getMaxScaleImage(image);
}

std::vector<std::string> ChatPhotoPicking::pickedAssetURLs(const std::vector<std::string>& picked) {
  // The minimum keeps the end iterator inside the list; a list within the limit is copied whole,
  // in order.
  return {picked.begin(), picked.begin() + static_cast<std::ptrdiff_t>(std::min(picked.size(), kMaxPickedPhotos))};
}

std::vector<std::shared_ptr<UIImage>> ChatPhotoPicking::getImagesWithALAssetURLs(const std::vector<std::string>& urls,
                                                                                 bool isThumbnail) {
  // Compared as a number, so "10.2" counts as newer than 8, which a text comparison would get
  // wrong. Text without a leading number reads as 0 and takes the older path.
  if (std::atof(DeviceProfile::current().systemVersion.c_str()) >= 8)
    return getImages4IOS8xWithALAssetURLs(urls, isThumbnail);
  return getImages4IOS7WithALAssetURLs(urls, isThumbnail);
}

std::vector<std::shared_ptr<UIImage>> ChatPhotoPicking::getImages4IOS7WithALAssetURLs(
    const std::vector<std::string>& urls, bool isThumbnail) {
  selectedAssetURLs_ = urls;
  return isThumbnail ? TopicImages::thumbnailsWithAssetURLs(selectedAssetURLs_)
                     : TopicImages::imagesWithAssetURLs(selectedAssetURLs_);
}

// Blocks the caller until the serial queue has loaded the batch, so it must not be called from
// that queue, where the wait would never end. The queue is static: batches of different instances
// run one after another.
std::vector<std::shared_ptr<UIImage>> ChatPhotoPicking::getImages4IOS8xWithALAssetURLs(
    const std::vector<std::string>& urls, bool isThumbnail) {
  static const std::shared_ptr<DispatchQueue> queue = DispatchQueue::serial("dispatch_asset_8_x");
  selectedAssetURLs_ = urls;
  // The asset id of each URL: its query between the first "=" and the next "&".
  std::vector<std::string> ids;
  // "x?id=ABC&ext=JPG" gives "ABC". A URL without "=" still adds an empty id, which keeps ids and
  // urls aligned by index.
  for (const std::string& url : urls) {
    const size_t equals = url.find('=');
    const size_t amp = equals == std::string::npos ? std::string::npos : url.find('&', equals + 1);
    ids.push_back(equals == std::string::npos
                      ? std::string()
                      : url.substr(equals + 1, amp == std::string::npos ? std::string::npos : amp - equals - 1));
  }
  // A promise cannot be copied; the shared pointer lets the block hold it and keeps it alive until
  // the value is set.
  auto done = std::make_shared<std::promise<std::vector<std::shared_ptr<UIImage>>>>();
  auto answer = done->get_future();
  queue->async([urls, ids, isThumbnail, done] {
    // One slot per URL keeps the order of the picks, whatever order the assets are read in.
    std::vector<std::shared_ptr<UIImage>> slots(ids.size());
    const auto read = [&](const std::shared_ptr<PHAsset>& asset) {
      const std::string identifier = asset->localIdentifier();
      // The part before the first slash is what matches a URL's id: "ABC/L0/001" gives "ABC".
      const std::string id = identifier.substr(0, identifier.find('/'));
      // Leaves before the costly image request, which matters when the photo stream is walked
      // asset by asset.
      if (std::find(ids.begin(), ids.end(), id) == ids.end()) return;
      UIImagePtr picture;
      PHImageRequestOptions options;
      // Makes the handler run before the request returns. Without it "picture" would still be
      // empty below, and the handler would write to a local that is gone.
      options.synchronous = true;
      PHImageManager::defaultManager().requestImageForAsset(
          asset, isThumbnail ? CGSizeZero : PHImageManagerMaximumSize, PHImageContentModeAspectFit, &options,
          [&picture](const UIImagePtr& result, const PHImageResultInfo&) { picture = result; });
      if (picture && !isThumbnail) picture = getMaxScaleImage(picture);
      if (!picture) return;
      // Runs on after a match, so a URL picked twice gets the picture in both of its slots.
      for (size_t i = 0; i < ids.size(); ++i)
        if (ids[i] == id) slots[i] = picture;
    };
    const auto fetched = PHAsset::fetchAssetsWithALAssetURLs(urls);
    if (fetched.count() == 0) {
      // Photos of the photo stream are not in the library itself.
      const auto streams = PHAssetCollection::fetchAssetCollectionsWithType(PHAssetCollectionTypeAlbum,
                                                                            PHAssetCollectionSubtypeAlbumMyPhotoStream);
      for (long i = 0; i < streams.count(); ++i) {
        // These assets come without regard to the picks; the id check in "read" does the choosing.
        const auto assets = PHAsset::fetchKeyAssetsInAssetCollection(*streams.objectAtIndex(i));
        for (long j = 0; j < assets.count(); ++j) read(assets.objectAtIndex(j));
      }
    } else {
      for (long i = 0; i < fetched.count(); ++i) read(fetched.objectAtIndex(i));
    }
    // Closes the gaps: if the second of three pictures fails, the result holds the first and
    // third, so its indexes no longer match the URLs.
    std::vector<std::shared_ptr<UIImage>> images;
    for (auto& picture : slots)
      if (picture) images.push_back(std::move(picture));
    done->set_value(std::move(images));
  });
  return answer.get();
}

// Applies the limit again for images handed in directly. A picture that cannot be scaled is
// skipped but still uses up one of the places.
void ChatPhotoPicking::sendPickedImages(const std::vector<std::shared_ptr<UIImage>>& images) {
  const size_t count = std::min(images.size(), kMaxPickedPhotos);
  for (size_t i = 0; i < count; ++i) {
    if (auto capped = getMaxScaleImage(images[i])) host_.send(capped);
  }
}

void ChatPhotoPicking::selectPhotos(int source) {
  // 1 opens the album; any other value falls through to the camera, without checking permission
  // here.
  if (source == 1) {
    btnAddImagePressed();
    return;
  }
  auto picker = std::make_shared<UIImagePickerController>();
  picker->setSourceType(UIImagePickerControllerSourceTypeCamera);
  picker->setMediaTypes({kUTTypeImage});
  picker->setAllowsEditing(false);
  picker->setDelegate(std::weak_ptr<UIImagePickerControllerDelegate>(shared_from_this()));
  host_.present(picker);
}

void ChatPhotoPicking::btnAddImagePressed() {
  auto picker = AssetPickerController::create({});
  picker->setMaximumNumberOfSelection(static_cast<long>(kMaxPickedPhotos));
  picker->setAssetsFilter(ALAssetsFilter::allPhotos());
  picker->setShowEmptyGroups(false);
  picker->setDelegate(std::weak_ptr<AssetPickerControllerDelegate>(shared_from_this()));
  // Lets through missing assets, anything that is not a video, and videos of at least 5 seconds:
  // 4.9 is refused, 5 passes.
  picker->setSelectionFilter([](const ALAssetPtr& asset) {
    return !asset || asset->type() != ALAssetTypeVideo || asset->duration() >= 5;
  });
  host_.present(picker);
}

void ChatPhotoPicking::takePicture() {
  if (std::atof(DeviceProfile::current().systemVersion.c_str()) < 7) return;
  switch (AVCaptureDevice::authorizationStatusForMediaType(AVMediaTypeVideo)) {
    case AVAuthorizationStatusAuthorized: selectPhotos(0); break;
    case AVAuthorizationStatusNotDetermined:
      AVCaptureDevice::requestAccessForMediaType(
          AVMediaTypeVideo, [weak = weak_from_this()](bool granted) {
            // A refusal ends quietly; a later tap finds the status denied and shows the alert.
            if (!granted) return;
            // The answer may arrive off the main thread, and presenting the picker is UI work. The
            // guard covers this object being gone by then.
            DispatchQueue::main().async(guardedBy(weak, [](ChatPhotoPicking& photos) { photos.selectPhotos(0); }));
          });
      break;
    case AVAuthorizationStatusDenied: showAllowVideoAlert(); break;
    case AVAuthorizationStatusRestricted: break;
  }
}

void ChatPhotoPicking::showAllowVideoAlert() {
  cameraAlert_ = UIAlertView::create("", MediaAccess::cameraDeniedMessage(), {}, std::string("确定"));
  cameraAlert_->show();
}

void ChatPhotoPicking::didFinishPickingMediaWithInfo(UIImagePickerController& picker,
                                                     const UIImagePickerMediaInfo& info) {
  const UIImagePtr image = info.originalImage;
  if (image && picker.sourceType() == UIImagePickerControllerSourceTypeCamera) {
    // Kept in the saved photos; the hint must not offer it again.
    auto library = std::make_shared<ALAssetsLibrary>();
    // The write finishes later, so its handler captures the library to keep it alive until then.
    library->writeImageToSavedPhotosAlbum(
        image, static_cast<ALAssetOrientation>(image->imageOrientation()),
        [library](const std::string& assetURL, const std::optional<NSError>& error) {
          // A failed write leaves both stored values as they were.
          if (error || assetURL.empty()) return;
          DispatchQueue::main().async([assetURL] {
            auto& defaults = NSUserDefaults::standardUserDefaults();
            defaults.setBool(true, TopicImages::kLatestPhotoSentKey);
            defaults.setString(assetURL, TopicImages::kLatestPhotoURLKey);
          });
        });
  }
  // Also reached without an image, so the picker closes either way. The send below does not wait
  // for the album write.
  picker.dismissViewControllerAnimated(true);
  if (image) host_.send(image);
}

void ChatPhotoPicking::imagePickerControllerDidCancel(UIImagePickerController& picker) {
  picker.dismissViewControllerAnimated(true);
}

void ChatPhotoPicking::didFinishPickingAssets(AssetPickerController&, const std::vector<AssetPickerEntry>& result) {
  std::vector<std::string> urls;
  for (const auto& entry : result) urls.push_back(entry.assetURL());
  // Cutting the URLs first means no full-size picture is loaded beyond the limit.
  sendPickedImages(getImagesWithALAssetURLs(pickedAssetURLs(urls), false));
}

UIView& ChatPhotoPicking::latestPhotoView() {
  if (!latestPhotoView_) {
    const CGRect bounds = host_.parent ? host_.parent->bounds() : CGRectZero;
    // With bounds of 320 x 568 and a panel height of 200 the origin is (240, 248): the view ends
    // 10 points from the right edge and 10 above the panel. This is worked out once, when the view
    // is built.
    latestPhotoView_ = std::make_shared<UIView>(
        CGRectMake(bounds.size.width - 80, bounds.size.height - host_.panelHeight - 120, 70, 110));
    latestPhotoView_->setBackgroundColor(UIColor::whiteColor());
    latestPhotoView_->layer().setCornerRadius(4);
    latestPhotoView_->setHidden(true);
    auto label = std::make_shared<UILabel>(CGRectMake(5, 5, 60, 34));
    label->setNumberOfLines(2);
    label->setLineBreakMode(NSLineBreakByCharWrapping);
    label->setText(kLatestPhotoTitle);
    label->setFont(getDefaultFontWithSize(12));
    label->setTextColor(UIColor::colorWithRed(51 / 255.0, 51 / 255.0, 51 / 255.0));
    latestPhotoView_->addSubview(label);
    latestPhotoImageView_ = std::make_shared<UIImageView>(CGRectMake(5, 44, 61, 61));
    latestPhotoImageView_->setContentMode(UIViewContentModeScaleAspectFill);
    latestPhotoImageView_->setClipsToBounds(true);
    latestPhotoView_->addSubview(latestPhotoImageView_);
    // The view is owned by this object and owns the recognizer, so a strong capture would be a
    // cycle that keeps them all alive.
    latestPhotoView_->addGestureRecognizer(std::make_shared<UITapGestureRecognizer>(
        guardedBy(weak_from_this(), [](ChatPhotoPicking& photos) { photos.tapLatestPhotoAction(); })));
    if (host_.parent) host_.parent->addSubview(latestPhotoView_);
  }
  return *latestPhotoView_;
}

void ChatPhotoPicking::getLatestPhoto(std::function<void(std::shared_ptr<UIImage>)> completion) {
  TopicImages::latestPhoto([weak = weak_from_this(), completion = std::move(completion)](TopicImages::LatestPhoto photo) {
    auto offered = TopicImages::photoToOffer(photo);
    // Without this object the fields are skipped, but the completion still runs. A null offer
    // clears the earlier picture, so a tap cannot send a stale one.
    if (auto photos = weak.lock()) {
      photos->latestPhoto_ = offered;
      if (photos->latestPhotoImageView_) photos->latestPhotoImageView_->setImage(offered);
    }
    if (completion) completion(offered);
  });
}

void ChatPhotoPicking::panelChanged(bool open) {
  if (!open) {
    if (latestPhotoView_) latestPhotoView_->setHidden(true);
    return;
  }
  // Called for its effect: the image view must exist before the lookup fills it, and the callback
  // dereferences latestPhotoView_.
  latestPhotoView();
  // The answer can come after the panel has closed or this object has gone, so both are checked
  // again. A host without panelOpen counts as open.
  getLatestPhoto([weak = weak_from_this()](const std::shared_ptr<UIImage>& image) {
    auto photos = weak.lock();
    if (!photos || !image || NSUserDefaults::standardUserDefaults().boolForKey(TopicImages::kLatestPhotoSentKey))
      return;
    // Only while the panel is still open.
    if (photos->host_.panelOpen && !photos->host_.panelOpen()) return;
    photos->latestPhotoView_->setHidden(false);
    if (photos->host_.parent) photos->host_.parent->bringSubviewToFront(photos->latestPhotoView_.get());
  });
}

void ChatPhotoPicking::tapLatestPhotoAction() {
  NSUserDefaults::standardUserDefaults().setBool(true, TopicImages::kLatestPhotoSentKey);
  if (latestPhoto_) host_.send(latestPhoto_);
  // Dropped after sending, so a second tap has nothing to send; the keyboard and the view are
  // still put away.
  latestPhoto_.reset();
  if (host_.hideKeyboard) host_.hideKeyboard();
  if (latestPhotoView_) latestPhotoView_->setHidden(true);
}
