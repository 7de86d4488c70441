#pragma once

#include <optional>
#include <vector>

#include "platform/ui/UICollectionView.h"
#include "platform/ui/UICollectionViewLayout.h"

enum UICollectionViewScrollDirection {
  UICollectionViewScrollDirectionVertical,
  UICollectionViewScrollDirectionHorizontal,
};

class UICollectionViewFlowLayout;

// Per-item and per-section answers a flow layout takes from the collection view's
// delegate, when the delegate is one of these; nothing: the layout's own value.
class UICollectionViewDelegateFlowLayout : public virtual UICollectionViewDelegate {
 public:
  virtual std::optional<CGSize> sizeForItemAtIndexPath(UICollectionView&, UICollectionViewLayout&,
                                                       const NSIndexPath&) {
    return std::nullopt;
  }
  virtual std::optional<UIEdgeInsets> insetForSectionAtIndex(UICollectionView&, UICollectionViewLayout&, int64_t) {
    return std::nullopt;
  }
  virtual std::optional<CGFloat> minimumLineSpacingForSectionAtIndex(UICollectionView&, UICollectionViewLayout&,
                                                                     int64_t) {
    return std::nullopt;
  }
  virtual std::optional<CGFloat> minimumInteritemSpacingForSectionAtIndex(UICollectionView&, UICollectionViewLayout&,
                                                                          int64_t) {
    return std::nullopt;
  }
  virtual std::optional<CGSize> referenceSizeForHeaderInSection(UICollectionView&, UICollectionViewLayout&, int64_t) {
    return std::nullopt;
  }
  virtual std::optional<CGSize> referenceSizeForFooterInSection(UICollectionView&, UICollectionViewLayout&, int64_t) {
    return std::nullopt;
  }
};

// Items in lines: rows across a vertically scrolling view, columns down a horizontal
// one. Each section starts with its header (the reference size's height across a
// vertical view, its width along a horizontal one; zero: none), then the section
// insets around its lines, then its footer. A line takes items while they fit between
// the insets with at least the inter-item spacing; a full line spreads its items so
// that the first touches the leading inset and the last the trailing one (one item
// alone is centred), and the section's last line keeps the spacing (or the centring)
// of the line before it, so a grid's columns stay aligned (the minimum spacing from
// the leading inset when it is the only line). Lines are `minimumLineSpacing` apart and as deep as their deepest item;
// smaller items are centred in the line.
//
// Every frame is computed in prepareLayout; a rectangle's elements are found by binary
// search over the lines, so a layout pass costs the same with a thousand items as with
// ten.
class UICollectionViewFlowLayout : public UICollectionViewLayout {
 public:
  CGSize itemSize() const { return itemSize_; }
  void setItemSize(CGSize size);
  CGFloat minimumLineSpacing() const { return lineSpacing_; }
  void setMinimumLineSpacing(CGFloat spacing);
  CGFloat minimumInteritemSpacing() const { return interitemSpacing_; }
  void setMinimumInteritemSpacing(CGFloat spacing);
  UIEdgeInsets sectionInset() const { return sectionInset_; }
  void setSectionInset(UIEdgeInsets insets);
  UICollectionViewScrollDirection scrollDirection() const { return direction_; }
  void setScrollDirection(UICollectionViewScrollDirection direction);
  CGSize headerReferenceSize() const { return headerSize_; }
  void setHeaderReferenceSize(CGSize size);
  CGSize footerReferenceSize() const { return footerSize_; }
  void setFooterReferenceSize(CGSize size);

  void prepareLayout() override;
  CGSize collectionViewContentSize() const override;
  std::vector<UICollectionViewLayoutAttributes> layoutAttributesForElementsInRect(CGRect rect) const override;
  std::optional<UICollectionViewLayoutAttributes> layoutAttributesForItemAtIndexPath(
      const NSIndexPath& indexPath) const override;
  std::optional<UICollectionViewLayoutAttributes> layoutAttributesForSupplementaryViewOfKind(
      const std::string& kind, const NSIndexPath& indexPath) const override;
  // A change of the bounds' size lays the items out again; scrolling does not.
  bool shouldInvalidateLayoutForBoundsChange(CGRect newBounds) const override;

 private:
  struct Line {
    CGFloat start = 0, end = 0;  // along the scrolling axis
    size_t first = 0, count = 0;
  };
  struct Section {
    CGRect header, footer;  // empty: none
    CGFloat start = 0, end = 0;  // along the scrolling axis, header to footer
    std::vector<CGRect> items;
    std::vector<Line> lines;
  };
  void layOutSection(int64_t s, CGFloat& offset);
  bool vertical() const { return direction_ == UICollectionViewScrollDirectionVertical; }

  CGSize itemSize_{50, 50};
  CGFloat lineSpacing_ = 10;
  CGFloat interitemSpacing_ = 10;
  UIEdgeInsets sectionInset_;
  UICollectionViewScrollDirection direction_ = UICollectionViewScrollDirectionVertical;
  CGSize headerSize_;
  CGSize footerSize_;
  std::vector<Section> sections_;
  CGSize contentSize_;
  CGSize preparedSize_;  // the bounds' size at the last prepareLayout
};
