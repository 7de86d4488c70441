#include "app/bookstore/screens/scan/BookScanController.h"

#include <cmath>

#include "app/bookstore/screens/scan/ScanToolbarView.h"
#include "app/widgets/Guarded.h"
#include "app/foundation/state/AppState.h"
#include "app/foundation/state/VAVirOdezEd.h"
#include "app/foundation/ConfigUtil.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/media/BarcodeDetector.h"
#include "platform/media/CameraCapture.h"
#include "platform/media/CameraFrameSource.h"
#include "platform/media/PixelBuffer.h"
#include "platform/system/MediaAccess.h"
#include "platform/system/UIImagePickerController.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITabBarController.h"
#include "platform/ui/UITapGestureRecognizer.h"

namespace book_scan_detail {

BookScanController::CameraSourceMaker& cameraSourceMaker() {
  static BookScanController::CameraSourceMaker maker;
  return maker;
}

// The picture's grey pixels, at most 1,600 pixels on its long side, over white.
std::vector<DetectedBarcode> codesInPicture(const UIImage& picture) {
  const int w = picture.pixelWidth(), h = picture.pixelHeight();
  if (w <= 0 || h <= 0) return {};
  const int step = std::max(1, static_cast<int>(std::ceil(std::max(w, h) / 1600.0)));
  const int gw = w / step, gh = h / step;
  std::vector<uint8_t> grey(static_cast<size_t>(gw) * static_cast<size_t>(gh));
  for (int y = 0; y < gh; ++y)
    for (int x = 0; x < gw; ++x) {
      const auto p = picture.pixelAt(x * step, y * step);
      const unsigned a = p.a;
      const unsigned r = (p.r * a + 255 * (255 - a)) / 255, g = (p.g * a + 255 * (255 - a)) / 255,
                     b = (p.b * a + 255 * (255 - a)) / 255;
      grey[static_cast<size_t>(y) * static_cast<size_t>(gw) + static_cast<size_t>(x)] =
          static_cast<uint8_t>((r * 299 + g * 587 + b * 114) / 1000);
    }
  return BarcodeDetector::detect(grey.data(), gw, gh, BarcodeDetector::allTypes());
}

// The album's picker: the first code of the chosen picture goes to the scanner.
class AlbumCodeReader : public UIImagePickerControllerDelegate {
 public:
  explicit AlbumCodeReader(std::weak_ptr<BookScanController> scanner) : scanner_(std::move(scanner)) {}
  void didFinishPickingMediaWithInfo(UIImagePickerController& picker, const UIImagePickerMediaInfo& info) override {
    (void)picker;
    if (auto scanner = scanner_.lock()) scanner->albumPictureChosen(info.originalImage);
  }
  void imagePickerControllerDidCancel(UIImagePickerController& picker) override {
    picker.dismissViewControllerAnimated(true);
  }

 private:
  std::weak_ptr<BookScanController> scanner_;
};

}  // namespace book_scan_detail

void BookScanController::setCameraSourceMaker(CameraSourceMaker maker) {
  book_scan_detail::cameraSourceMaker() = std::move(maker);
}

std::shared_ptr<BookScanController> BookScanController::create(const BookScanRequest& request) {
  return std::make_shared<BookScanController>(request);
}

BookScanController::BookScanController(BookScanRequest request)
    : request_(std::move(request)),
      manualInputTitle_(request_.manualInputTitle.empty() ? kDefaultInputTitle : request_.manualInputTitle) {}

BookScanController::~BookScanController() {
  if (capture_) {
    capture_->stopRunning();
    if (torchObserver_) capture_->torch().removeObserver(torchObserver_);
  }
  if (lookup_) lookup_->cancel();
}

std::weak_ptr<BookScanController> BookScanController::weakSelf() {
  return std::static_pointer_cast<BookScanController>(sharedController());
}

// --- the view ---

void BookScanController::viewDidLoad() {
  UIView& root = *view();
  root.setBackgroundColor(UIColor::whiteColor());
  panel_ = std::make_shared<UIView>(root.bounds());
  panel_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  panel_->setBackgroundColor(UIColor::blackColor());
  root.insertSubview(panel_, 0);

  preview_ = std::make_shared<UIImageView>(panel_->bounds());
  preview_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  preview_->setContentMode(UIViewContentModeScaleAspectFill);
  preview_->setClipsToBounds(true);
  panel_->addSubview(preview_);
  setupCamera();

  shadowView_ = std::make_shared<UIView>(panel_->bounds());
  shadowView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  shadowView_->setBackgroundColor(UIColor::blackColor());
  panel_->addSubview(shadowView_);

  mask_ = std::make_shared<UIImageView>(panel_->bounds());
  mask_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  mask_->setImage(UIImage::imageNamed("scanner_mask.png"));
  panel_->addSubview(mask_);

  createScanToolbarView();
  createReminder();

  indicator_ = std::make_shared<ProgressHUD>(root);
  indicator_->setMargin(10);
  indicator_->setLabelFont(UIFont::systemFontOfSize(14));
  indicator_->setLabelText(std::string(kLoadingLine) + "\n" + kLoadingDetail);
  indicator_->setRemoveFromSuperViewOnHide(true);
  const auto weak = weakSelf();
  indicator_->addGestureRecognizer(std::make_shared<UITapGestureRecognizer>([weak](UIGestureRecognizer&) {
    if (auto scanner = weak.lock()) scanner->cancelLoad();
  }));
}

void BookScanController::setupCamera() {
  const MediaAuthorization access = MediaAccess::status(MediaService::Camera) == MediaAuthorization::NotDetermined
                                        ? MediaAccess::answerRequest(MediaService::Camera)
                                        : MediaAccess::status(MediaService::Camera);
  if (access != MediaAuthorization::Authorized) {
    showAlertView(MediaAccess::cameraDeniedMessage(), kCameraRefusedTag);
    return;
  }
  auto& maker = book_scan_detail::cameraSourceMaker();
  capture_ = std::make_unique<CameraCapture>(maker ? maker() : CameraFrameSource::videoDevice());
  capture_->setMetadataObjectTypes(BarcodeDetector::allTypes());
  const auto weak = weakSelf();
  capture_->setMetadataHandler([weak](const std::vector<DetectedBarcode>& codes) {
    if (auto scanner = weak.lock()) scanner->captureOutput(codes);
  });
  capture_->setFrameHandler([weak] {
    if (auto scanner = weak.lock()) scanner->updatePreview();
  });
  // An automatic torch is turned off at once.
  CameraTorch& torch = capture_->torch();
  torchObserver_ = torch.addObserver([&torch](TorchMode mode) {
    if (mode == TorchMode::Auto) torch.setTorchMode(TorchMode::Off);
  });
}

void BookScanController::updatePreview() {
  if (!capture_) return;
  PixelBuffer frame = capture_->latestFrame();
  if (frame.empty()) return;
  preview_->setImage(UIImage::imageWithPixels(std::move(frame)));
}

void BookScanController::createScanToolbarView() {
  const CGSize size = view()->bounds().size;
  ScanToolbarOptions options;
  options.isbnButtonHidden = ConfigUtil::BoolWithKey("ISBNButtonHidden", "scanViewOption");
  options.inputUnable = request_.inputUnable;
  options.lightUnable = request_.lightUnable;
  options.albumUnable = request_.albumUnable;
  options.cancleUnable = request_.cancleUnable;
  options.signInMode = request_.isSignInModel;
  const auto weak = weakSelf();
  toolbar_ = ScanToolbarView::create(CGRectMake(0, size.height - kToolbarHeight, size.width, kToolbarHeight), options,
                                     {guardedBy(weak, &BookScanController::showInputView),
                                      guardedBy(weak, &BookScanController::torchButtonPressed),
                                      guardedBy(weak, &BookScanController::scanPhotoFromAlbum),
                                      guardedBy(weak, &BookScanController::cancelButtonPressed)});
  panel_->addSubview(toolbar_);
}

void BookScanController::createReminder() {
  const CGSize size = view()->bounds().size;
  auto band = std::make_shared<UIView>(CGRectMake(0, size.height - 135, size.width, 55));
  band->setBackgroundColor(UIColor::clearColor());
  band->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleTopMargin);
  const char* lines[] = {kReminderLine1, kReminderLine2};
  const CGFloat tops[] = {12, 27};
  for (int i = 0; i < 2; ++i) {
    auto label = std::make_shared<UILabel>(CGRectMake(0, tops[i], size.width, 15));
    label->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    label->setText(lines[i]);
    label->setTextAlignment(NSTextAlignmentCenter);
    label->setTextColor(UIColor::whiteColor());
    label->setFont(UIFont::systemFontOfSize(14));
    label->setBackgroundColor(UIColor::clearColor());
    band->addSubview(label);
  }
  panel_->addSubview(band);
}

void BookScanController::viewWillAppear(bool animated) {
  QMViewController::viewWillAppear(animated);
  UIApplication::sharedApplication().setStatusBarHidden(true, true);
}

void BookScanController::viewDidAppear(bool animated) {
  QMViewController::viewDidAppear(animated);
  restartScan();
  auto shadow = shadowView_;
  UIView::animateWithDuration(0.3, [shadow] { shadow->setAlpha(0); });
}

void BookScanController::viewWillDisappear(bool animated) {
  QMViewController::viewWillDisappear(animated);
  UIApplication::sharedApplication().setStatusBarHidden(false, true);
}

// --- the capture ---

void BookScanController::restartScan() {
  if (capture_ && !capture_->isRunning()) capture_->startRunning();
}

void BookScanController::stopScan() {
  if (capture_) capture_->stopRunning();
}

bool BookScanController::isScanning() const { return capture_ && capture_->isRunning(); }

void BookScanController::captureOutput(const std::vector<DetectedBarcode>& codes) {
  if (codes.empty()) return;
  VAVirOdezEd().logEventWithAppid("", "scanbarcode", "扫描条码");
  if (AppState::shared().currentReachabilityStatus() == 0) {
    stopScan();
    const auto delegate = request_.delegate;
    goBackViewControllerAnimated(true, [delegate] {
      if (auto d = delegate.lock()) d->showInternetErrorMsg();
    });
    return;
  }
  const DetectedBarcode& first = codes.front();
  const std::string text = first.text;
  const bool isQRCode = first.type == BarcodeType::QR;
  stopScan();
  auto delegate = request_.delegate.lock();
  if (request_.isSignInModel && delegate && delegate->answersScanSignCodeComplete()) {
    const std::weak_ptr<ScanResultDelegate> weak = delegate;
    leaveWithResult([weak, text] {
      if (auto d = weak.lock()) d->scanSignCodeComplete(text);
    });
    return;
  }
  if (request_.isWebProInModel && delegate && delegate->answersScanOrInputCodeComplete()) {
    const std::weak_ptr<ScanResultDelegate> weak = delegate;
    leaveWithResult([weak, text] {
      if (auto d = weak.lock()) d->scanOrInputCodeComplete(text);
    });
    return;
  }
  processBarCodeString(text, isQRCode);
}

// --- the album ---

void BookScanController::scanPhotoFromAlbum() {
  auto picker = std::make_shared<UIImagePickerController>();
  picker->setSourceType(UIImagePickerControllerSourceTypePhotoLibrary);
  picker->setAllowsEditing(false);
  albumReader_ = std::make_shared<book_scan_detail::AlbumCodeReader>(weakSelf());
  picker->setDelegate(albumReader_);
  presentViewController(picker, true);
}

void BookScanController::albumPictureChosen(const std::shared_ptr<UIImage>& picture) {
  const std::vector<DetectedBarcode> codes = picture ? book_scan_detail::codesInPicture(*picture)
                                                     : std::vector<DetectedBarcode>{};
  const auto weak = weakSelf();
  std::function<void()> then;
  if (codes.empty()) {
    then = [weak] {
      if (auto scanner = weak.lock()) scanner->showAlertView(kNoCodeInPictureLine, kNoCodeInPictureTag);
    };
  } else {
    // Every album code takes the QR road, whatever its kind.
    then = [weak, text = codes.front().text] {
      auto scanner = weak.lock();
      if (scanner && !text.empty()) scanner->processBarCodeString(text, true);
    };
  }
  // The picker goes first (only the picker: the scanner stays).
  if (presentedViewController()) dismissViewControllerAnimated(true, std::move(then));
  else then();
}

// --- the torch ---

void BookScanController::setTorchTitle(const std::string& title) {
  if (toolbar_) toolbar_->setTitle(ScanToolbarButton::kTorch, title);
}

void BookScanController::torchButtonPressed() {
  if (!capture_ || !capture_->torch().hasTorch()) {
    alert_ = UIAlertView::create("", kNoTorchLine, {}, std::string("确定"));
    alert_->show();
    return;
  }
  CameraTorch& torch = capture_->torch();
  if (torch.torchMode() == TorchMode::Off) {
    torch.setTorchMode(TorchMode::On);
    setTorchTitle(kTorchOnTitle);
  } else {
    torch.setTorchMode(TorchMode::Off);
    setTorchTitle(kTorchOffTitle);
  }
}

void BookScanController::cancelButtonPressed() {
  stopScan();
  if (auto delegate = request_.delegate.lock()) delegate->scanEventBeCanceledByUser();
  goBackViewControllerAnimated(true);
  // Back to automatic, which the observer turns off.
  if (capture_ && capture_->torch().hasTorch()) capture_->torch().setTorchMode(TorchMode::Auto);
}

// --- the manual input ---

void BookScanController::showInputView() {
  cancelLookup();
  if (!inputIsbnView_) {
    inputIsbnView_ = std::make_shared<InputBarCodeView>(view()->bounds(), manualInputTitle_);
    inputIsbnView_->setDelegate(std::static_pointer_cast<InputBarCodeViewDelegate>(weakSelf().lock()));
    inputIsbnView_->setAlpha(0);
  }
  view()->addSubview(inputIsbnView_);
  auto panel = panel_;
  auto input = inputIsbnView_;
  UIView::animateWithDuration(0.3, [panel, input] {
    panel->setAlpha(0);
    input->setAlpha(1);
  });
  stopScan();
}

void BookScanController::hideInputView() {
  if (!inputIsbnView_) return;
  auto panel = panel_;
  auto input = inputIsbnView_;
  const auto weak = weakSelf();
  UIView::animateWithDuration(0.3, [panel, input] {
    panel->setAlpha(1);
    input->setAlpha(0);
  }, [weak, input](bool) {
    input->removeFromSuperview();
    auto scanner = weak.lock();
    if (scanner && scanner->inputIsbnView_ == input) scanner->inputIsbnView_.reset();
  });
  restartScan();
}

void BookScanController::QuitInputView() {
  if (lookup_ && !lookup_->isFinished()) cancelLookup();
  hideInputView();
}

// --- the waiting overlay ---

void BookScanController::showIndicator() {
  if (!indicator_->superview()) view()->addSubview(indicator_);
  indicator_->show(true);
}

void BookScanController::hideIndicator() {
  if (indicator_->isShowing()) indicator_->hide(true);
}

void BookScanController::cancelLoad() {
  hideIndicator();
  cancelLookup();
  restartScan();
}

void BookScanController::cancelLookup() {
  if (lookup_) lookup_->cancel();
  lookup_.reset();
}

// --- alerts ---

void BookScanController::showAlertView(const std::string& message, long tag) {
  std::vector<std::string> others;
  std::optional<std::string> cancel = std::string("确定");
  if (tag == kOnShelfTag) {
    cancel = std::string("去书架");
    others = {"继续扫描"};
  } else if (tag == kLoginTag) {
    cancel = std::string("取消");
    others = {"确定"};
  }
  alert_ = UIAlertView::create("", message, std::static_pointer_cast<UIAlertViewDelegate>(weakSelf().lock()), cancel,
                               others);
  alert_->setTag(tag);
  alert_->show();
}

void BookScanController::didDismissWithButtonIndex(UIAlertView& alert, long buttonIndex) {
  switch (alert.tag()) {
    case kCameraRefusedTag:
      goBackViewControllerAnimated(true);
      break;
    case kMessageTag:
      hasAlertShow_ = false;
      isLoadingPersonInfo_ = false;
      restartScan();
      break;
    case kUnsupportedTag:
      hasAlertShow_ = false;
      break;
    case kOnShelfTag:
      if (buttonIndex == 0) gotoShelf();
      else restartScan();
      break;
    case kLoginTag:
      hasAlertShow_ = false;
      if (buttonIndex == 1) {
        goBackViewControllerAnimated(false, [] {
          NSNotificationCenter::defaultCenter().postNotificationName(kToPresentUserLoginComponent, nullptr);
        });
      } else {
        goBackViewControllerAnimated(true);
      }
      break;
    default:
      break;
  }
}

// --- leaving ---

bool BookScanController::isPresented() const {
  const UIViewController* presenter = presentingViewController();
  return presenter != nullptr;
}

void BookScanController::goBackViewControllerAnimated(bool animated, std::function<void()> then) {
  if (isPresented()) {
    dismissViewControllerAnimated(animated, std::move(then));
    return;
  }
  if (UINavigationController* navigation = navigationController()) navigation->popViewControllerAnimated(animated);
  if (then) then();
}

void BookScanController::leaveWithResult(std::function<void()> send) { goBackViewControllerAnimated(true, std::move(send)); }

void BookScanController::leaveFor(const std::shared_ptr<UIViewController>& screen) {
  if (!screen) return;
  screen->setHidesBottomBarWhenPushed(true);
  UIViewController* presenter = presentingViewController();
  if (presenter) {
    UINavigationController* navigation = nullptr;
    if (auto* tabs = dynamic_cast<UITabBarController*>(presenter))
      navigation = dynamic_cast<UINavigationController*>(tabs->selectedViewController());
    else if (auto* stack = dynamic_cast<UINavigationController*>(presenter))
      navigation = stack;
    else
      navigation = presenter->navigationController();
    std::weak_ptr<UINavigationController> target;
    if (navigation) target = std::static_pointer_cast<UINavigationController>(navigation->sharedController());
    dismissViewControllerAnimated(true, [target, screen] {
      if (auto stack = target.lock()) stack->pushViewController(screen, true);
    });
    return;
  }
  jumpBackPushViewController(screen, true);
}

void BookScanController::jumpBackPushViewController(const std::shared_ptr<UIViewController>& screen, bool animated) {
  UINavigationController* navigation = navigationController();
  if (!navigation) return;
  auto stack = navigation->viewControllers();
  if (!stack.empty()) stack.pop_back();
  stack.push_back(screen);
  navigation->setViewControllers(stack, animated);
}
