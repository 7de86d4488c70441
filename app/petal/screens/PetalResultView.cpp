#include "app/petal/screens/PetalResultView.h"

#include <cstdio>
#include <mutex>

#include "app/account/data/service/UserApi.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/foundation/ServiceHosts.h"
#include "app/friendcircle/data/records/FocusScreenRequests.h"
#include "app/friends/data/records/FriendsRequest.h"
#include "app/petal/screens/FlowerReluTool.h"
#include "app/resource/data/records/PetalInfo.h"
#include "app/webapp/data/records/WebAppPageRequest.h"
#include "app/widgets/MessageView.h"
#include "app/widgets/ScreenMakers.h"
#include "app/subscriptions/data/records/UserScreenRequests.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueueReply.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIViewController.h"

namespace petal_result_view_detail {

constexpr CGFloat kRowHeight = 44;
constexpr CGFloat kStarRowHeight = 60;
constexpr CGFloat kHeaderHeight = 34;

// The number before "人" of a resource row's title.
int64_t leadingCount(const std::string& title) {
  long long count = 0;
  return std::sscanf(title.c_str(), "%lld", &count) == 1 ? count : 0;
}

std::string counted(int64_t count, const char* text) { return std::to_string(count) + text; }

std::mutex gPetalFriendCheckMutex;
PetalResultView::FriendCheck gPetalFriendCheck;

}  // namespace petal_result_view_detail

void PetalResultView::setFriendCheck(FriendCheck check) {
  std::lock_guard lock(petal_result_view_detail::gPetalFriendCheckMutex);
  petal_result_view_detail::gPetalFriendCheck = std::move(check);
}

namespace {
PetalResultView::FriendCheck petalFriendCheck() {
  std::lock_guard lock(petal_result_view_detail::gPetalFriendCheckMutex);
  return petal_result_view_detail::gPetalFriendCheck;
}
}  // namespace

std::shared_ptr<PetalResultView> PetalResultView::initWithParentView(UIView* parentView) {
  std::shared_ptr<PetalResultView> view(new PetalResultView(parentView ? parentView->frame() : CGRectZero));
  if (parentView) view->parent_ = parentView->sharedView();
  view->build();
  return view;
}

PetalResultView::PetalResultView(CGRect frame) : UIView(frame) { setBackgroundColor(UIColor::clearColor()); }

void PetalResultView::build() {
  namespace d = petal_result_view_detail;
  backgroundButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  backgroundButton_->setFrame(bounds());
  backgroundButton_->setBackgroundColor(UIColor::clearColor());
  std::weak_ptr<PetalResultView> weak = std::static_pointer_cast<PetalResultView>(sharedView());
  backgroundButton_->addTarget(
      [weak](UIControl&, UIEvent*) {
        if (auto me = weak.lock()) me->close();
      },
      UIControlEventTouchUpInside, this);
  addSubview(backgroundButton_);

  tableView_ = std::make_shared<UITableView>(CGRectMake(0, 0, kListWidth, 0), UITableViewStylePlain);
  tableView_->layer().setCornerRadius(5);
  tableView_->setScrollEnabled(false);
  tableView_->setScrollsToTop(true);
  tableView_->setSeparatorInset(UIEdgeInsetsZero);
  tableView_->setSeparatorColor(UIColor::colorWithRGB255(217, 217, 217));
  tableView_->setSeparatorStyle(UITableViewCellSeparatorStyleSingleLine);
  tableView_->setDataSource(weak);
  tableView_->setDelegate(weak);
  addSubview(tableView_);

  header_ = std::make_shared<UIView>(CGRectMake(0, 0, kListWidth, d::kHeaderHeight));
  header_->setBackgroundColor(UIColor::whiteColor());
  headerLabel_ = std::make_shared<UILabel>(CGRectMake(15, 10, 210, getDefaultFontWithSize(16)->lineHeight()));
  headerLabel_->setTextAlignment(NSTextAlignmentCenter);
  headerLabel_->setLineBreakMode(NSLineBreakByTruncatingTail);
  headerLabel_->setTextColor(UIColor::blackColor());
  headerLabel_->setFont(getDefaultFontWithSize(16));
  header_->addSubview(headerLabel_);
}

bool PetalResultView::hasStars() const { return petalInfo && petalInfo->starCount != 0; }

void PetalResultView::show() {
  setHidden(false);
  buildRows();
  layoutList();
  if (auto parent = parent_.lock()) parent->addSubview(sharedView());
  backgroundButton_->setEnabled(touchInBackgroundEnabled);
  tableView_->setAlpha(0);
  tableView_->setTransform(CGAffineTransformMakeScale(0, 0));
  UIView::animateWithDuration(0.25, [this] {
    setBackgroundColor(UIColor::colorWithWhite(0, 0.4));
    tableView_->setAlpha(1);
    tableView_->setTransform(CGAffineTransformIdentity);
  });
}

void PetalResultView::close() {
  auto me = sharedView();
  UIView::animateWithDuration(
      0.25, 0.3, 0,
      [me, this] {
        setBackgroundColor(UIColor::clearColor());
        tableView_->setAlpha(0);
      },
      [me](bool) {
        me->removeFromSuperview();
        auto* view = static_cast<PetalResultView*>(me.get());
        if (auto done = std::move(view->didClose)) done();
      });
}

void PetalResultView::buildRows() {
  namespace d = petal_result_view_detail;
  if (useDefaultTitle) {
    const PetalInfo none;
    const PetalInfo& p = petalInfo ? *petalInfo : none;
    petalTitleArray = {d::counted(p.subCount, "人订阅"), d::counted(p.praiseCount, "人点赞"),
                       d::counted(p.topicCount, "人评论"), d::counted(p.readCount, "人阅读")};
  }
  rows_.clear();
  for (size_t i = 0; i < petalImageArray.size() && i < petalTitleArray.size(); ++i) {
    PetalCellInfo row;
    row.logoName = petalImageArray[i];
    row.title = petalTitleArray[i];
    row.bottomLineHidden = false;
    row.bottomLineX = 0;
    row.logoWidth = imageWidth;
    row.logoHeight = imageHeight;
    rows_.push_back(row);
  }
  tableView_->reloadData();
}

void PetalResultView::layoutList() {
  namespace d = petal_result_view_detail;
  const CGRect screen = UIScreen::mainScreen().bounds();
  setFrame(CGRectMake(0, 0, screen.size.width, screen.size.height));
  backgroundButton_->setFrame(bounds());
  if (headerHidden) {
    auto empty = std::make_shared<UIView>(CGRectZero);
    empty->setBackgroundColor(UIColor::clearColor());
    tableView_->setTableHeaderView(empty);
  } else {
    headerLabel_->setText(headerTitle);
    tableView_->setTableHeaderView(header_);
  }
  const CGFloat titles = static_cast<CGFloat>(petalTitleArray.size());
  const CGFloat r = titles > 0 ? d::kRowHeight * titles + d::kHeaderHeight : 210;
  const CGFloat e = personal() && !hasStars() ? d::kRowHeight + 10 : d::kRowHeight + d::kStarRowHeight + 10;
  const CGFloat h = headerHidden ? r + e - d::kHeaderHeight : r;
  const CGFloat limit = screen.size.height * 4 / 5;
  tableView_->setScrollEnabled(h > limit);
  const CGFloat height = std::min(h, limit);
  tableView_->setTransform(CGAffineTransformIdentity);
  tableView_->setFrame(
      CGRectMake((screen.size.width - kListWidth) / 2, (screen.size.height - height) / 2, kListWidth, height));
}

void PetalResultView::layoutSubviews() {
  UIView::layoutSubviews();
  backgroundButton_->setFrame(bounds());
}

int64_t PetalResultView::numberOfSectionsInTableView(UITableView&) { return personal() ? 2 : 1; }

int64_t PetalResultView::numberOfRowsInSection(UITableView&, int64_t section) {
  if (personal() && section == 0) return hasStars() ? 2 : 1;
  return static_cast<int64_t>(rows_.size());
}

std::optional<CGFloat> PetalResultView::heightForRowAtIndexPath(UITableView&, const NSIndexPath& path) {
  namespace d = petal_result_view_detail;
  return personal() && path.section == 0 && path.row == 1 ? d::kStarRowHeight : d::kRowHeight;
}

std::optional<CGFloat> PetalResultView::heightForHeaderInSection(UITableView&, int64_t section) {
  return personal() && section == 1 ? 10 : 0;
}

std::shared_ptr<UIView> PetalResultView::viewForHeaderInSection(UITableView&, int64_t section) {
  if (!personal() || section != 1) return nullptr;
  auto gap = std::make_shared<UIView>(CGRectMake(0, 0, kListWidth, 10));
  gap->setBackgroundColor(UIColor::colorWithRGB255(247, 247, 247));
  return gap;
}

std::shared_ptr<UITableViewCell> PetalResultView::cellForRowAtIndexPath(UITableView& table, const NSIndexPath& path) {
  namespace d = petal_result_view_detail;
  std::weak_ptr<PetalResultView> weak = std::static_pointer_cast<PetalResultView>(sharedView());
  if (personal() && path.section == 0 && path.row == 1) {
    auto stars = StarTableViewCell::cellWithTableView(table);
    stars->setInfo(petalInfo);
    stars->setSelectionStyle(UITableViewCellSelectionStyleNone);
    stars->setCallBackStarView([weak] {
      if (auto me = weak.lock()) me->explain();
    });
    return stars;
  }
  auto cell = ResultTableViewCell::cellWithResultTableView(table);
  if (personal() && path.section == 0) {
    cell->nameLabel().setText(petalInfo ? petalInfo->userName : "");
    auto button = UIButton::buttonWithType(UIButtonTypeCustom);
    button->setFrame(CGRectMake(0, 0, 44, 44));
    button->setImage(UIImage::imageNamed("iiii"), UIControlStateNormal);
    button->setImageEdgeInsets(UIEdgeInsetsMake(0, 32, 0, 0));
    button->addTarget(
        [weak](UIControl&, UIEvent*) {
          if (auto me = weak.lock()) me->explain();
        },
        UIControlEventTouchUpInside, button.get());
    cell->setAccessoryView(button);
    return cell;
  }
  const size_t i = static_cast<size_t>(path.row);
  if (i >= rows_.size()) return cell;
  cell->textLabel()->setText(rows_[i].title);
  std::string image;
  if (personal()) {
    cell->flowerImageView().setTransform(CGAffineTransformMakeRotation(static_cast<double>(i) * 72 * M_PI / 180));
    image = FlowerReluTool::showPetalResultViewCellImageView(path, i < dataArray.size() ? dataArray[i] : 0);
  } else {
    cell->flowerImageView().setTransform(CGAffineTransformMakeRotation(static_cast<double>(i) * 90 * M_PI / 180));
    image = FlowerReluTool::showonfigSubscribePetalResultViewCellImageView(path, d::leadingCount(rows_[i].title));
  }
  cell->flowerImageView().setImage(UIImage::imageNamed(image));
  return cell;
}

void PetalResultView::didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& path) {
  table.deselectRowAtIndexPath(path, false);
  if (!personal()) return;
  if (path.section == 0) {
    if (!hasStars()) return;
    auto controller = parentController.lock();
    if (!controller) return;
    push(ScreenMakers::make(UserCreatedSpecialTopicRequest{petalInfo->userName, petalInfo->uid}));
    return;
  }
  if (!canSelectRow || path.row < 0 || static_cast<size_t>(path.row) >= petalTagArray.size()) return;
  if (!BaseUserConfigInfo::isAuthorizedWithRequireLoignID(0)) {
    hint("您还没有登录，请登录后再试试吧");
    return;
  }
  selectCounter(petalTagArray[static_cast<size_t>(path.row)]);
}

void PetalResultView::selectCounter(long tag) {
  const std::string me = BaseUserConfigInfo::getUserUID();
  switch (tag) {
    case 1001:
      openGuarded(Guarded::Activity);
      break;
    case 1004:
      openGuarded(Guarded::Subscriptions);
      break;
    case 1005:
      openGuarded(Guarded::Notes);
      break;
    case 1002:
      if (petalInfo && petalInfo->uid == me && !parentController.expired()) {
        WebAppPageRequest page;
        page.link = ServiceHosts::userHost() + "/friend/readrank/rankList";
        page.title = " ";
        page.toolbarType = 1;
        push(ScreenMakers::make(page));
      }
      break;
    case 1003:
      if (dictText("uid") == me && !parentController.expired())
        push(ScreenMakers::make(FriendsRequest{.isSelectMode = false, .viewType = 1, .isFriendFollow = true}));
      break;
    default:
      break;
  }
}

void PetalResultView::openGuarded(Guarded what) {
  if (dictText("uid") == BaseUserConfigInfo::getUserUID()) return openScreen(what);
  // One check of each kind at a time; the subscriptions row waits for both of its own.
  if (what == Guarded::Subscriptions && (busy_.subscribeFriend || busy_.subscribeRight)) return;
  if (what != Guarded::Subscriptions && busy_.friendCheck) return;
  const int64_t isFriend = dictNumber("isFriend");
  if (isFriend != -1) return friendKnown(what, isFriend == 1);
  bool& flag = what == Guarded::Subscriptions ? busy_.subscribeFriend : busy_.friendCheck;
  flag = true;
  // The check keeps the pop-up alive until it answers.
  auto me = std::static_pointer_cast<PetalResultView>(sharedView());
  const std::string uid = dictText("uid");
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High),
      [uid] {
        const FriendCheck check = petalFriendCheck();
        return check && check(uid);
      },
      [me, what](bool answer) {
        (what == Guarded::Subscriptions ? me->busy_.subscribeFriend : me->busy_.friendCheck) = false;
        me->friendKnown(what, answer);
      });
}

void PetalResultView::friendKnown(Guarded what, bool isFriend) {
  if (!isFriend) return hint("成为对方好友才可以看");
  if (what == Guarded::Notes) return openScreen(what);
  const int64_t right = dictNumber(what == Guarded::Subscriptions ? "right" : "rightActivity");
  if (right != -1) return rightKnown(what, (right & 8) == 0);
  bool& flag = what == Guarded::Subscriptions ? busy_.subscribeRight : busy_.activityRight;
  if (flag) return;
  flag = true;
  auto me = std::static_pointer_cast<PetalResultView>(sharedView());
  const std::string uid = dictText("uid");
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High),
      [uid, what]() -> int64_t {
        return what == Guarded::Subscriptions ? UserApi::getSubscribeRightWithUId(uid)
                                              : UserApi::getActivityRightWithUId(uid);
      },
      [me, what](int64_t status) {
        (what == Guarded::Subscriptions ? me->busy_.subscribeRight : me->busy_.activityRight) = false;
        me->rightKnown(what, status != 0);
      });
}

void PetalResultView::rightKnown(Guarded what, bool open) {
  if (!open) return hint("对方暂未开放哦");
  openScreen(what);
}

void PetalResultView::openScreen(Guarded what) {
  if (parentController.expired()) return;
  switch (what) {
    case Guarded::Activity:
      push(ScreenMakers::make(PersonalActivityRequest{dictText("uid"), dictNumber("sex"), "", {}}));
      break;
    case Guarded::Subscriptions: {
      const std::string name = dictText("name");
      push(ScreenMakers::make(UserSubscribedResRequest{name.empty() ? "ta" : name, dictText("uid")}));
      break;
    }
    case Guarded::Notes: {
      const std::string name = petalInfo ? petalInfo->userName : "";
      push(ScreenMakers::make(ShareNoteListRequest::person(petalInfo ? petalInfo->uid : "", name, name)));
      break;
    }
  }
}

void PetalResultView::push(const std::shared_ptr<UIViewController>& screen) {
  auto controller = parentController.lock();
  if (!controller || !screen) return;
  UINavigationController* nav = controller->navigationController();
  if (!nav) return;
  screen->setHidesBottomBarWhenPushed(true);
  nav->pushViewController(screen, true);
}

void PetalResultView::explain() {
  if (auto owner = delegate.lock()) return owner->pushToWebVC();
  if (!canSelectRow || parentController.expired()) return;
  WebAppPageRequest page;
  page.link = ServiceHosts::userHost() + "/html/intro/flower/summer3.html";
  page.title = "说明";
  page.toolbarType = 1;
  page.webscaleEnabled = true;
  push(ScreenMakers::make(page));
}

void PetalResultView::hint(const std::string& text) {
  lastHint_ = text;
  if (!messages_) {
    messages_ = MessageView::create(bounds());
    addSubview(messages_);
  }
  bringSubviewToFront(messages_.get());
  messages_->displayMessage(text);
}

std::string PetalResultView::dictText(const char* key) const {
  if (!userInfo.is_object() || !userInfo.contains(key)) return "";
  return DictionaryValues::text(userInfo, key);
}

int64_t PetalResultView::dictNumber(const char* key) const {
  if (!userInfo.is_object() || !userInfo.contains(key) || userInfo[key].is_null()) return -1;
  return DictionaryValues::integer(userInfo, key);
}
