#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/contacts/screens/PersonTableViewCell.h"
#include "app/messages/screens/MessageSearchView.h"

class ChatMemberSearchView;
class MessageCenterView;
class PersonInfo;
class UIButton;

// What the member search tells the picker; every operation is optional.
class ChatMemberSearchViewDelegate {
 public:
  virtual ~ChatMemberSearchViewDelegate() = default;
  // The back button (no words).
  virtual void searchViewDismissWithSearchWords(ChatMemberSearchView& view) { (void)view; }
  // The confirm button: every ticked person, the chat's members among them.
  virtual void searchViewDidSelectWithArray(ChatMemberSearchView& view,
                                            const std::vector<std::shared_ptr<PersonInfo>>& persons) {
    (void)view, (void)persons;
  }
};

// The full-screen search the picker lays over itself to choose members: the stored
// contacts and the user's friends that match a word, in letter sections with an
// index, ticked or not; the chat's members show ticked and fixed. The selection
// holds the very persons on screen, so ticks survive another search, and the
// confirm button counts it. The recent words are channel 13.
class ChatMemberSearchView : public MessageSearchView, public PersonTableViewCellDelegate {
  struct Passkey {};

 public:
  using Persons = std::vector<std::shared_ptr<PersonInfo>>;
  static constexpr int64_t kWordsChannel = 13;
  static constexpr const char* kReuseIdentifier = "PersonTableViewCellSearch";
  static constexpr double kInviteHintSeconds = 3;
  static constexpr CGFloat kRowHeight = 60;
  static constexpr CGFloat kHeaderHeight = 24;

  static std::shared_ptr<ChatMemberSearchView> create(CGRect frame);
  ChatMemberSearchView(Passkey, CGRect frame);

  std::weak_ptr<ChatMemberSearchViewDelegate> delegate;
  int64_t searchType = kWordsChannel;

  // Appends persons (the chat's members, ticked and fixed) to the selection.
  void configSelectedArray(const Persons& persons);
  // The stored contacts and the friends that hold the word, in sections.
  void getDataWithSearchKey(const std::string& word);
  // "    确定" for no one, else "确定(%d)".
  static std::string confirmTitle(size_t count);

  const Persons& friendDatas() const { return friendDatas_; }
  bool friendsLoaded() const { return friendsLoaded_; }
  const std::vector<Persons>& searchDataSource() const { return searchDataSource_; }
  const std::vector<std::string>& searchIndexs() const { return searchIndexs_; }
  const Persons& selectedArray() const { return selectedArray_; }
  UIMyTableView& searchTableView() const { return *searchTableView_; }
  UIButton& confirmButton() const { return *confirm_; }
  MessageCenterView& hintBox() const { return *hint_; }

  void confirm();
  void textChanged() override;

  bool textFieldShouldReturn(UITextField&) override;
  void textFieldDidBeginEditing(UITextField&) override;
  void didChangeChannel(int64_t index, int64_t style) override;

  int64_t numberOfSetionsInMyTableView(UITableView&) override {
    return static_cast<int64_t>(searchDataSource_.size());
  }
  int64_t numberOfRowsInSection(UITableView&, int64_t section) override;
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table, const NSIndexPath& path) override;
  std::vector<std::string> sectionIndexTitlesForMyTableView(UITableView&) override { return searchIndexs_; }
  int64_t sectionForSectionIndexTitle(UITableView&, const std::string&, int64_t index) override { return index; }
  CGFloat heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override { return kRowHeight; }
  std::shared_ptr<UIView> viewForHeaderInSection(UITableView& table, int64_t section) override;
  CGFloat heightForHeaderInSection(UITableView&, int64_t) override { return kHeaderHeight; }
  void didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& path) override;
  void TableViewDidScroll(UITableView&) override;
  void TableViewWillBeginDragging(UITableView&) override;

  void didSendInvite(const PersonRowRecord& record) override;

 private:
  std::weak_ptr<ChatMemberSearchView> weakView();
  void build();
  int64_t wordsChannel() const override { return searchType; }
  void searchBack() override;
  void loadFriends();
  void getDataWithArray(Persons persons);
  void showResults();
  void refreshConfirm();

  Persons friendDatas_;
  bool friendsLoaded_ = false;
  std::vector<Persons> searchDataSource_;
  std::vector<std::string> searchIndexs_;
  Persons selectedArray_;
  std::shared_ptr<UIMyTableView> searchTableView_;
  std::shared_ptr<UIButton> confirm_;
};
