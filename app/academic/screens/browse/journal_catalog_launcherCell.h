#pragma once

#include <memory>
#include <string>

#include "app/widgets/grids/QMLauncherScrollView.h"

class UIButton;
class journal_info;

// One issue of the journal issue grid: a button with the text that hands
// the issue record and the picker's channel to the cell's delegate.
class journal_catalog_launcherCell : public QMLauncherCell {
 public:
  journal_catalog_launcherCell(CGRect frame, std::shared_ptr<journal_info> info, std::string title, int32_t type);
  ~journal_catalog_launcherCell() override;

  const std::shared_ptr<journal_info>& m_info() const { return info_; }
  const std::string& m_title() const { return title_; }
  int32_t m_launcher_type() const { return type_; }
  UIButton& button() const { return *button_; }
  void click_button();
  void layoutSubviews() override;

 private:
  std::shared_ptr<journal_info> info_;
  std::string title_;
  int32_t type_ = 0;
  std::shared_ptr<UIButton> button_;
};
