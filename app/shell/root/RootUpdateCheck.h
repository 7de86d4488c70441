#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "app/me/screens/views/VersionUpdateAlertView.h"

class UINavigationController;
class UIView;

// The root's update check: asks the apps service for the newest build, decides
// whether the user is told, and shows the update prompt or the update-notes page.
// The check runs on a thread of its own; what it learnt is handed to the main
// thread, which alone writes the fields and shows anything. The root lends its
// view, its selected stack and its leaving through a `Host`.
class RootUpdateCheck : public VersionUpdateAlertViewDelegate, public std::enable_shared_from_this<RootUpdateCheck> {
 public:
  static constexpr const char* kUpdateNotesTitle = "更新说明";
  static constexpr const char* kNewVersionTitleFormat = "发现新版本%@";
  static constexpr const char* kInstallLinkScheme = "itms-services://";
  static constexpr double kUpdateCheckTimeout = 20;

  struct Host {
    std::function<UIView*()> view;                               // the prompt's parent
    std::function<UINavigationController*()> selectedNavigation;  // where the notes page opens
    std::function<void()> exitApplication;                        // after a forced install link
  };

  explicit RootUpdateCheck(Host host) : host_(std::move(host)) {}

  // One check on the calling thread (started off the main thread); gives what the main
  // thread then does with the answer, or nothing when there is nothing to show.
  std::function<void()> CheckAppUpdate();
  // On a reachable network: a check, unless one got an answer in this process.
  void checkAppVersionfromServer();
  // When the me page asks: always a check.
  void forceCheckAppVersionfromServer();
  void ShowAppUpdateAlert(const std::string& message);
  void toggleWebBrowserWithLinkUrl(const std::string& address, bool forceTip);
  void dismissVersionUpdateAlertView(VersionUpdateAlertView& alert, long buttonIndex) override;
  static bool checkNetWork();
  const std::string& lastestAppVersion() const { return lastestAppVersion_; }
  const std::string& appDownloadUrl() const { return appDownloadUrl_; }
  const std::string& needTipUrl() const { return needTipUrl_; }
  bool isForceUpdate() const { return isForceUpdate_; }
  bool isNeedTip() const { return isNeedTip_; }
  bool isForceTip() const { return isForceTip_; }
  bool hasCheckUpdate() const { return hasCheckUpdate_.load(); }
  bool isChecking() const { return isChecking_.load(); }
  VersionUpdateAlertView* updateAlert() const { return updateAlert_.get(); }

  // A check on a thread of its own, counted as the root's pending work until its
  // answer has been handled on the main thread.
  void startUpdateCheckThread();

 private:
  Host host_;
  std::string lastestAppVersion_;
  std::string appDownloadUrl_;
  std::string needTipUrl_;
  bool isForceUpdate_ = false;
  bool isNeedTip_ = false;
  bool isForceTip_ = false;
  std::atomic<bool> hasCheckUpdate_{false};
  std::atomic<bool> isChecking_{false};
  std::shared_ptr<VersionUpdateAlertView> updateAlert_;
};
