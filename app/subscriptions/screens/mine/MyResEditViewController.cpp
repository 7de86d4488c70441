#include "app/subscriptions/screens/mine/MyResEditViewController.h"

#include "app/subscriptions/data/MySubscribedResLists.h"

#include <algorithm>
#include <utility>

#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/resource/data/store/rssSqlite.h"
#include "app/resource/data/records/QMResInfo.h"
#include "app/resource/data/records/QMResParser.h"
#include "app/webapp/data/records/RssAppInfo.h"
#include "app/widgets/AlertAnswer.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/MessageView.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DispatchQueue.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"

namespace {

constexpr CGFloat kBarHeight = 64;
constexpr CGFloat kBottomBarHeight = 44;
constexpr const char* kBackImage = "goback_button_background.png";

UIColor blueTitle() { return UIColor::colorWithRGB255(0, 156, 251); }
UIColor greyTitle() { return UIColor::lightGrayColor(); }

void setActive(UIButton& button, bool on) {
  button.setEnabled(on);
  button.setTitleColor(on ? blueTitle() : greyTitle(), UIControlStateNormal);
}

}  // namespace

// The background order writes: one at a time, each holding the lock from before the
// store opens until after its transaction.
struct MyResEditViewController::OrderWrites {
  std::mutex updateOrderLock;
  std::shared_ptr<DispatchQueue> queue = DispatchQueue::serial("subscriptions.edit.order");
};

std::shared_ptr<MyResEditViewController> MyResEditViewController::create() {
  auto screen = std::make_shared<MyResEditViewController>();
  screen->orderWrites_ = std::make_shared<OrderWrites>();
  screen->setHidesBottomBarWhenPushed(true);
  return screen;
}

std::shared_ptr<MyResEditViewController> MyResEditViewController::self() {
  return std::static_pointer_cast<MyResEditViewController>(sharedController());
}

bool MyResEditViewController::isShelfApp(const QMResInfo& res) {
  return MySubscribedResLists::isShelfApp(res);
}

void MyResEditViewController::viewDidLoad() {
  UIView& root = *view();
  root.setBackgroundColor(UIColor::whiteColor());
  const CGRect bounds = root.bounds();
  const CGFloat w = bounds.size.width;
  std::weak_ptr<MyResEditViewController> weak = self();
  auto on = [weak](void (MyResEditViewController::*action)()) {
    return [weak, action](UIControl&, UIEvent*) {
      if (auto screen = weak.lock()) (screen.get()->*action)();
    };
  };

  toolbar_ = std::make_shared<ToolbarWithTitle>(CGRectMake(0, 0, w, kBarHeight));
  toolbar_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  toolbar_->setTitle(topToolbarTitle_.empty() ? std::string(kDefaultTitle) : topToolbarTitle_);
  root.addSubview(toolbar_);

  backBtn_ = UIButton::buttonWithType(UIButtonTypeCustom);
  backBtn_->setFrame(CGRectMake(0, kBarHeight - 35, 65, 25));
  backBtn_->setImage(UIImage::imageNamed(kBackImage), UIControlStateNormal);
  backBtn_->setImageEdgeInsets(UIEdgeInsetsMake(0, 0, 0, 37));
  backBtn_->addTarget(on(&MyResEditViewController::goBack), UIControlEventTouchUpInside, this);
  toolbar_->addSubview(backBtn_);

  auto topButton = [&](const char* title, CGRect frame, void (MyResEditViewController::*action)()) {
    auto button = UIButton::buttonWithType(UIButtonTypeCustom);
    button->setFrame(frame);
    button->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin);
    button->setTitle(title, UIControlStateNormal);
    button->setTitleColor(blueTitle(), UIControlStateNormal);
    button->titleLabel()->setFont(UIFont::systemFontOfSize(15));
    button->addTarget(on(action), UIControlEventTouchUpInside, this);
    toolbar_->addSubview(button);
    return button;
  };
  selectAllBtn_ = topButton(kSelectAllTitle, CGRectMake(w - 55, kBarHeight - 35, 45, 25), &MyResEditViewController::selectAll);
  cancelAllBtn_ = topButton(kCancelAllTitle, CGRectMake(w - 75, kBarHeight - 35, 65, 25), &MyResEditViewController::cancelAll);

  table_ = std::make_shared<UITableView>(CGRectMake(0, kBarHeight, w, bounds.size.height - kBarHeight - kBottomBarHeight));
  table_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  table_->setBackgroundColor(UIColor::whiteColor());
  table_->setSeparatorColor(UIColor::colorWithRGB255(204, 204, 204));
  table_->setSeparatorInset(UIEdgeInsetsMake(0, 0, 0, 0));
  table_->setSectionHeaderHeight(0);
  table_->setSectionFooterHeight(0);
  table_->setTableHeaderView(std::make_shared<UIView>(CGRectZero));
  table_->setTableFooterView(std::make_shared<UIView>(CGRectZero));
  table_->setDataSource(std::static_pointer_cast<UITableViewDataSource>(self()));
  table_->setDelegate(std::static_pointer_cast<UITableViewDelegate>(self()));
  table_->setEditing(true);
  root.addSubview(table_);

  auto bottom = std::make_shared<UIView>(CGRectMake(0, bounds.size.height - kBottomBarHeight, w, kBottomBarHeight));
  bottom->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleTopMargin);
  bottom->setBackgroundColor(UIColor::colorWithRGB255(247, 247, 247));
  auto bottomButton = [&](const char* title, CGFloat x, void (MyResEditViewController::*action)()) {
    auto button = UIButton::buttonWithType(UIButtonTypeCustom);
    button->setFrame(CGRectMake(x, 0, w / 2, kBottomBarHeight));
    button->setBackgroundColor(UIColor::clearColor());
    button->setTitle(title, UIControlStateNormal);
    button->titleLabel()->setFont(UIFont::systemFontOfSize(UIFont::buttonFontSize()));
    button->addTarget(on(action), UIControlEventTouchUpInside, this);
    bottom->addSubview(button);
    return button;
  };
  moveBtn_ = bottomButton(kMoveTitle, 0, &MyResEditViewController::moveSelected);
  deleteBtn_ = bottomButton(kDeleteTitle, w / 2, &MyResEditViewController::deleteSelected);
  auto line = std::make_shared<UIView>(CGRectMake(0, 0, w, 0.5));
  line->setBackgroundColor(UIColor::colorWithRGB255(204, 204, 204));
  bottom->addSubview(line);
  auto middle = std::make_shared<UIView>(CGRectMake(w / 2, 3, 0.5, kBottomBarHeight - 6));
  middle->setBackgroundColor(UIColor::colorWithRGB255(204, 204, 204));
  bottom->addSubview(middle);
  root.addSubview(bottom);

  messageView_ = MessageView::create(bounds);
  messageView_->setAlpha(0);
  messageView_->setUserInteractionEnabled(false);
  root.addSubview(messageView_);
  refreshButtons();
}

void MyResEditViewController::viewWillAppear(bool animated) {
  UIViewController::viewWillAppear(animated);
  reloadFromDataSource();
}

void MyResEditViewController::reloadFromDataSource() {
  if (auto source = dataSource_.lock()) arrListdata_ = source->arrResDataInEditViewController();
  if (table_) table_->reloadData();
  refreshButtons();
}

bool MyResEditViewController::isSelected(const std::shared_ptr<QMResInfo>& res) const {
  return std::find(arrSelectedData_.begin(), arrSelectedData_.end(), res) != arrSelectedData_.end();
}

void MyResEditViewController::refreshButtons() {
  if (!moveBtn_) return;
  const bool any = !arrSelectedData_.empty();
  setActive(*moveBtn_, any);
  setActive(*deleteBtn_, any);
  if (arrListdata_.empty()) {
    selectAllBtn_->setHidden(false);
    setActive(*selectAllBtn_, false);
    cancelAllBtn_->setHidden(true);
    return;
  }
  setActive(*selectAllBtn_, true);
  const bool all = arrSelectedData_.size() == arrListdata_.size();
  selectAllBtn_->setHidden(all);
  cancelAllBtn_->setHidden(!all);
}

EditedResList MyResEditViewController::selectionWithoutShelf() const {
  EditedResList kept;
  for (const auto& res : arrSelectedData_)
    if (res && !isShelfApp(*res)) kept.push_back(res);
  return kept;
}

void MyResEditViewController::selectAll() {
  if (arrSelectedData_.size() == arrListdata_.size()) return;
  arrSelectedData_ = arrListdata_;
  refreshButtons();
  table_->reloadData();
}

void MyResEditViewController::cancelAll() {
  arrSelectedData_.clear();
  table_->reloadData();
  refreshButtons();
}

void MyResEditViewController::deleteSelected() {
  if (arrSelectedData_.empty()) return;
  std::weak_ptr<MyResEditViewController> weak = self();
  // "确定" (the other button) deletes the selection.
  deleteAlert_ = std::make_shared<AlertAnswer>([weak](UIAlertView& alert, long buttonIndex) {
    auto screen = weak.lock();
    if (!screen || buttonIndex != alert.firstOtherButtonIndex()) return;
    screen->messageView_->displayMessageAtBottom(kDoneText);
    // "全选" takes the bookshelf app along; it only ever takes part in the order.
    const EditedResList doomed = screen->selectionWithoutShelf();
    if (auto delegate = screen->delegate_.lock(); delegate && !doomed.empty()) delegate->removeAllDataInArrInfo(doomed);
    screen->arrSelectedData_.clear();
    screen->reloadFromDataSource();
  });
  alert_ = UIAlertView::create("提示", kConfirmDeleteText, deleteAlert_, std::string("取消"), {"确定"});
  alert_->show();
}

void MyResEditViewController::moveSelected() {
  if (arrSelectedData_.empty()) return;
  // The rows the picker files, kept here: the picker is another subsystem's screen.
  movingRes_ = arrSelectedData_;
  MoveToFolderRequest request;
  request.dataInfo = arrSelectedData_;
  request.eventType = 0;
  request.delegate = std::static_pointer_cast<MoveToFolderViewDelegate>(self());
  auto picker = ScreenMakers::make(request);
  picker->setHidesBottomBarWhenPushed(true);
  if (auto* nav = navigationController()) nav->pushViewController(picker, true);
}

void MyResEditViewController::moveToFolderViewDidTriggerMoveEventWithParentFid(MoveToFolderViewController&,
                                                                              int64_t fid) {
  const EditedResList held = std::move(movingRes_);
  movingRes_.clear();
  EditedResList moved;
  for (const auto& res : held)
    if (res && !isShelfApp(*res)) moved.push_back(res);  // the bookshelf app stays where it is
  if (!moved.empty()) {
    int64_t base = -1;
    if (auto source = dataSource_.lock()) {
      const auto inFolder = source->getResInFolderWithFolderID(fid);
      if (!inFolder.empty() && inFolder.front()) base = inFolder.front()->resOrder - 1;
    }
    if (fid != moved.front()->parentFid) {
      for (size_t i = 0; i < moved.size(); ++i) {
        moved[i]->parentFid = fid;
        moved[i]->resOrder = base - static_cast<int64_t>(i);
      }
    }
    rssSqlite().updateArrResContentInfos(moved);
    messageView_->displayMessageAtBottom(kDoneText);
    if (auto delegate = delegate_.lock()) delegate->changeParentFolderWithArrInfo(moved);
  }
  arrSelectedData_.clear();
  reloadFromDataSource();
}

void MyResEditViewController::didTriggerCreateNewFolderEventWithObject(const std::shared_ptr<QMResInfo>& folder) {
  if (auto delegate = delegate_.lock(); delegate && folder) delegate->didTriggerCreateNewFolderEventWithObject(folder);
  reloadFromDataSource();
}

void MyResEditViewController::didTriggerUpdateNewFolderEventWithObject(const std::shared_ptr<QMResInfo>& folder) {
  if (auto delegate = delegate_.lock(); delegate && folder) delegate->didTriggerUpdateNewFolderEventWithObject(folder);
  reloadFromDataSource();
}

bool MyResEditViewController::didTriggerSelectEventInCellWithInfo(const SubscribedItem& item, bool selectStatus) {
  const auto* held = std::get_if<std::shared_ptr<QMResInfo>>(&item);
  if (!held || !*held) return false;
  const auto& res = *held;
  if (isShelfApp(*res)) {
    alert_ = UIAlertView::create("提示", kShelfOnlySortsText, {}, std::string("确定"));
    alert_->show();
    return true;
  }
  if (selectStatus) {
    if (!isSelected(res)) arrSelectedData_.push_back(res);
  } else {
    arrSelectedData_.erase(std::remove(arrSelectedData_.begin(), arrSelectedData_.end(), res), arrSelectedData_.end());
  }
  refreshButtons();
  return true;
}

bool MyResEditViewController::didTriggerSingleTapEventInCellWithInfo(const SubscribedItem& item) {
  // A tap anywhere on a row flips its check box.
  for (const auto& cell : table_->visibleCells()) {
    auto row = std::dynamic_pointer_cast<SubscribedResViewCell>(cell);
    if (!row || row->dataInfo() != item) continue;
    row->btnSelect().setSelected(!row->btnSelect().isSelected());
    return didTriggerSelectEventInCellWithInfo(item, row->btnSelect().isSelected());
  }
  return false;
}

void MyResEditViewController::goBack() {
  auto* nav = navigationController();
  if (nav && nav->viewControllers().size() > 1) {
    nav->popViewControllerAnimated(true);
  } else if (presentingViewController()) {
    dismissViewControllerAnimated(true);
  }
}

// --- the order ---

void MyResEditViewController::moveRow(int64_t from, int64_t to) {
  const auto count = static_cast<int64_t>(arrListdata_.size());
  if (from == to || from < 0 || to < 0 || from >= count || to >= count) return;
  const auto dragged = arrListdata_[static_cast<size_t>(from)];
  const auto target = arrListdata_[static_cast<size_t>(to)];
  std::swap(dragged->resOrder, target->resOrder);
  arrListdata_.erase(arrListdata_.begin() + from);
  arrListdata_.insert(arrListdata_.begin() + to, dragged);
  if (auto delegate = delegate_.lock()) delegate->exchangeObjectInArrAllResWithObject(dragged, target);
  startOrderWrite();
}

void MyResEditViewController::startOrderWrite() {
  // The positions are set here, on the main thread, and the worker only writes a
  // snapshot of them: the shared items never change under the drawing.
  std::vector<rssSqlite::OrderChange> snapshot;
  int64_t position = 0;
  for (const auto& res : arrListdata_) {
    if (!res) continue;
    res->resOrder = position;
    snapshot.push_back({rssSqlite::kResourceTable, res->resUID, res->cateIdStr, position});
    ++position;
  }
  auto writes = orderWrites_;
  writes->queue->async([writes, snapshot = std::move(snapshot)] {
    std::lock_guard<std::mutex> hold(writes->updateOrderLock);
    rssSqlite().updateOrder(snapshot);
  });
}

void MyResEditViewController::waitForOrderWrites() {
  orderWrites_->queue->sync([] {});
}

// --- the list ---

int64_t MyResEditViewController::numberOfRowsInSection(UITableView&, int64_t) {
  return static_cast<int64_t>(arrListdata_.size());
}

std::shared_ptr<UITableViewCell> MyResEditViewController::cellForRowAtIndexPath(UITableView& table,
                                                                              const NSIndexPath& path) {
  const auto& res = arrListdata_.at(static_cast<size_t>(path.row));
  std::string kind = "res";
  if (res->cateIdStr == QMResInfo::kCateUserFolder) kind = "folder";
  else if (res->cateIdStr == QMResInfo::kCateGroup) kind = "group";
  const std::string identifier = "cellIdentifier" + kind;
  auto cell = std::dynamic_pointer_cast<SubscribedResViewCell>(table.dequeueReusableCellWithIdentifier(identifier));
  if (!cell) {
    cell = SubscribedResViewCell::make(SubscribedRowKind::Own, identifier);
    cell->enableSelectedModel(true);
  }
  cell->setDelegate(std::static_pointer_cast<SubscribedResViewCellDelegate>(self()));
  cell->bindDataToCellWithInfo(res);
  cell->setSeletceStatus(isSelected(res));
  return cell;
}

std::optional<CGFloat> MyResEditViewController::heightForRowAtIndexPath(UITableView&, const NSIndexPath& path) {
  const auto& res = arrListdata_.at(static_cast<size_t>(path.row));
  return MySubscribedResLists::rowHeightFor(*res);
}

void MyResEditViewController::didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& path) {
  table.deselectRowAtIndexPath(path, false);
  if (path.row < static_cast<int64_t>(arrListdata_.size()))
    didTriggerSingleTapEventInCellWithInfo(arrListdata_[static_cast<size_t>(path.row)]);
}

void MyResEditViewController::moveRowAtIndexPath(UITableView&, const NSIndexPath& from, const NSIndexPath& to) {
  moveRow(from.row, to.row);
}

UITableViewCellEditingStyle MyResEditViewController::editingStyleForRowAtIndexPath(UITableView&, const NSIndexPath&) {
  return UITableViewCellEditingStyleNone;
}
