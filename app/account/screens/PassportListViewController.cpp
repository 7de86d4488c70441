#include "app/account/screens/PassportListViewController.h"

#include "app/account/data/AccountPageRequests.h"
#include "app/widgets/AccountForm.h"
#include "app/widgets/AccountTitleBar.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/ui/UIButton.h"

void PassportListViewController::viewDidLoad() {
  UIView& root = *view();
  root.setBackgroundColor(UIColor::colorWithRGB255(242, 248, 250));
  const CGRect bounds = root.bounds();
  std::weak_ptr<UIViewController> weak = sharedController();
  topToolbar_ = AccountTitleBar::make(bounds.size.width, screenTitle(), [weak] {
    if (auto screen = std::static_pointer_cast<PassportListViewController>(weak.lock())) screen->btnBackPressed();
  }, &backButton_);
  root.addSubview(topToolbar_);

  const CGFloat top = AccountTitleBar::height();
  listTable_ = std::make_shared<UITableView>(CGRectMake(0, top, bounds.size.width, bounds.size.height - top));
  listTable_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  listTable_->setBackgroundColor(UIColor::clearColor());
  listTable_->setSeparatorColor(UIColor::colorWithRGB255(204, 204, 204));
  listTable_->setSeparatorInset(UIEdgeInsets{0, 10, 0, 10});
  listTable_->setTableFooterView(std::make_shared<UIView>(CGRectZero));
  auto self = std::static_pointer_cast<PassportListViewController>(sharedController());
  listTable_->setDataSource(std::static_pointer_cast<UITableViewDataSource>(self));
  listTable_->setDelegate(std::static_pointer_cast<UITableViewDelegate>(self));
  root.addSubview(listTable_);

  messageView_ = MessageView::create(bounds);
  messageView_->setAlpha(0);
  messageView_->setUserInteractionEnabled(false);
  messageView_->setDelegate(std::static_pointer_cast<MessageViewDelegate>(self));
  root.addSubview(messageView_);
}

void PassportListViewController::showMessage(const std::string& text) { messageView_->showMessage(text); }
void PassportListViewController::dismissMessageView() { messageView_->dismissMessageView(); }
void PassportListViewController::displayMessage(const std::string& text) { messageView_->displayMessage(text); }

void PassportListViewController::btnBackPressed() { accountLeaveScreen(*this); }

std::optional<std::string> PassportListViewController::fetchList(const std::string& path) {
  return AccountPageRequests::passportList(kPassportHostKey, path, kTimeoutSeconds);
}
