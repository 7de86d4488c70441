/*
 * Runs one picture change from choice to outcome on a layer laid over the caller's view. show()
 * resets the layer and offers the sheet; an album or camera pick becomes JPEG bytes for
 * QMLogoUpload, whose answer goes to the delegate first and then to the panels, while the
 * remaining choice opens the full-size viewer. The panels, the upload and the viewer call back
 * through weak pointers. Refusals, cancels and failed picks lead to close(), which acts once per
 * show(). Objects must come from create(), since these callbacks need a shared owner.
 */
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

// Building is kept out of the constructor because self() works only once a shared_ptr owns the
// object, and createSubViews calls it.
std::shared_ptr<QMUploadLogoView> QMUploadLogoView::create(UIView* parentView) {
  auto view = std::make_shared<QMUploadLogoView>(parentView);
  view->createSubViews();
  return view;
}

// With no parent the layer takes the screen's bounds and parentView_ stays empty, so the steps
// that add to or reorder the parent are skipped.
QMUploadLogoView::QMUploadLogoView(UIView* parentView)
    : UIView(parentView ? parentView->frame() : UIScreen::mainScreen().bounds()),
      parentView_(parentView ? parentView->sharedView() : nullptr) {
  setBackgroundColor(UIColor::clearColor());
}

QMUploadLogoView::~QMUploadLogoView() = default;

std::shared_ptr<QMUploadLogoView> QMUploadLogoView::self() {
  return std::static_pointer_cast<QMUploadLogoView>(sharedView());
}

// A borrowed pointer: the lock ends on return, so it is valid only while someone else owns the
// controller, and null once that is gone.
UIViewController* QMUploadLogoView::parentController() const { return parentController_.lock().get(); }

void QMUploadLogoView::setParentController(const std::shared_ptr<UIViewController>& controller) {
  parentController_ = controller;
}

// --- building ---

void QMUploadLogoView::createSubViews() {
  createMessageView();
  // Weak, because the view owns panels_ and upload_: strong copies kept in their callbacks would
  // form a cycle and the view would never be freed.
  std::weak_ptr<QMUploadLogoView> weak = self();
  QMUploadLogoPanels::Host panels;
  panels.layer = this;
  panels.closePressed = [weak] {
    if (auto s = weak.lock()) s->closeButtondown();
  };
  // Handed over as a function, not a number, so a delay set after create() can still be picked up.
  panels.successCloseDelay = [weak] {
    auto s = weak.lock();
    return s ? s->successCloseDelay_ : kSuccessCloseDelay;
  };
  panels_ = std::make_unique<QMUploadLogoPanels>(std::move(panels));
  QMLogoUpload::Host upload;
  upload.progress = [weak](double value) {
    if (auto s = weak.lock()) s->panels_->setProgress(value);
  };
  upload.answered = [weak](const QMUploadLogoOutcome& outcome) {
    if (auto s = weak.lock()) s->answerUpload(outcome);
  };
  upload_ = QMLogoUpload::make(std::move(upload));
}

void QMUploadLogoView::createMessageView() {
  // The box goes on the parent, not on this layer, so a message shown just before close() outlives
  // the layer. On a 320 by 480 view it sits at x (320 - 200) / 2 = 60 and y 480 - 60 - 75 = 345.
  const CGSize size = bounds().size;
  messageBox_ = std::make_shared<MessageCenterView>(CGRectMake((size.width - 200) / 2, size.height - 60 - 75, 200, 60));
  messageBox_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleRightMargin |
                                   UIViewAutoresizingFlexibleTopMargin | UIViewAutoresizingFlexibleBottomMargin);
  messageBox_->setAlpha(0);
  if (auto parent = parentView_.lock()) parent->addSubview(messageBox_);
}

// --- showing and closing ---

void QMUploadLogoView::resetFrame() {
  // Sized from the screen at each showing, whatever frame the parent had at construction.
  const CGSize screen = UIScreen::mainScreen().bounds().size;
  setFrame(CGRectMake(0, 0, screen.width, screen.height));
  panels_->fitBackdrop(screen);
  setBackgroundColor(UIColor::clearColor());
}

// Makes a closed view usable again: unless closed_ is cleared, close() would return at once. The
// layer is attached before the sheet, which is shown in it.
void QMUploadLogoView::show() {
  closed_ = false;
  resetFrame();
  if (auto parent = parentView_.lock()) parent->addSubview(sharedView());
  showActionSheetView();
}

// Does nothing while an upload runs. Otherwise it clears the progress and hides the panels before
// closing, so a later show() does not open on the last outcome.
void QMUploadLogoView::closeButtondown() {
  if (panels_->isUploading()) return;
  upload_->dropRequest();
  panels_->setProgress(0);
  panels_->hideAll();
  close();
}

void QMUploadLogoView::close() {
  // Once per showing: a success panel's own close may meet the user's.
  if (closed_) return;
  // Set before the dismissals and the delegate call, so a close() made from within them stops at
  // the check above.
  closed_ = true;
  // A sheet or alert still up goes with the layer.
  if (auto sheet = std::move(actionSheet_); sheet && sheet->isVisible()) {
    // Moving the pointer out has already emptied actionSheet_, so a callback raised by this
    // dismissal fails the identity check in clickedButtonAtIndex. The alert below is guarded the
    // same way in didDismissWithButtonIndex.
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
  // Without permission to upload the sheet is skipped for the viewer, which closes the layer when
  // originLogoUrl_ is empty. canUploadLogo_ starts false, so the caller has to turn uploading on.
  if (!canUploadLogo_) {
    showOriginalGraph(2);
    return;
  }
  // This order fixes the indexes that clickedButtonAtIndex reads: album 0, camera 1 if there is
  // one, original last. With no camera the original moves up to 1.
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
  // Holds the view to the end of the call, since close() tells the delegate, which may drop the
  // last outside reference.
  auto keep = self();
  if (&sheet != actionSheet_.get()) return;
  actionSheet_.reset();
  if (buttonIndex == sheet.cancelButtonIndex() || buttonIndex < 0) {
    close();
    return;
  }
  // The same test that built the titles, so an index still means the same row: 1 is the camera
  // where there is one, and the original otherwise.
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
        // The system may answer on another queue, so the picker or the close is moved to the main
        // one. The view may be gone by then, hence the lock inside.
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
  // An alert that close() has taken out no longer matches and is ignored; for the current one,
  // whatever the button, the showing ends.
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
  // Editing is what fills editedImage, the only picture didFinishPickingMediaWithInfo reads;
  // without it a pick would end as a failure.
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
    // Only a camera shot is written to the library, as an album pick came from there. The block
    // holds keep, so the view lives until the save has been issued.
    MainQueueReply::runUnanswered(DispatchQueue::global(), [keep, edited] { keep->saveImageToPhotoLibrary(edited); });
  }
  // A missing edited image, a null suitable image and a failed encoding all end as an empty
  // vector, so the one test below covers them.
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
  // The outcome is ignored: a failed save shows no message and does not stop the upload.
  UIImageWriteToSavedPhotosAlbum(image, [](const UIImagePtr&, const std::optional<NSError>&) {});
}

// --- the full-size viewer ---

UIImagePtr QMUploadLogoView::viewerPlaceholder() const {
  // Finds something to show until the original has loaded. The first hit wins: the original on
  // disk, the current logo on disk, the caller's placeholder, then whatever curLogoView_ displays.
  // The result may still be null.
  ImageCache& cache = ImageCache::sharedImageCache();
  UIImagePtr image;
  // An address of five characters or fewer is not looked up.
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
    // A frame is in its superview's coordinates and has to be converted to this layer's. The
    // caller's offsets and size serve only when the logo view is absent or detached.
    start = curLogoView_->superview()->convertRectToView(curLogoView_->frame(), this);
  }
  auto preview = HeadImagePreview::create(frame());
  preview->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  preview->setImageOriginalFrame(start);
  // Half the width turns a square logo into a circle: the default 40 gives 20.
  preview->setImageCornerRadius(curLogoWidth_ / 2);
  preview->setSaveImageEnabled(saveOriginalImageEnabled_);
  preview->setImageUrl(originLogoUrl_, placeholder);
  std::weak_ptr<QMUploadLogoView> weak = self();
  preview->setDismissCompletionBlock([weak] {
    if (auto s = weak.lock()) {
      // The navigation controller can outlive this layer, so its swipe is switched back on before
      // closing.
      s->enableBackGesture(true);
      s->close();
    }
  });
  addSubview(preview);
  // A back swipe would otherwise pop the screen from under the open viewer.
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
  // show() adds the layer to the same parent after the box, so the box has to be raised to be
  // seen.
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

void QMUploadLogoView::uploadHeadImage(std::vector<uint8_t> jpeg) {
  if (jpeg.empty()) return;
  // Cleared before the panel appears, so a second upload does not open with the progress of the
  // one before.
  panels_->setProgress(0);
  panels_->showUploadingView();
  upload_->uploadHeadImage(uploadURL_, std::move(jpeg));
}

// Refused and NoReply both report false to the delegate; they differ in that only NoReply looks
// for a timeout. The toast comes last, over the panel just shown.
void QMUploadLogoView::answerUpload(const QMUploadLogoOutcome& outcome) {
  auto keep = self();
  switch (outcome.kind) {
    case QMUploadLogoOutcome::Kind::Succeeded: uploadUserHeadSucced(outcome.reply); break;
    case QMUploadLogoOutcome::Kind::Refused:
      Log::info(stringWithFormat("%d:[%@]", JsonValues::integer(outcome.reply.value("result", Json())),
                                 DictionaryValues::text(outcome.reply, "errorMsg")));
      uploadUserHeadFailed(outcome.reply);
      break;
    case QMUploadLogoOutcome::Kind::NoReply: uploadUserHeadError(outcome.reply); break;
  }
  if (outcome.toast) showAndDismissMessage(*outcome.toast);
}

void QMUploadLogoView::uploadUserHeadSucced(const Json& reply) {
  if (auto d = delegate()) d->didQMUploadLogoViewUploadSucced(true, reply);
  panels_->successLabel().setText(kSucceededText);
  // The layer is not closed here; that is left to the panel, which was given the delay and the
  // close callback in createSubViews.
  panels_->showUploadSuccessView();
}

void QMUploadLogoView::uploadUserHeadFailed(const Json& reply) {
  if (auto d = delegate()) d->didQMUploadLogoViewUploadSucced(false, reply);
  panels_->failureLabel().setText(kFailedText);
  panels_->showUploadFailView();
}

void QMUploadLogoView::uploadUserHeadError(const Json& reply) {
  if (auto d = delegate()) d->didQMUploadLogoViewUploadSucced(false, reply);
  // A reply without "result" counts as an ordinary failure; only the timeout code gets its own
  // text.
  const Json* result = DictionaryValues::member(reply, "result");
  const bool timedOut = result && JsonValues::integer(*result) == NetError::kTimedOut;
  panels_->failureLabel().setText(timedOut ? kTimedOutText : kFailedText);
  panels_->showUploadFailView();
}
