#pragma once

#include <memory>
#include <string>

#include "platform/ui/UITableViewCell.h"

class UIImageView;
class UILabel;

// The cell of the contents panel's lists. Type 0 (contents, notes, page-image
// bookmarks): a title on the left, indented by the cell's level, and a right-aligned
// subtitle. Type 1 (EPUB and TXT bookmarks): a small image, a title, a subtitle and a
// two-line detail under them.
class CatalogueTableViewCell : public UITableViewCell {
 public:
  static constexpr int kTypeTitle = 0;
  static constexpr int kTypeDetail = 1;

  CatalogueTableViewCell(UITableViewCellStyle style, int cellType, const std::string& reuseIdentifier);

  int cellType() const { return cellType_; }
  UIImageView* leftImageView() const { return leftImageView_.get(); }
  UILabel* titleLabel() const { return titleLabel_.get(); }
  UILabel* subTitleLabel() const { return subTitleLabel_.get(); }
  UILabel* detailLabel() const { return detailLabel_.get(); }

  void layoutSubviews() override;

 private:
  int cellType_;
  std::shared_ptr<UIImageView> leftImageView_;
  std::shared_ptr<UILabel> titleLabel_;
  std::shared_ptr<UILabel> subTitleLabel_;
  std::shared_ptr<UILabel> detailLabel_;
};
