#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "platform/ui/UIRemoteNotificationService.h"

// The desktop's banners through libnotify: the banner's text, its actions as
// buttons and a click on the banner as the tap. The answers arrive through the
// GLib main loop, which the desktop window runs, and are handed to the main run
// loop. A desktop without a notification service shows nothing (logged once).
class DesktopNotificationBanner : public UINotificationPresenter {
 public:
  DesktopNotificationBanner();
  ~DesktopNotificationBanner() override;

  void presentBanner(const UINotificationBanner& banner, Response response) override;
  void withdrawBanner(uint64_t identifier) override;

  // A desktop session is there to show banners in.
  static bool isDesktopSession();

 private:
  friend struct DesktopNotificationBannerCallbacks;
  struct Shown;
  void forget(uint64_t identifier);

  std::map<uint64_t, std::shared_ptr<Shown>> shown_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
  bool reportedFailure_ = false;
};
