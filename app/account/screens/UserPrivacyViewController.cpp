#include "app/account/screens/UserPrivacyViewController.h"

#include "app/account/data/AccountPageRequests.h"
#include "app/widgets/AccountForm.h"
#include "app/widgets/AccountTitleBar.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueueReply.h"

std::shared_ptr<UserPrivacyViewController> UserPrivacyViewController::self() {
  return std::static_pointer_cast<UserPrivacyViewController>(sharedController());
}

void UserPrivacyViewController::viewDidLoad() {
  UIView& root = *view();
  root.setBackgroundColor(UIColor::whiteColor());
  const CGRect bounds = root.bounds();
  std::weak_ptr<UserPrivacyViewController> weak = self();
  root.addSubview(AccountTitleBar::make(bounds.size.width, "个人隐私", [weak] {
    if (auto screen = weak.lock()) screen->triggerGoBack();
  }));
  const CGFloat top = AccountTitleBar::height();
  table_ = std::make_shared<UITableView>(CGRectMake(0, top, bounds.size.width, bounds.size.height - top));
  table_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  table_->setBackgroundColor(UIColor::colorWithRGB255(238, 238, 244));
  table_->setSeparatorInset(UIEdgeInsets{0, 0, 0, 0});
  table_->setTableHeaderView(std::make_shared<UIView>(CGRectZero));
  table_->setTableFooterView(std::make_shared<UIView>(CGRectZero));
  table_->setDataSource(std::static_pointer_cast<UITableViewDataSource>(self()));
  table_->setDelegate(std::static_pointer_cast<UITableViewDelegate>(self()));
  root.addSubview(table_);

  messageView_ = MessageView::create(bounds);
  messageView_->setAlpha(0);
  messageView_->setUserInteractionEnabled(false);
  messageView_->setDelegate(std::static_pointer_cast<MessageViewDelegate>(self()));
  root.addSubview(messageView_);
  asyGetPrivacyListInfo();
}

void UserPrivacyViewController::asyGetPrivacyListInfo() {
  messageView_->setUserInteractionEnabled(true);
  messageView_->showMessageAtBottom("正在载入数据，请稍候...");
  const std::string address = AccountPageRequests::signedUserAddress(kListPath, Json{{"uid", BaseUserConfigInfo::getUserUID()}});
  auto screen = self();  // held until the reply has been handled
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High),
      [address] {
        Reply reply = AccountPageRequests::userGet(address, kTimeoutSeconds);
        return reply;
      },
      [screen](auto reply) { screen->listArrived(reply); });
}

void UserPrivacyViewController::listArrived(const Reply& reply) {
  if (hasLeft_) return;
  messageView_->dismissMessageViewWithoutAnimation();
  messageView_->setUserInteractionEnabled(false);
  std::vector<UserPrivacyInfo> arrived;
  std::string error;
  if (!reply.reached) {
    error = "连接服务器出错，请稍后重试";
  } else if (reply.object.is_object() && DictionaryValues::integer(reply.object, "result") == 1) {
    arrived = UserPrivacyInfo::listFromMsg(reply.object.value("msg", Json()));
  } else {
    error = DictionaryValues::text(reply.object, "errorMsg");
  }
  if (arrived.empty()) return messageView_->displayMessageAtBottom(error.empty() ? "读取信息失败" : error);
  items_.insert(items_.end(), arrived.begin(), arrived.end());
  table_->reloadData();
}

void UserPrivacyViewController::changePrivacyInfo(size_t index, bool status) {
  (void)status;  // the service flips the item; the switch only asked for it
  if (index >= items_.size()) return;
  const UserPrivacyInfo& item = items_[index];
  messageView_->setUserInteractionEnabled(true);  // no other switch moves meanwhile
  messageView_->showMessageAtBottom("正在处理");
  const std::string address =
      AccountPageRequests::signedUserAddress(kFlipPath, Json{{"uid", BaseUserConfigInfo::getUserUID()},
                                    {"code", std::to_string(item.code)},
                                    {"type", std::to_string(item.type)}});
  auto screen = self();
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High),
      [address] {
        Reply reply = AccountPageRequests::userGet(address, kTimeoutSeconds);
        return reply;
      },
      [screen, index](auto reply) { screen->flipArrived(index, reply); });
}

void UserPrivacyViewController::flipArrived(size_t index, const Reply& reply) {
  if (hasLeft_) return;
  messageView_->dismissMessageViewWithoutAnimation();
  messageView_->setUserInteractionEnabled(false);
  const bool succeeded = reply.reached && reply.object.is_object() &&
                         DictionaryValues::integer(reply.object, "result") == 1 && index < items_.size();
  if (succeeded) {
    UserPrivacyInfo& item = items_[index];
    item.status = item.status == 0 ? 1 : 0;
    messageView_->displayMessageAtBottom(DictionaryValues::text(reply.object, "msg"));
  } else {
    messageView_->displayMessageAtBottom("操作失败");
  }
  table_->reloadData();
}

std::shared_ptr<UITableViewCell> UserPrivacyViewController::cellForRowAtIndexPath(UITableView& table,
                                                                                  const NSIndexPath& path) {
  auto cell = std::dynamic_pointer_cast<UserPrivacyTableCell>(
      table.dequeueReusableCellWithIdentifier(UserPrivacyTableCell::kReuseIdentifier));
  if (!cell) cell = std::make_shared<UserPrivacyTableCell>();
  const UserPrivacyInfo& item = items_.at(static_cast<size_t>(path.section));
  cell->setTitle(item.typeName);
  cell->setSwitchStatus(item.status != 0);
  cell->setIndexPath(path);
  cell->setDelegate(std::static_pointer_cast<UserPrivacyTableCellDelegate>(self()));
  return cell;
}

std::shared_ptr<UIView> UserPrivacyViewController::viewForHeaderInSection(UITableView& table, int64_t) {
  auto gap = std::make_shared<UIView>(CGRectMake(0, 0, table.bounds().size.width, kSectionGap));
  gap->setBackgroundColor(UIColor::clearColor());
  return gap;
}

void UserPrivacyViewController::didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& path) {
  table.deselectRowAtIndexPath(path, true);
}

void UserPrivacyViewController::didTriggerStatusChangeEventWithStatus(bool status, const NSIndexPath& indexPath) {
  changePrivacyInfo(static_cast<size_t>(indexPath.section), status);
}

void UserPrivacyViewController::triggerGoBack() {
  hasLeft_ = true;
  accountLeaveScreen(*this);
}
