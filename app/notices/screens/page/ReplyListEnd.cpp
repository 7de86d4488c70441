#include "app/notices/screens/page/ReplyListEnd.h"

#include "app/widgets/UIMyTableView.h"
#include "platform/ui/UILabel.h"

void ReplyListEnd::answered(UIMyTableView& table, UILabel* footer, bool morePages, bool empty) {
  table.enablePullUpRefresh();
  if (morePages) {
    table.loadDataSucceed();
    return;
  }
  if (!empty && footer) footer->setText(kNoMoreRepliesText);
  table.reloadData();
  table.hasLoadAll();
}

void ReplyListEnd::failed(UIMyTableView& table, bool empty, bool keepInView) {
  table.loadDataFaild();
  if (!empty || !keepInView) return;
  table.reloadData();
  table.cancelPullUpRefresh();
}
