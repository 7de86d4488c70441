#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/UIColor.h"
#include "platform/ui/UITableViewCell.h"

class UILabel;
class UITableView;
struct NSIndexPath;

// The row of a drop-down class list: the class name centred, in the app font at 15,
// grey when the row is selected.
class clazzInfoCell : public UITableViewCell {
 public:
  static constexpr long kLabelTag = 201512;
  static constexpr long kRowLineTag = 100000;

  // A row of a class drop-down, dequeued from `table` or made under `identifier`: the
  // class name in RGB 51, 51, 51 and a hairline across its top (the line of an
  // earlier use removed first).
  static std::shared_ptr<clazzInfoCell> dropDownRow(UITableView& table, const std::string& identifier,
                                                    const std::string& title);
  // The current class's row: its title in RGB 2, 153, 255 and the row selected;
  // any other row not selected.
  static void markDropDownRow(UITableView& table, UITableViewCell& cell, const NSIndexPath& indexPath, bool current);

  clazzInfoCell(UITableViewCellStyle style, const std::string& reuseIdentifier);
  static std::shared_ptr<clazzInfoCell> create(const std::string& reuseIdentifier);

  // Kept for the next layout; none keeps the old text.
  void setClazzTitle(const std::string* title);
  void setClazzTitle(const std::string& title) { setClazzTitle(&title); }
  // None changes nothing.
  void setClazzTitleColor(const std::optional<UIColor>& colour);

  void layoutSubviews() override;
  const std::string& titleStr() const { return titleStr_; }
  UILabel& clazzLabel() const { return *clazzLabel_; }

 private:
  std::string titleStr_;
  std::shared_ptr<UILabel> clazzLabel_;
};
