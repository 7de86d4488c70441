#pragma once

#include <vector>

#include "platform/ui/UICollectionViewFlowLayout.h"

// The shelf list's layout: one column of items whatever their size, each section's
// items from its top inset down, `item height + line spacing` apart (the item
// spacing plays no part). Decoration attributes of kind "MyDecoration" go ahead of
// the items of section 0 (`flag` on) or of section 1 (off); only a section-1
// decoration gets a frame, behind the items.
class MyCollectionViewLayout : public UICollectionViewFlowLayout {
 public:
  static constexpr const char* kDecorationKind = "MyDecoration";

  MyCollectionViewLayout();

  bool flag() const { return flag_; }
  void setFlag(bool flag) { flag_ = flag; invalidateLayout(); }
  // The shelf's view height below its title bar (kept; the layout does not read it).
  CGFloat superHeight() const { return superHeight_; }
  void setSuperHeight(CGFloat height) { superHeight_ = height; }

  void prepareLayout() override;
  CGSize collectionViewContentSize() const override;
  std::vector<UICollectionViewLayoutAttributes> layoutAttributesForElementsInRect(CGRect rect) const override;
  std::optional<UICollectionViewLayoutAttributes> layoutAttributesForItemAtIndexPath(
      const NSIndexPath& indexPath) const override;
  std::optional<UICollectionViewLayoutAttributes> layoutAttributesForDecorationViewOfKind(
      const std::string& kind, const NSIndexPath& indexPath) const override;

 private:
  CGRect itemFrame(int64_t item) const;
  UICollectionViewLayoutAttributes decorationFor(const NSIndexPath& indexPath) const;

  bool flag_ = true;
  CGFloat superHeight_ = 0;
  CGFloat lineSpacing_ = 0;
  CGSize viewSize_;
  CGSize contentSize_;
  CGSize lastSectionSize_;
  std::vector<int64_t> counts_;
};
