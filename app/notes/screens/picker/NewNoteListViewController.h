#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/notes/screens/picker/NewNoteBookCell.h"
#include "app/notes/screens/picker/NewNoteCell.h"
#include "app/notes/screens/picker/NewNoteSearchView.h"
#include "app/notes/data/records/NoteSelectionRequest.h"
#include "app/widgets/QMViewController.h"
#include "app/widgets/UIMyTableView.h"

class QMPromptView;
class ToolbarWithTitle;
class UIButton;
class UILabel;

// The note picker: one level of the notes database (the notebooks and the notes
// outside them, or one notebook's notes), picked in selection mode on a selection
// shared by every level and the search overlay. Confirming hands the selection to
// the delegate, level by level down to the opener; the picker never closes itself.
class NewNoteListViewController : public QMViewController,
                                  public UIMyTableViewDataSource,
                                  public UIMyTableViewDelegate,
                                  public NewNoteListViewControllerDelegate,
                                  public NewNoteBookCellDelegate,
                                  public NewNoteCellDelegate,
                                  public NewNoteSearchViewDelegate {
 public:
  static constexpr const char* kDefaultTitle = "笔记";
  static constexpr const char* kSelectAllTitle = "全选";
  static constexpr const char* kSelectNoneTitle = "全不选";
  static constexpr const char* kConfirmTitle = "确定";
  static constexpr const char* kConfirmCountFormat = "确定(%td)";
  static constexpr const char* kSearchPlaceholder = "搜索";
  static constexpr const char* kEmptyText = "亲，还没有任何笔记哦";
  static constexpr const char* kEndText = "亲，已经到底啦~(>_<)~~";
  static constexpr long kConfirmTag = 160527;
  static constexpr long kSelectAllTag = 160528;

  // Registers the picker for NoteSelectionRequest.
  static void install();

  // What the levels and the search share: the selection's update for a toggled
  // record (a copy added, or the entry of the same key removed), the rows' marks
  // from the selection, and the end-of-list footer shown when the user drags past
  // the last row (true: shown, no load-more).
  static void updateSelection(std::vector<NotePickerItem>& selection, const NotePickerItem& item);
  static void markRows(std::vector<NotePickerItem>& rows, const std::vector<NotePickerItem>& selection);
  static bool showEndFooter(UITableView& table, std::shared_ptr<UIView>& footer, bool hasRows);
  static bool isSelected(const NotePickerItem& item);

  NewNoteListViewController();

  std::string topBarTitle = kDefaultTitle;
  std::string noteBookCid;
  int32_t open = 0;
  bool isSelectedModel = false;
  NotePickerSelection allSelectedArray;
  std::weak_ptr<NewNoteListViewControllerDelegate> delegate;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  // --- picking ---
  // Adds a copy of a newly picked record, removes an unpicked one.
  void resetAllSelectedArrayWithInfo(const NotePickerItem& info);
  void resetSelectedDataSourceAndReloadData();
  void resetSelOK();
  void btnSelAllAction();
  void btnSelOKAction() { popToUpperViewController(); }
  void showSectionSearchView();

  // --- what the levels and the overlay report ---
  void popToUpperViewControllerWithAllSelectedArray(const std::vector<NotePickerItem>& picked) override;
  void newNoteCellDidSelected(const std::shared_ptr<NoteInfo>& info) override;
  void newNoteBookCellDidSelected(const std::shared_ptr<NoteFileInfo>& info) override;
  void searchView(NewNoteSearchView& view, const std::string* searchWords) override;
  void didSeletedTableViewWithInfo(const std::shared_ptr<NoteFileInfo>& info) override;
  void popToUpperViewController() override;

  // --- the list ---
  int64_t numberOfRowsInSection(UITableView&, int64_t) override;
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  CGFloat heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  void didSelectRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  bool DidDoSomeThingAndNOPullUpStateWhenPullUpRefresh(UITableView&) override;

  // --- state, for tests ---
  const std::vector<NotePickerItem>& noteDataSource() const { return noteDataSource_; }
  int64_t newNoteType() const { return newNoteType_; }
  bool selectedAll() const { return selectedAll_; }
  bool loaded() const { return loaded_; }
  UIMyTableView& tableView() const { return *table_; }
  UIButton* confirmButton() const { return confirm_.get(); }
  UIButton* selectAllButton() const { return selectAll_.get(); }
  QMPromptView& promptView() const { return *prompt_; }
  ToolbarWithTitle& titleBar() const { return *bar_; }
  NewNoteSearchView* searchOverlay() const { return searchView_.get(); }
  UIButton& searchButton() const { return *searchButton_; }

 private:
  std::shared_ptr<NewNoteListViewController> self();
  void loadRows();
  void showRows(const std::vector<std::shared_ptr<NoteFileInfo>>& notebooks,
                const std::vector<std::shared_ptr<NoteInfo>>& notes);
  void updatePrompt();
  void toggle(const NotePickerItem& item);

  std::vector<NotePickerItem> noteDataSource_;
  int64_t newNoteType_ = 0;
  bool selectedAll_ = false;
  bool loaded_ = false;
  std::shared_ptr<ToolbarWithTitle> bar_;
  std::shared_ptr<UIMyTableView> table_;
  std::shared_ptr<UIView> header_, footer_;
  std::shared_ptr<UIButton> confirm_, selectAll_, searchButton_;
  std::shared_ptr<QMPromptView> prompt_;
  std::shared_ptr<NewNoteSearchView> searchView_;
};
