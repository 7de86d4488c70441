#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "app/account/data/records/User_Infor.h"
#include "app/account/data/records/area_Infor.h"
#include "app/account/data/records/facility_Infor.h"
#include "app/foundation/ProductInfomation.h"
#include "app/foundation/SharedRecord.h"
#include "app/me/data/records/newArrivalMessagesCounter.h"
#include "app/petal/data/records/FlowerConfigInfo.h"

class UIViewController;

// The one holder of the process-wide state that every subsystem reads, mostly
// through the class-level facades of the foundation. The foundation owns it; the
// application's delegate (`AppDelegate` in app/shell) hands it out and sets it up
// at start.
//
// The current user, unit, area and product records are published whole: a change
// builds a new record (`updateUserInfor` copies the current one) and swaps it in,
// so readers on background threads always hold a complete record. Counters and
// flags are atomic.
class AppState {
 public:
  static AppState& shared();

  std::shared_ptr<const User_Infor> userInfor() const { return userInfor_.get(); }
  void setUserInfor(std::shared_ptr<const User_Infor> user) { userInfor_.set(std::move(user)); }
  void updateUserInfor(const std::function<void(User_Infor&)>& change) { userInfor_.update(change); }

  std::shared_ptr<const facility_Infor> facilityInfor() const { return facilityInfor_.get(); }
  void setFacilityInfor(std::shared_ptr<const facility_Infor> unit) { facilityInfor_.set(std::move(unit)); }
  void updateFacilityInfor(const std::function<void(facility_Infor&)>& change) {
    facilityInfor_.update(change);
  }

  std::shared_ptr<const area_Infor> areaInfor() const { return areaInfor_.get(); }
  void setAreaInfor(std::shared_ptr<const area_Infor> area) { areaInfor_.set(std::move(area)); }

  std::shared_ptr<const ProductInfomation> productInfo() const { return productInfo_.get(); }
  void setProductInfo(std::shared_ptr<const ProductInfomation> product) {
    productInfo_.set(std::move(product));
  }

  // The network monitor: answers the current status, 0 no connection, 1 Wi-Fi,
  // 2 a mobile network. Without a monitor the status is 0.
  using ReachabilityStatus = std::function<int()>;
  void setInternetReach(ReachabilityStatus currentStatus);
  int currentReachabilityStatus() const;

  int64_t messageCenterUnreadCount() const { return messageCenterUnreadCount_.load(); }
  void setMessageCenterUnreadCount(int64_t count) { messageCenterUnreadCount_.store(count); }

  int64_t noticeUnReadCount() const { return noticeUnReadCount_.load(); }
  void setNoticeUnReadCount(int64_t count) { noticeUnReadCount_.store(count); }

  bool hasNewVersion() const { return hasNewVersion_.load(); }
  void setHasNewVersion(bool hasNew) { hasNewVersion_.store(hasNew); }

  int64_t checkUpdateResult() const { return checkUpdateResult_.load(); }
  void setCheckUpdateResult(int64_t result) { checkUpdateResult_.store(result); }

  newArrivalMessagesCounter& arrivalNewMessagesCounter() { return arrivalNewMessagesCounter_; }

  std::shared_ptr<const FlowerConfigInfo> flowerConfig() const;
  void setFlowerConfig(std::shared_ptr<const FlowerConfigInfo> config);

  // The process-wide bookshelf screen (app/shelf's `fvShelf`), which the shell sets
  // at start-up and `fvShelf::getGlobalDefaultBookShelf` makes when none is set; the
  // foundation holds it as a plain view controller and never makes one.
  std::shared_ptr<UIViewController> globalShelf() const;
  void setGlobalShelf(std::shared_ptr<UIViewController> shelf);

  // Back to the state of a fresh launch: default records, zero counters, no
  // monitor, no flower configuration and no shelf.
  void resetState();

 private:
  AppState();

  SharedRecord<User_Infor> userInfor_;
  SharedRecord<facility_Infor> facilityInfor_;
  SharedRecord<area_Infor> areaInfor_;
  SharedRecord<ProductInfomation> productInfo_;

  mutable std::mutex mutex_;  // guards the three pointers below
  std::shared_ptr<const ReachabilityStatus> internetReach_;
  std::shared_ptr<const FlowerConfigInfo> flowerConfig_;
  std::shared_ptr<UIViewController> globalShelf_;

  std::atomic<int64_t> messageCenterUnreadCount_{0};
  std::atomic<int64_t> noticeUnReadCount_{0};
  std::atomic<bool> hasNewVersion_{false};
  std::atomic<int64_t> checkUpdateResult_{0};
  newArrivalMessagesCounter arrivalNewMessagesCounter_;
};
