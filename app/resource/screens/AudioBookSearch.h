#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/widgets/UIMyTableView.h"
#include "platform/ui/UITextField.h"

class UIView;

// The audio-book market's search: the field that slides into the title bar, this
// user's history of words under it (a tap searches a word again, the last row clears
// them), and the refusal of blank words. A search keeps its words first in the
// history, closes, and asks the market to show what was found.
class AudioBookSearch : public UIMyTableViewDataSource,
                        public UIMyTableViewDelegate,
                        public UITextFieldDelegate,
                        public std::enable_shared_from_this<AudioBookSearch> {
 public:
  static constexpr int64_t kSearchChannel = 4;
  static constexpr const char* kInvalidWordsText = "无效的检索词";
  static constexpr const char* kClearHistoryTitle = "清除历史记录";

  // Lays the hidden field and history over `root`; `openResults` shows the series found for the words.
  static std::shared_ptr<AudioBookSearch> create(const std::shared_ptr<UIView>& root,
                                                 std::function<void(const std::string&)> openResults);

  UITextField& searchbar() const { return *searchbar_; }
  UIMyTableView& searchHistoryView() const { return *historyView_; }
  const std::vector<std::string>& searchRecordData() const { return searchRecordData_; }

  void showSearchView();
  void searchWithWords(const std::string& words);
  void quitMainPageSearchView();
  void cellSelectWithTitle(const std::string& words);
  void deleteSearchRecord();
  void deleteCellRecord(const std::string& words);
  bool textFieldShouldBeginEditing(UITextField& field) override;
  bool textFieldShouldReturn(UITextField& field) override;
  // The uid, or the user name when there is none.
  static std::string currentUserUid();

  // --- the history ---
  int64_t numberOfRowsInSection(UITableView& table, int64_t) override;
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table, const NSIndexPath& path) override;
  CGFloat heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override { return 40; }
  int64_t indentationLevelForRowAtIndexPath(UITableView&, const NSIndexPath&) override { return 0; }
  void didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& path) override;

  explicit AudioBookSearch(std::function<void(const std::string&)> openResults);

 private:
  void build(const std::shared_ptr<UIView>& root);
  void readSearchRecords();
  void closeSearch(bool animated);
  static CGRect hiddenSearchbarFrame();

  std::function<void(const std::string&)> openResults_;
  std::weak_ptr<UIView> root_;
  std::vector<std::string> searchRecordData_;
  std::shared_ptr<UITextField> searchbar_;
  std::shared_ptr<UIMyTableView> historyView_;
};
