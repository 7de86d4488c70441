#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/notices/data/records/ReceiverInfo.h"
#include "platform/ui/UIScrollView.h"

class UIButton;
class UIImageView;

// What the receiver bar tells its composer. The height change is optional: a
// delegate that wants it says so with answersDidRowChange.
class ReciverBarViewDelegate {
 public:
  virtual ~ReciverBarViewDelegate() = default;
  virtual void didDelete(int64_t index) = 0;
  virtual void didEidt(bool edit) = 0;
  virtual void didChangeChannelR(int64_t index, int64_t style) = 0;
  virtual bool answersDidRowChange() const { return false; }
  virtual void didRowChangeR(int64_t change, int64_t style) { (void)change, (void)style; }
};

// The strip of receiver chips of the composers' "收件人" row (the chip style):
// rounded chips wrapped into rows, the bar growing by a row at a time; a long
// press switches the delete badges on and off.
class ReceiverBarView : public UIScrollView {
 public:
  static constexpr int64_t kChipStyle = 5;
  static constexpr const char* kDeleteBadgeImage = "notice_del_flag.png";
  static constexpr CGFloat kChipHeight = 30;
  static constexpr double kLongPressSeconds = 1.0;

  static std::shared_ptr<ReceiverBarView> create(CGRect frame, int64_t style = kChipStyle);
  ReceiverBarView(CGRect frame, int64_t style);  // use create

  // Rebuilds every chip; nothing changes without a list.
  void setItems(const std::optional<std::vector<ReceiverInfo>>& items);
  // Enters or leaves edit mode and tells the delegate; setEdit only records the flag.
  void editView(bool edit);
  void setEdit(bool edit) { edit_ = edit; }
  bool edit() const { return edit_; }
  // The bar's height; the delegate hears the change since the last one told.
  void resetFrameHeight(CGFloat height);

  void setBarDelegate(std::weak_ptr<ReciverBarViewDelegate> delegate) { barDelegate_ = std::move(delegate); }
  void setBtnWidth(CGFloat width) { btnWidth_ = width; }
  void setInsetX(CGFloat inset) { insetX_ = inset; }
  void setInsetY(CGFloat inset) { insetY_ = inset; }
  void setOffsetX(CGFloat offset) { offsetX_ = offset; }
  void setOffsetY(CGFloat offset) { offsetY_ = offset; }
  void setFontSize(CGFloat size) { fontSize_ = size; }
  void setColumnCount(int64_t count) { columnCount_ = count; }
  void setLastHeight(CGFloat height) { lastHeight_ = height; }
  void setNormalImage(std::string name) { normalImage_ = std::move(name); }
  void setBtnUseTitleLength(bool on) { btnUseTitleLength_ = on; }
  CGFloat lastHeight() const { return lastHeight_; }
  int64_t barViewStyle() const { return barViewStyle_; }

  // For tests.
  const std::vector<std::shared_ptr<UIButton>>& buttons() const { return buttons_; }
  const std::vector<std::shared_ptr<UIImageView>>& badges() const { return badges_; }
  void delPress(long index);

 private:
  void build();
  std::shared_ptr<UIButton> chip(const std::string& title, CGRect frame);

  int64_t barViewStyle_;
  std::vector<std::shared_ptr<UIButton>> buttons_;
  std::vector<std::shared_ptr<UIImageView>> badges_;
  std::string normalImage_;
  CGFloat btnWidth_ = 68, insetX_ = 0, insetY_ = 10, offsetX_ = 8, offsetY_ = 10, fontSize_ = 14;
  int64_t columnCount_ = 0;
  CGFloat lastHeight_ = 49;
  bool btnUseTitleLength_ = false;
  bool edit_ = false;
  std::weak_ptr<ReciverBarViewDelegate> barDelegate_;
};
