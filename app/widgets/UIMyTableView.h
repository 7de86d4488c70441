#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/widgets/PullRefreshView.h"
#include "platform/ui/UITableView.h"

class MyTableRefreshView;
class UIMyTableViewRelay;

// The rows of a refreshable list. Every question gets the inner table. A list whose
// rows are deleted or inserted is also a UITableViewRowEditing: only such a list gets
// the swipe's delete and the editing controls.
class UIMyTableViewDataSource {
 public:
  virtual ~UIMyTableViewDataSource() = default;
  virtual int64_t numberOfSetionsInMyTableView(UITableView&) { return 1; }
  virtual int64_t numberOfRowsInSection(UITableView&, int64_t section) = 0;
  virtual std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView&, const NSIndexPath&) = 0;
  virtual bool canEditRowAtIndexPath(UITableView&, const NSIndexPath&) { return false; }
  virtual bool canMoveRowAtIndexPath(UITableView&, const NSIndexPath&) { return false; }
  virtual void moveRowAtIndexPath(UITableView&, const NSIndexPath& from, const NSIndexPath& to) {
    (void)from;
    (void)to;
  }
  virtual std::vector<std::string> sectionIndexTitlesForMyTableView(UITableView&) { return {}; }
  virtual int64_t sectionForSectionIndexTitle(UITableView&, const std::string&, int64_t) { return 0; }
};

// Heights, selection and the refresh events of a refreshable list.
class UIMyTableViewDelegate {
 public:
  virtual ~UIMyTableViewDelegate() = default;
  virtual CGFloat heightForRowAtIndexPath(UITableView&, const NSIndexPath&) = 0;
  virtual void TableViewDidScroll(UITableView&) {}
  virtual void TableViewWillBeginDragging(UITableView&) {}
  // True: the screen handles the bottom itself and the pull-up strip skips the event.
  virtual bool DidDoSomeThingAndNOPullUpStateWhenPullUpRefresh(UITableView&) { return false; }
  virtual void DidPullDownTriggerRefreshInTableView(UITableView&) {}
  virtual void DidPullUpTriggerRefreshInTableView(UITableView&) {}
  virtual int64_t indentationLevelForRowAtIndexPath(UITableView&, const NSIndexPath&) { return 0; }
  virtual void willDisplayCell(UITableView&, UITableViewCell&, const NSIndexPath&) {}
  virtual std::optional<NSIndexPath> willSelectRowAtIndexPath(UITableView&, const NSIndexPath& p) { return p; }
  virtual void didSelectRowAtIndexPath(UITableView&, const NSIndexPath&) {}
  virtual void willBeginEditingRowAtIndexPath(UITableView&, const NSIndexPath&) {}
  virtual void didEndEditingRowAtIndexPath(UITableView&, const NSIndexPath&) {}
  virtual std::string titleForDeleteConfirmationButtonForRowAtIndexPath(UITableView&, const NSIndexPath&) {
    return "Delete";
  }
  virtual UITableViewCellEditingStyle editingStyleForRowAtIndexPath(UITableView&, const NSIndexPath&) {
    return UITableViewCellEditingStyleNone;
  }
  virtual std::shared_ptr<UIView> viewForHeaderInSection(UITableView&, int64_t) { return nullptr; }
  virtual CGFloat heightForHeaderInSection(UITableView&, int64_t) { return 0; }
  virtual void didEndDisplayingCell(UITableView&, UITableViewCell&, const NSIndexPath&) {}
  virtual void didSelectedAccessoryButtonInCellAtIndexPath(UITableView&, const NSIndexPath&) {}
  virtual bool shouldIndentWhileEditingRowAtIndexPath(UITableView&, const NSIndexPath&) { return true; }
};

// The list widget of nearly every list screen: a view that owns a table filling its
// bounds, answers the table's questions through its own two protocols, and adds a
// pull-down refresh strip above the rows, a pull-up load-more strip below them, a
// guard that lets one load run at a time, a "complete" flag that stops both ends,
// a header and an information view pinned to the top of the visible area, and a
// refresh started by program. Its relay (UIMyTableViewRelay) is the inner table's
// data source and delegate and the strips' delegate. Made with create().
struct TableRowChanges;

class UIMyTableView : public UIView {
  struct Passkey {};

 public:
  enum RefreshViewType : int32_t { kNone = 0, kPullDownOnly = 1, kPullUpOnly = 2, kBoth = 3 };

  static std::shared_ptr<UIMyTableView> create(CGRect frame);
  // Style 1: grouped; anything else: plain.
  static std::shared_ptr<UIMyTableView> create(CGRect frame, int64_t tableViewStyle);
  UIMyTableView(Passkey, CGRect frame, int64_t tableViewStyle);
  ~UIMyTableView() override;

  void layoutSubviews() override;
  static void setExtraCellLineHidden(UITableView& table);
  void reloadData();
  void loadDataSucceedInSection(int64_t section);
  void reSetRefreshViewStateAfterLoadData();
  void loadDataSucceed();
  // The end of a load that changed only the rows `redrawn`: they are drawn again and
  // every other row keeps its cell (a finger resting on one keeps its highlight and
  // its tap); the strips end as with loadDataSucceed().
  void loadDataSucceed(const std::vector<NSIndexPath>& redrawn);
  // The rows changed by `changes` while the list shows (an answer, a push, a timer):
  // applied in one batch, so a finger, an open delete button, the selection and the
  // rows in sight stay with their rows; the strips end as with reloadData().
  void applyRowChanges(const TableRowChanges& changes);
  void loadDataFaild();
  void enablePullUpRefresh() { pushUpRefreshEnabled_ = true; }
  void cancelPullUpRefresh() { pushUpRefreshEnabled_ = false; }
  void enablePullDownRefresh() { pushDownRefreshEnabled_ = true; }
  void cancelPullDownRefresh() { pushDownRefreshEnabled_ = false; }
  bool pullUpRefreshEnabled() const { return pushUpRefreshEnabled_; }
  bool pullDownRefreshEnabled() const { return pushDownRefreshEnabled_; }
  void pullDownRefreshAutomatic(bool animated);
  void setEditing(bool editing, bool animated);
  void setTableInforView(std::shared_ptr<UIView> view, double height);
  void setTableHeardView(std::shared_ptr<UIView> view, double height);
  void scrollToTopWithAnimationSet(bool animated);
  void doneLoadingTableViewData();
  void hasLoadAll();
  void initReshView();
  void layoutReshView();
  std::vector<std::shared_ptr<UITableViewCell>> visibleCells();
  // The tag of the wrapper and its inner table.
  void setTag(long tag) override;
  void didSelectedAccessoryButtonInCellAtIndexPath(const NSIndexPath& indexPath);
  void deleteRowsAtIndexPaths(const std::vector<NSIndexPath>& paths, UITableViewRowAnimation animation);

  // Accessors.
  std::shared_ptr<UIMyTableViewDataSource> dataSource() const { return dataSource_.lock(); }
  void setDataSource(std::weak_ptr<UIMyTableViewDataSource> d) { dataSource_ = std::move(d); }
  std::shared_ptr<UIMyTableViewDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<UIMyTableViewDelegate> d) { delegate_ = std::move(d); }
  double refreshViewHeight() const { return refreshViewHeight_; }
  int32_t refreshViewType() const { return refreshViewType_; }
  void setRefreshViewType(int32_t type) { refreshViewType_ = type; setNeedsLayout(); }
  bool hasLoadAllData() const { return hasLoadAllData_; }
  void setHasLoadAllData(bool on) { hasLoadAllData_ = on; }
  bool isUpdating() const { return isUpdating_; }
  void setIsUpdating(bool on) { isUpdating_ = on; }
  bool isPullDownRefreshAutomatic() const { return pullDownRefreshAutomatic_; }
  UITableView& tableView() const { return *tableView_; }
  void setShowRefreshTimeLable(bool on) { showRefreshTimeLable_ = on; }
  double topInsetHeight() const { return topInsetHeight_; }
  MyTableRefreshView* pushDownRefreshView() const { return pushDownRefreshView_.get(); }
  MyTableRefreshView* pushUpRefreshView() const { return pushUpRefreshView_.get(); }

  // The inner table's scrolling (through the relay).
  void scrollViewWillBeginDragging(UIScrollView&);
  void scrollViewDidScroll(UIScrollView&);
  void scrollViewDidEndDragging(UIScrollView&, bool willDecelerate);
  void scrollViewDidEndDecelerating(UIScrollView&);

 private:
  void createTable();
  void pinHeaderViews(double y);
  // The strip that takes a scroll event at offset y, if any.
  MyTableRefreshView* stripFor(double y);
  void setBothHidden(bool hidden);

  std::shared_ptr<UIMyTableViewRelay> relay_;
  std::shared_ptr<UITableView> tableView_;
  int64_t tableViewStyle_ = 0;
  std::weak_ptr<UIMyTableViewDataSource> dataSource_;
  std::weak_ptr<UIMyTableViewDelegate> delegate_;
  int32_t refreshViewType_ = kNone;
  double refreshViewHeight_ = 44;
  std::shared_ptr<MyTableRefreshView> pushDownRefreshView_;
  std::shared_ptr<MyTableRefreshView> pushUpRefreshView_;
  bool pushDownRefreshEnabled_ = true;
  bool pushUpRefreshEnabled_ = true;
  bool isUpdating_ = false;
  bool hasLoadAllData_ = false;
  bool pullDownRefreshAutomatic_ = false;
  std::shared_ptr<UIView> tableHeardView_;
  double heardViewHeight_ = 0;
  std::shared_ptr<UIView> tableInforView_;
  double inforViewHeight_ = 0;
  double topInsetHeight_ = 0;
  bool editingStatus_ = false;
  bool showRefreshTimeLable_ = false;
};
