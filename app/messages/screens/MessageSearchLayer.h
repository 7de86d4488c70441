#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Json.h"
#include "platform/core/CGGeometry.h"

class ChannelBarView;
class ChannelBarViewDelegate;
class QMDiscoverySearchBar;
class ToolbarWithTitle;
class UIButton;
class UIScrollView;
class UITextFieldDelegate;
class UIView;

// What the messages tab's two search layers (the server messages of a category and
// the conversation and people search) are built of: the title bar with the back
// or "取消" button and the search field, the panel of recent words under it
// ("最近搜索", the trash button, the words bar), its height following the keyboard,
// and the switch between that panel and the results. The recent words live in the
// contacts store per user (the uid, else the user name) and channel.
class MessageSearchLayer {
 public:
  static constexpr const char* kPlaceholder = "搜索";
  static constexpr const char* kRecentTitle = "最近搜索";
  static constexpr const char* kNoRecordsText = "暂无搜索记录！";
  static constexpr const char* kInvalidWordsText = "无效的检索词";
  static constexpr const char* kCancelTitle = "取消";
  static constexpr double kSwitchDuration = 0.3;

  struct Actions {
    std::function<void()> back;       // the back or "取消" button
    std::function<void()> trash;      // the trash button
    std::function<void()> panelTap;   // a tap on the panel's empty area
  };

  // Builds the bar and the panel over `host` (its background 230, 233, 237).
  void build(UIView& host, const std::shared_ptr<UITextFieldDelegate>& fieldDelegate,
             const std::shared_ptr<ChannelBarViewDelegate>& wordsDelegate, Actions actions);
  // The back button at the left (field at x 50) or "取消" at the right (field at x 8).
  void setBackInLeft(bool on);
  bool backInLeft() const { return backInLeft_; }
  // Where the field rests in the bar.
  CGRect fieldFrameInBar() const;

  // --- Recent words ---
  static std::string wordsUser();
  static std::vector<std::string> loadWords(int64_t channel);
  static void saveWord(const std::string& word, int64_t channel);
  static void clearWords(int64_t channel);
  // The words bar with these words, or "暂无搜索记录！" without any.
  void showWords(const std::vector<std::string>& words);

  // --- Panel and results ---
  // Editing began: the panel shows and the results fade out, then hide.
  void showPanel(UIView& results, std::function<void()> done = {});
  // The results show and the panel fades out, then hides.
  void showResults(UIView& results);

  // --- Keyboard ---
  // The panel shortened so the words bar stays above a keyboard of that height.
  void followKeyboard(CGFloat keyboardHeight, const Json& info);

  ToolbarWithTitle& bar() const { return *bar_; }
  UIButton& backButton() const { return *back_; }
  QMDiscoverySearchBar& field() const { return *field_; }
  UIScrollView& panel() const { return *panel_; }
  UIButton& trashButton() const { return *trash_; }
  ChannelBarView& wordsBar() const { return *wordsBar_; }

 private:
  UIView* host_ = nullptr;
  bool backInLeft_ = true;
  std::shared_ptr<ToolbarWithTitle> bar_;
  std::shared_ptr<UIButton> back_;
  std::shared_ptr<QMDiscoverySearchBar> field_;
  std::shared_ptr<UIScrollView> panel_;
  std::shared_ptr<UIButton> trash_;
  std::shared_ptr<ChannelBarView> wordsBar_;
};
