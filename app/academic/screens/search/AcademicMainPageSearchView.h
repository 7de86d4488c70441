#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/UITableView.h"
#include "platform/ui/UIView.h"

class UIButton;

class AcademicMainPageSearchDelegate {
 public:
  virtual ~AcademicMainPageSearchDelegate() = default;
  virtual void quitMainPageSearchView(bool byCancelButton) { (void)byCancelButton; }
  virtual void cellSelectWithTitle(const std::string& word) { (void)word; }
  virtual void deleteSearchRecord() {}
  virtual void deleteCellRecord(const std::string& word) { (void)word; }
};

// The drop-down of earlier search words over a screen whose search field is being
// edited: a row per word with a delete button, a last row that clears them all,
// and a cancel button in its own top bar. The owner keeps and changes the words.
class AcademicMainPageSearchView : public UIView, public UITableViewDataSource, public UITableViewDelegate {
 public:
  static constexpr const char* kClearTitle = "清除历史记录";
  static constexpr const char* kWordCellIdentifier = "cellIdentifier";
  static constexpr const char* kClearCellIdentifier = "cellDelIdentifier";
  static constexpr double kCancelFadeDuration = 0.7;

  static std::shared_ptr<AcademicMainPageSearchView> create(CGRect frame);
  explicit AcademicMainPageSearchView(CGRect frame);
  ~AcademicMainPageSearchView() override;

  void setSearchRecordArray(std::vector<std::string> words);
  const std::vector<std::string>& searchRecordArray() const { return words_; }
  void setSearchRecordTableHeight(float height);
  float searchRecordTableHeight() const { return tableHeight_; }
  void cancelButtonDown();
  void setDelegate(std::weak_ptr<AcademicMainPageSearchDelegate> d) { delegate_ = std::move(d); }
  UITableView& table() const { return *table_; }
  UIButton& cancelButton() const { return *cancelButton_; }

  int64_t numberOfRowsInSection(UITableView&, int64_t section) override;
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  std::optional<CGFloat> heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override { return 40; }
  // Word rows are indented by four levels, the clearing row not.
  int64_t indentationLevelForRowAtIndexPath(UITableView&, const NSIndexPath& path) override {
    return path.row < static_cast<int64_t>(words_.size()) ? 4 : 0;
  }
  void didSelectRowAtIndexPath(UITableView&, const NSIndexPath&) override;

 private:
  void cellDeleteButtonDown(UIView& button);

  std::vector<std::string> words_;
  float tableHeight_ = 164;
  std::shared_ptr<UIView> topBar_;
  std::shared_ptr<UIButton> cancelButton_;
  std::shared_ptr<UITableView> table_;
  std::weak_ptr<AcademicMainPageSearchDelegate> delegate_;
};
