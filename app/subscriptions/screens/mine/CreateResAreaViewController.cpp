/*
 * Publishes a folder of the user's under a chosen logo. The logo comes from the photo library or
 * the camera, is cropped and encoded by logoData, and waits in postImageData_ until the user
 * confirms an alert. submitToServer then posts the form on a background queue, readReply turns the
 * answer into an Outcome, and published shows its text and closes the screen after a success.
 * Sheet and alert callbacks are matched against actionSheet_ and alert_, so only the one currently
 * held is acted on.
 */
#include "app/subscriptions/screens/mine/CreateResAreaViewController.h"

#include "app/subscriptions/data/records/SubscriptionScreenRequests.h"
#include "app/foundation/BaseApi.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/foundation/Device.h"
#include "app/foundation/ServiceHosts.h"
#include "app/resource/data/records/QMResInfo.h"
#include "app/resource/data/records/QMResParser.h"
#include "app/widgets/ImageCategory.h"
#include "app/widgets/MessageView.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/JsonValues.h"
#include "platform/core/MainQueueReply.h"
#include "platform/system/ALAssetsLibrary.h"
#include "platform/system/AVCaptureDevice.h"
#include "platform/system/MediaAccess.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"

namespace publish_area_detail {
constexpr CGFloat kBarHeight = 64;
constexpr CGFloat kStatusBar = 20;
// One physical pixel in points: at a screen scale of 2 this is 0.5.
CGFloat hairline() { return 1 / UIScreen::mainScreen().scale(); }
}  // namespace publish_area_detail

CreateResAreaViewController::CreateResAreaViewController() = default;

std::shared_ptr<CreateResAreaViewController> CreateResAreaViewController::create() {
  return std::make_shared<CreateResAreaViewController>();
}

// Has to run before a CreateResAreaRequest can be turned into a screen. A request without a folder
// gets a blank record in place of null.
void CreateResAreaViewController::install() {
  ScreenMakers::registerRequest<CreateResAreaRequest>(
      [](const CreateResAreaRequest& request) -> std::shared_ptr<UIViewController> {
        auto screen = create();
        screen->setResInfo(request.folder ? request.folder : std::make_shared<QMResInfo>());
        return screen;
      });
}

std::shared_ptr<CreateResAreaViewController> CreateResAreaViewController::self() {
  // The cast is unchecked; it holds because the object is this class itself.
  return std::static_pointer_cast<CreateResAreaViewController>(sharedController());
}

// Produces the bytes to upload: squared within kMinSide and kMaxSide, then JPEG. Empty bytes mean
// no usable picture, and callers test for that.
std::vector<uint8_t> CreateResAreaViewController::logoData(const UIImagePtr& picture) {
  const UIImagePtr square = getSquareImage(picture, kMinSide, kMaxSide);
  return square ? UIImageJPEGRepresentation(*square, kJpegQuality) : std::vector<uint8_t>();
}

CreateResAreaViewController::Outcome CreateResAreaViewController::readReply(const std::optional<Json>& reply) {
  // Only a status-200 JSON object counts; anything else is a failure without text.
  const Json* status = reply ? DictionaryValues::member(*reply, BaseApi::kStatusCodeKey) : nullptr;
  // The status code is optional: an object without one passes, while a present value other than
  // 200 fails. The message in such a reply is ignored.
  if (!reply || !reply->is_object() || (status && JsonValues::integer(*status) != 200)) return {false, kFailedText};
  const Json* result = DictionaryValues::member(*reply, "result");
  // Success needs result to be 1, and this also picks the text field. {"result":1} with no msg
  // gives success with kSucceededText; {"result":0,"errorMsg":"x"} gives failure with "x".
  const bool published = result && JsonValues::integer(*result) == 1;
  const Json* message = DictionaryValues::member(*reply, published ? "msg" : "errorMsg");
  // A message of another JSON type counts as absent, since reading it as a string would throw.
  std::string text = message && message->is_string() ? message->get<std::string>() : std::string();
  if (text.empty()) text = published ? kSucceededText : kFailedText;
  return {published, text};
}

void CreateResAreaViewController::viewDidLoad() {
  UIViewController::viewDidLoad();
  namespace detail = publish_area_detail;
  if (auto* nav = navigationController()) nav->setNavigationBarHidden(true);
  UIView& root = *view();
  root.setBackgroundColor(UIColor::colorWithRGB255(239, 239, 244));
  const CGFloat w = root.bounds().size.width, h = root.bounds().size.height;
  const bool newer = Device::isIphone6OrLater();
  // The margins centre the 40-point logo in its row: 15 + 40 + 15 = 70 on newer devices, 10 + 40 +
  // 10 = 60 on older ones.
  const CGFloat margin = newer ? 15 : 10;
  std::weak_ptr<CreateResAreaViewController> weak = self();
  // Wraps a member function as a button handler. The screen owns its buttons, so the handler holds
  // the screen weakly; a strong capture would keep both alive for good.
  auto action = [weak](void (CreateResAreaViewController::*operation)()) {
    return [weak, operation](UIControl&, UIEvent*) {
      if (auto screen = weak.lock()) ((*screen).*operation)();
    };
  };

  toolbar_ = std::make_shared<ToolbarWithTitle>(CGRectMake(0, 0, w, detail::kBarHeight));
  toolbar_->setBackgroundColor(UIColor::colorWithRGB255(247, 247, 247));
  toolbar_->setTitle(kTitle);
  backBtn_ = UIButton::buttonWithType(UIButtonTypeCustom);
  backBtn_->setFrame(CGRectMake(0, 9 + detail::kStatusBar, 65, 25));
  backBtn_->setAutoresizingMask(UIViewAutoresizingFlexibleRightMargin);
  backBtn_->setImage(UIImage::imageNamed("goback_button_background.png"), UIControlStateNormal);
  // Opposite left and right insets move the image 15 points left without resizing it.
  backBtn_->setImageEdgeInsets(UIEdgeInsetsMake(0, -15, 0, 15));
  backBtn_->addTarget(action(&CreateResAreaViewController::triggerGoBack), UIControlEventTouchUpInside, this);
  toolbar_->addSubview(backBtn_);
  confirmBtn_ = UIButton::buttonWithType(UIButtonTypeCustom);
  // Leaves 10 points free on the right: at a width of 320 the button spans 265 to 310.
  confirmBtn_->setFrame(CGRectMake(w - 55, 9 + detail::kStatusBar, 45, 25));
  confirmBtn_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin);
  confirmBtn_->setTitle("发布", UIControlStateNormal);
  confirmBtn_->titleLabel()->setFont(getDefaultFontWithSize(15));
  confirmBtn_->setTitleColor(UIColor::colorWithRGB255(0, 156, 251), UIControlStateNormal);
  confirmBtn_->addTarget(action(&CreateResAreaViewController::triggerConfirmEvent), UIControlEventTouchUpInside,
                         this);
  toolbar_->addSubview(confirmBtn_);
  root.addSubview(toolbar_);

  auto row = std::make_shared<UIView>(CGRectMake(0, detail::kBarHeight, w, newer ? 70 : 60));
  row->setBackgroundColor(UIColor::whiteColor());
  row->layer().setBorderWidth(detail::hairline());
  row->layer().setBorderColor(UIColor::colorWithRGB255(217, 217, 217));
  row->setClipsToBounds(true);
  imgageLogo_ = std::make_shared<UIImageView>(CGRectMake(margin, margin, 40, 40));
  imgageLogo_->setAutoresizingMask(UIViewAutoresizingFlexibleRightMargin);
  // Half of the 40-point side, which makes the logo a circle once clipped.
  imgageLogo_->layer().setCornerRadius(20);
  imgageLogo_->layer().setBorderWidth(detail::hairline());
  imgageLogo_->layer().setBorderColor(UIColor::colorWithRGB255(221, 222, 224));
  imgageLogo_->setClipsToBounds(true);
  imgageLogo_->setImage(UIImage::imageNamed(kPlaceholderLogo));
  row->addSubview(imgageLogo_);
  const CGFloat labelX = newer ? 66 : 60;
  // The label is centred in the row as well: 25 + 20 + 25 = 70, or 20 + 20 + 20 = 60.
  auto label = std::make_shared<UILabel>(CGRectMake(labelX, newer ? 25 : 20, w - labelX - margin, 20));
  label->setText(kRowText);
  label->setTextColor(UIColor::lightGrayColor());
  label->setFont(getDefaultFontWithSize(16));
  label->setBackgroundColor(UIColor::clearColor());
  label->setAutoresizingMask(UIViewAutoresizingFlexibleRightMargin);
  row->addSubview(label);
  // A button without title or image, added after the logo and the label so that it lies on top and
  // takes taps on either of them.
  rowBtn_ = UIButton::buttonWithType(UIButtonTypeCustom);
  rowBtn_->setFrame(CGRectMake(margin, margin, w - 2 * margin, 40));
  rowBtn_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  rowBtn_->addTarget(action(&CreateResAreaViewController::chooseLogo), UIControlEventTouchUpInside, this);
  row->addSubview(rowBtn_);
  root.addSubview(row);

  // Added last so messages appear above the toolbar and the row; it starts fully transparent.
  messageView_ = MessageView::create(CGRectMake(0, 44, w, h - 44));
  messageView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  messageView_->setAlpha(0);
  root.addSubview(messageView_);
}

void CreateResAreaViewController::triggerGoBack() {
  auto* nav = navigationController();
  // A root controller cannot be popped, so popping needs at least two on the stack. Otherwise a
  // presented screen is dismissed, and with neither case nothing happens.
  if (nav && nav->viewControllers().size() > 1) {
    nav->popViewControllerAnimated(true);
  } else if (presentingViewController()) {
    dismissViewControllerAnimated(true);
  }
}

// --- the logo ---

void CreateResAreaViewController::chooseLogo() {
  std::vector<std::string> titles{"相册"};
  // The order matters: clickedButtonAtIndex takes 0 as the library and 1 as the camera. The camera
  // entry is left out on devices that have none.
  if (UIImagePickerController::isSourceTypeAvailable(UIImagePickerControllerSourceTypeCamera)) titles.push_back("拍照");
  actionSheet_ = UIActionSheet::create("", std::static_pointer_cast<UIActionSheetDelegate>(self()),
                                       std::string("取消"), std::nullopt, titles);
  actionSheet_->showInView(view());
}

void CreateResAreaViewController::clickedButtonAtIndex(UIActionSheet& sheet, long buttonIndex) {
  // Ignores a sheet that a newer one has replaced.
  if (&sheet != actionSheet_.get()) return;
  auto keep = self();
  actionSheet_.reset();
  if (buttonIndex < 0 || buttonIndex == sheet.cancelButtonIndex()) return;
  if (buttonIndex == 0) openPicker(UIImagePickerControllerSourceTypePhotoLibrary);
  else if (buttonIndex == 1) openCamera();
}

// Opens the camera only with permission. An undecided user is asked first, and a refusal at that
// prompt leaves the screen as it was; an earlier denial gets an explanation, and a restricted
// device gets no response.
void CreateResAreaViewController::openCamera() {
  switch (AVCaptureDevice::authorizationStatusForMediaType(AVMediaTypeVideo)) {
    case AVAuthorizationStatusNotDetermined:
      AVCaptureDevice::requestAccessForMediaType(
          AVMediaTypeVideo, [weak = std::weak_ptr<CreateResAreaViewController>(self())](bool granted) {
            // The permission answer can arrive on an arbitrary queue, and presenting the picker
            // must happen on the main one.
            DispatchQueue::main().async([weak, granted] {
              auto screen = weak.lock();
              if (screen && granted) screen->openPicker(UIImagePickerControllerSourceTypeCamera);
            });
          });
      break;
    case AVAuthorizationStatusAuthorized: openPicker(UIImagePickerControllerSourceTypeCamera); break;
    case AVAuthorizationStatusDenied:
      // Created without a delegate, so closing this alert does not lead to
      // didDismissWithButtonIndex, the path that publishes.
      alert_ = UIAlertView::create("", MediaAccess::cameraDeniedMessage(), {}, std::string("确定"));
      alert_->show();
      break;
    case AVAuthorizationStatusRestricted: break;
  }
}

void CreateResAreaViewController::openPicker(UIImagePickerControllerSourceType source) {
  auto picker = std::make_shared<UIImagePickerController>();
  // Needed for editedImage, the only picture didFinishPickingMediaWithInfo reads.
  picker->setAllowsEditing(true);
  picker->setSourceType(source);
  picker->setDelegate(std::static_pointer_cast<UIImagePickerControllerDelegate>(self()));
  presentViewController(picker, true);
}

void CreateResAreaViewController::didFinishPickingMediaWithInfo(UIImagePickerController& picker,
                                                               const UIImagePickerMediaInfo& info) {
  // Keeps the screen alive until the handler returns.
  auto keep = self();
  const UIImagePtr edited = info.editedImage;
  // Only a fresh camera shot is saved to the album, as a library picture is there already. Saving
  // runs in the background and its result is ignored, so a failure does not affect the logo.
  if (edited && picker.sourceType() == UIImagePickerControllerSourceTypeCamera) {
    MainQueueReply::runUnanswered(DispatchQueue::global(), [edited] {
      UIImageWriteToSavedPhotosAlbum(edited, [](const UIImagePtr&, const std::optional<NSError>&) {});
    });
  }
  std::vector<uint8_t> jpeg = logoData(edited);
  // If encoding gives nothing, the earlier logo and its bytes both stay, so the preview and the
  // upload remain in step.
  if (!jpeg.empty()) {
    if (auto shown = UIImage::imageWithData(jpeg)) imgageLogo_->setImage(shown);
    // Moved only after the preview has been made from the same bytes.
    postImageData_ = std::move(jpeg);
  }
  // The picker is presented by this screen, so this closes the picker and not the screen.
  dismissViewControllerAnimated(true);
}

void CreateResAreaViewController::imagePickerControllerDidCancel(UIImagePickerController&) {
  dismissViewControllerAnimated(true);
}

// --- publishing ---

void CreateResAreaViewController::triggerConfirmEvent() {
  // Asks for confirmation only; the post starts in didDismissWithButtonIndex.
  alert_ = UIAlertView::create("", kReviewText, std::static_pointer_cast<UIAlertViewDelegate>(self()),
                               std::string("取消"), {"确定"});
  alert_->show();
}

void CreateResAreaViewController::didDismissWithButtonIndex(UIAlertView& alert, long buttonIndex) {
  if (&alert != alert_.get()) return;
  alert_.reset();
  // Cancelling ends here; only the confirming button sends the form.
  if (buttonIndex == alert.firstOtherButtonIndex()) submitToServer();
}

void CreateResAreaViewController::submitToServer() {
  // Prevents a second post while one is running; published clears the flag on success and failure
  // alike.
  if (submitting_) return;
  submitting_ = true;
  // Lets the message view take touches while the post runs, so the row beneath it does not get
  // them. published turns this off again.
  messageView_->setUserInteractionEnabled(true);
  messageView_->showMessageAtBottom(kSubmittingText);
  Json form = Json::object();
  form["uid"] = BaseUserConfigInfo::getUserUID();
  // A missing record or title is sent as an empty string, so both fields are present in each form.
  form["circleName"] = resInfo_ ? QMResParser::titelForSiteInRes(*resInfo_).value_or("") : std::string();
  form["sourceFolderId"] = resInfo_ ? resInfo_->resUID : std::string();
  Json post = Json::object();
  // The logo is optional. The files entry is added only when there are bytes, under the key "0".
  if (!postImageData_.empty()) post[BaseApi::kFilesKey] = Json{{"0", Json::binary(postImageData_)}};
  // The form and the picture are moved into the background task, so it works on its own data and
  // does not touch the screen's members.
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High), std::weak_ptr<CreateResAreaViewController>(self()),
      [form = std::move(form), post = std::move(post)] {
        return readReply(BaseApi::httpPostWithUrl(ServiceHosts::appsHost() + kPath, form, post, false, true));
      },
      [weak = std::weak_ptr<CreateResAreaViewController>(self())](Outcome outcome) {
        // If the screen has gone by the time the reply arrives, the outcome is dropped.
        if (auto screen = weak.lock()) screen->published(outcome);
      });
}

void CreateResAreaViewController::published(const Outcome& outcome) {
  submitting_ = false;
  // The progress message is removed and touches are released before the outcome appears, so after
  // a failure the user can go back to the form while the text shows.
  messageView_->dismissMessageViewWithoutAnimation();
  messageView_->setUserInteractionEnabled(false);
  messageView_->displayMessageAtBottom(outcome.text);
  if (!outcome.published) return;
  // The delay leaves time to read the success text. The weak capture means a screen released
  // meanwhile is not closed a second time.
  DispatchQueue::main().asyncAfter(kCloseDelay, [weak = std::weak_ptr<CreateResAreaViewController>(self())] {
    if (auto screen = weak.lock()) screen->triggerGoBack();
  });
}
