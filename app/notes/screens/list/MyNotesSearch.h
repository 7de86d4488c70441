#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/group/screens/widgets/ChannelBarView.h"
#include "app/notes/screens/list/NotesListRow.h"
#include "app/notices/screens/list/SearchRecordWords.h"
#include "platform/ui/UITextField.h"

class NoteFileInfo;
class NoteInfo;
class QMDiscoverySearchBar;
class ToolbarWithTitle;
class UIScrollView;
class UIView;
class UIViewController;
struct NSNotification;

// The notes screen as the search page: the field in the title bar, the recent
// words (channel 4 of the search-record store) and the search of the notes
// database, with the word marked in the rows. The screen shows the rows; the part
// tells it when to search, when its rows are to be emptied and when the results
// take the place of the recent words. Main thread.
class MyNotesSearch : public UITextFieldDelegate,
                      public ChannelBarViewDelegate,
                      public std::enable_shared_from_this<MyNotesSearch> {
 public:
  using Row = NotesListRow;
  struct Host {
    // The screen the page is: its view, its stack.
    std::weak_ptr<UIViewController> screen;
    // The results list shows (and the recent words go) or hides.
    std::function<void(bool shown)> showResults;
    // The screen's rows rebuilt for the word now (`searchWord`).
    std::function<void()> refresh;
    // The screen's rows emptied, the list back at its top when `toTop`.
    std::function<void(bool toTop)> clearRows;
    // A short message over the page.
    std::function<void(const std::string& text)> message;
  };

  static constexpr const char* kSearchPlaceholder = "笔记";
  static constexpr const char* kRecentTitle = SearchRecordWords::kRecentTitle;
  static constexpr const char* kNoRecords = SearchRecordWords::kNoRecords;
  static constexpr const char* kEmptyWord = "亲，请输入搜索内容哦";
  static constexpr const char* kNothingFound = "抱歉，没有找到相应的结果";
  static constexpr const char* kTestPageCode = "406392";
  static constexpr const char* kTestPage = "MyRichTextEditor";
  static constexpr int32_t kSearchChannel = 4;

  explicit MyNotesSearch(Host host);
  ~MyNotesSearch() override;

  // The field into `bar` and the recent words over `root` below the bar.
  void build(UIView& root, ToolbarWithTitle& bar);
  // The signed-in user's uid, or the account name before one is known.
  static std::string currentUserUid();
  // The notebooks and then the notes that hold `word` (a note's pictures aside),
  // the word marked in the notebooks' names; "抱歉，没有找到相应的结果" when none.
  std::vector<Row> searchDataSource();

  void goSearchNote(const std::string& word);
  void textFieldChanged();
  bool textFieldShouldReturn(UITextField& field) override;
  bool textFieldShouldBeginEditing(UITextField& field) override;
  void didChangeChannel(int64_t index, int64_t style) override;
  void hideResultTable();
  void resignAllResponder();
  bool saveSearchRecord(const std::string& word);
  void getSearchRecord(bool keep);
  bool deleteSearchRecordAll();
  void btnBackPressed();
  // Once the page is on screen: the field takes the keyboard while nothing was
  // searched and the results are hidden.
  void takeKeyboard(bool resultsHidden);
  // The keyboard goes (the list was scrolled).
  void dropKeyboard();

  const std::string& searchWord() const { return searchWord_; }
  const std::vector<std::string>& arrFlagKey() const { return arrFlagKey_; }
  QMDiscoverySearchBar* searchField() const { return searchField_.get(); }
  UIScrollView* recentPane() const { return contentView_.get(); }
  ChannelBarView* wordBar() const { return wordBar_.get(); }

 private:
  void searchKeyboardWillChange(const NSNotification& note, bool showing);
  // The search queued behind the handler that started it, so the handler returns first.
  void searchLater(const std::string& word);

  Host host_;
  std::string searchWord_;
  std::vector<std::string> arrFlagKey_;
  std::shared_ptr<QMDiscoverySearchBar> searchField_;
  std::shared_ptr<UIScrollView> contentView_;
  std::shared_ptr<ChannelBarView> wordBar_;
};
