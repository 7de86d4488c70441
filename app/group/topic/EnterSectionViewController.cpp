// The group page: building, opening modes and the loading of the group, its
// pinned topics and its paged topics, and the patches other screens' notices make.
#include "app/group/topic/EnterSectionViewController.h"

#include <cmath>

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/foundation/Device.h"
#include "app/group/data/GroupAPI.h"
#include "app/group/data/GroupAPIResult.h"
#include "app/group/data/GroupSqlite.h"
#include "app/group/home/GroupScreenChrome.h"
#include "app/group/records/GroupInfo.h"
#include "app/group/records/ReplyInfo.h"
#include "app/group/records/TopicInfo.h"
#include "app/group/records/UserAuthority.h"
#include "app/group/topic/TopicListPaging.h"
#include "app/widgets/LoadView.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/QMDiscoverySearchBar.h"
#include "app/widgets/QMEditMenu.h"
#include "app/widgets/QMPromptView.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ScreenParts.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/JsonValues.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/Strings.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"

namespace {

// The strip's frame is one physical pixel taller than this, because buildSearchStrip draws its
// bottom line at y 43.
constexpr CGFloat kSectionStripHeight = 43;
constexpr CGFloat kSectionPinnedRowHeight = 44;
constexpr const char* kSectionScrollTopImage = "scrollToTop.png";

// A missing key and a value that has no text form both give an empty string, so the setters that
// take this text never have to deal with an absent value.
std::string sectionArgText(const Json& arguments, const char* key) {
  const Json* value = DictionaryValues::member(arguments, key);
  return value ? JsonValues::text(*value).value_or("") : "";
}

// The pixel width of one of three thumbnails side by side in a row.
int64_t sectionThumbnailWidth(CGFloat pageWidth) {
  // On a 375 point page at scale 2 with the 30 margin this gives (375 - 30 - 8) / 3 * 2 = 224.67,
  // rounded up to 225 pixels. The result goes to both topic requests as the wanted image width.
  const CGFloat margin = Device::isIphone6OrLater() ? 30 : 20;
  return static_cast<int64_t>(std::ceil((pageWidth - margin - 8) / 3 * UIScreen::mainScreen().scale()));
}

}  // namespace

// Registers the maker that builds this page from JSON arguments. The setters run before the page
// is handed out, because viewDidLoad starts the loading from the values they store.
void EnterSectionViewController::install() {
  ScreenMakers::registerMaker(ScreenMakers::kEnterSection, [](const Json& arguments) {
    auto page = std::make_shared<EnterSectionViewController>();
    // Anything that is not an object is replaced by an empty one, so the lookups below fall back
    // to their defaults: empty texts, false flags and a type of 0.
    const Json args = arguments.is_object() ? arguments : Json::object();
    page->setGroupId(sectionArgText(args, "groupId"));
    // Set only when the key is present, since getGroupInfoWithBBSIDOrGroupId treats an empty
    // groupbbsid differently from an absent one.
    if (args.contains("groupbbsid")) page->setGroupbbsid(sectionArgText(args, "groupbbsid"));
    page->setIsFrombbsid(JsonValues::flag(args.value("isFrombbsid", Json(false))));
    page->setGroupJsonInfo(sectionArgText(args, "groupJsonInfo"));
    page->setGroupStype(JsonValues::integer(args.value("groupStype", Json(0))));
    page->setGroupSinfo(sectionArgText(args, "groupSinfo"));
    page->setNeedBackToRootView(JsonValues::flag(args.value("needBackToRootView", Json(false))));
    return std::static_pointer_cast<UIViewController>(page);
  });
}

EnterSectionViewController::EnterSectionViewController() { setHidesBottomBarWhenPushed(true); }

// goBack already stops observing. This covers a page that goes away by another route, so the
// notification center keeps no registration for it.
EnterSectionViewController::~EnterSectionViewController() { NSNotificationCenter::defaultCenter().removeObserver(this); }

// Button actions and background replies capture this instead of the page itself, so a pending
// request does not keep a closed page alive. Each one locks the pointer first and does nothing
// when the page is gone. The page must be owned by a shared_ptr.
std::weak_ptr<EnterSectionViewController> EnterSectionViewController::weakPage() {
  return std::static_pointer_cast<EnterSectionViewController>(sharedController());
}

// True while at least one load or user action is under way. Each operation has its own flag, so
// different loads can overlap while a second run of the same one is refused by its own guard.
bool EnterSectionViewController::isBusy() const {
  return loadingGroup_ || loadingTopTopics_ || loadingTopics_ || loadingFriends_ || settingTop_ || deleting_ ||
         praising_ || joining_;
}

// The order matters. The table, title bar, hint and spinner must exist before refreshTableView
// uses them, and buildPlaceholders raises the hint box. The search strip and sheet are made after
// the load has started, which relies on the reply arriving only after this method has returned.
// resetSheetContainerViews comes last because it needs both the bar's buttons and the sheet.
void EnterSectionViewController::viewDidLoad() {
  QMViewController::viewDidLoad();
  // The page draws its own title bar, so the navigation controller's bar would be a second one
  // above it.
  if (UINavigationController* nav = navigationController()) nav->setNavigationBarHidden(true);
  view()->setBackgroundColor(UIColor::colorWithRGB255(239, 239, 244));
  buildTable();
  buildTitleBar();
  hint_ = ScreenParts::addHintBox(*view());
  buildPlaceholders();
  refreshTableView();
  observe();
  buildSearchStrip();
  buildSheet();
  resetSheetContainerViews();
}

void EnterSectionViewController::buildTitleBar() {
  UIView& root = *view();
  const CGFloat width = root.bounds().size.width;
  const CGFloat barHeight = ScreenParts::barHeight();
  const auto weak = weakPage();
  bar_ = std::make_shared<ToolbarWithTitle>(CGRectMake(0, 0, width, barHeight));
  bar_->setTag(kTitleBarTag);
  // Before the group is loaded there is no name to show; groupReplied sets the title later.
  if (groupInfo_) bar_->setTitle(groupInfo_->groupName);
  backButton_ = GroupScreenChrome::backButton([weak] {
    if (auto page = weak.lock()) page->goBack();
  });
  bar_->addSubview(backButton_);

  menuButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  menuButton_->setFrame(CGRectMake(width - 44, barHeight - 42, 44, 40));
  menuButton_->setImage(UIImage::imageNamed("main_page_menu.png"), UIControlStateNormal);
  // Stays disabled until a topic page has arrived; setVisibleMenuEnabled then turns on whichever
  // of the two buttons is in use.
  menuButton_->setEnabled(false);
  menuButton_->addTarget([weak](UIControl&, UIEvent*) {
    if (auto page = weak.lock()) page->showInfoView();
  }, UIControlEventTouchUpInside);
  bar_->addSubview(menuButton_);

  sheetButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  // Both buttons occupy the same place, so at most one may be visible. resetSheetContainerViews
  // keeps to that by testing the same entry text in opposite ways.
  sheetButton_->setFrame(menuButton_->frame());
  sheetButton_->setImage(UIImage::imageNamed(kSheetImage), UIControlStateNormal);
  sheetButton_->setEnabled(false);
  sheetButton_->setHidden(true);
  sheetButton_->addTarget([weak](UIControl&, UIEvent*) {
    if (auto page = weak.lock()) page->showOrhideSheet();
  }, UIControlEventTouchUpInside);
  bar_->addSubview(sheetButton_);

  publishButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  // With isFrombbsid_ the corner buttons are hidden and this one moves to the edge: x is 328 on a
  // 375 point page. Otherwise x is 294, so it ends at 331, exactly where the menu button begins.
  const CGFloat publishX = isFrombbsid_ ? width - 37 - 10 : width - 44 - 37;
  publishButton_->setFrame(CGRectMake(publishX, barHeight - 32, 37, 25));
  publishButton_->setImage(UIImage::imageNamed(kComposeImage), UIControlStateNormal);
  // Whether to show it, and with which image, depends on the membership that the group reply
  // brings.
  publishButton_->setHidden(true);
  publishButton_->addTarget([weak](UIControl&, UIEvent*) {
    if (auto page = weak.lock()) page->publicationBtnAction();
  }, UIControlEventTouchUpInside);
  bar_->addSubview(publishButton_);
  root.addSubview(bar_);
}

void EnterSectionViewController::buildTable() {
  UIView& root = *view();
  const CGRect area = root.bounds();
  const CGFloat top = ScreenParts::barHeight();
  table_ = UIMyTableView::create(CGRectMake(0, top, area.size.width, area.size.height - top));
  // The table grows and shrinks with the page, while the top edge stays right below the title bar.
  table_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  table_->setBackgroundColor(UIColor::clearColor());
  table_->tableView().setBackgroundColor(UIColor::clearColor());
  table_->setRefreshViewType(UIMyTableView::kBoth);
  table_->setShowRefreshTimeLable(true);
  table_->enablePullDownRefresh();
  table_->tableView().setSeparatorColor(UIColor::colorWithRGB255(217, 217, 217));
  table_->tableView().setSeparatorInset(UIEdgeInsetsZero);
  // A zero-sized footer keeps the table from drawing separators for empty rows below the last
  // topic. It is swapped for endFooter_ once the end of the list is reached.
  table_->tableView().setTableFooterView(std::make_shared<UIView>(CGRectZero));
  // cellForRowAtIndexPath casts the dequeued cells by identifier without a check, so each
  // identifier must keep producing the cell type registered here.
  table_->tableView().registerCellFactory(kTopicCell, [](const std::string& identifier) {
    return std::static_pointer_cast<UITableViewCell>(SectionTopicCell::create(identifier));
  });
  table_->tableView().registerCellFactory(TopTopicTableViewCell::kReuseIdentifier, [](const std::string& identifier) {
    return std::static_pointer_cast<UITableViewCell>(TopTopicTableViewCell::create(identifier));
  });
  auto self = std::static_pointer_cast<EnterSectionViewController>(sharedController());
  table_->setDataSource(std::static_pointer_cast<UIMyTableViewDataSource>(self));
  table_->setDelegate(std::static_pointer_cast<UIMyTableViewDelegate>(self));
  root.addSubview(table_);

  // The end-of-list footer, made once.
  endFooter_ = std::make_shared<UIView>(CGRectMake(0, 0, area.size.width, 40));
  endFooter_->setBackgroundColor(UIColor::clearColor());
  auto endLabel = std::make_shared<UILabel>(CGRectMake(0, 10, area.size.width, 20));
  endLabel->setText(kEndText);
  endLabel->setTextAlignment(NSTextAlignmentCenter);
  endLabel->setFont(UIFont::systemFontOfSize(Device::isIphone6OrLater() ? 16 : 14));
  endLabel->setTextColor(UIColor::colorWithRGB255(171, 174, 178));
  endFooter_->addSubview(endLabel);
}

void EnterSectionViewController::buildPlaceholders() {
  UIView& root = *view();
  const CGRect area = root.bounds();
  const CGFloat top = ScreenParts::barHeight();
  // The reload view and the empty prompt cover only the area below the title bar, so the back
  // button stays reachable while either is shown.
  const CGRect below = CGRectMake(0, top, area.size.width, area.size.height - top);
  const auto weak = weakPage();

  spinner_ = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyleGray);
  spinner_->setFrame(CGRectMake((area.size.width - 20) / 2, (area.size.height - 20) / 2, 20, 20));
  spinner_->setHidesWhenStopped(true);
  root.addSubview(spinner_);

  reload_ = std::make_shared<LoadView>(below);
  reload_->noticeLabel().setText(kReloadText);
  reload_->setHidden(true);
  reload_->addTarget([weak](UIControl&, UIEvent*) {
    if (auto page = weak.lock()) {
      // Hidden first, because refreshTableView works out again which step is missing, the group or
      // its topics, and a new failure shows this view again.
      page->reload_->setHidden(true);
      page->refreshTableView();
    }
  }, UIControlEventTouchUpInside);
  root.addSubview(reload_);

  prompt_ = std::make_shared<QMPromptView>(below);
  prompt_->setBackgroundColor(UIColor::colorWithRGB255(239, 239, 244));
  prompt_->setPromptImage(QMPromptView::kDefaultImageName, 37);
  prompt_->setPromptMessage(kEmptyText);
  prompt_->setHidden(true);
  root.addSubview(prompt_);

  scrollTopButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  scrollTopButton_->setFrame(CGRectMake(area.size.width - 15 - 44, area.size.height - 20 - 44, 44, 44));
  scrollTopButton_->setImage(UIImage::imageNamed(kSectionScrollTopImage), UIControlStateNormal);
  scrollTopButton_->setHidden(true);
  scrollTopButton_->addTarget([weak](UIControl&, UIEvent*) {
    if (auto page = weak.lock()) page->table_->tableView().setContentOffset(CGPointZero, true);
  }, UIControlEventTouchUpInside);
  root.addSubview(scrollTopButton_);
  // The views above were added after the hint box and would otherwise cover it.
  root.bringSubviewToFront(hint_.get());
}

void EnterSectionViewController::buildSearchStrip() {
  const CGFloat width = table_->bounds().size.width;
  const CGFloat pixel = 1 / UIScreen::mainScreen().scale();
  // At scale 2 the strip is 43.5 points high, and the extra half point holds the separator line
  // added at the end.
  searchStrip_ = std::make_shared<UIView>(CGRectMake(0, 0, width, kSectionStripHeight + pixel));
  searchStrip_->setBackgroundColor(UIColor::colorWithRGB255(235, 236, 237));
  stripBar_ = std::make_shared<QMDiscoverySearchBar>(CGRectMake(8, 7, width - 16, 30), kSearchPlaceholder);
  // The search bar is only a picture of a field here. It is disabled, and the clear button laid
  // over the whole strip takes the tap and opens the real search.
  stripBar_->setEnabled(false);
  searchStrip_->addSubview(stripBar_);
  searchButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  searchButton_->setFrame(searchStrip_->bounds());
  searchButton_->setBackgroundColor(UIColor::clearColor());
  searchButton_->addTarget([weak = weakPage()](UIControl&, UIEvent*) {
    if (auto page = weak.lock()) page->showSectionSearchView();
  }, UIControlEventTouchUpInside);
  searchStrip_->addSubview(searchButton_);
  auto line = std::make_shared<UIView>(CGRectMake(0, kSectionStripHeight, width, pixel));
  line->setBackgroundColor(UIColor::colorWithRGB255(217, 217, 217));
  searchStrip_->addSubview(line);
  // There is nothing to search until a topic is loaded; showSearchStripIfNeeded reveals it after a
  // load.
  searchStrip_->setHidden(true);
  table_->tableView().setTableHeaderView(searchStrip_);
}

// The handlers mostly patch the records already held instead of asking the server again. Pinning
// and unpinning share one handler, which reads the new state from the topic it is sent.
void EnterSectionViewController::observe() {
  auto self = std::static_pointer_cast<EnterSectionViewController>(sharedController());
  auto& center = NSNotificationCenter::defaultCenter();
  center.addObserver(self, &EnterSectionViewController::praiseOrReplyFinished, kPraiseOrReplyFinished);
  center.addObserver(self, &EnterSectionViewController::lastReplyOnly, kRefreshLastReplyOnly);
  center.addObserver(self, &EnterSectionViewController::cancelTopReplyFinished, kCancelTopReplyFinished);
  center.addObserver(self, &EnterSectionViewController::readCountChanged, kRefreshReadCount);
  center.addObserver(self, &EnterSectionViewController::topicDeleted, kCancelTopicFinished);
  center.addObserver(self, &EnterSectionViewController::topStateChanged, kAddTopState);
  center.addObserver(self, &EnterSectionViewController::topStateChanged, kCancelTopState);
  center.addObserver(self, &EnterSectionViewController::publishFinished, kPublishTopicFinished);
  center.addObserver(self, &EnterSectionViewController::groupJoined, kAddGroupFinished);
  center.addObserver(self, &EnterSectionViewController::groupRenamed, kGroupRenamed);
}

void EnterSectionViewController::stopObserving() { NSNotificationCenter::defaultCenter().removeObserver(this); }

// Menus are closed and observing is stopped before the page is popped, so no later notice changes
// a page that is on its way out.
void EnterSectionViewController::goBack() {
  if (popMenu_) popMenu_->close();
  closeSheet();
  stopObserving();
  UINavigationController* nav = navigationController();
  if (!nav) return;
  if (needBackToRootView_) nav->popToRootViewControllerAnimated(true);
  else nav->popViewControllerAnimated(true);
}

// An empty text shows nothing, so callers can pass on a server message without testing it. The box
// is raised each time because the reload view and the empty prompt also bring themselves to the
// front.
void EnterSectionViewController::showHint(const std::string& text, double seconds) {
  if (text.empty()) return;
  view()->bringSubviewToFront(hint_.get());
  hint_->setAlpha(1);
  hint_->showWithMessage(text, seconds);
}

// Loading.

void EnterSectionViewController::refreshTableView() {
  // Picks the load by what is already there. With both lists filled, the table runs its own
  // pull-down refresh; without a group, the group comes first, since its id is needed for the
  // lists; otherwise the lists are asked for directly. A group with 12 topics and no pinned one
  // therefore takes the last way.
  if (!topTopicList_.empty() && !data_.empty()) {
    table_->pullDownRefreshAutomatic(false);
  } else if (!groupInfo_) {
    getGroupInfoWithBBSIDOrGroupId();
  } else {
    getTopTopicList(true);
  }
}

void EnterSectionViewController::getGroupInfoWithBBSIDOrGroupId() {
  if (loadingGroup_) return;
  const std::string bbsid = groupbbsid_.value_or("");
  // Stops here only when a groupbbsid was passed, it is empty, and nothing else identifies the
  // group. If none was passed, the call goes on, the worker returns nothing and groupReplied shows
  // the reload view.
  if (groupbbsid_ && bbsid.empty() && groupId_.empty() && groupJsonInfo_.empty()) return;
  loadingGroup_ = true;
  if (!spinner_->isAnimating()) spinner_->startAnimating();
  const std::string uid = BaseUserConfigInfo::getUserUID();
  // The values are copied here so that the worker runs on its own copies and does not touch the
  // page from the background queue.
  const std::string groupId = groupId_, json = groupJsonInfo_, sinfo = groupSinfo_;
  const int64_t stype = groupStype_;
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High), weakPage(),
      [uid, bbsid, groupId, json, stype, sinfo]() -> GroupAPI::Result {
        // An id is preferred, and the JSON description is used only when both ids are empty.
        if (!bbsid.empty() || !groupId.empty()) return GroupAPI::getGroupInfoWithUid(uid, bbsid, groupId, 100, stype, sinfo);
        if (!json.empty()) return GroupAPI::getResGroupInfoWithUid(uid, json, 100, stype, sinfo);
        return std::nullopt;
      },
      [weak = weakPage()](GroupAPI::Result result) {
        if (auto page = weak.lock()) page->groupReplied(result);
      });
}

// Ends the group load. Success leads straight into the lists; failure leaves groupInfo_ as it was
// and offers a reload.
void EnterSectionViewController::groupReplied(const std::optional<GroupAPIResult>& result) {
  loadingGroup_ = false;
  // All three are required: a reply, a success flag and a parsed group. The code below
  // dereferences the group without another check.
  if (result && result->result() && result->groupInfo) {
    groupInfo_ = result->groupInfo;
    // The ignore state is kept in the local database, so it has to be filled in on the record that
    // was just received.
    groupInfo_->isIgnoreUnReadMsgCount = GroupSqlite().getGroupInfoRedDotIgnoreState(*groupInfo_);
    bar_->setTitle(groupInfo_->groupName);
    publishButton_->setImage(UIImage::imageNamed(groupInfo_->hasJoin ? kComposeImage : kJoinImage),
                             UIControlStateNormal);
    // Shown here from membership alone. Once a topic page brings the user's rights,
    // resetSomeBtnState decides again and may hide it.
    publishButton_->setHidden(false);
    // The spinner is left running on purpose of the chain: it is stopped when the topic page
    // succeeds or fails. Only the failure branch has to stop it here.
    getTopTopicList(true);
  } else {
    spinner_->stopAnimating();
    prompt_->setHidden(true);
    reload_->setHidden(false);
    view()->bringSubviewToFront(reload_.get());
    // With no reply at all there is no message to show, and a reply without an errorMsg is dropped
    // by showHint.
    if (result) showHint(DictionaryValues::text(result->values, "errorMsg"));
  }
  // Whatever is open was built for the earlier state. The sheet's entries depend on the group's
  // type, so it is closed first and then built again.
  if (popMenu_) popMenu_->close();
  closeSheet();
  resetSheetContainerViews();
}

// First step of a list load: the pinned topics, then the friend ids and the first topic page side
// by side. It is refused while either topic list is loading, so two chains do not write to the
// same lists.
void EnterSectionViewController::getTopTopicList(bool refresh) {
  if (loadingTopTopics_ || loadingTopics_ || !groupInfo_) return;
  loadingTopTopics_ = true;
  // The spinner is meant for an empty page only; with rows on screen a refresh runs without it.
  if (!spinner_->isAnimating() && topTopicList_.empty() && data_.empty()) spinner_->startAnimating();
  const std::string uid = BaseUserConfigInfo::getUserUID();
  const std::string groupId = groupInfo_->groupId;
  const int64_t maxW = sectionThumbnailWidth(view()->bounds().size.width);
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High), weakPage(),
      [uid, groupId, maxW] { return GroupAPI::getTopTopicListInfo(uid, groupId, maxW, "", 0); },
      [weak = weakPage(), refresh](GroupAPI::Result result) {
        auto page = weak.lock();
        if (!page) return;
        // A failed pinned request leaves the earlier pinned topics and rights in place, and the
        // topic page is still asked for.
        const bool ok = result && result->result();
        if (ok) {
          page->topTopicList_ = result->topicList;
          page->topTopicUserAuth_ = result->userAuth;
        }
        page->loadingTopTopics_ = false;
        page->getMyFriendIdsList();
        // Both pinned flags carry the same result: true after a good pinned load, false after a
        // failed one. The topic handlers need it to judge what an empty pinned list means.
        page->getTopicData(refresh, ok, ok);
      });
}

// Runs beside the topic request, and neither waits for the other. Whichever ends last reloads the
// table, so the friend marks are right in either order.
void EnterSectionViewController::getMyFriendIdsList() {
  if (loadingFriends_) return;
  loadingFriends_ = true;
  const std::string uid = BaseUserConfigInfo::getUserUID();
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High), weakPage(),
      [uid] { return GroupAPI::getFriendIdsListWithUUID(uid); },
      [weak = weakPage()](Json reply) {
        auto page = weak.lock();
        if (!page) return;
        page->loadingFriends_ = false;
        const Json* result = DictionaryValues::member(reply, "result");
        // A failed reply keeps the ids from an earlier load; the list is cleared only after
        // success is confirmed.
        if (!result || !JsonValues::flag(*result)) return;
        page->myFriendIdsList_.clear();
        if (const Json* ids = DictionaryValues::member(reply, "msg"); ids && ids->is_array())
          for (const Json& id : *ids) page->myFriendIdsList_.push_back(JsonValues::integer(id));
        // Friend states are worked out as cells are filled, so rows already on screen need a
        // reload to pick up the new ids.
        page->table_->reloadData();
      });
}

// Loads one page of topics, either the first one on a refresh or the one that follows the topics
// already held. One request runs at a time, since the page index is shared.
void EnterSectionViewController::getTopicData(bool refresh, bool pinnedReloaded, bool pinnedOk) {
  if (loadingTopics_ || !groupInfo_) return;
  loadingTopics_ = true;
  if (!spinner_->isAnimating() && topTopicList_.empty() && data_.empty()) spinner_->startAnimating();
  // The index is moved before the reply is known, which is why topicListFailed has to put it back.
  currentResultPageIndex_ = TopicListPaging::nextPage(data_.size(), currentResultPageIndex_, refresh);
  // Starting over removes the end-of-list footer, because the new list may have more pages to
  // come.
  if (refresh || currentResultPageIndex_ == 1) table_->tableView().setTableFooterView(std::make_shared<UIView>(CGRectZero));
  const std::string uid = BaseUserConfigInfo::getUserUID();
  const std::string groupId = groupInfo_->groupId;
  // The number is captured with the request, so the reply is handled as the page that was asked
  // for whatever currentResultPageIndex_ holds by then.
  const int64_t pageNumber = currentResultPageIndex_;
  const int64_t maxW = sectionThumbnailWidth(view()->bounds().size.width);
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High), weakPage(),
      [uid, groupId, pageNumber, maxW] {
        return GroupAPI::getTopicListInfo(uid, groupId, pageNumber, TopicListPaging::kPageSize, maxW, "", 0);
      },
      [weak = weakPage(), pageNumber, pinnedReloaded, pinnedOk](GroupAPI::Result result) {
        auto page = weak.lock();
        if (!page) return;
        // totalResult is required as well as success, because it decides whether more pages can be
        // pulled. A reply without it is handled as a failure.
        if (result && result->result() && result->has("totalResult"))
          page->topicListSucceeded(*result, pageNumber, pinnedReloaded, pinnedOk);
        else
          page->topicListFailed(result ? result->msg() : "", pinnedReloaded, pinnedOk);
      });
}

void EnterSectionViewController::topicListSucceeded(const GroupAPIResult& result, int64_t pageNumber,
                                                    bool pinnedReloaded, bool pinnedOk) {
  prompt_->setHidden(true);
  // The first page replaces the list, while later pages are merged into what is already held.
  if (pageNumber == 1) data_.clear();
  TopicListPaging::merge(data_, result.topicList);
  topicUserAuth_ = result.userAuth;
  // Despite its name this is compared with the number of topics. With 45 here and 20 topics held,
  // pulling up stays enabled; with 45 held, it is cancelled below.
  totalResultPages_ = result.number("totalResult");
  // Must follow the assignment of topicUserAuth_, which currentAuthority reads first.
  resetSomeBtnState();
  spinner_->stopAnimating();
  // Cleared before the table reloads, because the end footer is put in only while no topic load is
  // running.
  loadingTopics_ = false;
  table_->tableView().setTableHeaderView(searchStrip_);
  table_->reloadData();
  table_->loadDataSucceed();
  if (static_cast<int64_t>(data_.size()) >= totalResultPages_) table_->cancelPullUpRefresh();
  else table_->enablePullUpRefresh();
  // A group with no listed topics but one pinned topic keeps its table in view instead of the
  // empty prompt.
  if (totalResultPages_ == 0 && topTopicList_.empty() && !(pinnedReloaded && !pinnedOk)) {
    prompt_->setHidden(false);
    view()->bringSubviewToFront(prompt_.get());
    reload_->setHidden(true);
  }
  // Only the first page of a joined group moves the stored update time. It is written to the
  // database only when the value is above 0 and differs from the stored one, so a refresh that
  // finds the same time does no write.
  if (groupInfo_->hasJoin && !data_.empty() && pageNumber == 1) {
    const int64_t updated = Strings::integerValue(DictionaryValues::text(result.values, "updateTime"));
    if (updated > 0 && updated != groupInfo_->groupLastUpdateTime) {
      groupInfo_->groupLastUpdateTime = updated;
      GroupSqlite().updateGroupInfo(*groupInfo_);
    }
  }
  setVisibleMenuEnabled(true);
  showSearchStripIfNeeded();
}

// Undoes the page step and reports the failure. Topics already on screen stay there, and only the
// hint tells the user about it.
void EnterSectionViewController::topicListFailed(const std::string& text, bool pinnedReloaded, bool pinnedOk) {
  prompt_->setHidden(true);
  // Without this the next pull-up would start from an index whose page was never received.
  currentResultPageIndex_ = TopicListPaging::rolledBack(data_.size(), currentResultPageIndex_);
  spinner_->stopAnimating();
  loadingTopics_ = false;
  showHint(text.empty() ? kFailedText : text);
  // The full reload view is considered only when both lists are empty, since it would otherwise
  // hide rows that are still usable. The menu is disabled along with it.
  if (topTopicList_.empty() && data_.empty() && !(pinnedReloaded && pinnedOk)) {
    reload_->setHidden(false);
    view()->bringSubviewToFront(reload_.get());
    setVisibleMenuEnabled(false);
  }
  table_->tableView().setTableHeaderView(searchStrip_);
  // New pinned topics have arrived even though the topic page failed, so the table is reloaded to
  // show them. Without them, the table is told that its load failed.
  if (pinnedReloaded) {
    if (!topTopicList_.empty()) reloadDataInSection(0);
  } else {
    table_->loadDataFaild();
  }
  showSearchStripIfNeeded();
}

void EnterSectionViewController::showSearchStripIfNeeded() {
  // One topic in either list is enough to show the strip.
  searchStrip_->setHidden(topTopicList_.empty() && data_.empty());
}

// The section is ignored and the whole table is reloaded. The second call then brings the
// pull-to-refresh views in line with the new content.
void EnterSectionViewController::reloadDataInSection(int64_t) {
  table_->reloadData();
  table_->reSetRefreshViewStateAfterLoadData();
}

// The rights from the topic list win; those from the pinned list stand in while the former are
// missing. The result can be null, so callers must check it.
std::shared_ptr<UserAuthority> EnterSectionViewController::currentAuthority() const {
  return topicUserAuth_ ? topicUserAuth_ : topTopicUserAuth_;
}

void EnterSectionViewController::resetSomeBtnState() {
  if (!groupInfo_) return;
  const auto rights = currentAuthority();
  // A non-member always gets the button, since it then offers joining. A member needs addTopic to
  // be 1, and missing rights count as not allowed.
  const bool show = !groupInfo_->hasJoin || (rights && rights->operationAuth && rights->operationAuth->addTopic == 1);
  publishButton_->setHidden(!show);
}

// An empty result means the group does not belong to a resource. resetSheetContainerViews uses
// that to choose between menu and sheet, so a new type needs a title here to get the sheet.
std::string EnterSectionViewController::resourceEntryTitle(int64_t stype) {
  switch (stype) {
    case 1:
    case 2: return "返回图书";
    case 3: return "返回专题";
    case 4: return "返回期刊";
    case 5: return "返回课程";
    default: return "";
  }
}

void EnterSectionViewController::buildSheet() {
  UIView& root = *view();
  const CGFloat top = ScreenParts::barHeight();
  const auto weak = weakPage();
  // An invisible layer behind the sheet that closes it on a tap elsewhere. It begins below the
  // title bar, so the button that toggles the sheet still receives its own taps.
  sheetLayer_ = UIButton::buttonWithType(UIButtonTypeCustom);
  sheetLayer_->setFrame(CGRectMake(0, top, root.bounds().size.width, root.bounds().size.height - top));
  sheetLayer_->setBackgroundColor(UIColor::clearColor());
  sheetLayer_->setHidden(true);
  sheetLayer_->addTarget([weak](UIControl&, UIEvent*) {
    if (auto page = weak.lock()) page->closeSheet();
  }, UIControlEventTouchUpInside);
  root.addSubview(sheetLayer_);
  sheetContainer_ = std::make_shared<UIView>(CGRectZero);
  sheetContainer_->setHidden(true);
  root.addSubview(sheetContainer_);
}

// The menu and sheet buttons: none on a board's page, the sheet (with the way back)
// for a resource group, the menu for any other.
void EnterSectionViewController::resetSheetContainerViews() {
  const std::string entry = groupInfo_ ? resourceEntryTitle(groupInfo_->stype) : "";
  menuButton_->setHidden(isFrombbsid_ || !entry.empty());
  sheetButton_->setHidden(isFrombbsid_ || entry.empty());
  // The title bar must exist by now, but the sheet may not, and then only the two buttons are
  // updated.
  if (!sheetContainer_) return;
  // The children are copied to a separate list first, because removing them while walking the
  // container's own list would change it underfoot.
  const auto oldEntries = sheetContainer_->subviews();
  for (const auto& child : oldEntries) child->removeFromSuperview();
  std::vector<std::string> titles;
  if (!entry.empty()) titles.push_back(entry);
  // This entry is always last, so its tag varies: kSheetEntryTag + 1 when a way back stands before
  // it, kSheetEntryTag when it is alone. The tap handler receives only that tag.
  titles.push_back(kGroupInfoEntry);
  const CGFloat pixel = 1 / UIScreen::mainScreen().scale();
  const CGFloat n = static_cast<CGFloat>(titles.size());
  // At scale 2, two entries give 2 * 48 + 10 + 0.5 = 106.5 points, and a single entry gives 58.
  const CGFloat height = n * 48 + 10 + (n - 1) * pixel;
  sheetContainer_->setFrame(CGRectMake(view()->bounds().size.width - 7 - 104, ScreenParts::barHeight(), 104, height));
  auto background = std::make_shared<UIImageView>(sheetContainer_->bounds());
  if (auto image = UIImage::imageNamed(QMPopMenuView::kBackgroundImageName))
    background->setImage(image->resizableImageWithCapInsets(UIEdgeInsetsMake(10, 10, 15, 25)));
  sheetContainer_->addSubview(background);
  const auto weak = weakPage();
  for (size_t i = 0; i < titles.size(); ++i) {
    // Rows start 8 points down and are one separator apart: 8 for the first and, at scale 2, 56.5
    // for the second.
    const CGFloat y = 8 + static_cast<CGFloat>(i) * (48 + pixel);
    auto entryButton = UIButton::buttonWithType(UIButtonTypeCustom);
    entryButton->setFrame(CGRectMake(3, y, 99, 48));
    entryButton->setTitle(titles[i], UIControlStateNormal);
    entryButton->setTitleColor(UIColor::blackColor(), UIControlStateNormal);
    entryButton->setTitleColor(UIColor::colorWithRGB255(0, 156, 250), UIControlStateHighlighted);
    entryButton->titleLabel()->setFont(UIFont::systemFontOfSize(16));
    entryButton->setTag(kSheetEntryTag + static_cast<long>(i));
    entryButton->addTarget([weak](UIControl& control, UIEvent*) {
      if (auto page = weak.lock()) page->sheetElementClick(control.tag());
    }, UIControlEventTouchUpInside);
    sheetContainer_->addSubview(entryButton);
    // Lines are drawn between entries only, not below the last one.
    if (i + 1 < titles.size()) {
      auto line = std::make_shared<UIView>(CGRectMake(1, y + 48, 102, pixel));
      line->setBackgroundColor(UIColor::colorWithRGB255(204, 204, 204));
      sheetContainer_->addSubview(line);
    }
  }
}

void EnterSectionViewController::showOrhideSheet() {
  if (!sheetContainer_->isHidden()) {
    closeSheet();
    return;
  }
  sheetLayer_->setHidden(false);
  sheetContainer_->setHidden(false);
  // The layer is raised before the container. In the other order it would lie on top and take the
  // taps meant for the entries.
  view()->bringSubviewToFront(sheetLayer_.get());
  view()->bringSubviewToFront(sheetContainer_.get());
}

void EnterSectionViewController::closeSheet() {
  // The checks allow a call before buildSheet has run.
  if (sheetContainer_) sheetContainer_->setHidden(true);
  if (sheetLayer_) sheetLayer_->setHidden(true);
}

// Chooses by visibility, so resetSheetContainerViews must have settled the buttons for the current
// group. When both are hidden the menu button is enabled, which has no visible effect.
void EnterSectionViewController::setVisibleMenuEnabled(bool on) {
  (sheetButton_->isHidden() ? menuButton_ : sheetButton_)->setEnabled(on);
}

// Stores -1 when the state is unknown, 1 for a friend or the user's own topic, and 0 for anyone
// else. With ids 7 and 9 loaded, creator "9" gives 1 and "8" gives 0. The empty list is tested
// first, so even the user's own topic gets -1 until ids are there.
void EnterSectionViewController::setFriendState(TopicInfo& topic) const {
  if (myFriendIdsList_.empty() || topic.createrID.empty()) {
    topic.friendState = -1;
  } else if (topic.createrID == BaseUserConfigInfo::getUserUID()) {
    topic.friendState = 1;
  } else {
    const int64_t id = Strings::integerValue(topic.createrID);
    topic.friendState =
        std::find(myFriendIdsList_.begin(), myFriendIdsList_.end(), id) != myFriendIdsList_.end() ? 1 : 0;
  }
}

// The table.

int64_t EnterSectionViewController::numberOfRowsInSection(UITableView&, int64_t section) {
  // Section 0 holds the pinned topics and section 1 the paged ones; the rest of the page relies on
  // this numbering.
  return static_cast<int64_t>(section == 0 ? topTopicList_.size() : data_.size());
}

std::shared_ptr<UITableViewCell> EnterSectionViewController::cellForRowAtIndexPath(UITableView& table,
                                                                                   const NSIndexPath& path) {
  auto self = std::static_pointer_cast<EnterSectionViewController>(sharedController());
  if (path.section == 0) {
    auto cell = std::static_pointer_cast<TopTopicTableViewCell>(
        table.dequeueReusableCellWithIdentifier(TopTopicTableViewCell::kReuseIdentifier, path));
    cell->setDelegate(std::static_pointer_cast<TopTopicCellDelegate>(self));
    cell->setCellIndexPath(path);
    cell->setTopicInfo(topTopicList_.at(static_cast<size_t>(path.row)));
    // The last pinned row gets a different flag value, so a change in the number of pinned topics
    // calls for a reload of its neighbours too.
    const bool last = path.row + 1 == static_cast<int64_t>(topTopicList_.size());
    cell->setFlagTitle(TopTopicTableViewCell::kDefaultFlag, last ? 1 : 0, false);
    return cell;
  }
  auto cell = std::static_pointer_cast<SectionTopicCell>(table.dequeueReusableCellWithIdentifier(kTopicCell, path));
  cell->setDelegate(std::static_pointer_cast<SectionTopicCellDelegate>(self));
  cell->setCellIndexPath(path);
  const auto& topic = data_.at(static_cast<size_t>(path.row));
  // Set on the shared record just before the cell reads it, so it follows the friend ids held at
  // that moment.
  setFriendState(*topic);
  cell->setTopicInfo(topic);
  return cell;
}

CGFloat EnterSectionViewController::heightForRowAtIndexPath(UITableView& table, const NSIndexPath& path) {
  if (path.section == 0) return kSectionPinnedRowHeight;
  // Measured at the table's width less 20, which is 355 on a 375 point table.
  return SectionTopicRowSizes::getCellHeightWithTopicInfo(*data_.at(static_cast<size_t>(path.row)),
                                                      table.bounds().size.width - 20);
}

void EnterSectionViewController::TableViewDidScroll(UITableView& table) {
  // The button appears after seven page heights of scrolling, which is 4669 points on a page 667
  // high.
  scrollTopButton_->setHidden(table.contentOffset().y < 7 * view()->bounds().size.height);
}

void EnterSectionViewController::TableViewWillBeginDragging(UITableView&) {
  // Dragging would leave an open edit menu floating away from its row, so a notice goes out for it
  // to hide.
  NSNotificationCenter::defaultCenter().postNotificationName(QMEditMenu::kPopMenuHiddenNotification);
}

void EnterSectionViewController::DidPullDownTriggerRefreshInTableView(UITableView&) {
  // With no listed topics the pull is ended at once and nothing is requested; the first load goes
  // through refreshTableView instead.
  if (data_.empty()) {
    table_->loadDataFaild();
    return;
  }
  getTopTopicList(true);
}

void EnterSectionViewController::DidPullUpTriggerRefreshInTableView(UITableView&) {
  if (data_.empty()) {
    table_->loadDataFaild();
    return;
  }
  // All topics are held already, so there is no further page to ask for.
  if (static_cast<int64_t>(data_.size()) >= totalResultPages_) return;
  // The pinned list is not part of this load, hence both flags are false.
  getTopicData(false, false, false);
}

bool EnterSectionViewController::DidDoSomeThingAndNOPullUpStateWhenPullUpRefresh(UITableView& table) {
  const bool all = static_cast<int64_t>(data_.size()) == totalResultPages_;
  // True only when the content's bottom edge has moved above the table's. For a table 600 high
  // with 1000 of content, offset 400 leaves exactly 600 and returns false, while 401 leaves 599
  // and goes on.
  if (!all || table.bounds().size.height <= table.contentSize().height - table.contentOffset().y) return false;
  // The footer is installed once, not on every call, and not while a load is running that could
  // still change the list.
  if (table.tableFooterView() != endFooter_ && !loadingTopTopics_ && !loadingTopics_)
    table.setTableFooterView(endFooter_);
  return true;
}

// Notifications.

std::optional<NSIndexPath> EnterSectionViewController::validSelectedPath() const {
  // The lists may have shrunk or been replaced since the row was chosen, so the stored path is
  // checked against them on every use. Row 3 of a list with three topics is refused.
  if (!selectedIndexPath_) return std::nullopt;
  const NSIndexPath path = *selectedIndexPath_;
  if (path.row < 0) return std::nullopt;
  if (path.section == 0 && path.row < static_cast<int64_t>(topTopicList_.size())) return path;
  if (path.section == 1 && path.row < static_cast<int64_t>(data_.size())) return path;
  return std::nullopt;
}

// Returns null for a path outside the two lists. Handlers that have just come from
// validSelectedPath may dereference the result, because the same bounds were checked there.
std::shared_ptr<TopicInfo> EnterSectionViewController::topicAt(const NSIndexPath& path) const {
  const auto& list = path.section == 0 ? topTopicList_ : data_;
  if (path.section > 1 || path.row < 0 || path.row >= static_cast<int64_t>(list.size())) return nullptr;
  return list[static_cast<size_t>(path.row)];
}

// Reloads everything, so row heights are worked out again after a patch changes a topic's content.
void EnterSectionViewController::reloadRow(const NSIndexPath&) { table_->reloadData(); }

// The notice does not have to name its topic: the change is applied to the row selected on this
// page. A stale selection or a notice without details changes nothing.
void EnterSectionViewController::praiseOrReplyFinished(const NSNotification& note) {
  const auto path = validSelectedPath();
  if (!path || !note.userInfo.is_object()) return;
  TopicInfo& topic = *topicAt(*path);
  topic.applyTopicPageChange(note.userInfo);
  reloadRow(*path);
}

void EnterSectionViewController::lastReplyOnly(const NSNotification& note) {
  const auto path = validSelectedPath();
  if (!path || !note.userInfo.is_object()) return;
  const Json* last = DictionaryValues::member(note.userInfo, "lastReplyInfo");
  // Tested before the count is touched, so the reply count and the last reply change together or
  // not at all.
  if (!last || !last->is_object()) return;
  TopicInfo& topic = *topicAt(*path);
  topic.relplyCount += 1;
  topic.lastReplyInfo = ReplyInfo::parserReplyInfoWithDictionary(*last);
  reloadRow(*path);
}

void EnterSectionViewController::cancelTopReplyFinished(const NSNotification&) {
  const auto path = validSelectedPath();
  if (!path) return;
  topicAt(*path)->relplyCount -= 1;
  reloadRow(*path);
}

// Finds the topic by ID, not by the selected row, and copies only the read count. The sender must
// pass a TopicInfo as the object, since the cast is not checked.
void EnterSectionViewController::readCountChanged(const NSNotification& note) {
  const auto* changed = static_cast<const TopicInfo*>(note.object);
  if (!changed) return;
  const int64_t at = TopicListPaging::indexOf(data_, changed->ID);
  if (at < 0) return;
  data_[static_cast<size_t>(at)]->readCount = changed->readCount;
  reloadRow(NSIndexPath::indexPathForRow(at, 1));
}

// The same topic can stand in both lists, as pinning adds a copy, so each is searched and trimmed
// separately.
void EnterSectionViewController::topicDeleted(const NSNotification& note) {
  const std::string id = DictionaryValues::text(note.userInfo, "topicID");
  if (id.empty()) return;
  const int64_t pinnedAt = TopicListPaging::indexOf(topTopicList_, id);
  if (pinnedAt >= 0) topTopicList_.erase(topTopicList_.begin() + pinnedAt);
  const int64_t listedAt = TopicListPaging::indexOf(data_, id);
  if (listedAt >= 0) data_.erase(data_.begin() + listedAt);
  if (!deleteCurIndexPath_) {
    table_->reloadData();
  } else if (pinnedAt >= 0) {
    table_->reloadData();
    NSIndexPath place = *deleteCurIndexPath_;
    const auto& list = place.section == 0 ? topTopicList_ : data_;
    // An empty list has no row to scroll to, and the clamp below would give -1.
    if (!list.empty()) {
      // The row after the removed one moves up into its place, except at the end: removing row 4
      // of five leaves four rows, and the place becomes row 3.
      place.row = std::min<int64_t>(place.row, static_cast<int64_t>(list.size()) - 1);
      table_->tableView().scrollToRowAtIndexPath(place, UITableViewScrollPositionTop, false);
    }
  } else if (listedAt >= 0) {
    reloadDataInSection(1);
  }
  if (totalResultPages_ == 1 && topTopicList_.empty() && data_.empty()) {
    prompt_->setHidden(false);
    view()->bringSubviewToFront(prompt_.get());
    reload_->setHidden(true);
  }
  showSearchStripIfNeeded();
}

// Brings both lists in line with a topic's new pinned state. A notice without a topic gives
// nothing to patch, so the page loads again.
void EnterSectionViewController::topStateChanged(const NSNotification& note) {
  const auto* changed = static_cast<const TopicInfo*>(note.object);
  if (!changed) {
    refreshTableView();
    return;
  }
  const size_t pinnedBefore = topTopicList_.size();
  const int64_t listedAt = TopicListPaging::indexOf(data_, changed->ID);
  std::shared_ptr<TopicInfo> source;
  if (listedAt >= 0) {
    source = data_[static_cast<size_t>(listedAt)];
    // The record is shared with data_, so this also updates the listed row.
    source->top = changed->top;
  }
  const std::string id = changed->ID;
  const int64_t pinnedAt = TopicListPaging::indexOf(topTopicList_, id);
  bool pinnedChanged = false;
  // Looking the topic up first makes a repeated notice harmless: a topic already pinned is not
  // added twice.
  if (changed->top && pinnedAt < 0) {
    // The page's own record is preferred over the sender's. A copy is pinned, so the two lists
    // hold separate records and a later patch to one leaves the other as it is.
    auto copy = source ? source->copyInfo() : changed->copyInfo();
    copy->top = true;
    // The latest pinned topic goes to the top of its section.
    topTopicList_.insert(topTopicList_.begin(), copy);
    pinnedChanged = true;
  } else if (!changed->top && pinnedAt >= 0) {
    topTopicList_.erase(topTopicList_.begin() + pinnedAt);
    pinnedChanged = true;
  }
  if (listedAt >= 0) reloadRow(NSIndexPath::indexPathForRow(listedAt, 1));
  if (pinnedChanged || pinnedBefore != topTopicList_.size()) reloadDataInSection(0);
  showSearchStripIfNeeded();
}

// The new topic's place in the list is decided by the server, so the lists are loaded again.
void EnterSectionViewController::publishFinished(const NSNotification&) { refreshTableView(); }

// Before the group is loaded there is nothing to correct. Afterwards the button turns from joining
// to composing at once, and the reload fetches the member's rights, which decide whether it stays
// visible.
void EnterSectionViewController::groupJoined(const NSNotification&) {
  if (!groupInfo_) return;
  groupInfo_->hasJoin = true;
  publishButton_->setImage(UIImage::imageNamed(kComposeImage), UIControlStateNormal);
  refreshTableView();
}

void EnterSectionViewController::groupRenamed(const NSNotification& note) {
  const auto* renamed = static_cast<const GroupInfo*>(note.object);
  // The notice reaches every open group page, so the id decides whether it concerns this one.
  if (!renamed || !groupInfo_ || renamed->groupId != groupInfo_->groupId) return;
  // The rename screen changes the record it was given; a copy of it is taken over.
  if (renamed != groupInfo_.get()) groupInfo_->groupName = renamed->groupName;
  // Taken from the page's own record, which holds the new name whether it was changed in place or
  // copied over.
  bar_->setTitle(groupInfo_->groupName);
}
