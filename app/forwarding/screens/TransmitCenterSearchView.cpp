#include "app/forwarding/screens/TransmitCenterSearchView.h"

#include "app/chat/data/records/SimpleChatRequest.h"
#include "app/chat/data/ChatMemberManager.h"
#include "app/chat/data/ChatTool.h"
#include "app/contacts/data/ContactsSqlite.h"
#include "app/contacts/data/records/PersonInfo.h"
#include "app/forwarding/screens/TransmitListRegistry.h"
#include "app/forwarding/screens/TransmitTableViewCell.h"
#include "app/forwarding/screens/TransmitViewController.h"
#include "app/group/data/records/TransmitAttachment.h"
#include "app/forwarding/data/records/TransmitChatInfo.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/friends/screens/FriendsTableViewCell.h"
#include "app/group/data/GroupSqlite.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/QMDiscoverySearchBar.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/Strings.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScrollView.h"

namespace {

constexpr double kCentreSearchBarHeight = 64;
constexpr long kCentreSearchPersonAlert = 101;
constexpr long kCentreSearchChatAlert = 100;

std::string centreSearchPersonName(const PersonInfo& person) {
  if (!person.name.empty()) return person.name;
  if (!person.nick.empty()) return person.nick;
  return person.uid;
}

}  // namespace

std::shared_ptr<TransmitCenterSearchView> TransmitCenterSearchView::create(CGRect frame, bool hidePlaceHolderImage) {
  auto view = std::make_shared<TransmitCenterSearchView>(frame, hidePlaceHolderImage);
  view->build(hidePlaceHolderImage);
  return view;
}

TransmitCenterSearchView::TransmitCenterSearchView(CGRect frame, bool) : UIView(frame) {
  ChatMemberManager& manager = ChatMemberManager::sharedManager();
  manager.transmitExt = Json();
  manager.isFromTransmit = true;
}

TransmitCenterSearchView::~TransmitCenterSearchView() {
  ChatMemberManager& manager = ChatMemberManager::sharedManager();
  manager.transmitExt = Json();
  manager.isFromTransmit = false;
}

UIView& TransmitCenterSearchView::historyPanel() const { return *history_; }
UIView& TransmitCenterSearchView::historyBackground() const { return *historyBackground_; }

void TransmitCenterSearchView::build(bool hidePlaceHolderImage) {
  auto self = std::static_pointer_cast<TransmitCenterSearchView>(sharedView());
  const std::weak_ptr<TransmitCenterSearchView> weak = self;
  const double W = bounds().size.width, H = bounds().size.height, h = kCentreSearchBarHeight;
  setBackgroundColor(UIColor::colorWithRGB255(230, 233, 237));

  history_ = std::make_shared<UIScrollView>(CGRectMake(0, h, W, H - h));
  history_->setBackgroundColor(UIColor::colorWithRGB255(235, 236, 237));
  // A tap beside the chips goes back to the results of the word in the field.
  historyBackground_ = UIButton::buttonWithType(UIButtonTypeCustom);
  historyBackground_->setFrame(CGRectMake(0, 0, W, H - h));
  historyBackground_->setBackgroundColor(UIColor::clearColor());
  historyBackground_->addTarget([weak](UIControl&, UIEvent*) {
    auto view = weak.lock();
    if (view && !Strings::trimWhitespace(view->field_->text()).empty()) view->showResults();
  }, UIControlEventTouchUpInside, this);
  history_->addSubview(historyBackground_);
  auto title = std::make_shared<UILabel>(CGRectMake(15, 15, 200, 15));
  title->setText(kHistoryTitle);
  title->setFont(UIFont::systemFontOfSize(14));
  title->setTextColor(UIColor::colorWithWhite(0.6));
  history_->addSubview(title);
  trash_ = UIButton::buttonWithType(UIButtonTypeCustom);
  trash_->setFrame(CGRectMake(W - 50, 10, 50, 30));
  trash_->setImage(UIImage::imageNamed("circle_src_trash.png"), UIControlStateNormal);
  trash_->addTarget(self, &TransmitCenterSearchView::clearHistory, UIControlEventTouchUpInside);
  history_->addSubview(trash_);
  auto line = std::make_shared<UIView>(CGRectMake(10, 40, W - 20, 1));
  line->setBackgroundColor(UIColor::colorWithWhite(0.8));
  history_->addSubview(line);
  chips_ = ChannelBarView::create(CGRectMake(15, 42, W - 30, 49), 5);
  chips_->setBackgroundColor(UIColor::clearColor());
  chips_->setOffsetX(10);
  chips_->setBtnUseTitleLength(true);
  chips_->setBarDelegate(std::static_pointer_cast<ChannelBarViewDelegate>(self));
  history_->addSubview(chips_);
  addSubview(history_);

  table_ = std::make_shared<UITableView>(CGRectMake(0, h, W, H - h), UITableViewStylePlain);
  table_->setBackgroundColor(UIColor::clearColor());
  table_->setSeparatorInset(UIEdgeInsetsZero);
  table_->setDataSource(std::static_pointer_cast<UITableViewDataSource>(self));
  table_->setDelegate(std::static_pointer_cast<UITableViewDelegate>(self));
  table_->setTableFooterView(std::make_shared<UIView>(CGRectZero));
  table_->setHidden(true);
  addSubview(table_);

  hint_ = std::make_shared<MessageCenterView>(CGRectMake((W - 200) / 2, H - 75 - 60, 200, 60));
  hint_->setAlpha(0);
  addSubview(hint_);

  bar_ = std::make_shared<ToolbarWithTitle>(CGRectMake(0, 0, W, h));
  bar_->setTitle("");
  back_ = UIButton::buttonWithType(UIButtonTypeCustom);
  back_->setFrame(CGRectMake(0, 29, 65, 25));
  back_->setImage(UIImage::imageNamed("goback_button_background.png"), UIControlStateNormal);
  back_->setImageEdgeInsets(UIEdgeInsetsMake(3, -14, 4, 14));
  back_->addTarget(self, &TransmitCenterSearchView::goBack, UIControlEventTouchUpInside);
  bar_->addSubview(back_);
  field_ = std::make_shared<QMDiscoverySearchBar>(CGRectMake(50, 27, W - 61, 30), "搜索", hidePlaceHolderImage);
  field_->setDelegate(std::static_pointer_cast<UITextFieldDelegate>(self));
  field_->setReturnKeyType(UIReturnKeySearch);
  field_->addTarget([weak](UIControl&, UIEvent*) {
    if (auto view = weak.lock()) view->searchTextChanged();
  }, UIControlEventEditingChanged, this);
  bar_->addSubview(field_);
  addSubview(bar_);
}

void TransmitCenterSearchView::showSearchBar() {
  // The chats of this showing only: a list is never added twice.
  chats_.clear();
  loading_ = true;
  const auto weak = std::weak_ptr<TransmitCenterSearchView>(std::static_pointer_cast<TransmitCenterSearchView>(sharedView()));
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::Default),
      [uid = BaseUserConfigInfo::getUserUID()] {
        return TransmitListRegistry::call("ChatTool", "getTransmitChatInfoList:", {{"uid", uid}});
      },
      [weak](std::optional<TransmitDestinationLists> lists) {
        auto view = weak.lock();
        if (!view) return;
        view->loading_ = false;
        if (!lists || !lists->transmitInfoList) return;
        for (const auto& entry : *lists->transmitInfoList)
          if (const auto* chat = std::get_if<std::shared_ptr<TransmitChatInfo>>(&entry); chat && *chat)
            view->chats_.push_back(*chat);
      });
  GroupSqlite store;
  searchHistory_ = store.getSearchRecordWithUUID(BaseUserConfigInfo::getUserUID(), kSearchType);
  fillChips();
  field_->setText("");
  field_->becomeFirstResponder();
  UIView::animateWithDuration(0.25, [field = field_] { field->setFrame(CGRectMake(50, 27, field->frame().size.width, 30)); });
}

void TransmitCenterSearchView::didMoveToWindow() {
  UIView::didMoveToWindow();
  NSNotificationCenter& centre = NSNotificationCenter::defaultCenter();
  if (!window()) {
    if (observingKeyboard_) centre.removeObserver(this);
    observingKeyboard_ = false;
    return;
  }
  if (observingKeyboard_) return;
  observingKeyboard_ = true;
  auto me = std::static_pointer_cast<TransmitCenterSearchView>(sharedView());
  centre.addObserver(me, UIKeyboard::kWillShowNotification, nullptr,
                     [](TransmitCenterSearchView& view, const NSNotification& note) { view.keyboardWillChange(note, true); });
  centre.addObserver(me, UIKeyboard::kWillHideNotification, nullptr,
                     [](TransmitCenterSearchView& view, const NSNotification& note) { view.keyboardWillChange(note, false); });
}

void TransmitCenterSearchView::keyboardWillChange(const NSNotification& note, bool showing) {
  // The recent words stay above the keyboard: the panel ends where they would be covered.
  const double H = bounds().size.height, h = kCentreSearchBarHeight;
  double height = H - h;
  if (showing) {
    const CGRect keyboard = UIKeyboardFrameFromUserInfo(note.userInfo, UIKeyboard::kFrameEndUserInfoKey);
    const double keyTop = H - keyboard.size.height;
    const double chipBottom = h + CGRectGetMaxY(chips_->frame());
    if (chipBottom > keyTop) height -= chipBottom - keyTop;
  }
  const double duration =
      note.userInfo.is_object() && note.userInfo.contains(UIKeyboard::kAnimationDurationUserInfoKey)
          ? note.userInfo[UIKeyboard::kAnimationDurationUserInfoKey].get<double>()
          : UIKeyboard::kAnimationDuration;
  UIView::animateWithDuration(duration, [panel = history_, height] {
    CGRect frame = panel->frame();
    frame.size.height = height;
    panel->setFrame(frame);
  });
}

void TransmitCenterSearchView::dismissSearchBar() {
  UIView::animateWithDuration(0.25, [field = field_] {
    CGRect frame = field->frame();
    frame.origin.y += kCentreSearchBarHeight;
    field->setFrame(frame);
  });
}

void TransmitCenterSearchView::goBack() {
  chats_.clear();
  showHistory();
  field_->resignFirstResponder();
  if (auto delegate = delegate_.lock()) delegate->dismissDiscoverySearchViewWithSearchWords1("");
}

void TransmitCenterSearchView::match(const std::string& word) {
  resultChats_.clear();
  resultPersons_.clear();
  for (const auto& chat : chats_)
    if (!chat->chatSubject.empty() && chat->chatSubject.find(word) != std::string::npos) resultChats_.push_back(chat);
  ContactsSqlite contacts;
  if (contacts.searchPerson(word)) resultPersons_ = contacts.arrayDataOf<PersonInfo>();
  table_->setHidden(false);
  table_->reloadData();
  if (resultCount() == 0) {
    hint_->setAlpha(1);
    hint_->showWithMessage(kNoResultText, 3);
  }
}

void TransmitCenterSearchView::searchTextChanged() {
  searchWords_ = Strings::trimWhitespace(field_->text());
  if (searchWords_.empty()) {
    resultChats_.clear();
    resultPersons_.clear();
    table_->reloadData();
    return;
  }
  // While an input method composes, the text is not final.
  if (!field_->markedText().empty()) return;
  match(searchWords_);
  showResults();
}

bool TransmitCenterSearchView::searchReturn() {
  searchWords_ = Strings::trimWhitespace(field_->text());
  if (searchWords_.empty()) {
    alert_ = UIAlertView::create("", kInvalidWordText, {}, std::string("确定"));
    alert_->show();
    return false;
  }
  match(searchWords_);
  showResults();
  DispatchQueue::main().asyncAfter(0.3, [weak = std::weak_ptr<TransmitCenterSearchView>(
                                             std::static_pointer_cast<TransmitCenterSearchView>(sharedView())),
                                         word = searchWords_] {
    if (auto view = weak.lock()) view->storeWord(word);
  });
  return true;
}

void TransmitCenterSearchView::showResults() {
  table_->setHidden(false);
  history_->setHidden(true);
}

void TransmitCenterSearchView::showHistory() {
  history_->setHidden(false);
  table_->setHidden(true);
}

void TransmitCenterSearchView::storeWord(const std::string& word) {
  if (word.empty()) return;
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High),
      [word, uid = BaseUserConfigInfo::getUserUID()] { return GroupSqlite().saveSearchRecordWithUUID(uid, word, kSearchType); },
      [weak = std::weak_ptr<TransmitCenterSearchView>(std::static_pointer_cast<TransmitCenterSearchView>(sharedView())),
       word](bool saved) {
        auto view = weak.lock();
        if (!view || !saved) return;
        auto& history = view->searchHistory_;
        if (auto found = std::find(history.begin(), history.end(), word); found != history.end()) history.erase(found);
        history.insert(history.begin(), word);
        view->fillChips();
      });
}

void TransmitCenterSearchView::fillChips() {
  if (searchHistory_.empty()) {
    chips_->setItems(std::vector<ChannelBarItem>{});
    chips_->setLoadFailedWithTitle(kNoHistoryText);
    return;
  }
  std::vector<ChannelBarItem> items(searchHistory_.begin(), searchHistory_.end());
  chips_->setItems(items);
}

void TransmitCenterSearchView::didChangeChannel(int64_t index, int64_t) {
  if (index < 0 || static_cast<size_t>(index) >= searchHistory_.size()) return;
  searchWords_ = searchHistory_[static_cast<size_t>(index)];
  field_->setText(searchWords_);
  match(searchWords_);
  showResults();
  storeWord(searchWords_);
}

void TransmitCenterSearchView::clearHistory() {
  if (!GroupSqlite().deleteAllSearchRecordWithUUID(BaseUserConfigInfo::getUserUID(), kSearchType)) return;
  searchHistory_.clear();
  fillChips();
}

std::shared_ptr<UITableViewCell> TransmitCenterSearchView::cellForRowAtIndexPath(UITableView& table,
                                                                                 const NSIndexPath& indexPath) {
  const auto row = static_cast<size_t>(indexPath.row);
  if (row < resultChats_.size()) {
    auto cell = std::dynamic_pointer_cast<TransmitTableViewCell>(table.dequeueReusableCellWithIdentifier("listTableCell"));
    if (!cell) {
      cell = std::make_shared<TransmitTableViewCell>("listTableCell");
      cell->setCellContainViewClassName(cellContainViewClassName);
    }
    cell->setSelectionStyle(UITableViewCellSelectionStyleNone);
    cell->setCellDataModel(resultChats_[row]);
    return cell;
  }
  auto cell = std::dynamic_pointer_cast<FriendsTableViewCell>(table.dequeueReusableCellWithIdentifier("personCell"));
  if (!cell) cell = std::make_shared<FriendsTableViewCell>(0, "personCell");
  cell->setSelectionStyle(UITableViewCellSelectionStyleNone);
  cell->viewAttentionBtn = false;
  if (row - resultChats_.size() < resultPersons_.size()) cell->setDataInfo(resultPersons_[row - resultChats_.size()]);
  return cell;
}

std::optional<CGFloat> TransmitCenterSearchView::heightForRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
  const auto row = static_cast<size_t>(indexPath.row);
  TransmitDestination entry;
  if (row < resultChats_.size()) entry = resultChats_[row];
  return TransmitTableViewCell::getTransmitTableViewCellHeight(entry, cellContainViewClassName);
}

void TransmitCenterSearchView::didSelectRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
  chooseResult(static_cast<size_t>(indexPath.row));
}

void TransmitCenterSearchView::scrollViewWillBeginDragging(UIScrollView&) { field_->resignFirstResponder(); }

void TransmitCenterSearchView::chooseResult(size_t index) {
  std::string name;
  long alertTag = 0;
  if (index < resultChats_.size()) {
    currentChat_ = resultChats_[index];
    name = TransmitViewController::chatConfirmText(*currentChat_);
    alertTag = kCentreSearchChatAlert;
  } else if (index - resultChats_.size() < resultPersons_.size()) {
    currentPerson_ = resultPersons_[index - resultChats_.size()];
    if (!ChatMemberManager::sharedManager().isFromTransmit) {
      clickedButtonAtIndex(*UIAlertView::create("", "", {}, std::nullopt), 1);
      return;
    }
    name = centreSearchPersonName(*currentPerson_);
    alertTag = kCentreSearchPersonAlert;
  }
  if (name.empty()) return;
  field_->resignFirstResponder();
  alert_ = UIAlertView::create(TransmitViewController::kConfirmTitle, name,
                               std::static_pointer_cast<UIAlertViewDelegate>(
                                   std::static_pointer_cast<TransmitCenterSearchView>(sharedView())),
                               std::string("取消"), {"确定"});
  alert_->setTag(alertTag);
  alert_->show();
}

void TransmitCenterSearchView::clickedButtonAtIndex(UIAlertView& alert, long buttonIndex) {
  const long tag = &alert == alert_.get() ? alert.tag() : kCentreSearchPersonAlert;
  alert_.reset();
  if (buttonIndex != 1) {
    currentChat_.reset();
    return;
  }
  const auto card = ChatTool::getAttachmentWithTransmitedObject(transmitedObject);
  if (tag == kCentreSearchChatAlert && currentChat_) {
    auto chat = std::move(currentChat_);
    if (card) ChatMemberManager::prepareSendTransmitMessageWithChatter(chat->chatter, chat->chatType,
                                                                       TransmitAttachment::chatMessageExt(*card));
    openChat(chat->chatter, chat->chatType, chat->chatSubject);
    return;
  }
  if (!currentPerson_ || !card) return;
  ChatMemberManager& manager = ChatMemberManager::sharedManager();
  manager.transmitExt = TransmitAttachment::chatMessageExt(*card);
  const std::string chatter = currentPerson_->im_username.empty() ? currentPerson_->uid : currentPerson_->im_username;
  if (chatter.empty()) return;
  ChatMemberManager::prepareSendTransmitMessageWithChatter(chatter, 0, manager.transmitExt);
  std::string title = centreSearchPersonName(*currentPerson_);
  openChat(chatter, 0, title.empty() ? chatter : title);
}

void TransmitCenterSearchView::openChat(const std::string& chatter, int64_t type, const std::string& title) {
  UIViewController* owner = nullptr;
  for (UIResponder* next = nextResponder(); next && !owner; next = next->nextResponder())
    owner = dynamic_cast<UIViewController*>(next);
  auto chat = ScreenMakers::make(SimpleChatRequest::of(chatter, type, title));
  if (!chat || !owner || !owner->navigationController()) return;
  chat->setHidesBottomBarWhenPushed(true);
  owner->navigationController()->pushViewController(chat, true);
}
