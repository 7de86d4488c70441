#include "app/notices/screens/send/SelectReceiverViewController.h"

#include "app/contacts/data/records/MyContactsRequest.h"
#include "app/foundation/Device.h"
#include "app/friends/data/records/FriendsRequest.h"
#include "app/friends/data/records/SelectGroupFinished.h"
#include "app/friends/data/records/SelectPersonFinished.h"
#include "app/notices/data/records/SelectReceiverFinished.h"
#include "app/notices/screens/send/SelectGroupViewController.h"
#include "app/notices/screens/send/SelectReceiverCell.h"
#include "app/webapp/data/records/WebAppPageRequest.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ScreenParts.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UILabel.h"

SelectReceiverViewController::SelectReceiverViewController() { setHidesBottomBarWhenPushed(true); }

SelectReceiverViewController::~SelectReceiverViewController() { removeObserver(); }

std::shared_ptr<SelectReceiverViewController> SelectReceiverViewController::self() {
  return std::static_pointer_cast<SelectReceiverViewController>(sharedController());
}

void SelectReceiverViewController::viewDidLoad() {
  QMViewController::viewDidLoad();
  groups_ = selectedGroupArray;
  groupPersons_ = selectedGroupPersonArray;
  persons_ = selectedPersonArray;
  departments_ = selectedDeptArray;
  classes_ = selectedClass;
  classPersons_ = selectedClassPersonArray;
  titles_ = {"加入的小组", "我的好友", "单位通讯录", "自建通讯录"};
  if (clazzList) titles_.push_back("班级");

  UIView& root = *view();
  root.setBackgroundColor(UIColor::whiteColor());
  const double W = root.bounds().size.width, H = root.bounds().size.height;
  const double B = ScreenParts::barHeight();
  std::weak_ptr<SelectReceiverViewController> weak = self();
  titleBar_ = ScreenParts::addTitleBar(root, kTitle, WebAppPageRequest::kBackImageName, [weak] {
    if (auto screen = weak.lock()) screen->goBack();
  });
  doneButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  doneButton_->setFrame(CGRectMake(W - 45 - (Device::isIphone6OrLater() ? 7 : 5), B - 35, 45, 25));
  doneButton_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin);
  doneButton_->setTitle(std::string(kDoneTitle), UIControlStateNormal);
  doneButton_->titleLabel()->setFont(UIFont::systemFontOfSize(14));
  doneButton_->setTitleColor(UIColor::colorWithWhite(0.4, 1), UIControlStateNormal);
  doneButton_->setHidden(true);
  doneButton_->addTarget(
      [weak](UIControl&, UIEvent*) {
        if (auto screen = weak.lock()) screen->didFinish();
      },
      UIControlEventTouchUpInside, this);
  titleBar_->addSubview(doneButton_);

  table_ = std::make_shared<UITableView>(CGRectMake(0, B, W, H - B), UITableViewStylePlain);
  table_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  table_->setSeparatorInset(UIEdgeInsetsZero);
  table_->setTableFooterView(std::make_shared<UIView>(CGRectZero));
  auto me = self();
  table_->setDataSource(std::static_pointer_cast<UITableViewDataSource>(me));
  table_->setDelegate(std::static_pointer_cast<UITableViewDelegate>(me));
  root.addSubview(table_);
}

std::shared_ptr<UITableViewCell> SelectReceiverViewController::cellForRowAtIndexPath(UITableView& table,
                                                                                   const NSIndexPath& path) {
  auto cell = std::dynamic_pointer_cast<SelectReceiverCell>(
      table.dequeueReusableCellWithIdentifier(SelectReceiverCell::kReuseIdentifier));
  if (!cell) cell = std::make_shared<SelectReceiverCell>();
  if (path.row >= 0 && static_cast<size_t>(path.row) < titles_.size()) cell->setTitleLab(titles_[path.row]);
  return cell;
}

void SelectReceiverViewController::openRow(int64_t row) {
  UINavigationController* stack = navigationController();
  if (!stack || row < 0 || static_cast<size_t>(row) >= titles_.size()) return;
  std::shared_ptr<UIViewController> next;
  switch (row) {
    case kGroups:
    case kClasses: {
      auto picker = std::make_shared<SelectGroupViewController>();
      if (row == kGroups) {
        picker->groupType = 1;
        picker->setSelectedGroupArray(groups_);
        picker->setSelectedGroupPersonArray(groupPersons_);
      } else {
        picker->groupType = 2;
        picker->clazzList = clazzList.value_or(std::vector<std::shared_ptr<Clazz>>{});
        picker->setSelectedClassArray(classes_);
        picker->setSelectedStudentArray(classPersons_);
      }
      picker->setHidesBottomBarWhenPushed(true);
      next = picker;
      break;
    }
    case kFriends: {
      FriendsRequest request;
      request.isSelectMode = true;
      request.selectedListArray = persons_;
      request.isFromSendNotification = true;
      next = ScreenMakers::make(request);
      next->setHidesBottomBarWhenPushed(true);
      break;
    }
    case kUnitContacts:
    case kOwnContacts: {
      MyContactsRequest request;
      request.dataInfoType = row == kUnitContacts ? 2 : 3;
      request.isSelectMode = true;
      request.isFromSendNotification = true;
      request.isContactMain = false;
      request.selectedListArray = persons_;
      request.selectedDeptListArray = departments_;
      next = ScreenMakers::make(request);
      break;
    }
    default:
      return;
  }
  stack->pushViewController(next, true);
}

void SelectReceiverViewController::goBack() {
  if (UINavigationController* stack = navigationController()) stack->popViewControllerAnimated(true);
}

void SelectReceiverViewController::didFinish() {
  SelectReceiverFinished result;
  result.groupinfolist = groups_;
  result.grouppersoninfolist = groupPersons_;
  result.personinfolist = persons_;
  result.deptinfolist = departments_;
  result.classinfolist = classes_;
  result.classpersoninfolist = classPersons_;
  auto keep = self();
  NSNotificationCenter::defaultCenter().postNotificationName(SelectReceiverFinished::kName, &result);
  goBack();
}

void SelectReceiverViewController::addObserver() {
  if (!observers_.empty()) return;
  std::weak_ptr<SelectReceiverViewController> weak = self();
  auto& center = NSNotificationCenter::defaultCenter();
  observers_.push_back(center.addObserverForName(SelectGroupFinished::kName, nullptr, [weak](const NSNotification& n) {
    auto screen = weak.lock();
    if (!screen || !n.object) return;
    screen->groups_ = static_cast<const SelectGroupFinished*>(n.object)->groupinfolist;
  }));
  observers_.push_back(center.addObserverForName(SelectPersonFinished::kName, nullptr, [weak](const NSNotification& n) {
    auto screen = weak.lock();
    if (!screen || !n.object) return;
    screen->persons_ = static_cast<const SelectPersonFinished*>(n.object)->personinfolist;
  }));
}

void SelectReceiverViewController::removeObserver() {
  auto& center = NSNotificationCenter::defaultCenter();
  for (const auto& token : observers_) center.removeObserver(token);
  observers_.clear();
}
