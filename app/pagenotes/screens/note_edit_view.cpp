/*
 * Draws one lifted stroke and turns a drag into changes to its points. The records hold unscaled
 * points, while touches and drawing use view points; get_zoom_type sets the factor for each
 * direction and has to run before calShapeRect and canMove use it. touchesBegan notes the starting
 * positions, touchesMoved shifts the records and reports a provisional point, and touchesEnded
 * either commits that point or treats the touch as a tap and asks the delegate to save.
 */
#include "app/pagenotes/screens/note_edit_view.h"

#include <algorithm>
#include <cmath>

#include "app/pagenotes/screens/NoteShapePaths.h"
#include "app/pagenotes/screens/note_types.h"
#include "platform/core/DeviceProfile.h"
#include "platform/ui/CGContext.h"
#include "platform/ui/UIGraphics.h"
#include "platform/ui/UITouch.h"

namespace {
CGPoint noteEditWhole(CGPoint p) { return CGPointMake(std::trunc(p.x), std::trunc(p.y)); }

UIColor noteEditColor(const note_type_info& record) {
  return record.m_types && record.m_types->m_note_color ? *record.m_types->m_note_color : UIColor::clearColor();
}
}  // namespace

void drawLinearGradient(CGContext& c, CGRect rect, const UIColor& top, const UIColor& bottom) {
  // The two end points fix just the vertical run; sideways the gradient would fill the whole clip,
  // so `rect` has to bound it. Restoring the state lifts that clip again for the next drawing.
  c.saveGState();
  c.clipToRect(rect);
  CGGradient gradient{{top, bottom}, {0, 1}};
  c.drawLinearGradient(gradient, CGPointMake(CGRectGetMidX(rect), CGRectGetMinY(rect)),
                       CGPointMake(CGRectGetMidX(rect), CGRectGetMaxY(rect)));
  c.restoreGState();
}

note_edit_view::note_edit_view(CGRect frame) : UIView(frame) {
  setBackgroundColor(UIColor::clearColor());
  setOpaque(false);
  setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  setUserInteractionEnabled(true);
}

// Both factors start at 1, so an early return leaves the stroke unscaled. On a pad outside screen
// mode the view's height is set against 1004: 502 gives 0.5 in and 2 out. On other devices the
// delegate's base height takes that place, unless its screen mode is 0.
void note_edit_view::get_zoom_type() {
  const CGFloat h = bounds().size.height;
  zoom_in_edit = zoom_out_edit = 1;
  if (DeviceProfile::current().isPad()) {
    if (m_screen_mode || h <= 0) return;
    zoom_in_edit = static_cast<float>(h / 1004);
    zoom_out_edit = static_cast<float>(1004 / h);
    return;
  }
  auto delegate = m_delegate.lock();
  if (!delegate || delegate->screenModeForAnnotationContent() == 0) return;
  const CGFloat base = delegate->baseSizeForEditView().height;
  if (base <= 0 || h <= 0) return;
  zoom_in_edit = static_cast<float>(h / base);
  zoom_out_edit = static_cast<float>(base / h);
}

// Covers the points alone, without line width or shadow, at the last computed zoom. Points (100,
// 40) and (60, 90) at 0.5 give origin (30, 20) and size 20 × 25.
CGRect note_edit_view::calShapeRect() const {
  if (m_shape_array.empty()) return CGRectZero;
  CGFloat minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
  for (const auto& record : m_shape_array) {
    if (!record) continue;
    minX = std::min(minX, record->m_point.x * zoom_in_edit);
    minY = std::min(minY, record->m_point.y * zoom_in_edit);
    maxX = std::max(maxX, record->m_point.x * zoom_in_edit);
    maxY = std::max(maxY, record->m_point.y * zoom_in_edit);
  }
  return CGRectMake(minX, minY, maxX - minX, maxY - minY);
}

bool note_edit_view::canMove(CGPoint offset) const {
  const CGRect box = CGRectOffset(calShapeRect(), offset.x, offset.y);
  // Either the box spans the near limit, or it starts past that limit with more than 50 points
  // left to the far edge. With an extent of 768, a box from 40 to 140 fits and one from -60 to 40
  // does not; a start at 700 fits, one at 720 does not.
  auto axisFits = [](CGFloat start, CGFloat end, CGFloat extent) {
    return (start < kEdgeLimit && end > kEdgeLimit) || (start > kEdgeLimit && start + kEdgeLimit < extent);
  };
  return axisFits(CGRectGetMinX(box), CGRectGetMaxX(box), bounds().size.width) &&
         axisFits(CGRectGetMinY(box), CGRectGetMaxY(box), bounds().size.height);
}

void note_edit_view::touchesBegan(const UITouchSet& touches, UIEvent*) {
  if (touches.empty()) return;
  m_action_move = false;
  m_start_touch_point = m_touch_offset_point = touches.front()->locationInView(this);
  // Seeded with the committed point, so a drag whose steps are all refused ends where it began.
  m_touch_temp_point = touchPoint_;
}

void note_edit_view::touchesMoved(const UITouchSet& touches, UIEvent*) {
  if (touches.empty()) return;
  m_action_move = true;
  get_zoom_type();
  const CGPoint finger = touches.front()->locationInView(this);
  const CGPoint d = CGPointMake(std::trunc(finger.x - m_touch_offset_point.x), std::trunc(finger.y - m_touch_offset_point.y));
  // A refused step leaves m_touch_offset_point alone, so the next step is measured from the last
  // accepted finger position.
  if (!canMove(d)) return;
  m_touch_offset_point = finger;
  // The finger's distance is in view points, hence zoom_out_edit: at 2 a drag of 10 adds 20, which
  // zoom_in_edit 0.5 draws as 10 again. The records are changed in place, so other holders of them
  // see the move.
  for (const auto& record : m_shape_array) {
    if (record)
      record->setM_point(CGPointMake(record->m_point.x + d.x * zoom_out_edit, record->m_point.y + d.y * zoom_out_edit));
  }
  m_touch_temp_point = CGPointMake(touchPoint_.x + std::trunc(finger.x - m_start_touch_point.x),
                                   touchPoint_.y + std::trunc(finger.y - m_start_touch_point.y));
  if (auto delegate = m_delegate.lock()) delegate->didMoveToPoint(m_touch_temp_point);
  setNeedsDisplay();
}

void note_edit_view::touchesEnded(const UITouchSet&, UIEvent*) {
  auto delegate = m_delegate.lock();
  if (!delegate) return;
  // A refused step counts as a drag too. A touch with no movement goes on to close the popover,
  // then save.
  if (m_action_move) {
    touchPoint_ = m_touch_temp_point;
    delegate->didMoveNewPos(touchPoint_);
    return;
  }
  delegate->dismissPopover();
  delegate->did_save_new_position();
}

void note_edit_view::drawGlossAndGradient(CGContext& c, CGRect rect, const UIColor& top, const UIColor& bottom) {
  drawLinearGradient(c, rect, top, bottom);
  const CGRect upper = CGRectMake(rect.origin.x, rect.origin.y, rect.size.width, rect.size.height / 2);
  drawLinearGradient(c, upper, UIColor::colorWithWhite(1, 0.35), UIColor::colorWithWhite(1, 0.1));
}

void note_edit_view::drawRect(CGRect) {
  if (m_shape_array.empty() || !m_shape_array.front()) return;
  CGContext* context = UIGraphicsGetCurrentContext();
  if (!context) return;
  CGContext& c = *context;
  get_zoom_type();
  const note_type_info& first = *m_shape_array.front();
  const note_type_info& last = m_shape_array.back() ? *m_shape_array.back() : first;
  const int32_t kind = first.m_types ? first.m_types->m_note_type : note_types::kNone;
  const int32_t width = first.m_types ? first.m_types->m_line_width : 0;
  const UIColor own = noteEditColor(first);
  const UIColor lifted = own.colorWithAlphaComponent(0.8);
  const UIColor shadow = UIColor::colorWithWhite(0.2, 0.5);
  auto scaled = [this](const note_type_info& r) { return CGPointMake(r.m_point.x * zoom_in_edit, r.m_point.y * zoom_in_edit); };
  const bool twoOrMore = m_shape_array.size() >= 2;
  // Cases leave by break, not return, so that the restore at the end takes back their shadow,
  // colours and line width.
  c.saveGState();
  switch (kind) {
    case note_types::kHighlightLine:
      if (!twoOrMore) break;
      c.setShadow(CGSizeMake(4, 6), 3, shadow);
      c.setFillColor(own);
      // The second fill lies over the first and deepens a translucent colour: alpha 0.5 ends up
      // covering 0.75.
      for (int pass = 0; pass < 2; ++pass) {
        c.beginPath();
        NoteShapePaths::addBand(c, scaled(first), scaled(last), NoteShapePaths::bandHeight(width, zoom_in_edit), true);
        c.fillPath();
      }
      break;
    case note_types::kRectangle: {
      if (!twoOrMore) break;
      const CGPoint a = scaled(first), b = scaled(last);
      // The last point may lie left of or above the first: (80, 90) to (20, 30) gives origin (20,
      // 30) and size 60 × 60.
      const CGRect box = CGRectMake(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
      c.setShadow(CGSizeMake(8, 12), 3, shadow);
      c.setFillColor(lifted);
      c.setStrokeColor(own);
      c.setLineWidth(0);
      c.beginPath();
      c.addRect(box);
      c.drawPath(kCGPathFillStroke);
      drawGlossAndGradient(c, box, UIColor::colorWithRGB255(105, 179, 216), UIColor::colorWithRGB255(21, 92, 136));
      break;
    }
    case note_types::kStraightLine: {
      const CGPoint a = scaled(first), b = scaled(last);
      c.setShadow(CGSizeMake(3, 4), 3, shadow);
      c.setStrokeColor(lifted);
      c.setLineWidth(static_cast<int>(static_cast<float>(width) * zoom_in_edit));
      c.beginPath();
      c.moveToPoint(a.x, a.y);
      c.addLineToPoint(b.x, b.y);
      c.strokePath();
      break;
    }
    case note_types::kFreeLine: {
      std::vector<CGPoint> points;
      for (const auto& record : m_shape_array)
        if (record) points.push_back(noteEditWhole(scaled(*record)));
      c.setShadow(CGSizeMake(3, 4), 3, shadow);
      c.setStrokeColor(lifted);
      c.setLineWidth(static_cast<int>(static_cast<float>(width) * zoom_in_edit));
      c.beginPath();
      NoteShapePaths::addFreeLine(c, points, true);
      c.strokePath();
      break;
    }
    default:
      break;
  }
  c.restoreGState();
}
