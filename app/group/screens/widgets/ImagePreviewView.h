#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/UIScrollView.h"
#include "platform/ui/UIView.h"

class UIActivityIndicatorView;
class UIGestureRecognizer;
class UIImage;
class UIImageView;
class UILongPressGestureRecognizer;
class WebImageOperation;

// What a page tells the viewer.
class ImagePreviewViewDelegate {
 public:
  virtual ~ImagePreviewViewDelegate() = default;
  virtual void tapGesture(UIGestureRecognizer& recognizer) = 0;
  virtual void longPressGesture(UIGestureRecognizer& recognizer) = 0;
};

// One page of the picture viewer: a picture fitted into the page, zoomable up to
// twice its fitted size by a pinch or a double tap; single taps and long presses go
// to the delegate. It loads a network address through the shared image cache (kept
// on disk only), an asset-library address from the photo library, or takes image
// bytes or an image. A failed load ends with the placeholder, never a spinning page.
// Made with create (it is its recognisers' target and its scroll view's delegate).
class ImagePreviewView : public UIView, public UIScrollViewDelegate {
 public:
  // Page kinds: a network address (1 and 3), an asset-library address (2), a
  // picture read from a file by the viewer (5, nothing to load).
  static constexpr int32_t kNetworkURL = 1;
  static constexpr int32_t kAssetURL = 2;
  static constexpr int32_t kNetworkURLFromDictionary = 3;
  static constexpr int32_t kFilePicture = 5;
  static constexpr const char* kPlaceholder = "group_topic_image_placeholder.png";

  static std::shared_ptr<ImagePreviewView> create(CGRect frame);
  explicit ImagePreviewView(CGRect frame);
  ~ImagePreviewView() override;

  void setDelegate(std::weak_ptr<ImagePreviewViewDelegate> delegate) { delegate_ = std::move(delegate); }
  int32_t image_url_type() const { return imageUrlType_; }
  void setImage_url_type(int32_t kind) { imageUrlType_ = kind; }
  UIImageView& imageView() const { return *imageView_; }
  UIScrollView& zoomView() const { return *scrollView_; }
  UIActivityIndicatorView& activityView() const { return *indicator_; }
  UILongPressGestureRecognizer* longPressGestureRecognizer() const { return longPress_.get(); }

  void setImageUrl(const std::string& url);
  void setImageData(const std::vector<uint8_t>& data);
  void setImageWithImage(std::shared_ptr<UIImage> image);
  // Shows the picture fitted into the page; nothing for no picture.
  void setWithImage(std::shared_ptr<UIImage> image);
  void startActiveView();
  void stopActiveView();
  void quitNetWork();

  void tapGesture(UIGestureRecognizer& recognizer);
  void handleTap(UIGestureRecognizer& recognizer);
  void longPressGestureRecognized(UIGestureRecognizer& recognizer);

  UIView* viewForZoomingInScrollView(UIScrollView&) override;
  void scrollViewDidZoom(UIScrollView& scrollView) override;

 private:
  void createSubviews();
  void addGestures();
  void loadNetworkPicture(const std::string& url);
  void loadAssetPicture(const std::string& url);
  // The end of a load that brought nothing: the placeholder, no spinner.
  void showLoadFailed();

  std::weak_ptr<ImagePreviewViewDelegate> delegate_;
  int32_t imageUrlType_ = 0;
  std::shared_ptr<UIScrollView> scrollView_;
  std::shared_ptr<UIImageView> imageView_;
  std::shared_ptr<UIActivityIndicatorView> indicator_;
  std::shared_ptr<UILongPressGestureRecognizer> longPress_;
  std::vector<std::shared_ptr<WebImageOperation>> requests_;
  // Changes with every new picture, so that a late answer for an old one is dropped.
  uint64_t loadGeneration_ = 0;
};
