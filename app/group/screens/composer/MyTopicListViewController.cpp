/*
 * Shows the topics of one person, page by page; the user's own list has an extra first section
 * with a single row for replies. A load runs from refreshTableView or a pull through
 * getDataWithPage to a background request, and pageReplied puts the answer into data_ and total_
 * on the main queue. shownKeys_ records which rows the table currently shows, and in-place updates
 * are worked out against it, so it must follow each change of the rows. Taps go through rows_,
 * whose selected index later tells the notification handlers which topic to update.
 */
#include "app/group/screens/composer/MyTopicListViewController.h"

#include <algorithm>
#include <cmath>

#include "app/account/data/records/User_Infor.h"
#include "app/contacts/data/TongInfoHelper.h"
#include "app/contacts/data/records/PetalPublic.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/foundation/Device.h"
#include "app/group/data/records/GroupScreenRequests.h"
#include "app/group/screens/composer/MyTopicTopTableCell.h"
#include "app/group/screens/composer/UserFeedChrome.h"
#include "app/group/data/GroupAPI.h"
#include "app/group/data/GroupAPIResult.h"
#include "app/group/data/records/ReplyInfo.h"
#include "app/group/data/records/TopicInfo.h"
#include "app/group/data/TopicActions.h"
#include "app/group/data/TopicListPaging.h"
#include "app/group/screens/widgets/GroupTextMarks.h"
#include "app/group/screens/widgets/ImagePreviewViewController.h"
#include "app/petal/screens/PetalButtonHelper.h"
#include "app/petal/screens/PetalResultView.h"
#include "app/widgets/EndOfListFooter.h"
#include "app/widgets/Guarded.h"
#include "app/widgets/LoadView.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/QMEditMenu.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ScreenParts.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "app/group/screens/home/GroupScreenChrome.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Format.h"
#include "platform/core/JsonValues.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/crypto/SecureRandom.h"
#include "platform/ui/TableRowChanges.h"
#include "platform/ui/NSAttributedString.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"

void MyTopicListViewController::install() {
  ScreenMakers::registerRequest<MyTopicListRequest>([](const MyTopicListRequest& request) {
    return std::static_pointer_cast<UIViewController>(fromRequest(request));
  });
}

std::shared_ptr<MyTopicListViewController> MyTopicListViewController::fromJson(const Json& arguments) {
  return fromRequest(MyTopicListRequest::fromJson(arguments));
}

std::shared_ptr<MyTopicListViewController> MyTopicListViewController::fromRequest(const MyTopicListRequest& request) {
  auto screen = std::make_shared<MyTopicListViewController>();
  screen->uuId = request.uuId;
  screen->title = request.title;
  screen->isMyTopic = request.isMyTopic;
  screen->needBackToRootView = request.needBackToRootView;
  screen->topicPrivacyCount = request.topicPrivacyCount;
  // userInfo stays null unless the opener gave a name or a picture, so code that asks the host for
  // the person must expect null.
  if (!request.userName.empty() || !request.userHeadUrl.empty()) {
    screen->userInfo = std::make_shared<User_Infor>();
    screen->userInfo->uuid = request.uuId;
    screen->userInfo->realName = request.userName;
    screen->userInfo->headPicUrl = request.userHeadUrl;
  }
  return screen;
}

MyTopicListViewController::MyTopicListViewController() { setHidesBottomBarWhenPushed(true); }

// goBack drops the observers too, but it isn't the only way a screen can end, so the destructor
// does it for the other ways.
MyTopicListViewController::~MyTopicListViewController() { NSNotificationCenter::defaultCenter().removeObserver(this); }

std::weak_ptr<MyTopicListViewController> MyTopicListViewController::weakScreen() {
  return std::static_pointer_cast<MyTopicListViewController>(sharedController());
}

void MyTopicListViewController::makeRows() {
  const auto weak = weakScreen();
  UserTopicRows::Host host;
  host.screen = weak;
  // The table is taken by value here, so makeRows must run after viewDidLoad has created it. The
  // topics are reached through functions instead, which always see the present data_.
  host.table = table_;
  host.topics = [this]() -> const std::vector<std::shared_ptr<TopicInfo>>& { return data_; };
  host.topicAt = [this](const NSIndexPath& path) { return topicAt(path); };
  host.own = isMyTopic;
  host.uid = uuId;
  host.person = [this] { return userInfo; };
  host.refused = [weak](const std::string& text) {
    auto screen = weak.lock();
    if (!screen) return;
    screen->view()->bringSubviewToFront(screen->hint_.get());
    // An earlier message may have faded the hint out, so it is made opaque again before the next
    // one.
    screen->hint_->setAlpha(1);
    screen->hint_->showWithMessage(text, MessageCenterView::kFadeOutAfterDelay);
  };
  host.reloadRow = [weak](int64_t index) {
    if (auto screen = weak.lock()) screen->reloadTopicRow(index);
  };
  rows_ = std::make_shared<UserTopicRows>(std::move(host));
}

void MyTopicListViewController::viewDidLoad() {
  QMViewController::viewDidLoad();
  if (UINavigationController* nav = navigationController()) nav->setNavigationBarHidden(true);
  UIView& root = *view();
  const CGRect area = root.bounds();
  const CGFloat W = area.size.width, H = area.size.height, T = ScreenParts::barHeight();
  const CGFloat pixel = 1 / UIScreen::mainScreen().scale();
  const auto weak = weakScreen();
  auto self = std::static_pointer_cast<MyTopicListViewController>(sharedController());
  root.setBackgroundColor(UIColor::colorWithRGB255(239, 239, 244));

  // The table begins one physical pixel above the bar's lower edge and is that much taller, so it
  // still ends at the bottom: at scale 2, with T 64 and H 568, it starts at 63.5 and is 504.5
  // tall.
  table_ = UIMyTableView::create(CGRectMake(0, T - pixel, W, H - T + pixel));
  table_->setBackgroundColor(UIColor::clearColor());
  table_->tableView().setBackgroundColor(UIColor::clearColor());
  table_->setRefreshViewType(UIMyTableView::kBoth);
  table_->enablePullDownRefresh();
  table_->tableView().setSeparatorInset(UIEdgeInsetsZero);
  // An empty footer keeps the table from drawing separator lines for rows that don't exist.
  table_->tableView().setTableFooterView(std::make_shared<UIView>(CGRectZero));
  table_->tableView().registerCellFactory(kTopicCell, [](const std::string& identifier) {
    return std::static_pointer_cast<UITableViewCell>(SectionTopicCell::create(identifier));
  });
  table_->tableView().registerCellFactory(MyTopicTopTableCell::kIdentifier, [](const std::string& identifier) {
    return std::static_pointer_cast<UITableViewCell>(MyTopicTopTableCell::create(identifier));
  });
  table_->setDataSource(std::static_pointer_cast<UIMyTableViewDataSource>(self));
  table_->setDelegate(std::static_pointer_cast<UIMyTableViewDelegate>(self));
  // The table stays hidden until pageReplied has topics to show, so an empty list shows just the
  // spinner, the hint or the reload button.
  table_->setHidden(true);
  root.addSubview(table_);
  makeRows();

  auto frame = UserFeedChrome::addFrame(
      root, title.empty() ? kDefaultTitle : title, true,
      [weak] {
        if (auto screen = weak.lock()) screen->goBack();
      },
      kReloadText,
      [weak] {
        auto screen = weak.lock();
        // A tap during a load is dropped, so an impatient user doesn't ask for the same page
        // twice.
        if (screen && !screen->paging_.loading()) screen->refreshTableView();
      });
  bar_ = frame.bar;
  bar_->setTag(2014042101);
  hint_ = frame.hint;
  spinner_ = frame.spinner;
  reload_ = frame.reload;

  // The first load needs spinner_ from the frame above. pageReplied also uses searchStrip_, which
  // is made further down; that works because the answer comes through the main queue, after
  // viewDidLoad has returned.
  refreshTableView();
  addMyObserver();

  searchStrip_ = UserFeedChrome::searchStrip(W, true, [rows = std::weak_ptr<UserTopicRows>(rows_)] {
    if (auto open = rows.lock()) open->showTopicSearchView();
  });
  searchStrip_->setHidden(data_.empty());
  table_->tableView().setTableHeaderView(searchStrip_);
}

// The observers stay while other screens cover this one, which is how a reply or a deletion made
// on a topic's own page reaches the list.
void MyTopicListViewController::addMyObserver() {
  auto self = std::static_pointer_cast<MyTopicListViewController>(sharedController());
  auto& center = NSNotificationCenter::defaultCenter();
  center.addObserver(self, &MyTopicListViewController::refreshPariesAndReply, "PraiseOrReplyFinished");
  for (const char* name : {"PublishTopicFinished", "AddGroupFinished"})
    center.addObserver(self, name, nullptr,
                       [](MyTopicListViewController& screen, const NSNotification&) { screen.refreshTableView(); });
  center.addObserver(self, &MyTopicListViewController::cancelReplyFinished, "CancelTopReplyFinished");
  center.addObserver(self, &MyTopicListViewController::cancelTopicFinished, "CancelTopicFinished");
}

void MyTopicListViewController::removeMyObserver() { NSNotificationCenter::defaultCenter().removeObserver(this); }

void MyTopicListViewController::goBack() {
  // The observers go before the screen does, so a notification sent during the way back no longer
  // starts a load here.
  removeMyObserver();
  UserFeedChrome::goBack(*this, needBackToRootView);
}

// --- Loading ---

void MyTopicListViewController::refreshTableView() {
  // With rows on screen the refresh is shown as a pull-down. An empty list can't take that way,
  // since DidPullDownTriggerRefreshInTableView gives up when data_ is empty, so it starts the
  // spinner and asks directly.
  if (!data_.empty()) {
    table_->pullDownRefreshAutomatic(false);
    return;
  }
  spinner_->startAnimating();
  getDataWithPage(true);
}

void MyTopicListViewController::getDataWithPage(bool refresh) {
  // paging_ decides whether a load may start and which page it is for. No page means that nothing
  // is sent.
  const auto asked = paging_.begin(data_.size(), refresh);
  if (!asked) return;
  const int64_t page = *asked;
  // A fresh start may bring more topics, so the end-of-list footer is taken away until the end is
  // reached again.
  if (page == 1) table_->tableView().setTableFooterView(std::make_shared<UIView>(CGRectZero));
  const double margin = Device::isIphone6OrLater() ? 30 : 20;
  // The picture width to ask for is a third of the usable row, in pixels. For 320 points at scale
  // 2 with margin 20: (320 - 20 - 8) / 3 * 2 = 194.67, rounded to 195.
  const int64_t maxW =
      std::lround(static_cast<float>((view()->bounds().size.width - margin - 8) / 3 * UIScreen::mainScreen().scale()));
  // The ids and the flag are copied here so that the background block doesn't touch the screen,
  // which may be gone by the time it runs.
  const std::string uid = uuId, me = BaseUserConfigInfo::getUserUID();
  const bool own = isMyTopic;
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High), weakScreen(),
      [uid, me, own, page, maxW] {
        return own ? GroupAPI::getMyTopicListInfoWithUUID(uid, page, TopicListPaging::kPageSize, maxW, 0)
                   : GroupAPI::getOtherTopicListInfoWithUUID(uid, me, page, TopicListPaging::kPageSize, maxW, 0);
      },
      [weak = weakScreen(), page](GroupAPI::Result result) {
        if (auto screen = weak.lock()) screen->pageReplied(result, page);
      });
  // Called with each page of the own list, but getMyReplyCount lets only the first call through.
  if (isMyTopic) getMyReplyCount();
}

void MyTopicListViewController::pageReplied(const std::optional<GroupAPIResult>& result, int64_t page) {
  // No result means the load failed. Topics already loaded stay visible and the user sees no
  // message; only an empty list gets the text and the reload button. The table is told in both
  // cases, so that its loading state ends.
  if (!result) {
    paging_.failed(data_.size());
    spinner_->stopAnimating();
    if (data_.empty()) {
      showAndDismissMessage(kFailedText);
      reload_->setHidden(false);
      view()->bringSubviewToFront(reload_.get());
    }
    table_->loadDataFaild();
    searchStrip_->setHidden(data_.empty());
    table_->setHidden(data_.empty());
    return;
  }
  paging_.take(data_, result->myTopicList, page);
  total_ = result->number("totalResult");
  updateTitle();
  if (!isMyTopic) {
    // The opener's count includes topics that the server doesn't list for this viewer. If it said
    // 12 and the total is 9, the strip speaks of 3; with a difference of 0 or less there is no
    // strip.
    topicPrivacyData_ = topicPrivacyCount - total_;
    if (isFirstUptopicData_ && topicPrivacyData_ >= 1) showPrivacyHint(topicPrivacyData_);
  }
  // Cleared only after an answer, so when the first load fails, a later try can still show the
  // privacy strip.
  isFirstUptopicData_ = false;
  spinner_->stopAnimating();
  // A further page comes in place; the first (a refresh) shows anew.
  if (page > 1) {
    showRowsInPlace();
    table_->loadDataSucceed({});
  } else {
    table_->loadDataSucceed();
    // The table has been filled anew, so the record must be set to match it; the next
    // showRowsInPlace takes its changes from this point.
    shownKeys_ = rowKeys();
  }
  requestPetals();
  // Once the loaded topics reach the total there is nothing more to pull. The other branch matters
  // after a refresh, which can leave the list shorter than the total again.
  if (static_cast<int64_t>(data_.size()) == total_) table_->cancelPullUpRefresh();
  else table_->enablePullUpRefresh();
  if (data_.empty() || total_ == 0) {
    showAndDismissMessage(isMyTopic ? kOwnEmptyText : kOtherEmptyText);
    reload_->setHidden(true);
  }
  searchStrip_->setHidden(data_.empty());
  table_->setHidden(data_.empty());
}

void MyTopicListViewController::updateTitle() {
  // The number is the server's total and not the count of loaded rows, so it doesn't climb while
  // pages come in.
  bar_->setTitle(stringWithFormat(kTitleCountFormat, title.empty() ? std::string(kDefaultTitle) : title, total_));
}

void MyTopicListViewController::showPrivacyHint(int64_t hidden) {
  // The strip appears once per screen, however often the list is loaded.
  if (privacyShown_) return;
  privacyShown_ = true;
  const CGFloat W = view()->bounds().size.width, T = ScreenParts::barHeight();
  const CGFloat pixel = 1 / UIScreen::mainScreen().scale();
  privacyLabel_ = std::make_shared<UILabel>(CGRectMake(1, T - pixel, W - 1, 44));
  privacyLabel_->setBackgroundColor(UIColor::colorWithRGB255(203, 223, 244));
  privacyLabel_->setTextColor(UIColor::blackColor());
  const std::string text = stringWithFormat(kPrivacyFormat, hidden);
  // Marks the number within the sentence. If no styled text comes back, the plain sentence is
  // used.
  auto styled = GroupTextMarks::getAttributedString(text, stringWithFormat("%ld", hidden));
  NSMutableAttributedString whole(styled ? *styled : NSAttributedString(text));
  // The font is set over the full length after the marking, so the number and the words around it
  // have the same size.
  whole.addAttribute(NSFontAttributeName, UIFont::systemFontOfSize(14), NSMakeRange(0, whole.length()));
  privacyLabel_->setAttributedText(whole);
  view()->addSubview(privacyLabel_);
  // The timer holds the screen weakly, so leaving early neither keeps it alive nor touches a label
  // that is gone.
  RunLoop::main().performAfter(kPrivacySeconds, [weak = weakScreen()] {
    if (auto screen = weak.lock(); screen && screen->privacyLabel_) screen->privacyLabel_->setHidden(true);
  });
}

void MyTopicListViewController::getMyReplyCount() {
  if (isLoadReplyCount_) return;
  // Set before the request is sent, so pages loading in the meantime don't ask again. A failed
  // answer doesn't reset it: the count is asked for once per screen.
  isLoadReplyCount_ = true;
  const std::string uid = uuId, me = BaseUserConfigInfo::getUserUID();
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High), weakScreen(),
      [uid, me] { return GroupAPI::getMyTopicReplyReplyMyWithUUID(uid, me); },
      [weak = weakScreen()](Json answer) {
        auto screen = weak.lock();
        // An answer without the expected shape, or with a false result flag, leaves the count as
        // it was.
        if (!screen || !answer.is_object()) return;
        const Json* result = DictionaryValues::member(answer, "result");
        if (!result || !JsonValues::flag(*result)) return;
        const Json* msg = DictionaryValues::member(answer, "msg");
        if (!msg || !msg->is_object()) return;
        const Json* count = DictionaryValues::member(*msg, "myReplyCount");
        if (!count) return;
        screen->myReplyTotalCount_ = JsonValues::integer(*count);
        // Row 0 of section 0 is the replies row only in the own list, so this method must not be
        // called for another person's.
        screen->table_->tableView().reloadRowsAtIndexPaths({NSIndexPath::indexPathForRow(0, 0)},
                                                          UITableViewRowAnimationNone);
      });
}

void MyTopicListViewController::requestPetals() {
  std::vector<PetalPublic> users;
  // Asks for the authors of the complete list and not just of the newest page. An author appears
  // once per topic, so in the own list the same person is repeated.
  for (const auto& topic : data_) {
    PetalPublic user;
    user.userName = topic->createrName;
    user.uid = topic->createrID;
    users.push_back(user);
  }
  TongInfoHelper::getPetalInfoByUidArray(users, [weak = weakScreen()](const TongInfoHelper::TongMap& found) {
    auto screen = weak.lock();
    if (!screen) return;
    // Goes through the list as it is when the answer arrives; a topic may have been added or
    // removed since the question.
    for (const auto& topic : screen->data_) {
      // An author missing from the answer gets null, which also clears what an earlier answer had
      // set.
      const auto entry = found.find(topic->createrID);
      topic->petalInfo = entry == found.end() ? nullptr : TongInfoHelper::convertPersonTongInfo2PetalInfo(entry->second);
    }
    screen->showRowsInPlace();
    screen->table_->loadDataSucceed({});
  });
}

void MyTopicListViewController::showAndDismissMessage(const std::string& text) {
  view()->bringSubviewToFront(hint_.get());
  hint_->setAlpha(1);
  hint_->showWithMessage(text, kHintSeconds);
}

// --- The list ---

std::shared_ptr<TopicInfo> MyTopicListViewController::topicAt(const NSIndexPath& path) const {
  // A path can outlast its row, for instance when a topic was just removed, and in the own list it
  // may name the replies row. Both give null, which callers must handle.
  if (path.section != topicSection() || path.row < 0 || path.row >= static_cast<int64_t>(data_.size())) return nullptr;
  return data_[static_cast<size_t>(path.row)];
}

int64_t MyTopicListViewController::numberOfRowsInSection(UITableView&, int64_t section) {
  if (isMyTopic && section == 0) return 1;
  return static_cast<int64_t>(data_.size());
}

std::shared_ptr<UITableViewCell> MyTopicListViewController::cellForRowAtIndexPath(UITableView& table,
                                                                                  const NSIndexPath& path) {
  if (isMyTopic && path.section == 0) {
    auto cell = std::static_pointer_cast<MyTopicTopTableCell>(
        table.dequeueReusableCellWithIdentifier(MyTopicTopTableCell::kIdentifier, path));
    cell->setTitleText(kMyRepliesTitle);
    cell->setTotalCount(myReplyTotalCount_);
    return cell;
  }
  const auto topic = topicAt(path);
  // A blank cell stands in for a missing topic; heightForRowAtIndexPath gives such a row no
  // height, so it doesn't show.
  if (!topic) return std::make_shared<UITableViewCell>(UITableViewCellStyleDefault, "");
  auto cell = std::static_pointer_cast<SectionTopicCell>(table.dequeueReusableCellWithIdentifier(kTopicCell, path));
  // Cells are reused, so delegate, path, style and topic are set anew each time. The cell's events
  // go to rows_ and not to this screen.
  cell->setDelegate(std::static_pointer_cast<SectionTopicCellDelegate>(rows_));
  cell->setCellIndexPath(path);
  cell->setTopicStyle(SectionTopicCell::kOwnTopicsStyle);
  cell->setTopicInfo(topic);
  return cell;
}

CGFloat MyTopicListViewController::heightForRowAtIndexPath(UITableView&, const NSIndexPath& path) {
  if (isMyTopic && path.section == 0) return MyTopicTopTableCell::kHeight;
  const auto topic = topicAt(path);
  if (!topic) return 0;
  // The style must be the one cellForRowAtIndexPath sets on the cell, or the measured height won't
  // fit what is drawn.
  return SectionTopicRowSizes::getCellHeightWithTopicInfo(*topic, view()->bounds().size.width - 20,
                                                      SectionTopicCell::kOwnTopicsStyle);
}

CGFloat MyTopicListViewController::heightForHeaderInSection(UITableView&, int64_t section) {
  // The gap of 10 separates the replies row from the topics. viewForHeaderInSection repeats both
  // the condition and the height, so the two have to change together.
  return isMyTopic && section == 1 ? 10 : 0;
}

std::shared_ptr<UIView> MyTopicListViewController::viewForHeaderInSection(UITableView& table, int64_t section) {
  if (!isMyTopic || section != 1) return nullptr;
  auto gap = std::make_shared<UIView>(CGRectMake(0, 0, table.bounds().size.width, 10));
  gap->setBackgroundColor(UIColor::clearColor());
  return gap;
}

void MyTopicListViewController::didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& path) {
  table.deselectRowAtIndexPath(path, false);
  if (isMyTopic && path.section == 0) {
    UserFeedChrome::push(*this, ScreenMakers::make(ReplyMineListRequest::feed(BaseUserConfigInfo::getUserUID(), 3, kMyRepliesTitle)));
    return;
  }
  const auto topic = topicAt(path);
  if (!topic) return;
  // The selection is stored before the topic opens, because refreshPariesAndReply and
  // cancelReplyFinished use it to find the row to update.
  rows_->select(path.row);
  rows_->openTopic(topic, false);
}

void MyTopicListViewController::TableViewWillBeginDragging(UITableView&) {
  NSNotificationCenter::defaultCenter().postNotificationName(QMEditMenu::kPopMenuHiddenNotification);
}

bool MyTopicListViewController::DidDoSomeThingAndNOPullUpStateWhenPullUpRefresh(UITableView& table) {
  // True needs the whole list loaded and the table dragged past its end. For 1000 points of
  // content in a table 500 tall, an offset of 500 still gives false and 501 gives true; content
  // shorter than the table passes without dragging.
  if (static_cast<int64_t>(data_.size()) != total_ ||
      table.bounds().size.height <= table.contentSize().height - table.contentOffset().y)
    return false;
  if (!footer_) footer_ = EndOfListFooter::make(table.bounds().size.width);
  // The footer is set only when it isn't there yet, as a table lays itself out again for a new
  // footer, and not during a load, which may just have removed it.
  if (table.tableFooterView() != footer_ && !paging_.loading()) table.setTableFooterView(footer_);
  return true;
}

void MyTopicListViewController::DidPullDownTriggerRefreshInTableView(UITableView&) {
  // With nothing loaded the pull is ended at once; an empty list is loaded through
  // refreshTableView.
  if (data_.empty()) {
    table_->loadDataFaild();
    return;
  }
  getDataWithPage(true);
}

void MyTopicListViewController::DidPullUpTriggerRefreshInTableView(UITableView&) {
  if (data_.empty()) {
    table_->loadDataFaild();
    return;
  }
  // Stops when the last page is in or a load is still running. Otherwise the next page is asked
  // for.
  if (static_cast<int64_t>(data_.size()) >= total_ || paging_.loading()) return;
  getDataWithPage(false);
}

// One inner list per section, in the table's order. An own list with topics 7 and 9 gives
// {"replies"} and {"7", "9"}, another person's only the second. Without topics the last list is
// empty but still there, so the number of sections doesn't change.
std::vector<std::vector<std::string>> MyTopicListViewController::rowKeys() const {
  std::vector<std::vector<std::string>> keys;
  if (isMyTopic) keys.push_back({"replies"});
  keys.emplace_back();
  for (const auto& topic : data_) keys.back().push_back(topic ? topic->ID : std::string());
  return keys;
}

void MyTopicListViewController::showRowsInPlace() {
  // Topics by id: a page, the counts' answer or a topic removed on its own page change
  // the list under a finger that stays on its row.
  std::vector<std::vector<std::string>> keys = rowKeys();
  // data_ must already hold the new state when this runs. The difference is taken from what the
  // table showed last, and only afterwards do the new keys become the record.
  TableRowChanges::applyKeys(table_->tableView(), shownKeys_, keys);
  shownKeys_ = std::move(keys);
}

void MyTopicListViewController::reloadTopicRow(int64_t index) {
  // The index may come from an older state of the list, so one outside data_ is ignored; asking a
  // table to reload a row it doesn't have raises an error.
  if (index < 0 || index >= static_cast<int64_t>(data_.size())) return;
  table_->tableView().reloadRowsAtIndexPaths({NSIndexPath::indexPathForRow(index, topicSection())},
                                             UITableViewRowAnimationNone);
}

// --- Notifications ---

void MyTopicListViewController::refreshPariesAndReply(const NSNotification& note) {
  const int64_t selected = rows_->selectedIndex();
  // Without a selected topic, or with a note that carries no object, there is nothing to apply the
  // change to.
  if (selected < 0 || selected >= static_cast<int64_t>(data_.size()) || !note.userInfo.is_object()) return;
  TopicInfo& topic = *data_[static_cast<size_t>(selected)];
  topic.applyTopicPageChange(note.userInfo);
  reloadTopicRow(selected);
}

void MyTopicListViewController::cancelReplyFinished(const NSNotification&) {
  const int64_t selected = rows_->selectedIndex();
  if (selected < 0 || selected >= static_cast<int64_t>(data_.size())) return;
  // The count is lowered on the topic in memory and the row redrawn, without asking the server
  // again.
  data_[static_cast<size_t>(selected)]->relplyCount -= 1;
  reloadTopicRow(selected);
}

void MyTopicListViewController::cancelTopicFinished(const NSNotification& note) {
  // The deleted topic is found by its id and not by the selection, so it may be anywhere in the
  // list; an unknown id changes nothing.
  const int64_t at = TopicListPaging::indexOf(data_, DictionaryValues::text(note.userInfo, "topicID"));
  if (at < 0) return;
  data_.erase(data_.begin() + at);
  showRowsInPlace();
  if (total_ == 1 && data_.empty()) {
    showAndDismissMessage(kGroupEmptyText);
    reload_->setHidden(true);
  }
}
