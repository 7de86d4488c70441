/*
 * Keeps the program-wide state in one shared object and, during static initialisation, registers
 * the functions that answer questions about the signed-in account. The reachability function,
 * flower configuration and shelf are shared pointers guarded by mutex_; readers get a copy of the
 * pointer, so their object survives a later setter or resetState().
 */
#include "app/foundation/state/AppState.h"

#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/foundation/SignedInAccount.h"
#include "platform/ui/UIViewController.h"

namespace {

// The libraries below this one reach the signed-in account through SignedInAccount;
// the answers are in place whenever the state is part of the program.
[[maybe_unused]] const bool kAccountAnswered = (SignedInAccount::answerWith({
                                                    .uid = [] { return BaseUserConfigInfo::getUserUID(); },
                                                    .authorize = [](int64_t loginId) {
                                                      return BaseUserConfigInfo::authorizeUserWithRequireLoignID(loginId);
                                                    },
                                                }),
                                                true);

}  // namespace

AppState& AppState::shared() {
  static AppState state;
  return state;
}

AppState::AppState() = default;

void AppState::setInternetReach(ReachabilityStatus currentStatus) {
  // An empty function is stored as a null pointer, so readers have one case to test. The object is
  // built before the lock is taken, which keeps the locked part short.
  auto status = currentStatus ? std::make_shared<const ReachabilityStatus>(std::move(currentStatus))
                              : nullptr;
  std::lock_guard lock(mutex_);
  internetReach_ = std::move(status);
}

int AppState::currentReachabilityStatus() const {
  std::shared_ptr<const ReachabilityStatus> status;
  {
    std::lock_guard lock(mutex_);
    // Only the pointer is copied under the lock. The function runs after it is released, so a slow
    // check holds up no other caller, and the copy keeps the function alive if it is replaced
    // meanwhile. Without a function the status is 0.
    status = internetReach_;
  }
  return status ? (*status)() : 0;
}

std::shared_ptr<const FlowerConfigInfo> AppState::flowerConfig() const {
  std::lock_guard lock(mutex_);
  return flowerConfig_;
}

void AppState::setFlowerConfig(std::shared_ptr<const FlowerConfigInfo> config) {
  std::lock_guard lock(mutex_);
  flowerConfig_ = std::move(config);
}

std::shared_ptr<UIViewController> AppState::globalShelf() const {
  std::lock_guard lock(mutex_);
  return globalShelf_;
}

void AppState::setGlobalShelf(std::shared_ptr<UIViewController> shelf) {
  std::lock_guard lock(mutex_);
  globalShelf_ = std::move(shelf);
}

// The reset is not one atomic step: the lock covers just the three pointers, so another thread may
// briefly see some values cleared and others not yet.
void AppState::resetState() {
  userInfor_.set(nullptr);
  facilityInfor_.set(nullptr);
  areaInfor_.set(nullptr);
  productInfo_.set(nullptr);
  {
    std::lock_guard lock(mutex_);
    internetReach_.reset();
    flowerConfig_.reset();
    globalShelf_.reset();
  }
  messageCenterUnreadCount_.store(0);
  noticeUnReadCount_.store(0);
  hasNewVersion_.store(false);
  checkUpdateResult_.store(0);
  arrivalNewMessagesCounter_.setFeedbackCount(0);
}
