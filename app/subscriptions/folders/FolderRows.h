#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/CGGeometry.h"

class MessageView;
class PetalResultView;
class QMResInfo;
class SubscribedResViewCell;
class SubscribedResViewCellDelegate;
class ToolbarWithTitle;
class UIButton;
class UIColor;
class UILabel;
class UITableView;
class UITableViewCell;
struct NSIndexPath;
class UIView;
class UIViewController;

// What the folder lists share about a resource's row.
namespace FolderRows {
// "cellIdentifier" followed by "folder", "group", or "res" for every other category.
std::string reuseIdentifierFor(const QMResInfo& res);
// 55 points for folders and the bookshelf app, 65 for the rest.
double heightFor(const QMResInfo& res);
constexpr const char* kEmptyFolderText = "亲，文件夹还没有内容哦!";
constexpr const char* kLoadingText = "正在载入数据，请稍候...";
constexpr const char* kRefusedText = "获取资源信息失败!";

// What the folder screens share about their look.
constexpr CGFloat kTitleBarHeight = 64;
// The start of a folder screen's view: the navigation bar hidden, the view's `ground`,
// and on top the light title bar with the black title and the back button, which
// runs `onBack`. The bar is returned, in the view.
std::shared_ptr<ToolbarWithTitle> openFolderScreen(UIViewController& screen, const UIColor& ground,
                                                   const std::string& title, std::function<void()> onBack,
                                                   std::shared_ptr<UIButton>* backButton);
// A plain list of rows under the title bar: separators across the whole width, no
// header, footer or section gaps.
std::shared_ptr<UITableView> makePlainList(CGRect frame);
// The grey prompt in the middle of an empty folder, hidden until it is needed.
std::shared_ptr<UILabel> makeEmptyPrompt(CGFloat width, CGFloat height);
// The hint layer over the whole of `root`, transparent until a hint shows.
std::shared_ptr<MessageView> addMessageView(UIView& root);
// Back from a folder screen: popped when a screen lies below it on the stack, else
// dismissed.
void leave(UIViewController& screen);

// A reused or new subscription row of `cellType` under `identifier`, a new one
// answering `delegate`; its separator runs across the whole width.
std::shared_ptr<SubscribedResViewCell> subscriptionRow(UITableView& table, const std::string& identifier, int cellType,
                                                       const std::shared_ptr<SubscribedResViewCellDelegate>& delegate);
// The row at `path` of `rows` (an empty cell out of range): a subscription row of
// `cellType` under `identifier`, whose add button follows the viewer's own subscriptions.
std::shared_ptr<UITableViewCell> viewerRow(UITableView& table, const std::vector<std::shared_ptr<QMResInfo>>& rows,
                                           const NSIndexPath& path, const std::string& identifier, int cellType,
                                           const std::shared_ptr<SubscribedResViewCellDelegate>& delegate);
// Shows the petal counts of `res` over `parent`; the view is the caller's to keep.
std::shared_ptr<PetalResultView> showPetals(UIView* parent, const QMResInfo& res);
}  // namespace FolderRows
