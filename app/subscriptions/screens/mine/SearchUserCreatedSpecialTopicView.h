/*
 * Declares a keyword search that adds ids, paged results and a back button position to the field,
 * history panel and results table of its overlay base. Words come in through the field's return
 * key or a choice in the history panel, while the table callbacks ask for rows and page turns. The
 * ids are set from outside; results, page counter, total and searching flag can only be read
 * there.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/subscriptions/screens/mine/SearchWordsOverlay.h"
#include "app/subscriptions/screens/mine/UserCreatedSpecialTopicViewController.h"

// Forward declarations are enough here because these types are only named in references, shared
// pointers and parameters; code that uses their members must include the real headers.
class LoadView;
class MessageCenterView;
class SpecialTopicInfo;
class ToolbarWithTitle;
class UIActivityIndicatorView;
class UIButton;
struct SpecialTopicListAnswer;

// The search over one user's special topics: a keyword searched on the special-topic
// service page by page, with the current user's words (search type 6) in front of
// the results. It opens nothing itself: rows and their buttons go to the delegate.
class SearchUserCreatedSpecialTopicView : public SearchWordsOverlay, public UserCreatedSpecialTopicDelegate {
 public:
  static constexpr int64_t kSearchType = 6;
  static constexpr long kBackButtonTag = 2015071501;
  static constexpr long kKeywordFieldTag = 2015071502;
  static constexpr const char* kCellIdentifier = "SpecialTopic_Cell";
  static constexpr const char* kNoDataText = "抱歉，没有找到相关数据";

  static std::shared_ptr<SearchUserCreatedSpecialTopicView> create(CGRect frame, bool backInLeft = true);
  SearchUserCreatedSpecialTopicView(CGRect frame, bool backInLeft);

  // The delegate is held weakly, so the view doesn't keep it alive and must lock it before each
  // use.
  void setDelegate(std::weak_ptr<SearchUserCreatedSpecialTopicViewDelegate> d) { delegate_ = std::move(d); }
  const std::string& uid() const { return uid_; }
  // Only stores the id: setting it starts no search and leaves results from an earlier id in
  // place.
  void setUid(std::string uid) { uid_ = std::move(uid); }
  const std::string& puid() const { return puid_; }
  void setPuid(std::string puid) { puid_ = std::move(puid); }
  bool backInLeft() const { return backInLeft_; }

  // Hands out the live list, not a copy, so a reference kept by the caller shows later changes,
  // and its iterators may become invalid when the list grows.
  const std::vector<std::shared_ptr<SpecialTopicInfo>>& results() const { return results_; }
  int64_t pageCounter() const { return page_; }
  int64_t total() const { return total_; }
  bool isSearching() const { return searching_; }
  bool showsResults() const { return showingResults(); }

  // These accessors dereference without a check, so they may be called only once the views exist.
  QMDiscoverySearchBar& keywordField() const { return *field_; }
  LoadView& reloadView() const { return *reloadView_; }
  UIButton& backButton() const { return *back_; }

  void showSearchBar();
  void dismissSearchBar();
  void goBack();
  // The placeholder's tap.
  void reloadFromPlaceholder();

  // --- the field ---
  bool textFieldShouldBeginEditing(UITextField& field) override;
  bool textFieldShouldReturn(UITextField& field) override;

  // --- the history words ---
  void searchWordsPanelDidChooseWord(const std::string& word) override;
  void searchWordsPanelBackgroundTapped() override;

  // --- the rows ---
  int64_t numberOfRowsInSection(UITableView&, int64_t) override;
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table, const NSIndexPath& path) override;
  CGFloat heightForRowAtIndexPath(UITableView&, const NSIndexPath& path) override;
  void didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& path) override;
  void DidPullDownTriggerRefreshInTableView(UITableView&) override;
  void DidPullUpTriggerRefreshInTableView(UITableView&) override;
  bool didTriggerAddToEventInCellWithInfo(const std::shared_ptr<SpecialTopicInfo>& topic) override;
  bool didTriggerCancelEventInCellWithInfo(const std::shared_ptr<SpecialTopicInfo>& topic) override;

 private:
  void build();
  std::shared_ptr<SearchUserCreatedSpecialTopicView> self();
  void searchFirstPage(const std::string& word);
  void searchSpecialTopicListWithPUID(const std::string& puid, const std::string& uid, const std::string& word);
  // An empty optional lets the caller report that there is no answer, apart from an answer that
  // lists no topics.
  void pageArrived(const std::optional<SpecialTopicListAnswer>& answer);
  void showHint(const std::string& text);
  void showResults();

  std::weak_ptr<SearchUserCreatedSpecialTopicViewDelegate> delegate_;
  std::string uid_;
  std::string puid_;
  // Has no default value, unlike the counters below, so the constructor must set it.
  bool backInLeft_;
  std::vector<std::shared_ptr<SpecialTopicInfo>> results_;
  int64_t page_ = 0;
  int64_t total_ = 0;
  bool searching_ = false;

  std::shared_ptr<LoadView> reloadView_;
  std::shared_ptr<UIActivityIndicatorView> spinner_;
};
