#pragma once

#include <memory>
#include <string>

#include "platform/ui/UITableViewCell.h"

class UILabel;

// One winner of an award: school, name and phone number on one line.
class awardsBeautifulCapusCell : public UITableViewCell {
 public:
  explicit awardsBeautifulCapusCell(const std::string& reuseIdentifier);
  UILabel& labelSchool() const { return *school_; }
  UILabel& labelName() const { return *name_; }
  UILabel& labelPhoneNum() const { return *phone_; }
  void layoutSubviews() override;

 private:
  std::shared_ptr<UILabel> school_;
  std::shared_ptr<UILabel> name_;
  std::shared_ptr<UILabel> phone_;
};
