#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/CGGeometry.h"

class MessageView;
class ToolbarWithTitle;
class UIButton;
class UIColor;
class UILabel;
class UITableView;
class UITableViewDataSource;
class UITableViewDelegate;
class UIView;
class UIViewController;

// What the folder lists share about a resource's row.
namespace FolderRows {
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
}  // namespace FolderRows

// The frame of a folder screen of plain rows: the light title bar with its back
// button, the plain list under it, the grey prompt of an empty folder and the hint
// layer over the whole.
class PlainFolderFrame {
 public:
  UITableView* tableView() const { return table_.get(); }
  UILabel* tipLabel() const { return tipLabel_.get(); }
  MessageView* messageView() const { return messageView_.get(); }
  UITableView* folderTable() const { return table_.get(); }

 protected:
  // Lays the frame out on `screen`, on `ground`, the list answering `source` and
  // `delegate`; the back button runs `onBack`.
  void layOutFolder(UIViewController& screen, const UIColor& ground, const std::string& title,
                    std::function<void()> onBack, const std::shared_ptr<UITableViewDataSource>& source,
                    const std::shared_ptr<UITableViewDelegate>& delegate);

  std::shared_ptr<ToolbarWithTitle> topToolbar_;
  std::shared_ptr<UIButton> backBtn_;
  std::shared_ptr<UITableView> table_;
  std::shared_ptr<UILabel> tipLabel_;
  std::shared_ptr<MessageView> messageView_;
};
