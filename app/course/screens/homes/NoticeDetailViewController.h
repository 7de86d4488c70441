/*
 * Declares a page that shares ownership of one notice and turns it into labels in viewDidLoad,
 * recording the layout for the getters.
 */
#pragma once

#include <memory>

#include "app/widgets/QMViewController.h"

class Notice;
class UILabel;

// One class notice whole: title, content, sender and time; it does not scroll.
class NoticeDetailViewController : public QMViewController {
 public:
  NoticeDetailViewController();
  // Call this before the view loads; a notice set later is stored but not drawn.
  void setNotice(std::shared_ptr<Notice> notice) { notice_ = std::move(notice); }
  const std::shared_ptr<Notice>& notice() const { return notice_; }

  void viewDidLoad() override;

  double titleHeight() const { return titleHeight_; }
  double contentY() const { return contentY_; }
  double contentHeight() const { return contentHeight_; }
  double timeY() const { return timeY_; }
  double timeWidth() const { return timeWidth_; }
  // Null until viewDidLoad has run with a notice set; the same holds for senderLabel.
  UILabel* timeLabel() const { return timeLabel_.get(); }
  UILabel* senderLabel() const { return senderLabel_.get(); }

 private:
  std::shared_ptr<Notice> notice_;
  double titleHeight_ = 0;
  double contentY_ = 0;
  double contentHeight_ = 0;
  double timeY_ = 0;
  double timeWidth_ = 0;
  std::shared_ptr<UILabel> timeLabel_;
  std::shared_ptr<UILabel> senderLabel_;
};
