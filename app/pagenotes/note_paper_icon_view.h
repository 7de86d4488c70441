#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/UIView.h"

class note_notepaper;

// A sticky note's icon on its page. STAND-IN until the sticky notes are built: a
// 30-point square that keeps its note copy, its number and its moved mark.
class note_paper_icon_view : public UIView {
 public:
  static constexpr CGFloat kSide = 30;
  static constexpr const char* kNoTextTitle = "新便笺";

  // `initWithCustomFrame`: 30 × 30 at (50, 60).
  static std::shared_ptr<note_paper_icon_view> initWithCustomFrame();
  explicit note_paper_icon_view(CGRect frame);

  const std::shared_ptr<note_notepaper>& m_note_paper() const { return note_; }
  void setM_note_paper(std::shared_ptr<note_notepaper> note) { note_ = std::move(note); }
  bool m_if_moved() const { return moved_; }
  void setM_if_moved(bool moved) { moved_ = moved; }
  int32_t m_icon_id() const { return id_; }
  void setM_icon_id(int32_t id) { id_ = id; }
  // The note's first six characters, or "新便笺" without text.
  void chage_note_icon_title();
  const std::string& title() const { return title_; }

 private:
  std::shared_ptr<note_notepaper> note_;
  bool moved_ = false;
  int32_t id_ = 0;
  std::string title_;
};
