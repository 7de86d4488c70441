#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/widgets/MessageView.h"
#include "platform/core/Json.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIViewController.h"

class ToolbarWithTitle;
class UIButton;

// What the area list and the unit list share: the title bar with its back button,
// the list table below it, the hint layer, and the loading of one list of the
// passport service (a plain GET, 20 seconds of time-out, on a background queue).
class PassportListViewController : public UIViewController,
                                   public UITableViewDataSource,
                                   public UITableViewDelegate,
                                   public MessageViewDelegate {
 public:
  static constexpr double kTimeoutSeconds = 20;
  static constexpr const char* kLoadingText = "正在载入数据，请稍候...";
  static constexpr const char* kNetworkErrorText = "亲，您的网络出错了哦";
  static constexpr const char* kPassportHostKey = "passportHost";

  UITableView* listTable() const { return listTable_.get(); }
  ToolbarWithTitle* topToolbar() const { return topToolbar_.get(); }
  UIButton* backButton() const { return backButton_.get(); }
  MessageView* messageView() const { return messageView_.get(); }

  void viewDidLoad() override;
  void tapToCancel() override {}

  void showMessage(const std::string& text);
  void dismissMessageView();
  void displayMessage(const std::string& text);

 protected:
  virtual std::string screenTitle() const = 0;
  virtual void btnBackPressed();
  // The bytes of a 200 reply with a body, or nothing; blocks.
  static std::optional<std::string> fetchList(const std::string& path);
  // Runs `load` on the background queue, then `publish` on the main queue while
  // the screen lives.
  template <class T, class Load, class Publish>
  void loadInBackground(Load load, Publish publish);

  std::shared_ptr<UITableView> listTable_;

 private:
  std::shared_ptr<ToolbarWithTitle> topToolbar_;
  std::shared_ptr<UIButton> backButton_;
  std::shared_ptr<MessageView> messageView_;
};
