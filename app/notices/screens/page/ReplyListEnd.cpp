/*
 * Takes the pull-up table through the end of a load, for a page that arrived or one that failed.
 */
#include "app/notices/screens/page/ReplyListEnd.h"

#include "app/widgets/UIMyTableView.h"
#include "platform/ui/UILabel.h"

void ReplyListEnd::answered(UIMyTableView& table, UILabel* footer, bool morePages, bool empty, bool shownInPlace) {
  table.enablePullUpRefresh();
  if (morePages) {
    if (shownInPlace) table.loadDataSucceed({});
    else table.loadDataSucceed();
    return;
  }
  if (!empty && footer) footer->setText(kNoMoreRepliesText);
  if (shownInPlace) {
    // Stands in for the reload: rows already shown need only the pull-up view laid out and its
    // loading ended.
    table.layoutReshView();
    table.doneLoadingTableViewData();
  } else {
    table.reloadData();
  }
  table.hasLoadAll();
}

void ReplyListEnd::failed(UIMyTableView& table, bool empty, bool keepInView) {
  table.loadDataFaild();
  if (!empty || !keepInView) return;
  table.reloadData();
  // Lasts until answered enables the pull-up again.
  table.cancelPullUpRefresh();
}
