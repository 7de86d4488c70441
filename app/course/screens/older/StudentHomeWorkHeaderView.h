#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/UIView.h"

class UIImageView;
class UILabel;

// The receiver of a tap on a work or exam group header.
class goToHomeWorkController {
 public:
  virtual ~goToHomeWorkController() = default;
  virtual void goToHWController(int32_t viewType) { (void)viewType; }
};

// The header row of the work group (type 0, "作业") or the exam group (type 1,
// "考试"): the group icon with an unread badge over its top right corner, the
// name, the newest item's relative time and a hairline along the bottom. Another
// type shows neither icon nor name. A tap anywhere reports the type.
class StudentHomeWorkHeaderView : public UIView {
 public:
  static constexpr const char* kWorkImage = "student_homeWork_new.png";
  static constexpr const char* kExamImage = "student_test_new.png";

  StudentHomeWorkHeaderView(CGRect frame, int32_t viewType);
  explicit StudentHomeWorkHeaderView(CGRect frame) : StudentHomeWorkHeaderView(frame, 0) {}

  // The badge: nothing for 0 and below, else the count on red.
  void configureGroupHeaderView(int64_t count);
  // The time label shows getFormatDate of the time's milliseconds.
  void setTime(int64_t milliseconds);
  // The relative time of a time in milliseconds since 1970 (as text), seen at
  // `now` (seconds since 1970): "刚刚" within a minute and for the future,
  // "%d分钟前" within an hour, "%d小时前" within a day, "昨天" within two days,
  // then "MM-dd" in the current year, else "yyyy-MM-dd"; "" for 0.
  static std::string getFormatDate(const std::string& milliseconds, double now);
  static std::string getFormatDate(const std::string& milliseconds);
  void setDelegate(std::weak_ptr<goToHomeWorkController> delegate) { delegate_ = std::move(delegate); }

  void layoutSubviews() override;

  int32_t viewType() const { return viewType_; }
  UIImageView& headImageView();
  UILabel& msgCountView();
  UILabel& textLabel();
  UILabel& timeLabel();
  UIView& lineView();

 private:
  int32_t viewType_ = 0;
  std::weak_ptr<goToHomeWorkController> delegate_;
  std::shared_ptr<UIImageView> headImageView_;
  std::shared_ptr<UILabel> msgCountView_;
  std::shared_ptr<UILabel> textLabel_;
  std::shared_ptr<UILabel> timeLabel_;
  std::shared_ptr<UIView> lineView_;
};
