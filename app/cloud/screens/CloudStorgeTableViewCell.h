#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/NSIndexPath.h"
#include "platform/ui/UITableViewCell.h"

class CSResourceInfor;
class CloudStorgeInfor;
class NSTimer;
class UIButton;
class UIImageView;
class UILabel;
class UIProgressView;

class CloudStorgeTableViewCellDelegate {
 public:
  virtual ~CloudStorgeTableViewCellDelegate() = default;
  virtual void didSelectedAccessoryButtonInCellAtIndexPath(const NSIndexPath& indexPath) { (void)indexPath; }
};

// The row of every cloud list. Type 0: a disk (cover, name, brief); type 1: an
// upload task (icon, name, live state text, progress bar, state button); type 2: a
// file (icon, name, size and source, right button). The owner gives the right
// button its pictures; the cell only reports taps on it while it is not selected.
class CloudStorgeTableViewCell : public UITableViewCell {
 public:
  static constexpr int32_t kDiskCell = 0;
  static constexpr int32_t kTransferCell = 1;
  static constexpr int32_t kFileCell = 2;
  static constexpr const char* kDefaultCover = "cs_cs_default.png";
  static constexpr const char* kFromFormat = "%@\t\t来自：%@";
  static constexpr const char* kFailedText = "上传出错";
  static constexpr const char* kPausedText = "暂停";

  CloudStorgeTableViewCell(int32_t cellType, const std::string& reuseIdentifier, CGFloat width = 320);
  ~CloudStorgeTableViewCell() override;

  // A record of the wrong kind for the type changes nothing.
  void bindDataInfor(const std::shared_ptr<CloudStorgeInfor>& disk);
  void bindDataInfor(const std::shared_ptr<CSResourceInfor>& resource);
  void downloadCoverWithURL(const std::string& address);
  void setAccessoryStatusDefault();
  void setAccessoryStatusDone();
  // The transfer row's texts, bar and button from its record's state.
  void updateUI();
  // The file-type picture of a suffix, "" for none.
  static std::string iconNameForSuffix(const std::string& suffix);

  int32_t cellType() const { return cellType_; }
  UIImageView& maskImage() const { return *maskImage_; }
  UIImageView& leftImageView() const { return *leftImageView_; }
  UILabel& titleLabel() const { return *titleLabel_; }
  UILabel& subALabel() const { return *subALabel_; }
  UIButton* accessoryBtn() const { return accessoryBtn_.get(); }
  UIProgressView* progessView() const { return progessView_.get(); }
  bool isRefreshing() const;
  const NSIndexPath& indexPath() const { return indexPath_; }
  void setIndexPath(const NSIndexPath& path) { indexPath_ = path; }
  void setDelegate(std::weak_ptr<CloudStorgeTableViewCellDelegate> delegate) { delegate_ = std::move(delegate); }

 private:
  void buildViews(CGFloat width);
  void startTimer();
  void stopTimer();
  void accessoryTapped();

  int32_t cellType_;
  CGFloat width_;
  std::shared_ptr<CloudStorgeInfor> disk_;
  std::shared_ptr<CSResourceInfor> resource_;
  NSIndexPath indexPath_;
  std::string coverAddress_;
  std::shared_ptr<UIImageView> maskImage_;
  std::shared_ptr<UIImageView> leftImageView_;
  std::shared_ptr<UILabel> titleLabel_;
  std::shared_ptr<UILabel> subALabel_;
  std::shared_ptr<UIButton> accessoryBtn_;
  std::shared_ptr<UIProgressView> progessView_;
  std::shared_ptr<NSTimer> timer_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);  // late covers check it
  std::weak_ptr<CloudStorgeTableViewCellDelegate> delegate_;
};
