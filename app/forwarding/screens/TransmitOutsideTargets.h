#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/forwarding/screens/share/SinaWeibo.h"
#include "platform/core/Json.h"
#include "platform/kits/compose/MFMailComposeViewController.h"
#include "platform/kits/compose/MFMessageComposeViewController.h"

class MessageCenterView;
class UIViewController;

// The forwarding centre's targets outside the app: copying the item's link, WeChat
// (a friend or the moments, with the item's logo or the app's icon), e-mail and a
// text message through their composers, and Sina Weibo (its login and its post).
// What went well leaves the centre; what did not is told in its hint box. The
// centre owns it and is its host.
class TransmitOutsideTargets : public MFMailComposeViewControllerDelegate,
                               public MFMessageComposeViewControllerDelegate,
                               public SinaWeiboDelegate,
                               public std::enable_shared_from_this<TransmitOutsideTargets> {
 public:
  struct Host {
    // The centre: it presents the composers and the WeChat share.
    std::weak_ptr<UIViewController> screen;
    // The item forwarded.
    std::function<Json()> transmitedObject;
    // The centre's hint box, where the outcomes are told.
    std::function<MessageCenterView*()> messageBox;
    // Leaves the centre.
    std::function<void()> backAction;
  };

  explicit TransmitOutsideTargets(Host host) : host_(std::move(host)) {}

  void transmitTargetCopyLink();
  void transmitTargetWXFriend() { shareToWechat(false); }
  void transmitTargetWXCircle() { shareToWechat(true); }
  void transmitTargetEMail();
  void transmitTargetPhoneMessage();
  void transmitTargetSinaWeibo();
  void triggerShareSuccedEvent();
  // The Weibo post text the last Sina Weibo target built.
  const std::string& weiboPostText() const { return weiboPostText_; }

  void didFinishWithResult(MFMailComposeViewController& controller, MFMailComposeResult result,
                           const NSError* error) override;
  void didFinishWithResult(MFMessageComposeViewController& controller, MessageComposeResult result) override;
  void sinaweiboDidLogIn(SinaWeibo& client) override;
  void sinaweiboLogInDidCancel(SinaWeibo& client) override;
  void sinaweiboLogInDidFailWithError(SinaWeibo& client, const ShareError& error) override;
  void sinaweiboAccessTokenInvalidOrExpired(SinaWeibo& client, const ShareError& error) override;
  void sinaweiboDidFinishedPostStatus(SinaWeibo& client, const std::optional<ShareError>& error) override;

 private:
  void shareToWechat(bool moments);
  void copyLinkFinished(const std::string& text);
  void quiteShareViews();
  // The hint box: a text that stays (the centre takes no touches meanwhile), one that
  // fades, one that stays a second, and its end.
  void showMessage(const std::string& text);
  void displayMessage(const std::string& text);
  void hideMessage(const std::string& text);
  void dismissMessageView();

  Host host_;
  std::string weiboPostText_;
  std::shared_ptr<UIViewController> composer_;
};
