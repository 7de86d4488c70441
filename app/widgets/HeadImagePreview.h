#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIScrollView.h"

class MessageCenterView;
class QueuedRequest;
class UIActivityIndicatorView;
class UIGestureRecognizer;
class UIImageView;
class UILongPressGestureRecognizer;
class UITapGestureRecognizer;

// The only operation is optional: a delegate that answers it (answersLongPressGesture)
// takes the long press instead of the save sheet.
class HeadImagePreviewDelegate {
 public:
  virtual ~HeadImagePreviewDelegate() = default;
  virtual bool answersLongPressGesture() const { return false; }
  virtual void longPressGesture(UILongPressGestureRecognizer& recognizer) { (void)recognizer; }
};

// A head picture or logo full screen: it grows out of the small picture the user
// tapped (showView), zooms between 1 and 2 on double taps, offers saving on a long
// press, and shrinks back into the small picture on a single tap, then removes
// itself and runs the dismiss block. The picture comes from the image cache or a
// download (kinds 1 and 3: a network address) or the photo library (kind 2: an
// asset address); the placeholder shows meanwhile and stays when loading fails.
// Made with create (it is its scroll view's and sheet's delegate).
class HeadImagePreview : public UIView, public UIScrollViewDelegate, public UIActionSheetDelegate {
 public:
  static constexpr double kAnimationDuration = 0.3;
  static constexpr double kDownloadTimeout = 20;
  static constexpr CGFloat kIndicatorSide = 37;
  static constexpr CGFloat kZoomRectSide = 50;
  static constexpr size_t kMaxOwnedDownloads = 10;
  static constexpr const char* kSaveTitle = "保存到相册";
  static constexpr const char* kCancelTitle = "取消";
  static constexpr const char* kSaveFailedText = "保存图片失败!";
  static constexpr const char* kSavedText = "保存图片成功!";

  static std::shared_ptr<HeadImagePreview> create(CGRect frame);
  explicit HeadImagePreview(CGRect frame);  // use create
  ~HeadImagePreview() override;

  std::shared_ptr<HeadImagePreviewDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<HeadImagePreviewDelegate> delegate) { delegate_ = std::move(delegate); }
  int32_t imageUrlType() const { return imageUrlType_; }
  void setImageUrlType(int32_t type) { imageUrlType_ = type; }
  UIImageView& imageView() const { return *imageView_; }
  double imageCornerRadius() const { return imageCornerRadius_; }
  void setImageCornerRadius(double radius) { imageCornerRadius_ = radius; }
  CGSize imageOriginalSize() const { return imageOriginalSize_; }
  void setImageOriginalSize(CGSize size) { imageOriginalSize_ = size; }
  CGRect imageOriginalFrame() const { return imageOriginalFrame_; }
  void setImageOriginalFrame(CGRect frame) { imageOriginalFrame_ = frame; }
  bool saveImageEnabled() const { return saveImageEnabled_; }
  void setSaveImageEnabled(bool enabled) { saveImageEnabled_ = enabled; }
  const std::string& imageUrl() const { return imageUrl_; }
  void setDismissCompletionBlock(std::function<void()> block) { dismissCompletionBlock_ = std::move(block); }

  UIScrollView& scrollView() const { return *scrollView_; }
  UIActivityIndicatorView& activityIndicator() const { return *indicator_; }
  MessageCenterView& messageView() const { return *messageView_; }
  UILongPressGestureRecognizer& longPressGestureRecognizer() const { return *longPress_; }
  // The downloads still owned (finished ones stay until the preview goes).
  size_t ownedDownloadCount() const { return downloads_.size(); }
  bool isShowingSaveSheet() const { return showingSaveSheet_; }

  void layoutSubviews() override;

  // The hint box.
  void showAndDismissMessage(const std::string& text);
  void displayMessage(const std::string& text);
  void updateMsg(const std::string& text);
  void updateMsgAndDismiss(const std::string& text);
  void dismissMessageView();
  void dismissMessageViewAfterDelay(double seconds);

  UIView* viewForZoomingInScrollView(UIScrollView&) override;
  void scrollViewDidZoom(UIScrollView& scrollView) override;

  // Fits the image into the view (nothing for none).
  void setWithImage(const UIImagePtr& image);

  void longPressGestureRecognized(UIGestureRecognizer& recognizer);
  void clickedButtonAtIndex(UIActionSheet& sheet, long buttonIndex) override;
  void willDismissWithButtonIndex(UIActionSheet& sheet, long buttonIndex) override;
  void saveImageToPhotoLibrary(const UIImagePtr& image);
  void didFinishSavingImage(bool failed);

  void startActiveView();
  void stopActiveView();

  void tapGesture(UIGestureRecognizer& recognizer);
  void doubleTap(UIGestureRecognizer& recognizer);

  // Shows the placeholder (whose size becomes the natural size) and loads the address.
  void setImageUrl(const std::string& url, const UIImagePtr& placeholder);
  // Cancels every owned download that has not finished.
  void quitNetWork();
  // The opening animation.
  void showView();

  // The frame a picture of `imageSize` takes when fitted into `bounds`.
  static CGRect fittedFrame(CGSize imageSize, CGSize bounds);

 private:
  class Download;
  void buildSubviews();
  void loadNetworkImage(const std::string& url);
  void loadAssetImage(const std::string& url);
  void downloadFinished(QueuedRequest& request, const std::string& sentUrl);
  void roundPicture(double radius);

  std::weak_ptr<HeadImagePreviewDelegate> delegate_;
  int32_t imageUrlType_ = 1;
  std::shared_ptr<UIImageView> imageView_;
  double imageCornerRadius_ = 0;
  CGSize imageOriginalSize_{50, 50};
  CGRect imageOriginalFrame_{};
  bool saveImageEnabled_ = false;
  std::shared_ptr<MessageCenterView> messageView_;
  std::shared_ptr<UIActivityIndicatorView> indicator_;
  std::shared_ptr<UIScrollView> scrollView_;
  std::shared_ptr<UILongPressGestureRecognizer> longPress_;
  std::shared_ptr<UITapGestureRecognizer> singleTap_;
  std::shared_ptr<UITapGestureRecognizer> doubleTap_;
  std::vector<std::shared_ptr<QueuedRequest>> downloads_;
  std::vector<std::shared_ptr<Download>> downloadDelegates_;
  std::shared_ptr<UIActionSheet> saveSheet_;
  bool showingSaveSheet_ = false;
  std::string imageUrl_;
  std::function<void()> dismissCompletionBlock_;
};
