#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/contacts/PersonTableViewCell.h"
#include "app/group/widgets/ChannelBarView.h"
#include "app/widgets/SearchOverlayView.h"

class ChannelBarView;
class MessageCenterView;
class PersonInfo;
class QMDiscoverySearchBar;
class ToolbarWithTitle;
class UIButton;
class UIScrollView;

// What the member search overlay asks of its picker, which owns the selection.
class GMemberSearchViewDelegate {
 public:
  virtual ~GMemberSearchViewDelegate() = default;
  virtual void dismissSectionSearchWithSearchWords(const std::optional<std::string>& words) = 0;
  virtual void didSelectInfoWith(const PersonRowRecord& record, bool selectMode) = 0;
  virtual void didOperation(const std::shared_ptr<PersonInfo>&) {}
  virtual void didSubmit() {}
  // Whether the picker's working selection holds the person of `uid`.
  virtual bool searchHasSelected(const std::string& uid) const = 0;
};

// The search over one group's members on the group service, laid over the member
// list: the title bar with the field (and "确定" in select mode), the recent words of
// its channel, and the first 20 matches in person rows. Searches run on a worker;
// only the newest search's answer is shown.
class GMemberSearchView : public SearchOverlayView, public ChannelBarViewDelegate, public PersonTableViewCellDelegate {
 public:
  static constexpr const char* kPlaceholder = kSearchPlaceholder;
  static constexpr const char* kRecentTitle = "最近搜索";
  static constexpr const char* kNoRecordsText = "暂无搜索记录！";
  static constexpr const char* kNothingFoundText = "抱歉，没有找到相应结果";
  static constexpr const char* kEmptyConfirm = "    确定";
  static constexpr double kSlideDuration = kFieldSlideSeconds;
  static constexpr size_t kMaxResults = 20;

  static std::shared_ptr<GMemberSearchView> create(CGRect frame, bool isSelectMode);
  GMemberSearchView(CGRect frame, bool isSelectMode);  // use create

  std::weak_ptr<GMemberSearchViewDelegate> delegate;
  std::string groupID;
  int64_t searchType = 1;

  void showSearchBar();
  void dismissSearchBar();
  void setSelectedCount(size_t count);
  // The result of that person loses its friend mark.
  void refreshUI(const std::shared_ptr<PersonInfo>& person);
  void cancelSearch();
  // Searches the word (blank: nothing), as the return key does but without saving it.
  void search(const std::string& words);

  // --- For tests ---
  const std::vector<std::shared_ptr<PersonInfo>>& results() const { return data_; }
  const std::vector<std::string>& searchRecords() const { return searchRecordArray_; }
  int64_t answersApplied() const { return answersApplied_; }
  QMDiscoverySearchBar& searchField() const { return *field_; }
  UIButton* confirmButton() const { return confirmButton_.get(); }
  MessageCenterView& messageView() const { return *messageView_; }
  UIMyTableView& table() const { return *resultTable_; }

  bool textFieldShouldReturn(UITextField& field) override;
  bool textFieldShouldBeginEditing(UITextField& field) override;
  void didChangeChannel(int64_t index, int64_t style) override;
  int64_t numberOfRowsInSection(UITableView&, int64_t) override { return static_cast<int64_t>(data_.size()); }
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table, const NSIndexPath& path) override;
  CGFloat heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override { return 60; }
  void didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& path) override;
  void didAddOrCancelFriend(const PersonRowRecord& record) override;

 private:
  void build();
  std::weak_ptr<GMemberSearchView> weakView();
  std::string fieldWords() const override;
  void keyboardWillChange(const NSNotification& note, double height) override;
  void overlayWillShowWords() override { readWords(); }
  void readWords();
  void clearWords();
  void showHistory();
  void resignAllResponder();
  void applyResults(uint64_t generation, std::optional<std::vector<std::shared_ptr<PersonInfo>>> results);

  bool isSelectMode_;
  uint64_t searchGeneration_ = 0;
  int64_t answersApplied_ = 0;
  std::vector<std::shared_ptr<PersonInfo>> data_;
  std::vector<std::string> searchRecordArray_;
  std::shared_ptr<ToolbarWithTitle> bar_;
  std::shared_ptr<UIButton> back_, confirmButton_;
  std::shared_ptr<ChannelBarView> channelBarView_;
  std::shared_ptr<MessageCenterView> messageView_;
};
