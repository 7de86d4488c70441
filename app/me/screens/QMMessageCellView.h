#pragma once

#include <memory>
#include <string>

#include "app/me/data/records/QMMessageInfor.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UITableViewCell.h"

class UIImageView;
class UILabel;
class WebImageOperation;

// One message row of the message centre: "[type]title" in one or two lines with
// the send time below, and the message's picture at the right when it has one.
// A read message's title is grey.
class QMMessageCellView : public UITableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "QMMessageCellView";
  static constexpr double kTallRowHeight = 80;
  static constexpr double kRowHeight = 60;

  static std::shared_ptr<QMMessageCellView> create();
  QMMessageCellView();
  ~QMMessageCellView() override;

  // "[typeName]msgTitle", an empty part left empty.
  static std::string titleOfMessage(const QMMessageInfor& message);
  // Whether the message's picture address is long enough to be one.
  static bool hasImageAddress(const QMMessageInfor& message);
  static double getCellHeightWithMessageInfor(const QMMessageInfor* message);

  // Nothing happens for none.
  void setSubviewsToDefaultWithMessageInfo(const std::shared_ptr<QMMessageInfor>& message);
  const std::shared_ptr<QMMessageInfor>& msgInfor() const { return msgInfor_; }
  // The picture arrived (also called by the download).
  void showMessageImage(const UIImagePtr& picture);

  UILabel& titleLabel() const { return *titleLabel_; }
  UILabel& timeLabel() const { return *timeLabel_; }
  UIImageView& messageImageView() const { return *imageView_; }

  void layoutSubviews() override;

 private:
  void setup();

  std::shared_ptr<QMMessageInfor> msgInfor_;
  std::shared_ptr<UILabel> titleLabel_;
  std::shared_ptr<UILabel> timeLabel_;
  std::shared_ptr<UIImageView> imageView_;
  std::shared_ptr<WebImageOperation> download_;
  bool imageShown_ = false;
};
