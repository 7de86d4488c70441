/*
 * Declares the market search view and the delegate through which its host hears of a closing or a
 * chosen group. The view is at once the data source of its result table, the delegate of its
 * keyword bar, cells, tap recognizer and join check, and the host that MarketJoining works
 * through. Searching moves flag_, results_, allLoaded_ and searching_ together, and history_
 * follows the stored keywords. Most accessors dereference widgets made by build(), so they may be
 * called just on a view from create().
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/group/screens/members/CircleTableCell.h"
#include "app/group/screens/members/JoinGroupCheckView.h"
#include "app/group/data/MarketJoining.h"
#include "app/group/data/records/CircleFlag.h"
#include "app/group/screens/widgets/ChannelBarView.h"
#include "app/widgets/SearchOverlayView.h"

class GroupInfo;
class MessageCenterView;
class QMDiscoverySearchBar;
class UIActivityIndicatorView;
class UIButton;
class UITapGestureRecognizer;

// What the market search tells its host.
class SearchCircleViewDelegate {
 public:
  virtual ~SearchCircleViewDelegate() = default;
  // Asks the host to take the view away, for example with withdraw(); the view itself stays in
  // place after the call.
  virtual void didDismissSearchViewCompletion() {}
  // Called for a tapped group that needs no join check, or that the user has already joined.
  virtual void didToggleTopicListWith(const std::shared_ptr<GroupInfo>&) {}
};

// The search of the whole group market by keyword (newest groups first, 20 a
// page with load-more), over the host's whole screen: the last ten keywords of
// the user as buttons ("最近搜索", kept in "academic.sqlite3" under channel 11), the
// found groups as market rows that join as the category lists do, and the group's
// page through the host.
class SearchCircleView : public SearchOverlayView,
                         public ChannelBarViewDelegate,
                         public CircleTableCellDelegate,
                         public JoinGroupCheckViewDelegate,
                         public UIGestureRecognizerDelegate,
                         public MarketJoinHost {
 public:
  static constexpr int32_t kHistoryChannel = 11;
  // Sent with each page request, so all pages of a search follow the same order.
  static constexpr int64_t kSortOrder = 2;
  static constexpr const char* kHistoryTitle = "最近搜索";
  static constexpr const char* kNoHistoryText = "暂无搜索记录！";
  static constexpr const char* kNoResultText = "抱歉，没有找到相应结果";
  // Handed to MarketJoining in build(); a search without a reply shows kNoResultText instead.
  static constexpr const char* kNoReplyText = "数据获取失败啦O__O，稍后再试试吧";
  static constexpr const char* kCellIdentifier = "circleCellIdentifier";

  // The way to get a working view: it constructs and then builds. The public constructor alone
  // leaves the widgets and joining_ null.
  static std::shared_ptr<SearchCircleView> create(CGRect frame);
  explicit SearchCircleView(CGRect frame);
  ~SearchCircleView() override;

  // A host's showing: laid over `root`, the field shown, faded in; and its closing.
  static void present(UIView& root, const std::shared_ptr<SearchCircleView>& view);
  // A null view is ignored. The view leaves its superview after the fade, not during this call.
  static void withdraw(const std::shared_ptr<SearchCircleView>& view);

  // Held weakly, so the host may own the view without a cycle.
  void setDelegate(std::weak_ptr<SearchCircleViewDelegate> delegate) { delegate_ = std::move(delegate); }
  // Read when a request starts, so a change applies from the next search or the next page, not to
  // one under way.
  void setCategoryId(const std::string& id) { categoryId_ = id; }
  void showSearchBar();
  void dismissSearchBar();
  // A search for the keyword, as the return key starts it.
  void searchWithKeyword(const std::string& text);

  // The reference shows the live list, which loadHistory replaces; copy a keyword that is needed
  // beyond the next search.
  const std::vector<std::string>& history() const { return history_; }
  const std::vector<std::shared_ptr<GroupInfo>>& results() const { return results_; }
  // Its pageNum is the number of pages loaded for the current keyword, 0 until the first one
  // arrives.
  const CircleFlag& searchState() const { return flag_; }
  bool allLoaded() const { return allLoaded_; }
  bool isSearching() const { return searching_; }
  QMDiscoverySearchBar& searchField() const { return *field_; }
  UIScrollView& historyArea() const { return *wordsPanel_; }
  ChannelBarView& keywordBar() const { return *keywordBar_; }
  UIButton& trashButton() const { return *trash_; }
  UIButton& backButton() const { return *back_; }
  UIMyTableView& resultsList() const { return *resultTable_; }
  MessageCenterView& hintBox() const { return *hint_; }
  UIActivityIndicatorView& spinner() const { return *spinner_; }
  // Null until the first join check; afterwards the last one is kept.
  JoinGroupCheckView* checkView() const { return checkView_.get(); }

  // History.
  void loadHistory();
  // Deletes the stored keywords of the current user in this channel; the buttons change just if
  // that succeeds.
  void clearHistory();

  void textFieldDidBeginEditing(UITextField&) override;
  bool textFieldShouldReturn(UITextField&) override;
  void didChangeChannel(int64_t index, int64_t style) override;
  // The index is the row that cellForRowAtIndexPath gave the cell.
  void didJoinCircleSelected(int64_t index) override { joining_->didJoinCircleSelected(index); }
  void cancelJoinGroupCheck(const std::string&, const std::string&) override;
  void confirmJoinGroupCheck(const std::string& message, const std::string& groupId) override;
  int64_t numberOfRowsInSection(UITableView&, int64_t) override { return static_cast<int64_t>(results_.size()); }
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  CGFloat heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  void didSelectRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  void DidPullUpTriggerRefreshInTableView(UITableView&) override;
  bool shouldReceiveTouch(UIGestureRecognizer&, UITouch&) override;

  // The joining code gets the list itself, not a copy, so a change it makes there appears in the
  // table after reloadMarketRows.
  std::vector<std::shared_ptr<GroupInfo>>& marketGroups() override { return results_; }
  void reloadMarketRows() override { resultTable_->reloadData(); }
  void showMarketHint(const std::string& text) override;
  void setMarketBusy(bool busy) override;
  void showJoinCheck(const std::string& groupId) override;

 protected:
  void keyboardWillChange(const NSNotification& note, double height) override;

 private:
  void build();
  void showResults();
  void saveKeyword(const std::string& keyword);
  void search(CircleFlag flag);
  void backPressed();

  std::weak_ptr<SearchCircleViewDelegate> delegate_;
  std::string categoryId_;
  // In the order of the keyword buttons; didChangeChannel relies on that.
  std::vector<std::string> history_;
  // The groups of all loaded pages in the order they came, one for each table row.
  std::vector<std::shared_ptr<GroupInfo>> results_;
  // The search whose replies are accepted: keyword and pageNum have to match.
  CircleFlag flag_;
  // Decides whether pulling up stays enabled after a page; a new keyword sets it back to false.
  bool allLoaded_ = false;
  // True from the start of a request until its reply, and keeps a pull-up from starting another.
  bool searching_ = false;
  // Created in build(), and used without a null check by the join calls.
  std::unique_ptr<MarketJoining> joining_;
  std::shared_ptr<UIButton> back_, trash_;
  std::shared_ptr<ChannelBarView> keywordBar_;
  std::shared_ptr<MessageCenterView> hint_;
  std::shared_ptr<UIActivityIndicatorView> spinner_;
  std::shared_ptr<JoinGroupCheckView> checkView_;
  std::shared_ptr<UITapGestureRecognizer> tap_;
};
