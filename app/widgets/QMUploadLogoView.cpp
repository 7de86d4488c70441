#include "app/widgets/QMUploadLogoView.h"

#include <cctype>

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/Device.h"
#include "app/foundation/NetErrorTexts.h"
#include "app/widgets/HeadImagePreview.h"
#include "app/widgets/ImageCategory.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/downloadingProgressView.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Format.h"
#include "platform/core/JsonValues.h"
#include "platform/core/Log.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/RunLoop.h"
#include "platform/kits/ImageCache.h"
#include "platform/net/NetError.h"
#include "platform/net/QueuedRequest.h"
#include "platform/system/ALAssetsLibrary.h"
#include "platform/system/AVCaptureDevice.h"
#include "platform/system/MediaAccess.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIPanGestureRecognizer.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIViewController.h"

namespace upload_logo_detail {

UIColor panelTextColor() { return UIColor::colorWithRGB255(102, 102, 102); }

std::shared_ptr<UILabel> panelLabel(CGRect frame, double fontSize, const std::string& text) {
  auto label = std::make_shared<UILabel>(frame);
  label->setBackgroundColor(UIColor::clearColor());
  label->setTextColor(panelTextColor());
  label->setFont(getDefaultFontWithSize(fontSize));
  label->setText(text);
  return label;
}

std::shared_ptr<UILabel> outcomeLabel(double fontSize, const std::string& text) {
  auto label = panelLabel(CGRectMake(37, 22.5, 173, 30), fontSize, text);
  label->setNumberOfLines(2);
  label->setLineBreakMode(NSLineBreakByCharWrapping);
  return label;
}

std::shared_ptr<UIImageView> panelIcon(const char* name) {
  auto icon = std::make_shared<UIImageView>(CGRectMake(10, 26.5, 22, 22));
  icon->setImage(UIImage::imageNamed(name));
  return icon;
}

// Whether `text` starts with the plain web scheme, letter case aside.
bool startsWithHttpScheme(const std::string& text) {
  static const std::string kScheme = "http://";
  if (text.size() < kScheme.size()) return false;
  for (size_t i = 0; i < kScheme.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) != kScheme[i]) return false;
  }
  return true;
}

std::string replyText(const Json& reply, const char* key) {
  const Json* member = DictionaryValues::member(reply, key);
  return member ? JsonValues::text(*member).value_or("") : std::string();
}

}  // namespace upload_logo_detail

std::shared_ptr<QMUploadLogoView> QMUploadLogoView::create(UIView* parentView) {
  auto view = std::make_shared<QMUploadLogoView>(parentView);
  view->createSubViews();
  return view;
}

QMUploadLogoView::QMUploadLogoView(UIView* parentView)
    : UIView(parentView ? parentView->frame() : UIScreen::mainScreen().bounds()),
      parentView_(parentView ? parentView->sharedView() : nullptr) {
  setBackgroundColor(UIColor::clearColor());
}

QMUploadLogoView::~QMUploadLogoView() {
  if (uploadRequest_) uploadRequest_->clearDelegatesAndCancel();
}

std::shared_ptr<QMUploadLogoView> QMUploadLogoView::self() {
  return std::static_pointer_cast<QMUploadLogoView>(sharedView());
}

UIViewController* QMUploadLogoView::parentController() const { return parentController_.lock().get(); }

void QMUploadLogoView::setParentController(const std::shared_ptr<UIViewController>& controller) {
  parentController_ = controller;
}

// --- building ---

void QMUploadLogoView::createSubViews() {
  createMessageView();
  createUploadUploadProgressView();
}

void QMUploadLogoView::createMessageView() {
  const CGSize size = bounds().size;
  messageBox_ = std::make_shared<MessageCenterView>(CGRectMake((size.width - 200) / 2, size.height - 60 - 75, 200, 60));
  messageBox_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleRightMargin |
                                   UIViewAutoresizingFlexibleTopMargin | UIViewAutoresizingFlexibleBottomMargin);
  messageBox_->setAlpha(0);
  if (auto parent = parentView_.lock()) parent->addSubview(messageBox_);
}

std::shared_ptr<UIView> QMUploadLogoView::makePanel(CGRect frame) {
  auto panel = std::make_shared<UIView>(frame);
  panel->setBackgroundColor(UIColor::colorWithRGB255(228, 234, 237));
  panel->layer().setCornerRadius(10);
  panel->setClipsToBounds(true);
  panel->setHidden(true);
  addCloseButton(*panel);
  addSubview(panel);
  return panel;
}

void QMUploadLogoView::addCloseButton(UIView& panel) {
  auto button = std::make_shared<UIButton>(CGRectMake(220, 27.5, 20, 20));
  button->setImage(UIImage::imageNamed(kCloseIcon), UIControlStateNormal);
  std::weak_ptr<QMUploadLogoView> weak = self();
  button->addTarget(
      [weak](UIControl&, UIEvent*) {
        if (auto s = weak.lock()) s->closeButtondown();
      },
      UIControlEventTouchUpInside, this);
  panel.addSubview(button);
}

void QMUploadLogoView::createUploadUploadProgressView() {
  using namespace upload_logo_detail;
  const CGSize size = bounds().size;
  const bool large = Device::isIphone6plus();
  dimmingButton_ = std::make_shared<UIButton>(CGRectMake(0, 0, size.width, size.height));
  dimmingButton_->setBackgroundColor(UIColor::colorWithWhite(0, 0.7));
  dimmingButton_->setHidden(true);
  std::weak_ptr<QMUploadLogoView> weak = self();
  dimmingButton_->addTarget(
      [weak](UIControl&, UIEvent*) {
        if (auto s = weak.lock()) s->closeButtondown();
      },
      UIControlEventTouchUpInside, this);
  addSubview(dimmingButton_);

  const CGRect frame = CGRectMake((size.width - kPanelWidth) / 2, (size.height - kPanelHeight) / 2, kPanelWidth,
                                  kPanelHeight);
  uploadingPanel_ = makePanel(frame);
  uploadingPanel_->addSubview(panelLabel(CGRectMake(10, 22.5, 150, 15), large ? 13 : 12, kUploadingText));
  percentageLabel_ = panelLabel(CGRectMake(155, 22.5, 45, 15), large ? 13 : 12, "0%");
  percentageLabel_->setTextAlignment(NSTextAlignmentRight);
  uploadingPanel_->addSubview(percentageLabel_);
  progressBar_ = std::make_shared<downloadingProgressView>(CGRectMake(10, 42.5, 200, 4));
  progressBar_->setProgress(0);
  uploadingPanel_->addSubview(progressBar_);

  failurePanel_ = makePanel(frame);
  failurePanel_->addSubview(panelIcon(kFailIcon));
  failureLabel_ = outcomeLabel(large ? 13 : 12, kFailedText);
  failurePanel_->addSubview(failureLabel_);

  successPanel_ = makePanel(frame);
  successPanel_->addSubview(panelIcon(kSuccessIcon));
  successLabel_ = outcomeLabel(large ? 12 : 11, kSucceededText);
  successPanel_->addSubview(successLabel_);
}

// --- showing and closing ---

void QMUploadLogoView::resetFrame() {
  const CGSize screen = UIScreen::mainScreen().bounds().size;
  setFrame(CGRectMake(0, 0, screen.width, screen.height));
  dimmingButton_->setFrame(CGRectMake(0, 0, screen.width, screen.height));
  setBackgroundColor(UIColor::clearColor());
}

void QMUploadLogoView::show() {
  closed_ = false;
  resetFrame();
  if (auto parent = parentView_.lock()) parent->addSubview(sharedView());
  showActionSheetView();
}

void QMUploadLogoView::closeButtondown() {
  if (!uploadingPanel_->isHidden()) return;
  dropRequest();
  setProgress(0);
  if (UIView* parent = superview()) parent->sendSubviewToBack(this);
  dimmingButton_->setHidden(true);
  showOnlyPanel(nullptr);
  close();
}

void QMUploadLogoView::close() {
  // Once per showing: a success panel's own close may meet the user's.
  if (closed_) return;
  closed_ = true;
  // A sheet or alert still up goes with the layer.
  if (auto sheet = std::move(actionSheet_); sheet && sheet->isVisible()) {
    sheet->dismissWithClickedButtonIndex(sheet->cancelButtonIndex(), false);
  }
  if (auto alert = std::move(cameraAlert_); alert && alert->isVisible()) {
    alert->dismissWithClickedButtonIndex(alert->cancelButtonIndex(), false);
  }
  if (auto d = delegate()) d->dissmissQMUploadLogoView();
  std::weak_ptr<UIView> weak = sharedView();
  UIView::animateWithDuration(
      0, [this] { setBackgroundColor(UIColor::clearColor()); },
      [weak](bool) {
        if (auto view = weak.lock()) view->removeFromSuperview();
      });
}

// --- the choice ---

void QMUploadLogoView::showActionSheetView() {
  if (!canUploadLogo_) {
    showOriginalGraph(2);
    return;
  }
  std::vector<std::string> titles{kAlbumTitle};
  if (UIImagePickerController::isSourceTypeAvailable(UIImagePickerControllerSourceTypeCamera)) {
    titles.push_back(kCameraTitle);
  }
  if (!currentLogoUrl_.empty()) titles.push_back(kOriginalTitle);
  actionSheet_ = UIActionSheet::create("", std::static_pointer_cast<UIActionSheetDelegate>(self()),
                                       std::string(kCancelTitle), std::nullopt, titles);
  actionSheet_->showInView(this);
}

void QMUploadLogoView::clickedButtonAtIndex(UIActionSheet& sheet, long buttonIndex) {
  auto keep = self();
  if (&sheet != actionSheet_.get()) return;
  actionSheet_.reset();
  if (buttonIndex == sheet.cancelButtonIndex() || buttonIndex < 0) {
    close();
    return;
  }
  const bool camera = UIImagePickerController::isSourceTypeAvailable(UIImagePickerControllerSourceTypeCamera);
  if (buttonIndex == 0) selectPhotos(0);
  else if (camera && buttonIndex == 1) showPhotoGraphCamera();
  else showOriginalGraph(2);
}

void QMUploadLogoView::showPhotoGraphCamera() {
  switch (AVCaptureDevice::authorizationStatusForMediaType(AVMediaTypeVideo)) {
    case AVAuthorizationStatusNotDetermined: {
      std::weak_ptr<QMUploadLogoView> weak = self();
      AVCaptureDevice::requestAccessForMediaType(AVMediaTypeVideo, [weak](bool granted) {
        DispatchQueue::main().async([weak, granted] {
          auto s = weak.lock();
          if (!s) return;
          // Refused at the prompt: nothing is left to do here, so the layer goes.
          if (granted) s->selectPhotos(1);
          else s->close();
        });
      });
      break;
    }
    case AVAuthorizationStatusAuthorized: selectPhotos(1); break;
    case AVAuthorizationStatusDenied: showAllowVideoAlert(); break;
    // The camera may not be used at all: the layer goes, the screen stays usable.
    case AVAuthorizationStatusRestricted: close(); break;
  }
}

void QMUploadLogoView::showAllowVideoAlert() {
  cameraAlert_ = UIAlertView::create("", MediaAccess::cameraDeniedMessage(),
                                     std::static_pointer_cast<UIAlertViewDelegate>(self()), std::string(kOkTitle));
  cameraAlert_->show();
}

void QMUploadLogoView::didDismissWithButtonIndex(UIAlertView& alert, long) {
  if (&alert != cameraAlert_.get()) return;
  cameraAlert_.reset();
  close();
}

void QMUploadLogoView::selectPhotos(int source) {
  auto controller = parentController_.lock();
  if (!controller) {
    // No screen to present the picker on: leave as from a cancelled pick.
    close();
    return;
  }
  auto picker = std::make_shared<UIImagePickerController>();
  picker->setAllowsEditing(true);
  picker->setSourceType(source == 1 ? UIImagePickerControllerSourceTypeCamera
                                    : UIImagePickerControllerSourceTypePhotoLibrary);
  picker->setDelegate(std::static_pointer_cast<UIImagePickerControllerDelegate>(self()));
  controller->presentViewController(picker, true);
}

void QMUploadLogoView::didFinishPickingMediaWithInfo(UIImagePickerController& picker,
                                                     const UIImagePickerMediaInfo& info) {
  auto keep = self();
  const UIImagePtr edited = info.editedImage;
  if (edited && picker.sourceType() == UIImagePickerControllerSourceTypeCamera) {
    MainQueueReply::runUnanswered(DispatchQueue::global(), [keep, edited] { keep->saveImageToPhotoLibrary(edited); });
  }
  const UIImagePtr suitable = edited ? getSuitableImage(edited) : nullptr;
  std::vector<uint8_t> jpeg = suitable ? UIImageJPEGRepresentation(*suitable, kJpegQuality) : std::vector<uint8_t>();
  if (auto controller = parentController_.lock()) controller->dismissViewControllerAnimated(true);
  if (jpeg.empty()) {
    // Nothing can be sent: say so and leave the screen usable.
    showAndDismissMessage(kFailedText);
    close();
    return;
  }
  uploadHeadImage(std::move(jpeg));
}

void QMUploadLogoView::imagePickerControllerDidCancel(UIImagePickerController&) {
  auto keep = self();
  if (auto controller = parentController_.lock()) controller->dismissViewControllerAnimated(true);
  close();
}

void QMUploadLogoView::saveImageToPhotoLibrary(const UIImagePtr& image) {
  UIImageWriteToSavedPhotosAlbum(image, [](const UIImagePtr&, const std::optional<NSError>&) {});
}

// --- the full-size viewer ---

UIImagePtr QMUploadLogoView::viewerPlaceholder() const {
  ImageCache& cache = ImageCache::sharedImageCache();
  UIImagePtr image;
  if (originLogoUrl_.size() > 5) image = cache.imageFromDiskForKey(originLogoUrl_);
  if (!image && !currentLogoUrl_.empty()) image = cache.imageFromDiskForKey(currentLogoUrl_);
  if (!image) image = placeholderImage_;
  if (!image && curLogoView_) {
    if (auto* button = dynamic_cast<UIButton*>(curLogoView_.get())) {
      image = button->imageView() ? button->imageView()->image() : nullptr;
    } else if (auto* imageView = dynamic_cast<UIImageView*>(curLogoView_.get())) {
      image = imageView->image();
    }
  }
  return image;
}

void QMUploadLogoView::showOriginalGraph(int mode) {
  if (originLogoUrl_.empty() || mode != 2) {
    Log::info("originLogoUrl is nil.");
    close();
    return;
  }
  const UIImagePtr placeholder = viewerPlaceholder();
  CGRect start = CGRectMake(curLogoOffsetX_, curLogoOffsetY_, curLogoWidth_, curLogoHeight_);
  if (curLogoView_ && curLogoView_->superview()) {
    start = curLogoView_->superview()->convertRectToView(curLogoView_->frame(), this);
  }
  auto preview = HeadImagePreview::create(frame());
  preview->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  preview->setImageOriginalFrame(start);
  preview->setImageCornerRadius(curLogoWidth_ / 2);
  preview->setSaveImageEnabled(saveOriginalImageEnabled_);
  preview->setImageUrl(originLogoUrl_, placeholder);
  std::weak_ptr<QMUploadLogoView> weak = self();
  preview->setDismissCompletionBlock([weak] {
    if (auto s = weak.lock()) {
      s->enableBackGesture(true);
      s->close();
    }
  });
  addSubview(preview);
  enableBackGesture(false);
  preview->showView();
}

void QMUploadLogoView::enableBackGesture(bool enabled) {
  auto controller = parentController_.lock();
  UINavigationController* navigation = controller ? controller->navigationController() : nullptr;
  if (!navigation) return;
  if (UIPanGestureRecognizer* swipe = navigation->interactivePopGestureRecognizer()) swipe->setEnabled(enabled);
}

// --- messages ---

void QMUploadLogoView::showMessage(const std::string& text) {
  if (auto parent = parentView_.lock()) parent->bringSubviewToFront(messageBox_.get());
  messageBox_->setShowIndicator(false);
  messageBox_->setMessage(text);
  messageBox_->show();
  messageBox_->setAlpha(1);
}

void QMUploadLogoView::showAndDismissMessage(const std::string& text) {
  if (auto parent = parentView_.lock()) parent->bringSubviewToFront(messageBox_.get());
  messageBox_->setShowIndicator(false);
  messageBox_->setAlpha(1);
  messageBox_->showWithMessage(text, messageSeconds_);
}

void QMUploadLogoView::dismissMessageView() { messageBox_->dismiss(); }

// --- the upload ---

void QMUploadLogoView::dropRequest() {
  if (!uploadRequest_) return;
  uploadRequest_->clearDelegatesAndCancel();
  uploadRequest_.reset();
}

void QMUploadLogoView::uploadHeadImage(std::vector<uint8_t> jpeg) {
  if (jpeg.empty()) return;
  dropRequest();
  MultipartForm form;
  form.addFile(kFileField, kFileName, kFileType, jpeg);
  HttpRequest request(uploadURL_, "POST");
  request.setTimeout(kUploadTimeout);
  request.setMultipartForm(std::move(form));
  uploadedJpeg_ = std::move(jpeg);
  uploadRequest_ = QueuedRequest::create(std::move(request));
  uploadRequest_->setDelegate(std::static_pointer_cast<QueuedRequestDelegate>(self()));
  std::weak_ptr<QMUploadLogoView> weak = self();
  uploadRequest_->setUploadProgressReceiver([weak](double value) {
    if (auto s = weak.lock()) s->setProgress(value);
  });
  setProgress(0);
  showUploadingView();
  uploadRequest_->start();
}

void QMUploadLogoView::requestFinished(QueuedRequest& request) {
  if (&request != uploadRequest_.get()) return;
  answerUpload(request.response(), uploadedJpeg_);
}

void QMUploadLogoView::requestFailed(QueuedRequest& request) {
  if (&request != uploadRequest_.get()) return;
  answerUpload(request.response(), uploadedJpeg_);
}

QMUploadLogoOutcome QMUploadLogoView::readUploadReply(const HttpResponse& response) {
  using upload_logo_detail::replyText;
  QMUploadLogoOutcome outcome;
  const bool usable = response.errorCode == NetError::kNone && response.statusCode == 200 && !response.body.empty();
  if (!usable) {
    outcome.kind = QMUploadLogoOutcome::Kind::NoReply;
    outcome.reply = Json::object();
    if (response.errorCode != NetError::kNone) {
      const int code = response.errorCode;
      outcome.reply["result"] = code;
      outcome.reply["errorMsg"] = code == NetError::kTimedOut
                                      ? std::string(kTimedOutText)
                                      : stringWithFormat(kConnectionErrorFormat, code, NetErrorTexts::forResponse(response));
    } else {
      outcome.reply["errorMsg"] = kNoNetworkText;
    }
    outcome.toast = outcome.reply["errorMsg"].get<std::string>();
    return outcome;
  }
  outcome.reply = parseJsonLenient(response.bodyText()).value_or(Json::object());
  if (!outcome.reply.is_object()) outcome.reply = Json::object();
  const Json* result = DictionaryValues::member(outcome.reply, "result");
  if (!result || JsonValues::integer(*result) != 1) {
    outcome.kind = QMUploadLogoOutcome::Kind::Refused;
    if (std::string text = replyText(outcome.reply, "errorMsg"); !text.empty()) outcome.toast = text;
    return outcome;
  }
  outcome.kind = QMUploadLogoOutcome::Kind::Succeeded;
  const std::string msg = replyText(outcome.reply, "msg");
  const Json* data = DictionaryValues::member(outcome.reply, "data");
  if (data && data->is_object()) {
    outcome.cacheKey = replyText(*data, "logo");
  } else if (upload_logo_detail::startsWithHttpScheme(msg)) {
    outcome.cacheKey = msg;
    return outcome;  // the new address is no message for the user
  }
  if (!msg.empty()) outcome.toast = msg;
  return outcome;
}

void QMUploadLogoView::answerUpload(const HttpResponse& response, const std::vector<uint8_t>& jpeg) {
  auto keep = self();
  const QMUploadLogoOutcome outcome = readUploadReply(response);
  switch (outcome.kind) {
    case QMUploadLogoOutcome::Kind::Succeeded:
      if (!outcome.cacheKey.empty()) {
        if (UIImagePtr picture = UIImage::imageWithData(jpeg)) {
          ImageCache::sharedImageCache().storeImage(picture, jpeg, outcome.cacheKey);
        }
      }
      uploadUserHeadSucced(outcome.reply);
      break;
    case QMUploadLogoOutcome::Kind::Refused:
      Log::info(stringWithFormat("%d:[%@]", JsonValues::integer(outcome.reply.value("result", Json())),
                                 upload_logo_detail::replyText(outcome.reply, "errorMsg")));
      uploadUserHeadFailed(outcome.reply);
      break;
    case QMUploadLogoOutcome::Kind::NoReply: uploadUserHeadError(outcome.reply); break;
  }
  if (outcome.toast) showAndDismissMessage(*outcome.toast);
}

void QMUploadLogoView::uploadUserHeadSucced(const Json& reply) {
  if (auto d = delegate()) d->didQMUploadLogoViewUploadSucced(true, reply);
  successLabel_->setText(kSucceededText);
  showUploadSuccessView();
}

void QMUploadLogoView::uploadUserHeadFailed(const Json& reply) {
  if (auto d = delegate()) d->didQMUploadLogoViewUploadSucced(false, reply);
  failureLabel_->setText(kFailedText);
  showUploadFailView();
}

void QMUploadLogoView::uploadUserHeadError(const Json& reply) {
  if (auto d = delegate()) d->didQMUploadLogoViewUploadSucced(false, reply);
  const Json* result = DictionaryValues::member(reply, "result");
  const bool timedOut = result && JsonValues::integer(*result) == NetError::kTimedOut;
  failureLabel_->setText(timedOut ? kTimedOutText : kFailedText);
  showUploadFailView();
}

void QMUploadLogoView::showOnlyPanel(UIView* panel) {
  for (UIView* each : {uploadingPanel_.get(), failurePanel_.get(), successPanel_.get()}) {
    each->setHidden(each != panel);
  }
}

void QMUploadLogoView::showUploadingView() {
  if (UIView* parent = superview()) parent->bringSubviewToFront(this);
  dimmingButton_->setHidden(false);
  showOnlyPanel(uploadingPanel_.get());
}

void QMUploadLogoView::showUploadFailView() {
  if (UIView* parent = superview()) parent->bringSubviewToFront(this);
  dimmingButton_->setHidden(false);
  showOnlyPanel(failurePanel_.get());
}

void QMUploadLogoView::showUploadSuccessView() {
  if (UIView* parent = superview()) parent->bringSubviewToFront(this);
  dimmingButton_->setHidden(false);
  showOnlyPanel(successPanel_.get());
  std::weak_ptr<QMUploadLogoView> weak = self();
  RunLoop::main().performAfter(successCloseDelay_, [weak] {
    if (auto s = weak.lock()) s->closeButtondown();
  });
}

std::string QMUploadLogoView::percentText(double progress) {
  if (progress == 1) return "100%";
  return stringWithFormat("%.1f%%", progress * 100);
}

void QMUploadLogoView::setProgress(double progress) {
  progressBar_->setProgress(progress);
  percentageLabel_->setText(percentText(progress));
}
