#include "app/notes/screens/list/FolderSortViewController.h"

#include <map>

#include "app/notes/data/NoteSqlite.h"
#include "app/notes/data/NoteSyncManage.h"
#include "app/notes/screens/NoteTool.h"
#include "app/notes/screens/list/FolderSortCell.h"
#include "app/notes/screens/list/NoteScreenChrome.h"
#include "app/notes/data/records/NoteFileInfo.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"

double FolderSortViewController::sortValueForMove(const std::vector<double>& values, size_t from, size_t to) {
  if (values.empty()) return 0;
  if (to == 0) return (values[0] + 1) * 0.5;
  if (to + 1 >= values.size()) return values[to] + 1;
  if (from > to) return (values[to] + values[to - 1]) * 0.5;
  return (values[to] + values[to + 1]) * 0.5;
}

void FolderSortViewController::configDataSource(std::vector<std::shared_ptr<NoteFileInfo>> notebooks) {
  rows_ = std::move(notebooks);
  if (table_) table_->reloadData();
}

void FolderSortViewController::viewDidLoad() {
  QMViewController::viewDidLoad();
  UIView& root = *view();
  root.setBackgroundColor(UIColor::whiteColor());
  const CGRect area = root.bounds();
  std::weak_ptr<FolderSortViewController> weak =
      std::static_pointer_cast<FolderSortViewController>(sharedController());
  bar_ = NoteScreenChrome::titleBar(area.size.width, kTitle);
  bar_->addSubview(NoteScreenChrome::backButton([weak] {
    if (auto screen = weak.lock()) NoteScreenChrome::pop(*screen);
  }));
  done_ = NoteScreenChrome::textButton(kDoneTitle, area.size.width, [weak] {
    if (auto screen = weak.lock()) screen->doneAction();
  });
  bar_->addSubview(done_);
  setDoneEnabled(false);
  root.addSubview(bar_);

  const double top = NoteScreenChrome::kBarHeight;
  table_ = std::make_shared<UITableView>(CGRectMake(0, top, area.size.width, area.size.height - top),
                                         UITableViewStylePlain);
  table_->setSeparatorInset(UIEdgeInsetsZero);
  table_->setTableFooterView(std::make_shared<UIView>(CGRectZero));
  auto self = sharedController();
  table_->setDataSource(std::dynamic_pointer_cast<UITableViewDataSource>(self));
  table_->setDelegate(std::dynamic_pointer_cast<UITableViewDelegate>(self));
  table_->setEditing(true, false);
  root.addSubview(table_);
}

void FolderSortViewController::setDoneEnabled(bool on) {
  done_->setEnabled(on);
  done_->setTitleColor(on ? UIColor::colorWithRGB255(0, 156, 250) : UIColor::grayColor(), UIControlStateNormal);
}

std::shared_ptr<UITableViewCell> FolderSortViewController::cellForRowAtIndexPath(UITableView& table,
                                                                                 const NSIndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<FolderSortCell>(table.dequeueReusableCellWithIdentifier(kCellId));
  if (!cell) cell = std::make_shared<FolderSortCell>(kCellId);
  const auto row = static_cast<size_t>(indexPath.row);
  if (row < rows_.size()) cell->configure(*rows_[row]);
  return cell;
}

void FolderSortViewController::moveRowAtIndexPath(UITableView&, const NSIndexPath& from, const NSIndexPath& to) {
  if (from.row < 0 || to.row < 0) return;
  moveRow(static_cast<size_t>(from.row), static_cast<size_t>(to.row));
}

void FolderSortViewController::moveRow(size_t from, size_t to) {
  if (from == to || from >= rows_.size() || to >= rows_.size()) return;
  std::vector<double> values;
  for (const auto& notebook : rows_) values.push_back(notebook->sort);
  auto moved = rows_[from];
  moved->sort = sortValueForMove(values, from, to);
  rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(from));
  rows_.insert(rows_.begin() + static_cast<std::ptrdiff_t>(to), moved);
  if (NoteTool::reSortArray(values)) {
    for (size_t n = 0; n < rows_.size(); ++n) rows_[n]->sort = static_cast<double>(n + 2);
  }
  if (table_) table_->reloadData();
  if (done_) setDoneEnabled(true);
}

void FolderSortViewController::doneAction() {
  NoteSqlite store;
  store.selectNoteFileInfoList();
  std::map<std::string, double> stored;
  for (const auto& notebook : store.noteFileArray()) stored.emplace(notebook->fileCid, notebook->sort);
  for (const auto& row : rows_) {
    const auto found = stored.find(row->fileCid);
    if (found == stored.end() || found->second == row->sort) continue;
    row->state = 1;
    store.updateNoteFileInfo(*row);
    NoteSyncManage::sharedManage().async_uploadNoteBook(row->fileCid);
  }
  NoteScreenChrome::pop(*this);
}

void FolderSortViewController::didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) {
  table.deselectRowAtIndexPath(indexPath, false);
}
