/*
 * Puts a QR code on a white card and lets the user save it as a picture. create() stores the
 * request, viewDidLoad builds the views, and the code's text then comes either straight from the
 * person's uuid or, for a group, from a background fetch of the server time. Both paths end in
 * showCode(), which keeps the text and sets the image that the long press and its sheet later
 * save. The recognizer, card and hint box must exist before loading starts, because the later
 * steps use them unchecked. A second, smaller controller shows a full-screen instruction picture.
 */
#include "app/group/screens/members/GroupQRCodeViewController.h"

#include "app/account/data/records/User_Infor.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/foundation/ConfigUtil.h"
#include "app/foundation/Device.h"
#include "app/group/data/GroupAPI.h"
#include "app/group/screens/members/QRCodeGenerator.h"
#include "app/group/screens/members/QRScreenParts.h"
#include "app/group/data/records/GroupInfo.h"
#include "app/group/screens/widgets/GroupHeadPicView.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/JsonValues.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/system/ALAssetsLibrary.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UILongPressGestureRecognizer.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"

namespace group_qrcode_detail {

UIColor greyOf(CGFloat white) { return UIColor::colorWithWhite(white); }

std::shared_ptr<UILabel> cardLabel(CGRect frame, const std::string& text, CGFloat size, CGFloat white,
                                   NSTextAlignment alignment) {
  auto label = std::make_shared<UILabel>(frame);
  label->setText(text);
  label->setFont(UIFont::systemFontOfSize(size));
  label->setTextColor(greyOf(white));
  label->setTextAlignment(alignment);
  label->setBackgroundColor(UIColor::clearColor());
  return label;
}

}  // namespace group_qrcode_detail

// The request is stored before anything can load the view, since viewDidLoad reads it to pick the
// title, the card and the way the code is obtained.
std::shared_ptr<GroupQRCodeViewController> GroupQRCodeViewController::create(const GroupQRCodeRequest& request) {
  auto screen = std::make_shared<GroupQRCodeViewController>();
  screen->request_ = request;
  return screen;
}

// The text is joined from the configured host, the page path and the sn. With sn "X1" it starts
// with "GROUP:" and ends in "10050.html?d=X1".
std::string GroupQRCodeViewController::groupCodeText(const std::string& sn) {
  // The page base is written without a scheme: host, path, "?".
  const std::string base = ConfigUtil::StringWithKey("wapDomain", "searchServiceDomains") + kJoinPagePath + "?";
  return "GROUP:" + base + "d=" + sn;
}

std::string GroupQRCodeViewController::personCodeText(const std::string& uid) { return "userInfoQR:" + uid; }

// Callbacks capture this weak handle. A strong one inside a view's callback would form a ring,
// controller to view to closure and back, and the screen would not be freed after it is popped.
std::weak_ptr<GroupQRCodeViewController> GroupQRCodeViewController::weakSelf() {
  return std::static_pointer_cast<GroupQRCodeViewController>(sharedController());
}

void GroupQRCodeViewController::viewDidLoad() {
  UIView& root = *view();
  root.setBackgroundColor(UIColor::blackColor());
  const auto weak = weakSelf();
  // Made before buildCard(), which attaches it to the code button. A long press reports several
  // states while the finger is down, so acting on Began alone opens one sheet per press.
  longPress_ = std::make_shared<UILongPressGestureRecognizer>([weak](UIGestureRecognizer& recognizer) {
    auto screen = weak.lock();
    if (screen && recognizer.state() == UIGestureRecognizerStateBegan) screen->longPressBegan();
  });
  QRScreenParts::addTitleBar(root, request_.controllerType == 0 ? kGroupTitle : kPersonTitle, [weak] {
    if (auto screen = weak.lock()) screen->goBack();
  });
  buildCard();
  // Added after the card so that it lies above it, and before loadGroupCode(), whose failure path
  // flashes it.
  hintBox_ = QRScreenParts::addHintBox(root);
  // A group's code needs a server answer first, while a person's can be drawn at once. With no
  // userInfo the button stays without an image, and a long press on it does nothing.
  if (request_.controllerType == 0) {
    loadGroupCode();
  } else if (request_.userInfo) {
    showCode(personCodeText(request_.userInfo->uuid));
  }
}

// Lays the card out in fixed points, with positions inside it relative to the card. The code
// covers y 88 to 244 and the two captions end at 315, which fits even the shorter card of 340.
void GroupQRCodeViewController::buildCard() {
  namespace d = group_qrcode_detail;
  UIView& root = *view();
  const CGFloat top = QRScreenParts::barHeight();
  const CGSize size = root.bounds().size;
  auto content = std::make_shared<UIView>(CGRectMake(0, top, size.width, size.height - top));
  content->setBackgroundColor(UIColor::colorWithRed(0.275, 0.275, 0.278));
  root.addSubview(content);
  const bool large = Device::isIphone6OrLater();
  auto card = std::make_shared<UIView>(CGRectMake(25, 60, size.width - 50, large ? 356 : 340));
  card->setBackgroundColor(UIColor::whiteColor());
  card->layer().setCornerRadius(2);
  content->addSubview(card);
  const CGFloat cardWidth = card->bounds().size.width;

  auto avatar = std::make_shared<GroupHeadPicView>(CGRectMake(52, 20, 45, 45));
  avatar->setHasMargin(false);
  // Half of the 45 point side, which makes the avatar a circle. The clipping below is needed as
  // well, or the picture's corners would show outside it.
  avatar->layer().setCornerRadius(22.5);
  avatar->setClipsToBounds(true);
  std::string name, unit;
  // Fills the avatar and the texts from whichever record the request carries. If it has neither,
  // name and unit stay empty and the labels come out blank.
  if (request_.controllerType == 0 && request_.groupInfo) {
    const GroupInfo& group = *request_.groupInfo;
    // A group's own picture wins. Without one, the avatar is put together from the members'
    // pictures and the member count.
    if (!group.groupPicUrl.empty()) avatar->setGroupHeadPicViewWithPicUrl(group.groupPicUrl);
    else avatar->setGroupHeadPicViewWithPicArray(group.groupMemberPicArray, group.groupMemberCount);
    name = group.groupName;
  } else if (request_.userInfo) {
    const User_Infor& user = *request_.userInfo;
    if (!user.headPicUrl.empty()) avatar->setGroupHeadPicViewWithPicUrl(user.headPicUrl);
    else avatar->setGroupHeadPicViewWithPicImage(UIImage::imageNamed("user_center_user_photo.png"));
    name = user.realName;
    unit = user.facilityName;
  }
  card->addSubview(avatar);
  const CGFloat nameX = 52 + 45 + 10;
  // A group has one line of text, centred at y 42.5 like the avatar (20 + 22.5). A person has two,
  // so the name moves up to 20 and the unit follows at 45.
  if (request_.controllerType == 0) {
    card->addSubview(d::cardLabel(CGRectMake(nameX, 30, cardWidth - nameX - 10, 25), name, large ? 19 : 16, 0.2,
                                  NSTextAlignmentLeft));
  } else {
    card->addSubview(d::cardLabel(CGRectMake(nameX, 20, cardWidth - nameX - 10, 25), name, large ? 19 : 16, 0.2,
                                  NSTextAlignmentLeft));
    card->addSubview(d::cardLabel(CGRectMake(nameX, 45, cardWidth - nameX - 10, 18), unit, 14, 0.6,
                                  NSTextAlignmentLeft));
  }

  // Centred across the card: on a screen 320 wide the card is 270, so x is (270 - 156) / 2 = 57.
  codeButton_ = std::make_shared<UIButton>(CGRectMake((cardWidth - kCodeSide) / 2, 88, kCodeSide, kCodeSide));
  codeButton_->addGestureRecognizer(longPress_);
  card->addSubview(codeButton_);

  const CGFloat captionSize = large ? 16 : 14;
  card->addSubview(d::cardLabel(CGRectMake(0, 269, cardWidth, 22), "扫一扫上面的二维码图案", captionSize, 0.4,
                                NSTextAlignmentCenter));
  card->addSubview(d::cardLabel(CGRectMake(0, 293, cardWidth, 22),
                                request_.controllerType == 0 ? "加入我们吧！" : "加我为好友吧！", captionSize, 0.4,
                                NSTextAlignmentCenter));

  spinner_ = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyleGray);
  // The middle of the code's square, for example x 57 + 78 = 135 and y 88 + 78 = 166. The spinner
  // is added after the button and so is drawn over it.
  spinner_->setCenter(CGPointMake(codeButton_->frame().origin.x + kCodeSide / 2, 88 + kCodeSide / 2));
  card->addSubview(spinner_);
}

// Fetches the group on a background queue and finishes on the main one, where views may be
// touched. The worker gets copies of the two ids and does not reach into the controller, which may
// be gone by the time the answer arrives.
void GroupQRCodeViewController::loadGroupCode() {
  spinner_->startAnimating();
  const std::string uid = BaseUserConfigInfo::getUserUID();
  const std::string groupId = request_.groupInfo ? request_.groupInfo->groupId : std::string();
  const auto weak = weakSelf();
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High),
      [uid, groupId] { return GroupAPI::getGroupInfoWithUid(uid, "", groupId, 100, 0, ""); },
      [weak, groupId](auto answer) {
        auto screen = weak.lock();
        if (!screen) return;
        // Success takes three things: an answer came back, it reports a good result, and it
        // carries a group. If one is missing, the error path below runs.
        if (answer && answer->result() && answer->groupInfo) {
          if (screen->request_.groupInfo)
            screen->request_.groupInfo->serverTimeStamp = answer->groupInfo->serverTimeStamp;
          const std::string time = answer->groupInfo->serverTimeStamp.value_or("");
          // The sn is made from the group id and the time just received, which is why the code
          // cannot be drawn before the server has answered.
          const Json params = GroupAPI::getParamsDesDictionaryWithUUID(std::nullopt, groupId, time);
          // Key and type are tested before the read, so a missing or non-string sn becomes an
          // empty string instead of a failed conversion.
          const std::string sn =
              params.contains("sn") && params["sn"].is_string() ? params["sn"].get<std::string>() : "";
          screen->showCode(groupCodeText(sn));
          screen->spinner_->stopAnimating();
          return;
        }
        // The server's own message is preferred. No answer, no errorMsg or an empty one all lead
        // to the general failure line.
        const Json* error = answer ? DictionaryValues::member(answer->values, "errorMsg") : nullptr;
        std::string message = error ? JsonValues::text(*error).value_or("") : std::string();
        if (message.empty()) message = kFailedLine;
        QRScreenParts::flashHint(*screen->hintBox_, message);
        // The success path stops the spinner too, so it does not keep turning whichever way the
        // load ends.
        screen->spinner_->stopAnimating();
      });
}

// Both kinds of code end here. The text is stored before the image is made, so codeText() holds it
// even if no image results.
void GroupQRCodeViewController::showCode(const std::string& text) {
  codeText_ = text;
  const CGFloat scale = UIScreen::mainScreen().scale();
  // The side in device pixels, so the code is drawn at full sharpness: 156 points give 312 pixels
  // at scale 2 and 468 at scale 3.
  const int pixels = static_cast<int>(kCodeSide * scale);
  if (auto image = QRCodeGenerator::qrImageForString(text, pixels, scale))
    codeButton_->setImage(image, UIControlStateNormal);
}

// Observers are told before the pop, while this screen is still on the stack. Without a navigation
// controller the notification is all that happens.
void GroupQRCodeViewController::goBack() {
  NSNotificationCenter::defaultCenter().postNotificationName(kBackNotification, nullptr);
  if (UINavigationController* navigation = navigationController()) navigation->popViewControllerAnimated(true);
}

void GroupQRCodeViewController::longPressBegan() {
  // No sheet while the code is loading or after a failure, as there is no picture to save. The
  // sheet's handler relies on this check when it reads the image.
  if (!codeButton_->imageForState(UIControlStateNormal)) return;
  sheet_ = UIActionSheet::create("", std::static_pointer_cast<UIActionSheetDelegate>(weakSelf().lock()),
                                 std::string("取消"), std::nullopt, {"保存到相册"});
  sheet_->showInView(view());
}

void GroupQRCodeViewController::clickedButtonAtIndex(UIActionSheet& sheet, long buttonIndex) {
  // Saving is the sheet's one other button, so every other index, cancel included, ends here.
  if (buttonIndex != sheet.firstOtherButtonIndex()) return;
  const auto weak = weakSelf();
  // The result arrives through a callback after this method may have returned, so the screen is
  // held weakly and the hint is skipped if it has closed.
  UIImageWriteToSavedPhotosAlbum(codeButton_->imageForState(UIControlStateNormal),
                                 [weak](const UIImagePtr&, const std::optional<NSError>& error) {
                                   auto screen = weak.lock();
                                   if (!screen) return;
                                   QRScreenParts::flashHint(*screen->hintBox_, error ? kSaveFailedLine : kSavedLine);
                                 });
}

// --- the instruction ---

std::string QRCodeInstructionViewController::pictureName() {
  // The order matters: the first match wins and the "OrLater" tests are open-ended, so the most
  // specific test comes first and the smallest picture is the fallback.
  if (Device::isIphone6plus()) return "instruction_iphone6plus.png";
  if (Device::isIphone6OrLater()) return "instruction_iphone6.png";
  if (Device::isIphone5OrLater()) return "instruction_iphone5.png";
  return "instruction_iphone4.png";
}

void QRCodeInstructionViewController::viewDidLoad() {
  UIView& root = *view();
  root.setBackgroundColor(UIColor::whiteColor());
  // The picture fills the whole view and the title bar is added after it, so the bar lies on top.
  // Aspect fit shows the picture whole, leaving margins where the proportions differ.
  auto picture = std::make_shared<UIImageView>(root.bounds());
  picture->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  picture->setContentMode(UIViewContentModeScaleAspectFit);
  picture->setClipsToBounds(true);
  picture->setImage(UIImage::imageNamed(pictureName()));
  root.addSubview(picture);
  const std::weak_ptr<UIViewController> weak = sharedController();
  QRScreenParts::addTitleBar(root, "使用说明", [weak] {
    auto screen = weak.lock();
    // Covers both a screen that is already gone and one that is not on a navigation stack. Either
    // way the tap does nothing.
    if (UINavigationController* navigation = screen ? screen->navigationController() : nullptr)
      navigation->popViewControllerAnimated(true);
  });
}
