#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/UITableViewCell.h"

class UIImageView;
class UILabel;

// The first row of one's own topic list: a logo, "我的回复" and the number of the
// user's replies, with an arrow; laid out again on every pass. Made with create.
class MyTopicTopTableCell : public UITableViewCell {
 public:
  static constexpr const char* kIdentifier = "myreply_Cell";
  static constexpr double kHeight = 44;

  static std::shared_ptr<MyTopicTopTableCell> create(const std::string& reuseIdentifier);
  explicit MyTopicTopTableCell(const std::string& reuseIdentifier);

  void setTitleText(const std::string& text);
  void setTotalCount(int64_t count);
  void setLogoNameText(const std::string& imageName);

  UILabel& titleLabel() const { return *title_; }
  UILabel& countLabel() const { return *count_; }

  void layoutSubviews() override;
  void prepareForReuse() override;

 private:
  void createSubViews();
  void reseatFrame();

  std::shared_ptr<UIImageView> logo_, arrow_;
  std::shared_ptr<UILabel> title_, count_;
};
