/*
 * Builds the shared parts of a folder screen and, for screens of plain rows, puts them together.
 * layOutFolder first opens the screen, then adds the list, the empty prompt and the hint layer in
 * that order, so each later view lies over the earlier ones. The free functions keep no state.
 * openFolderScreen puts its bar into the view itself, while makePlainList and makeEmptyPrompt
 * return views that the caller still has to add.
 */
#include "app/subscriptions/screens/folders/FolderRows.h"

#include "app/subscriptions/screens/mine/SubscribedRows.h"

#include "app/petal/screens/PetalResultView.h"
#include "app/resource/data/records/QMResInfo.h"
#include "app/resource/data/records/QMResParser.h"
#include "app/widgets/AccountTitleBar.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITableView.h"

namespace FolderRows {

std::shared_ptr<ToolbarWithTitle> openFolderScreen(UIViewController& screen, const UIColor& ground,
                                                   const std::string& title, std::function<void()> onBack,
                                                   std::shared_ptr<UIButton>* backButton) {
  // A screen without a navigation controller has no bar to hide and still gets its title bar.
  if (auto* nav = screen.navigationController()) nav->setNavigationBarHidden(true);
  UIView& root = *screen.view();
  root.setBackgroundColor(ground);
  auto bar = AccountTitleBar::make(root.bounds().size.width, title, std::move(onBack), backButton);
  bar->setBackgroundColor(UIColor::colorWithRGB255(247, 247, 247));
  bar->setFontColor(UIColor::blackColor());
  root.addSubview(bar);
  return bar;
}

std::shared_ptr<UITableView> makePlainList(CGRect frame) {
  auto table = std::make_shared<UITableView>(frame);
  table->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  table->setBackgroundColor(UIColor::clearColor());
  table->setSeparatorColor(UIColor::colorWithWhite(0.8));
  table->setSeparatorInset(UIEdgeInsetsZero);
  table->setTableHeaderView(std::make_shared<UIView>(CGRectZero));
  // As in UIKit, a footer view of no height keeps a plain table from drawing separators for empty
  // rows below the last one.
  table->setTableFooterView(std::make_shared<UIView>(CGRectZero));
  table->setSectionHeaderHeight(0);
  table->setSectionFooterHeight(0);
  return table;
}

std::shared_ptr<UILabel> makeEmptyPrompt(CGFloat width, CGFloat height) {
  // 40 points stay free on each side and the 30-point line is centred: a 320 x 568 view gives a
  // label 240 wide at y 269.
  auto prompt = std::make_shared<UILabel>(CGRectMake(40, (height - 30) / 2, width - 80, 30));
  prompt->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleTopMargin |
                              UIViewAutoresizingFlexibleBottomMargin);
  prompt->setText(kEmptyFolderText);
  prompt->setTextAlignment(NSTextAlignmentCenter);
  prompt->setTextColor(UIColor::colorWithWhite(0.6));
  prompt->setFont(getDefaultFontWithSize(14));
  // Hidden at first because the list has not been read yet; the screen shows it once it knows that
  // the folder is empty.
  prompt->setHidden(true);
  return prompt;
}

}  // namespace FolderRows

void PlainFolderFrame::layOutFolder(UIViewController& screen, const UIColor& ground, const std::string& title,
                                    std::function<void()> onBack,
                                    const std::shared_ptr<UITableViewDataSource>& source,
                                    const std::shared_ptr<UITableViewDelegate>& delegate) {
  using namespace FolderRows;
  topToolbar_ = openFolderScreen(screen, ground, title, std::move(onBack), &backBtn_);
  UIView& root = *screen.view();
  const CGFloat w = root.bounds().size.width, h = root.bounds().size.height;
  // The list takes what the title bar leaves: in a view 568 high it starts at 64 and is 504 high.
  table_ = makePlainList(CGRectMake(0, kTitleBarHeight, w, h - kTitleBarHeight));
  table_->setDataSource(source);
  table_->setDelegate(delegate);
  root.addSubview(table_);
  tipLabel_ = makeEmptyPrompt(w, h);
  root.addSubview(tipLabel_);
  messageView_ = SubscribedRows::addMessageView(root);
}
