#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "app/notices/screens/send/ReceiverBarView.h"

class NoticeReceivers;
class UIButton;
class UILabel;
class UIView;

// A composer's "收件人" row: the label, the chip bar of its receivers (a long press
// switches the delete badges on and off), the add button, which opens the
// composer's pickers, and "完成" in its place while the badges show. A deleted chip
// leaves the receivers; when the last one goes the badges go too. The composer
// owns the row and makes it once, with the receivers it shows.
class NoticeReceiverRow : public ReciverBarViewDelegate, public std::enable_shared_from_this<NoticeReceiverRow> {
 public:
  static constexpr const char* kReceiverLabel = "收件人";
  static constexpr const char* kDoneTitle = "完成";
  static constexpr const char* kAddImage = "group_add_member.png";
  static constexpr long kReceiverBarTag = 2015062004;

  struct Host {
    // The add button: the composer's pickers.
    std::function<void()> addMember;
    // The bar grew or lost a row.
    std::function<void()> rowsChanged;
  };

  NoticeReceiverRow(std::weak_ptr<NoticeReceivers> receivers, Host host)
      : receivers_(std::move(receivers)), host_(std::move(host)) {}
  static std::shared_ptr<NoticeReceiverRow> make(std::weak_ptr<NoticeReceivers> receivers, Host host) {
    return std::make_shared<NoticeReceiverRow>(std::move(receivers), std::move(host));
  }

  // The row at the top of `parent`, `width` wide.
  void build(UIView& parent, double width);
  // The bar shows the receivers as they are now.
  void showReceivers();

  ReceiverBarView* receiverBar() const { return receiverBar_.get(); }
  UIButton* addButton() const { return addButton_.get(); }
  UIButton* doneButton() const { return doneButton_.get(); }

  // The bar's events.
  void didDelete(int64_t index) override;
  void didEidt(bool edit) override;
  void didChangeChannelR(int64_t, int64_t) override {}
  bool answersDidRowChange() const override { return true; }
  void didRowChangeR(int64_t change, int64_t style) override;

 private:
  std::weak_ptr<NoticeReceivers> receivers_;
  Host host_;
  std::shared_ptr<UILabel> receiverLabel_;
  std::shared_ptr<ReceiverBarView> receiverBar_;
  std::shared_ptr<UIButton> addButton_, doneButton_;
};
