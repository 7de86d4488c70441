#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/resource/data/records/ResModel.h"

class QMResInfo;
class ResControlInfo;
class RssAppInfo;
class UIAlertView;

// What a screen lends the access gate: its hint layer.
class FunctionAccessGateHost {
 public:
  virtual ~FunctionAccessGateHost() = default;
  // Kept until dismissed; touches are blocked meanwhile.
  virtual void showMessage(const std::string& text) = 0;
  virtual void dismissMessageWithNoAnimate() = 0;
  // A toast near the bottom.
  virtual void displayMessageAtBottom(const std::string& text) = 0;
};

// The checks a function or resource passes before it opens, in one place for every
// screen that opens them (the home tab, the web-app shelf, the markets, the folder
// pickers): availability, a logged-in user, the invitation code, the bound account,
// the authorisation of that account, the silent re-login of a stored user, and the
// resource that waits for a login screen. Login ids are bit masks (1 the library
// account, 2 the course-platform account, 0 none).
//
// Requests of the root go out as broadcasts: "ToPresentUserLoginComponent" and
// "UserInviteCodeNotification", their login id under "object" of the user
// information. Main thread; the authorisation and the re-login run on the global
// high-priority queue and come back to the main queue.
class FunctionAccessGate {
 public:
  static constexpr const char* kToPresentUserLoginComponent = "ToPresentUserLoginComponent";
  static constexpr const char* kUserInviteCodeNotification = "UserInviteCodeNotification";
  static constexpr const char* kAutoLoginThreadOver = "AutoLoginThreadOver";
  static constexpr const char* kValueKey = "object";
  static constexpr const char* kLoggingInText = "正在登录，请稍候...";
  static constexpr const char* kLoginFailedText = "登录失败！";
  static constexpr const char* kUnavailableText = "该服务暂未开通";
  static constexpr const char* kAlertButton = "OK";
  static constexpr const char* kNullText = "(null)";

  explicit FunctionAccessGate(std::weak_ptr<FunctionAccessGateHost> host);
  ~FunctionAccessGate();
  FunctionAccessGate(const FunctionAccessGate&) = delete;
  FunctionAccessGate& operator=(const FunctionAccessGate&) = delete;

  // --- availability ---
  // "appmsg" of the control information's other configuration, "" when it is
  // missing, empty or the text "(null)".
  static std::string appMessage(const ResControlInfo& control);
  // The alert of an unavailable function: its "appmsg", else "该服务暂未开通"; an
  // empty title and the one button "OK".
  static std::shared_ptr<UIAlertView> unavailableAlertWithSiteInfo(const ResControlInfo& control);

  // --- the login checks ---
  struct Request {
    int64_t loginId = 0;
    // Access granted: the hint is gone, the function may open.
    std::function<void()> open;
    // A login or invitation-code screen is about to be asked for (keep what waits).
    std::function<void()> remember;
    // After a successful silent re-login of a logged-out user; `open` when unset.
    std::function<void()> afterReLogin;
  };
  // For a logged-in user: invitation code (login id other than 0), bound account,
  // authorisation (in the background behind "正在登录，请稍候..."). For a user who
  // is not logged in: "正在登录，请稍候..." while a login runs, the silent re-login
  // when the stored user allows it, else the login screen.
  void requireLogin(Request request);

  // A user is logged in, has the account of `loginId` bound and is authorised for it.
  static bool isReadyFor(int64_t loginId);
  static bool isLoggedIn();
  static bool isLoginRunning();

  // The re-login step: "正在登录，请稍候..." stays while the stored login cookie
  // logs the user in again; on success the hint goes at once and `succeeded`
  // runs, on failure "登录失败！" shows at the bottom. Either way
  // "AutoLoginThreadOver" is posted with the outcome.
  void reLogin(std::function<void()> succeeded);

  // Broadcasts to the root.
  static void postLoginRequest(int64_t loginId);
  static void postLoginRequestWithoutId();
  static void postInviteCodeRequest(int64_t loginId);

  // --- the item that waits for a login (a resource or an app) ---
  const ResModel& rememberedItem() const { return remembered_; }
  void rememberItem(ResModel item) { remembered_ = std::move(item); }
  // The waiting item when it is a subscribed resource, else nullptr.
  std::shared_ptr<QMResInfo> rememberedResource() const { return resModelAs<QMResInfo>(remembered_); }
  void rememberResource(std::shared_ptr<QMResInfo> resource) { remembered_ = ResModel(std::move(resource)); }
  void clearRememberedResource() { remembered_ = ResModel(); }

 private:
  void authorize(int64_t loginId, std::function<void()> open);
  std::shared_ptr<FunctionAccessGateHost> host() const { return host_.lock(); }

  std::weak_ptr<FunctionAccessGateHost> host_;
  ResModel remembered_;
  // Tells work coming back from another queue whether the gate still exists.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// A screen's table of built-in function links ("vesk://webapp_<id>"): what each
// opens and whether it needs the network. Every screen that opens function links
// fills one; a link the table does not know opens through its fallback entry,
// when the fallback applies to the app. The rest of a copy's differences are
// settings of its table: where the network is checked (when the app opens, or
// before the access gate runs) and whether only apps open.
class FunctionLinkTable {
 public:
  using Opener = std::function<void(const RssAppInfo& app)>;
  using Applies = std::function<bool(const RssAppInfo& app)>;
  struct Entry {
    std::string link;
    bool needsNetwork = false;
    Opener open;
  };

  void add(std::string link, bool needsNetwork, Opener open);
  // `appliesTo` unset: the fallback serves every unknown link.
  void setFallback(bool needsNetwork, Opener open, Applies appliesTo = {});
  // The entry of the link, compared exactly; nullptr when unknown.
  const Entry* find(const std::string& link) const;
  // The app's entry, else the fallback when it applies, else nullptr.
  const Entry* entryFor(const RssAppInfo& app) const;
  const std::vector<Entry>& entries() const { return entries_; }
  const Entry& fallback() const { return fallback_; }

  // The network is checked before the access gate (the shelf) instead of when
  // the app opens.
  bool networkCheckBeforeGate() const { return networkCheckBeforeGate_; }
  void setNetworkCheckBeforeGate(bool on) { networkCheckBeforeGate_ = on; }
  // Only apps open; every other model opens nothing (the shelf, the market).
  bool appsOnly() const { return appsOnly_; }
  void setAppsOnly(bool on) { appsOnly_ = on; }

  // Opens the app by its link; an entry that needs the network first asks
  // `checkNetwork` (unless the check came before the gate), which shows its own
  // message when it fails. False when nothing opened.
  bool open(const RssAppInfo& app, const std::function<bool()>& checkNetwork) const;

 private:
  std::vector<Entry> entries_;
  Entry fallback_;
  Applies fallbackApplies_;
  bool networkCheckBeforeGate_ = false;
  bool appsOnly_ = false;
};
