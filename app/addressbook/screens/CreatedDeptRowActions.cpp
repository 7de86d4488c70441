#include "app/addressbook/screens/CreatedDeptRowActions.h"

#include <tuple>
#include <utility>

#include "app/contacts/data/ContactsAPI.h"
#include "app/contacts/data/records/ContactsScreenRequests.h"
#include "app/contacts/screens/CreatedDeptCell.h"
#include "app/contacts/data/records/CreateDeptRequest.h"
#include "app/contacts/data/records/DepartmentInfo.h"
#include "app/friends/screens/FriendActions.h"
#include "app/group/data/records/GroupMemberScreenRequests.h"
#include "app/widgets/PopMenuView.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueueReply.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UINavigationController.h"

bool CreatedDeptRowActions::willShowMenu(CreatedDeptCell& cell) {
  if (openRow_ && openRow_.get() != &cell) {
    closeMenu();
    return false;
  }
  openRow_ = std::static_pointer_cast<CreatedDeptCell>(cell.shared_from_this());
  return true;
}

void CreatedDeptRowActions::willHideMenu(CreatedDeptCell& cell) {
  if (openRow_.get() == &cell) openRow_.reset();
}

bool CreatedDeptRowActions::closeMenu() {
  if (!openRow_) return false;
  auto cell = std::move(openRow_);
  cell->closeOperateMenu();
  return true;
}

void CreatedDeptRowActions::ask(const std::string& title, const std::string& message, long tag,
                                AlertAnswer::Answer onAnswer) {
  if (!alertAnswer_) alertAnswer_ = std::make_shared<AlertAnswer>(std::move(onAnswer));
  auto alert = UIAlertView::create(title, message, alertAnswer_, std::string("取消"), {"确定"});
  alert->setTag(tag);
  alert->show();
}

void CreatedDeptRowActions::push(UIViewController& from, const std::shared_ptr<UIViewController>& next) {
  UINavigationController* stack = from.navigationController();
  if (!stack || !next) return;
  next->setHidesBottomBarWhenPushed(true);
  stack->pushViewController(next, true);
}

std::shared_ptr<PopMenuView> CreatedDeptRowActions::showListMenu(UIViewController& from, CGRect button,
                                                                 const std::shared_ptr<DepartmentInfo>& level) {
  std::weak_ptr<UIViewController> weak = from.sharedController();
  auto menu = PopMenuView::create({kCreateDeptEntry, kAddPersonEntry}, button, [weak, level](int64_t entry) {
    auto screen = weak.lock();
    if (!screen) return;
    if (entry == 0) {
      push(*screen, ScreenMakers::make(CreateDeptRequest{level, nullptr}));
    } else if (entry == 1) {
      push(*screen, ScreenMakers::make(CreatePersonRequest{level && !level->departmentId.empty() ? level : nullptr}));
    }
  });
  menu->show();
  return menu;
}

void CreatedDeptRowActions::pushGroupCreation(UIViewController& from, const std::string& departmentId) {
  if (!from.navigationController()) return;
  push(from, ScreenMakers::make(CreateCircleRequest{.fromType = 1, .deptIds = departmentId}));
}

void CreatedDeptRowActions::pushEditor(UIViewController& from, const std::shared_ptr<DepartmentInfo>& parent,
                                       const std::shared_ptr<DepartmentInfo>& department) {
  if (!from.navigationController()) return;
  push(from, ScreenMakers::make(CreateDeptRequest{parent, department}));
}

bool CreatedDeptRowActions::succeeded(const std::optional<Json>& answer) {
  return answer && DictionaryValues::integer(*answer, "result") == 1;
}

std::string CreatedDeptRowActions::answerText(const std::optional<Json>& answer) {
  if (!answer) return FriendActions::kNoAnswerText;
  return DictionaryValues::text(*answer, succeeded(answer) ? "msg" : "errorMsg");
}

void CreatedDeptRowActions::removeFromDept(const std::string& departmentId, const std::string& uid, AnswerDone done) {
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High),
      [departmentId, uid, done = std::move(done)] {
        auto answer = ContactsAPI::deleteUserFromDept(departmentId, Json::array({uid}));
        return std::make_tuple(done, std::move(answer));
      },
      [](auto values) {
        auto& [done, answer] = values;
        done(answer);
      });
}

void CreatedDeptRowActions::deleteDept(const std::string& departmentId, AnswerDone done) {
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High),
      [departmentId, done = std::move(done)] {
        auto answer = ContactsAPI::deleteDept(departmentId);
        return std::make_tuple(done, std::move(answer));
      },
      [](auto values) {
        auto& [done, answer] = values;
        done(answer);
      });
}
