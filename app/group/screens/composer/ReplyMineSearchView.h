/*
 * Declares the search overlay of the replies feed and the delegate it reports to. The view handles
 * its text field, recent words and result rows itself, and calls the delegate for whatever leads
 * out of the search: going back, opening a reply, its bottom bar or a person. A KeyInfo holds the
 * word, the pages loaded and the totals of the current search, with loading_ and loadedAll_ beside
 * it. Set the delegate and replyStyle after create and before the first search, as neither is
 * passed to it.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/group/screens/composer/ReplyMineTableCell.h"
#include "app/group/data/records/KeyInfo.h"
#include "app/group/screens/widgets/ChannelBarView.h"
#include "app/widgets/SearchOverlayView.h"
#include "platform/core/NSNotificationCenter.h"

struct GroupAPIResult;
class MessageCenterView;
class QMDiscoverySearchBar;
class ReplyMyInfo;
class ToolbarWithTitle;
class UIActivityIndicatorView;
class UIButton;
struct NSNotification;

// What the search hands to the feed.
class ReplyMineSearchViewDelegate {
 public:
  virtual ~ReplyMineSearchViewDelegate() = default;
  // The one call a delegate has to implement; the others do nothing by default.
  virtual void didDismissReplyMineSearchView() = 0;
  virtual void didSelectedReplyInReplyMineSearchView(const std::shared_ptr<ReplyMyInfo>& item) { (void)item; }
  virtual void didTapCellBottomBarInReplyMineSearchView(const std::shared_ptr<ReplyMyInfo>& item) { (void)item; }
  // After a tap on a name inside a text, the item is a new one with only createrID and createrName
  // filled in.
  virtual void didTapHeadImageInReplyMineSearchView(const std::shared_ptr<ReplyMyInfo>& item) { (void)item; }
};

// The search of the replies to the user (kind 0) or of his own replies (3) over the
// feed: the recent keywords (type 2 of the group store) or the results, 20 a page,
// drawn in the replies-to-me style. Kind 2 has no search. Made with create.
class ReplyMineSearchView : public SearchOverlayView, public ChannelBarViewDelegate, public ReplyMineTableCellDelegate {
  // make_shared needs a public constructor; this private type as its first parameter steers
  // callers to create().
  struct Passkey {};

 public:
  static constexpr const char* kNoResultText = "抱歉，没有找到相应结果";
  static constexpr const char* kNoRecordsText = "暂无搜索记录！";
  static constexpr const char* kRecentTitle = "最近搜索";
  static constexpr const char* kCellIdentifier = "CellIdentifier";
  static constexpr int64_t kPageSize = 20;

  static std::shared_ptr<ReplyMineSearchView> create(CGRect frame);
  ReplyMineSearchView(Passkey, CGRect frame);
  ~ReplyMineSearchView() override;

  // Kept weak, so the owner of the view can be its delegate without a cycle; once it is gone, the
  // calls are skipped.
  void setDelegate(std::weak_ptr<ReplyMineSearchViewDelegate> delegate) { delegate_ = std::move(delegate); }
  // Read when a request starts and when a read notification arrives; changing it does not reload
  // results already listed.
  int64_t replyStyle = 0;

  void showSearchBar();
  void dismissSearchBar();
  bool textFieldShouldReturn(UITextField&) override;
  bool textFieldShouldBeginEditing(UITextField&) override;
  void didChangeChannel(int64_t index, int64_t style) override;
  // Asks for the page after key.pageNum, where 0 begins a new list. Ignored while isLoading().
  void goSearchData(const KeyInfo& key);
  void saveSearchRecord(const std::string& word);
  void deletePressed();
  void refreshCellState(const NSNotification& note);
  void goBackPressed();
  // The keyword panel above a keyboard of `keyboardHeight` (0: none).
  void resetScrollViewSize(double keyboardHeight, double duration);
  UIView& keywordArea() const;

  // For the feed and tests.
  const std::vector<std::shared_ptr<ReplyMyInfo>>& results() const { return results_; }
  const std::vector<std::string>& recentWords() const { return words_; }
  const KeyInfo& searchKey() const { return key_; }
  bool isLoading() const { return loading_; }
  bool hasLoadedAll() const { return loadedAll_; }
  // The references returned here are valid from create() on, which builds the controls before it
  // hands out the view.
  QMDiscoverySearchBar& searchField() const { return *field_; }
  ChannelBarView& keywordBar() const { return *keywordBar_; }
  UIMyTableView& resultTable() const { return *resultTable_; }
  MessageCenterView& hintBox() const { return *hint_; }
  UIButton& trashButton() const { return *trash_; }

  int64_t numberOfRowsInSection(UITableView&, int64_t) override { return static_cast<int64_t>(results_.size()); }
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView&, const NSIndexPath& path) override;
  CGFloat heightForRowAtIndexPath(UITableView&, const NSIndexPath& path) override;
  void didSelectRowAtIndexPath(UITableView&, const NSIndexPath& path) override;
  void DidPullUpTriggerRefreshInTableView(UITableView&) override;
  void didTapHeadImageInReplyMineTableCell(const NSIndexPath& path) override;
  void didTapBottomBarInReplyMineTableCell(const NSIndexPath& path) override;
  void didTapAddressInReplyMineTableCellWithComponents(const Json& components) override;

 protected:
  void keyboardWillChange(const NSNotification& note, double height) override;

 private:
  std::weak_ptr<ReplyMineSearchView> weakView();
  void build();
  void getAllSearchRecord();
  void initSearchKeyView();
  void startSearch(const std::string& word);
  void getInfoSuccess(const KeyInfo& key);
  void getInfoFail(const KeyInfo& key);
  void resignAllResponder();
  void showHint(const std::string& text);
  static std::string currentUserUid();

  std::weak_ptr<ReplyMineSearchViewDelegate> delegate_;
  // Shared objects: the delegate receives the same ones, so what it changes in an item also holds
  // for the row here.
  std::vector<std::shared_ptr<ReplyMyInfo>> results_;
  // In the order of the strip, with a newly saved word in front.
  std::vector<std::string> words_;
  // Written by startSearch and by the two getInfo methods; a pull-up reads it to go on.
  KeyInfo key_;
  // loading_ must be cleared on each way out of a reply, or goSearchData turns away all later
  // searches. loadedAll_ stays set until the next startSearch.
  bool loadedAll_ = false, loading_ = false;

  // Kept apart from the keyboard's observers, which go as the search leaves the window.
  NSNotificationCenter::ObserverToken readStatus_;

  std::shared_ptr<ToolbarWithTitle> bar_;
  std::shared_ptr<UIButton> trash_, back_;
  std::shared_ptr<ChannelBarView> keywordBar_;
  std::shared_ptr<UIActivityIndicatorView> spinner_;
  std::shared_ptr<MessageCenterView> hint_;
};
