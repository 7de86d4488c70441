#pragma once

#include <memory>
#include <vector>

#include "platform/core/Json.h"

class QMResInfo;

// The opener of the resource picker: the chosen resources, in the order chosen.
class ResMainSelectDelegate {
 public:
  virtual ~ResMainSelectDelegate() = default;
  virtual void didTriggerSelectConfirmEventWithArrData(const std::vector<std::shared_ptr<QMResInfo>>& list) = 0;
};

// What opens the resource picker (`ResMainSelectViewController`) for screens of
// other subsystems: the delegate told of the choice and the resources shown
// chosen from the start (an earlier choice). The picker goes back by itself
// after telling it.
struct ResSelectRequest {
  static constexpr const char* kScreen = "ResMainSelectViewController";

  std::weak_ptr<ResMainSelectDelegate> delegate;
  std::vector<std::shared_ptr<QMResInfo>> arrDefaultSelected;

  Json toJson() const { return Json::object(); }
};
