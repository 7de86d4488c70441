#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/shelf/data/lists/ShelfListDownloads.h"
#include "app/shelf/screens/mycollectionview/DragAutoScroll.h"
#include "app/shelf/screens/mycollectionview/MyCollectionViewCell.h"
#include "app/shelf/screens/mycollectionview/ShelfGroupArea.h"
#include "platform/ui/UICollectionViewController.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UITextField.h"

class MyCollectionViewLayout;
class UIButton;
class UILongPressGestureRecognizer;
class UITapGestureRecognizer;
class book_info;

// What the shelf list asks of the shelf: every change of order, group membership,
// group title and deletion goes through these; the list changes no stored shelf
// data itself. `groupItem` is the open group's index in the list (0 where no group is
// open). Operations answering an optional are optional: nothing means "not answered".
// The download notices (the base) come from the list's download role.
class MyCollectionViewControllerDelegate : public ShelfListDownloadsDelegate {
 public:
  virtual std::optional<bool> canMoveItemAtIndexPath(UICollectionView& view, const NSIndexPath& path, int groupItem) {
    (void)view, (void)path, (void)groupItem;
    return std::nullopt;
  }
  virtual std::optional<bool> canMoveItemFromIndexPath(UICollectionView& view, const NSIndexPath& from,
                                                       const NSIndexPath& to, int groupItem) {
    (void)view, (void)from, (void)to, (void)groupItem;
    return std::nullopt;
  }
  virtual void didMovewItemFormIndexPath(UICollectionView& view, const NSIndexPath& from, const NSIndexPath& to,
                                         int groupItem) = 0;
  virtual std::shared_ptr<book_info> GetDatasourceAtmyCollectionView(UICollectionView& view, const NSIndexPath& path,
                                                                     int groupItem) = 0;
  virtual void deleteItemFormIndexPath(UICollectionView& view, const NSIndexPath& path, int groupItem,
                                       int deleteType) = 0;
  virtual void longPressCancell() = 0;
  // Takes the book out of the open group and puts it first; true when the emptied
  // group was removed.
  virtual bool moveOutItemFormIndexPath(UICollectionView& view, const NSIndexPath& path, int groupItem) = 0;
  virtual void setGroupTitle(UICollectionView& view, const std::string& title, int groupItem) = 0;
  virtual void openBook(UICollectionView& view, const std::shared_ptr<book_info>& book) = 0;
  virtual void GetEbookOnLine(UICollectionView& view) { (void)view; }
};

// The shelf's visible list: its top-level entries (books and groups) in stored order
// in one column of rows. A tap opens a book, pauses or resumes its download, or opens
// a group in place (its books in a group area below the row, its title editable); a
// long press drags a row to reorder the list or the open group, scrolling near the
// edges, and out of the group upwards; a left swipe shows a row's delete button. The
// list also runs the downloads of the unfinished books (`downloads()`); the group
// area's views and slides are a ShelfGroupArea. Main thread.
class MyCollectionViewController : public UICollectionViewController,
                                   public collectionViewCellDelegate,
                                   public UIGestureRecognizerDelegate,
                                   public UITextFieldDelegate {
 public:
  using BookList = std::vector<std::shared_ptr<book_info>>;
  static constexpr int kListTag = 300;
  static constexpr int kGroupTag = 301;
  static constexpr const char* kCellIdentifier = "MyCollectionViewCell";
  // A dragged copy whose centre is above list offset + this leaves the open group.
  static constexpr CGFloat kGroupDragTop = 180;
  static constexpr CGFloat kMaxScrollStep = DragAutoScroll::kMaxScrollStep;
  static constexpr double kGroupAnimation = ShelfGroupArea::kGroupAnimation;
  static constexpr int kDeleteTypeRow = 3;

  static std::shared_ptr<MyCollectionViewController> create(std::shared_ptr<MyCollectionViewLayout> layout);
  explicit MyCollectionViewController(std::shared_ptr<MyCollectionViewLayout> layout);
  ~MyCollectionViewController() override;

  void setDataSource(BookList entries) { dataSource_ = std::move(entries); }
  const BookList& dataSource() const { return dataSource_; }
  void setHeadDS(BookList recent) { headDS_ = std::move(recent); }
  const BookList& headDS() const { return headDS_; }
  void setDelegate(std::weak_ptr<MyCollectionViewControllerDelegate> delegate);
  void setUserUUID(std::string uuid);
  const std::string& userUUID() const { return userUUID_; }
  ShelfListDownloads& downloads() const { return *downloads_; }
  const std::shared_ptr<ShelfListDownloads>& sharedDownloads() const { return downloads_; }

  // Slides back the first row found with its delete button shown; true if one was.
  bool closeAllCellDelete();
  // Forgets the rows and reloads the list (and the open group's area).
  void viewReload();

  // State, for the shelf and for drivers.
  bool isOpenGroup() const { return isOpenGroup_; }
  int groupItem() const { return groupItem_; }
  bool isLongPress() const { return isLongPress_; }
  bool isEditing() const { return isEditing_; }
  UICollectionView* groupView() const { return groupArea_ ? groupArea_->groupView() : nullptr; }
  UITextField* titleField() const { return groupArea_ ? groupArea_->titleField() : nullptr; }
  UIButton* dimmingButton() const { return groupArea_ ? groupArea_->dimmingButton() : nullptr; }
  MyCollectionViewCell* moveCell() const { return moveCell_.get(); }
  // The scrolling under a dragged row.
  const DragAutoScroll& autoScroll() const { return autoScroll_; }
  const std::map<std::string, std::weak_ptr<ShelfBookRow>>& showCellDictionary() const {
    return downloads_->showCellDictionary;
  }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  // Data source and delegate of both views (told apart by their tags).
  int64_t numberOfItemsInSection(UICollectionView& view, int64_t section) override;
  std::shared_ptr<UICollectionViewCell> cellForItemAtIndexPath(UICollectionView& view,
                                                               const NSIndexPath& indexPath) override;
  void didEndDisplayingCell(UICollectionView& view, UICollectionViewCell& cell, const NSIndexPath& indexPath) override;

  // The rows' delegate.
  void doClickCellForIndexPath(const NSIndexPath& indexPath) override;
  void doClickDeleteBtn(const NSIndexPath& indexPath) override;
  void willScroll() override { closeAllCellDelete(); }
  std::optional<bool> canClickCellForIndexPath(const NSIndexPath&) override { return true; }

  // The drag's recognisers.
  bool gestureRecognizerShouldBegin(UIGestureRecognizer& recognizer) override;
  bool shouldRecognizeSimultaneouslyWithGestureRecognizer(UIGestureRecognizer& recognizer,
                                                          UIGestureRecognizer& other) override;

  // The group title.
  void textFieldDidBeginEditing(UITextField& field) override;
  void textFieldDidEndEditing(UITextField& field) override;
  bool textFieldShouldReturn(UITextField& field) override;

  // Group area opening and closing (a tap on a group; the dimming button).
  void OpenGroupWithDataSourceIndex(int group);
  void hideGroupCollectionView();

 private:
  UICollectionView* list();
  // The view the drag and the taps act on: the open group's area, else the list.
  UICollectionView& activeView();
  const BookList* entriesOf(const UICollectionView& view) const;
  std::shared_ptr<book_info> entryAt(const UICollectionView& view, int64_t item) const;
  int delegateGroupItem() const { return isOpenGroup_ ? groupItem_ : 0; }
  std::shared_ptr<MyCollectionViewControllerDelegate> delegate() const { return delegate_.lock(); }
  std::shared_ptr<MyCollectionViewCell> makeCell(UICollectionView& view, const NSIndexPath& indexPath);

  void closeGroup(bool dragging);

  void longPressed(UIGestureRecognizer& recognizer);
  void beginDrag(UIGestureRecognizer& recognizer);
  void moveDrag(UIGestureRecognizer& recognizer);
  void endDrag();
  void moveItemIfNeeded();
  // list offset y + 180 - group area offset y: from group-area to list coordinates.
  CGFloat groupShift();
  void displayLinkFired();
  void setMoveCellCenterFromPan();
  void deleteItemByIndexPath(const NSIndexPath& indexPath, int deleteType);
  void tapGesture();

  BookList dataSource_;
  BookList headDS_;
  std::weak_ptr<MyCollectionViewControllerDelegate> delegate_;
  std::string userUUID_;
  std::shared_ptr<ShelfListDownloads> downloads_;

  // The open group.
  bool isOpenGroup_ = false;
  int groupItem_ = 0;
  bool isEditing_ = false;
  std::unique_ptr<ShelfGroupArea> groupArea_;  // made with the list's view

  // The drag.
  std::shared_ptr<UILongPressGestureRecognizer> longPress_;
  std::shared_ptr<UITapGestureRecognizer> tap_;
  bool isLongPress_ = false;
  NSIndexPath recordIndexPath_;
  std::shared_ptr<MyCollectionViewCell> moveCell_;
  std::weak_ptr<MyCollectionViewCell> hiddenCell_;
  std::string movingFvid_;
  CGPoint moveCellCenter_;
  CGPoint panStart_;
  CGPoint panTranslation_;
  DragAutoScroll autoScroll_;  // fires displayLinkFired
};
