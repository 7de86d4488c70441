/*
 * Lists the share accounts that can be posted to, and sends an entry to those switched on.
 * getAllWeiboInstances() opens the way, getAllAuthValidWeiboInstances() fills listed_, and the
 * table rows, the switches and sentWeibo() all find their platform by its position there. Sending
 * turns the owner's submit button off; the clients' delegate callbacks meet in postFinished(),
 * which turns it on again when no platform is left waiting. The object serves as delegate through
 * shared_from_this(), so a shared_ptr must hold it.
 */
#include "app/contest/screens/ContestShareTo.h"

#include "app/contest/screens/ContestLabels.h"
#include "app/forwarding/data/records/ShareBindingRequest.h"
#include "app/forwarding/screens/share/ShareEnableStates.h"
#include "app/forwarding/screens/share/weiboCommom.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/ConfigUtil.h"
#include "app/widgets/CustomCellBackgroundView.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/UINavigationViewController.h"
#include "platform/core/Format.h"
#include "platform/core/Strings.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISwitch.h"
#include "platform/ui/UIViewController.h"

namespace {

constexpr const char* kShareBuiltInStoreLink = "http://downloads.client.test/app/store";

}  // namespace

void ContestShareTo::createShareToMicroBlog(UIView& parent, CGFloat top, CGFloat width) {
  if (shareLabel_) return;
  // The label ends where the list begins: with `top` at 100 it spans 140 to 155, and the table
  // starts at 155. A `width` of 320 gives a table 306 wide, with 7 on either side.
  shareLabel_ = ContestLabels::label(CGRectMake(10, top + 40, 65, 15), kShareToTitle, 14, UIColor::blackColor());
  parent.addSubview(shareLabel_);
  createTableView(parent, top, width);
}

void ContestShareTo::createTableView(UIView& parent, CGFloat top, CGFloat width) {
  // Has its own guard because it can also be called directly, without the title.
  if (shareTable_) return;
  shareTable_ = std::make_shared<UITableView>(CGRectMake(7, top + 55, width - 14, 300), UITableViewStyleGrouped);
  shareTable_->setTag(kShareTableTag);
  shareTable_->setBackgroundColor(UIColor::clearColor());
  // A grouped table can bring a background view that would hide the clear colour.
  shareTable_->setBackgroundView(nullptr);
  shareTable_->setSeparatorStyle(UITableViewCellSeparatorStyleNone);
  shareTable_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  shareTable_->setDataSource(std::static_pointer_cast<UITableViewDataSource>(shared_from_this()));
  shareTable_->setDelegate(std::static_pointer_cast<UITableViewDelegate>(shared_from_this()));
  parent.addSubview(shareTable_);
}

bool ContestShareTo::enableShareStateForWeibo(int weiboType) {
  return ShareEnableStates::enableShareStateForWeibo(weiboType);
}

void ContestShareTo::saveEnableShareState(bool on, int weiboType) {
  ShareEnableStates::saveEnableShareState(on, weiboType);
}

void ContestShareTo::setTableViewEnable(bool enabled) {
  if (shareTable_) shareTable_->setUserInteractionEnabled(enabled);
}

// Only sets a flag; the clients themselves are read at the next listing, and before this call that
// listing comes out empty.
void ContestShareTo::getAllWeiboInstances() { clientsTaken_ = true; }

void ContestShareTo::getAllAuthValidWeiboInstances() {
  // Built from nothing each time, so an account whose authorisation has lapsed leaves the list.
  listed_.clear();
  std::vector<int> expired;
  if (clientsTaken_) {
    const auto& clients = weiboCommom::getAllWeiboInstances();
    // Sorts one account: a valid one is listed, a logged-in one with a lapsed authorisation goes
    // to the alert, and one that is neither is passed over in silence. The calls below fix the row
    // order as Sina, Tencent, RenRen, with no gaps for those left out.
    const auto consider = [&](int kind, bool valid, bool loggedIn, bool expiredLogin) {
      if (valid) listed_.push_back(kind);
      else if (loggedIn && expiredLogin) expired.push_back(kind);
    };
    if (const auto& c = clients.sinaWeibo)
      consider(weiboCommom::kSina, c->isAuthValid(), c->isLoggedIn(), c->isAuthorizeExpired());
    if (const auto& c = clients.tencentWeibo)
      consider(weiboCommom::kTencent, c->isAuthValid(), c->isLoggedIn(), c->isAuthorizeExpired());
    if (const auto& c = clients.renRenWeibo)
      consider(weiboCommom::kRenRen, c->isAuthValid(), c->isLoggedIn(), c->isAuthorizeExpired());
  }
  if (!expired.empty()) {
    // Several lapsed accounts share one alert, which is kept so that its answer can be told from
    // another's.
    expiredAlert_ = UIAlertView::create(kExpiredTitle,
                                        stringWithFormat(kExpiredFormat, ShareEnableStates::expiredNames(expired)),
                                        std::static_pointer_cast<UIAlertViewDelegate>(shared_from_this()), "稍后", {"授权"});
    expiredAlert_->show();
  }
  if (host_.listed) host_.listed(listed_.size());
  // Comes after listed_ is complete, since the row count and the cells are taken from it.
  if (shareTable_) shareTable_->reloadData();
}

void ContestShareTo::clickedButtonAtIndex(UIAlertView& alert, long buttonIndex) {
  if (&alert != expiredAlert_.get()) return;
  // Keeps the alert alive past the reset, as its button index is still compared below.
  auto keep = expiredAlert_;
  expiredAlert_.reset();
  // "授权" leads to the binding screen, where the accounts are authorised again.
  if (buttonIndex == alert.firstOtherButtonIndex()) showShareViewController();
}

void ContestShareTo::showShareViewController() {
  UIViewController* holder = host_.holder ? host_.holder() : nullptr;
  if (!holder) return;
  auto stack = UINavigationViewController::withRootViewController(ScreenMakers::make(ShareBindingRequest{}));
  stack->setNavigationBarHidden(true, false);
  holder->presentViewController(stack, true);
}

int64_t ContestShareTo::numberOfRowsInSection(UITableView&, int64_t section) {
  // Section 0 holds the accounts and may be empty; section 1 is the single binding row, there even
  // with no account listed.
  return section == 0 ? static_cast<int64_t>(listed_.size()) : 1;
}

std::shared_ptr<UITableViewCell> ContestShareTo::cellForRowAtIndexPath(UITableView& table,
                                                                         const NSIndexPath& indexPath) {
  if (indexPath.section == 1) {
    auto cell = table.dequeueReusableCellWithIdentifier(kBindCellId);
    if (!cell) cell = std::make_shared<UITableViewCell>(UITableViewCellStyleDefault, kBindCellId);
    cell->textLabel()->setText(kBindRowTitle);
    cell->textLabel()->setTextAlignment(NSTextAlignmentCenter);
    cell->textLabel()->setFont(getDefaultFontWithSize(15));
    cell->textLabel()->setHighlightedTextColor(UIColor::grayColor());
    cell->setBackgroundColor(UIColor::whiteColor());
    cell->setSelectionStyle(UITableViewCellSelectionStyleNone);
    auto background = std::make_shared<UIView>(cell->bounds());
    background->setBackgroundColor(UIColor::whiteColor());
    background->layer().setBorderWidth(1);
    background->layer().setBorderColor(UIColor::colorWithRGB255(178, 178, 178));
    cell->setBackgroundView(background);
    return cell;
  }
  auto cell = std::dynamic_pointer_cast<SentWeiboViewCell>(table.dequeueReusableCellWithIdentifier(kShareCellId));
  if (!cell) cell = std::make_shared<SentWeiboViewCell>(UITableViewCellStyleSubtitle, kShareCellId);
  // Set on reused cells as well, which still carry another row's path; switchStateChanged() turns
  // the path it is given back into a platform.
  cell->setIndexPath(indexPath);
  cell->setDelegate(std::static_pointer_cast<SentWeiboViewCellDelegate>(shared_from_this()));
  cell->setBackgroundColor(UIColor::clearColor());
  cell->setSelectionStyle(UITableViewCellSelectionStyleNone);
  cell->selectedButton().setHidden(true);
  const size_t row = static_cast<size_t>(indexPath.row);
  // A row beyond the current list gets a cell without account details instead of an out-of-range
  // read.
  if (row >= listed_.size()) return cell;
  const int kind = listed_[row];
  const auto& clients = weiboCommom::getAllWeiboInstances();
  std::string account;
  if (kind == weiboCommom::kSina) {
    // The user ID stands in when no screen name is known.
    account = clients.sinaWeibo->screenName.empty() ? clients.sinaWeibo->userID : clients.sinaWeibo->screenName;
  } else if (kind == weiboCommom::kTencent) {
    account = clients.tencentWeibo->userID;
  } else {
    account = clients.renRenWeibo->userID;
  }
  cell->textLabel()->setText(ShareEnableStates::platformName(kind));
  cell->detailTextLabel()->setText(stringWithFormat(kAccountFormat, account));
  const bool on = enableShareStateForWeibo(kind);
  cell->switcher().setOn(on, false);
  if (on) {
    cell->selectedButton().setTag(SentWeiboViewCell::kCheckedTag);
    cell->selectedButton().setImage(UIImage::imageNamed(SentWeiboViewCell::kCheckedImageName), UIControlStateNormal);
  }
  const size_t count = listed_.size();
  // The position tells the background where the row sits: a lone row is 3, and in a list of three
  // the rows are 0, 1 and 2. A list of two has only 0 and 2.
  const int32_t position = count == 1 ? 3 : row == 0 ? 0 : row + 1 == count ? 2 : 1;
  auto background = CustomCellBackgroundView::initWithCellPosition(position);
  background->setFillColor(UIColor::whiteColor());
  background->setCornerRadius(0);
  background->setOffsetX(0);
  background->setBorderColor(UIColor::colorWithRGB255(164, 164, 164));
  cell->setBackgroundView(background);
  return cell;
}

void ContestShareTo::didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) {
  table.deselectRowAtIndexPath(indexPath, true);
  if (indexPath.section == 1) showShareViewController();
}

void ContestShareTo::switchStateChanged(bool on, const NSIndexPath& indexPath) {
  if (indexPath.section != 0 || indexPath.row < 0 || static_cast<size_t>(indexPath.row) >= listed_.size()) return;
  // Saved under the platform's number, not the row, so the choice still fits when the list changes
  // its order or length.
  saveEnableShareState(on, listed_[static_cast<size_t>(indexPath.row)]);
}

std::string ContestShareTo::postTextFor(const std::string& entryText) {
  const std::string text =
      entryText.empty() ? stringWithFormat(kDefaultPostFormat, ConfigUtil::appClientName()) : entryText;
  // The limit counts UTF-16 units, so a character outside the basic plane, such as most emoji,
  // uses two. The default text is cut by the same rule.
  return Strings::prefixUtf16(text, ShareEnableStates::kMaxPostLength);
}

void ContestShareTo::sentWeibo(const std::string& entryText, const std::string& imageUrl) {
  const std::string text = postTextFor(entryText);
  const auto& clients = weiboCommom::getAllWeiboInstances();
  auto me = shared_from_this();
  bool any = false;
  for (size_t row = 0; row < listed_.size(); ++row) {
    const int kind = listed_[row];
    // The saved state is the starting point; a cell the table can supply overrides it with what
    // its switch shows. With no mounted table, the saved state alone decides.
    bool on = enableShareStateForWeibo(kind);
    if (shareTable_) {
      auto* cell = dynamic_cast<SentWeiboViewCell*>(
          shareTable_->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(static_cast<int64_t>(row), 0)));
      if (cell) on = cell->switcher().isOn();
    }
    if (!on) {
      // Marked done so that postFinished() does not hold the submit button for a platform that
      // gets no post.
      postDone_[static_cast<size_t>(kind)] = true;
      continue;
    }
    any = true;
    // The button goes off and the platform is marked as posting before the client is called, so
    // even a report arriving during that call finds the state in place.
    submitEnabled(false);
    posting_[static_cast<size_t>(kind)] = true;
    if (kind == weiboCommom::kSina) {
      clients.sinaWeibo->setDelegate(std::static_pointer_cast<SinaWeiboDelegate>(me));
      if (!imageUrl.empty()) clients.sinaWeibo->postStatus(text, imageUrl);
      else clients.sinaWeibo->postStatus(text);
    } else if (kind == weiboCommom::kTencent) {
      clients.tencentWeibo->setDelegate(std::static_pointer_cast<TencentWeiboDelegate>(me));
      // For Tencent the picture's address is worked into the text, while the other two clients
      // take it as an argument of its own.
      clients.tencentWeibo->postStatus(imageUrl.empty()
                                           ? text
                                           : ShareEnableStates::tencentTextWithAddress(text, imageUrl));
    } else if (kind == weiboCommom::kRenRen) {
      std::string store = ConfigUtil::StringWithKey("appItunesURL", ConfigUtil::kAppAboutKey);
      // The configured store address comes first; the built-in one serves only when that setting
      // is empty.
      if (store.empty()) store = kShareBuiltInStoreLink;
      clients.renRenWeibo->setDelegate(std::static_pointer_cast<RenRenWeiboDelegate>(me));
      clients.renRenWeibo->postStatusMessage(
          text, ConfigUtil::appClientName(), "davir", " " + store,
          imageUrl.empty() ? std::nullopt : std::optional<std::string>(imageUrl));
    }
  }
  // With an empty list or every switch off, no client will report back, so the button is released
  // here.
  if (!any) submitEnabled(true);
}

// A platform is waiting while its posting_ flag is set and its postDone_ flag is not. With Sina
// and Tencent both waiting, the first report stops in the loop and the second enables the button.
// Platform numbers index both arrays directly, so they must stay below 4.
void ContestShareTo::postFinished(int weiboType) {
  postDone_[static_cast<size_t>(weiboType)] = true;
  for (size_t kind = 0; kind < posting_.size(); ++kind)
    if (posting_[kind] && !postDone_[kind]) return;
  submitEnabled(true);
}

// The error is not looked at: a failed post ends the wait just as a successful one does.
void ContestShareTo::sinaweiboDidFinishedPostStatus(SinaWeibo&, const std::optional<ShareError>&) {
  postFinished(weiboCommom::kSina);
}

// A refused token ends the platform's post too, or the button would wait for a
// report that never comes.
void ContestShareTo::sinaweiboAccessTokenInvalidOrExpired(SinaWeibo&, const ShareError&) {
  // The check leaves the submit button alone when nothing has been posted to this platform from
  // here, since a refused token need not come from a post.
  if (posting_[weiboCommom::kSina]) postFinished(weiboCommom::kSina);
}

void ContestShareTo::tencentweiboDidFinishedPostStatus(TencentWeibo&, const std::optional<ShareError>&) {
  postFinished(weiboCommom::kTencent);
}

void ContestShareTo::renrenweiboDidFinishedPostStatus(RenRenWeibo&, const std::optional<ShareError>&) {
  postFinished(weiboCommom::kRenRen);
}

void ContestShareTo::renrenweiboAccessTokenInvalidOrExpired(RenRenWeibo&, const ShareError&) {
  // Guarded as for Sina, so that a refusal without a post does not touch the button.
  if (posting_[weiboCommom::kRenRen]) postFinished(weiboCommom::kRenRen);
}
