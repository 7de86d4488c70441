/*
 * Makes the disk and file rows of the cloud tables and sets the tables' look. Both row makers ask
 * the table for a used cell first and build one only when none is free. Pictures shared by all
 * rows of a kind are set at creation, while whatever depends on the record is set on each call.
 */
#include "app/cloud/CloudRows.h"

#include "app/cloud/CloudStorgeTableViewCell.h"
#include "app/cloud/records/CSResourceInfor.h"
#include "app/cloud/records/CloudStorgeInfor.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UITableView.h"

std::shared_ptr<CloudStorgeTableViewCell> CloudRows::diskRow(UITableView& table,
                                                             const std::shared_ptr<CloudStorgeInfor>& disk,
                                                             const NSIndexPath& path) {
  // Differs from the file rows' identifier, so a table showing both kinds never hands a file cell
  // back as a disk row.
  static constexpr const char* kIdentifier = "cloudDisk";
  auto cell = std::dynamic_pointer_cast<CloudStorgeTableViewCell>(table.dequeueReusableCellWithIdentifier(kIdentifier));
  if (!cell) {
    cell = std::make_shared<CloudStorgeTableViewCell>(CloudStorgeTableViewCell::kDiskCell, kIdentifier,
                                                      table.bounds().size.width);
    cell->maskImage().setImage(UIImage::imageNamed(kMaskImage));
  }
  cell->bindDataInfor(disk);
  cell->setIndexPath(path);
  // Reads the record directly, so `disk` must not be null.
  cell->downloadCoverWithURL(disk->csCoverURL);
  return cell;
}

std::shared_ptr<CloudStorgeTableViewCell> CloudRows::fileRow(UITableView& table,
                                                             const std::shared_ptr<CSResourceInfor>& file,
                                                             const NSIndexPath& path,
                                                             std::weak_ptr<CloudStorgeTableViewCellDelegate> delegate) {
  static constexpr const char* kIdentifier = "cloudFile";
  auto cell = std::dynamic_pointer_cast<CloudStorgeTableViewCell>(table.dequeueReusableCellWithIdentifier(kIdentifier));
  if (!cell) {
    cell = std::make_shared<CloudStorgeTableViewCell>(CloudStorgeTableViewCell::kFileCell, kIdentifier,
                                                      table.bounds().size.width);
    cell->accessoryBtn()->setImage(UIImage::imageNamed(kAddImage), UIControlStateNormal);
    cell->accessoryBtn()->setImage(UIImage::imageNamed(kAddDoneImage), UIControlStateSelected);
  }
  cell->bindDataInfor(file);
  cell->setIndexPath(path);
  cell->setDelegate(std::move(delegate));
  // Both branches are needed: a reused cell could otherwise keep the mark of the file it showed
  // before.
  if (file->resExistFlag == CSResourceInfor::kOnShelf) {
    cell->setAccessoryStatusDone();
  } else {
    cell->setAccessoryStatusDefault();
  }
  return cell;
}

void CloudRows::styleTable(UITableView& table, bool footer) {
  table.setSeparatorColor(UIColor::colorWithWhite(0.8, 1));
  table.setSeparatorInset(UIEdgeInsetsMake(0, 0, 0, 0));
  // Without a footer the table still gets a view of height 0, which keeps UITableView from drawing
  // separators for empty rows below the last one.
  table.setTableFooterView(
      std::make_shared<UIView>(CGRectMake(0, 0, table.bounds().size.width, footer ? kFooterHeight : 0)));
}
