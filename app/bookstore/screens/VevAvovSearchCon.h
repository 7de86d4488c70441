#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/widgets/QMViewController.h"
#include "app/widgets/SearchHistoryRows.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITextField.h"

class ToolbarWithTitle;
class UIButton;
class VoiceSearchBar;

// The search screen of the store's catalogues, presented modally by a catalogue's
// list: the voice search field and, below it, every word searched before (oldest
// first, each with a delete button) and a row that clears them all. A confirmed
// word is stored and handed to the callback, a chosen word handed over as it
// stands; the caller searches and dismisses the screen.
class VevAvovSearchCon : public QMViewController,
                         public UITableViewDataSource,
                         public UITableViewDelegate,
                         public UITextFieldDelegate {
 public:
  using SearchCallBack = std::function<void(const std::string& word)>;

  static constexpr const char* kClearTitle = SearchHistoryRows::kClearTitle;
  static constexpr const char* kCancelTitle = "取消";
  static constexpr const char* kInvalidWordMessage = "无效的检索词";
  static constexpr CGFloat kRowHeight = 40;
  static constexpr double kKeyboardDuration = 0.3;
  static constexpr const char* kSlideAnimationKey = "searchBarSlideIn";

  VevAvovSearchCon();
  ~VevAvovSearchCon() override;

  void setSearchCallBack(SearchCallBack callBack) { searchCallBack_ = std::move(callBack); }
  const SearchCallBack& searchCallBack() const { return searchCallBack_; }
  void cancelSearch();
  void getLocalSearchHistory();
  void deleteSearchHistory(UIButton& button);

  // 64 points from system version 7 on, 44 before.
  static CGFloat barHeight();

  void viewDidLoad() override;
  // The field slides in as the screen comes into view, and takes the cursor once it is there.
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;

  int64_t numberOfRowsInSection(UITableView& table, int64_t section) override;
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table, const NSIndexPath& path) override;
  std::optional<CGFloat> heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override { return kRowHeight; }
  void didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& path) override;
  bool textFieldShouldReturn(UITextField& field) override;

  VoiceSearchBar& searchBar() const { return *searchBar_; }
  UITableView& searchHistoryTable() const { return *searchHistoryTable_; }
  ToolbarWithTitle& topBar() const { return *topBar_; }
  UIButton& cancelButton() const { return *cancelButton_; }
  const std::optional<std::vector<std::string>>& searchHistory() const { return searchHistory_; }

 private:
  std::weak_ptr<VevAvovSearchCon> weakSelf();
  void keyboardWillShow(const NSNotification& note);
  void keyboardWillHide(const NSNotification& note);
  void handOver(const std::string& word);
  size_t wordCount() const { return SearchHistoryRows::wordCount(searchHistory_); }

  SearchCallBack searchCallBack_;
  std::shared_ptr<ToolbarWithTitle> topBar_;
  std::shared_ptr<UIButton> cancelButton_;
  std::shared_ptr<VoiceSearchBar> searchBar_;
  std::shared_ptr<UITableView> searchHistoryTable_;
  std::optional<std::vector<std::string>> searchHistory_;
  std::vector<NSNotificationCenter::ObserverToken> keyboardObservers_;
};
