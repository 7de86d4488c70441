/*
 * Builds the pieces the folder screens have in common: the title bar, list, prompt and hint layer
 * of the view, and the subscription rows inside the list. A screen lays out its view with the
 * first group and then answers its table with viewerRow, which reuses or makes a cell through
 * subscriptionRow, looks up in the store whether the viewer has the resource, and binds it.
 * Nothing is kept here between calls; what is made belongs to the caller or to the view it was
 * added to.
 */
#include "app/subscriptions/folders/FolderRows.h"

#include "app/petal/PetalResultView.h"
#include "app/resource/records/QMResInfo.h"
#include "app/resource/records/QMResParser.h"
#include "app/resource/store/rssSqlite.h"
#include "app/subscriptions/mine/SubscribedResViewCell.h"
#include "app/widgets/MessageView.h"
#include "app/subscriptions/mine/MySubscribedResLists.h"
#include "app/widgets/AccountTitleBar.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITableView.h"

namespace FolderRows {

std::string reuseIdentifierFor(const QMResInfo& res) {
  if (res.cateIdStr == QMResInfo::kCateUserFolder) return "cellIdentifierfolder";
  if (res.cateIdStr == QMResInfo::kCateGroup) return "cellIdentifiergroup";
  return "cellIdentifierres";
}

// Taken from the main subscription list's rule, so a resource has the same height in a folder as
// there.
double heightFor(const QMResInfo& res) { return MySubscribedResLists::rowHeightFor(res); }

std::shared_ptr<ToolbarWithTitle> openFolderScreen(UIViewController& screen, const UIColor& ground,
                                                   const std::string& title, std::function<void()> onBack,
                                                   std::shared_ptr<UIButton>* backButton) {
  // A screen presented without a navigation stack has no bar to hide, so null is passed over.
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
  table->setTableFooterView(std::make_shared<UIView>(CGRectZero));
  table->setSectionHeaderHeight(0);
  table->setSectionFooterHeight(0);
  return table;
}

std::shared_ptr<UILabel> makeEmptyPrompt(CGFloat width, CGFloat height) {
  // Centred with 40 points left at each side: in a 375 by 667 view the label is 295 wide and
  // starts at y 318.5.
  auto prompt = std::make_shared<UILabel>(CGRectMake(40, (height - 30) / 2, width - 80, 30));
  prompt->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleTopMargin |
                              UIViewAutoresizingFlexibleBottomMargin);
  prompt->setText(kEmptyFolderText);
  prompt->setTextAlignment(NSTextAlignmentCenter);
  prompt->setTextColor(UIColor::colorWithWhite(0.6));
  prompt->setFont(getDefaultFontWithSize(14));
  prompt->setHidden(true);
  return prompt;
}

std::shared_ptr<MessageView> addMessageView(UIView& root) {
  auto hints = MessageView::create(root.bounds());
  hints->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  hints->setAlpha(0);
  root.addSubview(hints);
  return hints;
}

void leave(UIViewController& screen) {
  auto* nav = screen.navigationController();
  // A stack of one holds just this screen, and popping it would leave the user where they are;
  // such a screen is dismissed instead.
  if (nav && nav->viewControllers().size() > 1) {
    nav->popViewControllerAnimated(true);
  } else {
    screen.dismissViewControllerAnimated(true);
  }
}

std::shared_ptr<SubscribedResViewCell> subscriptionRow(UITableView& table, const std::string& identifier, int cellType,
                                                       const std::shared_ptr<SubscribedResViewCellDelegate>& delegate) {
  // The cast gives null both when the table has no cell to reuse and when the cell is of another
  // class; either way a new one is made.
  auto cell = std::dynamic_pointer_cast<SubscribedResViewCell>(table.dequeueReusableCellWithIdentifier(identifier));
  if (!cell) {
    cell = std::make_shared<SubscribedResViewCell>(cellType, identifier);
    // Set once at creation, so a reused row goes on answering the delegate it was made with. One
    // identifier in one table should therefore keep to one delegate and one cellType.
    cell->setDelegate(delegate);
  }
  cell->setSeparatorInset(UIEdgeInsetsZero);
  return cell;
}

std::shared_ptr<UITableViewCell> viewerRow(UITableView& table, const std::vector<std::shared_ptr<QMResInfo>>& rows,
                                           const NSIndexPath& path, const std::string& identifier, int cellType,
                                           const std::shared_ptr<SubscribedResViewCellDelegate>& delegate) {
  if (path.row < 0 || path.row >= static_cast<int64_t>(rows.size())) return std::make_shared<UITableViewCell>();
  const auto& res = rows[static_cast<size_t>(path.row)];
  auto cell = subscriptionRow(table, identifier, cellType, delegate);
  // Looked up again at each binding and written into the shared record before the cell reads it,
  // so the add button follows a subscription made or cancelled since the row was last shown.
  res->resState = rssSqlite().resExistInTableWithResUID(res->resUID, res->cateIdStr) ? 1 : 0;
  cell->bindDataToCellWithInfo(SubscribedItem(res));
  return cell;
}

std::shared_ptr<PetalResultView> showPetals(UIView* parent, const QMResInfo& res) {
  auto petals = PetalResultView::initWithParentView(parent);
  petals->headerTitle = QMResParser::titelForSiteInRes(res).value_or("");
  petals->petalInfo = res.petalInfo;
  petals->show();
  return petals;
}

}  // namespace FolderRows
