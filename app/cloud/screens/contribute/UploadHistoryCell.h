#pragma once

#include <memory>

#include "platform/ui/UITableViewCell.h"

class ItemToUpload;
class UILabel;

// One past contribution: its title; "作者：" with the author (or "未知") and the
// upload date as "MM/dd" on the second line.
class UploadHistoryCell : public UITableViewCell {
 public:
  static constexpr const char* kAuthorFormat = "作者：%@";
  static constexpr const char* kUnknownAuthor = "未知";
  UploadHistoryCell(const std::string& reuseIdentifier, CGFloat width);
  void bindItem(const ItemToUpload& item);

  UILabel& nameLabel() const { return *name_; }
  UILabel& authorLabel() const { return *author_; }
  UILabel& dateLabel() const { return *date_; }

 private:
  std::shared_ptr<UILabel> name_;
  std::shared_ptr<UILabel> author_;
  std::shared_ptr<UILabel> date_;
};
