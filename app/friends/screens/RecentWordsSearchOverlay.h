#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/group/screens/widgets/ChannelBarView.h"
#include "app/widgets/SearchOverlayView.h"

class ToolbarWithTitle;
class UIButton;

// What the search overlays over people and groups (the user search, a group's
// members, a list of groups) share: the title bar with "取消", the field and, in
// select mode, "确定" with the count chosen; the user's recent words of the overlay's
// channel (`searchType`) under it; the result table; the field sliding in and out. A
// search runs on the return key and on a tap on a recent word; each overlay searches,
// draws its rows and tells its own delegate.
class RecentWordsSearchOverlay : public SearchOverlayView, public ChannelBarViewDelegate {
 public:
  static constexpr const char* kPlaceholder = kSearchPlaceholder;
  static constexpr const char* kRecentTitle = "最近搜索";
  static constexpr const char* kNoRecordsText = "暂无搜索记录！";
  static constexpr const char* kEmptyConfirm = "    确定";
  static constexpr const char* kCancelTitle = "取消";
  static constexpr const char* kNothingFoundText = "抱歉，没有找到相应结果";

  int64_t searchType = 1;  // the channel of the recent words

  // "确定" with the count, enabled while something is chosen (select mode only).
  void setSelectedCount(size_t count);
  void showSearchBar();
  void dismissSearchBar();
  void cancelSearch();

  const std::vector<std::string>& searchRecords() const { return searchRecordArray_; }
  QMDiscoverySearchBar& searchField() const { return *field_; }
  UIButton* confirmButton() const { return confirmButton_.get(); }
  UIMyTableView& table() const { return *resultTable_; }

  bool textFieldShouldReturn(UITextField& field) override;
  bool textFieldShouldBeginEditing(UITextField& field) override;
  void didChangeChannel(int64_t index, int64_t style) override;

 protected:
  RecentWordsSearchOverlay(CGRect frame, bool isSelectMode);

  // The bar, the recent words and the result table (with that refresh view); call
  // once the overlay is shared.
  void buildOverlay(int32_t refreshViewType = UIMyTableView::kNone);
  // Searches `words` (not blank) and shows the results.
  virtual void runSearch(const std::string& words) = 0;
  // "取消" and "确定", told to the overlay's delegate.
  virtual void cancelled() = 0;
  virtual void submitted() = 0;

  void keyboardWillChange(const NSNotification& note, double height) override;
  void overlayWillShowWords() override { readWords(); }
  void readWords();
  void clearWords();
  void showHistory() { fadeToWords(); }
  void resignAllResponder();

  const bool isSelectMode_;
  std::shared_ptr<ToolbarWithTitle> bar_;
  std::shared_ptr<UIButton> back_;
  std::shared_ptr<ChannelBarView> channelBarView_;
  std::vector<std::string> searchRecordArray_;

 private:
  std::weak_ptr<RecentWordsSearchOverlay> weakSearch();

  std::shared_ptr<UIButton> confirmButton_;
};
