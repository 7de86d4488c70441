/*
 * Declares the upload row and the delegate that acts on its cancel button. The cell only displays
 * what its setters receive; it neither runs nor stops an upload.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/UITableViewCell.h"

class CustomProgressView;
class ItemUploadCell;
class UIButton;
class UILabel;

class ItemUploadCellDelegate {
 public:
  virtual ~ItemUploadCellDelegate() = default;
  // Gets the cell, not an index, so the receiver must work out which upload the row stands for at
  // that moment.
  virtual void cancelUpload(ItemUploadCell& cell) = 0;
};

// One running or waiting contribution: its title, "%.1fM/%.1fM(%d%%)", a bar and
// "取消".
class ItemUploadCell : public UITableViewCell {
 public:
  static constexpr const char* kProgressFormat = "%.1fM/%.1fM(%d%%)";
  ItemUploadCell(const std::string& reuseIdentifier, CGFloat width);

  void setName(const std::string& name);
  // 0 is ignored.
  void setItemTotalSize(int64_t bytes);
  void setProgress(double fraction);
  void setDelegate(std::weak_ptr<ItemUploadCellDelegate> delegate) { delegate_ = std::move(delegate); }

  UILabel& nameLabel() const { return *name_; }
  UILabel& progressLabel() const { return *progressText_; }
  CustomProgressView& progressBar() const { return *bar_; }
  UIButton& cancelButton() const { return *cancel_; }
  double progress() const { return progress_; }

 private:
  void showProgress();

  std::shared_ptr<UILabel> name_;
  std::shared_ptr<UILabel> progressText_;
  std::shared_ptr<CustomProgressView> bar_;
  std::shared_ptr<UIButton> cancel_;
  // In bytes; while it is 0 the text reads 0.0M for both amounts.
  int64_t totalSize_ = 0;
  // Kept within 0 to 1 by setProgress().
  double progress_ = 0;
  // Weak, so a row does not keep its delegate alive.
  std::weak_ptr<ItemUploadCellDelegate> delegate_;
};
