/*
 * Decides whether a function may open now, needs a login step first, or must be refused, and maps
 * built-in links to their openers. requireLogin walks the checks in order and ends in an opening,
 * a broadcast, a hint or background work through authorize or reLogin. Both of these reply on the
 * main queue and test alive_ before they touch the gate. FunctionLinkTable is independent of the
 * gate: open looks the app's link up, checks the network if the entry asks for it, and runs the
 * opener.
 */
#include "app/webapp/screens/FunctionAccessGate.h"

#include "app/account/data/UserAuthorityActions.h"
#include "app/foundation/state/UserInfoParser.h"
#include "app/foundation/state/AppState.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/foundation/ServiceHosts.h"
#include "app/resource/data/records/ResControlInfo.h"
#include "app/webapp/data/records/RssAppInfo.h"
#include "platform/core/DictionaryCategories.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UIAlertView.h"

namespace access_gate_detail {

void post(const char* name, int64_t loginId) {
  NSNotificationCenter::defaultCenter().postNotificationName(name, nullptr,
                                                             Json{{FunctionAccessGate::kValueKey, loginId}});
}

// The main thread's half of a login by cookie: the reply is parsed into copies of
// the current records, which replace them only when the parser accepts it.
bool adoptReLoginReply(const loginResult& result) {
  // Anything but a successful status 200 with a body leaves the current records untouched.
  if (!result.status || result.statusCode != 200 || !result.htmlValue || result.htmlValue->empty()) return false;
  AppState& state = AppState::shared();
  auto user = std::make_shared<User_Infor>(*state.userInfor());
  auto unit = std::make_shared<facility_Infor>(*state.facilityInfor());
  if (!UserInfoParser::parseUserInforInString(*result.htmlValue, *user, *unit)) return false;
  // Set after parsing, so these two values win over whatever the parser wrote.
  user->bLogin = true;
  user->userTypeCode = 1;
  state.setFacilityInfor(std::move(unit));
  state.setUserInfor(std::move(user));
  return true;
}

}  // namespace access_gate_detail

FunctionAccessGate::FunctionAccessGate(std::weak_ptr<FunctionAccessGateHost> host) : host_(std::move(host)) {}

// Pending replies hold weak pointers to alive_, which expire when the member goes with the gate;
// that expiry is what they test.
FunctionAccessGate::~FunctionAccessGate() { *alive_ = false; }

// --- availability ---

std::string FunctionAccessGate::appMessage(const ResControlInfo& control) {
  if (!control.otherConfig.is_object()) return "";
  const std::string text = DictionaryValues::optionalText(control.otherConfig, "appmsg").value_or("");
  // "(null)" is what a nil string becomes when it is formatted on the platform, so it counts as no
  // message.
  return text == kNullText ? "" : text;
}

std::shared_ptr<UIAlertView> FunctionAccessGate::unavailableAlertWithSiteInfo(const ResControlInfo& control) {
  std::string text = appMessage(control);
  if (text.empty()) text = kUnavailableText;
  // A waiting perform on the main thread; on the main thread it runs inline, so a
  // gate that already runs there never waits for itself.
  std::shared_ptr<UIAlertView> alert;
  // The block may capture locals by reference because sync returns only after it has run.
  DispatchQueue::main().sync(
      [&alert, &text] {
        alert = UIAlertView::create("", text, {}, std::string(kAlertButton));
        alert->show();
      });
  return alert;
}

// --- the login checks ---

bool FunctionAccessGate::isLoggedIn() { return BaseUserConfigInfo::isAuthorizedWithRequireLoignID(0); }

bool FunctionAccessGate::isLoginRunning() { return BaseUserConfigInfo::getCurrLoginEventStatus() == 1; }

// Leaves out the invitation code, which requireLogin does ask for.
bool FunctionAccessGate::isReadyFor(int64_t loginId) {
  return isLoggedIn() && BaseUserConfigInfo::isBoundedWithRequireAppLoignID(loginId) &&
         BaseUserConfigInfo::isAuthorizedWithRequireLoignID(loginId);
}

void FunctionAccessGate::postLoginRequest(int64_t loginId) {
  access_gate_detail::post(kToPresentUserLoginComponent, loginId);
}

void FunctionAccessGate::postLoginRequestWithoutId() {
  NSNotificationCenter::defaultCenter().postNotificationName(kToPresentUserLoginComponent);
}

void FunctionAccessGate::postInviteCodeRequest(int64_t loginId) {
  access_gate_detail::post(kUserInviteCodeNotification, loginId);
}

// The order matters: each later check relies on the earlier ones having passed, and the first
// unmet one ends the call.
void FunctionAccessGate::requireLogin(Request request) {
  const int64_t n = request.loginId;
  auto remember = [&request] {
    if (request.remember) request.remember();
  };
  if (isLoggedIn()) {
    const bool hasInviteCode = !BaseUserConfigInfo::getUserInviteCode().empty();
    // With login id 2 and no code, the request goes out with id 2 and nothing opens; id 0 skips
    // this step.
    if (n != 0 && !hasInviteCode) {
      if (auto h = host()) h->dismissMessageWithNoAnimate();
      remember();
      postInviteCodeRequest(n);
      return;
    }
    if (!BaseUserConfigInfo::isBoundedWithRequireAppLoignID(n)) {
      if (auto h = host()) h->dismissMessageWithNoAnimate();
      remember();
      postLoginRequest(n);
      return;
    }
    // Already authorised, so open runs before requireLogin returns.
    if (BaseUserConfigInfo::isAuthorizedWithRequireLoignID(n)) {
      if (auto h = host()) h->dismissMessageWithNoAnimate();
      if (request.open) request.open();
      return;
    }
    authorize(n, std::move(request.open));
    return;
  }
  // The request ends with the hint here: neither open nor remember runs.
  if (isLoginRunning()) {
    if (auto h = host()) h->displayMessageAtBottom(kLoggingInText);
    return;
  }
  if (BaseUserConfigInfo::canReLoginSilently()) {
    // afterReLogin takes the place of open, which lets a caller run the checks again for the user
    // now logged in.
    reLogin(request.afterReLogin ? std::move(request.afterReLogin) : std::move(request.open));
    return;
  }
  remember();
  postLoginRequest(n);
}

void FunctionAccessGate::authorize(int64_t loginId, std::function<void()> open) {
  if (auto h = host()) h->showMessage(kLoggingInText);
  std::weak_ptr<bool> alive = alive_;
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High),
      [loginId]() -> bool { return BaseUserConfigInfo::authorizeUserWithRequireLoignID(loginId); },
      [this, alive, open](bool authorized) {
        // Must come before host(), which reads a member of the gate.
        if (alive.expired()) return;
        auto h = host();
        if (!authorized) {
          if (h) h->displayMessageAtBottom(kLoginFailedText);
          return;
        }
        // The hint goes first, because open may show a message of its own that a later dismissal
        // would remove.
        if (h) h->dismissMessageWithNoAnimate();
        if (open) open();
      });
}

void FunctionAccessGate::reLogin(std::function<void()> succeeded) {
  if (auto h = host()) h->showMessage(kLoggingInText);
  const std::string url = ServiceHosts::urlForKey(ServiceHosts::kSsoHostKey, UserAuthorityActions::kUserLoginPath);
  std::weak_ptr<bool> alive = alive_;
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High),
      [url] {
        UserAuthorityActions actions;
        return actions.loginWithUrl(url);
      },
      [this, alive, succeeded = std::move(succeeded)](const loginResult& result) {
        // The records change even when the screen has gone, as the login did happen.
        const bool ok = access_gate_detail::adoptReLoginReply(result);
        if (!alive.expired()) {
          auto h = host();
          if (ok) {
            if (h) h->dismissMessageWithNoAnimate();
            if (succeeded) succeeded();
          } else if (h) {
            h->displayMessageAtBottom(kLoginFailedText);
          }
        }
        // Posted after the alive test and outside it, so observers hear the outcome even when the
        // gate has gone. It uses no member of the gate, which succeeded may have destroyed.
        NSNotificationCenter::defaultCenter().postNotificationName(kAutoLoginThreadOver, nullptr,
                                                                   Json{{kValueKey, ok}});
      });
}

// --- function links ---

void FunctionLinkTable::add(std::string link, bool needsNetwork, Opener open) {
  // Duplicates are not refused: find goes through the entries in order, so the first one added for
  // a link wins.
  entries_.push_back({std::move(link), needsNetwork, std::move(open)});
}

void FunctionLinkTable::setFallback(bool needsNetwork, Opener open, Applies appliesTo) {
  fallback_ = {"", needsNetwork, std::move(open)};
  fallbackApplies_ = std::move(appliesTo);
}

const FunctionLinkTable::Entry* FunctionLinkTable::find(const std::string& link) const {
  // The returned pointer points into the vector, so a later add may invalidate it.
  for (const auto& entry : entries_)
    if (entry.link == link) return &entry;
  return nullptr;
}

const FunctionLinkTable::Entry* FunctionLinkTable::entryFor(const RssAppInfo& app) const {
  if (const Entry* entry = find(app.siteAppID)) return entry;
  if (fallbackApplies_ && !fallbackApplies_(app)) return nullptr;
  // If setFallback was never called, this entry has no opener and open answers false.
  return &fallback_;
}

bool FunctionLinkTable::open(const RssAppInfo& app, const std::function<bool()>& checkNetwork) const {
  const Entry* entry = entryFor(app);
  if (!entry) return false;
  // An unset checkNetwork counts as passed.
  if (entry->needsNetwork && !networkCheckBeforeGate_ && checkNetwork && !checkNetwork()) return false;
  if (!entry->open) return false;
  entry->open(app);
  // True means an opener ran, even one that does nothing.
  return true;
}
