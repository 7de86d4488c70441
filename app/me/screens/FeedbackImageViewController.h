#pragma once

#include <memory>

#include "app/me/data/records/FeedbackInfo.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIViewController.h"

class ToolbarWithTitle;
class UIButton;
class UIImageView;

class FeedbackImageViewControllerDelegate {
 public:
  virtual ~FeedbackImageViewControllerDelegate() = default;
  virtual void FeedbackImageViewControllerSubmitImage(const UIImagePtr& picture) = 0;
};

// The preview of a picture just picked for the feedback conversation: full screen
// with a bottom bar to go back to the picker or to submit it. A tap outside the
// bar fades the bar and the status bar out, the next one back in.
class FeedbackImageViewController : public UIViewController, public UIGestureRecognizerDelegate {
 public:
  static constexpr double kBottomBarHeight = 64;

  static std::shared_ptr<FeedbackImageViewController> create();
  FeedbackImageViewController() = default;

  void setSelectImage(UIImagePtr picture) { selectImage_ = std::move(picture); }
  const UIImagePtr& selectImage() const { return selectImage_; }
  void setDelegate(std::weak_ptr<FeedbackImageViewControllerDelegate> delegate) { delegate_ = std::move(delegate); }
  void setFeedbackInfo(std::shared_ptr<FeedbackInfo> info) { feedbackInfo_ = std::move(info); }

  // The picture of the message in the image cache, or none.
  static UIImagePtr loadImageFromDisk(const FeedbackInfo& info);

  void viewDidLoad() override;
  bool shouldReceiveTouch(UIGestureRecognizer& recognizer, UITouch& touch) override;

  void GoBack();
  void submitImage();
  void toggleBottomBar();

  ToolbarWithTitle* bottomBar() const { return bottomBar_.get(); }
  UIButton* submitButton() const { return submitButton_.get(); }
  UIButton* backButton() const { return backButton_.get(); }

 private:
  UIImagePtr selectImage_;
  std::weak_ptr<FeedbackImageViewControllerDelegate> delegate_;
  std::shared_ptr<FeedbackInfo> feedbackInfo_;
  std::shared_ptr<ToolbarWithTitle> bottomBar_;
  std::shared_ptr<UIImageView> imageView_;
  std::shared_ptr<UIButton> backButton_;
  std::shared_ptr<UIButton> submitButton_;
};
