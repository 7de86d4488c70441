/*
 * Declares the cloud search page and the delegate that receives its outcome. The view acts as data
 * source and delegate of its own table and as delegate of its search bar, so those callbacks are
 * public overrides. An owner makes the page with create(), calls setDelegate() and puts it into a
 * window, which starts the loading of the history.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/cloud/screens/CloudStorgeSearchBar.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UITableView.h"

class ToolbarWithTitle;
class UIButton;

class CloudyStorgeSearchViewDelegate {
 public:
  virtual ~CloudyStorgeSearchViewDelegate() = default;
  // Words to search (nothing when cancelled) and the field: 1 files, 2 disks.
  virtual void dismissSearchViewWithSearchWords(const std::optional<std::string>& words,
                                                            int64_t fieldIndex) = 0;
};

// The cloud search page: a field with the field selector and voice input, "取消",
// and the words searched before on this device, newest first, each with a delete
// button, then a row that clears them all.
class CloudyStorgeSearchView : public UIView,
                               public CloudStorgeSearchBarDelegate,
                               public UITableViewDataSource,
                               public UITableViewDelegate {
  // make_shared needs a public constructor; this private type in its signature steers callers to
  // create(), which also does the wiring the constructor cannot.
  struct Passkey {};

 public:
  static constexpr const char* kInvalidWords = "无效的检索词";
  static constexpr const char* kClearTitle = "清除历史记录";
  static constexpr const char* kCancelTitle = "取消";
  static constexpr const char* kFilesTitle = "文件";
  static constexpr const char* kDisksTitle = "云盘";
  static constexpr const char* kHistoryImage = "Folivant.bundle/search_history.png";
  static constexpr const char* kDeleteImage = "Folivant.bundle/search_history_delete.png";
  static constexpr const char* kClearImage = "Folivant.bundle/search_history_clear.png";
  static constexpr const char* kFieldBackground = "cs_field_bgr.png";
  static constexpr double kRowHeight = 40;

  static std::shared_ptr<CloudyStorgeSearchView> create(CGRect frame);
  CloudyStorgeSearchView(Passkey, CGRect frame);
  ~CloudyStorgeSearchView() override;

  // Held weakly, so the page does not keep its owner alive. Once the delegate is gone, searching
  // and cancelling still hide the keyboard but report to nobody.
  void setDelegate(std::weak_ptr<CloudyStorgeSearchViewDelegate> delegate) { delegate_ = std::move(delegate); }

  void didMoveToWindow() override;
  void willMoveToWindow(UIWindow* window) override;

  bool textFieldShouldReturn(UITextField& field) override;
  void showFieldSelecteView() override;
  void chooseField(int64_t fieldIndex);
  void cancel();
  void deleteWordAtRow(int64_t row);

  int64_t numberOfRowsInSection(UITableView& table, int64_t section) override;
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table, const NSIndexPath& path) override;
  std::optional<CGFloat> heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override { return kRowHeight; }
  void didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& path) override;

  int64_t fieldIndex() const { return fieldIndex_; }
  const std::vector<std::string>& words() const { return words_; }
  // True from the start of a history read until its reply, so an empty words() can be told from
  // one not yet loaded.
  bool isReadingWords() const { return reading_; }
  CloudStorgeSearchBar& searchBar() const { return *searchBar_; }
  UITableView& table() const { return *table_; }
  // Null until the selector is first opened.
  UIView* fieldPopup() const { return fieldPopup_.get(); }

 private:
  std::weak_ptr<CloudyStorgeSearchView> weakSelf();
  void readWords();
  void setTableHeight(CGFloat height);
  void buildFieldPopup();

  std::shared_ptr<ToolbarWithTitle> titleBar_;
  std::shared_ptr<CloudStorgeSearchBar> searchBar_;
  std::shared_ptr<UIButton> cancelButton_;
  std::shared_ptr<UITableView> table_;
  std::shared_ptr<UIView> fieldPopup_;
  // The index of a word is also its table row; the row after the last word is the clear row.
  std::vector<std::string> words_;
  // Empty whenever the view has left its window; didMoveToWindow() relies on this to avoid
  // registering twice.
  std::vector<NSNotificationCenter::ObserverToken> keyboardObservers_;
  // Starts at files, matching the title create() gives the search bar.
  int64_t fieldIndex_ = 1;
  bool reading_ = false;
  // True while the popup fades; further toggles are ignored until the animation's completion
  // resets it.
  bool fading_ = false;
  CGFloat barHeight_ = 64;
  std::weak_ptr<CloudyStorgeSearchViewDelegate> delegate_;
};
