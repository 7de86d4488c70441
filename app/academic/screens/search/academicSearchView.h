#pragma once

#include <memory>
#include <string>

#include "app/academic/screens/search/channelsListView.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UIView.h"

class UIButton;
class academicSearchbar;

class academicSearchViewDeletate {
 public:
  virtual ~academicSearchViewDeletate() = default;
  virtual void triggerSearchEventWithWords(const std::string& words, int64_t channel) = 0;
  virtual void triggerSearchEventInResultsWithWords(const std::string& words) = 0;
};

// The search panel the results screen slides in over its list: a search field,
// "检索" and "二次检索" and the channel bar. A new search is stored in the search
// history of the chosen channel; a search within the results is not.
class academicSearchView : public UIView, public UITextFieldDelegate, public channelsListViewDelegate {
 public:
  static constexpr const char* kSearchTitle = "检索";
  static constexpr const char* kSearchWithinTitle = "二次检索";
  static constexpr const char* kInvalidWord = "无效的检索词";
  static constexpr double kButtonsDuration = 0.3;

  static std::shared_ptr<academicSearchView> create(CGRect frame);
  explicit academicSearchView(CGRect frame);
  ~academicSearchView() override;

  void setChannelType(int64_t channel) { channelType_ = channel; }
  int64_t channelType() const { return channelType_; }
  int64_t channelType_var() const { return channelType_var_; }
  void setShouldHideSearchBtn(bool hide) { shouldHideSearchBtn_ = hide; }
  bool shouldHideSearchBtn() const { return shouldHideSearchBtn_; }
  void relayoutSearchViews();
  void ShowSearchButton();
  void hideSearchButton();
  bool searchButtonsShown() const { return buttonsShown_; }

  academicSearchbar& searchbar() const { return *searchbar_; }
  channelsListView& channelBar() const { return *channelBar_; }
  UIButton& searchButton() const { return *searchButton_; }
  UIButton& searchWithinButton() const { return *searchWithinButton_; }
  void setDelegate(std::weak_ptr<academicSearchViewDeletate> d) { delegate_ = std::move(d); }

  bool textFieldShouldReturn(UITextField&) override;
  void didSelectItemAtIndex(int64_t index) override;
  void goSearch();
  void goFilter();
  // Stores a word in the user's history of a channel; the store's answer.
  static bool saveSearchRecord(const std::string& word, const std::string& userID, int64_t channel);

 private:
  bool startNewSearch();
  void setButtonsVisible(bool visible);

  int64_t channelType_ = 1;
  int64_t channelType_var_ = 1;
  bool shouldHideSearchBtn_ = false;
  bool buttonsShown_ = true;
  std::shared_ptr<UIButton> searchButton_;
  std::shared_ptr<UIButton> searchWithinButton_;
  std::shared_ptr<academicSearchbar> searchbar_;
  std::shared_ptr<channelsListView> channelBar_;
  std::weak_ptr<academicSearchViewDeletate> delegate_;
};
