#include "platform/kits/push/DesktopNotificationBanner.h"

#include <libnotify/notify.h>

#include <cstdlib>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/NSBundle.h"
#include "platform/core/RunLoop.h"

namespace desktop_notification_banner_detail {
constexpr const char* kTapAction = "default";
}  // namespace desktop_notification_banner_detail

struct DesktopNotificationBanner::Shown {
  NotifyNotification* notification = nullptr;
  Response response;
  DesktopNotificationBanner* owner = nullptr;
  uint64_t identifier = 0;
  std::weak_ptr<int> ownerAlive;
  bool answered = false;
};

// The GLib signal handlers, which reach the banner's private parts.
struct DesktopNotificationBannerCallbacks {
  static void action(NotifyNotification*, char* action, gpointer data) {
    auto* shown = static_cast<DesktopNotificationBanner::Shown*>(data);
    if (shown->answered) return;
    shown->answered = true;
    const std::string id =
        std::string(action) == desktop_notification_banner_detail::kTapAction ? std::string() : std::string(action);
    auto response = shown->response;
    RunLoop::main().post([response, id] { response(id); });
  }
  static void closed(NotifyNotification*, gpointer data) {
    auto* shown = static_cast<DesktopNotificationBanner::Shown*>(data);
    DesktopNotificationBanner* owner = shown->owner;
    const uint64_t id = shown->identifier;
    std::weak_ptr<int> alive = shown->ownerAlive;
    RunLoop::main().post([owner, id, alive] {
      if (alive.lock()) owner->forget(id);
    });
  }
};


bool DesktopNotificationBanner::isDesktopSession() {
  return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
}

DesktopNotificationBanner::DesktopNotificationBanner() {
  if (!notify_is_initted()) notify_init(NSBundle::mainBundle().displayName().c_str());
}

DesktopNotificationBanner::~DesktopNotificationBanner() {
  for (auto& [id, shown] : shown_) {
    g_signal_handlers_disconnect_by_data(shown->notification, shown.get());
    g_object_unref(shown->notification);
  }
}

void DesktopNotificationBanner::presentBanner(const UINotificationBanner& banner, Response response) {
  auto shown = std::make_shared<Shown>();
  shown->response = std::move(response);
  shown->owner = this;
  shown->identifier = banner.identifier;
  shown->ownerAlive = alive_;
  shown->notification = notify_notification_new(banner.title.c_str(), banner.body.c_str(), nullptr);
  if (!shown->notification) return;
  // "default" is what a click on the banner itself sends.
  notify_notification_add_action(shown->notification, desktop_notification_banner_detail::kTapAction,
                                 banner.title.c_str(), DesktopNotificationBannerCallbacks::action, shown.get(),
                                 nullptr);
  for (const auto& action : banner.actions) {
    notify_notification_add_action(shown->notification, action.identifier.c_str(), action.title.c_str(),
                                   DesktopNotificationBannerCallbacks::action, shown.get(), nullptr);
  }
  g_signal_connect(shown->notification, "closed", G_CALLBACK(DesktopNotificationBannerCallbacks::closed),
                   shown.get());
  GError* error = nullptr;
  if (!notify_notification_show(shown->notification, &error)) {
    if (!reportedFailure_) {
      Log::warning(std::string("push: the desktop shows no banners: ") + (error ? error->message : "unknown"));
      reportedFailure_ = true;
    }
    if (error) g_error_free(error);
    g_object_unref(shown->notification);
    return;
  }
  shown_[banner.identifier] = std::move(shown);
}

void DesktopNotificationBanner::forget(uint64_t identifier) {
  auto it = shown_.find(identifier);
  if (it == shown_.end()) return;
  g_signal_handlers_disconnect_by_data(it->second->notification, it->second.get());
  g_object_unref(it->second->notification);
  shown_.erase(it);
}

void DesktopNotificationBanner::withdrawBanner(uint64_t identifier) {
  auto it = shown_.find(identifier);
  if (it == shown_.end()) return;
  it->second->answered = true;
  notify_notification_close(it->second->notification, nullptr);
  forget(identifier);
}
