#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/friends/groups/GroupCellSelect.h"
#include "app/group/widgets/ChannelBarView.h"
#include "app/widgets/SearchOverlayView.h"

class GroupInfo;
class QMDiscoverySearchBar;
class ToolbarWithTitle;
class UIButton;
class UIScrollView;

class GroupListSearchViewDelegate {
 public:
  virtual ~GroupListSearchViewDelegate() = default;
  virtual void dismissSectionSearchWithSearchWords(const std::optional<std::string>& words) = 0;
  virtual void didSelectItem(const std::shared_ptr<GroupInfo>& group, bool memberSelectMode) = 0;
  virtual void didSubmit() {}
  virtual void selectedGroup(const std::shared_ptr<GroupInfo>&) {}
};

// The search over the groups an opener hands over (no request): names that hold
// the word, letter case and accents aside, filtered on a worker, the newest search
// applied; nothing while an input method is composing. Recent words per user and
// channel; in select mode choosable rows and "确定".
class GroupListSearchView : public SearchOverlayView, public ChannelBarViewDelegate, public GroupCellSelectDelegate {
 public:
  static constexpr const char* kPlaceholder = kSearchPlaceholder;
  static constexpr const char* kRecentTitle = "最近搜索";
  static constexpr const char* kNoRecordsText = "暂无搜索记录！";
  static constexpr const char* kEmptyConfirm = "    确定";

  using Groups = std::vector<std::shared_ptr<GroupInfo>>;

  static std::shared_ptr<GroupListSearchView> create(CGRect frame, bool isSelectMode);
  GroupListSearchView(CGRect frame, bool isSelectMode);  // use create

  std::weak_ptr<GroupListSearchViewDelegate> delegate;
  int64_t searchType = 1;
  bool memberIsSelectMode = false;
  void setGroupArray(Groups groups) { groupArray_ = std::move(groups); }
  void setSelectedCount(size_t count);
  void showSearchBar();
  void dismissSearchBar();
  void cancelSearch();
  // The groups whose names hold `words`, letter case and accents aside, in order.
  static Groups matching(const Groups& groups, const std::string& words);

  // --- For tests ---
  const Groups& results() const { return data_; }
  const std::vector<std::string>& searchRecords() const { return searchRecordArray_; }
  int64_t answersApplied() const { return answersApplied_; }
  QMDiscoverySearchBar& searchField() const { return *field_; }
  UIButton* confirmButton() const { return confirmButton_.get(); }
  UIMyTableView& table() const { return *resultTable_; }

  bool textFieldShouldReturn(UITextField& field) override;
  bool textFieldShouldBeginEditing(UITextField& field) override;
  void textFieldChanged();
  void didChangeChannel(int64_t index, int64_t style) override;
  void didSelectedGroup(const GroupCellRecord& record) override;
  int64_t numberOfRowsInSection(UITableView&, int64_t) override { return static_cast<int64_t>(data_.size()); }
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table, const NSIndexPath& path) override;
  CGFloat heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  void didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& path) override;

 private:
  void build();
  std::weak_ptr<GroupListSearchView> weakView();
  std::string fieldWords() const override;
  void keyboardWillChange(const NSNotification& note, double height) override;
  void overlayWillShowWords() override { readWords(); }
  void readWords();
  void clearWords();
  void getDataWithPage(const std::string& words);
  void showHistory();
  void resignAllResponder();

  bool isSelectMode_;
  uint64_t searchGeneration_ = 0;
  int64_t answersApplied_ = 0;
  Groups groupArray_;
  Groups data_;
  std::vector<std::string> searchRecordArray_;
  std::shared_ptr<ToolbarWithTitle> bar_;
  std::shared_ptr<UIButton> back_, confirmButton_;
  std::shared_ptr<ChannelBarView> channelBarView_;
};
