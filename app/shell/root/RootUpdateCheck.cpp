/*
 * Runs one version request off the main thread and turns the reply into a closure that the main
 * thread runs. The request half, CheckAppUpdate, touches just the two atomics and the shared
 * BaseAppConfigInfo values; the closure fills the plain fields and then shows the prompt or the
 * notes page. Those fields stay in use afterwards, because the prompt's buttons read them when the
 * user answers.
 */
#include "app/foundation/state/BaseAppConfigInfo.h"
#include "app/me/data/AppVersionCheck.h"
#include "app/shell/root/RootTabbarHost.h"
#include "app/shell/root/RootUpdateCheck.h"
#include "app/webapp/data/records/WebAppPageRequest.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Format.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/Strings.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UINavigationController.h"

void RootUpdateCheck::startUpdateCheckThread() {
  const std::weak_ptr<RootUpdateCheck> weak = weak_from_this();
  // Counted as pending work until its answer has been handled on the main thread.
  auto work = RootTabbarHost::backgroundWork();
  MainQueueReply::run(
      DispatchQueue::global(),
      [weak] {
        // The lock keeps the object alive through the blocking request. If it is already gone, the
        // empty function returned here makes the reply below do nothing.
        const auto check = weak.lock();
        return check ? check->CheckAppUpdate() : std::function<void()>{};
      },
      [work](std::function<void()> shown) {
        if (shown) shown();
      });
}

// A check that got no answer leaves hasCheckUpdate_ false, so the next call here tries again.
void RootUpdateCheck::checkAppVersionfromServer() {
  if (!hasCheckUpdate_.load()) startUpdateCheckThread();
}

void RootUpdateCheck::forceCheckAppVersionfromServer() { startUpdateCheckThread(); }

bool RootUpdateCheck::checkNetWork() { return BaseAppConfigInfo::isNetWorkReachable(); }

// The exchange both tests and claims isChecking_: a second caller reads true and leaves without a
// request, forced or not.
std::function<void()> RootUpdateCheck::CheckAppUpdate() {
  // One check at a time, whichever thread asks.
  if (isChecking_.exchange(true)) return {};
  const AppVersionCheck::Exchange exchange = AppVersionCheck::fetch(kUpdateCheckTimeout);
  std::optional<AppVersionCheck::ApkInfo> info;
  // Any body, or status 200, counts as an answer of the service.
  if (!exchange.body.empty() || exchange.statusCode == 200) {
    // An empty body with status 200 lands here too: it counts as answered, yet yields no info and
    // ends with result -1.
    hasCheckUpdate_.store(true);
    const AppVersionCheck::ReplyContent reply = AppVersionCheck::readReply(exchange.body);
    if (reply.hasEntries && reply.resultIsOne) info = reply.apkInfo;
  } else {
    hasCheckUpdate_.store(false);
  }
  // Each path after the claim passes this line. A return added above it would leave the flag set
  // and block all later checks.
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
  const std::weak_ptr<RootUpdateCheck> weak = weak_from_this();
  // The reply is copied into the closure because info ends with this call, and the weak pointer
  // lets the object go while the closure waits.
  return [weak, apk = *info, newer] {
    const auto check = weak.lock();
    if (!check) return;
    // The fields come first, since ShowAppUpdateAlert reads them instead of taking them as
    // arguments.
    check->lastestAppVersion_ = apk.version;
    check->appDownloadUrl_ = apk.downloadUrl;
    check->isForceUpdate_ = apk.isForcedUpdate;
    check->isNeedTip_ = apk.needTooltip;
    check->needTipUrl_ = apk.tooltipUrl;
    check->isForceTip_ = apk.isForcedTooltip;
    if (apk.needTooltip) {
      AppVersionCheck::postCheckUpdateNotification();
      check->ShowAppUpdateAlert(apk.message);
      return;
    }
    if (newer) check->ShowAppUpdateAlert(apk.message);
    AppVersionCheck::postCheckUpdateNotification();
  };
}

void RootUpdateCheck::ShowAppUpdateAlert(const std::string& message) {
  if (isNeedTip_) {
    toggleWebBrowserWithLinkUrl(needTipUrl_, isForceTip_);
    return;
  }
  if (updateAlert_ && updateAlert_->superview()) updateAlert_->close();
  UIView* parent = host_.view ? host_.view() : nullptr;
  if (!parent) return;
  updateAlert_ = VersionUpdateAlertView::initWithParentView(*parent);
  updateAlert_->setTitle(stringWithFormat(kNewVersionTitleFormat, lastestAppVersion_));
  updateAlert_->setContent(message);
  // The prompt gets a weak pointer because updateAlert_ already owns the prompt; a strong one back
  // would form a cycle.
  updateAlert_->setDelegate(weak_from_this());
  updateAlert_->setIsForceUpdate(isForceUpdate_);
  updateAlert_->show();
}

void RootUpdateCheck::toggleWebBrowserWithLinkUrl(const std::string& address, bool forceTip) {
  UINavigationController* nav = host_.selectedNavigation ? host_.selectedNavigation() : nullptr;
  if (!nav) return;
  nav->pushViewController(ScreenMakers::make(WebAppPageRequest{address, std::string(kUpdateNotesTitle), 1, forceTip}), true);
}

void RootUpdateCheck::dismissVersionUpdateAlertView(VersionUpdateAlertView& alert, long buttonIndex) {
  if (!isForceUpdate_) alert.close();
  if (buttonIndex == 0) {
    const std::string address = isNeedTip_ ? needTipUrl_ : appDownloadUrl_;
    if (address.empty()) return;
    UIApplication::sharedApplication().openURL(address);
    if (isForceUpdate_ && Strings::contains(address, kInstallLinkScheme, Strings::kCaseInsensitive) && host_.exitApplication) {
      host_.exitApplication();
    }
  } else if (buttonIndex == 2 && !isNeedTip_) {
    AppVersionCheck::ignoreVersion(lastestAppVersion_);
  }
}
