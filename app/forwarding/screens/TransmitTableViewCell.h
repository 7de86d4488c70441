#pragma once

#include <memory>
#include <string>

#include "app/forwarding/data/records/TransmitDestination.h"
#include "platform/ui/UITableViewCell.h"

class TransmitRowContentView;
class UIButton;

// Told when a destination row's select button was toggled.
class TransmitTableViewCellDelegate {
 public:
  virtual ~TransmitTableViewCellDelegate() = default;
  virtual void selectActionInTransmitTableViewCell(const TransmitDestination& destination, bool isSelect) = 0;
};

// The row that hosts one destination: a select button (hidden unless asked for)
// and a content view of the kind its owner names, made once and reused for
// every destination the row shows afterwards.
class TransmitTableViewCell : public UITableViewCell {
 public:
  static constexpr const char* kUnselectedImage = "create_group_option_unselect.png";
  static constexpr const char* kSelectedImage = "create_group_option_person_selected.png";
  static constexpr double kSelectButtonSize = 24;

  explicit TransmitTableViewCell(const std::string& reuseIdentifier);

  // The named kind's row height for a destination; 0 for an empty or unknown name.
  static double getTransmitTableViewCellHeight(const TransmitDestination& destination,
                                               const std::string& containViewClassName);

  void setCellContainViewClassName(const std::string& name);
  const std::string& cellContainViewClassName() const { return cellContainViewClassName_; }
  void setCellDataModel(TransmitDestination destination);
  const TransmitDestination& cellDataModel() const { return cellDataModel_; }
  void setIsSelected(bool on);
  bool isSelected() const { return isSelected_; }
  void setHideSelectBtn(bool on);
  bool hideSelectBtn() const { return hideSelectBtn_; }
  void setDelegate(std::weak_ptr<TransmitTableViewCellDelegate> delegate) { delegate_ = std::move(delegate); }

  UIButton& selectButton() const { return *selectButton_; }
  // nullptr until the row has a content kind.
  TransmitRowContentView* containView() const { return containView_.get(); }

  void layoutSubviews() override;
  void prepareForReuse() override;

 private:
  void selectButtonTapped();

  std::string cellContainViewClassName_;
  TransmitDestination cellDataModel_;
  bool isSelected_ = false;
  bool hideSelectBtn_ = true;
  std::weak_ptr<TransmitTableViewCellDelegate> delegate_;
  std::shared_ptr<UIButton> selectButton_;
  std::shared_ptr<TransmitRowContentView> containView_;
};
