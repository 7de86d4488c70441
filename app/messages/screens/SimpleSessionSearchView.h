#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "app/friends/screens/FriendsTableViewCell.h"
#include "app/messages/data/MessageCentreModel.h"
#include "app/messages/screens/MessageSearchView.h"
#include "app/messages/screens/SessionCell.h"
#include "app/widgets/LatestRequest.h"

class EMConversation;
class MessageCenterView;
class PersonInfo;
class SessionPersonCache;
class SessionRemindInfo;

// A hit of the conversation and people search.
using SessionSearchHit =
    std::variant<std::shared_ptr<SessionRemindInfo>, std::shared_ptr<EMConversation>, std::shared_ptr<PersonInfo>>;

// What the search tells its caller; every operation is optional.
class SimpleSessionSearchViewDelegate {
 public:
  virtual ~SimpleSessionSearchViewDelegate() = default;
  // The back button (no words).
  virtual void dismissSectionSearchWithSearchWords(const std::optional<std::vector<std::string>>& words) {
    (void)words;
  }
  // A row was tapped, or the head picture of a person row.
  virtual void didSelectInfoWith(const SessionSearchHit& hit) { (void)hit; }
  // The head picture of a single-chat row.
  virtual void headerPicInCellTapActionWithUid(const std::string& uid) { (void)uid; }
};

// The full-screen search a list lays over itself: for one word it searches the
// caller's rows (conversations and reminder rows), the contacts stored on the
// device and, in modes 1 and 14, every user of the service, and lists the hits in
// one flat list: matching single chats first, then reminder rows and group chats
// in the caller's order, then stored contacts, then the network's users not
// already listed. The latest word wins: the answer of an older search is dropped.
// Modes: 1 messages tab, 12 member-source picker, 14 contacts screen; the mode is
// also the channel of the recent words.
class SimpleSessionSearchView : public MessageSearchView,
                                public SessionCellDelegate,
                                public FriendsTableViewCellDelegate {
  struct Passkey {};

 public:
  static constexpr const char* kNoMatchText = "抱歉，没有找到相应结果";
  static constexpr int64_t kNetworkPageSize = 20;
  static constexpr double kSlideDuration = 0.25;

  static std::shared_ptr<SimpleSessionSearchView> create(CGRect frame);
  SimpleSessionSearchView(Passkey, CGRect frame);

  std::weak_ptr<SimpleSessionSearchViewDelegate> delegate;
  int64_t searchType = 1;
  std::vector<SessionRow> mixData;
  std::shared_ptr<SessionPersonCache> personInfoDict;
  bool fromChatCategoryVC = false;

  void showSearchBar();
  void dismissSearchBar();
  // The overlay laid over a screen's view, fading in, the screen's list under it kept
  // from touches; and taken away fading out, the list given its touches back.
  static constexpr double kFadeDuration = 0.25;
  static void showOver(const std::shared_ptr<SimpleSessionSearchView>& overlay, UIView& screen, UIView* list);
  static void dismissFrom(const std::shared_ptr<SimpleSessionSearchView>& overlay, UIView* list);
  // A search of the word over every source (the latest word wins).
  void getDataWithPage(const std::string& word);
  // The next page of the network's users (mode 1).
  void searchUserWithPage(const std::string& word);

  const std::vector<SessionSearchHit>& results() const { return results_; }
  int64_t currPage() const { return currPage_; }
  int64_t totalPage() const { return totalPage_; }
  bool isSearching() const { return searching_ > 0; }
  bool isUpdating() const { return isUpdating_; }
  UIMyTableView& resultTable() const { return *table_; }
  MessageCenterView& hintBox() const { return *hint_; }

  bool textFieldShouldReturn(UITextField&) override;
  void textFieldDidBeginEditing(UITextField&) override;
  // The live search.
  void textChanged() override;
  void didChangeChannel(int64_t index, int64_t style) override;

  int64_t numberOfRowsInSection(UITableView&, int64_t) override { return static_cast<int64_t>(results_.size()); }
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table, const NSIndexPath& path) override;
  CGFloat heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  void didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& path) override;
  void TableViewDidScroll(UITableView&) override;
  void TableViewWillBeginDragging(UITableView&) override;
  void DidPullUpTriggerRefreshInTableView(UITableView&) override;

  void headerPicInCellTapActionWithUid(const std::string& uid) override;
  void selHeadPicAction(const std::shared_ptr<PersonInfo>& person) override;

 private:
  std::weak_ptr<SimpleSessionSearchView> weakView();
  void build();
  int64_t wordsChannel() const override { return searchType; }
  void searchBack() override;
  void panelTapped() override { showResultTable(); }
  void showResultTable();
  void hideResultTable();
  void applyNetworkPage(const std::vector<std::shared_ptr<PersonInfo>>& members);

  std::vector<SessionSearchHit> results_;
  int64_t currPage_ = 1;
  int64_t totalPage_ = 1;
  // Every search and page request carries the generation it was started in; only
  // the latest one's answer is shown.
  LatestRequest generation_;
  int searching_ = 0;
  bool isUpdating_ = false;
  std::shared_ptr<UIMyTableView> table_;
};
