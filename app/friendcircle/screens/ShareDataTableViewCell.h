/*
 * Declares the table cell for a shared resource and the delegate that hears about taps in it. A
 * screen obtains cells through `create`, sets itself as delegate and passes a record to
 * `setShareDataInfo`; a tap on the name then hands that same record back. Cells are recycled, so
 * anything added to the look of a row must also be reset in `prepareForReuse`.
 */
#pragma once

#include <memory>
#include <string>

#include "platform/ui/UITableViewCell.h"

class ShareDataInfo;
class UIImageView;
class UILabel;

class ShareDataTableViewCellDelegate {
 public:
  using Info = std::shared_ptr<ShareDataInfo>;
  virtual ~ShareDataTableViewCellDelegate() = default;
  // Both callbacks have empty bodies, so a delegate overrides just those it handles.
  virtual void openUserInfoInShareDataTableViewCell(const Info& info) { (void)info; }
  virtual void openUserResInShareDataTableViewCell(const Info& info) { (void)info; }
};

// A shared resource's row, 75 high: the cover (its address sized for 95 × 76
// points), "name action" with the name tappable, the time and the title.
class ShareDataTableViewCell : public UITableViewCell {
 public:
  static constexpr double kHeight = 75;
  // The tag by which the name button of the previous record is found and removed inside the name
  // label; no other view in that label may use it.
  static constexpr long kNameButtonTag = 100;
  static constexpr const char* kPlaceholderImage = "group_topic_image_placeholder.png";

  static std::shared_ptr<ShareDataTableViewCell> create(const std::string& reuseIdentifier);
  explicit ShareDataTableViewCell(const std::string& reuseIdentifier);
  ~ShareDataTableViewCell() override;

  // The cover address: "{WIDTH}" and "{HEIGHT}" replaced by the pixel size wanted.
  static std::string coverAddress(const std::string& url);

  // The cell must already be owned by a shared_ptr, as the tap handler takes a weak pointer to it.
  void setShareDataInfo(std::shared_ptr<ShareDataInfo> info);
  const std::shared_ptr<ShareDataInfo>& shareDataInfo() const { return info_; }
  // Held weakly: a cell does not keep its screen alive, and taps do nothing once the screen is
  // gone.
  void setDelegate(std::weak_ptr<ShareDataTableViewCellDelegate> delegate) { delegate_ = std::move(delegate); }
  void prepareForReuse() override;
  void layoutSubviews() override;

  // The view accessors dereference pointers that are filled in by `build`, which `create` runs.
  UIImageView& logoImageView() const { return *logo_; }
  UIImageView& placeHolderImageView() const { return *placeholder_; }
  UILabel& userLab() const { return *user_; }
  UILabel& timeLab() const { return *time_; }
  UILabel& briefLab() const { return *brief_; }

 private:
  void build();
  void place();

  // Shared with the screen's list, not copied.
  std::shared_ptr<ShareDataInfo> info_;
  std::weak_ptr<ShareDataTableViewCellDelegate> delegate_;
  std::shared_ptr<UIImageView> logo_, placeholder_;
  std::shared_ptr<UILabel> user_, time_, brief_;
};
