/*
 * Runs the member picker's screen: a table with one section per category, and one more for typed
 * people while there are some. A tap on a category opens its source, and typed text goes through
 * entries_, whose changes must be followed by refreshDone and, if the screen stays, by reloadData.
 * Typed people, search hits and answered alerts end in the same few calls that open, make or
 * extend a chat. The selection shared with the other pick screens lives in ChatMemberManager and
 * is cleared when the picker is destroyed.
 */
#include "app/messages/screens/picker/ChatMemberCategoryViewController.h"

#include "app/chat/data/records/SimpleChatRequest.h"
#include "app/messages/data/members/ChatMemberCategoryData.h"
#include "app/chat/data/ChatMemberManager.h"
#include "app/chat/data/ChatTool.h"
#include "app/contacts/screens/PersonTableViewCell.h"
#include "app/contacts/data/records/PersonInfo.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/Device.h"
#include "app/messages/data/SessionPersonCache.h"
#include "app/webapp/data/records/WebAppPageRequest.h"
#include "app/widgets/QMDiscoverySearchBar.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ScreenParts.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/Format.h"
#include "platform/core/NSBundle.h"
#include "platform/kits/chat/EMChatManager.h"
#include "platform/kits/chat/EMConversation.h"
#include "platform/kits/chat/EMGroup.h"
#include "platform/kits/chat/EaseMob.h"
#include "platform/ui/NSAttributedString.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITableViewCell.h"
#include "platform/ui/UITapGestureRecognizer.h"

namespace chat_member_category_detail {

// Both numbers are fixed while the categories come from ChatMemberCategoryData::categorys(). They
// fit a list of six with the typing row last: sections 0 to 5, then the entries at 6. Adding or
// removing a category means changing both.
constexpr int64_t kCategoryInputRow = 5;  // the typing row's section
constexpr int64_t kCategoryEntriesSection = 6;

UIColor categoryBlue() { return UIColor::colorWithRed(0, 0.6, 1); }
UIColor categoryGrey() { return UIColor::colorWithRed(0.6, 0.6, 0.6); }

}  // namespace chat_member_category_detail

// Goes through make_shared because the screen hands out shared and weak pointers to itself, which
// needs a shared owner.
std::shared_ptr<ChatMemberCategoryViewController> ChatMemberCategoryViewController::create(
    const ChatMemberCategoryRequest& request) {
  return std::make_shared<ChatMemberCategoryViewController>(Passkey{}, request);
}

ChatMemberCategoryViewController::ChatMemberCategoryViewController(Passkey, ChatMemberCategoryRequest request)
    : request_(std::move(request)),
      categorys_(ChatMemberCategoryData::categorys()),
      dict_(std::make_shared<SessionPersonCache>()) {
  setHidesBottomBarWhenPushed(true);
}

ChatMemberCategoryViewController::~ChatMemberCategoryViewController() {
  auto& center = NSNotificationCenter::defaultCenter();
  // The center holds the observer blocks under these tokens, so without the removal they would
  // stay registered after the screen is gone.
  for (const auto& token : keyboardObservers_) center.removeObserver(token);
  // The shared selection goes with the picker; forwarding keeps its own state.
  ChatMemberManager& manager = ChatMemberManager::sharedManager();
  // These fields belong to the one shared manager, so a selection meant for a next picker has to
  // be put there after this one is destroyed.
  manager.delegate.reset();
  manager.groupId.clear();
  manager.originMembers.clear();
}

// Has to run before another screen asks ScreenMakers for a picker by its request.
void ChatMemberCategoryViewController::install() {
  ScreenMakers::registerRequest<ChatMemberCategoryRequest>(
      [](const ChatMemberCategoryRequest& request) -> std::shared_ptr<UIViewController> { return create(request); });
}

// For closures kept by views the screen owns: a strong pointer there would form a cycle and the
// destructor would not run. It relies on sharedController, so it is of no use inside the
// constructor.
std::weak_ptr<ChatMemberCategoryViewController> ChatMemberCategoryViewController::weakSelf() {
  return std::static_pointer_cast<ChatMemberCategoryViewController>(sharedController());
}

// A title in the request wins over the one for the view type. The default covers kGroupChat as
// well as unknown types.
std::string ChatMemberCategoryViewController::title() const {
  if (!request_.topToolbarTitle.empty()) return request_.topToolbarTitle;
  switch (request_.categoryViewType) {
    case ChatMemberCategoryRequest::kSingleChat: return "发消息";
    case ChatMemberCategoryRequest::kAddMembers: return "添加成员";
    default: return "发起群聊";
  }
}

// --- The screen ---

void ChatMemberCategoryViewController::viewDidLoad() {
  QMViewController::viewDidLoad();
  UIView& root = *view();
  root.setBackgroundColor(UIColor::whiteColor());
  const CGFloat W = root.bounds().size.width, H = root.bounds().size.height;
  const CGFloat barHeight = ScreenParts::barHeight();
  const auto weak = weakSelf();
  const auto self = std::static_pointer_cast<ChatMemberCategoryViewController>(sharedController());

  topBar_ = ScreenParts::addTitleBar(root, title(), WebAppPageRequest::kBackImageName, [weak] {
    if (auto screen = weak.lock()) screen->goBack();
  });
  doneButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  // Leaves 5 points to the right edge (65 - 60) and 2 below the button (42 - 40).
  doneButton_->setFrame(CGRectMake(W - 65, barHeight - 42, 60, 40));
  doneButton_->setTitle(kDoneTitle, UIControlStateNormal);
  doneButton_->titleLabel()->setFont(getDefaultFontWithSize(15));
  doneButton_->addTarget([weak](UIControl&, UIEvent*) {
    if (auto screen = weak.lock()) screen->doneBtnAction();
  }, UIControlEventTouchUpInside, this);
  // A single chat needs no confirmation by button: addEntry runs doneBtnAction itself as soon as a
  // typed entry is accepted.
  doneButton_->setHidden(request_.categoryViewType == ChatMemberCategoryRequest::kSingleChat);
  topBar_->addSubview(doneButton_);
  refreshDone();

  tableView_ = UIMyTableView::create(CGRectMake(0, barHeight, W, H - barHeight));
  tableView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  tableView_->setBackgroundColor(UIColor::whiteColor());
  tableView_->setRefreshViewType(UIMyTableView::kNone);
  UITableView& table = tableView_->tableView();
  table.setSeparatorColor(UIColor::colorWithRGB255(217, 217, 217));
  // An empty footer keeps the table from drawing separators for blank rows below the last one.
  table.setTableFooterView(std::make_shared<UIView>(CGRectZero));
  auto header = std::make_shared<UIView>(CGRectMake(0, 0, W, 44));
  header->setBackgroundColor(UIColor::colorWithRGB255(235, 236, 237));
  const CGRect field = CGRectMake(8, 7, W - 16, 30);
  auto searchBar = std::make_shared<QMDiscoverySearchBar>(field, kSearchPlaceholder);
  // The search bar is just a picture here. It takes no touches, and the clear button added after
  // it covers the header and opens the real search.
  searchBar->setEnabled(false);
  searchBar->setUserInteractionEnabled(false);
  header->addSubview(searchBar);
  searchButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  searchButton_->setFrame(header->bounds());
  searchButton_->setBackgroundColor(UIColor::clearColor());
  searchButton_->addTarget([weak](UIControl&, UIEvent*) {
    if (auto screen = weak.lock()) screen->searchButtonAction();
  }, UIControlEventTouchUpInside, this);
  header->addSubview(searchButton_);
  table.setTableHeaderView(header);
  tableView_->setDataSource(std::static_pointer_cast<UIMyTableViewDataSource>(self));
  tableView_->setDelegate(std::static_pointer_cast<UIMyTableViewDelegate>(self));
  root.addSubview(tableView_);

  // Created here but not attached: the recognizer sits on the view just while the text field is
  // being edited, and endEditing takes it off.
  endEditingTap_ = std::make_shared<UITapGestureRecognizer>([weak](UIGestureRecognizer&) {
    if (auto screen = weak.lock()) screen->endEditing();
  });
  // Lets a tap that ends the typing still reach the row or button under the finger.
  endEditingTap_->setCancelsTouchesInView(false);

  auto& center = NSNotificationCenter::defaultCenter();
  keyboardObservers_.push_back(
      center.addObserverForName(UIKeyboard::kWillShowNotification, nullptr, [weak](const NSNotification& note) {
        // The frame at the end of the animation gives the final height; the hiding notification
        // below passes 0 instead.
        const CGRect keyboard = UIKeyboardFrameFromUserInfo(note.userInfo, UIKeyboard::kFrameEndUserInfoKey);
        if (auto screen = weak.lock()) screen->followKeyboard(keyboard.size.height, note.userInfo);
      }));
  keyboardObservers_.push_back(
      center.addObserverForName(UIKeyboard::kWillHideNotification, nullptr, [weak](const NSNotification& note) {
        if (auto screen = weak.lock()) screen->followKeyboard(0, note.userInfo);
      }));
}

// Also covers ways out that do not pass through goBack, such as pushing a source screen, so the
// keyboard does not stay up.
void ChatMemberCategoryViewController::viewWillDisappear(bool animated) {
  QMViewController::viewWillDisappear(animated);
  endEditing();
}

void ChatMemberCategoryViewController::goBack() {
  endEditing();
  if (UINavigationController* stack = navigationController()) stack->popViewControllerAnimated(true);
}

// Undoes what categoryCellInputTextFieldBeginEditing set up. The cell is held weakly and may not
// have been made yet or may be gone, and the view may not be loaded, hence the checks.
void ChatMemberCategoryViewController::endEditing() {
  if (auto cell = inputCell_.lock()) cell->inputTextField().resignFirstResponder();
  if (endEditingTap_ && view()) view()->removeGestureRecognizer(endEditingTap_.get());
}

// Gives the table a bottom inset as high as the keyboard, so its last rows can be scrolled clear
// of it; a height of 0 takes the inset back.
void ChatMemberCategoryViewController::followKeyboard(CGFloat height, const Json& info) {
  if (!tableView_) return;
  double duration = UIKeyboard::kAnimationDuration;
  // The keyboard's own duration keeps both movements in step; the constant serves when the
  // notification carries none.
  if (info.is_object()) duration = info.value(UIKeyboard::kAnimationDurationUserInfoKey, duration);
  UITableView& table = tableView_->tableView();
  UIView::animateWithDuration(duration, [&table, height] { table.setContentInset(UIEdgeInsetsMake(0, 0, height, 0)); });
  // Comes after the inset, which makes the room to scroll into. Without a living input cell there
  // is no typing row to bring into view.
  if (height > 0 && inputCell_.lock())
    table.scrollToRowAtIndexPath(NSIndexPath::indexPathForRow(0, chat_member_category_detail::kCategoryInputRow),
                                 UITableViewScrollPositionBottom, true);
}

// Counts typed entries and not the shared selection, matching doneBtnAction, which returns at once
// when nothing is typed. To be called after a change to entries_, and not before doneButton_
// exists.
void ChatMemberCategoryViewController::refreshDone() {
  const bool any = !entries_.persons().empty();
  doneButton_->setEnabled(any);
  doneButton_->setTitleColor(any ? chat_member_category_detail::categoryBlue()
                                 : chat_member_category_detail::categoryGrey(),
                             UIControlStateNormal);
}

// --- Table ---

int64_t ChatMemberCategoryViewController::numberOfSetionsInMyTableView(UITableView&) {
  // With six categories and two typed people this gives 7 sections, the last being number 6,
  // kCategoryEntriesSection. With nobody typed it gives 6 and the entries' header goes too.
  return static_cast<int64_t>(categorys_.size()) + (entries_.persons().empty() ? 0 : 1);
}

int64_t ChatMemberCategoryViewController::numberOfRowsInSection(UITableView&, int64_t section) {
  if (section == chat_member_category_detail::kCategoryEntriesSection)
    return static_cast<int64_t>(entries_.persons().size());
  return 1;
}

// Serves three kinds of row from three reuse pools: a typed person, the typing row and a plain
// source row. The typing row is recognised by its category kind, not by its section number.
std::shared_ptr<UITableViewCell> ChatMemberCategoryViewController::cellForRowAtIndexPath(UITableView& table,
                                                                                         const NSIndexPath& path) {
  namespace detail = chat_member_category_detail;
  const auto self = std::static_pointer_cast<ChatMemberCategoryViewController>(sharedController());
  if (path.section == detail::kCategoryEntriesSection) {
    static constexpr const char* kEntryIdentifier = "ChatMemberCategoryEntry";
    // The cast gives null for an empty pool as well as for a cell of another class, and both lead
    // to a new cell.
    auto cell = std::dynamic_pointer_cast<PersonTableViewCell>(table.dequeueReusableCellWithIdentifier(kEntryIdentifier));
    if (!cell) cell = std::make_shared<PersonTableViewCell>(1, kEntryIdentifier);
    cell->setSelectionStyle(UITableViewCellSelectionStyleNone);
    cell->viewAttentionBtn = false;
    if (static_cast<size_t>(path.row) < entries_.persons().size()) {
      cell->setDataInfo(entries_.persons()[static_cast<size_t>(path.row)], false, true);
      cell->setAvatar();
    }
    return cell;
  }
  const auto section = static_cast<size_t>(path.section);
  // The conditional makes a temporary Json that the reference keeps alive until the method ends. A
  // section past the end gives an empty object, which ends as a source row without text.
  const Json& description = section < categorys_.size() ? categorys_[section] : Json::object();
  if (ChatMemberCategoryData::kindOf(description) == ChatMemberCategoryData::kCategoryInput) {
    auto cell = std::dynamic_pointer_cast<ChatMemberCategoryCell>(
        table.dequeueReusableCellWithIdentifier(ChatMemberCategoryCell::kReuseIdentifier));
    if (!cell)
      cell = std::make_shared<ChatMemberCategoryCell>(UITableViewCellStyleDefault, ChatMemberCategoryCell::kReuseIdentifier);
    cell->setSelectionStyle(UITableViewCellSelectionStyleNone);
    cell->setAccessoryType(UITableViewCellAccessoryNone);
    cell->delegate = std::static_pointer_cast<ChatMemberCategoryCellDelegate>(self);
    cell->configCell(description);
    // Remembered weakly so that endEditing, followKeyboard and addEntry can reach the text field
    // without keeping the cell alive.
    inputCell_ = cell;
    return cell;
  }
  static constexpr const char* kSourceIdentifier = "ChatMemberCategorySource";
  auto cell = table.dequeueReusableCellWithIdentifier(kSourceIdentifier);
  if (!cell) cell = std::make_shared<UITableViewCell>(UITableViewCellStyleDefault, kSourceIdentifier);
  cell->setAccessoryType(UITableViewCellAccessoryDisclosureIndicator);
  cell->textLabel()->setFont(getDefaultFontWithSize(16));
  cell->textLabel()->setTextColor(UIColor::colorWithRGB255(51, 51, 51));
  cell->textLabel()->setText(description.value(ChatMemberCategoryData::kCategoryText, ""));
  return cell;
}

// Category rows take their height from the description and the table's width, so it follows a
// change of width.
CGFloat ChatMemberCategoryViewController::heightForRowAtIndexPath(UITableView& table, const NSIndexPath& path) {
  if (path.section == chat_member_category_detail::kCategoryEntriesSection) return Device::isIphone6OrLater() ? 60 : 50;
  // A negative section turns into a huge number in the cast, so the one comparison below catches
  // both ends.
  const auto section = static_cast<size_t>(path.section);
  if (section >= categorys_.size()) return 0;
  return ChatMemberCategoryCell::cellHeight(categorys_[section], table.bounds().size.width);
}

std::shared_ptr<UIView> ChatMemberCategoryViewController::viewForHeaderInSection(UITableView& table, int64_t section) {
  if (section != chat_member_category_detail::kCategoryEntriesSection) return nullptr;
  // Asks the height method so that the view and the room the table leaves for it agree.
  const CGFloat height = heightForHeaderInSection(table, section);
  auto header = std::make_shared<UIView>(CGRectMake(0, 0, table.bounds().size.width, height));
  header->setBackgroundColor(UIColor::colorWithRGB255(245, 245, 245));
  const bool wide = Device::isIphone6OrLater();
  auto label = std::make_shared<UILabel>(CGRectMake(wide ? 15 : 10, 0, table.bounds().size.width - 30, height));
  label->setFont(getDefaultFontWithSize(15));
  const std::string text = stringWithFormat(kAddedHeaderFormat, static_cast<long>(entries_.persons().size()));
  // The whole text starts dark and the part from index 5 is recoloured. A length of 8 gives the
  // range {5, 3}; the length check keeps the subtraction from producing an empty or wrapped range.
  NSMutableAttributedString styled(NSAttributedString(text, {{NSForegroundColorAttributeName,
                                                              UIColor::colorWithRGB255(51, 51, 51)}}));
  // The count after "已添加人员" is grey.
  if (styled.length() > 5)
    styled.addAttribute(NSForegroundColorAttributeName, chat_member_category_detail::categoryGrey(),
                        NSRange{5, styled.length() - 5});
  label->setAttributedText(styled);
  header->addSubview(label);
  return header;
}

CGFloat ChatMemberCategoryViewController::heightForHeaderInSection(UITableView&, int64_t section) {
  if (section != chat_member_category_detail::kCategoryEntriesSection) return 0;
  return Device::isIphone6OrLater() ? 50 : 40;
}

// Tapping a typed person just deselects the row and ends the typing, since the entries' section
// lies past the categories.
void ChatMemberCategoryViewController::didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& path) {
  table.deselectRowAtIndexPath(path, true);
  endEditing();
  const auto section = static_cast<size_t>(path.section);
  if (section >= categorys_.size()) return;
  const std::string kind = ChatMemberCategoryData::kindOf(categorys_[section]);
  // The typing row's kind is not listed, so a tap on that row opens nothing. A new source needs a
  // pair here and a case in showMemberListViewController.
  static const std::vector<std::pair<std::string, int64_t>> sources = {
      {ChatMemberCategoryData::kCategoryGroup, kJoinedGroups},
      {ChatMemberCategoryData::kCategoryFriend, kFriends},
      {ChatMemberCategoryData::kCategoryContact, kUnitContacts},
      {ChatMemberCategoryData::kCategoryContactCustom, kOwnLists},
      {ChatMemberCategoryData::kCategoryUserContact, kPhoneContacts}};
  for (const auto& [sourceKind, number] : sources)
    if (sourceKind == kind) showMemberListViewController(request_.categoryViewType, number);
}

// Swiping to delete is for typed people; the category rows stay fixed. The editing style below
// follows the same test.
bool ChatMemberCategoryViewController::canEditRowAtIndexPath(UITableView&, const NSIndexPath& path) {
  return path.section == chat_member_category_detail::kCategoryEntriesSection;
}

UITableViewCellEditingStyle ChatMemberCategoryViewController::editingStyleForRowAtIndexPath(UITableView&,
                                                                                            const NSIndexPath& path) {
  return path.section == chat_member_category_detail::kCategoryEntriesSection ? UITableViewCellEditingStyleDelete
                                                                               : UITableViewCellEditingStyleNone;
}

void ChatMemberCategoryViewController::commitEditingStyle(UITableView&, UITableViewCellEditingStyle style,
                                                          const NSIndexPath& path) {
  if (style != UITableViewCellEditingStyleDelete || path.section != chat_member_category_detail::kCategoryEntriesSection)
    return;
  deleteEntry(static_cast<size_t>(path.row));
}

// An index that remove refuses changes nothing and needs no refresh. The table is reloaded whole
// because deleting the last entry also removes its section, which a single row deletion would not
// cover.
void ChatMemberCategoryViewController::deleteEntry(size_t index) {
  if (!entries_.remove(index)) return;
  refreshDone();
  tableView_->reloadData();
}

// --- Typed entries ---

void ChatMemberCategoryViewController::categoryCellInputTextFieldBeginEditing(ChatMemberCategoryCell& cell,
                                                                              UITextField&) {
  // Points inputCell_ at the cell being edited, so endEditing resigns the right field.
  inputCell_ = std::static_pointer_cast<ChatMemberCategoryCell>(cell.sharedView());
  if (view() && endEditingTap_) view()->addGestureRecognizer(endEditingTap_);
}

// The button in a category cell does one of two things by kind: on the typing row it adds the
// text, on another row it acts like a tap on that row.
void ChatMemberCategoryViewController::categoryCellAddBtnAction(ChatMemberCategoryCell&, const Json& dictionary,
                                                                const std::string& phoneEmail) {
  endEditing();
  const std::string kind = ChatMemberCategoryData::kindOf(dictionary);
  if (kind == ChatMemberCategoryData::kCategoryInput) {
    addEntry(phoneEmail);
    return;
  }
  // The cell hands over its description and not its position, so the section is found again by
  // comparing kinds.
  for (size_t i = 0; i < categorys_.size(); ++i)
    if (ChatMemberCategoryData::kindOf(categorys_[i]) == kind)
      didSelectRowAtIndexPath(tableView_->tableView(), NSIndexPath::indexPathForRow(0, static_cast<int64_t>(i)));
}

// A result of 1 means the text was taken into entries_. Otherwise the reason is shown and the
// field keeps its text, so the user can correct it.
void ChatMemberCategoryViewController::addEntry(const std::string& text) {
  const ChatMemberEntries::Verdict verdict = entries_.add(text);
  if (verdict.result != 1) {
    showAlert(verdict.message);
    return;
  }
  refreshDone();
  // Comes after the entry was added, because doneBtnAction takes the person out of entries_ and
  // does nothing while that is empty.
  if (request_.categoryViewType == ChatMemberCategoryRequest::kSingleChat) {
    doneBtnAction();
    return;
  }
  if (auto cell = inputCell_.lock()) cell->cleanInput();
  // A full reload, since the first entry adds a whole section and later ones change the count in
  // its header.
  tableView_->reloadData();
}

// --- Alerts ---

void ChatMemberCategoryViewController::showAlert(const std::string& message) {
  // Has no delegate and a single button, so no answer comes back to clickedButtonAtIndex.
  UIAlertView::create("", message, {}, std::string(kOkTitle))->show();
}

// Asks before forwarding; the tag tells clickedButtonAtIndex which of the two questions was
// answered. An empty text shows no question, and then nothing is forwarded.
void ChatMemberCategoryViewController::showTransmitConfirmAlert(const std::string& text, long tag) {
  if (text.empty()) return;
  // Cast in two steps: sharedController gives the base controller type, and the way to the
  // delegate interface leads through this class.
  auto alert = UIAlertView::create(kConfirmTitle, text,
                                   std::static_pointer_cast<UIAlertViewDelegate>(
                                       std::static_pointer_cast<ChatMemberCategoryViewController>(sharedController())),
                                   std::string("取消"), {kOkTitle});
  alert->setTag(tag);
  alert->show();
}

void ChatMemberCategoryViewController::clickedButtonAtIndex(UIAlertView& alert, long buttonIndex) {
  endEditing();
  // Anything but the confirming button counts as a refusal and leaves the pick as it was.
  if (buttonIndex != alert.firstOtherButtonIndex()) return;
  if (alert.tag() == kSingleConfirmTag) createSingleChat(currentPinfo_);
  else if (alert.tag() == kGroupConfirmTag)
    createGroupChat(ChatMemberManager::sharedManager().originMembers, entries_.persons());
}

// --- Searches ---

std::vector<SessionRow> ChatMemberCategoryViewController::conversationRows() const {
  // The rows follow the order of request_.chatters, not that of the conversations. Chatters b, a,
  // x with conversations a and b give the rows b, a: x has no conversation and is skipped, and the
  // break keeps one row per chatter.
  std::vector<SessionRow> rows;
  const auto conversations = EaseMob::sharedInstance().chatManager().conversations();
  for (const auto& chatter : request_.chatters)
    for (const auto& conversation : conversations)
      if (conversation->chatter() == chatter) {
        rows.emplace_back(conversation);
        break;
      }
  return rows;
}

void ChatMemberCategoryViewController::fadeIn(UIView& layer) {
  // Made transparent before it is added, so the layer does not flash up at full strength. The
  // table stays without touches until fadeOutAndRemove gives them back.
  layer.setAlpha(0);
  tableView_->setUserInteractionEnabled(false);
  view()->addSubview(layer.sharedView());
  UIView::animateWithDuration(kFadeDuration, [&layer] { layer.setAlpha(1); });
}

void ChatMemberCategoryViewController::fadeOutAndRemove(const std::shared_ptr<UIView>& layer) {
  if (!layer) return;
  tableView_->setUserInteractionEnabled(true);
  // Both blocks hold the layer by value, so it lives until the animation ends even when the caller
  // has let go of it.
  UIView::animateWithDuration(kFadeDuration, [layer] { layer->setAlpha(0); },
                              [layer](bool) { layer->removeFromSuperview(); });
}

// Opens one of two searches by the request's categorySearchType: 1 looks for people to add or
// group, other values search the conversations of request_.chatters.
void ChatMemberCategoryViewController::searchButtonAction() {
  endEditing();
  const auto self = std::static_pointer_cast<ChatMemberCategoryViewController>(sharedController());
  if (request_.categorySearchType == 1) {
    // The dismissal empties memberSearch_, so the next search builds a new view and is given the
    // shared selection as it stands then.
    if (!memberSearch_) {
      memberSearch_ = ChatMemberSearchView::create(view()->bounds());
      memberSearch_->delegate = std::static_pointer_cast<ChatMemberSearchViewDelegate>(self);
      memberSearch_->configSelectedArray(ChatMemberManager::sharedManager().originMembers);
      memberSearch_->setTag(kSearchViewTag);
      memberSearch_->searchType = ChatMemberSearchView::kWordsChannel;
    }
    fadeIn(*memberSearch_);
    return;
  }
  if (!sessionSearch_) {
    sessionSearch_ = SimpleSessionSearchView::create(view()->bounds());
    sessionSearch_->delegate = std::static_pointer_cast<SimpleSessionSearchViewDelegate>(self);
    sessionSearch_->setTag(kSearchViewTag);
  }
  // The session search view is kept between searches, so its rows and frame are set again on each
  // opening. dict_ is the cache didSelectInfoWith later takes chat titles from.
  sessionSearch_->personInfoDict = dict_;
  sessionSearch_->mixData = conversationRows();
  sessionSearch_->searchType = 12;
  sessionSearch_->fromChatCategoryVC = true;
  sessionSearch_->setFrame(view()->bounds());
  fadeIn(*sessionSearch_);
  sessionSearch_->showSearchBar();
}

void ChatMemberCategoryViewController::searchViewDismissWithSearchWords(ChatMemberSearchView&) {
  // Moved out first, so the member is already null while the old view fades; the animation keeps
  // that view alive.
  auto layer = std::move(memberSearch_);
  fadeOutAndRemove(layer);
}

// The hits go in as the selection with no typed entries beside them. For the single chat type
// nothing happens.
void ChatMemberCategoryViewController::searchViewDidSelectWithArray(ChatMemberSearchView&, const Persons& persons) {
  if (request_.categoryViewType == ChatMemberCategoryRequest::kAddMembers) addMembers(persons, {});
  else if (request_.categoryViewType == ChatMemberCategoryRequest::kGroupChat) createGroupChat(persons, {});
}

// Fades the view out but keeps sessionSearch_ for the next search. The words that were typed are
// not used.
void ChatMemberCategoryViewController::dismissSectionSearchWithSearchWords(
    const std::optional<std::vector<std::string>>&) {
  if (!sessionSearch_) return;
  sessionSearch_->dismissSearchBar();
  fadeOutAndRemove(sessionSearch_);
}

// A hit is either a person or a conversation. A person starts a single chat, or the forwarding
// question with currentPinfo_ kept for its answer; a conversation is opened directly.
void ChatMemberCategoryViewController::didSelectInfoWith(const SessionSearchHit& hit) {
  if (const auto* person = std::get_if<std::shared_ptr<PersonInfo>>(&hit)) {
    if (!*person) return;
    currentPinfo_ = *person;
    if (ChatMemberManager::sharedManager().isFromTransmit) showTransmitConfirmAlert((*person)->pickLabel(), kSingleConfirmTag);
    else createSingleChat(*person);
    return;
  }
  const auto* conversation = std::get_if<std::shared_ptr<EMConversation>>(&hit);
  if (!conversation || !*conversation) return;
  const std::string chatter = (*conversation)->chatter();
  // The chatter id is the fallback title. A single chat replaces it with the cached name if there
  // is one that is not empty.
  std::string title = chatter;
  const bool isGroup = (*conversation)->isGroup();
  if (isGroup) {
    // A group that is not known locally still gets a title: groupSubject then works from an empty
    // subject, the chatter id and no occupants.
    const auto group = EaseMob::sharedInstance().chatManager().groupWithId(chatter);
    title = ChatTool::groupSubject(group ? group->groupSubject() : "", chatter,
                                   group ? group->occupants() : std::vector<std::string>{}, 1);
  } else if (const auto cached = dict_->lookUp(chatter); cached && !cached->name.empty()) {
    title = cached->name;
  }
  auto chat = ScreenMakers::make(SimpleChatRequest::of(chatter, isGroup ? 1 : 0, title));
  if (UINavigationController* stack = navigationController()) stack->pushViewController(chat, true);
}
