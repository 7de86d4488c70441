/*
 * Builds list screens and their subscription rows out of free functions that keep no state, so the
 * screen owns the rows, the table and the views it gets back. A table's callbacks arrive with a
 * row list and an index path; rowAt, heightAt and tappedAt pass both through the same range check
 * and fall back to a plain answer outside it. Petal counts take a separate path: askPetalCounts
 * fetches them off the main thread, and the caller may then hand them to attachPetalCounts, which
 * stores them in the shared resources.
 */
#include "app/subscriptions/screens/mine/SubscribedRows.h"

#include "app/petal/data/PetalApi.h"
#include "app/petal/screens/PetalResultView.h"
#include "app/resource/data/records/FolderScreenRequests.h"
#include "app/resource/data/records/PetalInfo.h"
#include "app/resource/data/records/QMResInfo.h"
#include "app/resource/data/records/QMResParser.h"
#include "app/resource/data/store/rssSqlite.h"
#include "app/subscriptions/data/MySubscribedResLists.h"
#include "app/webapp/screens/FunctionDispatcher.h"
#include "app/widgets/MessageView.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "app/widgets/UIMyTableView.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueueReply.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIViewController.h"

namespace SubscribedRows {

namespace {
// Points into the vector, so the result is good only until the list changes. Null means out of
// range; an entry within range is returned as it is, even if it holds no resource.
const std::shared_ptr<QMResInfo>* rowOf(const Rows& rows, const NSIndexPath& path) {
  if (path.row < 0 || path.row >= static_cast<int64_t>(rows.size())) return nullptr;
  return &rows[static_cast<size_t>(path.row)];
}
}  // namespace

std::string reuseIdentifierFor(const QMResInfo& res) {
  if (res.cateIdStr == QMResInfo::kCateUserFolder) return "cellIdentifierfolder";
  if (res.cateIdStr == QMResInfo::kCateGroup) return "cellIdentifiergroup";
  return "cellIdentifierres";
}

std::shared_ptr<SubscribedResViewCell> subscriptionRow(UITableView& table, const std::string& identifier, SubscribedRowKind rowKind,
                                                       const std::shared_ptr<SubscribedResViewCellDelegate>& delegate) {
  // A recycled cell keeps the kind and the delegate it was made with. One identifier must
  // therefore stand for one kind and one delegate within a table, or a row comes back with the
  // wrong views or reports to the wrong owner.
  auto cell = std::dynamic_pointer_cast<SubscribedResViewCell>(table.dequeueReusableCellWithIdentifier(identifier));
  if (!cell) {
    cell = SubscribedResViewCell::make(rowKind, identifier);
    cell->setDelegate(delegate);
  }
  cell->setSeparatorInset(UIEdgeInsetsZero);
  return cell;
}

std::shared_ptr<UITableViewCell> rowAt(UITableView& table, const Rows& rows, const NSIndexPath& path,
                                       const RowKind& kind,
                                       const std::shared_ptr<SubscribedResViewCellDelegate>& delegate) {
  const auto* held = rowOf(rows, path);
  if (!held) return std::make_shared<UITableViewCell>();
  const auto& res = *held;
  auto cell = subscriptionRow(table, kind.identifier.empty() ? reuseIdentifierFor(*res) : kind.identifier,
                              kind.rowKind, delegate);
  // Runs before the binding so that the row is bound with the current state. The 1 or 0 is written
  // into the shared resource, so other holders of it see the change, and the database is asked
  // again for each row made.
  if (kind.followsOwnSubscriptions)
    res->resState = rssSqlite().resExistInTableWithResUID(res->resUID, res->cateIdStr) ? 1 : 0;
  cell->bindDataToCellWithInfo(SubscribedItem(res));
  return cell;
}

CGFloat heightAt(const Rows& rows, const NSIndexPath& path) {
  const auto* held = rowOf(rows, path);
  // An entry within range is dereferenced here, so it must not be null.
  return held ? MySubscribedResLists::rowHeightFor(**held) : 65;
}

std::optional<SubscribedItem> tappedAt(UITableView& table, const Rows& rows, const NSIndexPath& path) {
  // The highlight goes even when the path turns out to be out of range, for example after the list
  // has shrunk.
  table.deselectRowAtIndexPath(path, false);
  const auto* held = rowOf(rows, path);
  if (!held) return std::nullopt;
  return SubscribedItem(*held);
}

// Asking also acts: an open panel starts to close. Ask once per tap, before acting on it. A table
// that does not exist yet has no open row, so the answer is true.
bool noRowOpenIn(UITableView* table) { return !(table && SubscribedResViewCell::closeOpenRowsIn(*table)); }
bool noRowOpenIn(UIMyTableView* table) { return noRowOpenIn(table ? &table->tableView() : nullptr); }

void leave(UIViewController& screen) {
  auto* nav = screen.navigationController();
  // The stack counts this screen too, so a size of 1 means there is nothing to pop to.
  if (nav && nav->viewControllers().size() > 1) {
    nav->popViewControllerAnimated(true);
  } else {
    screen.dismissViewControllerAnimated(true);
  }
}

std::shared_ptr<ToolbarWithTitle> openListScreen(UIViewController& screen, const std::string& title,
                                                 UIEdgeInsets backInsets, std::function<void()> onBack,
                                                 std::shared_ptr<UIButton>* backButton) {
  if (auto* nav = screen.navigationController()) nav->setNavigationBarHidden(true);
  UIView& root = *screen.view();
  root.setBackgroundColor(UIColor::whiteColor());
  auto bar = std::make_shared<ToolbarWithTitle>(CGRectMake(0, 0, root.bounds().size.width, kBarHeight));
  bar->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  bar->setBackgroundColor(UIColor::colorWithRGB255(247, 247, 247));
  bar->setFontColor(UIColor::blackColor());
  bar->setTitle(title);
  auto back = UIButton::buttonWithType(UIButtonTypeCustom);
  back->setFrame(CGRectMake(0, 29, 65, 25));
  back->setAutoresizingMask(UIViewAutoresizingFlexibleRightMargin);
  back->setImage(UIImage::imageNamed("goback_button_background.png"), UIControlStateNormal);
  back->setImageEdgeInsets(backInsets);
  // The button keeps onBack, and the screen's view keeps the button. An onBack that owns the
  // screen would thus keep it alive; capture it weakly.
  back->addTarget(
      [onBack = std::move(onBack)](UIControl&, UIEvent*) {
        if (onBack) onBack();
      },
      UIControlEventTouchUpInside, &screen);
  bar->addSubview(back);
  root.addSubview(bar);
  if (backButton) *backButton = back;
  return bar;
}

CGRect belowBar(UIView& root) {
  const CGRect area = root.bounds();
  // A root of 320 by 568 gives a list of 320 by 504 starting at 64.
  return CGRectMake(0, kBarHeight, area.size.width, area.size.height - kBarHeight);
}

std::shared_ptr<UIMyTableView> addList(UIView& root, const std::shared_ptr<UIMyTableViewDataSource>& dataSource,
                                       const std::shared_ptr<UIMyTableViewDelegate>& delegate) {
  auto list = UIMyTableView::create(belowBar(root));
  list->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  list->setBackgroundColor(UIColor::clearColor());
  list->setRefreshViewType(UIMyTableView::kNone);
  UITableView& table = list->tableView();
  table.setSeparatorColor(UIColor::colorWithRGB255(204, 204, 204));
  table.setSeparatorInset(UIEdgeInsetsZero);
  table.setTableFooterView(std::make_shared<UIView>(CGRectZero));
  table.setSectionHeaderHeight(0);
  list->setDataSource(dataSource);
  list->setDelegate(delegate);
  root.addSubview(list);
  return list;
}

std::shared_ptr<MessageView> addMessageView(UIView& root, CGFloat top) {
  const CGRect area = root.bounds();
  auto hints = MessageView::create(CGRectMake(0, top, area.size.width, area.size.height - top));
  hints->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  hints->setAlpha(0);
  root.addSubview(hints);
  return hints;
}

// Topics a and b give "a,b,", with the comma after the last one too; a list without topics gives
// an empty string. Null entries are skipped.
std::string specialTopicUids(const Rows& rows) {
  std::string uids;
  for (const auto& res : rows)
    if (res && res->cateIdStr == QMResInfo::kCateSpecialTopic) uids += res->resUID + ",";
  return uids;
}

bool attachPetalCounts(const Rows& rows, const PetalCounts& counts) {
  // Two probes walk the list together, one from the start and one from the middle. With 5 rows
  // half is 2, and the pairs are 0 and 2, 1 and 3, 2 and 4; k must reach half itself or row 4
  // would be missed. If rows 1 and 2 share a uid, row 2 gets the count, because it is examined
  // first.
  const size_t half = rows.size() / 2;
  bool any = false;
  for (const auto& count : counts) {
    if (!count) continue;
    // Set before the search, so the result tells that a count arrived, not that a row took it.
    any = true;
    for (size_t k = 0; k <= half; ++k) {
      if (k < rows.size() && rows[k] && rows[k]->resUID == count->resUID) {
        rows[k]->petalInfo = count;
        break;
      }
      if (half + k < rows.size() && rows[half + k] && rows[half + k]->resUID == count->resUID) {
        rows[half + k]->petalInfo = count;
        break;
      }
    }
  }
  return any;
}

void askPetalCounts(const Rows& rows, std::function<void(const PetalCounts*)> arrived) {
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High),
      [uids = specialTopicUids(rows)] { return PetalApi::getPetalInfoWithResUids(uids, QMResInfo::kCateSpecialTopic); },
      [arrived = std::move(arrived)](std::optional<PetalInfoListAnswer> answer) {
        // The pointer leads into the answer, which ends with this call, so arrived must copy what
        // it wants to keep. It must also check for itself that its screen still exists, as no
        // owner is watched here.
        arrived(answer && answer->result ? &answer->petalInfoList : nullptr);
      });
}

std::shared_ptr<PetalResultView> showPetals(UIView* parent, const QMResInfo& res) {
  auto petals = PetalResultView::initWithParentView(parent);
  // Title and counts are set before show() so that the view has them when it appears.
  petals->headerTitle = QMResParser::titelForSiteInRes(res).value_or("");
  petals->petalInfo = res.petalInfo;
  petals->show();
  return petals;
}

void openPersonsFolder(FunctionDispatcher& dispatcher, const std::shared_ptr<FolderInfor>& folder,
                       const std::string& userName, const std::string& userUID,
                       const std::shared_ptr<UserResInFolderViewDelegate>& delegate) {
  UserResInFolderRequest request;
  request.folderInfo = folder;
  request.showUserName = userName;
  request.showUserUID = userUID;
  request.delegate = delegate;
  // The request's type selects the screen, so a maker for UserResInFolderRequest has to be
  // registered before this runs.
  dispatcher.push(ScreenMakers::make(request));
}

}  // namespace SubscribedRows
