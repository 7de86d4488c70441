#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <utility>

// An action to resume once the user has logged in: what was tapped (the payload)
// and, where the owner tells its actions apart, a type. A screen that needs a login
// its user lacks writes the tap down here, asks the root for the login or
// invitation screen, and carries the action out after the next user change when
// the new user qualifies (NextActionResume). A cleared record has type 0 and no
// payload.
class NextActionInfo {
 public:
  int32_t nextActionType() const { return nextActionType_; }
  void setNextActionType(int32_t type) { nextActionType_ = type; }

  // The payload is held strongly, as a shared pointer of its own type.
  bool hasNextActionData() const { return nextActionData_.has_value(); }
  template <class T>
  void setNextActionData(std::shared_ptr<T> data) {
    if (data) nextActionData_ = std::move(data);
    else nextActionData_.reset();
  }
  // The payload when it is a T, else nothing.
  template <class T>
  std::shared_ptr<T> nextActionData() const {
    if (const auto* held = std::any_cast<std::shared_ptr<T>>(&nextActionData_)) return *held;
    return nullptr;
  }

  bool isEmpty() const { return nextActionType_ == 0 && !nextActionData_.has_value(); }
  void clear() {
    nextActionType_ = 0;
    nextActionData_.reset();
  }

 private:
  int32_t nextActionType_ = 0;
  std::any nextActionData_;
};
