#pragma once

#include <memory>
#include <string>

#include "platform/ui/UITableViewCell.h"

class UILabel;
class videoInfo;

// A row of the downloads screen's "已下载" page: the video's name and its size.
class VideoDownloadDoneCell : public UITableViewCell {
 public:
  explicit VideoDownloadDoneCell(const std::string& reuseIdentifier);

  void setContent(const videoInfo& video);
  const std::shared_ptr<UILabel>& titleLabel() const { return titleLabel_; }
  const std::shared_ptr<UILabel>& sizeLabel() const { return sizeLabel_; }

  void layoutSubviews() override;

 private:
  std::shared_ptr<UILabel> titleLabel_;
  std::shared_ptr<UILabel> sizeLabel_;
};
