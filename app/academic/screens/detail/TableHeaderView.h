#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/UIView.h"

class TableHeaderView;
class UIButton;
class UIImageView;

class TableHeaderViewDelegate {
 public:
  virtual ~TableHeaderViewDelegate() = default;
  virtual void selectedWith(TableHeaderView& header) = 0;
};

// The tappable header of one province of the holdings: its title, an arrow at the
// right and a thin dark line along the bottom; a tap tells the delegate.
class TableHeaderView : public UIView {
 public:
  static constexpr const char* kClosedImage = "academic_collection_down.png";
  static constexpr const char* kOpenImage = "academic_collection_up.png";

  TableHeaderView(CGRect frame, uint64_t sectionIndex, const std::string& title);
  void setDelegate(std::weak_ptr<TableHeaderViewDelegate> delegate) { delegate_ = std::move(delegate); }
  uint64_t sectionIndex() const { return m_sectionIndex_; }
  bool isOpen() const { return m_open_; }
  void setOpen(bool open);
  UIButton& button() const { return *m_backBtn_; }

 private:
  std::weak_ptr<TableHeaderViewDelegate> delegate_;
  uint64_t m_sectionIndex_ = 0;
  bool m_open_ = false;
  std::shared_ptr<UIButton> m_backBtn_;
  std::shared_ptr<UIImageView> m_imgView_;
};
