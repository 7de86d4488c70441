/*
 * Declares a searchable grid of contest entries and the history list that is laid over it while
 * the user types. NewPublishedView serves the grid's table callbacks itself and leaves those of
 * the history table to NewPublishedHistoryRows, which works back on the view through a reference.
 * Entries come in through a data source and events go out through a delegate, both held weakly, so
 * whoever sets them must keep them alive. The history words live in the view, and the rows refer
 * to them by index.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/contest/screens/NewPublishedItem.h"
#include "app/widgets/UIMyTableView.h"
#include "app/widgets/VoiceSearchField.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITextField.h"

class ContestPageInfo;
class UIActivityIndicatorView;
class UIButton;

// The contest's search field.
class NpSearchbar : public VoiceSearchField {
 public:
  static constexpr const char* kPlaceholder = "单位/作者/编号";
  // Goes in as the second of the three values that VoiceSearchField takes after the frame.
  static constexpr CGFloat kTextInset = 60;

  explicit NpSearchbar(CGRect frame) : VoiceSearchField(frame, {kPlaceholder, kTextInset, 0}) {}
};

class UISearchHistoryCellDelegate {
 public:
  virtual ~UISearchHistoryCellDelegate() = default;
  virtual void cellDeleteButtonDownWithDataIndex(const NSIndexPath& indexPath) = 0;
};

// One word of the search history, with a delete button at its right.
class UISearchHistoryCell : public UITableViewCell {
 public:
  static constexpr const char* kIconImageName = "academic_search_record_cell_icon.png";
  static constexpr const char* kDeleteImageName = "academic_search_record_cell_delete.png";

  explicit UISearchHistoryCell(const std::string& reuseIdentifier);
  // The path is a copy that does not follow the table. A cell that is reused, or whose row moves
  // because one above it went, needs a fresh call here, or it goes on holding the old position.
  void setIndexPath(const NSIndexPath& indexPath) { indexPath_ = indexPath; }
  // Weak, so a cell waiting for reuse does not keep the rows object alive.
  void setDelegate(std::weak_ptr<UISearchHistoryCellDelegate> d) { delegate_ = std::move(d); }
  UIButton& deleteButton() const { return *delete_; }
  void layoutSubviews() override;

 private:
  std::shared_ptr<UIImageView> icon_;
  std::shared_ptr<UIButton> delete_;
  NSIndexPath indexPath_;
  std::weak_ptr<UISearchHistoryCellDelegate> delegate_;
};

class NewPublishedView;

// The history table's rows: the words, then the row that clears them.
class NewPublishedHistoryRows : public UITableViewDataSource,
                                public UITableViewDelegate,
                                public UISearchHistoryCellDelegate,
                                public std::enable_shared_from_this<NewPublishedHistoryRows> {
 public:
  // The owner is kept by reference and not retained, so the view must exist before its rows and
  // outlast each call made on them.
  explicit NewPublishedHistoryRows(NewPublishedView& owner) : owner_(owner) {}
  // Concerns the history table. The view's override of the same name answers for the grid, so the
  // two tables need no test of which one is asking.
  int64_t numberOfRowsInSection(UITableView&, int64_t section) override;
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  // Words and the clearing row share one height, so four rows take 4 * 40 = 160 points.
  std::optional<CGFloat> heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override { return 40; }
  void didSelectRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  void cellDeleteButtonDownWithDataIndex(const NSIndexPath& indexPath) override;

 private:
  NewPublishedView& owner_;
};

// Each method has a default, so a source that overrides nothing describes an empty grid.
class NewPublishedViewDataSource {
 public:
  virtual ~NewPublishedViewDataSource() = default;
  virtual int64_t numberOfItemsInNewPublishedView(NewPublishedView&) { return 0; }
  virtual std::shared_ptr<ContestPageInfo> dataInforAtIndex(NewPublishedView&, int64_t index) {
    (void)index;
    // Null is a legal answer for an entry, and code that asks for one has to allow for it.
    return nullptr;
  }
};

// The empty bodies let a screen override just the events it cares about.
class NewPublishedViewDelegate {
 public:
  virtual ~NewPublishedViewDelegate() = default;
  virtual void didTriggerSearchEventWithWords(NewPublishedView&, const std::string& words) { (void)words; }
  virtual void didSelectedNewPublishedDataAtIndex(NewPublishedView&, int64_t index) { (void)index; }
  virtual void didTriggerLoadMoreNewPublishedData(NewPublishedView&) {}
  virtual void didTriggerRefreshNewPublishedData(NewPublishedView&) {}
};

// The newest contest entries as a grid of tiles under a search field. Editing the
// field lifts it over a full-window list of the user's earlier searches.
class NewPublishedView : public UIView,
                         public UIMyTableViewDataSource,
                         public UIMyTableViewDelegate,
                         public NewPublishedItemDelegate,
                         public UITextFieldDelegate {
  // The type's name is private while the constructor that takes it is public. That lets
  // std::make_shared build the view and steers other code to create(), which hands back a view
  // already owned by a shared_ptr.
  struct Passkey {};

 public:
  static constexpr int64_t kHistoryChannel = 1;
  static constexpr const char* kClearHistoryText = "清除历史记录";
  static constexpr const char* kClearHistoryImageName = "academic_search_record_delete.png";
  static constexpr const char* kInvalidWordsText = "无效的检索词";
  static constexpr CGFloat kHeaderHeight = 35;
  static constexpr double kOverlaySeconds = 0.3;

  static std::shared_ptr<NewPublishedView> create(CGRect frame);
  NewPublishedView(Passkey, CGRect frame);
  ~NewPublishedView() override;

  // Held weakly, as is the delegate, so a screen that owns this view and also serves it forms no
  // ownership cycle.
  void setDataSource(std::weak_ptr<NewPublishedViewDataSource> d) { dataSource_ = std::move(d); }
  void setDelegate(std::weak_ptr<NewPublishedViewDelegate> d) { delegate_ = std::move(d); }

  void searchWithWords(const std::string& words);
  void scrollToItemAtIndex(int64_t index);
  void updateVoteCountAtIndex(int64_t index);
  void startActivity();
  void stopActivity();
  // Closes the history over the window, if it is open.
  void closeHistory(std::function<void()> done = nullptr);

  // This accessor and searchBar() dereference without a test, so both members must have been built
  // before the call.
  UIMyTableView& npTable() const { return *npTable_; }
  NpSearchbar& searchBar() const { return *searchBar_; }
  // The history accessors return plain pointers because these views may not exist; callers test
  // for null.
  UIView* historyView() const { return historyView_.get(); }
  UITableView* historyTable() const { return historyTable_.get(); }
  UIButton* cancelButton() const { return cancelButton_.get(); }
  // Refers to the live list, not a copy, so a reference to a word or a saved index may no longer
  // hold once the list changes.
  const std::vector<std::string>& arrHistoryWords() const { return words_; }
  // Existence alone does not count as searching: an overlay that was built but has no superview
  // gives false.
  bool isSearching() const { return historyView_ && historyView_->superview(); }
  // The key the history is kept under: the user's uid, else the user name.
  static std::string historyUserKey();

  // The grid.
  int64_t numberOfRowsInSection(UITableView&, int64_t section) override;
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  CGFloat heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  void DidPullDownTriggerRefreshInTableView(UITableView&) override;
  void DidPullUpTriggerRefreshInTableView(UITableView&) override;
  void didSelectedItemWithDataIndex(int64_t dataIndex) override;

  // The field.
  bool textFieldShouldBeginEditing(UITextField&) override;
  bool textFieldShouldReturn(UITextField&) override;

  // The history's actions: a word searched again, every word or one word deleted.
  void searchHistoryWord(int64_t index);
  void clearHistory();
  void deleteHistoryWord(int64_t index);

 private:
  void buildHistoryView();
  void readHistory();
  void search(const std::string& typed);
  void keyboardWillShow(const NSNotification& note);

  std::shared_ptr<UIMyTableView> npTable_;
  std::shared_ptr<UIView> searchView_;
  std::shared_ptr<NpSearchbar> searchBar_;
  CGRect originalFrame_ = CGRectZero;
  std::shared_ptr<UIView> historyView_;
  std::shared_ptr<UITableView> historyTable_;
  std::shared_ptr<NewPublishedHistoryRows> historyRows_;
  std::shared_ptr<UIButton> cancelButton_;
  std::shared_ptr<UIAlertView> alert_;
  std::vector<std::string> words_;
  std::shared_ptr<UIActivityIndicatorView> activityIndicator_;
  std::weak_ptr<NewPublishedViewDataSource> dataSource_;
  std::weak_ptr<NewPublishedViewDelegate> delegate_;
  NSNotificationCenter::ObserverToken keyboardToken_{};
};
