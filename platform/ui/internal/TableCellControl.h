#pragma once

// Private to platform/ui: the small drawn parts of a table cell: accessory marks
// (disclosure chevron, checkmark, detail button), the editing controls (delete and
// insert circles) and the reorder handle.

#include "platform/ui/UIControl.h"

namespace ui_internal {

class TableCellControl : public UIControl {
 public:
  enum class Kind { Disclosure, Checkmark, Detail, DetailDisclosure, Delete, Insert, Reorder };

  explicit TableCellControl(Kind kind);
  Kind kind() const { return kind_; }
  // Its natural size.
  CGSize sizeThatFits(CGSize size) const override;
  void drawRect(CGRect rect) override;
  // Only the detail buttons and editing controls take touches.
  bool takesTouches() const;

 private:
  Kind kind_;
};

}  // namespace ui_internal
