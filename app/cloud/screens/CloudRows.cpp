/*
 * Makes and refills the table rows of the cloud lists and gives their tables one look. Both row
 * builders go through `reusedCell`, which readies a new cell once with what its kind of row has in
 * common; the builders then set what differs from row to row on every call, since a reused cell
 * still carries its former row.
 */
#include "app/cloud/screens/CloudRows.h"

#include "app/cloud/screens/CloudStorgeTableViewCell.h"
#include "app/cloud/data/records/CSResourceInfor.h"
#include "app/cloud/data/records/CloudStorgeInfor.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITableView.h"

std::shared_ptr<CloudStorgeTableViewCell> CloudRows::diskRow(UITableView& table,
                                                             const std::shared_ptr<CloudStorgeInfor>& disk,
                                                             const NSIndexPath& path) {
  // The overlay picture is the same for every disk, so it is set when the cell is made and kept
  // through reuse.
  auto cell = reusedCell(table, CloudStorgeTableViewCell::kDiskCell, "cloudDisk", [](CloudStorgeTableViewCell& made) {
    made.maskImage().setImage(UIImage::imageNamed(kMaskImage));
  });
  cell->bindDataInfor(disk);
  cell->setIndexPath(path);
  cell->downloadCoverWithURL(disk->csCoverURL);
  return cell;
}

std::shared_ptr<CloudStorgeTableViewCell> CloudRows::fileRow(UITableView& table,
                                                             const std::shared_ptr<CSResourceInfor>& file,
                                                             const NSIndexPath& path,
                                                             std::weak_ptr<CloudStorgeTableViewCellDelegate> delegate) {
  auto cell = reusedCell(table, CloudStorgeTableViewCell::kFileCell, "cloudFile", [](CloudStorgeTableViewCell& made) {
    // Both pictures are put in once, one for each button state; the shelf flag below decides the
    // status on each use.
    made.accessoryBtn()->setImage(UIImage::imageNamed(kAddImage), UIControlStateNormal);
    made.accessoryBtn()->setImage(UIImage::imageNamed(kAddDoneImage), UIControlStateSelected);
  });
  cell->bindDataInfor(file);
  cell->setIndexPath(path);
  cell->setDelegate(std::move(delegate));
  // Both branches are needed: a cell last used for a file on the shelf would otherwise keep its
  // done mark for one that is not.
  if (file->resExistFlag == CSResourceInfor::kOnShelf) {
    cell->setAccessoryStatusDone();
  } else {
    cell->setAccessoryStatusDefault();
  }
  return cell;
}

std::shared_ptr<CloudStorgeTableViewCell> CloudRows::reusedCell(
    UITableView& table, int32_t cellType, const char* identifier,
    const std::function<void(CloudStorgeTableViewCell&)>& made) {
  // The cast gives null both for an empty queue and for a cell of another class, and either way a
  // new cell is made. `cellType` plays no part in the lookup, so an identifier must stay with one
  // cell type, or a reused cell would have the wrong layout.
  auto cell = std::dynamic_pointer_cast<CloudStorgeTableViewCell>(table.dequeueReusableCellWithIdentifier(identifier));
  if (cell) return cell;
  cell = std::make_shared<CloudStorgeTableViewCell>(cellType, identifier, table.bounds().size.width);
  // `made` is empty by default, and calling an empty std::function would throw.
  if (made) made(*cell);
  return cell;
}

std::shared_ptr<UILabel> CloudRows::label(CGRect frame, CGFloat size, CGFloat grey) {
  auto label = std::make_shared<UILabel>(frame);
  label->setFont(getDefaultFontWithSize(size));
  label->setTextColor(UIColor::colorWithWhite(grey, 1));
  label->setBackgroundColor(UIColor::clearColor());
  return label;
}

void CloudRows::styleTable(UITableView& table, bool footer) {
  table.setSeparatorColor(UIColor::colorWithWhite(0.8, 1));
  table.setSeparatorInset(UIEdgeInsetsMake(0, 0, 0, 0));
  // A footer view is set even at height 0, because a plain table with a footer draws no separators
  // for empty rows below its last one.
  table.setTableFooterView(
      std::make_shared<UIView>(CGRectMake(0, 0, table.bounds().size.width, footer ? kFooterHeight : 0)));
}
