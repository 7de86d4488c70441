/*
 * Shows a user's special topics as a paged list with pull-to-refresh, and opens a topic's web page
 * when its row is chosen. The screen is created with a name and two ids, builds its widgets once
 * in viewDidLoad and then asks for page 1. A request takes its page number from the paged list,
 * fetches on a background queue and comes back to pageArrived, which alone decides which of the
 * empty label, reload placeholder, pull gestures and end footer apply. Rows read the same paged
 * list and report button taps through a weak delegate. A search overlay, built on first use,
 * shares the screen's topic opening and delegate operations.
 */
#include "app/subscriptions/screens/mine/UserCreatedSpecialTopicViewController.h"

#include <utility>

#include "app/foundation/BaseApi.h"
#include "app/foundation/state/BaseAppConfigInfo.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/foundation/Device.h"
#include "app/foundation/state/VeldoUserConfigInfo.h"
#include "app/subscriptions/data/SubscribeApi.h"
#include "app/subscriptions/screens/mine/SearchUserCreatedSpecialTopicView.h"
#include "app/subscriptions/data/records/SpecialTopicInfo.h"
#include "app/webapp/data/records/WebAppPageRequest.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/LoadView.h"
#include "app/widgets/MessageView.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "app/subscriptions/data/records/UserScreenRequests.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Format.h"
#include "platform/core/MainQueueReply.h"
#include "platform/kits/UIImageViewWebImage.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"

namespace {

constexpr CGFloat kTopicBarHeight = 64;
constexpr const char* kTopicBackImage = "goback_button_background.png";
constexpr const char* kTopicDefaultLogo = "res_default_logo.png";

// One physical pixel expressed in points: on a screen of scale 2 it gives 0.5, on scale 3 a third
// of a point.
CGFloat topicHairline() { return 1 / UIScreen::mainScreen().scale(); }

}  // namespace

// --- the row -------------------------------------------------------------------------------

UserCreatedSpecialTopicCell::UserCreatedSpecialTopicCell(const std::string& reuseIdentifier)
    : UITableViewCell(UITableViewCellStyleDefault, reuseIdentifier) {
  setSelectionStyle(UITableViewCellSelectionStyleNone);
  // This frame only gives the cover its size; layoutSubviews centres it once the row height is
  // known.
  logo_ = std::make_shared<UIImageView>(CGRectMake(15, 0, 45, 45));
  logo_->setContentMode(UIViewContentModeScaleAspectFill);
  logo_->setClipsToBounds(true);
  logo_->layer().setCornerRadius(5);
  logo_->layer().setBorderWidth(topicHairline());
  logo_->layer().setBorderColor(UIColor::colorWithRGB255(235, 236, 238));
  logo_->setAutoresizingMask(UIViewAutoresizingFlexibleTopMargin | UIViewAutoresizingFlexibleBottomMargin);
  contentView().addSubview(logo_);

  title_ = std::make_shared<UILabel>(CGRectZero);
  title_->setFont(getDefaultFontWithSize(15));
  title_->setTextColor(UIColor::colorWithRGB255(51, 51, 51));
  title_->setBackgroundColor(UIColor::clearColor());
  contentView().addSubview(title_);

  detail_ = std::make_shared<UILabel>(CGRectZero);
  detail_->setFont(getDefaultFontWithSize(14));
  detail_->setTextColor(UIColor::colorWithRGB255(153, 153, 153));
  detail_->setBackgroundColor(UIColor::clearColor());
  detail_->setLineBreakMode(NSLineBreakByTruncatingMiddle);
  contentView().addSubview(detail_);

  // Both buttons start hidden because no topic is bound yet; setSpecialTopicInfo decides which one
  // appears. The handler holds the cell as a raw pointer, so it must not outlive the cell, which
  // keeps the buttons in its own fields.
  auto button = [this](const char* image, void (UserCreatedSpecialTopicCell::*action)()) {
    auto b = UIButton::buttonWithType(UIButtonTypeCustom);
    b->setImage(UIImage::imageNamed(image), UIControlStateNormal);
    b->setHidden(true);
    b->addTarget([this, action](UIControl&, UIEvent*) { (this->*action)(); }, UIControlEventTouchUpInside, this);
    contentView().addSubview(b);
    return b;
  };
  add_ = button(kAddImage, &UserCreatedSpecialTopicCell::tappedAdd);
  done_ = button(kDoneImage, &UserCreatedSpecialTopicCell::tappedDone);
}

std::string UserCreatedSpecialTopicCell::detailText(const SpecialTopicInfo& topic) {
  return stringWithFormat("订阅:%ld    %@", topic.subCount,
                          BaseApi::getTimeRecnetTimeForm(Json(std::to_string(topic.createTime))));
}

// Binds a topic to a cell that may have shown another one. A repeated `Id` returns early, so a
// button swapped by a tap stays swapped when the table binds the same topic again. It also means
// that new values under an unchanged `Id` are not drawn.
void UserCreatedSpecialTopicCell::setSpecialTopicInfo(const std::shared_ptr<SpecialTopicInfo>& topic) {
  if (!topic || (topic_ && topic_->Id == topic->Id)) return;
  topic_ = topic;
  // The default picture goes in first so that a reused cell does not keep the previous topic's
  // cover; with an empty cover address it simply stays.
  logo_->setImage(UIImage::imageNamed(kTopicDefaultLogo));
  if (!topic->cover.empty()) setImageWithURL(*logo_, topic->cover, UIImage::imageNamed(kTopicDefaultLogo));
  title_->setText(topic->name);
  detail_->setText(detailText(*topic));
  // The flag is read here and in layoutSubviews, so setAddButtonHidden has to be called before the
  // topic is bound; setting the flag alone redraws nothing.
  if (addButtonHidden_) {
    add_->setHidden(true);
    done_->setHidden(true);
  } else {
    // The two tests are independent: a status that is neither of the two constants hides both
    // buttons, so at most one is visible.
    add_->setHidden(topic->orderStatus != SpecialTopicInfo::kNotSubscribed);
    done_->setHidden(topic->orderStatus != SpecialTopicInfo::kSubscribed);
  }
  // The text width depends on whether buttons are allowed, so the frames are computed again after
  // binding.
  setNeedsLayout();
}

// Centres the 45-point cover and, beside it, the two text lines with a 1-point gap between them.
// With a height of 75 and line heights of 18 and 17, the cover starts at 15, the title at 15 + (45
// - 18 - 17 - 1) / 2 = 19.5 and the detail at 38.5.
void UserCreatedSpecialTopicCell::layoutSubviews() {
  UITableViewCell::layoutSubviews();
  const CGSize size = contentView().bounds().size;
  const CGFloat w = size.width;
  const CGFloat h = size.height;
  const CGFloat l15 = title_->font()->lineHeight();
  const CGFloat l14 = detail_->font()->lineHeight();
  const CGFloat y = (h - 45) / 2 + (45 - l15 - l14 - 1) / 2;
  // The text starts at 70. For a width of 375 it is 290 wide without buttons and ends at 360,
  // leaving a 15-point margin; with buttons it is 235 wide and ends at 305, 5 points before the
  // button at 310.
  const CGFloat textWidth = addButtonHidden_ ? w - 85 : w - 140;
  logo_->setFrame(CGRectMake(15, (h - 45) / 2, 45, 45));
  title_->setFrame(CGRectMake(70, y, textWidth, l15));
  detail_->setFrame(CGRectMake(70, y + l15 + 1, textWidth, l14));
  if (!addButtonHidden_) {
    // Both buttons take the same frame because they replace each other in place; the 60 by 55 area
    // gives a touch target larger than the cover.
    add_->setFrame(CGRectMake(w - 65, (h - 55) / 2, 60, 55));
    done_->setFrame(CGRectMake(w - 65, (h - 55) / 2, 60, 55));
  }
}

// The buttons swap only after the delegate has answered true. A delegate that is gone, or one that
// keeps the default operation returning false, leaves the row as it was. The topic object itself
// is not changed here.
void UserCreatedSpecialTopicCell::tappedAdd() {
  auto delegate = delegate_.lock();
  if (!delegate || !delegate->didTriggerAddToEventInCellWithInfo(topic_)) return;
  add_->setHidden(true);
  done_->setHidden(false);
}

// Mirror of tappedAdd: the add button returns only when the delegate accepts the cancellation.
void UserCreatedSpecialTopicCell::tappedDone() {
  auto delegate = delegate_.lock();
  if (!delegate || !delegate->didTriggerCancelEventInCellWithInfo(topic_)) return;
  done_->setHidden(true);
  add_->setHidden(false);
}

// --- the screen ------------------------------------------------------------------------------

std::shared_ptr<UserCreatedSpecialTopicViewController> UserCreatedSpecialTopicViewController::create(
    const std::string& showUserName, const std::string& showUserUID, const std::string& showUserPUID) {
  // The ids must be in place before the view loads, since viewDidLoad builds the title from the
  // name and starts the first request. The screen has to be owned by a shared pointer because
  // self() hands out shared and weak references to it.
  auto screen = std::make_shared<UserCreatedSpecialTopicViewController>();
  screen->showUserName_ = showUserName;
  screen->showUserUID_ = showUserUID;
  screen->showUserPUID_ = showUserPUID;
  return screen;
}

void UserCreatedSpecialTopicViewController::install() {
  // Ties the request type to this screen, so code that holds only a UserCreatedSpecialTopicRequest
  // can have the screen made. The registration has to precede such a request.
  ScreenMakers::registerRequest<UserCreatedSpecialTopicRequest>(
      [](const UserCreatedSpecialTopicRequest& request) -> std::shared_ptr<UIViewController> {
        // A request read with faults names nobody: the list stays empty.
        return create(request.showUserName, request.faults.empty() ? request.showUserUID : std::string(),
                      request.showUserPUID);
      });
}

std::shared_ptr<UserCreatedSpecialTopicViewController> UserCreatedSpecialTopicViewController::self() {
  return std::static_pointer_cast<UserCreatedSpecialTopicViewController>(sharedController());
}

// Either id is enough to match. The puid counts only when it is not empty and a platform user
// exists, so a screen created with the default empty puid is judged by the uid alone.
bool UserCreatedSpecialTopicViewController::isOwnList(const std::string& puid, const std::string& uid) {
  const auto coursePlatformUid = VeldoUserConfigInfo::getUserUID();
  return (coursePlatformUid && !puid.empty() && puid == *coursePlatformUid) || uid == BaseUserConfigInfo::getUserUID();
}

bool UserCreatedSpecialTopicViewController::isOwnList() const { return isOwnList(showUserPUID_, showUserUID_); }

// Builds every widget before the first request, because pageArrived uses them without null checks.
// The order of addSubview calls is also the stacking order: the reload placeholder is added last
// and so lies above the table.
void UserCreatedSpecialTopicViewController::viewDidLoad() {
  if (auto* nav = navigationController()) nav->setNavigationBarHidden(true);
  UIView& root = *view();
  root.setBackgroundColor(UIColor::whiteColor());
  const CGRect bounds = root.bounds();
  const CGFloat w = bounds.size.width;
  const CGFloat h = bounds.size.height;
  // The button handlers capture this weak reference; a strong one would form a cycle, since the
  // screen owns the buttons and the buttons own their handlers.
  std::weak_ptr<UserCreatedSpecialTopicViewController> weak = self();

  toolbar_ = std::make_shared<ToolbarWithTitle>(CGRectMake(0, 0, w, kTopicBarHeight));
  toolbar_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  toolbar_->setBackgroundColor(UIColor::colorWithRGB255(247, 247, 247));
  toolbar_->setFontColor(UIColor::blackColor());
  toolbar_->setTitle(showUserName_.empty() ? std::string(kTitle) : showUserName_ + kTitle);
  backBtn_ = UIButton::buttonWithType(UIButtonTypeCustom);
  backBtn_->setFrame(CGRectMake(0, 29, 65, 25));
  backBtn_->setImage(UIImage::imageNamed(kTopicBackImage), UIControlStateNormal);
  // Equal and opposite insets move the image 15 points to the left without changing its size,
  // while the touch area keeps its 65-point width.
  backBtn_->setImageEdgeInsets(UIEdgeInsetsMake(0, -15, 0, 15));
  backBtn_->setAutoresizingMask(UIViewAutoresizingFlexibleRightMargin);
  backBtn_->addTarget(
      [weak](UIControl&, UIEvent*) {
        if (auto screen = weak.lock()) screen->goBack();
      },
      UIControlEventTouchUpInside, this);
  toolbar_->addSubview(backBtn_);
  root.addSubview(toolbar_);

  table_ = UIMyTableView::create(CGRectMake(0, kTopicBarHeight, w, h - kTopicBarHeight));
  table_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  table_->setBackgroundColor(UIColor::clearColor());
  UITableView& list = table_->tableView();
  list.setSeparatorInset(UIEdgeInsetsMake(0, 0, 0, 0));
  list.setSeparatorColor(UIColor::colorWithRGB255(204, 204, 204));
  list.setSectionHeaderHeight(0);
  list.setSectionFooterHeight(0);
  // An empty footer keeps a plain table from drawing separators for blank rows below the last
  // topic. pageArrived later swaps it for the end footer and back.
  list.setTableFooterView(std::make_shared<UIView>(CGRectZero));
  table_->setRefreshViewType(UIMyTableView::kBoth);
  table_->setShowRefreshTimeLable(true);
  table_->enablePullDownRefresh();
  table_->enablePullUpRefresh();
  table_->setDataSource(std::static_pointer_cast<UIMyTableViewDataSource>(self()));
  table_->setDelegate(std::static_pointer_cast<UIMyTableViewDelegate>(self()));
  root.addSubview(table_);

  spinner_ = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyleGray);
  spinner_->setFrame(CGRectMake((w - 20) / 2, (h - 20) / 2, 20, 20));
  spinner_->setHidesWhenStopped(true);
  root.addSubview(spinner_);

  messageView_ = MessageView::create(CGRectMake(0, 44, w, h - 44));
  // The message view covers most of the screen, so it starts transparent and lets touches pass to
  // the table beneath.
  messageView_->setAlpha(0);
  messageView_->setUserInteractionEnabled(false);
  root.addSubview(messageView_);

  const bool wide = Device::isIphone6OrLater();
  // Built once and kept aside; it is attached to the table only when pageArrived finds that the
  // last of several pages is listed.
  endFooter_ = std::make_shared<UIView>(CGRectMake(0, 0, w, 40));
  endFooter_->setBackgroundColor(UIColor::clearColor());
  auto endLabel = std::make_shared<UILabel>(CGRectMake(0, wide ? 2.5 : 4.5, w, 20));
  endLabel->setFont(getDefaultFontWithSize(wide ? 16 : 14));
  endLabel->setTextColor(UIColor::colorWithRGB255(171, 174, 178));
  endLabel->setTextAlignment(NSTextAlignmentCenter);
  endLabel->setBackgroundColor(UIColor::clearColor());
  endLabel->setText(kEndText);
  endFooter_->addSubview(endLabel);
  auto line = std::make_shared<UIView>(CGRectMake(0, 0, w, topicHairline()));
  line->setBackgroundColor(UIColor::colorWithRGB255(217, 217, 217));
  endFooter_->addSubview(line);

  emptyLabel_ = std::make_shared<UILabel>(CGRectMake(40, (h - 30) / 2, w - 80, 30));
  emptyLabel_->setFont(getDefaultFontWithSize(14));
  emptyLabel_->setTextColor(UIColor::colorWithRGB255(153, 153, 153));
  emptyLabel_->setTextAlignment(NSTextAlignmentCenter);
  emptyLabel_->setBackgroundColor(UIColor::clearColor());
  emptyLabel_->setText(showUserName_ + kEmptyText);
  emptyLabel_->setHidden(true);
  root.addSubview(emptyLabel_);

  // Fills the whole area under the toolbar, so a tap anywhere on it retries. It appears only when
  // a request fails with no topics loaded.
  reloadView_ = std::make_shared<LoadView>(CGRectMake(0, kTopicBarHeight, w, h - kTopicBarHeight));
  reloadView_->setBackgroundColor(UIColor::clearColor());
  reloadView_->noticeLabel().setText(kReloadText);
  reloadView_->setHidden(true);
  reloadView_->addTarget(
      [weak](UIControl&, UIEvent*) {
        if (auto screen = weak.lock()) screen->reloadFromPlaceholder();
      },
      UIControlEventTouchUpInside, this);
  root.addSubview(reloadView_);

  // The central spinner serves this first load and the placeholder's retry; the pull gestures do
  // not start it.
  spinner_->startAnimating();
  getSpecialTopicList();
}

void UserCreatedSpecialTopicViewController::viewWillAppear(bool animated) {
  UIViewController::viewWillAppear(animated);
  UIApplication::sharedApplication().setStatusBarStyle(UIStatusBarStyleDefault);
}

// Asks for page 1 or the next page. The paged list hands out no number while a page is loading,
// and then nothing is sent, so overlapping gestures cannot start two requests.
void UserCreatedSpecialTopicViewController::getSpecialTopicList(bool restart) {
  const std::optional<int64_t> asked = restart ? topics_.beginReload() : topics_.beginLoadMore();
  if (!asked) return;
  const int64_t page = *asked;
  // The ids are copied here so that the background work reads nothing from the screen. Without a
  // platform user the current id is sent as an empty string.
  const std::string puid = showUserPUID_;
  const std::string uid = showUserUID_;
  const std::string current = VeldoUserConfigInfo::getUserUID().value_or("");
  // The fetch runs on a background queue and the answer is handled on the main queue, where the
  // widgets may be touched. Both references to the screen are weak, so a pending request does not
  // keep a closed screen alive and its answer is dropped. The page number travels along so that
  // pageArrived knows which request it completes.
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High), std::weak_ptr<UserCreatedSpecialTopicViewController>(self()),
      [puid, uid, current, page] { return SubscribeApi::getUserCreatedZhuanTiListWithPUId(puid, uid, current, page); },
      [weak = std::weak_ptr<UserCreatedSpecialTopicViewController>(self()),
       page](std::optional<SpecialTopicListAnswer> answer) {
        if (auto screen = weak.lock()) screen->pageArrived(page, answer);
      });
}

void UserCreatedSpecialTopicViewController::pageArrived(int64_t page,
                                                        const std::optional<SpecialTopicListAnswer>& answer) {
  if (spinner_->isAnimating()) spinner_->stopAnimating();
  // A missing answer and an answer without a result are treated alike. Topics already loaded stay
  // listed; the message and the reload placeholder appear only when there are none.
  if (!answer || !answer->result) {
    topics_.finish(page, std::nullopt);
    if (topics_.empty()) {
      messageView_->displayMessageAtBottom(kFailedText);
      reloadView_->setHidden(false);
    }
    table_->loadDataFaild();
    table_->cancelPullDownRefresh();
    return;
  }
  // A first page starts the list over, so an end footer left by an earlier full load is removed.
  // The totals are taken from this page alone, and later pages are measured against them.
  if (page == 1) {
    table_->tableView().setTableFooterView(std::make_shared<UIView>(CGRectZero));
    total_ = answer->allCount;
    pageCount_ = answer->pageCount;
  }
  // Null entries are dropped, so they neither become rows nor count towards the total.
  decltype(topics_)::Page arrived;
  for (const auto& topic : answer->infoArray)
    if (topic) arrived.items.push_back(topic);
  // The total counts topics, not pages: a next page is asked for while fewer are listed.
  const size_t listed = (page == 1 ? 0 : topics_.items().size()) + arrived.items.size();
  // Turns a topic count into the page limit that the paged list expects. With a total of 45 and
  // pages of 20, page 1 lists 20 and sets the limit to 2, page 2 lists 40 and sets it to 3, and
  // page 3 lists 45 and leaves it at 3. The count must be taken before finish, while topics_ still
  // holds only the earlier pages.
  arrived.totalPages = static_cast<int64_t>(listed) < total_ ? page + 1 : page;
  topics_.finish(page, std::move(arrived));
  table_->loadDataSucceed();
  if (!topics_.empty()) {
    emptyLabel_->setHidden(true);
    table_->enablePullDownRefresh();
  } else {
    emptyLabel_->setHidden(false);
    table_->cancelPullDownRefresh();
  }
  // Pulling up stays enabled until the rows match the total. The end footer also needs more than
  // one page: a list that fits on a single page ends without it, and so does an empty one, which
  // shows the empty label instead.
  if (static_cast<int64_t>(topics_.items().size()) != total_) {
    table_->enablePullUpRefresh();
  } else {
    table_->cancelPullUpRefresh();
    if (!topics_.empty() && pageCount_ > 1) table_->tableView().setTableFooterView(endFooter_);
  }
}

// Loads the next page only while fewer topics are listed than the first page announced. With no
// rows there is nothing to continue from, so the table is told that the load failed and no request
// is sent.
void UserCreatedSpecialTopicViewController::DidPullUpTriggerRefreshInTableView(UITableView&) {
  if (topics_.empty()) {
    table_->loadDataFaild();
  } else if (static_cast<int64_t>(topics_.items().size()) < total_) {
    getSpecialTopicList(false);
  }
}

// Pulling down restarts at page 1 only if topics are already listed; after a failed first load the
// retry goes through reloadFromPlaceholder.
void UserCreatedSpecialTopicViewController::DidPullDownTriggerRefreshInTableView(UITableView&) {
  if (topics_.empty()) {
    table_->loadDataFaild();
    return;
  }
  getSpecialTopicList();
}

// The placeholder is hidden before the request starts; pageArrived stops the spinner and shows the
// placeholder again if the retry fails too.
void UserCreatedSpecialTopicViewController::reloadFromPlaceholder() {
  reloadView_->setHidden(true);
  spinner_->startAnimating();
  getSpecialTopicList();
}

void UserCreatedSpecialTopicViewController::goBack() {
  SubscribedRows::leave(*this);
}

int64_t UserCreatedSpecialTopicViewController::numberOfRowsInSection(UITableView&, int64_t) {
  return static_cast<int64_t>(topics_.items().size());
}

std::shared_ptr<UITableViewCell> UserCreatedSpecialTopicViewController::cellForRowAtIndexPath(UITableView& table,
                                                                                             const NSIndexPath& path) {
  // The cast gives null both when no cell is waiting for reuse and when the waiting cell has
  // another type; either way a new one is made.
  auto cell = std::dynamic_pointer_cast<UserCreatedSpecialTopicCell>(
      table.dequeueReusableCellWithIdentifier(UserCreatedSpecialTopicCell::kReuseIdentifier));
  if (!cell) {
    cell = std::make_shared<UserCreatedSpecialTopicCell>(UserCreatedSpecialTopicCell::kReuseIdentifier);
    // Set once per cell, as reuse does not clear it. The cell keeps it weakly, so rows do not hold
    // the screen alive.
    cell->setDelegate(std::static_pointer_cast<UserCreatedSpecialTopicDelegate>(self()));
  }
  // Has to come before the topic is bound, because binding reads the flag to choose the visible
  // button. One's own topics offer no subscription.
  if (isOwnList()) cell->setAddButtonHidden(true);
  if (path.row >= 0 && path.row < static_cast<int64_t>(topics_.items().size()))
    cell->setSpecialTopicInfo(topics_.items()[static_cast<size_t>(path.row)]);
  return cell;
}

void UserCreatedSpecialTopicViewController::didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& path) {
  table.deselectRowAtIndexPath(path, false);
  if (path.row < 0 || path.row >= static_cast<int64_t>(topics_.items().size())) return;
  openTopic(topics_.items()[static_cast<size_t>(path.row)]);
}

// Shared by list rows and search results. A status of 0 counts as no network and shows a message,
// whereas a topic without an address is ignored silently.
void UserCreatedSpecialTopicViewController::openTopic(const std::shared_ptr<SpecialTopicInfo>& topic) {
  if (!topic) return;
  if (BaseAppConfigInfo::getCurrentReachabilityStatus() == 0) {
    messageView_->displayMessage(kNetworkErrorText);
    return;
  }
  if (topic->url.empty()) return;
  WebAppPageRequest page;
  page.webscaleEnabled = true;
  page.title = topic->name;
  page.link = topic->url;
  page.toolbarType = 2;
  auto web = ScreenMakers::make(page);
  // The bottom bar setting is read when the screen is pushed, so it must be set first.
  web->setHidesBottomBarWhenPushed(true);
  if (auto* nav = navigationController()) nav->pushViewController(web, true);
}

// --- The search overlay ---------------------------------------------------------------------

void UserCreatedSpecialTopicViewController::showSectionSearchView() {
  UIView& root = *view();
  // The overlay is created once and reused, while its frame and ids are refreshed at each showing.
  // It starts transparent so that the animation below can fade it in.
  if (!searchView_) {
    searchView_ = SearchUserCreatedSpecialTopicView::create(root.bounds());
    searchView_->setDelegate(std::static_pointer_cast<SearchUserCreatedSpecialTopicViewDelegate>(self()));
    searchView_->setAlpha(0);
  }
  searchView_->setFrame(root.bounds());
  searchView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  searchView_->setPuid(showUserPUID_);
  searchView_->setUid(showUserUID_);
  root.addSubview(searchView_);
  // The list takes no touches while the overlay is up; dismissal turns them on again.
  table_->setUserInteractionEnabled(false);
  searchView_->showSearchBar();
  UIView::animateWithDuration(SearchUserCreatedSpecialTopicView::kFieldSlideSeconds,
                              [search = searchView_] { search->setAlpha(1); });
}

// Fades the overlay out and ignores the key. Removal and the return of table touches wait for the
// end of the animation, so a tap during the fade does not reach a row. The overlay object is kept
// for the next showing.
void UserCreatedSpecialTopicViewController::dismissSearchUserCreatedSpecialTopicWithKey(const std::string*) {
  if (!searchView_) return;
  searchView_->dismissSearchBar();
  std::weak_ptr<UserCreatedSpecialTopicViewController> weak = self();
  UIView::animateWithDuration(
      SearchUserCreatedSpecialTopicView::kFieldSlideSeconds, [search = searchView_] { search->setAlpha(0); },
      [weak](bool) {
        auto screen = weak.lock();
        if (!screen) return;
        screen->searchView_->removeFromSuperview();
        screen->table_->setUserInteractionEnabled(true);
      });
}

void UserCreatedSpecialTopicViewController::didSelectRowInSearchUserCreatedSpecialTopicView(
    const std::shared_ptr<SpecialTopicInfo>& topic) {
  openTopic(topic);
}

void UserCreatedSpecialTopicViewController::didTapAddButtonInSearchUserCreatedSpecialTopicView(
    const std::shared_ptr<SpecialTopicInfo>& topic) {
  // Search results use the same delegate operation as list rows. Its answer is dropped here, so
  // the overlay does not learn whether the change was accepted.
  didTriggerAddToEventInCellWithInfo(topic);
}

void UserCreatedSpecialTopicViewController::didTapCancelButtonInSearchUserCreatedSpecialTopicView(
    const std::shared_ptr<SpecialTopicInfo>& topic) {
  didTriggerCancelEventInCellWithInfo(topic);
}
