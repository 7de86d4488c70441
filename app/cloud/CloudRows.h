#pragma once

#include <memory>

#include "platform/ui/NSIndexPath.h"

class CSResourceInfor;
class CloudStorgeInfor;
class CloudStorgeTableViewCell;
class CloudStorgeTableViewCellDelegate;
class UITableView;
class UIView;

// The rows the cloud lists share: a disk row with its overlay and cover, and a
// file row whose right button puts the file on the shelf.
class CloudRows {
 public:
  static constexpr double kDiskRowHeight = 70;
  static constexpr double kFileRowHeight = 60;
  static constexpr double kFooterHeight = 49;
  static constexpr const char* kAddImage = "cs_cell_add.png";
  static constexpr const char* kAddDoneImage = "cs_cell_add_done.png";
  static constexpr const char* kMaskImage = "cs_mask_image.png";

  static std::shared_ptr<CloudStorgeTableViewCell> diskRow(UITableView& table,
                                                           const std::shared_ptr<CloudStorgeInfor>& disk,
                                                           const NSIndexPath& path);
  static std::shared_ptr<CloudStorgeTableViewCell> fileRow(UITableView& table,
                                                           const std::shared_ptr<CSResourceInfor>& file,
                                                           const NSIndexPath& path,
                                                           std::weak_ptr<CloudStorgeTableViewCellDelegate> delegate);
  // The list look: grey-0.8 separators across the full width, a 49-point footer
  // (or none).
  static void styleTable(UITableView& table, bool footer);
};
