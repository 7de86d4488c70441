/*
 * Sends the forwarded item out through the pasteboard, WeChat, the mail and message composers or
 * Sina Weibo, asking host_ for the item when a target runs. Outcomes come back later through
 * delegate calls or callbacks and end in the hint box, in host_.backAction, or in both. Delayed
 * steps hold the object weakly and do nothing once it is gone; for this, and to register itself as
 * a delegate, it must be owned by a shared_ptr. composer_ keeps an open mail or message composer
 * until its result arrives.
 */
#include "app/forwarding/screens/TransmitOutsideTargets.h"

#include "app/forwarding/data/TransmitCenterTexts.h"
#include "app/forwarding/data/share/ShareAccountLookups.h"
#include "app/forwarding/screens/share/weiboCommom.h"
#include "app/group/data/records/TransmitAttachment.h"
#include "app/widgets/MessageCenterView.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Format.h"
#include "platform/core/JsonValues.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/NSBundle.h"
#include "platform/kits/share/UMSocialDataService.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIPasteboard.h"
#include "platform/ui/UIViewController.h"

// Shows the text for a second, then leaves the centre. Failure texts pass through here as well, so
// a copy without a list or a WeChat share without data leaves too.
void TransmitOutsideTargets::copyLinkFinished(const std::string& text) {
  hideMessage(text);
  DispatchQueue::main().asyncAfter(1, [weak = weak_from_this()] {
    if (auto targets = weak.lock()) targets->quiteShareViews();
  });
}

void TransmitOutsideTargets::transmitTargetCopyLink() {
  const Json transmitedObject = host_.transmitedObject();
  const Json* list = transmitedObject.is_object() ? DictionaryValues::member(transmitedObject, TransmitAttachment::kListKey) : nullptr;
  // A missing, non-array or empty list ends here, before the pasteboard is touched.
  if (!list || !list->is_array() || list->empty()) return copyLinkFinished("复制失败");
  UIPasteboard::generalPasteboard().setString(TransmitCenterTexts::getShareLink(transmitedObject));
  copyLinkFinished("复制成功");
}

// Sets the fields for the chosen target, then posts with a picture: the item's logo if it loads,
// otherwise the app's icon. A logo arrives later, so posting is a function of its own that both
// ways call.
void TransmitOutsideTargets::shareToWechat(bool moments) {
  const auto share = TransmitCenterTexts::wechatShare(host_.transmitedObject(), moments);
  if (!share) return copyLinkFinished("分享失败");
  UMSocialExtConfig& config = UMSocialData::defaultData().extConfig;
  // Every share's fields are its own item's; nothing is left from an earlier one.
  config.wechatSessionData = {};
  config.wechatTimelineData = {};
  // The moments get the link here and the title as content below; a friend gets link and title
  // here and the text as content.
  if (moments) config.wechatTimelineData.url = share->link;
  else config.wechatSessionData = {share->link, share->title};
  const std::string content = moments ? share->title : share->text;
  // Captures copies, because share is a local that is gone by the time a logo has loaded. If the
  // object or the centre has gone meanwhile, nothing is posted.
  const auto post = [weak = weak_from_this(), moments, content](UIImagePtr picture) {
    auto targets = weak.lock();
    const auto centre = targets ? targets->host_.screen.lock() : nullptr;
    if (!centre) return;
    UMSocialDataService::defaultDataService().postSNSWithTypes(
        {moments ? "wxtimeline" : "wxsession"}, content, picture, "", "", centre.get(),
        [weak](const UMSocialResponseEntity& response) {
          // A success shows its hint and leaves; other response codes change nothing here.
          auto later = weak.lock();
          if (later && response.responseCode == UMSResponseCodeSuccess) later->copyLinkFinished("分享成功");
        });
  };
  const auto appIcon = [] {
    // The last of the app's icon files, as the bundle information names them.
    const Json icons = NSBundle::mainBundle().objectForInfoDictionaryKey("CFBundleIcons");
    const Json* primary = DictionaryValues::member(icons, "CFBundlePrimaryIcon");
    const Json* files = primary ? DictionaryValues::member(*primary, "CFBundleIconFiles") : nullptr;
    // back() needs a non-empty array, so the shape is checked first. Without a usable name the
    // post gets a null picture.
    if (!files || !files->is_array() || files->empty() || !files->back().is_string()) return UIImagePtr();
    return UIImage::imageNamed(files->back().get<std::string>());
  };
  // With no logo address, or with transType 2, the icon is used at once and nothing is loaded.
  if (share->transType == 2 || share->logo.empty()) return post(appIcon());
  // Loading and decoding run on a global queue so that they do not hold up the main one. Missing
  // or undecodable data gives a null picture, which the reply replaces with the icon.
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::Default),
      [logo = share->logo] {
        const auto data = ShareAccountLookups::logoData(logo);
        return data ? UIImage::imageWithData(*data) : UIImagePtr();
      },
      [post, appIcon](UIImagePtr picture) { post(picture ? picture : appIcon()); });
}

// canSendMail is asked before a composer is made, since a device without a mail account cannot use
// one. The result arrives in didFinishWithResult.
void TransmitOutsideTargets::transmitTargetEMail() {
  if (!MFMailComposeViewController::canSendMail()) return displayMessage("您还没有设置邮箱哦");
  auto mail = MFMailComposeViewController::create();
  const auto centre = host_.screen.lock();
  if (!centre) return;
  mail->setMailComposeDelegate(std::static_pointer_cast<MFMailComposeViewControllerDelegate>(shared_from_this()));
  const std::string app =
      JsonValues::text(NSBundle::mainBundle().objectForInfoDictionaryKey("CFBundleDisplayName")).value_or("");
  mail->setSubject(stringWithFormat("转发自%@客户端", app));
  mail->setMessageBody(TransmitCenterTexts::getEmailBodyFromTransmitAttachment(host_.transmitedObject()), true);
  composer_ = mail;
  centre->presentViewController(mail, true);
}

// Takes the same course as the mail target, with a body but no subject.
void TransmitOutsideTargets::transmitTargetPhoneMessage() {
  if (!MFMessageComposeViewController::canSendText()) return displayMessage("您还没有激活iMessage哦");
  auto message = MFMessageComposeViewController::create();
  const auto centre = host_.screen.lock();
  if (!centre) return;
  message->setMessageComposeDelegate(std::static_pointer_cast<MFMessageComposeViewControllerDelegate>(shared_from_this()));
  message->setBody(TransmitCenterTexts::getMessageBodyFromTransmitAttachment(host_.transmitedObject()));
  composer_ = message;
  centre->presentViewController(message, true);
}

// Closes the composer whatever the result. controller is not used after the reset, since composer_
// may hold the last reference to it. Only a sent mail leaves the centre: 0.4 s here and 0.5 s in
// triggerShareSuccedEvent make about 0.9 s.
void TransmitOutsideTargets::didFinishWithResult(MFMailComposeViewController& controller,
                                                       MFMailComposeResult result, const NSError*) {
  controller.dismissViewControllerAnimated(true);
  composer_.reset();
  if (result == MFMailComposeResultSent)
    DispatchQueue::main().asyncAfter(0.4, [weak = weak_from_this()] {
      if (auto targets = weak.lock()) targets->triggerShareSuccedEvent();
    });
}

// Treats a text message like a mail: a cancelled or failed one closes the composer and the centre
// stays open.
void TransmitOutsideTargets::didFinishWithResult(MFMessageComposeViewController& controller,
                                                       MessageComposeResult result) {
  controller.dismissViewControllerAnimated(true);
  composer_.reset();
  if (result == MessageComposeResultSent)
    DispatchQueue::main().asyncAfter(0.4, [weak = weak_from_this()] {
      if (auto targets = weak.lock()) targets->triggerShareSuccedEvent();
    });
}

// Leaves the centre half a second after the call, without a hint.
void TransmitOutsideTargets::triggerShareSuccedEvent() {
  DispatchQueue::main().asyncAfter(0.5, [weak = weak_from_this()] {
    if (auto targets = weak.lock()) targets->quiteShareViews();
  });
}

void TransmitOutsideTargets::quiteShareViews() {
  // Calling an empty std::function would throw, so a host without a backAction is passed over.
  if (host_.backAction) host_.backAction();
}

// With a valid authorisation it builds the text that weiboPostText() then gives out; otherwise it
// starts the login.
void TransmitOutsideTargets::transmitTargetSinaWeibo() {
  const auto& client = weiboCommom::getAllWeiboInstances().sinaWeibo;
  if (!client) return;
  if (client->isAuthValid()) {
    weiboPostText_ = TransmitCenterTexts::getWeiboPostTextFromTransmitAttachment(host_.transmitedObject());
    return;
  }
  // Set before logIn, so that the login's outcome reaches the delegate methods below.
  client->setDelegate(std::static_pointer_cast<SinaWeiboDelegate>(shared_from_this()));
  client->logIn();
}

// Stores the account under kSina. The post text is not built here; that happens when
// transmitTargetSinaWeibo runs with a valid authorisation.
void TransmitOutsideTargets::sinaweiboDidLogIn(SinaWeibo& client) {
  weiboCommom::saveAuthorizeData({{weiboCommom::kAccessToken, client.accessToken},
                                  {weiboCommom::kExpireTime,
                                   client.expirationDate ? weiboCommom::expiryText(*client.expirationDate) : ""},
                                  {weiboCommom::kUserID, client.userID},
                                  {weiboCommom::kScreenName, client.screenName}},
                                 weiboCommom::kSina);
}

// The shared end of a login that gave no authorisation: a failure and an expired token are passed
// on to it, so they show the same text after 0.25 s.
void TransmitOutsideTargets::sinaweiboLogInDidCancel(SinaWeibo&) {
  DispatchQueue::main().asyncAfter(0.25, [weak = weak_from_this()] {
    if (auto targets = weak.lock()) targets->displayMessage("授权失败");
  });
}

void TransmitOutsideTargets::sinaweiboLogInDidFailWithError(SinaWeibo& client, const ShareError&) {
  sinaweiboLogInDidCancel(client);
}

void TransmitOutsideTargets::sinaweiboAccessTokenInvalidOrExpired(SinaWeibo& client, const ShareError&) {
  sinaweiboLogInDidCancel(client);
}

// Code 20019 is told as already shared, other errors as a failure; in both cases the centre stays
// open.
void TransmitOutsideTargets::sinaweiboDidFinishedPostStatus(SinaWeibo&, const std::optional<ShareError>& error) {
  if (!error) return triggerShareSuccedEvent();
  displayMessage(error->code == 20019 ? "您已经分享过了哦" : "分享失败");
}

// --- The centre's hint box ---

void TransmitOutsideTargets::showMessage(const std::string& text) {
  MessageCenterView* box = host_.messageBox();
  const auto centre = host_.screen.lock();
  if (text.empty() || !box || !centre) return;
  box->setAlpha(1);
  centre->view()->bringSubviewToFront(box);
  box->setMessage(text);
  box->show();
  // Touches stay off for the whole centre until dismissMessageView turns them on again, so whoever
  // calls this must see to a later dismissal, as hideMessage does.
  centre->view()->setUserInteractionEnabled(false);
}

// Gives the box a duration of 2 and leaves touches on, so unlike showMessage it needs no
// dismissal.
void TransmitOutsideTargets::displayMessage(const std::string& text) {
  MessageCenterView* box = host_.messageBox();
  const auto centre = host_.screen.lock();
  if (text.empty() || !box || !centre) return;
  box->setAlpha(1);
  centre->view()->bringSubviewToFront(box);
  box->showWithMessage(text, 2);
}

// Shows the text first and takes it down after a second. An empty text returns before a dismissal
// is scheduled, as nothing would be shown.
void TransmitOutsideTargets::hideMessage(const std::string& text) {
  if (text.empty()) return;
  showMessage(text);
  DispatchQueue::main().asyncAfter(1, [weak = weak_from_this()] {
    if (auto targets = weak.lock()) targets->dismissMessageView();
  });
}

// The counterpart of showMessage. Box and centre are looked up again, since either may be gone
// after the delay.
void TransmitOutsideTargets::dismissMessageView() {
  MessageCenterView* box = host_.messageBox();
  const auto centre = host_.screen.lock();
  if (!box || !centre) return;
  box->dismiss();
  centre->view()->setUserInteractionEnabled(true);
}

// --- Outside targets ---
