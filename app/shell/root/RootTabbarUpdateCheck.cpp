// The root's update check: asks the apps service for the newest build, decides
// whether the user is told, and shows the update prompt or the update-notes page.
// The check runs on a thread of its own; what it learnt is handed to the main
// thread, which alone writes the root's fields and shows anything.

#include "app/foundation/state/BaseAppConfigInfo.h"
#include "app/me/AppVersionCheck.h"
#include "app/shell/root/RootTabbarHost.h"
#include "app/shell/root/RootTabbarViewController.h"
#include "app/webapp/records/WebAppPageRequest.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Format.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/Strings.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UINavigationController.h"

void RootTabbarViewController::startUpdateCheckThread() {
  const std::weak_ptr<RootTabbarViewController> weak = self();
  // Counted as pending work until its answer has been handled on the main thread.
  auto work = RootTabbarHost::backgroundWork();
  MainQueueReply::run(
      DispatchQueue::global(),
      [weak] {
        const auto root = weak.lock();
        return root ? root->CheckAppUpdate() : std::function<void()>{};
      },
      [work](std::function<void()> shown) {
        if (shown) shown();
      });
}

void RootTabbarViewController::checkAppVersionfromServer() {
  if (!hasCheckUpdate_.load()) startUpdateCheckThread();
}

void RootTabbarViewController::forceCheckAppVersionfromServer() { startUpdateCheckThread(); }

bool RootTabbarViewController::checkNetWork() { return BaseAppConfigInfo::isNetWorkReachable(); }

std::function<void()> RootTabbarViewController::CheckAppUpdate() {
  // One check at a time, whichever thread asks.
  if (isChecking_.exchange(true)) return {};
  const AppVersionCheck::Exchange exchange = AppVersionCheck::fetch(kUpdateCheckTimeout);
  std::optional<AppVersionCheck::ApkInfo> info;
  // Any body, or status 200, counts as an answer of the service.
  if (!exchange.body.empty() || exchange.statusCode == 200) {
    hasCheckUpdate_.store(true);
    const AppVersionCheck::ReplyContent reply = AppVersionCheck::readReply(exchange.body);
    if (reply.hasEntries && reply.resultIsOne) info = reply.apkInfo;
  } else {
    hasCheckUpdate_.store(false);
  }
  isChecking_.store(false);
  if (!info) {
    BaseAppConfigInfo::setCheckUpdateResult(-1);
    return {};
  }
  BaseAppConfigInfo::setCheckUpdateResult(1);
  // A notes page is always shown; otherwise a version newer than the compared one.
  const bool newer =
      info->needTooltip || AppVersionCheck::isVersionNewer(info->version, AppVersionCheck::getAppVersionTobeCompared());
  BaseAppConfigInfo::setHasNewVersion(newer);
  const std::weak_ptr<RootTabbarViewController> weak = self();
  return [weak, apk = *info, newer] {
    const auto root = weak.lock();
    if (!root) return;
    root->lastestAppVersion_ = apk.version;
    root->appDownloadUrl_ = apk.downloadUrl;
    root->isForceUpdate_ = apk.isForcedUpdate;
    root->isNeedTip_ = apk.needTooltip;
    root->needTipUrl_ = apk.tooltipUrl;
    root->isForceTip_ = apk.isForcedTooltip;
    if (apk.needTooltip) {
      AppVersionCheck::postCheckUpdateNotification();
      root->ShowAppUpdateAlert(apk.message);
      return;
    }
    if (newer) root->ShowAppUpdateAlert(apk.message);
    AppVersionCheck::postCheckUpdateNotification();
  };
}

void RootTabbarViewController::ShowAppUpdateAlert(const std::string& message) {
  if (isNeedTip_) {
    toggleWebBrowserWithLinkUrl(needTipUrl_, isForceTip_);
    return;
  }
  if (updateAlert_ && updateAlert_->superview()) updateAlert_->close();
  updateAlert_ = VersionUpdateAlertView::initWithParentView(*view());
  updateAlert_->setTitle(stringWithFormat(kNewVersionTitleFormat, lastestAppVersion_));
  updateAlert_->setContent(message);
  updateAlert_->setDelegate(std::static_pointer_cast<VersionUpdateAlertViewDelegate>(self()));
  updateAlert_->setIsForceUpdate(isForceUpdate_);
  updateAlert_->show();
}

void RootTabbarViewController::toggleWebBrowserWithLinkUrl(const std::string& address, bool forceTip) {
  auto* nav = dynamic_cast<UINavigationController*>(selectedViewController());
  if (!nav) return;
  nav->pushViewController(ScreenMakers::make(WebAppPageRequest{address, std::string(kUpdateNotesTitle), 1, forceTip}), true);
}

void RootTabbarViewController::dismissVersionUpdateAlertView(VersionUpdateAlertView& alert, long buttonIndex) {
  if (!isForceUpdate_) alert.close();
  if (buttonIndex == 0) {
    const std::string address = isNeedTip_ ? needTipUrl_ : appDownloadUrl_;
    if (address.empty()) return;
    UIApplication::sharedApplication().openURL(address);
    if (isForceUpdate_ && Strings::contains(address, kInstallLinkScheme, Strings::kCaseInsensitive)) exitApplication();
  } else if (buttonIndex == 2 && !isNeedTip_) {
    AppVersionCheck::ignoreVersion(lastestAppVersion_);
  }
}
