/*
 * Declares the member search and the interface through which it reports to its opener. The opener
 * creates the search, hands it shared pointers to its own member lists and sets itself as the weak
 * delegate; the search keeps just its current matches and the one question awaiting an answer. It
 * is the cell delegate of its rows and the alert delegate of its questions, so row events and
 * answers both end here before the opener hears of them.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/messages/screens/MessageSearchView.h"
#include "app/messages/screens/members/GroupChatMemberListCell.h"
#include "platform/ui/UIAlertView.h"

class MemberInfo;
class MessageCenterView;

// What the member search tells its opener; the defaults are the answers of an
// opener that does not take the call.
class GroupChatMemberListSearchViewDelegate {
 public:
  virtual ~GroupChatMemberListSearchViewDelegate() = default;
  // Called when the user leaves the search, while it still lies over the screen; taking it off is
  // the opener's part.
  virtual void didDismissSearchViewCompletion() {}
  virtual void didSearchToggleUserInfoView(const std::shared_ptr<MemberInfo>&) {}
  virtual void didSearchAddFriendWithMember(const std::shared_ptr<MemberInfo>&) {}
  // Whether the opener removes members (a confirmed removal then leaves the results).
  virtual bool takesSearchRemovals() const { return false; }
  // Comes after the user's confirmation and before the row leaves the results, so the opener need
  // not ask again.
  virtual void didSearchSubmitDeleteMember(const std::shared_ptr<MemberInfo>&) {}
  // The record's newManageType already holds the wanted type when this is called.
  virtual void didSearchSetAdminMember(const std::shared_ptr<MemberInfo>&) {}
  virtual void didSearchClickStarFlower(const std::shared_ptr<MemberInfo>&) {}
  virtual int64_t searchOPLevelForUser() { return 0; }
};

// The search over a group chat's members that a member screen lays over itself:
// the creator (first of `managerData`) and `membersData` (the opener's own lists),
// matched case-sensitively by name, full or short pinyin; a name match is marked.
// Recent words in channel 9.
class GroupChatMemberListSearchView : public MessageSearchView,
                                      public GroupChatMemberListCellDelegate,
                                      public UIAlertViewDelegate {
  // Private, so that outside code cannot name it: the constructor has to be public for
  // make_shared, and this argument steers creation to create(), which also builds the view.
  struct Passkey {};

 public:
  using Members = std::vector<std::shared_ptr<MemberInfo>>;
  using SharedMembers = std::shared_ptr<Members>;
  static constexpr int64_t kWordsChannel = 9;
  static constexpr const char* kNoMatchText = "抱歉，没有找到相应结果";
  // The %@ is replaced by the member's realName.
  static constexpr const char* kRemoveQuestion = "确定要把%@从小组中删除吗？";
  // The two event numbers tell clickedButtonAtIndex which question was answered, since both alerts
  // report to that one method; 0 in pendingEvent_ means none is open.
  static constexpr long kRemoveEvent = 10;
  static constexpr long kAdminEvent = 20;

  static std::shared_ptr<GroupChatMemberListSearchView> create(CGRect frame);
  GroupChatMemberListSearchView(Passkey, CGRect frame);

  // Weak because the opener may own the search; a strong pointer back would keep both alive.
  std::weak_ptr<GroupChatMemberListSearchViewDelegate> delegate;
  // Shared with the opener, not copied: when it refills the same vectors, the next search sees the
  // new members. Replacing the opener's pointers instead would leave the search on the old lists.
  SharedMembers managerData;
  SharedMembers membersData;
  std::string groupID;
  bool canAddMember = false;
  bool canDeleteMember = false;

  void showSearchBar();
  void dismissSearchBar();
  void goSearchGroupChatMember(const std::string& word);
  void textChanged() override;

  const Members& results() const { return arrSrcData_; }
  UIMyTableView& resultTable() const { return *table_; }
  MessageCenterView& hintBox() const { return *hint_; }

  bool textFieldShouldReturn(UITextField&) override;
  void textFieldDidBeginEditing(UITextField&) override;
  void didChangeChannel(int64_t index, int64_t style) override;

  int64_t numberOfRowsInSection(UITableView&, int64_t) override { return static_cast<int64_t>(arrSrcData_.size()); }
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table, const NSIndexPath& path) override;
  CGFloat heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  void TableViewDidScroll(UITableView&) override;

  void didAddFriendClickedWithIndexPath(const NSIndexPath& indexPath) override;
  int64_t OPLevelForUser() override;
  bool canShowEditStatus() override;
  void didTriggerDeleteEventInCellWithInfo(const std::shared_ptr<MemberInfo>& member) override;
  void didTriggerSetAdminEventInCellWithInfo(const std::shared_ptr<MemberInfo>& member) override;
  void didTriggerSingleTapEventInCellWithInfo(const std::shared_ptr<MemberInfo>& member) override;
  void didClickStarFlower(const std::shared_ptr<MemberInfo>& member) override;
  void clickedButtonAtIndex(UIAlertView& alert, long buttonIndex) override;

 private:
  std::weak_ptr<GroupChatMemberListSearchView> weakView();
  void build();
  int64_t wordsChannel() const override { return kWordsChannel; }
  void searchBack() override;
  void panelTapped() override { showResults(false); }
  bool looksAt(MemberInfo& member, const std::string& word);
  void showResults(bool reloadWords);

  // The matches of the last search, one table row each in this order; a change here has to be
  // followed by a reload or a matching row deletion.
  Members arrSrcData_;
  std::shared_ptr<UIMyTableView> table_;
  // The member an open alert asks about; set before the alert shows and moved out when it answers.
  std::shared_ptr<MemberInfo> pending_;
  long pendingEvent_ = 0;
};
