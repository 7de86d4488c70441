#pragma once

#include <cstdint>
#include <memory>

#include "app/pagenotes/screens/note_type_info.h"
#include "platform/ui/UIView.h"

class CGContext;

// What the edit overlay asks of the note view under it.
class note_edit_delegate {
 public:
  virtual ~note_edit_delegate() = default;
  virtual void dismissPopover() = 0;
  virtual void didMoveToPoint(CGPoint point) = 0;
  virtual void didMoveNewPos(CGPoint point) = 0;
  virtual void did_save_new_position() = 0;
  virtual int32_t currentShapeIDWithPoint(CGPoint point) = 0;
  virtual CGSize baseSizeForEditView() = 0;
  virtual int32_t screenModeForAnnotationContent() = 0;
};

// The transparent overlay a lifted stroke lies on: drawn raised with a shadow, it
// follows the finger (kept 50 points inside the view) and a tap puts it down.
class note_edit_view : public UIView {
 public:
  static constexpr CGFloat kEdgeLimit = 50;

  explicit note_edit_view(CGRect frame);

  void setM_shape_array(note_stroke stroke) { m_shape_array = std::move(stroke); }
  const note_stroke& m_shape_array_() const { return m_shape_array; }
  void setM_screen_mode(bool mode) { m_screen_mode = mode; }
  CGPoint m_touch_point() const { return touchPoint_; }
  void setM_touch_point(CGPoint point) { touchPoint_ = point; }
  void setDelegate(std::weak_ptr<note_edit_delegate> delegate) { m_delegate = std::move(delegate); }

  void layoutShape() { setNeedsDisplay(); }
  void drawRect(CGRect rect) override;
  void touchesBegan(const UITouchSet& touches, UIEvent* event) override;
  void touchesMoved(const UITouchSet& touches, UIEvent* event) override;
  void touchesEnded(const UITouchSet& touches, UIEvent* event) override;

  void get_zoom_type();
  // The stroke's box in view points.
  CGRect calShapeRect() const;
  // Whether the stroke's box moved by `offset` stays inside the edge limits.
  bool canMove(CGPoint offset) const;

 private:
  void drawGlossAndGradient(CGContext& context, CGRect rect, const UIColor& top, const UIColor& bottom);

  note_stroke m_shape_array;
  bool m_screen_mode = false;
  CGPoint touchPoint_;
  CGPoint m_touch_offset_point;
  CGPoint m_touch_temp_point;
  bool m_action_move = false;
  CGPoint m_start_touch_point;
  std::weak_ptr<note_edit_delegate> m_delegate;
  float zoom_in_edit = 1;
  float zoom_out_edit = 1;
};

// Fills `rect` with a vertical gradient from `top` at its top edge to `bottom`.
void drawLinearGradient(CGContext& context, CGRect rect, const UIColor& top, const UIColor& bottom);
