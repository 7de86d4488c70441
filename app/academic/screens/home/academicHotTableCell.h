#pragma once

#include <memory>
#include <string>

#include "platform/ui/UITableViewCell.h"

class UIButton;
class UIImage;
class UILabel;

class academicHotTableCellDelegate {
 public:
  virtual ~academicHotTableCellDelegate() = default;
  virtual void didDownloadButtonBePressed() {}
};

// A row of the academic home's hot list, laid out for its channel: books (name,
// author), journals and newspapers (name, period), videos (name, speaker, category),
// each with its cover.
class academicHotTableCell : public UITableViewCell {
 public:
  academicHotTableCell(int64_t channel, UITableViewCellStyle style, const std::string& reuseIdentifier);
  ~academicHotTableCell() override;

  int64_t channeType() const { return channel_; }
  void setCoverUrl(const std::string& url) { coverUrl_ = url; }
  const std::string& coverUrl() const { return coverUrl_; }
  void downloaCoverImage();
  std::shared_ptr<UIImage> getDefaultCover() const;
  void setDelegate(std::weak_ptr<academicHotTableCellDelegate> delegate) { delegate_ = std::move(delegate); }

  UILabel* lableName() const { return lableName_.get(); }
  UILabel* lableAuthor() const { return lableAuthor_.get(); }
  UILabel* lablePeriod() const { return lablePeriod_.get(); }
  UILabel* lableCategory() const { return lableCategory_.get(); }
  UIButton* coverButton() const { return cover_.get(); }

  void layoutSubviews() override;

 private:
  std::shared_ptr<UILabel> line(CGFloat size, const UIColor& colour);
  void relayoutSubviews();

  int64_t channel_ = 0;
  std::string coverUrl_;
  std::weak_ptr<academicHotTableCellDelegate> delegate_;
  std::shared_ptr<UIButton> cover_;
  std::shared_ptr<UILabel> lableName_;
  std::shared_ptr<UILabel> lableAuthor_;
  std::shared_ptr<UILabel> lablePeriod_;
  std::shared_ptr<UILabel> lableCategory_;
};
