#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/group/screens/widgets/ChannelBarView.h"
#include "platform/core/Json.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UIScrollView.h"

class UIButton;

// Told of the user's choices on the panel.
class SearchWordsPanelDelegate {
 public:
  virtual ~SearchWordsPanelDelegate() = default;
  virtual void searchWordsPanelDidChooseWord(const std::string& word) = 0;
  virtual void searchWordsPanelBackgroundTapped() {}
};

// The history pane of the subscription searches: "最近搜索" with a trash button and
// the current user's words of one search type as a strip of buttons (newest first),
// kept in the search history of the group store. Saving runs on a worker; the words
// shown change on the main queue once the store has taken them.
class SearchWordsPanel : public UIScrollView, public ChannelBarViewDelegate {
 public:
  static constexpr const char* kTitle = "最近搜索";
  static constexpr const char* kNoWordsText = "暂无搜索记录！";

  static std::shared_ptr<SearchWordsPanel> create(CGRect frame, int64_t searchType);
  SearchWordsPanel(CGRect frame, int64_t searchType);
  ~SearchWordsPanel() override;

  void setPanelDelegate(std::weak_ptr<SearchWordsPanelDelegate> delegate) { delegate_ = std::move(delegate); }
  int64_t searchType() const { return searchType_; }
  const std::vector<std::string>& words() const { return words_; }
  ChannelBarView& wordBar() const { return *wordBar_; }
  UIButton& trashButton() const { return *trash_; }

  // The current user's words from the store.
  void reloadWords();
  // Stores `word` (nothing for an empty one) and then shows it in front, once.
  void saveWord(const std::string& word);
  // The trash button: the current user's words of this type go.
  void clearWords();
  // While on: a keyboard shortens the pane (down to the host's bottom) so that the word
  // strip ends above it; its going gives the pane the host's height below its top again.
  void followKeyboard(bool on);
  // The pane's height with a keyboard `keyboardHeight` high (0: none) over the host's bottom.
  CGFloat heightAboveKeyboard(CGFloat keyboardHeight) const;

  void didChangeChannel(int64_t index, int64_t style) override;

 private:
  void build();
  void showWords();
  void fitAboveKeyboard(CGFloat keyboardHeight, const Json& keyboardInfo);

  int64_t searchType_;
  std::weak_ptr<SearchWordsPanelDelegate> delegate_;
  std::vector<std::string> words_;
  std::vector<NSNotificationCenter::ObserverToken> keyboardObservers_;
  std::shared_ptr<UIButton> trash_;
  std::shared_ptr<ChannelBarView> wordBar_;
};
