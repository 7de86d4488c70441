#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/resource/data/records/ResModel.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UITableViewCell.h"

class UIButton;
class UIImageView;
class UILabel;
class rssCatagoryInfo;

// What a source row reports: the subscribe button, and (when the list answers it)
// the button of a subscribed entry; both are given the bound model.
class RssSiteListCellDelegate {
 public:
  virtual ~RssSiteListCellDelegate() = default;
  virtual void collectionButtonPressedInRssSiteListCell(const ResModel& site) = 0;
  // Lists that take unsubscriptions answer true and override the operation below.
  virtual bool answersRemoveFromCollection() const { return false; }
  virtual void removeFromCollectionInRssSiteListCell(const ResModel&) {}
};

// The row of one source or app in the markets, laid out for its type (0 web reading
// sources, 1 apps, 2 newspapers, 3 video sources, 4 episode series): a logo, a title,
// a detail line for types 3 and 4, and a subscribe button that turns into the mark
// of a subscribed entry. Subscribing itself is the list's business.
class RssSiteListCell : public UITableViewCell {
 public:
  static constexpr const char* kAddImage = "rss_add_to_collection_study_border_new.png";
  static constexpr const char* kAddedImage = "rss_add_to_collection_done_study_new.png";
  static constexpr const char* kLecturerFormat = "讲师：%@";
  static constexpr const char* kNoLecturer = "无";
  static constexpr const char* kEpisodesFormat = "共%ld集";

  RssSiteListCell(UITableViewCellStyle style, const std::string& reuseIdentifier, int32_t cellType);

  // The logo's size of a row type.
  static CGSize logoSizeOfType(int32_t cellType);
  // A logo address with "{WIDTH}" and "{HEIGHT}" replaced by the logo's size in
  // pixels at the screen's scale, written with "%f".
  static std::string logoAddress(const std::string& address, CGSize logoSize, double scale);

  int32_t cellType() const { return cellType_; }
  const ResModel& siteInfo() const { return siteInfo_; }
  // Binds a model (an `rssSiteInfo` or an `RssAppInfo`): nothing changes when it is
  // the bound one and the buttons already show its state.
  void setSiteInfo(const ResModel& site);
  void setDelegate(std::weak_ptr<RssSiteListCellDelegate> delegate) { delegate_ = std::move(delegate); }

  UIImageView& logoView() const { return *logoView_; }
  UILabel& title() const { return *titleLabel_; }
  UILabel* detail() const { return detailLabel_.get(); }
  UIButton& addButton() const { return *addButton_; }
  UIButton& addedButton() const { return *addedButton_; }
  // How many times the logo was asked for since the row was made.
  int logoLoads() const { return logoLoads_; }

  void layoutSubviews() override;

 private:
  void refresh();
  void loadLogo();
  void addPressed();
  void addedPressed();

  int32_t cellType_;
  ResModel siteInfo_;
  std::weak_ptr<RssSiteListCellDelegate> delegate_;
  std::shared_ptr<UIImageView> logoView_;
  std::shared_ptr<UIImageView> logoFrame_;  // newspapers
  std::shared_ptr<UILabel> titleLabel_;
  std::shared_ptr<UILabel> detailLabel_;
  std::shared_ptr<UIButton> addButton_;
  std::shared_ptr<UIButton> addedButton_;
  int logoLoads_ = 0;
};

// The row of one market category: a white panel with an arrow, the category's
// round logo, its name and description. The views read the category when they are
// made at the first layout, so each row keeps its own cell.
class rssCatagoryCell : public UITableViewCell {
 public:
  static constexpr const char* kArrowImage = "global_table_accessory_rss.png";
  static constexpr const char* kDefaultLogo = "rss_cate_default_icon.png";

  rssCatagoryCell(UITableViewCellStyle style, const std::string& reuseIdentifier);

  void setCategoryInfo(std::shared_ptr<rssCatagoryInfo> category) { categoryInfo_ = std::move(category); }
  const std::shared_ptr<rssCatagoryInfo>& categoryInfo() const { return categoryInfo_; }
  UILabel* title() const { return titleLabel_.get(); }
  UILabel* descriptionLabel() const { return descriptionLabel_.get(); }
  UIImageView* logoView() const { return logoView_.get(); }

  void layoutSubviews() override;

 private:
  std::shared_ptr<rssCatagoryInfo> categoryInfo_;
  std::shared_ptr<UIView> panel_;
  std::shared_ptr<UIImageView> logoView_;
  std::shared_ptr<UILabel> titleLabel_;
  std::shared_ptr<UILabel> descriptionLabel_;
};

// The flat button style of the market screens: corner radius 2, a dark shadow one
// point up, a white centred title of size 16 on black at alpha 0.1, and a hairline
// across the top. No screen makes one at present.
class StyleButton : public UIButton {
 public:
  explicit StyleButton(CGRect frame);

  void defaultStyle();
  UIView* topLine() const { return topLine_.get(); }
  void layoutSubviews() override;

 private:
  std::shared_ptr<UIView> topLine_;
};
