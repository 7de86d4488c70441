// The destination picker's search overlay and the single chats it opens with people.
#include <random>

#include "app/chat/sessions/ChatMemberManager.h"
#include "app/contacts/ContactsSqlite.h"
#include "app/contacts/TongInfoHelper.h"
#include "app/contacts/records/PersonInfo.h"
#include "app/contacts/records/PetalPublic.h"
#include "app/forwarding/TransmitViewController.h"
#include "app/forwarding/records/TransmitChatInfo.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/group/records/GroupFolderInfo.h"
#include "app/group/records/GroupInfo.h"
#include "app/notes/records/NoteFileInfo.h"
#include "app/petal/PetalButtonHelper.h"
#include "app/petal/PetalResultView.h"
#include "app/widgets/QMDiscoverySearchBar.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "app/widgets/UIViewControllerHUD.h"
#include "platform/core/NSBundle.h"
#include "platform/core/Format.h"
#include "platform/core/Strings.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"

namespace {

constexpr double kTransmitSearchBarHeight = 64;
constexpr int32_t kTransmitPetalTagBase = 100000;

bool transmitNameMatches(const std::string& name, const std::string& word) {
  return !name.empty() && name.find(word) != std::string::npos;
}

std::string transmitPersonTitle(const PersonInfo& person, const std::string& fallback) {
  if (!person.name.empty()) return person.name;
  if (!person.nick.empty()) return person.nick;
  return fallback;
}

}  // namespace

void TransmitViewController::buildSearchView() {
  const CGRect area = view()->bounds();
  searchView_ = std::make_shared<UIView>(area);
  searchView_->setBackgroundColor(UIColor::colorWithRed(0.90, 0.91, 0.93));
  searchBar_ = std::make_shared<ToolbarWithTitle>(CGRectMake(0, 0, area.size.width, kTransmitSearchBarHeight));
  searchBar_->setTitle("");
  searchBackButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  searchBackButton_->setFrame(CGRectMake(0, 20, 50, 44));
  searchBackButton_->setImage(UIImage::imageNamed("goback_button_background.png"), UIControlStateNormal);
  searchBackButton_->addTarget(self(), &TransmitViewController::dismissSearchView, UIControlEventTouchUpInside);
  searchBar_->addSubview(searchBackButton_);
  searchField_ = std::make_shared<QMDiscoverySearchBar>(CGRectMake(50, 27, area.size.width - 60, 30), kSearchPlaceholder);
  searchField_->setReturnKeyType(UIReturnKeySearch);
  searchField_->addTarget(
      [weak = std::weak_ptr<TransmitViewController>(self())](UIControl& field, UIEvent*) {
        if (auto screen = weak.lock()) screen->searchTextChanged(static_cast<UITextField&>(field).text());
      },
      UIControlEventEditingChanged, this);
  searchField_->addTarget([](UIControl& field, UIEvent*) { field.resignFirstResponder(); },
                          UIControlEventEditingDidEndOnExit, this);
  searchBar_->addSubview(searchField_);
  searchView_->addSubview(searchBar_);
  searchTable_ = std::make_shared<UITableView>(
      CGRectMake(0, kTransmitSearchBarHeight, area.size.width, area.size.height - kTransmitSearchBarHeight),
      UITableViewStylePlain);
  auto me = self();
  searchTable_->setDataSource(std::dynamic_pointer_cast<UITableViewDataSource>(me));
  searchTable_->setDelegate(std::dynamic_pointer_cast<UITableViewDelegate>(me));
  searchTable_->setTableFooterView(std::make_shared<UIView>(CGRectZero));
  searchView_->addSubview(searchTable_);
  noResultLabel_ = std::make_shared<UILabel>(CGRectMake(0, kTransmitSearchBarHeight + 100, area.size.width, 30));
  noResultLabel_->setText(kNoSearchResultText);
  noResultLabel_->setFont(UIFont::systemFontOfSize(16));
  noResultLabel_->setTextColor(UIColor::colorWithWhite(0.6));
  noResultLabel_->setTextAlignment(NSTextAlignmentCenter);
  noResultLabel_->setHidden(true);
  searchView_->addSubview(noResultLabel_);
}

void TransmitViewController::showSearchView() {
  if (searchShown_) return;
  searchShown_ = true;
  view()->addSubview(searchView_);
  searchField_->setText("");
  searchList_.clear();
  searchPersons_.clear();
  noResultLabel_->setHidden(true);
  searchTable_->reloadData();
  searchField_->becomeFirstResponder();
  searchView_->setAlpha(0);
  UIView::animateWithDuration(0.25, [view = searchView_] { view->setAlpha(1); });
}

void TransmitViewController::dismissSearchView() {
  if (!searchShown_) return;
  searchField_->resignFirstResponder();
  UIView::animateWithDuration(
      0.25, [view = searchView_] { view->setAlpha(0); },
      [weak = std::weak_ptr<TransmitViewController>(self())](bool) {
        auto screen = weak.lock();
        if (!screen) return;
        if (screen->isGroupPicker()) {
          if (screen->request_.isfromGroup) {
            std::vector<TransmitDestination> groups(screen->request_.isfromGroupArray.begin(),
                                                    screen->request_.isfromGroupArray.end());
            screen->setList(std::move(groups));
          } else {
            screen->setList(screen->topList_);
          }
        }
        screen->searchList_.clear();
        screen->searchUUIDs_.clear();
        screen->searchPersons_.clear();
        screen->searchView_->removeFromSuperview();
        screen->searchShown_ = false;
      });
}

void TransmitViewController::searchTextChanged(const std::string& text) {
  const std::string word = Strings::trimWhitespace(text);
  ++searchGeneration_;
  searchList_.clear();
  searchUUIDs_.clear();
  searchPersons_.clear();
  if (word.empty()) {
    noResultLabel_->setHidden(true);
    searchTable_->setContentOffset(CGPointZero);
    searchTable_->reloadData();
    return;
  }
  if (isGroupPicker()) {
    std::vector<TransmitDestination> every(allGroups_.begin(), allGroups_.end());
    setList(std::move(every));
  }
  for (size_t i = 0; i < list_.size(); ++i) {
    const TransmitDestination& destination = list_[i];
    bool match = false;
    if (const auto* group = std::get_if<std::shared_ptr<GroupInfo>>(&destination); group && *group && isGroupPicker())
      match = transmitNameMatches((*group)->groupName, word);
    else if (const auto* book = std::get_if<std::shared_ptr<NoteFileInfo>>(&destination); book && *book && isNotebookPicker())
      match = transmitNameMatches((*book)->fileName, word);
    else if (const auto* chat = std::get_if<std::shared_ptr<TransmitChatInfo>>(&destination); chat && *chat && isChatPicker())
      match = transmitNameMatches((*chat)->chatSubject, word);
    if (!match) continue;
    searchList_.push_back(destination);
    searchUUIDs_.push_back(i < uuids_.size() ? uuids_[i] : "");
  }
  if (isChatPicker()) {
    ContactsSqlite contacts;
    if (contacts.searchPerson(word)) searchPersons_ = contacts.arrayDataOf<PersonInfo>();
    requestPetals();
  }
  reloadSearchResults();
}

void TransmitViewController::reloadSearchResults() {
  searchTable_->reloadData();
  noResultLabel_->setHidden(searchResultCount() != 0);
}

void TransmitViewController::requestPetals() {
  if (searchPersons_.empty()) return;
  std::vector<PetalPublic> users;
  for (const auto& person : searchPersons_) users.push_back(PetalPublic{person->name, person->uid, person->puid});
  const uint64_t generation = searchGeneration_;
  const auto asked = searchPersons_;
  TongInfoHelper::getPetalInfoByUidArray(
      users, [weak = std::weak_ptr<TransmitViewController>(self()), generation, asked](const TongInfoHelper::TongMap& found) {
        auto screen = weak.lock();
        if (!screen) return;
        for (const auto& person : asked)
          if (auto it = found.find(person->uid); it != found.end()) person->tongInfo = it->second;
        if (generation == screen->searchGeneration_) screen->searchTable_->reloadData();
      });
}

void TransmitViewController::tapSearchResult(size_t index) {
  if (index < searchList_.size()) return tapDestination(searchList_[index], searchUUIDs_[index]);
  index -= searchList_.size();
  if (index >= searchPersons_.size()) return;
  const auto person = searchPersons_[index];
  pendingPerson_ = person;
  if (!ChatMemberManager::sharedManager().isFromTransmit) {
    pendingPerson_.reset();
    return createSingleChat(person);
  }
  askToSend(transmitPersonTitle(*person, person->uid));
}

void TransmitViewController::createSingleChat(const std::shared_ptr<PersonInfo>& person) {
  if (!person) return;
  const auto showSelfAlert = [this] {
    const NSBundle bundle = NSBundle::mainBundle();
    selfChatAlert_ = UIAlertView::create(bundle.localizedStringForKey("prompt", "提示"),
                                         bundle.localizedStringForKey("friend.notChatSelf", "不能和自己聊天"),
                                         std::static_pointer_cast<UIAlertViewDelegate>(self()),
                                         bundle.localizedStringForKey("ok", "确定"));
    selfChatAlert_->show();
  };
  std::string chatId = person->im_username.empty() ? person->uid : person->im_username;
  if (person->addPersonType == PersonInfo::kAddressBookEntry) chatId.clear();
  if (!chatId.empty()) {
    if (chatId == BaseUserConfigInfo::getUserImName()) return showSelfAlert();
    openChat(chatId, TransmitChatInfo::kSingleChat, transmitPersonTitle(*person, chatId));
    return;
  }
  showHudInView(*this, *view(), "正在创建...");
  ChatMemberManager::createSingleChat(
      person, [weak = std::weak_ptr<TransmitViewController>(self())](std::shared_ptr<PersonInfo> found) {
        auto screen = weak.lock();
        if (!screen) return;
        hideHud(*screen);
        const std::string uid = found ? found->uid : std::string();
        if (uid.empty()) return showHint(*screen, "uid不能为空");
        if (uid == BaseUserConfigInfo::getUserImName()) {
          const NSBundle bundle = NSBundle::mainBundle();
          screen->selfChatAlert_ = UIAlertView::create(
              bundle.localizedStringForKey("prompt", "提示"), bundle.localizedStringForKey("friend.notChatSelf", "不能和自己聊天"),
              std::static_pointer_cast<UIAlertViewDelegate>(screen), bundle.localizedStringForKey("ok", "确定"));
          screen->selfChatAlert_->show();
          return;
        }
        screen->openChat(uid, TransmitChatInfo::kSingleChat, transmitPersonTitle(*found, uid));
      });
}

void TransmitViewController::didClickPital(const std::shared_ptr<PersonInfo>& person) {
  if (!person) return;
  if (searchField_) searchField_->resignFirstResponder();
  Json info = person->dictionary();
  bool isFriend = false;
  for (const auto& shown : searchPersons_)
    if (shown && shown->uid == person->uid) isFriend = true;
  info["isFriend"] = isFriend;
  auto popup = PetalButtonHelper::showPetalResultView(TongInfoHelper::convertPersonTongInfo2PetalInfo(person->tongInfo),
                                                      info, self());
  static std::mt19937 generator{std::random_device{}()};
  prViewTag_ = kTransmitPetalTagBase + static_cast<int32_t>(generator() % 999999u);
  if (popup) popup->setTag(prViewTag_);
}
