#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/messages/screens/members/ChatMemberCategoryCell.h"
#include "app/chat/data/records/ChatMemberCategoryRequest.h"
#include "app/messages/screens/SimpleSessionSearchView.h"
#include "app/messages/data/picker/ChatMemberEntries.h"
#include "app/messages/screens/picker/ChatMemberSearchView.h"
#include "app/widgets/QMViewController.h"
#include "app/widgets/UIMyTableView.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UIAlertView.h"

class PersonInfo;
class SessionPersonCache;
class ToolbarWithTitle;
class UIButton;
class UITapGestureRecognizer;

// The chat member picker: the sources a chat's members come from (joined groups,
// friends, unit contacts, own-made lists, phone contacts), each opening its own
// picker that finishes the job, and the typed phone numbers and e-mail addresses,
// finished here with "完成" (kept and checked by `ChatMemberEntries`). View types: 1 a single chat ("发消息"), 2 a group chat
// ("发起群聊"; a single chat for one person), 3 members added to the group chat of
// `ChatMemberManager::groupId` ("添加成员"). While forwarding, every chat it opens
// or makes is asked for first and gets the forwarded card. The shared selection
// lives in `ChatMemberManager` and is emptied when the picker goes.
class ChatMemberCategoryViewController : public QMViewController,
                                         public UIMyTableViewDataSource,
                                         public UITableViewRowEditing,
                                         public UIMyTableViewDelegate,
                                         public ChatMemberCategoryCellDelegate,
                                         public ChatMemberSearchViewDelegate,
                                         public SimpleSessionSearchViewDelegate,
                                         public UIAlertViewDelegate {
  struct Passkey {};

 public:
  using Persons = std::vector<std::shared_ptr<PersonInfo>>;
  static constexpr const char* kScreen = ChatMemberCategoryRequest::kScreen;
  static constexpr const char* kDoneTitle = "完成";
  static constexpr const char* kSearchPlaceholder = "搜索";
  static constexpr const char* kAddedHeaderFormat = "已添加人员(%ld人)";
  static constexpr const char* kConfirmTitle = "确定发送给:";
  // An answer that made no group chat and said nothing.
  static constexpr const char* kOkTitle = "确定";
  static constexpr const char* kDeleteTitle = "删除";
  static constexpr long kSingleConfirmTag = 160121;
  static constexpr long kGroupConfirmTag = 160122;
  static constexpr long kSearchViewTag = 10005;
  static constexpr double kFadeDuration = 0.25;
  // Source numbers, as `showMemberListViewController` takes them.
  enum Source : int64_t { kFriends = 1, kUnitContacts = 2, kOwnLists = 3, kPhoneContacts = 4, kJoinedGroups = 5 };

  static std::shared_ptr<ChatMemberCategoryViewController> create(const ChatMemberCategoryRequest& request);
  ChatMemberCategoryViewController(Passkey, ChatMemberCategoryRequest request);
  ~ChatMemberCategoryViewController() override;
  // The registry's maker, by name with JSON and by the typed request.
  static void install();

  int64_t categoryViewType() const { return request_.categoryViewType; }
  int64_t categorySearchType() const { return request_.categorySearchType; }
  int64_t tag() const { return request_.tag; }
  const std::string& topToolbarTitle() const { return request_.topToolbarTitle; }
  std::string title() const;

  void viewDidLoad() override;
  void viewWillDisappear(bool animated) override;

  // --- Actions ---
  void showMemberListViewController(int64_t viewType, int64_t source);
  void doneBtnAction();
  void showTransmitConfirmAlert(const std::string& text, long tag);
  void createSingleChat(const std::shared_ptr<PersonInfo>& person);
  void createGroupChat(const Persons& selection, const Persons& entries);
  void addMembers(const Persons& selection, const Persons& entries);
  void searchButtonAction();
  void deleteEntry(size_t index);
  void goBack();

  // --- What tests read ---
  const std::vector<Json>& categorys() const { return categorys_; }
  // The typed entries, newest first.
  const Persons& members() const { return entries_.persons(); }
  const std::shared_ptr<PersonInfo>& currentPinfo() const { return currentPinfo_; }
  UIMyTableView& tableView() const { return *tableView_; }
  UIButton& doneButton() const { return *doneButton_; }
  UIButton& searchButton() const { return *searchButton_; }
  ChatMemberSearchView* memberSearchView() const { return memberSearch_.get(); }
  SimpleSessionSearchView* sessionSearchView() const { return sessionSearch_.get(); }
  ChatMemberCategoryCell* inputCell() const { return inputCell_.lock().get(); }

  // --- Table ---
  int64_t numberOfSetionsInMyTableView(UITableView&) override;
  int64_t numberOfRowsInSection(UITableView&, int64_t section) override;
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table, const NSIndexPath& path) override;
  CGFloat heightForRowAtIndexPath(UITableView& table, const NSIndexPath& path) override;
  std::shared_ptr<UIView> viewForHeaderInSection(UITableView& table, int64_t section) override;
  CGFloat heightForHeaderInSection(UITableView&, int64_t section) override;
  void didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& path) override;
  bool canEditRowAtIndexPath(UITableView&, const NSIndexPath& path) override;
  UITableViewCellEditingStyle editingStyleForRowAtIndexPath(UITableView&, const NSIndexPath& path) override;
  std::string titleForDeleteConfirmationButtonForRowAtIndexPath(UITableView&, const NSIndexPath&) override {
    return kDeleteTitle;
  }
  void commitEditingStyle(UITableView&, UITableViewCellEditingStyle style, const NSIndexPath& path) override;

  // --- The rows and searches ---
  void categoryCellInputTextFieldBeginEditing(ChatMemberCategoryCell& cell, UITextField& field) override;
  void categoryCellAddBtnAction(ChatMemberCategoryCell& cell, const Json& dictionary,
                                const std::string& phoneEmail) override;
  void searchViewDismissWithSearchWords(ChatMemberSearchView& view) override;
  void searchViewDidSelectWithArray(ChatMemberSearchView& view, const Persons& persons) override;
  void dismissSectionSearchWithSearchWords(const std::optional<std::vector<std::string>>& words) override;
  void didSelectInfoWith(const SessionSearchHit& hit) override;

  void clickedButtonAtIndex(UIAlertView& alert, long buttonIndex) override;

 private:
  std::weak_ptr<ChatMemberCategoryViewController> weakSelf();
  void endEditing();
  void addEntry(const std::string& text);
  void refreshDone();
  void showAlert(const std::string& message);
  void showOnlyAlert(const std::string& title, const std::string& message, long tag);
  void followKeyboard(CGFloat height, const Json& info);
  void fadeIn(UIView& layer);
  void fadeOutAndRemove(const std::shared_ptr<UIView>& layer);
  void showPhoneContacts(int64_t viewType);
  std::vector<SessionRow> conversationRows() const;

  ChatMemberCategoryRequest request_;
  std::vector<Json> categorys_;
  ChatMemberEntries entries_;
  std::shared_ptr<PersonInfo> currentPinfo_;
  std::shared_ptr<SessionPersonCache> dict_;
  std::shared_ptr<ToolbarWithTitle> topBar_;
  std::shared_ptr<UIMyTableView> tableView_;
  std::shared_ptr<UIButton> doneButton_;
  std::shared_ptr<UIButton> searchButton_;
  std::shared_ptr<ChatMemberSearchView> memberSearch_;
  std::shared_ptr<SimpleSessionSearchView> sessionSearch_;
  std::weak_ptr<ChatMemberCategoryCell> inputCell_;
  std::shared_ptr<UITapGestureRecognizer> endEditingTap_;
  std::vector<NSNotificationCenter::ObserverToken> keyboardObservers_;
};
