/*
 * Builds the form for a new group, checks the typed name, sends one create request off the main
 * thread and, on success, swaps itself for the new group's details. The controls' callbacks write
 * the two text flags and the logo bytes into fields, which stay there until the create button or
 * the Return key starts a request. toggleCreateGroup copies those values and locks the controls;
 * the reply unlocks them and ends in a hint, an alert or succCreateGroup. The logo takes its own
 * path, from the action sheet through the camera permission to the picker and takeLogoPicture.
 * Control and queue callbacks hold the screen weakly, so once it is gone they do nothing.
 */
#include "app/group/screens/members/CreateCircleViewController.h"

#include <algorithm>

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/foundation/Device.h"
#include "app/group/data/GroupAPI.h"
#include "app/group/data/records/GroupScreenRequests.h"
#include "app/group/screens/home/GroupScreenChrome.h"
#include "app/group/data/records/GroupInfo.h"
#include "app/widgets/ImageCategory.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ScreenParts.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/JsonValues.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/Strings.h"
#include "platform/system/ALAssetsLibrary.h"
#include "platform/system/AVCaptureDevice.h"
#include "platform/system/MediaAccess.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIPanGestureRecognizer.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UISwitch.h"
#include "platform/ui/UITapGestureRecognizer.h"

namespace {

std::shared_ptr<UIView> createCircleRow(CGRect frame) {
  auto row = std::make_shared<UIView>(frame);
  row->setBackgroundColor(UIColor::whiteColor());
  // One physical pixel in points: at scale 2 the border is 0.5 points wide, at scale 1 a full
  // point.
  row->layer().setBorderWidth(1 / UIScreen::mainScreen().scale());
  row->layer().setBorderColor(UIColor::colorWithWhite(0.85, 1));
  return row;
}

std::shared_ptr<UILabel> createCircleLabel(CGRect frame, const char* text, double grey) {
  auto label = std::make_shared<UILabel>(frame);
  label->setText(text);
  label->setFont(getDefaultFontWithSize(16));
  label->setTextColor(UIColor::colorWithWhite(grey, 1));
  return label;
}

}  // namespace

CreateCircleViewController::CreateCircleViewController() = default;

// Control callbacks are owned by views that this screen owns, so capturing a strong pointer there
// would keep the screen alive for good. They capture this one and lock it for each call.
std::weak_ptr<CreateCircleViewController> CreateCircleViewController::weakSelf() {
  return std::static_pointer_cast<CreateCircleViewController>(sharedController());
}

// Judges the trimmed name as a whole. Three spaces give kNoNameText; " NULL " becomes "null" and
// gives kBadNameText; "nullable" passes, since the words are compared in full and not searched
// for.
std::optional<std::string> CreateCircleViewController::nameRefusal(const std::string& typed) {
  const std::string name = Strings::trimWhitespace(typed);
  if (name.empty()) return std::string(kNoNameText);
  const std::string lower = Strings::lowercase(name);
  // Bracketed forms are listed with ASCII and with full-width brackets, because lowercasing does
  // not turn one kind into the other.
  for (const char* word : {"nil", "null", "(nil)", "(null)", "（nil）", "（null）"})
    if (lower == word) return std::string(kBadNameText);
  return std::nullopt;
}

void CreateCircleViewController::viewDidLoad() {
  QMViewController::viewDidLoad();
  // The views must exist first: the tap is attached to scroll_, and the callbacks below use name_
  // and scroll_.
  buildView();
  // The form follows the keyboard: the scroll view ends on its top, so the rows below
  // the name stay reachable; a tap outside the controls puts it away.
  auto me = std::static_pointer_cast<CreateCircleViewController>(sharedController());
  auto& center = NSNotificationCenter::defaultCenter();
  center.addObserver(me, UIKeyboard::kWillShowNotification, nullptr,
                     [](CreateCircleViewController& s, const NSNotification& n) { s.keyboardWillChange(n, true); });
  center.addObserver(me, UIKeyboard::kWillHideNotification, nullptr,
                     [](CreateCircleViewController& s, const NSNotification& n) { s.keyboardWillChange(n, false); });
  auto tap = std::make_shared<UITapGestureRecognizer>([weak = weakSelf()](UIGestureRecognizer&) {
    if (auto screen = weak.lock()) screen->name_->resignFirstResponder();
  });
  // A recognised tap would otherwise cancel the touch for the control under it, and the switches
  // and the logo row inside the scroll view would miss their own taps.
  tap->setCancelsTouchesInView(false);
  scroll_->addGestureRecognizer(tap);
}

// Keeps the scroll view's top and moves only its bottom. With a view 667 high, a top at 64 and a
// keyboard starting at 409, the height becomes 409 - 64 = 345; when the keyboard hides it returns
// to 667 - 64 = 603.
void CreateCircleViewController::keyboardWillChange(const NSNotification& note, bool showing) {
  // Keyboard notices are sent app-wide, so one can arrive while this view is in no window. The
  // frame is then left as it is.
  if (!isViewLoaded() || !view()->window()) return;
  const CGRect area = view()->bounds();
  const CGFloat top = scroll_->frame().origin.y;
  CGFloat bottom = area.size.height;
  if (showing) {
    // The null view means the frame is read in window coordinates; after conversion its y can be
    // compared with the bounds of this view.
    const CGRect keyboard =
        view()->convertRectFromView(UIKeyboardFrameFromUserInfo(note.userInfo, UIKeyboard::kFrameEndUserInfoKey), nullptr);
    // A keyboard whose top lies below the view covers nothing, and the minimum then keeps the full
    // height.
    bottom = std::min(bottom, keyboard.origin.y);
  }
  CGRect frame = scroll_->frame();
  // The floor of 0 prevents a negative height when the keyboard's top is above the scroll view's
  // top.
  frame.size.height = std::max<CGFloat>(0, bottom - top);
  scroll_->setFrame(frame);
}

// Runs on every appearance and not just the first, so the keyboard comes up again when the screen
// returns.
void CreateCircleViewController::viewDidAppear(bool animated) {
  QMViewController::viewDidAppear(animated);
  name_->becomeFirstResponder();
}

// Lays the rows out from top to bottom with y as the running offset. On the larger layout the name
// row starts at 20, the logo row at 20 + 70 + 20 = 110, the panel at 110 + 75 + 20 = 205, and the
// content ends at 205 + 120 + 20 = 345. On the smaller one the same sums give 20, 100, 185 and
// 305.
void CreateCircleViewController::buildView() {
  UIView& root = GroupScreenChrome::greyPage(*this);
  const CGRect area = root.bounds();
  const CGFloat barHeight = ScreenParts::barHeight(), width = area.size.width;
  const bool later = Device::isIphone6OrLater();
  const CGFloat margin = later ? 15 : 10;
  const auto weak = weakSelf();

  bar_ = std::make_shared<ToolbarWithTitle>(CGRectMake(0, 0, width, barHeight));
  bar_->setTitle(kTitle);
  back_ = GroupScreenChrome::backButton([weak] {
    if (auto screen = weak.lock()) GroupScreenChrome::close(*screen);
  });
  bar_->addSubview(back_);
  create_ = UIButton::buttonWithType(UIButtonTypeCustom);
  create_->setFrame(CGRectMake(width - 10 - 45, barHeight - 35, 45, 25));
  create_->setTitle(std::string(kCreateTitle), UIControlStateNormal);
  create_->titleLabel()->setFont(getDefaultFontWithSize(14));
  create_->setTitleColor(UIColor::colorWithWhite(0.6, 1), UIControlStateNormal);
  create_->addTarget([weak](UIControl&, UIEvent*) {
    if (auto screen = weak.lock()) screen->createButtonPressed();
  }, UIControlEventTouchUpInside);
  bar_->addSubview(create_);

  scroll_ = std::make_shared<UIScrollView>(CGRectMake(0, barHeight, width, area.size.height - barHeight));
  scroll_->setBackgroundColor(UIColor::clearColor());
  root.addSubview(scroll_);

  const CGFloat nameHeight = later ? 70 : 60, logoHeight = later ? 75 : 65, panelHeight = later ? 120 : 100;
  CGFloat y = 20;
  auto nameRow = createCircleRow(CGRectMake(0, y, width, nameHeight));
  name_ = std::make_shared<UITextField>(CGRectMake(margin, 0, width - 2 * margin, nameHeight));
  name_->setPlaceholder(kPlaceholder);
  name_->setFont(getDefaultFontWithSize(16));
  name_->setClearButtonMode(UITextFieldViewModeWhileEditing);
  name_->setReturnKeyType(UIReturnKeyDone);
  name_->setDelegate(std::static_pointer_cast<UITextFieldDelegate>(
      std::static_pointer_cast<CreateCircleViewController>(sharedController())));
  // Only the button's colour follows the typing. The button stays enabled with an empty name, so a
  // press is answered by the alert from nameRefusal.
  name_->addTarget([weak](UIControl&, UIEvent*) {
    if (auto screen = weak.lock()) screen->updateCreateColour();
  }, UIControlEventEditingChanged);
  nameRow->addSubview(name_);
  scroll_->addSubview(nameRow);
  y += nameHeight + 20;

  auto logoRow = createCircleRow(CGRectMake(0, y, width, logoHeight));
  logo_ = std::make_shared<UIImageView>(CGRectMake(margin, (logoHeight - 40) / 2, 40, 40));
  logo_->setImage(UIImage::imageNamed(kDefaultLogo));
  logo_->layer().setCornerRadius(20);
  logo_->setClipsToBounds(true);
  logoRow->addSubview(logo_);
  logoRow->addSubview(createCircleLabel(CGRectMake(margin + 50, 0, width - margin * 2 - 50, logoHeight), kLogoLabel, 0.8));
  // This button has no title or image and covers the whole row. It is added after the picture and
  // the label, so it lies on top and takes taps anywhere in the row.
  logoButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  logoButton_->setFrame(logoRow->bounds());
  logoButton_->addTarget([weak](UIControl&, UIEvent*) {
    if (auto screen = weak.lock()) screen->addButtonDown();
  }, UIControlEventTouchUpInside);
  logoRow->addSubview(logoButton_);
  scroll_->addSubview(logoRow);
  y += logoHeight + 20;

  auto panel = createCircleRow(CGRectMake(0, y, width, panelHeight));
  // Puts one label and one switch into half of the panel. With a panel of 120 each half is 60, so
  // the switch sits (60 - 31) / 2 = 14.5 below the half's top. The lambda captures locals by
  // reference, which is fine while buildView runs; the switch's own callback outlives it and
  // therefore copies weak and action.
  const auto addSwitch = [&](CGFloat top, const char* label, bool on, auto&& action) {
    panel->addSubview(createCircleLabel(CGRectMake(margin, top, width - margin * 2 - 60, panelHeight / 2), label, 0.2));
    auto control = std::make_shared<UISwitch>(CGRectMake(width - margin - 51, top + (panelHeight / 2 - 31) / 2, 51, 31));
    control->setOn(on);
    control->addTarget([weak, action](UIControl& sender, UIEvent*) {
      if (auto screen = weak.lock()) action(*screen, static_cast<UISwitch&>(sender).isOn());
    }, UIControlEventValueChanged);
    panel->addSubview(control);
    return control;
  };
  // Setting a switch from code does not fire its callback, so the starting positions must agree
  // with the fields' initial values: market on matches isPublic_ "0", and verification off matches
  // publicType_ "0". Change one side and the other has to follow.
  market_ = addSwitch(0, kMarketLabel, true, [](CreateCircleViewController& s, bool on) { s.PrivateSwitch(on); });
  auto divider = std::make_shared<UIView>(CGRectMake(margin, panelHeight / 2, width - margin, 1 / UIScreen::mainScreen().scale()));
  divider->setBackgroundColor(UIColor::colorWithWhite(0.85, 1));
  panel->addSubview(divider);
  verify_ = addSwitch(panelHeight / 2, kVerifyLabel, false, [](CreateCircleViewController& s, bool on) { s.JoinSwitch(on); });
  scroll_->addSubview(panel);
  // The content height stays fixed while keyboardWillChange shrinks the frame; that difference is
  // what makes the lower rows scrollable.
  scroll_->setContentSize(CGSizeMake(width, y + panelHeight + 20));

  // Later subviews are drawn above earlier ones: the bar goes over the scroll view, and the
  // spinner and the hint go in after it.
  root.addSubview(bar_);
  spinner_ = GroupScreenChrome::addSpinner(root, 37);
  hint_ = ScreenParts::addHintBox(root);
}

// Uses the same trimming as nameRefusal, so spaces alone leave the title grey. The colour says
// only that something was typed; a word such as "null" also turns it blue and is turned down on
// the press.
void CreateCircleViewController::updateCreateColour() {
  const bool named = !Strings::trimWhitespace(name_->text()).empty();
  create_->setTitleColor(named ? UIColor::colorWithRGB255(0, 156, 250) : UIColor::colorWithWhite(0.8, 1),
                         UIControlStateNormal);
}

// The text is reversed compared with JoinSwitch: on stores "0" and off stores "1". This is the
// value sent as the last argument of the create call.
void CreateCircleViewController::PrivateSwitch(bool on) { isPublic_ = on ? "0" : "1"; }
void CreateCircleViewController::JoinSwitch(bool on) { publicType_ = on ? "1" : "0"; }

// The Return key takes the same way as the button, with the same name check and the same guard
// against a second request.
bool CreateCircleViewController::textFieldShouldReturn(UITextField&) {
  createButtonPressed();
  return true;
}

void CreateCircleViewController::showHint(const std::string& text) {
  // Reply texts are passed in without a check by the callers, so an empty one ends here and no
  // blank box appears.
  if (text.empty()) return;
  view()->bringSubviewToFront(hint_.get());
  hint_->setAlpha(1);
  hint_->showWithMessage(text, kHintSeconds);
}

// ---- creating ----

void CreateCircleViewController::createButtonPressed() {
  // The button and the Return key both lead here. While a request is running a further press is
  // dropped, so one form cannot create two groups at once.
  if (submitting_) return;
  if (const auto refusal = nameRefusal(name_->text())) {
    UIAlertView::create("", *refusal, std::weak_ptr<UIAlertViewDelegate>(), std::string("确认"))->show();
    return;
  }
  // Sends the trimmed name, the same text that nameRefusal judged.
  toggleCreateGroup(Strings::trimWhitespace(name_->text()));
}

// Also switches the navigation controller's swipe-back gesture, since disabling the back button
// alone would still let the user swipe away during a request. That gesture belongs to the whole
// stack, so each call with false needs a later call with true. The two switches stay usable, but
// toggleCreateGroup has already copied their values.
void CreateCircleViewController::setControlsEnabled(bool on) {
  back_->setEnabled(on);
  name_->setEnabled(on);
  logoButton_->setEnabled(on);
  create_->setEnabled(on);
  if (UINavigationController* nav = navigationController(); nav && nav->interactivePopGestureRecognizer())
    nav->interactivePopGestureRecognizer()->setEnabled(on);
}

void CreateCircleViewController::toggleCreateGroup(const std::string& name) {
  // Set on the main thread before the work is queued, so a press that follows at once already
  // meets the guard.
  submitting_ = true;
  setControlsEnabled(false);
  spinner_->startAnimating();
  // What is sent is what the form held when "确定" was pressed.
  const std::string uid = BaseUserConfigInfo::getUserUID();
  // Department ids go along only when fromType is 1; for other values an empty string is sent even
  // if deptIds is filled.
  const std::string depts = fromType == 1 ? deptIds : std::string();
  const std::string check = publicType_, visible = isPublic_;
  // The worker gets its own copy, because the main thread owns selHeadData_ and may replace it.
  const std::vector<uint8_t> logo = selHeadData_;
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High), weakSelf(),
      [uid, name, depts, check, visible, logo] {
        return GroupAPI::goCreateGroupWithUUID(uid, name, "", "", depts, check, logo, visible);
      },
      [weak = weakSelf()](GroupAPI::Reply reply) {
        auto screen = weak.lock();
        if (!screen) return;
        // The form is released before the reply is examined, so it is usable again after each of
        // the outcomes below.
        screen->submitting_ = false;
        screen->spinner_->stopAnimating();
        screen->setControlsEnabled(true);
        // No reply, or one that is not an object, gives a hint. An object whose "result" is not 1
        // gives an alert with the service's "errorMsg". Only "result" 1 goes on to
        // succCreateGroup.
        if (!reply || !reply->is_object()) {
          screen->showHint(kNoReplyText);
          return;
        }
        if (DictionaryValues::integer(*reply, "result") != 1) {
          UIAlertView::create("", DictionaryValues::text(*reply, "errorMsg"), std::weak_ptr<UIAlertViewDelegate>(),
                              std::string("确定"))
              ->show();
          return;
        }
        screen->succCreateGroup(*reply);
      });
}

void CreateCircleViewController::succCreateGroup(const Json& reply) {
  const Json* data = DictionaryValues::member(reply, "data");
  // A missing "data", or one that is not an object, leaves group null, the same as a failed parse,
  // so one check covers all three.
  auto group = data && data->is_object() ? GroupInfo::configGroupInfo(data->dump()) : nullptr;
  if (!group) {
    // Accepted without the new group: the form stays, the user is told.
    showHint(kNoReplyText);
    return;
  }
  // The count is taken from "allMemCount" after the record is built, and it must be set before the
  // notice below, which carries it.
  group->groupMemberCount = DictionaryValues::integer(*data, "allMemCount");
  group->hasJoin = true;
  // The form is the sender; the new group travels in userInfo (the center never reads
  // through `object`): its id, its member count and the group as the service sent it.
  NSNotificationCenter::defaultCenter().postNotificationName(
      kCreatedNotice, this,
      Json{{"groupId", group->groupId}, {"groupMemberCount", group->groupMemberCount}, {"group", *data}});
  name_->resignFirstResponder();
  auto detail = ScreenMakers::make(CreateGroupDetailRequest{group->groupId, fromType, {}});
  // Without a navigation controller or a detail screen the stack is left alone, and the hint at
  // the end is still shown.
  if (UINavigationController* nav = navigationController(); nav && detail) {
    detail->setHidesBottomBarWhenPushed(true);
    auto stack = nav->viewControllers();
    // Drops the top entry, which is this form, before adding the details: [home, form] becomes
    // [home, details], so going back from the details skips the finished form.
    if (!stack.empty()) stack.pop_back();
    stack.push_back(detail);
    nav->setViewControllers(stack, true);
  }
  showHint(DictionaryValues::text(reply, "msg"));
}

// ---- the logo ----

void CreateCircleViewController::addButtonDown() {
  name_->resignFirstResponder();
  // The album title comes first, so index 0 means the album in clickedButtonAtIndex whether or not
  // the camera title follows.
  std::vector<std::string> titles{"相册"};
  if (UIImagePickerController::isSourceTypeAvailable(UIImagePickerControllerSourceTypeCamera)) titles.push_back("拍照");
  sheet_ = UIActionSheet::create("", std::static_pointer_cast<UIActionSheetDelegate>(
                                         std::static_pointer_cast<CreateCircleViewController>(sharedController())),
                                 std::string("取消"), std::nullopt, titles);
  sheet_->showInView(view());
}

void CreateCircleViewController::clickedButtonAtIndex(UIActionSheet& sheet, long buttonIndex) {
  if (&sheet != sheet_.get()) return;
  // sheet_ may be the last owner of the sheet. This copy keeps the object alive after the reset,
  // as the sheet reference is still read below.
  auto keep = sheet_;
  sheet_.reset();
  if (buttonIndex == sheet.cancelButtonIndex() || buttonIndex < 0) return;
  if (buttonIndex == 0) {
    openPicker(UIImagePickerControllerSourceTypePhotoLibrary);
  } else {
    showCamera();
  }
}

// Opens the camera at once when access was granted earlier, asks when it was never decided, and
// explains with an alert when it was denied. A restricted device gets no reaction.
void CreateCircleViewController::showCamera() {
  switch (AVCaptureDevice::authorizationStatusForMediaType(AVMediaTypeVideo)) {
    case AVAuthorizationStatusNotDetermined:
      AVCaptureDevice::requestAccessForMediaType(AVMediaTypeVideo, [weak = weakSelf()](bool granted) {
        // The permission answer may arrive on another thread, and presenting the picker is
        // main-thread work. If the user says no, the form simply stays.
        DispatchQueue::main().async([weak, granted] {
          if (auto screen = weak.lock(); screen && granted) screen->openPicker(UIImagePickerControllerSourceTypeCamera);
        });
      });
      break;
    case AVAuthorizationStatusAuthorized: openPicker(UIImagePickerControllerSourceTypeCamera); break;
    case AVAuthorizationStatusDenied:
      cameraAlert_ = UIAlertView::create("", MediaAccess::cameraDeniedMessage(),
                                         std::static_pointer_cast<UIAlertViewDelegate>(
                                             std::static_pointer_cast<CreateCircleViewController>(sharedController())),
                                         std::string("确定"));
      cameraAlert_->show();
      break;
    case AVAuthorizationStatusRestricted: break;
  }
}

void CreateCircleViewController::didDismissWithButtonIndex(UIAlertView& alert, long) {
  // Only the camera alert names this screen as its delegate; the address check ties the call to
  // the one currently held.
  if (&alert != cameraAlert_.get()) return;
  cameraAlert_.reset();
  setControlsEnabled(true);
  spinner_->stopAnimating();
}

void CreateCircleViewController::openPicker(UIImagePickerControllerSourceType source) {
  auto picker = std::make_shared<UIImagePickerController>();
  // Editing has to be on for the picker to supply an edited image, the only one
  // didFinishPickingMediaWithInfo uses.
  picker->setAllowsEditing(true);
  picker->setSourceType(source);
  picker->setDelegate(std::static_pointer_cast<UIImagePickerControllerDelegate>(
      std::static_pointer_cast<CreateCircleViewController>(sharedController())));
  presentViewController(picker, true);
}

void CreateCircleViewController::didFinishPickingMediaWithInfo(UIImagePickerController& picker,
                                                               const UIImagePickerMediaInfo& info) {
  const UIImagePtr edited = info.editedImage;
  // A shot also goes to the album; the logo does not wait for it (nor need it to succeed).
  if (edited && picker.sourceType() == UIImagePickerControllerSourceTypeCamera)
    MainQueueReply::runUnanswered(DispatchQueue::global(), [edited] {
      UIImageWriteToSavedPhotosAlbum(edited, [](const UIImagePtr&, const std::optional<NSError>&) {});
    });
  dismissViewControllerAnimated(true);
  takeLogoPicture(edited);
}

// Turns the picture into the JPEG bytes that will be uploaded. The preview is decoded from those
// same bytes, so it shows the compressed result and not the original.
void CreateCircleViewController::takeLogoPicture(const UIImagePtr& picture) {
  const UIImagePtr square = picture ? getSuitableImage(picture) : nullptr;
  std::vector<uint8_t> jpeg = square ? UIImageJPEGRepresentation(*square, kJpegQuality) : std::vector<uint8_t>();
  // A null picture, a failed resize or a failed encoding all end here, and the logo chosen before
  // stays both on screen and in selHeadData_.
  if (jpeg.empty()) return;
  if (UIImagePtr shown = UIImage::imageWithData(jpeg)) logo_->setImage(shown);
  // The move comes last because it empties jpeg, which the preview above still needs.
  selHeadData_ = std::move(jpeg);
}

void CreateCircleViewController::imagePickerControllerDidCancel(UIImagePickerController&) {
  dismissViewControllerAnimated(true);
}
