#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/group/screens/widgets/ChannelBarView.h"
#include "app/group/screens/widgets/TopicSearchParts.h"
#include "app/widgets/SearchOverlayView.h"
#include "platform/ui/UIFont.h"

class LoadView;
class MessageCenterView;
class QMDiscoverySearchBar;
class ToolbarWithTitle;
class UIActivityIndicatorView;
class UIButton;

// What the keyword searches over topics and over one topic's replies share: the
// title bar with the back control and the field, the view that asks for a tap to
// load again and the spinner under it, the hint box, and the panel of the user's
// recent words of the search's kind (kept in the group store), which a tap on the
// dustbin empties; how a page's answer shows, the end line under the last result and
// the watch while in a window. Each search keeps its own rows, requests and delegate.
class TopicSearchOverlay : public SearchOverlayView, public ChannelBarViewDelegate {
 public:
  static constexpr const char* kPlaceholder = kSearchPlaceholder;
  static constexpr const char* kRecentTitle = "最近搜索";
  static constexpr const char* kNoRecordsText = "暂无搜索记录！";
  static constexpr const char* kReloadText = "点击屏幕 重新加载";
  static constexpr const char* kCancelTitle = "取消";
  static constexpr long kBackTag = TopicSearchParts::kBackTag;
  static constexpr long kFieldTag = TopicSearchParts::kFieldTag;
  static constexpr double kSlideDuration = kFieldSlideSeconds;
  static constexpr double kSwitchDuration = kCrossFadeSeconds;
  static constexpr double kHintSeconds = 3;
  static constexpr const char* kNoMatchText = "抱歉，没有找到相应话题";
  static constexpr const char* kFailedText = "数据获取失败啦O__O，稍后再试试吧";
  static constexpr const char* kEndText = "已经到底了，没有更多话题了！";

  // How a search draws what the two have alike: the bar's "取消" and the end line in
  // the user's font (else the system's), and the bar's button and field placed by the
  // bar's own height (else by a 64-point bar's, whatever its height).
  struct Look {
    bool userFont = true;
    bool placeByBarHeight = true;
  };

  // The kind of recent words the search keeps (3, 4, 5).
  virtual int64_t historyType() const = 0;
  // The back arrow at the left of the field, or "取消" at its right.
  void setBackInLeft(bool on);
  // Also watches what changes the results while in a window (`addSectionObserver`).
  void didMoveToWindow() override;
  // Hides the edit menu as the results are dragged.
  void TableViewWillBeginDragging(UITableView&) override;

  // The recent words: read from the store, shown in the panel ("暂无搜索记录！" when
  // there are none), saved (then read again, newest first) and all deleted.
  void getLocalSearchHistory();
  void reloadSearchRecordView();
  void saveSearchRecordWithWords(const std::string& words);
  void deleteAllRecord();

  // For tests and the owner.
  const std::vector<std::string>& recentWords() const { return searchRecordArray_; }
  QMDiscoverySearchBar& searchField() const { return *field_; }
  ChannelBarView& keywordBar() const { return *keywordBar_; }
  UIButton& trashButton() const { return *trash_; }
  UIMyTableView& resultTable() const { return *resultTable_; }
  UIView& keywordArea() const { return *wordsPanel_; }
  MessageCenterView& hintBox() const { return *hint_; }
  LoadView& reloadView() const { return *reload_; }
  UIButton& backButton() const { return *back_; }
  // The end line under the results, once they were scrolled past their last.
  UIView* endFooter() const { return endFooter_.get(); }

 protected:
  TopicSearchOverlay(CGRect frame, Look look);

  // Starts watching what changes the results: once each time the search is put in a window.
  virtual void addSectionObserver() = 0;
  // The look's font of `size` points.
  UIFontPtr lookFont(CGFloat size) const;

  // Once the search is shared: the bar (its back control runs `onBack`), then the
  // reload view (its tap runs `onReload`) and the spinner.
  void addBarAndReload(std::function<void()> onBack, std::function<void()> onReload);
  // The recent words' panel under the bar, its title in `titleFont`.
  void addRecentWordsPanel(const UIFontPtr& titleFont);
  // Reads and shows the recent words each time the search is put in a window.
  void overlayWillShowWords() override;
  // `text` in the hint box, in front, for a few seconds; nothing for no text.
  void showAndDismissMessage(const std::string& text);

  // A page that did not come: the spinner stops; with no results yet the failure hint
  // and, in front, the reload view; the table's pulls end.
  void pageFailed(bool noResults);
  // A page that came, `shown` results of `total` now listed: the table shows, pulls up
  // while some are missing, and for none the hint says so (the reload view hidden).
  void pageShown(size_t shown, int64_t total);
  // With every result listed and the table scrolled past them, the end line under them;
  // true when that is so (the pull-up then does nothing).
  bool showEndAtBottom(UITableView& table, size_t shown, int64_t total);
  // Whether a pull-up asks for the next page: not with no results (the table's pull
  // then ends), nor with all listed or a page on its way.
  bool pullUpWanted(size_t shown, int64_t total, bool loading) const;

  std::shared_ptr<ToolbarWithTitle> bar_;
  std::shared_ptr<UIButton> back_;
  std::shared_ptr<LoadView> reload_;
  std::shared_ptr<UIActivityIndicatorView> spinner_;
  std::shared_ptr<MessageCenterView> hint_;
  std::shared_ptr<UIButton> trash_;
  std::shared_ptr<ChannelBarView> keywordBar_;
  std::vector<std::string> searchRecordArray_;
  bool backInLeft_ = true;
  std::shared_ptr<UIView> endFooter_;

 private:
  std::shared_ptr<TopicSearchOverlay> sharedSearch();

  Look look_;
  bool watching_ = false;
};
