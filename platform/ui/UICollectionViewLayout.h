#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/CGGeometry.h"
#include "platform/ui/NSIndexPath.h"

class UICollectionReusableView;
class UICollectionView;

enum UICollectionElementCategory {
  UICollectionElementCategoryCell,
  UICollectionElementCategorySupplementaryView,
  UICollectionElementCategoryDecorationView,
};

// The kinds of supplementary views the flow layout places.
inline constexpr const char* UICollectionElementKindSectionHeader = "UICollectionElementKindSectionHeader";
inline constexpr const char* UICollectionElementKindSectionFooter = "UICollectionElementKindSectionFooter";

// Where one element of a collection view goes and how it looks: its centre and size
// (the frame is the rectangle of the two, without the transform), a transform about
// the centre, alpha, z index (higher in front; decorations usually -1, behind the
// items) and whether it is hidden. A value: layouts make and hand them out freely.
class UICollectionViewLayoutAttributes {
 public:
  UICollectionViewLayoutAttributes() = default;
  static UICollectionViewLayoutAttributes layoutAttributesForCellWithIndexPath(const NSIndexPath& indexPath);
  static UICollectionViewLayoutAttributes layoutAttributesForSupplementaryViewOfKind(const std::string& kind,
                                                                                     const NSIndexPath& indexPath);
  static UICollectionViewLayoutAttributes layoutAttributesForDecorationViewOfKind(const std::string& kind,
                                                                                  const NSIndexPath& indexPath);

  const NSIndexPath& indexPath() const { return indexPath_; }
  void setIndexPath(const NSIndexPath& indexPath) { indexPath_ = indexPath; }
  UICollectionElementCategory representedElementCategory() const { return category_; }
  // The kind of a supplementary or decoration view; empty for a cell.
  const std::string& representedElementKind() const { return kind_; }

  CGRect frame() const;
  void setFrame(CGRect frame);
  CGPoint center() const { return center_; }
  void setCenter(CGPoint center) { center_ = center; }
  CGSize size() const { return size_; }
  void setSize(CGSize size) { size_ = size; }
  const CGAffineTransform& transform() const { return transform_; }
  void setTransform(const CGAffineTransform& transform) { transform_ = transform; }
  CGFloat alpha() const { return alpha_; }
  void setAlpha(CGFloat alpha) { alpha_ = alpha; }
  int64_t zIndex() const { return zIndex_; }
  void setZIndex(int64_t z) { zIndex_ = z; }
  bool isHidden() const { return hidden_; }
  void setHidden(bool hidden) { hidden_ = hidden; }

  bool operator==(const UICollectionViewLayoutAttributes&) const = default;

 private:
  NSIndexPath indexPath_;
  UICollectionElementCategory category_ = UICollectionElementCategoryCell;
  std::string kind_;
  CGPoint center_;
  CGSize size_;
  CGAffineTransform transform_;
  CGFloat alpha_ = 1;
  int64_t zIndex_ = 0;
  bool hidden_ = false;
};

// Decides where the cells, supplementary views and decoration views of a collection
// view go. The collection view calls prepareLayout when the layout is invalid (first
// use, reloadData, an update, invalidateLayout, a bounds change the layout asks to be
// told of), then collectionViewContentSize, then layoutAttributesForElementsInRect for
// the visible area on every layout pass; an answer may hold more than the rectangle.
// Subclasses override these and register the views of their decorations by kind.
class UICollectionViewLayout {
 public:
  using DecorationFactory = std::function<std::shared_ptr<UICollectionReusableView>(CGRect frame)>;

  UICollectionViewLayout() = default;
  UICollectionViewLayout(const UICollectionViewLayout&) = delete;
  UICollectionViewLayout& operator=(const UICollectionViewLayout&) = delete;
  virtual ~UICollectionViewLayout() = default;

  // The view this layout lays out (set by the view), or nullptr.
  UICollectionView* collectionView() const { return collectionView_; }

  virtual void prepareLayout() {}
  virtual CGSize collectionViewContentSize() const { return CGSizeZero; }
  virtual std::vector<UICollectionViewLayoutAttributes> layoutAttributesForElementsInRect(CGRect rect) const;
  virtual std::optional<UICollectionViewLayoutAttributes> layoutAttributesForItemAtIndexPath(
      const NSIndexPath& indexPath) const;
  virtual std::optional<UICollectionViewLayoutAttributes> layoutAttributesForSupplementaryViewOfKind(
      const std::string& kind, const NSIndexPath& indexPath) const;
  virtual std::optional<UICollectionViewLayoutAttributes> layoutAttributesForDecorationViewOfKind(
      const std::string& kind, const NSIndexPath& indexPath) const;
  // Whether a change of the view's bounds to `newBounds` needs a new prepareLayout.
  virtual bool shouldInvalidateLayoutForBoundsChange(CGRect newBounds) const;

  // Where an element starts when it comes in with an update, and where one that goes
  // ends. Nothing: the view's own choice (inserted items fade in at their new place,
  // deleted ones fade out at their old place).
  virtual std::optional<UICollectionViewLayoutAttributes> initialLayoutAttributesForAppearingItemAtIndexPath(
      const NSIndexPath& indexPath) const;
  virtual std::optional<UICollectionViewLayoutAttributes> finalLayoutAttributesForDisappearingItemAtIndexPath(
      const NSIndexPath& indexPath) const;

  // Marks the layout for a new prepareLayout before the next layout pass.
  void invalidateLayout();
  bool isValid() const { return valid_; }

  // Decoration views: a view class for a kind, made with the frame it first shows at.
  template <class View>
  void registerClassForDecorationViewOfKind(const std::string& kind) {
    registerDecorationFactory(kind, [](CGRect frame) { return std::make_shared<View>(frame); });
  }
  void registerDecorationFactory(const std::string& kind, DecorationFactory factory);
  // The factory of a kind, or nullptr.
  const DecorationFactory* decorationFactory(const std::string& kind) const;

 private:
  friend class UICollectionView;
  // Runs prepareLayout when invalid.
  void prepareIfNeeded();

  UICollectionView* collectionView_ = nullptr;
  std::map<std::string, DecorationFactory> decorations_;
  bool valid_ = false;
};
