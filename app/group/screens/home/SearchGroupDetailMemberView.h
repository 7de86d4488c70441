#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/group/screens/home/GroupDetailInfoMemberCell.h"
#include "app/group/screens/widgets/ChannelBarView.h"
#include "app/widgets/SearchOverlayView.h"
#include "platform/core/Json.h"
#include "platform/core/NSNotificationCenter.h"

struct GroupAPIResult;
class MemberInfo;
class MessageCenterView;
class QMDiscoverySearchBar;
class ToolbarWithTitle;
class UIActivityIndicatorView;
class UIButton;
class UIViewController;

// What the member search hands its owner; every operation is optional.
class SearchGroupDetailMemberViewDelegate {
 public:
  virtual ~SearchGroupDetailMemberViewDelegate() = default;
  virtual void didDismissSearchViewCompletion() {}
  virtual void didSearchGroupMemberSelected(const std::shared_ptr<MemberInfo>&) {}
  virtual void didSearchAddFriendWithMember(const std::shared_ptr<MemberInfo>&) {}
  virtual void didSearchSubmitDeleteMember(const std::shared_ptr<MemberInfo>&) {}
  virtual void didSearchSetAdminMember(const std::shared_ptr<MemberInfo>&) {}
  virtual void didSearchClickStarFlower(const std::shared_ptr<MemberInfo>&) {}
  virtual int64_t OPLevelForUser() { return 0; }
};

// The search over a group's members that the group details lay over themselves:
// the field with the recent words (member searches, type 1), the results 20 a page
// as member rows with the owner's actions, friends marked, petal badges loaded, and
// the owner's member changes followed while shown.
class SearchGroupDetailMemberView : public SearchOverlayView,
                                    public ChannelBarViewDelegate,
                                    public GroupDetailInfoMemberCellDelegate {
 protected:
  struct Passkey {};
  void build();
  void keyboardWillChange(const NSNotification& note, double height) override;

 public:
  static constexpr const char* kNoMatchText = "抱歉，没有找到相应结果";
  static constexpr const char* kNoRecordsText = "暂无搜索记录！";
  static constexpr int64_t kPageSize = 20;

  static std::shared_ptr<SearchGroupDetailMemberView> create(CGRect frame);
  SearchGroupDetailMemberView(Passkey, CGRect frame);
  ~SearchGroupDetailMemberView() override;

  std::string groupID;
  std::string bbsid;
  bool editManagerMode = false;
  bool canDeleteMember = false;
  bool canDeleteAdmin = false;
  bool canAddMember = false;
  std::vector<std::string> friendsData;
  std::weak_ptr<SearchGroupDetailMemberViewDelegate> delegate;

  void showSearchBar();
  void dismissSearchBar();
  // Lays the search over the whole of `screen`'s view (its stack's swipe-back off) and
  // fades it in; `closeOver` fades it out and takes it away, swipe-back on again.
  void showOver(UIViewController& screen);
  void closeOver(const std::shared_ptr<UIViewController>& screen);
  // A search of the word from its first page.
  void startSearch(const std::string& word);
  void loadNextPage();

  const std::vector<std::shared_ptr<MemberInfo>>& results() const { return results_; }
  const std::vector<std::string>& historyWords() const { return words_; }
  const std::string& searchWord() const { return word_; }
  int64_t pageNum() const { return pageNum_; }
  bool hasLoadedAll() const { return loadedAll_; }
  bool isLoading() const { return loading_; }
  QMDiscoverySearchBar& searchField() const { return *field_; }
  UIMyTableView& resultTable() const { return *resultTable_; }
  UIScrollView& historyPanel() const { return *wordsPanel_; }
  UIButton& backButton() const { return *back_; }
  UIButton& trashButton() const { return *trash_; }
  MessageCenterView& hintBox() const { return *hint_; }

  bool textFieldShouldReturn(UITextField&) override;
  void textFieldDidBeginEditing(UITextField&) override;
  void didChangeChannel(int64_t index, int64_t style) override;

  int64_t numberOfRowsInSection(UITableView&, int64_t) override { return static_cast<int64_t>(results_.size()); }
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table, const NSIndexPath& path) override;
  CGFloat heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  void DidPullUpTriggerRefreshInTableView(UITableView&) override;

  // The rows' calls.
  void didAddFriendClickedWithIndexPath(const NSIndexPath& indexPath) override;
  int64_t OPLevelForUser() override;
  bool canShowEditStatus() override;
  bool canCloseEditStatu() override { return true; }
  void didTriggerDeleteEventInCellWithInfo(const std::shared_ptr<MemberInfo>& member) override;
  void didTriggerSetAdminEventInCellWithInfo(const std::shared_ptr<MemberInfo>& member) override;
  void didTriggerSingleTapEventInCellWithInfo(const std::shared_ptr<MemberInfo>& member) override;
  void didClickStarFlower(const std::shared_ptr<MemberInfo>& member) override;

 private:
  std::weak_ptr<SearchGroupDetailMemberView> weakView();
  void readWords();
  // The results drawn: `anew` for a new word's first page, else in place.
  void showResults(bool anew);
  void pageArrived(const std::optional<GroupAPIResult>& reply, std::optional<std::vector<std::string>> friends,
                   int64_t page, uint64_t search);
  void loadBadges();
  void showHint(const std::string& text);
  void observe();
  void stopObserving();
  std::optional<size_t> rowOf(const std::string& uid) const;

  std::vector<std::shared_ptr<MemberInfo>> results_;
  std::vector<std::string> shownIds_;  // the members the table shows
  std::vector<std::string> words_;
  std::string word_;
  int64_t pageNum_ = 0;
  int64_t totalPage_ = 0;
  int64_t totalResult_ = 0;
  bool loading_ = false;
  bool loadedAll_ = false;
  uint64_t search_ = 0;  // the current search's number; answers of an earlier one are dropped
  std::vector<NSNotificationCenter::ObserverToken> observers_;

  std::shared_ptr<ToolbarWithTitle> bar_;
  std::shared_ptr<UIButton> back_;
  std::shared_ptr<UIButton> trash_;
  std::shared_ptr<ChannelBarView> wordsBar_;
  std::shared_ptr<UIActivityIndicatorView> spinner_;
  std::shared_ptr<MessageCenterView> hint_;
};
