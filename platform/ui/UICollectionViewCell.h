#pragma once

#include <memory>
#include <string>

#include "platform/ui/UIView.h"

class UICollectionView;
class UICollectionViewLayoutAttributes;

// A view a collection view places from layout attributes and pools for reuse: cells,
// supplementary views (headers, footers) and decoration views all derive from it.
// Views are made by their class with the frame they first show at.
class UICollectionReusableView : public UIView {
 public:
  explicit UICollectionReusableView(CGRect frame = CGRectZero);

  // The identifier it was registered and dequeued under (the kind for decorations).
  const std::string& reuseIdentifier() const { return reuseIdentifier_; }
  // Called before the view is handed out again from the pool.
  virtual void prepareForReuse() {}
  // Told after the view has taken the attributes' geometry, alpha and z index.
  virtual void applyLayoutAttributes(const UICollectionViewLayoutAttributes&) {}

 private:
  friend class UICollectionView;
  std::string reuseIdentifier_;
};

// One item: content goes into `contentView`, which fills the cell above its
// background view; while highlighted or selected the selected background view shows
// between the two (none unless one is set).
class UICollectionViewCell : public UICollectionReusableView {
 public:
  explicit UICollectionViewCell(CGRect frame = CGRectZero);

  UIView& contentView() const { return *contentView_; }
  std::shared_ptr<UIView> sharedContentView() const { return contentView_; }
  const std::shared_ptr<UIView>& backgroundView() const { return backgroundView_; }
  void setBackgroundView(std::shared_ptr<UIView> view);
  const std::shared_ptr<UIView>& selectedBackgroundView() const { return selectedBackgroundView_; }
  void setSelectedBackgroundView(std::shared_ptr<UIView> view);

  bool isSelected() const { return selected_; }
  virtual void setSelected(bool selected);
  bool isHighlighted() const { return highlighted_; }
  virtual void setHighlighted(bool highlighted);

  // Clears the selection and highlight.
  void prepareForReuse() override;
  void layoutSubviews() override;

 private:
  void showSelectedBackground();

  std::shared_ptr<UIView> contentView_;
  std::shared_ptr<UIView> backgroundView_;
  std::shared_ptr<UIView> selectedBackgroundView_;
  bool selected_ = false;
  bool highlighted_ = false;
};
