/*
 * Runs the list of shared resources for the signed-in user. `viewDidLoad` builds the table,
 * registers the cell factory, listens for a change of user and asks for the first page.
 * `getShareData` supplies the inherited paging code with the row list and a way to request a page,
 * and the table callbacks then read from `rows_`. Taps either open the resource of a row or,
 * through the cell delegate, push the sharer's subscriptions.
 */
#include "app/friendcircle/screens/ShareDataViewController.h"

#include "app/focus/data/FocusAPI.h"
#include "app/focus/data/records/ShareDataInfo.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/friends/data/records/FriendsRequest.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "app/subscriptions/data/records/UserScreenRequests.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/kits/analytics/MobClick.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UINavigationController.h"

void ShareDataViewController::viewDidLoad() {
  FocusFeedScreen::viewDidLoad();
  // Creates `table_` and, unless `hideTopbar` is set, `bar_`, so it has to come before both are
  // used below.
  buildFeedViews(kTitle, !hideTopbar);
  table_->tableView().setSeparatorColor(UIColor::colorWithRGB255(217, 217, 217));
  // `cellForRowAtIndexPath` dequeues with this identifier and casts the result to
  // ShareDataTableViewCell, so the factory must produce that type and be registered before the
  // table asks for rows.
  table_->tableView().registerCellFactory(kCell, [](const std::string& identifier) {
    return std::static_pointer_cast<UITableViewCell>(ShareDataTableViewCell::create(identifier));
  });
  if (bar_) {
    // The friends list in the mode whose rows open a friend's subscriptions.
    auto friends = UIButton::buttonWithType(UIButtonTypeCustom);
    const double W = view()->bounds().size.width, T = bar_->frame().size.height;
    // Flush with the right edge. In a bar 64 high the button sits 20 points lower than in a
    // shorter one, which leaves room for the status bar.
    friends->setFrame(CGRectMake(W - 45, T == 64 ? 29 : 9, 45, 25));
    friends->setImage(UIImage::imageNamed("groupChat_detail.png"), UIControlStateNormal);
    // The button ends up inside this screen's bar, so its handler holds the screen weakly to avoid
    // a circle of ownership.
    std::weak_ptr<ShareDataViewController> weak = std::static_pointer_cast<ShareDataViewController>(sharedController());
    friends->addTarget([weak](UIControl&, UIEvent*) {
      auto screen = weak.lock();
      if (!screen) return;
      // Inside the handler this name is the request and hides the button of the same name outside.
      FriendsRequest friends;
      friends.nextActionType = 1;
      friends.viewType = 1;
      friends.isSelectMode = false;
      if (UINavigationController* nav = screen->navigationController())
        nav->pushViewController(ScreenMakers::make(friends), true);
    }, UIControlEventTouchUpInside);
    bar_->addSubview(friends);
  }
  // The handler is given the screen as an argument and captures nothing, so the registration adds
  // no hidden strong reference through the closure.
  NSNotificationCenter::defaultCenter().addObserver(
      std::static_pointer_cast<ShareDataViewController>(sharedController()), "UserDidChanged", nullptr,
      [](ShareDataViewController& screen, const NSNotification&) { screen.userDidChanged(); });
  MobClick::event("getIntoSharedResource");
  // Comes last, when the table and the observer are in place to deal with the answer.
  getShareData(true);
}

void ShareDataViewController::getShareData(bool refresh) {
  // Read once per call and copied into the page request, so that request keeps asking for the user
  // who was signed in when the fetch began.
  const std::string uid = BaseUserConfigInfo::getUserUID();
  fetchFeedRows(&ShareDataViewController::rows_, refresh,
                [uid](int64_t page) { return FocusAPI::getFocusShareData(uid, page); });
}

void ShareDataViewController::userDidChanged() {
  // The old user's rows must not remain under the new one, so the list is passed along with a
  // reload that starts from a refresh and reads the new user id.
  restartFeedForUser(rows_, [this] { getShareData(true); });
}

std::shared_ptr<UITableViewCell> ShareDataViewController::cellForRowAtIndexPath(UITableView& table, const NSIndexPath& path) {
  auto cell = std::static_pointer_cast<ShareDataTableViewCell>(table.dequeueReusableCellWithIdentifier(kCell, path));
  // The cast goes through the concrete class because the controller base and the delegate
  // interface are unrelated types; only ShareDataViewController inherits from both.
  cell->setDelegate(std::static_pointer_cast<ShareDataTableViewCellDelegate>(
      std::static_pointer_cast<ShareDataViewController>(sharedController())));
  // An index outside the list yields a cell without a record instead of reading past the end.
  if (path.row >= 0 && path.row < static_cast<int64_t>(rows_.size()))
    cell->setShareDataInfo(rows_[static_cast<size_t>(path.row)]);
  return cell;
}

void ShareDataViewController::didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& path) {
  // Done before the range check, so the highlight clears even when the row no longer exists.
  table.deselectRowAtIndexPath(path, false);
  if (path.row < 0 || path.row >= static_cast<int64_t>(rows_.size())) return;
  openShareData(*rows_[static_cast<size_t>(path.row)]);
}

void ShareDataViewController::openUserInfoInShareDataTableViewCell(const Info& info) {
  if (info) openUserInfoOfShareData(*info);
}

void ShareDataViewController::openUserResInShareDataTableViewCell(const Info& info) {
  if (!info) return;
  // Without a navigation controller there is nowhere to push, and the tap is ignored.
  UINavigationController* nav = navigationController();
  if (!nav) return;
  UserSubscribedResRequest request;
  request.showUserName = info->userName;
  request.showUserUID = info->userId;
  nav->pushViewController(ScreenMakers::make(request), true);
}
