/*
 * Measures all sections once per layout pass and answers attribute queries from the cached
 * numbers. prepareLayout() fills the item counts, line spacing, content size and last section
 * size, and the query methods read those, so it has to run before them. Item and decoration frames
 * are worked out on request rather than stored.
 */
#include "app/shelf/screens/mycollectionview/MyCollectionViewLayout.h"

#include "app/shelf/screens/mycollectionview/collectionSectionViewBackgroud.h"

MyCollectionViewLayout::MyCollectionViewLayout() {
  registerClassForDecorationViewOfKind<collectionSectionViewBackgroud>(kDecorationKind);
}

void MyCollectionViewLayout::prepareLayout() {
  lineSpacing_ = minimumLineSpacing();
  UICollectionView* view = collectionView();
  // With no collection view attached the size is zero and the section count 0, so the counts and
  // content height come out empty.
  viewSize_ = view ? view->bounds().size : CGSizeZero;
  counts_.clear();
  const UIEdgeInsets inset = sectionInset();
  const CGFloat step = itemSize().height + lineSpacing_;
  CGFloat height = 0;
  const int64_t sections = view ? view->numberOfSections() : 0;
  for (int64_t s = 0; s < sections; ++s) {
    const int64_t n = view->numberOfItemsInSection(s);
    counts_.push_back(n);
    // n items have n - 1 gaps, so one spacing is taken off: 3 items of height 170, spacing 2 and
    // insets 10 and 10 give 3 * 172 - 2 + 20 = 534.
    const CGFloat sectionHeight = n * step - lineSpacing_ + inset.top + inset.bottom;
    height += sectionHeight;
    // Overwritten on each round, so the last section's size remains for decorationFor().
    lastSectionSize_ = CGSizeMake(viewSize_.width, sectionHeight);
  }
  contentSize_ = CGSizeMake(viewSize_.width, height);
}

CGSize MyCollectionViewLayout::collectionViewContentSize() const { return contentSize_; }

CGRect MyCollectionViewLayout::itemFrame(int64_t item) const {
  const UIEdgeInsets inset = sectionInset();
  const CGSize size = itemSize();
  // The step must match the one in prepareLayout(). With height 170, spacing 2 and top inset 10,
  // item 1 starts at 10 + 172 = 182.
  return CGRectMake(inset.left, inset.top + item * (size.height + lineSpacing_), size.width - inset.left - inset.right,
                    size.height);
}

UICollectionViewLayoutAttributes MyCollectionViewLayout::decorationFor(const NSIndexPath& indexPath) const {
  auto attributes = UICollectionViewLayoutAttributes::layoutAttributesForDecorationViewOfKind(kDecorationKind, indexPath);
  if (indexPath.section == 1) {
    // The extra 500 goes below the section: moving the centre down by half of it keeps the top
    // edge at 0. A height of 534 gives 1034 centred at 517.
    attributes.setSize(CGSizeMake(lastSectionSize_.width, lastSectionSize_.height + 500));
    attributes.setCenter(CGPointMake(lastSectionSize_.width / 2, lastSectionSize_.height / 2 + 250));
    attributes.setZIndex(-1);
  }
  return attributes;
}

std::vector<UICollectionViewLayoutAttributes> MyCollectionViewLayout::layoutAttributesForElementsInRect(CGRect) const {
  std::vector<UICollectionViewLayoutAttributes> all;
  const int64_t decorated = flag_ ? 0 : 1;
  for (size_t s = 0; s < counts_.size(); ++s) {
    for (int64_t i = 0; i < counts_[s]; ++i) {
      const NSIndexPath path = NSIndexPath::indexPathForItem(i, static_cast<int64_t>(s));
      if (static_cast<int64_t>(s) == decorated) all.push_back(decorationFor(path));
      auto item = UICollectionViewLayoutAttributes::layoutAttributesForCellWithIndexPath(path);
      item.setFrame(itemFrame(i));
      all.push_back(item);
    }
  }
  return all;
}

std::optional<UICollectionViewLayoutAttributes> MyCollectionViewLayout::layoutAttributesForItemAtIndexPath(
    const NSIndexPath& indexPath) const {
  // The section is tested before it indexes counts_, which is empty until prepareLayout() has run.
  if (indexPath.section < 0 || static_cast<size_t>(indexPath.section) >= counts_.size() || indexPath.item() < 0 ||
      indexPath.item() >= counts_[indexPath.section]) {
    return std::nullopt;
  }
  auto item = UICollectionViewLayoutAttributes::layoutAttributesForCellWithIndexPath(indexPath);
  item.setFrame(itemFrame(indexPath.item()));
  return item;
}

std::optional<UICollectionViewLayoutAttributes> MyCollectionViewLayout::layoutAttributesForDecorationViewOfKind(
    const std::string& kind, const NSIndexPath& indexPath) const {
  if (kind != kDecorationKind) return std::nullopt;
  return decorationFor(indexPath);
}
