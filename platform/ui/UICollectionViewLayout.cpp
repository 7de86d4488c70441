/*
 * Supplies the attributes that describe one placed element and the base layout that concrete
 * layouts override. The base answers every geometry query with nothing, so a subclass overrides
 * just what it provides. Invalidation only marks the layout stale and asks the collection view for
 * a pass; prepareIfNeeded does the recomputation later, so several changes in a row can share one
 * prepareLayout.
 */
#include "platform/ui/UICollectionViewLayout.h"

#include "platform/ui/UICollectionView.h"

UICollectionViewLayoutAttributes UICollectionViewLayoutAttributes::layoutAttributesForCellWithIndexPath(
    const NSIndexPath& indexPath) {
  UICollectionViewLayoutAttributes a;
  a.indexPath_ = indexPath;
  return a;
}

UICollectionViewLayoutAttributes UICollectionViewLayoutAttributes::layoutAttributesForSupplementaryViewOfKind(
    const std::string& kind, const NSIndexPath& indexPath) {
  UICollectionViewLayoutAttributes a;
  a.indexPath_ = indexPath;
  a.category_ = UICollectionElementCategorySupplementaryView;
  a.kind_ = kind;
  return a;
}

UICollectionViewLayoutAttributes UICollectionViewLayoutAttributes::layoutAttributesForDecorationViewOfKind(
    const std::string& kind, const NSIndexPath& indexPath) {
  UICollectionViewLayoutAttributes a;
  a.indexPath_ = indexPath;
  a.category_ = UICollectionElementCategoryDecorationView;
  a.kind_ = kind;
  return a;
}

CGRect UICollectionViewLayoutAttributes::frame() const {
  // Position is kept as a centre, so the origin is derived: centre (60, 45) with size 100 by 50
  // gives origin (10, 20).
  return {{center_.x - size_.width / 2, center_.y - size_.height / 2}, size_};
}

void UICollectionViewLayoutAttributes::setFrame(CGRect frame) {
  // Standardizing first turns a negative width or height into a positive one with the origin
  // moved, so size_ is not negative.
  frame = CGRectStandardize(frame);
  size_ = frame.size;
  center_ = CGRectGetCenter(frame);
}

std::vector<UICollectionViewLayoutAttributes> UICollectionViewLayout::layoutAttributesForElementsInRect(CGRect) const {
  return {};
}

std::optional<UICollectionViewLayoutAttributes> UICollectionViewLayout::layoutAttributesForItemAtIndexPath(
    const NSIndexPath&) const {
  return std::nullopt;
}

std::optional<UICollectionViewLayoutAttributes> UICollectionViewLayout::layoutAttributesForSupplementaryViewOfKind(
    const std::string&, const NSIndexPath&) const {
  return std::nullopt;
}

std::optional<UICollectionViewLayoutAttributes> UICollectionViewLayout::layoutAttributesForDecorationViewOfKind(
    const std::string&, const NSIndexPath&) const {
  return std::nullopt;
}

bool UICollectionViewLayout::shouldInvalidateLayoutForBoundsChange(CGRect) const { return false; }

std::optional<UICollectionViewLayoutAttributes>
UICollectionViewLayout::initialLayoutAttributesForAppearingItemAtIndexPath(const NSIndexPath&) const {
  return std::nullopt;
}

std::optional<UICollectionViewLayoutAttributes>
UICollectionViewLayout::finalLayoutAttributesForDisappearingItemAtIndexPath(const NSIndexPath&) const {
  return std::nullopt;
}

void UICollectionViewLayout::invalidateLayout() {
  valid_ = false;
  // A layout not attached to a view just stays marked until it is prepared.
  if (collectionView_) collectionView_->setNeedsLayout();
}

void UICollectionViewLayout::prepareIfNeeded() {
  if (valid_) return;
  // Set before the call, so an invalidateLayout made during prepareLayout is not overwritten, and
  // a nested prepareIfNeeded returns at once instead of recursing.
  valid_ = true;
  prepareLayout();
}

void UICollectionViewLayout::registerDecorationFactory(const std::string& kind, DecorationFactory factory) {
  // Registering a kind again replaces its earlier factory.
  decorations_[kind] = std::move(factory);
}

const UICollectionViewLayout::DecorationFactory* UICollectionViewLayout::decorationFactory(
    const std::string& kind) const {
  auto it = decorations_.find(kind);
  // The result points into decorations_, so the layout keeps ownership; null means the kind has no
  // factory.
  return it == decorations_.end() ? nullptr : &it->second;
}
