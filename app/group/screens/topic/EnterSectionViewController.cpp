// The group page: building, opening modes and the loading of the group, its
// pinned topics and its paged topics.
#include "app/group/screens/topic/EnterSectionViewController.h"

#include <cmath>

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/foundation/Device.h"
#include "app/group/data/GroupAPI.h"
#include "app/group/data/records/EnterSectionRequest.h"
#include "app/group/data/GroupAPIResult.h"
#include "app/group/data/GroupSqlite.h"
#include "app/group/screens/home/GroupScreenChrome.h"
#include "app/group/data/records/GroupInfo.h"
#include "app/group/data/records/ReplyInfo.h"
#include "app/group/data/records/TopicInfo.h"
#include "app/group/data/records/UserAuthority.h"
#include "app/group/data/FriendIdsRequest.h"
#include "app/group/data/TopicListPaging.h"
#include "app/petal/screens/PetalButtonHelper.h"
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
#include "platform/ui/TableRowChanges.h"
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

constexpr CGFloat kSectionPinnedRowHeight = 44;
constexpr const char* kSectionScrollTopImage = "scrollToTop.png";

// The pixel width of one of three thumbnails side by side in a row.
int64_t sectionThumbnailWidth(CGFloat pageWidth) {
  const CGFloat margin = Device::isIphone6OrLater() ? 30 : 20;
  return static_cast<int64_t>(std::ceil((pageWidth - margin - 8) / 3 * UIScreen::mainScreen().scale()));
}

}  // namespace

void EnterSectionViewController::install() {
  ScreenMakers::registerRequest<EnterSectionRequest>([](const EnterSectionRequest& request) {
    auto page = std::make_shared<EnterSectionViewController>();
    page->setGroupId(request.groupId);
    if (request.groupbbsid) page->setGroupbbsid(request.groupbbsid);
    page->setIsFrombbsid(request.isFrombbsid);
    page->setGroupJsonInfo(request.groupJsonInfo);
    page->setGroupStype(request.groupStype);
    page->setGroupSinfo(request.groupSinfo);
    page->setNeedBackToRootView(request.needBackToRootView);
    if (request.groupInfo) page->setGroupInfo(request.groupInfo);
    // A request read with faults names no group: the page loads nothing.
    if (!request.faults.empty()) page->setGroupbbsid(std::string());
    return std::static_pointer_cast<UIViewController>(page);
  });
}

EnterSectionViewController::EnterSectionViewController() { setHidesBottomBarWhenPushed(true); }

EnterSectionViewController::~EnterSectionViewController() { NSNotificationCenter::defaultCenter().removeObserver(this); }

std::weak_ptr<EnterSectionViewController> EnterSectionViewController::weakPage() {
  return std::static_pointer_cast<EnterSectionViewController>(sharedController());
}

bool EnterSectionViewController::isBusy() const {
  return loadingGroup_ || loadingTopTopics_ || lists_->isLoading() || loadingFriends_ || (rows_ && rows_->isBusy()) ||
         (joining_ && joining_->isJoining());
}

void EnterSectionViewController::viewDidLoad() {
  QMViewController::viewDidLoad();
  if (UINavigationController* nav = navigationController()) nav->setNavigationBarHidden(true);
  view()->setBackgroundColor(UIColor::colorWithRGB255(239, 239, 244));
  buildTable();
  buildTitleBar();
  makeParts();
  menu_->buildButtons();
  joining_->buildButton(*bar_, isFrombbsid_);
  hint_ = ScreenParts::addHintBox(*view());
  buildPlaceholders();
  refreshTableView();
  observe();
  search_->build();
  menu_->buildSheet();
  menu_->resetSheetContainerViews();
}

// The petal pop-up the page last opened covers the tab bar while the page is shown.
void EnterSectionViewController::viewWillAppear(bool animated) {
  QMViewController::viewWillAppear(animated);
  if (rows_ && rows_->prViewTag() != 0) PetalButtonHelper::showTabBarCoverViewFormWindow(rows_->prViewTag());
}

void EnterSectionViewController::viewWillDisappear(bool animated) {
  QMViewController::viewWillDisappear(animated);
  if (rows_ && rows_->prViewTag() != 0) PetalButtonHelper::hiddenTabBarCoverViewFormWindow(rows_->prViewTag());
}

void EnterSectionViewController::buildTitleBar() {
  UIView& root = *view();
  const CGFloat width = root.bounds().size.width;
  const CGFloat barHeight = ScreenParts::barHeight();
  const auto weak = weakPage();
  bar_ = std::make_shared<ToolbarWithTitle>(CGRectMake(0, 0, width, barHeight));
  bar_->setTag(kTitleBarTag);
  if (groupInfo_) bar_->setTitle(groupInfo_->groupName);
  backButton_ = GroupScreenChrome::backButton([weak] {
    if (auto page = weak.lock()) page->goBack();
  });
  bar_->addSubview(backButton_);

  root.addSubview(bar_);
}

void EnterSectionViewController::buildTable() {
  UIView& root = *view();
  const CGRect area = root.bounds();
  const CGFloat top = ScreenParts::barHeight();
  table_ = UIMyTableView::create(CGRectMake(0, top, area.size.width, area.size.height - top));
  table_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  table_->setBackgroundColor(UIColor::clearColor());
  table_->tableView().setBackgroundColor(UIColor::clearColor());
  table_->setRefreshViewType(UIMyTableView::kBoth);
  table_->setShowRefreshTimeLable(true);
  table_->enablePullDownRefresh();
  table_->tableView().setSeparatorColor(UIColor::colorWithRGB255(217, 217, 217));
  table_->tableView().setSeparatorInset(UIEdgeInsetsZero);
  table_->tableView().setTableFooterView(std::make_shared<UIView>(CGRectZero));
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
  const CGRect below = CGRectMake(0, top, area.size.width, area.size.height - top);
  const auto weak = weakPage();

  spinner_ = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyleGray);
  spinner_->setFrame(CGRectMake((area.size.width - 20) / 2, (area.size.height - 20) / 2, 20, 20));
  spinner_->setHidesWhenStopped(true);
  root.addSubview(spinner_);

  reload_ = GroupScreenChrome::addReloadView(root, below, [weak] {
    if (auto page = weak.lock()) page->refreshTableView();
  });
  reload_->noticeLabel().setText(kReloadText);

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
  root.bringSubviewToFront(hint_.get());
}

void EnterSectionViewController::goBack() {
  menu_->closeAll();
  NSNotificationCenter::defaultCenter().removeObserver(this);
  UINavigationController* nav = navigationController();
  if (!nav) return;
  if (needBackToRootView_) nav->popToRootViewControllerAnimated(true);
  else nav->popViewControllerAnimated(true);
}

void EnterSectionViewController::showHint(const std::string& text, double seconds) {
  if (text.empty()) return;
  view()->bringSubviewToFront(hint_.get());
  hint_->setAlpha(1);
  hint_->showWithMessage(text, seconds);
}

// Loading.

void EnterSectionViewController::refreshTableView() {
  if (!lists_->topTopicList().empty() && !lists_->topicList().empty()) {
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
  if (groupbbsid_ && bbsid.empty() && groupId_.empty() && groupJsonInfo_.empty()) return;
  loadingGroup_ = true;
  if (!spinner_->isAnimating()) spinner_->startAnimating();
  const std::string uid = BaseUserConfigInfo::getUserUID();
  const std::string groupId = groupId_, json = groupJsonInfo_, sinfo = groupSinfo_;
  const int64_t stype = groupStype_;
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High), weakPage(),
      [uid, bbsid, groupId, json, stype, sinfo]() -> GroupAPI::Result {
        if (!bbsid.empty() || !groupId.empty()) return GroupAPI::getGroupInfoWithUid(uid, bbsid, groupId, 100, stype, sinfo);
        if (!json.empty()) return GroupAPI::getResGroupInfoWithUid(uid, json, 100, stype, sinfo);
        return std::nullopt;
      },
      [weak = weakPage()](GroupAPI::Result result) {
        if (auto page = weak.lock()) page->groupReplied(result);
      });
}

void EnterSectionViewController::groupReplied(const std::optional<GroupAPIResult>& result) {
  loadingGroup_ = false;
  if (result && result->result() && result->groupInfo) {
    groupInfo_ = result->groupInfo;
    groupInfo_->isIgnoreUnReadMsgCount = GroupSqlite().getGroupInfoRedDotIgnoreState(*groupInfo_);
    bar_->setTitle(groupInfo_->groupName);
    joining_->showForGroup(*groupInfo_);
    getTopTopicList(true);
  } else {
    spinner_->stopAnimating();
    prompt_->setHidden(true);
    reload_->setHidden(false);
    view()->bringSubviewToFront(reload_.get());
    if (result) showHint(DictionaryValues::text(result->values, "errorMsg"));
  }
  menu_->closeAll();
  menu_->resetSheetContainerViews();
}

void EnterSectionViewController::getTopTopicList(bool refresh) {
  if (loadingTopTopics_ || lists_->isLoading() || !groupInfo_) return;
  loadingTopTopics_ = true;
  if (!spinner_->isAnimating() && lists_->isEmpty()) spinner_->startAnimating();
  const std::string uid = BaseUserConfigInfo::getUserUID();
  const std::string groupId = groupInfo_->groupId;
  const int64_t maxW = sectionThumbnailWidth(view()->bounds().size.width);
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High), weakPage(),
      [uid, groupId, maxW] { return GroupAPI::getTopTopicListInfo(uid, groupId, maxW, "", 0); },
      [weak = weakPage(), refresh](GroupAPI::Result result) {
        auto page = weak.lock();
        if (!page) return;
        const bool ok = result && result->result();
        if (ok) page->lists_->takePinned(result->topicList, result->userAuth);
        page->loadingTopTopics_ = false;
        page->getMyFriendIdsList();
        page->getTopicData(refresh, ok, ok);
      });
}

void EnterSectionViewController::getMyFriendIdsList() {
  if (loadingFriends_) return;
  loadingFriends_ = true;
  askFriendIds(weakPage(), [](EnterSectionViewController& page, const Json& reply) {
    page.loadingFriends_ = false;
    if (page.lists_->takeFriendIds(reply)) page.showRowsInPlace();
  });
}

void EnterSectionViewController::getTopicData(bool refresh, bool pinnedReloaded, bool pinnedOk) {
  if (!groupInfo_) return;
  const auto asked = lists_->askPage(refresh);
  if (!asked) return;
  const int64_t pageNumber = *asked;
  if (!spinner_->isAnimating() && lists_->isEmpty()) spinner_->startAnimating();
  if (refresh || pageNumber == 1) table_->tableView().setTableFooterView(std::make_shared<UIView>(CGRectZero));
  const std::string uid = BaseUserConfigInfo::getUserUID();
  const std::string groupId = groupInfo_->groupId;
  const int64_t maxW = sectionThumbnailWidth(view()->bounds().size.width);
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High), weakPage(),
      [uid, groupId, pageNumber, maxW] {
        return GroupAPI::getTopicListInfo(uid, groupId, pageNumber, TopicListPaging::kPageSize, maxW, "", 0);
      },
      [weak = weakPage(), pageNumber, pinnedReloaded, pinnedOk](GroupAPI::Result result) {
        auto page = weak.lock();
        if (!page) return;
        if (result && result->result() && result->has("totalResult"))
          page->topicListSucceeded(*result, pageNumber, pinnedReloaded, pinnedOk);
        else
          page->topicListFailed(result ? result->msg() : "", pinnedReloaded, pinnedOk);
      });
}

void EnterSectionViewController::topicListSucceeded(const GroupAPIResult& result, int64_t pageNumber,
                                                    bool pinnedReloaded, bool pinnedOk) {
  prompt_->setHidden(true);
  lists_->takePage(result, pageNumber);
  joining_->resetSomeBtnState();
  spinner_->stopAnimating();
  search_->attach(!lists_->isEmpty());
  // A further page comes in place; the first (a refresh) shows anew.
  if (pageNumber > 1) {
    showRowsInPlace();
    table_->loadDataSucceed({});
  } else {
    table_->reloadData();
    table_->loadDataSucceed();
    shownKeys_ = rowKeys();
  }
  rows_->requestPetals();
  if (lists_->hasAll()) table_->cancelPullUpRefresh();
  else table_->enablePullUpRefresh();
  if (lists_->totalResultPages() == 0 && lists_->topTopicList().empty() && !(pinnedReloaded && !pinnedOk)) {
    prompt_->setHidden(false);
    view()->bringSubviewToFront(prompt_.get());
    reload_->setHidden(true);
  }
  if (groupInfo_->hasJoin && !lists_->topicList().empty() && pageNumber == 1) {
    const int64_t updated = Strings::integerValue(DictionaryValues::text(result.values, "updateTime"));
    if (updated > 0 && updated != groupInfo_->groupLastUpdateTime) {
      groupInfo_->groupLastUpdateTime = updated;
      GroupSqlite().updateGroupInfo(*groupInfo_);
    }
  }
  menu_->setVisibleMenuEnabled(true);
}

void EnterSectionViewController::topicListFailed(const std::string& text, bool pinnedReloaded, bool pinnedOk) {
  prompt_->setHidden(true);
  lists_->pageFailed();
  spinner_->stopAnimating();
  showHint(text.empty() ? kFailedText : text);
  if (lists_->isEmpty() && !(pinnedReloaded && pinnedOk)) {
    reload_->setHidden(false);
    view()->bringSubviewToFront(reload_.get());
    menu_->setVisibleMenuEnabled(false);
  }
  search_->attach(!lists_->isEmpty());
  if (pinnedReloaded) {
    if (!lists_->topTopicList().empty()) reloadDataInSection(0);
  } else {
    table_->loadDataFaild();
  }
}

std::vector<std::vector<std::string>> EnterSectionViewController::rowKeys() const {
  std::vector<std::vector<std::string>> keys(2);
  for (const auto& topic : lists_->topTopicList()) keys[0].push_back(topic ? topic->ID : std::string());
  for (const auto& topic : lists_->topicList()) keys[1].push_back(topic ? topic->ID : std::string());
  return keys;
}

void EnterSectionViewController::showRowsInPlace() {
  // Pinned topics and topics by id: pages, answers and changes made on a topic's own
  // page redraw the rows in their own cells under a finger that stays on its row.
  std::vector<std::vector<std::string>> keys = rowKeys();
  TableRowChanges::applyKeys(table_->tableView(), shownKeys_, keys);
  shownKeys_ = std::move(keys);
}

void EnterSectionViewController::reloadDataInSection(int64_t) {
  showRowsInPlace();
  table_->reSetRefreshViewStateAfterLoadData();
}

// The table.

int64_t EnterSectionViewController::numberOfRowsInSection(UITableView&, int64_t section) {
  return static_cast<int64_t>(section == 0 ? lists_->topTopicList().size() : lists_->topicList().size());
}

std::shared_ptr<UITableViewCell> EnterSectionViewController::cellForRowAtIndexPath(UITableView& table,
                                                                                   const NSIndexPath& path) {
  const auto& pinned = lists_->topTopicList();
  if (path.section == 0) {
    auto cell = std::static_pointer_cast<TopTopicTableViewCell>(
        table.dequeueReusableCellWithIdentifier(TopTopicTableViewCell::kReuseIdentifier, path));
    cell->setDelegate(std::static_pointer_cast<TopTopicCellDelegate>(rows_));
    cell->setCellIndexPath(path);
    cell->setTopicInfo(pinned.at(static_cast<size_t>(path.row)));
    const bool last = path.row + 1 == static_cast<int64_t>(pinned.size());
    cell->setFlagTitle(TopTopicTableViewCell::kDefaultFlag, last ? 1 : 0, false);
    return cell;
  }
  auto cell = std::static_pointer_cast<SectionTopicCell>(table.dequeueReusableCellWithIdentifier(kTopicCell, path));
  cell->setDelegate(std::static_pointer_cast<SectionTopicCellDelegate>(rows_));
  cell->setCellIndexPath(path);
  const auto& topic = lists_->topicList().at(static_cast<size_t>(path.row));
  lists_->setFriendState(*topic);
  cell->setTopicInfo(topic);
  return cell;
}

CGFloat EnterSectionViewController::heightForRowAtIndexPath(UITableView& table, const NSIndexPath& path) {
  if (path.section == 0) return kSectionPinnedRowHeight;
  return SectionTopicRowSizes::getCellHeightWithTopicInfo(*lists_->topicList().at(static_cast<size_t>(path.row)),
                                                      table.bounds().size.width - 20);
}

void EnterSectionViewController::TableViewDidScroll(UITableView& table) {
  scrollTopButton_->setHidden(table.contentOffset().y < 7 * view()->bounds().size.height);
}

void EnterSectionViewController::TableViewWillBeginDragging(UITableView&) {
  NSNotificationCenter::defaultCenter().postNotificationName(QMEditMenu::kPopMenuHiddenNotification);
}

void EnterSectionViewController::DidPullDownTriggerRefreshInTableView(UITableView&) {
  if (lists_->topicList().empty()) {
    table_->loadDataFaild();
    return;
  }
  getTopTopicList(true);
}

void EnterSectionViewController::DidPullUpTriggerRefreshInTableView(UITableView&) {
  if (lists_->topicList().empty()) {
    table_->loadDataFaild();
    return;
  }
  if (lists_->hasAll()) return;
  getTopicData(false, false, false);
}

bool EnterSectionViewController::DidDoSomeThingAndNOPullUpStateWhenPullUpRefresh(UITableView& table) {
  const bool all = static_cast<int64_t>(lists_->topicList().size()) == lists_->totalResultPages();
  if (!all || table.bounds().size.height <= table.contentSize().height - table.contentOffset().y) return false;
  if (table.tableFooterView() != endFooter_ && !loadingTopTopics_ && !lists_->isLoading())
    table.setTableFooterView(endFooter_);
  return true;
}
