#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/UITableViewCell.h"

class PetalInfo;
class PetalStarView;
class UILabel;
class UITableView;

// One counter row of the petal pop-up.
struct PetalCellInfo {
  long tag = 0;
  std::string logoName;
  std::string title;
  bool logoHidden = false;
  bool topLineHidden = true;
  bool bottomLineHidden = true;
  double topLineX = 10;
  double bottomLineX = 10;
  double logoWidth = 0;
  double logoHeight = 0;
  double angle = 0;
};

// A row of the pop-up: a petal picture at the left (turned by the owner), the
// text after it, a centred name label and an unused content label.
class ResultTableViewCell : public UITableViewCell {
 public:
  ResultTableViewCell();
  static std::shared_ptr<ResultTableViewCell> cellWithResultTableView(UITableView& table);

  UIImageView& flowerImageView() const { return *flowerImageView_; }
  UILabel& nameLabel() const { return *nameLabel_; }
  UILabel& contentLabel() const { return *contentLabel_; }
  void layoutSubviews() override;

 private:
  std::shared_ptr<UIImageView> flowerImageView_;
  std::shared_ptr<UILabel> nameLabel_;
  std::shared_ptr<UILabel> contentLabel_;
};

// The star row of the personal pop-up: the person badge with its stars, the
// number of special topics the person made and of their subscribers.
class StarTableViewCell : public UITableViewCell {
 public:
  StarTableViewCell();
  static std::shared_ptr<StarTableViewCell> cellWithTableView(UITableView& table);

  void setInfo(std::shared_ptr<PetalInfo> info);
  void setCallBackStarView(std::function<void()> block) { callBackStarView_ = std::move(block); }
  PetalStarView& psView() const { return *psView_; }
  UILabel& topicLabel() const { return *topicLabel_; }
  UILabel& readedLable() const { return *readedLable_; }
  void layoutSubviews() override;

 private:
  std::shared_ptr<PetalInfo> info_;
  std::function<void()> callBackStarView_;
  std::shared_ptr<PetalStarView> psView_;
  std::shared_ptr<UILabel> topicLabel_;
  std::shared_ptr<UILabel> readedLable_;
};
