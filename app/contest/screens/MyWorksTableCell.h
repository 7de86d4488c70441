/*
 * Declares the card for one contest entry and the interface through which it reports taps and
 * delete requests. The card shares its entry with whoever created it and owns its subviews, while
 * it refers to the delegate weakly, so a list and its cards do not keep each other alive.
 * Construction builds the whole card; afterwards only a late picture and the deleting state change
 * it.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/UITableViewCell.h"

class ContestPageInfo;
// Declared ahead because the delegate interface names the cell before the class is defined.
class MyWorksTableCell;
class UIActivityIndicatorView;
class UIButton;
class UIImage;
class UIImageView;
class UILabel;

class MyWorksTableCellDelegate {
 public:
  virtual ~MyWorksTableCellDelegate() = default;
  // The empty bodies let a delegate override only the events it cares about.
  virtual void seclectCellOfRow(int64_t row) { (void)row; }
  virtual void deleteCell(MyWorksTableCell& cell, int64_t row) { (void)cell; (void)row; }
};

// One card of the user's own contest entries: time, number, delete button, the
// review state, the picture with its votes and the words.
class MyWorksTableCell : public UITableViewCell {
 public:
  static constexpr const char* kDeleteImageName = "academic_search_record_delete.png";
  static constexpr const char* kAuditingImageName = "eb_my_works_auditing.png";
  static constexpr const char* kPlaceholderImageName = "eb_text_bgr.png";
  static constexpr const char* kVoteImageName = "eb_vote_small.png";
  static constexpr CGFloat kRejectedExtra = 35;
  // Compared with the entry's check state. A value other than these two shows neither the
  // rejection message nor the review mark.
  static constexpr int64_t kRejected = -1;
  static constexpr int64_t kUnderReview = 0;

  MyWorksTableCell(const std::string& reuseIdentifier, std::shared_ptr<ContestPageInfo> pageInfo, CGFloat width,
                   int64_t row);
  ~MyWorksTableCell() override;

  // The row height of an entry in a list of this width.
  static CGFloat rowHeight(const ContestPageInfo& entry);
  // "%d月%d日%d:%d" in the device's time zone, the minute with two digits.
  static std::string publishTimeText(double milliseconds);
  // "%d", or "%dk+" of the thousands past 999.
  static std::string voteText(int64_t votes);

  void startDeleting();
  void stopDeleting();
  void setDelegate(std::weak_ptr<MyWorksTableCellDelegate> d) { delegate_ = std::move(d); }

  const std::shared_ptr<ContestPageInfo>& pageInfo() const { return pageInfo_; }
  UIButton& selectButton() const { return *selectButton_; }
  UIButton& deleteButton() const { return *deleteButton_; }
  UILabel& publishTimeLabel() const { return *timeLabel_; }
  UILabel& publishNumberLabel() const { return *numberLabel_; }
  // Null unless the entry was rejected.
  UILabel* checkMessageLabel() const { return checkMessageLabel_.get(); }
  UIImageView& auditImageView() const { return *auditImageView_; }
  // Null for an entry without a picture address.
  UIImageView* publishImageView() const { return publishImageView_.get(); }
  UILabel& publishTextLabel() const { return *textLabel_; }
  // Null until a picture has arrived, because the label is made together with the badge on top of
  // it.
  UILabel* voteLabel() const { return voteLabel_.get(); }
  bool isLoadingPicture() const { return loadingPicture_; }
  bool isDeleting() const { return deleting_; }
  void refreshPublishImageView(const std::shared_ptr<UIImage>& image);

 private:
  std::shared_ptr<ContestPageInfo> pageInfo_;
  std::string text_;
  std::string pictureUrl_;
  int32_t checkState_ = 0;
  // Copied at construction, since the badge is drawn later, when the picture arrives.
  int32_t voteCount_ = 0;
  std::shared_ptr<UIButton> selectButton_;
  std::shared_ptr<UILabel> timeLabel_;
  std::shared_ptr<UILabel> numberLabel_;
  std::shared_ptr<UIButton> deleteButton_;
  std::shared_ptr<UIActivityIndicatorView> deleteSpinner_;
  std::shared_ptr<UILabel> checkMessageLabel_;
  std::shared_ptr<UIImageView> auditImageView_;
  std::shared_ptr<UIImageView> publishImageView_;
  std::shared_ptr<UILabel> textLabel_;
  std::shared_ptr<UILabel> voteLabel_;
  // Only the lifetime of this object matters, not its value. The picture callback holds a weak
  // pointer to it and stops once that has expired, so its own copy must never be a strong one.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  bool loadingPicture_ = false;
  bool deleting_ = false;
  std::weak_ptr<MyWorksTableCellDelegate> delegate_;
};
