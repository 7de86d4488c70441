#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/subscriptions/screens/mine/SearchWordsOverlay.h"
#include "app/subscriptions/screens/mine/SubscribedResViewCell.h"

class FolderInfor;
class MessageCenterView;
class QMResInfo;
class ToolbarWithTitle;
class UIButton;
class UILabel;

// Told of what the search does; every operation is optional.
class MySubscribedSearchViewDelegate {
 public:
  virtual ~MySubscribedSearchViewDelegate() = default;
  virtual void dismissDiscoverySearchViewWithSearchWords(const std::string*) {}
  virtual void didTriggerSingleTapEventInSearchWithInfo(const std::shared_ptr<QMResInfo>&) {}
  virtual void didTriggerSearchFoldWithInfo(const std::shared_ptr<FolderInfor>&) {}
  virtual void didTriggerMoveToFolderEventInSearchWithInfo(const std::shared_ptr<QMResInfo>&) {}
};

class MySubscribedSearchViewDataSource {
 public:
  virtual ~MySubscribedSearchViewDataSource() = default;
  virtual std::vector<std::shared_ptr<QMResInfo>> getAllResToBeSearch() const = 0;
};

// The overlay that searches the subscribed resources on the device (no request),
// with the user's history of search words (search type 7). It opens nothing: a
// tapped result goes back to the host.
class MySubscribedSearchView : public SearchWordsOverlay, public SubscribedResViewCellDelegate {
 public:
  static constexpr int64_t kSearchType = 7;
  static constexpr const char* kNoMatchText = "抱歉，没有找到相应话题";

  // Reads the user's folders once; the flag goes to the search field.
  static std::shared_ptr<MySubscribedSearchView> create(CGRect frame, bool hidePlaceHolderImage = false);
  explicit MySubscribedSearchView(CGRect frame);

  void setDelegate(std::weak_ptr<MySubscribedSearchViewDelegate> delegate) { delegate_ = std::move(delegate); }
  void setDataSource(std::weak_ptr<MySubscribedSearchViewDataSource> source) { dataSource_ = std::move(source); }
  void setPlaceholder(const std::string& text);
  const std::string& searchWords() const { return searchWords_; }
  const std::vector<std::string>& history() const { return historyPanel_->words(); }
  const std::vector<std::shared_ptr<QMResInfo>>& shown() const { return shown_; }
  bool showsResults() const;

  QMDiscoverySearchBar& searchField() const { return *field_; }

  void showSearchBar();
  void dismissSearchBar();
  // Lays the search over the whole of `host` ("搜索" in the field) and fades it in as
  // the field slides into the bar.
  void presentOver(UIView& host);
  // The field slides down as the search fades out; then it leaves its host.
  void fadeOut();
  void cancelSearch();
  // The resources whose search text holds `words`, ignoring letter case, in order.
  static std::vector<std::shared_ptr<QMResInfo>> matching(const std::vector<std::shared_ptr<QMResInfo>>& all,
                                                          const std::string& words);
  // Every editing change of the field.
  void textFieldChanged();

  // Entering a window reloads the history and the resources to search.
  void didMoveToSuperview() override;

  // --- the field ---
  bool textFieldShouldReturn(UITextField& field) override;
  void textFieldDidBeginEditing(UITextField& field) override;

  // --- the history words ---
  void searchWordsPanelDidChooseWord(const std::string& word) override;
  void searchWordsPanelBackgroundTapped() override;

  // --- the rows ---
  int64_t numberOfRowsInSection(UITableView&, int64_t) override;
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table, const NSIndexPath& path) override;
  CGFloat heightForRowAtIndexPath(UITableView&, const NSIndexPath& path) override;
  void didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& path) override;
  void TableViewDidScroll(UITableView&) override;
  void TableViewWillBeginDragging(UITableView&) override;
  bool didTriggerSingleTapEventInCellWithInfo(const SubscribedItem& item) override;
  bool didTriggerSearchFoldEventInCellWithInfo(const std::shared_ptr<FolderInfor>& folder) override;
  bool didTriggerMoveToFolderEventInCellWithInfo(const SubscribedItem& item) override;

 private:
  void build(bool hidePlaceHolderImage);
  std::shared_ptr<MySubscribedSearchView> self();
  void runMatch();
  void closeOpenRows();
  std::shared_ptr<FolderInfor> folderHolding(const QMResInfo& res) const;

  std::weak_ptr<MySubscribedSearchViewDelegate> delegate_;
  std::weak_ptr<MySubscribedSearchViewDataSource> dataSource_;
  std::string searchWords_;
  std::vector<std::shared_ptr<QMResInfo>> resources_;
  std::vector<std::shared_ptr<FolderInfor>> folders_;
  std::vector<std::shared_ptr<QMResInfo>> matches_;
  std::vector<std::shared_ptr<QMResInfo>> shown_;
};
