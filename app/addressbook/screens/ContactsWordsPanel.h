#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/group/screens/widgets/ChannelBarView.h"
#include "app/widgets/View.h"
#include "platform/core/NSNotificationCenter.h"

class UILabel;

// The recent words of the contacts search: "最近搜索" with the dustbin, a rule and the
// user's words of channel 2 of the contacts cache as rounded buttons as wide as their
// words, in rows. The panel fills its host below its top down to the keyboard's top,
// and its word bar keeps its lower edge inside it, so no word hides under the keyboard.
// A tapped word goes to `chosen`; the host saves it (saveWord) when it searches it.
class ContactsWordsPanel : public View<ContactsWordsPanel>, public ChannelBarViewDelegate {
 public:
  static constexpr const char* kTitle = "最近搜索";
  static constexpr const char* kNoWordsText = "暂无搜索记录！";
  static constexpr int64_t kWordsChannel = 2;
  static constexpr CGFloat kHeight = 90;
  // Where the word bar starts inside the panel.
  static constexpr CGFloat kWordsTop = 46;

  ContactsWordsPanel(CGRect frame, std::function<void(const std::string&)> chosen);
  ~ContactsWordsPanel() override;

  // The user's words from the store, newest first, and the panel fitted to them.
  void reloadWords();
  // Stores `word` in front of the others, then shows the words again.
  void saveWord(const std::string& word);
  // The dustbin: the user's words go.
  void clearWords();

  const std::vector<std::string>& words() const { return words_; }
  ChannelBarView* wordsBar() const { return wordsBar_.get(); }
  // "暂无搜索记录！" while there is no word.
  UILabel* noWordsLabel() const;

  void didChangeChannel(int64_t index, int64_t style) override;

 protected:
  void didCreate() override;

 private:
  void followKeyboard();
  void fit(bool animated);

  std::function<void(const std::string&)> chosen_;
  std::vector<std::string> words_;
  std::shared_ptr<ChannelBarView> wordsBar_;
  std::vector<NSNotificationCenter::ObserverToken> keyboardObservers_;
  CGFloat keyboardHeight_ = 0;
  CGFloat wordsHeight_ = 49;
};
