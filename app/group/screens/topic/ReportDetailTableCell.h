#pragma once

#include <memory>
#include <string>

#include "platform/ui/UITableViewCell.h"

class ReportInfo;
class UIImageView;
class UILabel;

// One reason of the report screen: a radio mark and the reason's title, laid out
// again on every layout pass. Made with create.
class ReportDetailTableCell : public UITableViewCell {
 public:
  static constexpr const char* kIdentifier = "reportCellIdentifier";
  static constexpr const char* kSelectedImage = "create_group_option_selected.png";
  static constexpr const char* kUnselectedImage = "create_group_option_unselect.png";

  static std::shared_ptr<ReportDetailTableCell> create(const std::string& reuseIdentifier);
  explicit ReportDetailTableCell(const std::string& reuseIdentifier);

  // 60 points from the 4.7-inch phones on, 50 before.
  static double rowHeight();
  void setReportInfo(std::shared_ptr<ReportInfo> info);
  const std::shared_ptr<ReportInfo>& reportInfo() const { return info_; }
  UIImageView& radioMark() const { return *mark_; }
  UILabel& reasonLabel() const { return *title_; }

  void layoutSubviews() override;

 private:
  void setup();

  std::shared_ptr<ReportInfo> info_;
  std::shared_ptr<UIImageView> mark_;
  std::shared_ptr<UILabel> title_;
};
