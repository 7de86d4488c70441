#include "app/friends/screens/SearchTitleBar.h"

#include "app/widgets/ScreenParts.h"
#include "app/widgets/TitleBarSearchField.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "app/widgets/UIMyTableView.h"

SearchTitleBar SearchTitleBar::add(UIView& root, const std::string& backImage, CGRect fieldFrame,
                                   const std::string& placeholder, CGFloat cornerRadius, Actions actions) {
  SearchTitleBar top;
  top.bar = ScreenParts::addTitleBar(root, "", backImage, std::move(actions.back));
  top.field = TitleBarSearchField::makeField(fieldFrame, placeholder, cornerRadius);
  top.answer = TitleBarSearchField::attach(*top.field, std::move(actions.returned), std::move(actions.began));
  top.bar->addSubview(top.field);
  return top;
}

std::shared_ptr<UIMyTableView> SearchTitleBar::addResultsTable(UIView& root, CGFloat top,
                                                               std::weak_ptr<UIMyTableViewDataSource> source,
                                                               std::weak_ptr<UIMyTableViewDelegate> delegate) {
  const CGRect bounds = root.bounds();
  auto table = UIMyTableView::create(CGRectMake(0, top, bounds.size.width, bounds.size.height - top), 0);
  table->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  table->setRefreshViewType(UIMyTableView::kNone);
  table->tableView().setTableFooterView(std::make_shared<UIView>(CGRectZero));
  table->setDataSource(std::move(source));
  table->setDelegate(std::move(delegate));
  table->setHidden(true);
  root.addSubview(table);
  return table;
}
