#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/subscriptions/screens/mine/SubscribedResViewCell.h"
#include "app/widgets/UIMyTableView.h"
#include "platform/core/CGGeometry.h"

class FunctionDispatcher;
class MessageView;
class PetalInfo;
class PetalResultView;
class ToolbarWithTitle;
class UIView;
class UIViewController;
class UserResInFolderViewDelegate;
struct NSIndexPath;

// What the lists of resources in subscription rows share: the rows of a list, their
// heights and taps, and the frame of a list screen.
namespace SubscribedRows {
using Rows = std::vector<std::shared_ptr<QMResInfo>>;

// "cellIdentifier" followed by "folder", "group", or "res" for every other category.
std::string reuseIdentifierFor(const QMResInfo& res);

// A reused or new subscription row of `rowKind` under `identifier`, a new one
// answering `delegate`; its separator runs across the whole width.
std::shared_ptr<SubscribedResViewCell> subscriptionRow(UITableView& table, const std::string& identifier, SubscribedRowKind rowKind,
                                                       const std::shared_ptr<SubscribedResViewCellDelegate>& delegate);

// How a list makes its rows: the cell type, the reuse identifier (empty: by the
// row's category) and whether the add button follows the viewer's own subscriptions.
struct RowKind {
  SubscribedRowKind rowKind = SubscribedRowKind::Own;
  std::string identifier;
  bool followsOwnSubscriptions = false;
};
// The row at `path` of `rows` (an empty cell out of range), bound to its resource.
std::shared_ptr<UITableViewCell> rowAt(UITableView& table, const Rows& rows, const NSIndexPath& path,
                                       const RowKind& kind,
                                       const std::shared_ptr<SubscribedResViewCellDelegate>& delegate);
// 55 points for folders and the bookshelf app, 65 for the rest and out of range.
CGFloat heightAt(const Rows& rows, const NSIndexPath& path);
// A tap on the row at `path`: the row is deselected, and its resource is the item
// its cell would tap (nothing out of range).
std::optional<SubscribedItem> tappedAt(UITableView& table, const Rows& rows, const NSIndexPath& path);
// Whether a tap on a row may act: not while a row of `table` shows its swipe panel,
// which the tap closes.
bool noRowOpenIn(UITableView* table);
bool noRowOpenIn(UIMyTableView* table);

// Back from a list screen: popped when a screen lies below it on the stack, else
// dismissed.
void leave(UIViewController& screen);

// The start of a list screen: the navigation bar hidden, a white view and on top the
// light title bar (64 points) with the black title and the back button, whose picture
// sits at `backInsets` and which runs `onBack`. The bar is returned, in the view.
std::shared_ptr<ToolbarWithTitle> openListScreen(UIViewController& screen, const std::string& title,
                                                 UIEdgeInsets backInsets, std::function<void()> onBack,
                                                 std::shared_ptr<UIButton>* backButton);
// The height of a list screen's title bar, and the rest of `root` under it.
constexpr CGFloat kBarHeight = 64;
CGRect belowBar(UIView& root);
// The list in `root` under the bar, which neither end refreshes: grey separators
// across the whole width, no footer and no section header.
std::shared_ptr<UIMyTableView> addList(UIView& root, const std::shared_ptr<UIMyTableViewDataSource>& dataSource,
                                       const std::shared_ptr<UIMyTableViewDelegate>& delegate);

// The hint layer over `root` below `top`, transparent until a hint shows.
std::shared_ptr<MessageView> addMessageView(UIView& root, CGFloat top = 0);

// The uids of the special topics among `rows`, each followed by ",".
std::string specialTopicUids(const Rows& rows);
// Hands each count to the first row of its uid, the rows examined in pairs (k, then
// half + k); a count without a row is dropped. Whether any count came.
using PetalCounts = std::vector<std::shared_ptr<PetalInfo>>;
bool attachPetalCounts(const Rows& rows, const PetalCounts& counts);
// Asks the petal service on a worker for the counts of the special topics among
// `rows`, one request for all; `arrived` follows on the main thread with the counts,
// or null when the request failed.
void askPetalCounts(const Rows& rows, std::function<void(const PetalCounts*)> arrived);
// Shows the petal counts of `res` over `parent`; the view is the caller's to keep.
std::shared_ptr<PetalResultView> showPetals(UIView* parent, const QMResInfo& res);

// Opens another person's folder `folder`, whose rows `delegate` gives.
void openPersonsFolder(FunctionDispatcher& dispatcher, const std::shared_ptr<FolderInfor>& folder,
                       const std::string& userName, const std::string& userUID,
                       const std::shared_ptr<UserResInFolderViewDelegate>& delegate);
}  // namespace SubscribedRows

// The table of a screen `T` that lists resources in subscription rows
// (`class T : public SubscribedRowTable<T>, ...`): a row of `T::tableRows()` each, made
// as `T::tableRowKind()` says, with its height; a tap on a row is its cell's tap
// (`didTriggerSingleTapEventInCellWithInfo`), and a row's swipe panel open anywhere
// takes the tap and closes (`canShowEditStatus`). `T` gives besides
// `listTableView()` (its table, or null before it is made) and makes
// `SubscribedRowTable<T>` a friend.
template <class T>
class SubscribedRowTable : public UIMyTableViewDataSource,
                           public UIMyTableViewDelegate,
                           public SubscribedResViewCellDelegate {
 public:
  int64_t numberOfRowsInSection(UITableView&, int64_t) override {
    return static_cast<int64_t>(screen().tableRows().size());
  }
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table, const NSIndexPath& path) override {
    return SubscribedRows::rowAt(table, screen().tableRows(), path, screen().tableRowKind(),
                                 std::dynamic_pointer_cast<SubscribedResViewCellDelegate>(screen().sharedController()));
  }
  CGFloat heightForRowAtIndexPath(UITableView&, const NSIndexPath& path) override {
    return SubscribedRows::heightAt(screen().tableRows(), path);
  }
  void didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& path) override {
    if (const auto item = SubscribedRows::tappedAt(table, screen().tableRows(), path))
      screen().didTriggerSingleTapEventInCellWithInfo(*item);
  }
  std::optional<bool> canShowEditStatus() override { return SubscribedRows::noRowOpenIn(screen().listTableView()); }

 protected:
  // Whether a row's tap may act now (no swipe panel was open).
  bool tapMayAct() { return canShowEditStatus() == std::optional<bool>(true); }

 private:
  T& screen() { return static_cast<T&>(*this); }
};
