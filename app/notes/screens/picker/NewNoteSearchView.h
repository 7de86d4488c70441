#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/group/screens/widgets/ChannelBarView.h"
#include "app/notes/screens/picker/NewNoteBookCell.h"
#include "app/notes/screens/picker/NewNoteCell.h"
#include "app/notes/data/records/NoteSelectionRequest.h"
#include "app/notices/screens/list/SearchRecordWords.h"
#include "app/widgets/SearchOverlayView.h"

class NewNoteSearchView;
class QMDiscoverySearchBar;
class ToolbarWithTitle;
class UIButton;
class UILabel;
class UIScrollView;

// What the picker's search overlay asks of the picker screen that opened it.
class NewNoteSearchViewDelegate {
 public:
  virtual ~NewNoteSearchViewDelegate() = default;
  virtual void searchView(NewNoteSearchView& view, const std::string* searchWords) = 0;  // close
  virtual void didSeletedTableViewWithInfo(const std::shared_ptr<NoteFileInfo>& info) = 0;
  virtual void popToUpperViewController() = 0;
};

// The search overlay of the note picker: its own bar with a live field and the
// confirm button, the recent words (search-word channel `searchType`) and the found
// notebooks and notes, picked on the picker's shared selection. Inside a shared
// notebook only the notes the share answer lists are found, and a later search's
// answer wins over an earlier one's. Made with create.
class NewNoteSearchView : public SearchOverlayView,
                          public ChannelBarViewDelegate,
                          public NewNoteBookCellDelegate,
                          public NewNoteCellDelegate {
  struct Passkey {};

 public:
  static constexpr long kViewTag = 10005;
  static constexpr const char* kPlaceholder = kSearchPlaceholder;
  static constexpr const char* kConfirmTitle = "    确定";
  static constexpr const char* kConfirmCountFormat = "    确定(%td)";
  static constexpr const char* kInvalidWord = kInvalidWordsText;
  static constexpr const char* kAlertButton = kInvalidWordsButton;
  static constexpr const char* kEndText = "亲，已经到底啦~(>_<)~~";
  static constexpr double kFadeSeconds = kCrossFadeSeconds;

  static std::shared_ptr<NewNoteSearchView> create(CGRect frame);
  NewNoteSearchView(Passkey, CGRect frame);

  int64_t searchType = 15;
  std::weak_ptr<NewNoteSearchViewDelegate> delegate;
  bool isSelectedModel = false;
  std::string noteBookCid;
  bool open = false;
  NotePickerSelection allSelectedArray;

  // Marks the found rows from the shared selection and reloads.
  void resetSelectedDataSourceAndReloadData();
  // The search of a word and the showing of its results.
  void getNoteDataSourceWithKeywords(const std::string& word);
  void showResults();
  void showRecentWords();
  void btnBackAction();
  void btnSelOKAction();
  void clearSearchRecords();

  const std::vector<NotePickerItem>& noteDataSource() const { return noteDataSource_; }
  const std::vector<std::string>& searchRecordArray() const { return words_.words(); }
  int64_t newNoteType() const { return newNoteType_; }
  // Share answers that came back, the dropped late ones included.
  int64_t shareAnswers() const { return shareAnswers_; }
  QMDiscoverySearchBar& searchBar() const { return *field_; }
  UIButton& btnSelOK() const { return *btnSelOK_; }
  UIScrollView& searchRecordContentView() const { return *wordsPanel_; }
  ChannelBarView& channelBarView() const { return *words_.bar(); }
  UIMyTableView& noteTableView() const { return *resultTable_; }

  // --- the list ---
  int64_t numberOfRowsInSection(UITableView&, int64_t) override;
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  CGFloat heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  void didSelectRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  bool DidDoSomeThingAndNOPullUpStateWhenPullUpRefresh(UITableView&) override;
  void TableViewWillBeginDragging(UITableView&) override;
  void newNoteCellDidSelected(const std::shared_ptr<NoteInfo>& info) override;
  void newNoteBookCellDidSelected(const std::shared_ptr<NoteFileInfo>& info) override;
  void didChangeChannel(int64_t index, int64_t style) override;
  bool textFieldShouldBeginEditing(UITextField&) override;
  bool textFieldShouldReturn(UITextField&) override;
  void textFieldChanged();

 private:
  void build();
  std::shared_ptr<NewNoteSearchView> self();
  void loadSearchRecords();
  void saveSearchRecord(const std::string& word);
  void resetSelOK();
  void keyboardWillChange(const NSNotification& note, double height) override;
  void overlayWillShowWords() override { loadSearchRecords(); }
  static std::string recordUserId();

  std::vector<NotePickerItem> noteDataSource_;
  int64_t newNoteType_ = 0;
  uint64_t searchGeneration_ = 0;
  int64_t shareAnswers_ = 0;
  std::shared_ptr<ToolbarWithTitle> bar_;
  std::shared_ptr<UIButton> btnSelOK_;
  SearchRecordWords words_{[this] { return searchType; }, &recordUserId};
  std::shared_ptr<UIView> footer_;
};
