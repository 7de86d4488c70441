#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/widgets/SearchHistoryRows.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UIView.h"

class QMDiscoverySearchBar;
class ToolbarWithTitle;
class UIButton;

class QMDiscoverySearchViewDelegate {
 public:
  virtual ~QMDiscoverySearchViewDelegate() = default;
  // The word to search for, or nothing when the user went back.
  virtual void dismissDiscoverySearchViewWithSearchWords(const std::optional<std::string>& words) = 0;
};

// The full-screen search page laid over a screen: a title bar with a back button
// and the search field, and below it the last search words (newest first, each with
// a delete button) and a row that clears them. A submitted word is saved and handed
// to the delegate; a chosen word is handed over as it stands. All users share the
// one history of the search-history store.
class QMDiscoverySearchView : public UIView,
                              public UITableViewDataSource,
                              public UITableViewDelegate,
                              public UITextFieldDelegate {
 public:
  static constexpr const char* kInvalidWordMessage = "无效的检索词";
  static constexpr const char* kPlaceholder = "搜索";
  static constexpr const char* kBackImageName = "goback_button_background.png";
  static constexpr CGFloat kRowHeight = 40;
  static constexpr double kFieldDuration = 0.25;
  static constexpr double kKeyboardDuration = 0.3;

  // initWithFrame: and initWithFrame:hidePlaceHolderImage:
  static std::shared_ptr<QMDiscoverySearchView> create(CGRect frame, bool hidePlaceHolderImage = false);
  QMDiscoverySearchView(CGRect frame, bool hidePlaceHolderImage);
  ~QMDiscoverySearchView() override;

  // 64 points from system version 7 on, 44 before.
  static CGFloat titleBarHeight();

  void setPlaceholder(const std::string& text);
  void showSearchBar();
  void dismissSearchBar();
  void cancelSearch();

  void deleteSearchHistory(UIButton& button);
  void deleteAllSearchHistory();
  void saveSearchWordToHistory(const std::string& word);
  void getLocalSearchHistory();

  std::shared_ptr<QMDiscoverySearchViewDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<QMDiscoverySearchViewDelegate> d) { delegate_ = std::move(d); }
  QMDiscoverySearchBar& searchBar() const { return *searchBar_; }
  UITableView& searchTable() const { return *searchTable_; }
  ToolbarWithTitle& titleBar() const { return *titleBar_; }
  UIButton& backButton() const { return *backButton_; }
  const std::optional<std::vector<std::string>>& searchHistory() const { return searchHistory_; }
  bool hidePlaceHolderImage() const { return hidePlaceHolderImage_; }

  void didMoveToSuperview() override;

  int64_t numberOfRowsInSection(UITableView&, int64_t section) override;
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table, const NSIndexPath& path) override;
  std::optional<CGFloat> heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override { return kRowHeight; }
  void didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& path) override;
  bool textFieldShouldReturn(UITextField& field) override;

 private:
  void build();
  void keyboardWillShow(const NSNotification& note);
  void keyboardWillHide(const NSNotification& note);
  size_t wordCount() const { return SearchHistoryRows::wordCount(searchHistory_); }

  std::weak_ptr<QMDiscoverySearchViewDelegate> delegate_;
  std::shared_ptr<ToolbarWithTitle> titleBar_;
  std::shared_ptr<UIButton> backButton_;
  std::shared_ptr<QMDiscoverySearchBar> searchBar_;
  std::shared_ptr<UITableView> searchTable_;
  std::optional<std::vector<std::string>> searchHistory_;
  std::vector<NSNotificationCenter::ObserverToken> keyboardObservers_;
  bool hidePlaceHolderImage_ = false;
};
