/*
 * Shows the places an item can be forwarded to and routes a tap to a folder, a question or the
 * composer. Rows come from the request for an opened folder and otherwise from a background call
 * named by the request; both ways end in `setList`, which keeps the list and its uuids in step.
 * The search borrows that list through callbacks, and the sending object holds the choice and asks
 * before sending. The table, search and sending objects must exist before the first load. A chat
 * picker also marks the shared `ChatMemberManager` as forwarding, and the marks are cleared when a
 * picker is created or destroyed.
 */
#include "app/forwarding/screens/TransmitViewController.h"

#include <algorithm>
#include <initializer_list>
#include <random>

#include "app/chat/data/ChatMemberManager.h"
#include "app/chat/data/ChatTool.h"
#include "app/chat/data/records/ChatMemberCategoryRequest.h"
#include "app/contacts/data/TongInfoHelper.h"
#include "app/contacts/data/records/PersonInfo.h"
#include "app/forwarding/screens/TransmitAPI.h"
#include "app/forwarding/screens/TransmitForwardSender.h"
#include "app/forwarding/screens/TransmitSending.h"
#include "app/forwarding/screens/TransmitTableViewCell.h"
#include "app/group/data/records/TransmitAttachment.h"
#include "app/forwarding/data/records/TransmitChatInfo.h"
#include "app/foundation/Device.h"
#include "app/group/data/TopicForwarding.h"
#include "app/group/data/records/CreateTopicRequest.h"
#include "app/group/data/records/GroupFolderInfo.h"
#include "app/group/data/records/GroupInfo.h"
#include "app/notes/data/records/NoteFileInfo.h"
#include "app/notes/data/records/NoteScreenRequests.h"
#include "app/petal/screens/PetalButtonHelper.h"
#include "app/petal/screens/PetalResultView.h"
#include "app/widgets/QMDiscoverySearchBar.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/Guarded.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/Format.h"
#include "platform/core/Strings.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"

namespace {

constexpr double kTransmitBarHeight = 64;
constexpr const char* kTransmitCellId = "transmitDestinationCell";
constexpr const char* kTransmitAddCellId = "transmitAddContactCell";
// Petal popup tags start here, which keeps them non-zero, so a `prViewTag_` of 0 can mean that no
// popup has been opened.
constexpr int32_t kTransmitPetalTagBase = 100000;
// The item keys that make a notebook forward go through the composer.
constexpr std::initializer_list<const char*> kTransmitComposerKeys = {"zhuanti", "netbaozhi", "netyuedu", "qikan", "topic",
                                                                      "note",    "notice",    "resarea",  "chat"};

// Makes one uuid per row, matched by index: a list of 3 destinations gets 3 uuids, and row 2 is
// forwarded with the third.
std::vector<std::string> transmitFreshUUIDs(size_t count) {
  std::vector<std::string> uuids;
  uuids.reserve(count);
  for (size_t i = 0; i < count; ++i) uuids.push_back(ChatTool::createUUID());
  return uuids;
}

// The range constructor wraps each group pointer in the destination variant; the groups themselves
// are shared, not copied.
std::vector<TransmitDestination> transmitGroupsAsDestinations(const std::vector<std::shared_ptr<GroupInfo>>& groups) {
  return {groups.begin(), groups.end()};
}

// These marks live in a singleton and outlast a picker. Left set, they would make a later chat
// opened through `TransmitSending::openChat` carry an old card.
void clearTransmitState() {
  ChatMemberManager& manager = ChatMemberManager::sharedManager();
  manager.transmitExt = Json();
  manager.isFromTransmit = false;
}

}  // namespace

std::shared_ptr<TransmitViewController> TransmitViewController::create(const TransmitViewRequest& request) {
  auto screen = std::make_shared<TransmitViewController>(request);
  screen->setHidesBottomBarWhenPushed(true);
  return screen;
}

void TransmitViewController::install() {
  // `openFolder` depends on this registration, since it builds the next picker through
  // `ScreenMakers::make` with a changed request.
  ScreenMakers::registerRequest<TransmitViewRequest>([](const TransmitViewRequest& request) {
    return std::static_pointer_cast<UIViewController>(create(request));
  });
}

TransmitViewController::TransmitViewController(TransmitViewRequest request) : request_(std::move(request)) {
  clearTransmitState();
}

TransmitViewController::~TransmitViewController() {
  clearTransmitState();
  // Cleared only if this screen still holds the role, so another screen that has taken it over
  // keeps it.
  if (NoteSyncManage::sharedManage().delegate().get() == this) NoteSyncManage::sharedManage().setDelegate(nullptr);
}

std::string TransmitViewController::transmitSourceId(const Json& transmitedObject) {
  return TopicForwarding::getTransmitSourceId(transmitedObject, TopicForwarding::kFullScreenKindsWithoutId);
}

std::string TransmitViewController::chatConfirmText(const TransmitChatInfo& chat) {
  // An empty text is a signal: `askToSend` then shows no alert and forgets the choice.
  if (chat.chatSubject.empty()) return "";
  if (chat.chatType != TransmitChatInfo::kGroupChat) return chat.chatSubject;
  return chat.chatSubject + stringWithFormat(kGroupChatCount, static_cast<long>(chat.memberCount));
}

// --- Views ---

void TransmitViewController::viewDidLoad() {
  QMViewController::viewDidLoad();
  view()->setBackgroundColor(UIColor::whiteColor());
  buildTopBar();
  buildList();
  if (isChatPicker()) {
    ChatMemberManager& manager = ChatMemberManager::sharedManager();
    // Set after the constructor's clearing. It makes `tapSearchPerson` ask before a chat is
    // opened, and the ext below is what the opened chat receives.
    manager.isFromTransmit = true;
    if (auto card = ChatTool::getAttachmentWithTransmitedObject(request_.transmitedObject))
      manager.transmitExt = TransmitAttachment::chatMessageExt(*card);
  }
  // Comes last because an opened folder fills its list at once, which touches the table, the
  // search row and the empty label.
  refreshListData();
}

void TransmitViewController::buildTopBar() {
  const CGRect area = view()->bounds();
  topBar_ = std::make_shared<ToolbarWithTitle>(CGRectMake(0, 0, area.size.width, kTransmitBarHeight));
  topBar_->setTitle(isNotebookPicker() ? kNotebookTitle : (request_.isfromGroup ? request_.folderName : kTitle));
  // A folder without a name falls back to the general title, so the bar is not left blank.
  if (request_.isfromGroup && request_.folderName.empty()) topBar_->setTitle(kTitle);
  backButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  backButton_->setFrame(CGRectMake(0, 20, 65, 44));
  backButton_->setImage(UIImage::imageNamed("goback_button_background.png"), UIControlStateNormal);
  backButton_->addTarget(self(), &TransmitViewController::topBarBack, UIControlEventTouchUpInside);
  topBar_->addSubview(backButton_);
  if (isNotebookPicker()) {
    addButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
    addButton_->setFrame(CGRectMake(area.size.width - 50, 20, 50, 44));
    addButton_->setImage(UIImage::imageNamed("global_add_horizontal.png"), UIControlStateNormal);
    addButton_->addTarget(
        [weak = std::weak_ptr<TransmitViewController>(self())](UIControl&, UIEvent*) {
          auto screen = weak.lock();
          if (!screen || !screen->navigationController()) return;
          auto editor = ScreenMakers::make(NotebookEditorRequest{});
          if (editor) screen->navigationController()->pushViewController(editor, true);
        },
        UIControlEventTouchUpInside, this);
    topBar_->addSubview(addButton_);
  }
  view()->addSubview(topBar_);
}

void TransmitViewController::buildList() {
  const CGRect area = view()->bounds();
  // The list takes what the bar leaves: in a view 568 high it starts at 64 and is 504 high.
  const CGRect listArea = CGRectMake(0, kTransmitBarHeight, area.size.width, area.size.height - kTransmitBarHeight);
  table_ = std::make_shared<UITableView>(listArea, UITableViewStylePlain);
  table_->setSeparatorColor(UIColor::colorWithWhite(0.85));
  table_->setSeparatorInset(UIEdgeInsetsZero);
  auto me = self();
  table_->setDataSource(std::dynamic_pointer_cast<UITableViewDataSource>(me));
  table_->setDelegate(std::dynamic_pointer_cast<UITableViewDelegate>(me));
  // An empty footer stops a plain table from drawing separators for blank rows below the last one.
  table_->setTableFooterView(std::make_shared<UIView>(CGRectZero));
  view()->addSubview(table_);

  // The screen owns `search_` and `sending_`, which store these callbacks. Strong captures would
  // close an ownership cycle and the screen would not be destroyed.
  std::weak_ptr<TransmitViewController> weak = me;
  search_ = std::make_shared<TransmitSearch>(
      request_.transmitDestinationType, request_.cellContainViewClassName,
      TransmitSearch::Host{
          [weak] {
            auto screen = weak.lock();
            if (!screen) return TransmitSearch::Searchable{};
            // A group picker searches every group, those inside folders too, and lists them meanwhile.
            if (screen->isGroupPicker())
              screen->setList(std::vector<TransmitDestination>(screen->allGroups_.begin(), screen->allGroups_.end()));
            // Read after `setList` has run, so the copied uuids belong to the copied destinations,
            // index by index.
            return TransmitSearch::Searchable{screen->list_, screen->uuids_};
          },
          [weak](const TransmitDestination& destination, const std::string& uuid) {
            if (auto screen = weak.lock()) screen->tapDestination(destination, uuid);
          },
          [weak](const std::shared_ptr<PersonInfo>& person) {
            if (auto screen = weak.lock()) screen->sending_->tapSearchPerson(person);
          },
          [weak] {
            // Undoes the switch to the full group list made at each searched word. An opened
            // folder gets its own groups back and the top level its saved mix; other pickers did
            // not change their list and have nothing to restore.
            auto screen = weak.lock();
            if (!screen || !screen->isGroupPicker()) return;
            if (screen->request_.isfromGroup)
              screen->setList(std::vector<TransmitDestination>(screen->request_.isfromGroupArray.begin(),
                                                               screen->request_.isfromGroupArray.end()));
            else
              screen->setList(screen->topList_);
          },
          std::static_pointer_cast<FriendsTableViewCellDelegate>(me)});
  search_->build(*view());
  // The table gets the same view the search owns, so hiding it through `search_` later affects the
  // header as well.
  table_->setTableHeaderView(search_->searchRow().sharedView());

  emptyLabel_ = std::make_shared<UILabel>(listArea);
  emptyLabel_->setText(kEmptyFolderText);
  emptyLabel_->setFont(UIFont::systemFontOfSize(14));
  emptyLabel_->setTextColor(UIColor::colorWithWhite(0.6));
  emptyLabel_->setTextAlignment(NSTextAlignmentCenter);
  emptyLabel_->setHidden(true);
  view()->addSubview(emptyLabel_);

  spinner_ = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyleGray);
  spinner_->setCenter(CGPointMake(area.size.width / 2, area.size.height / 2));
  view()->addSubview(spinner_);

  // Centred horizontally with its lower edge 140 above the bottom. In a 320 by 568 view that gives
  // x = 45 and y = 358.
  messageBox_ = std::make_shared<MessageCenterView>(
      CGRectMake((area.size.width - 230) / 2, area.size.height - 140 - 70, 230, 70));
  messageBox_->setShowIndicator(false);
  // Invisible until `TransmitSending` raises its alpha to show a text.
  messageBox_->setAlpha(0);
  view()->addSubview(messageBox_);

  // `TransmitSending` keeps its own copy of the request, so a change made to `request_` after this
  // point would not reach it.
  sending_ = std::make_shared<TransmitSending>(
      request_, TransmitSending::Host{me,
                                      [weak]() -> MessageCenterView* {
                                        auto screen = weak.lock();
                                        return screen ? screen->messageBox_.get() : nullptr;
                                      },
                                      [weak] {
                                        auto screen = weak.lock();
                                        // True tells `askToSend` that the keyboard was up and that
                                        // its alert should wait a moment.
                                        if (!screen || !screen->search_->searchField().isFirstResponder()) return false;
                                        screen->search_->searchField().resignFirstResponder();
                                        return true;
                                      },
                                      guardedBy(weak, &TransmitViewController::backToSourceController)});
}

void TransmitViewController::viewWillAppear(bool animated) {
  QMViewController::viewWillAppear(animated);
  // The screen draws its own top bar, so the navigation bar is hidden at each appearance, also
  // after coming back from a screen that may have shown it.
  if (UINavigationController* nav = navigationController()) nav->setNavigationBarHidden(true);
  // Taken again at each appearance, because another screen may have become the delegate while this
  // one was covered.
  NoteSyncManage::sharedManage().setDelegate(std::static_pointer_cast<NoteSyncManageDelegate>(self()));
  if (prViewTag_) PetalButtonHelper::showTabBarCoverViewFormWindow(prViewTag_);
}

void TransmitViewController::viewWillDisappear(bool animated) {
  QMViewController::viewWillDisappear(animated);
  // The petal popup is looked up by its tag. It is hidden while another screen is in front, and
  // `viewWillAppear` shows it again.
  if (prViewTag_) PetalButtonHelper::hiddenTabBarCoverViewFormWindow(prViewTag_);
  if (search_) search_->searchField().resignFirstResponder();
}

void TransmitViewController::topBarBack() {
  UINavigationController* nav = navigationController();
  // With fewer than two screens on the stack there is nothing to pop to, so the picker is
  // dismissed as a presented screen.
  if (!nav || nav->viewControllers().size() < 2) {
    dismissViewControllerAnimated(true);
    return;
  }
  nav->popViewControllerAnimated(true);
}

// --- Loading ---

void TransmitViewController::refreshListData() {
  // An opened folder already carries its groups and needs no call. `allGroups_` is filled as well,
  // because a search started inside a folder covers the groups outside it too.
  if (request_.isfromGroup) {
    setList(transmitGroupsAsDestinations(request_.isfromGroupArray));
    allGroups_ = request_.allGroupListArray;
    emptyLabel_->setHidden(!list_.empty());
    updateSearchRow();
    return;
  }
  // The two API names select the call and the content name selects the row. Without one of them
  // nothing is loaded and the list stays as it is.
  if (request_.apiClassName.empty() || request_.apiFuntionName.empty() || request_.cellContainViewClassName.empty())
    return;
  loading_ = true;
  spinner_->startAnimating();
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::Default), std::weak_ptr<TransmitViewController>(self()),
      [className = request_.apiClassName, operation = request_.apiFuntionName, params = request_.paramsDic] {
        // Works on copies of the names and parameters, so the background queue does not read the
        // screen's members.
        return TransmitListRegistry::call(className, operation, params);
      },
      [weak = std::weak_ptr<TransmitViewController>(self())](std::optional<TransmitDestinationLists> lists) {
        if (auto screen = weak.lock()) screen->applyLists(lists);
      });
}

void TransmitViewController::applyLists(const std::optional<TransmitDestinationLists>& lists) {
  loading_ = false;
  spinner_->stopAnimating();
  // Without lists the call failed, and the rows, folders and current choice from the last load
  // stay. An answer that holds lists replaces them together.
  if (lists) {
    // The chosen destination may be missing from the fresh list, so the choice is dropped before
    // the rows change.
    sending_->deselect();
    folders_.clear();
    allGroups_.clear();
    topList_.clear();
    std::vector<TransmitDestination> shown;
    // A group picker shows one of the lists and keeps the others aside: `allGroups_` feeds folder
    // opening and search, and `topList_` is what the table returns to after a search.
    if (isGroupPicker()) {
      if (lists->allDataList) shown = *lists->allDataList;
      if (lists->folderList) folders_ = *lists->folderList;
      if (lists->groupList) allGroups_ = *lists->groupList;
      topList_ = shown;
    } else if (lists->groupList) {
      // For other pickers the first list present decides, in the order groups, notebooks, chats.
      // If none is there, the table becomes empty.
      shown = transmitGroupsAsDestinations(*lists->groupList);
    } else if (lists->noteBookList) {
      shown = *lists->noteBookList;
    } else if (lists->transmitInfoList) {
      shown = *lists->transmitInfoList;
    }
    setList(std::move(shown));
  }
  // Also runs after a failed load, since a picker that is still empty has to lose its search row
  // then too.
  updateSearchRow();
}

void TransmitViewController::setList(std::vector<TransmitDestination> list) {
  list_ = std::move(list);
  // Renewed together with the list and before the reload, so a tapped row finds the uuid made for
  // it. Setting the same list again gives its rows new uuids.
  uuids_ = transmitFreshUUIDs(list_.size());
  table_->reloadData();
}

void TransmitViewController::updateSearchRow() {
  // An empty group or notebook list has nothing to search. A chat picker keeps the row even with
  // no recent chats, because its search also finds people.
  const bool hidden = list_.empty() && !isChatPicker();
  search_->searchRow().setHidden(hidden);
  // Hiding the row alone would leave its height as a gap above the list, so a zero-sized header
  // takes its place.
  table_->setTableHeaderView(hidden ? std::make_shared<UIView>(CGRectZero) : search_->searchRow().sharedView());
}

// --- Rows ---

int64_t TransmitViewController::numberOfSectionsInTableView(UITableView&) { return isChatPicker() ? 2 : 1; }

int64_t TransmitViewController::numberOfRowsInSection(UITableView& /*table*/, int64_t section) {
  // Section 0 of a chat picker holds the single add-contact row, and the destinations are in
  // section 1. Elsewhere the destinations are section 0.
  if (isChatPicker() && section == 0) return 1;
  return static_cast<int64_t>(list_.size());
}

std::shared_ptr<UITableViewCell> TransmitViewController::cellForRowAtIndexPath(UITableView& table,
                                                                               const NSIndexPath& indexPath) {
  const auto row = static_cast<size_t>(indexPath.row);
  if (isChatPicker() && indexPath.section == 0) {
    auto cell = table.dequeueReusableCellWithIdentifier(kTransmitAddCellId);
    if (!cell) cell = std::make_shared<UITableViewCell>(UITableViewCellStyleDefault, kTransmitAddCellId);
    cell->textLabel()->setText(kAddContactText);
    cell->textLabel()->setFont(UIFont::systemFontOfSize(Device::isIphone6plus() ? 17 : 16));
    cell->setAccessoryType(UITableViewCellAccessoryDisclosureIndicator);
    return cell;
  }
  auto cell = std::dynamic_pointer_cast<TransmitTableViewCell>(table.dequeueReusableCellWithIdentifier(kTransmitCellId));
  if (!cell) {
    cell = std::make_shared<TransmitTableViewCell>(kTransmitCellId);
    // Named just for new cells, because a cell makes its content view once. The request's content
    // kind is the same for each row here, so a reused cell already has the right view.
    cell->setCellContainViewClassName(request_.cellContainViewClassName);
  }
  cell->setHideSelectBtn(true);
  // The bound guards against a row asked for after the list has shrunk; such a cell is returned
  // without new data.
  if (row < list_.size()) cell->setCellDataModel(list_[row]);
  return cell;
}

std::optional<CGFloat> TransmitViewController::heightForRowAtIndexPath(UITableView& /*table*/,
                                                                       const NSIndexPath& indexPath) {
  const auto row = static_cast<size_t>(indexPath.row);
  // Chat rows take their height from the content kind, the add-contact row is 60 or 50 by device,
  // and the remaining cases use the fixed `kRowHeight`.
  if (isChatPicker()) {
    if (indexPath.section == 0) return Device::isIphone6plus() ? 60 : 50;
    if (row < list_.size())
      return TransmitTableViewCell::getTransmitTableViewCellHeight(list_[row], request_.cellContainViewClassName);
  }
  return kRowHeight;
}

std::optional<CGFloat> TransmitViewController::heightForHeaderInSection(UITableView&, int64_t section) {
  if (!isChatPicker() || section != 1) return 0;
  return Device::isIphone6plus() ? 20 : 15;
}

std::shared_ptr<UIView> TransmitViewController::viewForHeaderInSection(UITableView& table, int64_t section) {
  if (!isChatPicker() || section != 1) return nullptr;
  // Has to match `heightForHeaderInSection`, or the band and its label would not fill the space
  // the table reserves.
  const double height = Device::isIphone6plus() ? 20 : 15;
  auto band = std::make_shared<UIView>(CGRectMake(0, 0, table.bounds().size.width, height));
  band->setBackgroundColor(UIColor::colorWithWhite(0.95));
  auto label = std::make_shared<UILabel>(CGRectMake(10, 0, table.bounds().size.width - 20, height));
  label->setText(kRecentChatsText);
  label->setFont(UIFont::systemFontOfSize(Device::isIphone6plus() ? 11 : 10));
  label->setTextColor(UIColor::colorWithWhite(0.5));
  label->setBackgroundColor(UIColor::clearColor());
  band->addSubview(label);
  return band;
}

void TransmitViewController::didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) {
  table.deselectRowAtIndexPath(indexPath, true);
  const auto row = static_cast<size_t>(indexPath.row);
  if (isChatPicker() && indexPath.section == 0) return openMemberPicker();
  if (row >= list_.size()) return;
  // An index without a uuid passes an empty one, so the tap still goes through.
  tapDestination(list_[row], row < uuids_.size() ? uuids_[row] : "");
}

void TransmitViewController::tapDestination(const TransmitDestination& destination, const std::string& uuid) {
  // Tested before anything is selected, because a folder is a place to look into and not a
  // destination. `get_if` gives null for another kind, and the second test covers an empty pointer
  // inside the variant.
  if (const auto* folder = std::get_if<std::shared_ptr<GroupFolderInfo>>(&destination); folder && *folder)
    return openFolder(*folder);
  sending_->select(destination, uuid);
  // Groups tapped inside a folder and pickers that allow several destinations skip the question,
  // since the user still has the composer to confirm in.
  if (request_.isfromGroup || request_.canTransmitToMultiDestination) return openComposer();
  // Reached with a single-destination picker. The chat is passed along so that a yes can open it
  // without searching the list again.
  if (const auto* chat = std::get_if<std::shared_ptr<TransmitChatInfo>>(&destination); chat && *chat)
    return sending_->askToSendIntoChat(*chat);
  if (isNotebookPicker()) {
    const Json& item = request_.transmitedObject;
    // One matching key is enough, whatever its value: an item with "note" opens the composer,
    // while an item with none of the keys is asked about and forwarded directly. An item that is
    // not an object counts as having none.
    for (const char* key : kTransmitComposerKeys)
      if (item.is_object() && item.contains(key)) return openComposer();
    return sending_->askToSend(
        stringWithFormat(kNotebookQuestion, TransmitAPI::transmitTitleInDestinationData(destination).c_str()));
  }
  openComposer();
}

void TransmitViewController::openFolder(const std::shared_ptr<GroupFolderInfo>& folder) {
  // Starts from a copy, so the item, the tag, the destination kind and `isJumpBack` carry over to
  // the folder's picker, and the fields below change what differs.
  TransmitViewRequest next = request_;
  next.isfromGroup = true;
  next.folderName = folder->groupFolderName;
  next.isfromGroupArray.clear();
  // Picks the folder's members by id from the flat list. With groups in folders 1, 2 and 1,
  // opening folder 1 gives the first and the third; null entries are skipped.
  for (const auto& group : allGroups_)
    if (group && group->groupFolderID == folder->groupFolderId) next.isfromGroupArray.push_back(group);
  // The full list travels along, so a search inside the folder reaches the other groups too.
  next.allGroupListArray = allGroups_;
  next.cellContainViewClassName = "JoinedGroupView";
  // The folder's picker reports to this one, which passes a refresh on to its own opener.
  next.delegate = std::static_pointer_cast<TransmitViewControllerDelegate>(self());
  if (UINavigationController* nav = navigationController()) nav->pushViewController(ScreenMakers::make(next), true);
}

void TransmitViewController::openComposer() {
  // The selection is dereferenced below, so a call without one has to stop here.
  if (!sending_->selection()) return;
  const std::vector<TransmitDestination> destinations{*sending_->selection()};
  const std::vector<std::string> uuids{sending_->selectionUUID()};
  CreateTopicRequest composer;
  composer.fromType = 4;
  composer.transmitedObject = request_.transmitedObject;
  composer.transmitDestinationType = request_.transmitDestinationType;
  composer.tag = request_.tag;
  composer.isJumpBack = request_.isJumpBack;
  // The sender carries the destination and its uuid, so the composer can send without knowing the
  // picker's list.
  composer.forwardSender =
      std::make_shared<TransmitForwardSender>(destinations, uuids, request_.transmitDestinationType);
  if (UINavigationController* nav = navigationController()) nav->pushViewController(ScreenMakers::make(composer), true);
}

void TransmitViewController::openMemberPicker() {
  auto picker = ScreenMakers::make(ChatMemberCategoryRequest{.categoryViewType = ChatMemberCategoryRequest::kGroupChat,
                                                             .topToolbarTitle = kMemberPickerTitle,
                                                             .tag = request_.tag});
  // No maker may answer this request, and then the row does nothing.
  if (!picker) return;
  picker->setHidesBottomBarWhenPushed(true);
  if (UINavigationController* nav = navigationController()) nav->pushViewController(picker, true);
}

void TransmitViewController::refreshAllCellDataInTransmitViewController() {
  // Handed on without reloading this list: a refresh raised for a folder's picker climbs through
  // the picker below it to the screen that opened the first one.
  if (auto opener = request_.delegate.lock()) opener->refreshAllCellDataInTransmitViewController();
}

void TransmitViewController::backToSourceController() {
  UINavigationController* nav = navigationController();
  if (!nav || nav->viewControllers().size() < 2) {
    dismissViewControllerAnimated(true);
    return;
  }
  // A jump-back request returns to the screen directly below, whatever the rest of the stack looks
  // like.
  if (request_.isJumpBack) {
    nav->popViewControllerAnimated(true);
    return;
  }
  // A copy of the stack, so popping does not disturb the loop.
  const auto stack = nav->viewControllers();
  for (size_t i = 0; i < stack.size(); ++i) {
    if (ScreenMakers::nameOf(*stack[i]) != "TransmitCenterViewController") continue;
    // Goes to the screen below the centre, which takes the centre and what lies above it off the
    // stack. In home, article, centre, picker the centre is at 2 and the pop ends at article,
    // index 1. A centre at index 0 has nothing below it, so one screen is popped instead.
    if (i > 0) nav->popToViewController(stack[i - 1].get(), true);
    else nav->popViewControllerAnimated(true);
    return;
  }
}

void TransmitViewController::didFinishUploadNoteBook(bool success) {
  if (success) {
    // Loads the list again so the new notebook can appear as a row; a successful load also drops
    // the current choice.
    refreshListData();
    return;
  }
  sending_->showText(kNewNotebookFailedText, 1);
}

void TransmitViewController::didClickPital(const std::shared_ptr<PersonInfo>& person) {
  if (!person) return;
  // Puts the keyboard away before the popup opens over the screen.
  search_->searchField().resignFirstResponder();
  Json info = person->dictionary();
  bool isFriend = false;
  // Here a friend is someone whose uid is among the people the current search found, so the answer
  // depends on the results shown at the time of the tap.
  for (const auto& shown : search_->searchPersons())
    if (shown && shown->uid == person->uid) isFriend = true;
  info["isFriend"] = isFriend;
  auto popup = PetalButtonHelper::showPetalResultView(TongInfoHelper::convertPersonTongInfo2PetalInfo(person->tongInfo),
                                                      info, self());
  // Static, so it is seeded once and goes on with its sequence for later popups.
  static std::mt19937 generator{std::random_device{}()};
  // The remainder runs from 0 to 999998, so tags lie between 100000 and 1099998. The tag is
  // remembered to find this popup when the screen disappears and returns.
  prViewTag_ = kTransmitPetalTagBase + static_cast<int32_t>(generator() % 999999u);
  if (popup) popup->setTag(prViewTag_);
}
