#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Json.h"
#include "platform/ui/UIViewController.h"

class DiscussAcitonListViewController;

class DiscussAcitonListViewControllerDelegate {
 public:
  virtual ~DiscussAcitonListViewControllerDelegate() = default;
  virtual void discussAcitonList(DiscussAcitonListViewController&, const Json& userInfo, int64_t index) = 0;
};

// A strip of two buttons, "复制" and "举报", that hands the chosen one (0 or 1)
// back to its delegate with the object it was made with.
class DiscussAcitonListViewController : public UIViewController {
 public:
  static constexpr long kFirstButtonTag = 100;

  static std::shared_ptr<DiscussAcitonListViewController> initWIthUserInfo(Json userInfo);
  void setDelegate(std::weak_ptr<DiscussAcitonListViewControllerDelegate> delegate) {
    delegate_ = std::move(delegate);
  }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void buttonClicked(long tag);
  const std::vector<std::string>& titleArray() const { return titleArray_; }

 private:
  std::vector<std::string> titleArray_;
  Json userInfo_;
  std::weak_ptr<DiscussAcitonListViewControllerDelegate> delegate_;
};
