#include "app/notes/screens/list/NoteMoveToFileView.h"

#include <algorithm>

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/notes/data/NoteSqlite.h"
#include "app/notes/screens/list/MoveNoteToFolderViewController.h"
#include "app/notes/screens/list/NoteScreenChrome.h"
#include "app/notes/data/records/NoteFileInfo.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITouch.h"

namespace {

std::shared_ptr<UIView> moveSheetLine(CGRect frame) {
  auto line = std::make_shared<UIView>(frame);
  line->setBackgroundColor(UIColor::colorWithRGB255(217, 217, 217));
  return line;
}

std::shared_ptr<UIButton> moveSheetButton(const char* title, CGRect frame) {
  auto button = UIButton::buttonWithType(UIButtonTypeCustom);
  button->setFrame(frame);
  button->setTitle(std::string(title), UIControlStateNormal);
  button->setTitleColor(UIColor::colorWithRGB255(0, 153, 255), UIControlStateNormal);
  button->titleLabel()->setFont(getDefaultFontWithSize(15));
  return button;
}

}  // namespace

std::shared_ptr<NoteMoveToFileView> NoteMoveToFileView::create(CGRect frame) {
  auto view = std::make_shared<NoteMoveToFileView>(frame);
  view->build();
  return view;
}

NoteMoveToFileView::NoteMoveToFileView(CGRect frame) : UIView(frame) {
  setBackgroundColor(UIColor::colorWithRed(0, 0, 0, 0.5));
  rows_.push_back(MoveNoteToFolderViewController::rootRow());
  NoteSqlite store;
  store.selectNoteFileInfoList();
  std::vector<std::shared_ptr<NoteFileInfo>> notebooks = store.noteFileArray();
  std::stable_partition(notebooks.begin(), notebooks.end(), [](const auto& book) { return book->top != 0; });
  rows_.insert(rows_.end(), notebooks.begin(), notebooks.end());
}

void NoteMoveToFileView::build() {
  const CGRect area = bounds();
  const CGFloat hairline = 1 / UIScreen::mainScreen().scale();
  const CGFloat width = area.size.width - 80;
  const CGFloat listHeight = static_cast<CGFloat>(std::min(rows_.size(), kVisibleRows)) * kRowHeight;
  const CGFloat height = listHeight + kTitleHeight + kBarHeight;
  panel_ = std::make_shared<UIView>(CGRectMake(40, (area.size.height - height) / 2, width, height));
  panel_->setBackgroundColor(UIColor::whiteColor());
  panel_->layer().setCornerRadius(4);
  panel_->layer().setShadowColor(UIColor::blackColor());
  panel_->layer().setShadowOpacity(0.5);
  panel_->layer().setShadowOffset(CGSizeZero);
  addSubview(panel_);

  auto title = std::make_shared<UILabel>(CGRectMake(0, 0, width, kTitleHeight));
  title->setText(kTitle);
  title->setFont(getDefaultFontWithSize(16));
  title->setTextColor(UIColor::blackColor());
  title->setTextAlignment(NSTextAlignmentCenter);
  panel_->addSubview(title);
  panel_->addSubview(moveSheetLine(CGRectMake(0, kTitleHeight - hairline, width, hairline)));

  table_ = std::make_shared<UITableView>(CGRectMake(0, kTitleHeight, width, listHeight), UITableViewStylePlain);
  table_->setSeparatorColor(UIColor::colorWithRGB255(217, 217, 217));
  table_->setSeparatorInset(UIEdgeInsetsMake(0, 10, 0, 10));
  table_->setTintColor(UIColor::colorWithRGB255(0, 153, 255));
  auto self = std::static_pointer_cast<NoteMoveToFileView>(sharedView());
  table_->setDataSource(std::dynamic_pointer_cast<UITableViewDataSource>(self));
  table_->setDelegate(std::dynamic_pointer_cast<UITableViewDelegate>(self));
  panel_->addSubview(table_);

  const CGFloat barY = kTitleHeight + listHeight;
  panel_->addSubview(moveSheetLine(CGRectMake(0, barY, width, hairline)));
  cancel_ = moveSheetButton(kCancelTitle, CGRectMake(0, barY, width / 2, kBarHeight));
  submit_ = moveSheetButton(kSubmitTitle, CGRectMake(width / 2, barY, width / 2, kBarHeight));
  panel_->addSubview(cancel_);
  panel_->addSubview(submit_);
  panel_->addSubview(moveSheetLine(CGRectMake(width / 2, barY, hairline, kBarHeight)));
  std::weak_ptr<NoteMoveToFileView> weak = self;
  NoteScreenChrome::onTap(*cancel_, [weak] {
    if (auto sheet = weak.lock(); sheet && sheet->cancelBtnActionBlock) sheet->cancelBtnActionBlock();
  });
  NoteScreenChrome::onTap(*submit_, [weak] {
    auto sheet = weak.lock();
    if (sheet && sheet->selection_ && sheet->submitBtnActionBlock) sheet->submitBtnActionBlock(*sheet->selection_);
  });
}

void NoteMoveToFileView::touchesEnded(const UITouchSet& touches, UIEvent* event) {
  UIView::touchesEnded(touches, event);
  if (touches.empty()) return;
  const CGPoint at = (*touches.begin())->locationInView(panel_.get());
  if (CGRectContainsPoint(panel_->bounds(), at)) return;
  if (cancelBtnActionBlock) cancelBtnActionBlock();
}

std::shared_ptr<UITableViewCell> NoteMoveToFileView::cellForRowAtIndexPath(UITableView& table,
                                                                           const NSIndexPath& indexPath) {
  static constexpr const char* kSheetCellId = "moveSheetCell";
  auto cell = table.dequeueReusableCellWithIdentifier(kSheetCellId);
  if (!cell) cell = std::make_shared<UITableViewCell>(UITableViewCellStyleDefault, kSheetCellId);
  const auto row = static_cast<size_t>(indexPath.row);
  if (row >= rows_.size()) return cell;
  const NoteFileInfo& notebook = *rows_[row];
  MoveNoteToFolderViewController::showNotebook(*cell, notebook);
  const bool chosen = selection_ && *selection_ == notebook.fileCid;
  cell->setAccessoryType(chosen ? UITableViewCellAccessoryCheckmark : UITableViewCellAccessoryNone);
  return cell;
}

void NoteMoveToFileView::didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) {
  const auto row = static_cast<size_t>(indexPath.row);
  if (row >= rows_.size()) return;
  selection_ = rows_[row]->fileCid;
  table.reloadData();
}
