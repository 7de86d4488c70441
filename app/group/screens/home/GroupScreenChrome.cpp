#include "app/group/screens/home/GroupScreenChrome.h"

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/friends/data/records/FriendScreenRequests.h"
#include "app/group/data/records/MemberInfo.h"
#include "app/userinfo/data/records/UserInforRequest.h"
#include "app/webapp/data/records/WebAppPageRequest.h"
#include "app/widgets/LoadView.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/JsonValues.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITableView.h"

namespace {

void groupChromeOnTap(UIButton& button, std::function<void()> action) {
  button.addTarget([action = std::move(action)](UIControl&, UIEvent*) { action(); }, UIControlEventTouchUpInside,
                   &button);
}

}  // namespace

void GroupScreenChrome::close(UIViewController& screen) {
  UINavigationController* nav = screen.navigationController();
  if (nav && nav->viewControllers().size() > 1) {
    nav->popViewControllerAnimated(true);
  } else {
    screen.dismissViewControllerAnimated(true);
  }
}

std::shared_ptr<UIActivityIndicatorView> GroupScreenChrome::addSpinner(UIView& root, CGFloat side) {
  const CGRect area = root.bounds();
  auto spinner = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyleGray);
  spinner->setFrame(CGRectMake((area.size.width - side) / 2, (area.size.height - side) / 2, side, side));
  spinner->setHidesWhenStopped(true);
  root.addSubview(spinner);
  return spinner;
}

std::shared_ptr<LoadView> GroupScreenChrome::addReloadView(UIView& root, CGRect frame, std::function<void()> reload) {
  auto view = std::make_shared<LoadView>(frame);
  view->setHidden(true);
  view->addTarget([reload = std::move(reload)](UIControl& tapped, UIEvent*) {
    tapped.setHidden(true);
    reload();
  }, UIControlEventTouchUpInside);
  root.addSubview(view);
  return view;
}

std::shared_ptr<LoadView> GroupScreenChrome::addReloadView(UIView& root, CGFloat top, const std::string& text,
                                                           std::function<void()> reload) {
  const CGRect area = root.bounds();
  auto view = addReloadView(root, CGRectMake(0, top, area.size.width, area.size.height - top), std::move(reload));
  view->noticeLabel().setText(text);
  view->setBackgroundColor(UIColor::clearColor());
  return view;
}

std::shared_ptr<UITableView> GroupScreenChrome::groupTable(UIViewController& screen, CGRect frame,
                                                          UIEdgeInsets separatorInset) {
  auto table = std::make_shared<UITableView>(frame, UITableViewStylePlain);
  table->setSeparatorColor(UIColor::colorWithRGB255(217, 217, 217));
  table->setSeparatorInset(separatorInset);
  auto owner = screen.sharedController();
  table->setDataSource(std::dynamic_pointer_cast<UITableViewDataSource>(owner));
  table->setDelegate(std::dynamic_pointer_cast<UITableViewDelegate>(owner));
  table->setTableFooterView(std::make_shared<UIView>(CGRectZero));
  return table;
}

UIView& GroupScreenChrome::greyPage(UIViewController& screen) {
  if (UINavigationController* nav = screen.navigationController()) nav->setNavigationBarHidden(true);
  UIView& root = *screen.view();
  root.setBackgroundColor(UIColor::colorWithRGB255(239, 239, 244));
  return root;
}

std::shared_ptr<UIButton> GroupScreenChrome::backButton(std::function<void()> action) {
  auto button = UIButton::buttonWithType(UIButtonTypeCustom);
  button->setFrame(CGRectMake(0, 29, 65, 25));
  button->setImage(UIImage::imageNamed(WebAppPageRequest::kBackImageName), UIControlStateNormal);
  groupChromeOnTap(*button, std::move(action));
  return button;
}

std::shared_ptr<UIButton> GroupScreenChrome::doneButton(double barWidth, std::function<void()> action) {
  auto button = UIButton::buttonWithType(UIButtonTypeCustom);
  button->setFrame(CGRectMake(barWidth - 10 - 45, 29, 45, 25));
  button->setTitle(std::string("完成"), UIControlStateNormal);
  button->setTitleColor(UIColor::colorWithRGB255(0, 156, 251), UIControlStateNormal);
  button->titleLabel()->setFont(getDefaultFontWithSize(15));
  groupChromeOnTap(*button, std::move(action));
  return button;
}

std::shared_ptr<UIView> GroupScreenChrome::leaveFooter(double width, const char* title, std::function<void()> action,
                                                       std::shared_ptr<UIButton>* button) {
  auto footer = std::make_shared<UIView>(CGRectMake(0, 0, width, 160));
  footer->setBackgroundColor(UIColor::clearColor());
  auto leave = UIButton::buttonWithType(UIButtonTypeCustom);
  leave->setFrame(CGRectMake(35, 35, width - 70, 40));
  leave->setBackgroundColor(UIColor::colorWithRGB255(231, 0, 0));
  leave->layer().setCornerRadius(5);
  leave->setTitle(std::string(title), UIControlStateNormal);
  leave->setTitleColor(UIColor::whiteColor(), UIControlStateNormal);
  groupChromeOnTap(*leave, std::move(action));
  footer->addSubview(leave);
  if (button) *button = leave;
  return footer;
}

void GroupScreenChrome::returnPastOpener(UIViewController& screen) {
  UINavigationController* nav = screen.navigationController();
  if (!nav) return;
  const auto& stack = nav->viewControllers();
  if (stack.size() < 3) {
    nav->popToRootViewControllerAnimated(true);
  } else {
    nav->popToViewController(stack[stack.size() - 3].get(), true);
  }
}

void GroupScreenChrome::openPersonPage(UIViewController& from, const MemberInfo& member) {
  if (member.createrId.empty()) return;
  auto screen = ScreenMakers::make(UserInforRequest::person(member.createrId, BaseUserConfigInfo::getUserUID(),
                                                            member.headPicUrl, member.realName));
  push(from, screen);
}

void GroupScreenChrome::push(UIViewController& from, const std::shared_ptr<UIViewController>& screen) {
  if (!screen) return;
  screen->setHidesBottomBarWhenPushed(true);
  if (UINavigationController* nav = from.navigationController()) nav->pushViewController(screen, true);
}

void GroupScreenChrome::openFriendCheck(UIViewController& from, const Json& reply) {
  const Json* data = DictionaryValues::member(reply, "data");
  const Json* id = data && data->is_object() ? DictionaryValues::member(*data, "friendid") : nullptr;
  const std::string friendId = !id               ? ""
                               : id->is_number() ? std::to_string(JsonValues::integer(*id))
                                                 : JsonValues::text(*id).value_or("");
  auto check = ScreenMakers::make(SendCheckMessageRequest::to(friendId));
  push(from, check);
}
