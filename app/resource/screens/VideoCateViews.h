#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/UITableViewCell.h"
#include "platform/ui/UIView.h"

class UIImageView;
class UILabel;
class UIScrollView;

// The audio-book market's category column: items stacked from the top in a scroll
// view over a stretched back, and a blue bar behind the chosen one.
class VideoCateMenuView : public UIView {
 public:
  static constexpr const char* kBackImage = "media_audio_menu_back.png";

  explicit VideoCateMenuView(CGRect frame);

  // Placed at the left edge right below the last item, keeping its size.
  void addItem(const std::shared_ptr<UIView>& item);
  // The item, or null outside the items.
  UIView* viewAtIndex(int64_t index) const;
  size_t itemCount() const { return currentItems_.size(); }
  // Moves the bar to the item (over d/100·0.1 + 0.1 s for a distance of d points when
  // animated); an index outside the items does nothing.
  void setCurrentIndex(int64_t index, bool animated);
  // The duration of a move by `distance` points (whole hundreds count).
  static double moveDuration(CGFloat distance);
  UIView* indicator() const { return indicator_.get(); }
  UIScrollView& scrollView() const { return *scrollView_; }

  void layoutSubviews() override;

 private:
  std::shared_ptr<UIImageView> background_;
  std::shared_ptr<UIScrollView> scrollView_;
  std::vector<std::shared_ptr<UIView>> currentItems_;
  std::shared_ptr<UIView> indicator_;
};

// The one-line row of the video categories (type 1) and of the newspaper areas
// (type 0): a title, and under it an optional detail. Set the type first, then the
// title and the detail.
class VideoCateAndAreaPaperListTableViewCell : public UITableViewCell {
 public:
  VideoCateAndAreaPaperListTableViewCell(UITableViewCellStyle style, const std::string& reuseIdentifier);

  UILabel* titleLabel() const { return titleLabel_.get(); }
  UILabel* detailLable() const { return detailLable_.get(); }
  int32_t type() const { return type_; }
  void setType(int32_t type) { type_ = type; }
  // A non-empty title is shown; nothing clears it.
  void setTitle(const std::string& title);
  // No text: the title takes the whole height (left-aligned for types 0 and 1).
  void setDetail(const std::string& detail);

 private:
  int32_t type_ = 0;
  std::shared_ptr<UILabel> titleLabel_;
  std::shared_ptr<UILabel> detailLable_;
};
