#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/UIView.h"

class UIImageView;
class UILabel;
class note_notepaper;

// A sticky note's icon on its page: a 30-point note picture that keeps its own copy
// of the note, its number on the page (its place in the page's icon list plus one)
// and whether the current touch dragged it.
class note_paper_icon_view : public UIView {
 public:
  static constexpr CGFloat kSide = 30;
  static constexpr const char* kNoTextTitle = "新便笺";

  // 30 × 30 at (50, 60).
  static std::shared_ptr<note_paper_icon_view> initWithCustomFrame();
  explicit note_paper_icon_view(CGRect frame);

  const std::shared_ptr<note_notepaper>& m_note_paper() const { return note_; }
  void setM_note_paper(std::shared_ptr<note_notepaper> note) { note_ = std::move(note); }
  bool m_if_moved() const { return moved_; }
  void setM_if_moved(bool moved) { moved_ = moved; }
  int32_t m_icon_id() const { return id_; }
  void setM_icon_id(int32_t id) { id_ = id; }
  // The note's first six characters, or "新便笺" without text; kept, not shown.
  void chage_note_icon_title();
  std::string title() const;
  void layoutSubviews() override;

 private:
  std::shared_ptr<UIImageView> m_icon_image_view;
  std::shared_ptr<UILabel> m_title_label;
  std::shared_ptr<note_notepaper> note_;
  bool moved_ = false;
  int32_t id_ = 0;
};
