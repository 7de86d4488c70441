#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/core/CGGeometry.h"
#include "platform/ui/NSIndexPath.h"

class CSResourceInfor;
class CloudStorgeInfor;
class CloudStorgeTableViewCell;
class CloudStorgeTableViewCellDelegate;
class UILabel;
class UITableView;
class UIView;

// The rows the cloud lists share: a disk row with its overlay and cover, and a
// file row whose right button puts the file on the shelf; the reuse of the cloud
// cells and the rows' labels.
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
  // A cell of `cellType` from the table's reuse queue under `identifier`, else a new
  // one as wide as the table, which `made` readies.
  static std::shared_ptr<CloudStorgeTableViewCell> reusedCell(
      UITableView& table, int32_t cellType, const char* identifier,
      const std::function<void(CloudStorgeTableViewCell&)>& made = {});
  // A label of a row: the default font at `size`, text of white `grey`, no background.
  static std::shared_ptr<UILabel> label(CGRect frame, CGFloat size, CGFloat grey);
  // The list look: grey-0.8 separators across the full width, a 49-point footer
  // (or none).
  static void styleTable(UITableView& table, bool footer);
};
