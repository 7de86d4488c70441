// The selection side of the note layer: the long press that lifts a stroke, the hit
// test, the select tool, and the edit overlay's and popover's results.
#include <cmath>

#include "app/pagenotes/note_types.h"
#include "app/pagenotes/note_view.h"
#include "platform/core/Clock.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/RunLoop.h"

namespace {
// Edges count as inside. The caller must pass left <= right and top <= bottom, since a box given
// the other way round matches no point.
bool noteViewEditInBox(CGPoint p, CGFloat left, CGFloat top, CGFloat right, CGFloat bottom) {
  return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom;
}

// Tests a square around q, not a circle: with the margin of 10, a point 9 off on both axes counts
// as near although it lies about 12.7 away.
bool noteViewEditNear(CGPoint p, CGPoint q) {
  return std::abs(p.x - q.x) <= note_view::kHitMargin && std::abs(p.y - q.y) <= note_view::kHitMargin;
}
}  // namespace

// ---------------------------------------------------------------- the long press

void note_view::startTouchTimer(bool onIcon) {
  // The check gets a weak pointer, so the capture list holds only `onIcon` and the view arrives as
  // `self` on each tick. `onIcon` is fixed for the whole press and picks which of the two checks
  // runs.
  std::weak_ptr<note_view> weak = std::static_pointer_cast<note_view>(sharedView());
  m_touch_check_.start(weak, kLongPressInterval, [onIcon](note_view& self) {
    if (onIcon) self.anntationTagCheckTouchTime();
    else self.checkTouchTime();
  });
}

bool note_view::isCheckingTouchTime() const { return m_touch_check_.isRunning(); }

void note_view::stopTouchTimer() { m_touch_check_.cancel(); }

// On the timer's thread: it only decides; the stroke is lifted on the main thread.
void note_view::checkTouchTime() {
  // A stroke is already being edited, so this press has nothing to decide and the loop on this
  // thread ends.
  if (m_edit_mode_.load()) {
    RunLoop::current().stop();
    return;
  }
  // Ticks come every 0.1 s, so the press is recognised at the first tick at or after 0.5 s, not
  // exactly on it. Both this time and the flags below are atomics because the main thread uses
  // them too.
  if (Clock::nowSeconds() - m_touch_start_time_.load() < kLongPressDelay) return;
  m_edit_mode_.store(true);
  m_touch_move_.store(false);
  LongPressCheck::endWith(std::static_pointer_cast<note_view>(sharedView()),
                          [](note_view& self) { self.liftStrokeAtStart(); });
}

// Refreshes the zoom factors first because the hit test scales strokes by them. On a hit it marks
// the stroke, lays the overlay over the whole view and hands it the stroke, then presents the
// popover. The popover steps need the hit index and the overlay in place.
void note_view::liftStrokeAtStart() {
  get_zoom_type();
  const int32_t hit = find_shape_in_view();
  if (hit < 0) return;
  m_edit_index_ = hit;
  set_shape_state_edit(hit, true);
  m_note_edit_view_->setFrame(bounds());
  addSubview(m_note_edit_view_);
  m_note_edit_view_->setM_shape_array(m_touch_action_array_[static_cast<size_t>(hit)]);
  m_note_edit_view_->layoutShape();
  create_edit_popover(hit);
  show_edit_action_button();
  // The one-record stroke this touch began goes again.
  const auto last = static_cast<int32_t>(m_touch_action_array_.size()) - 1;
  // Only the last stroke is dropped, and never the hit one, so `hit` and `m_edit_index_` still
  // point at the same stroke afterwards.
  if (m_touch_action_array_.size() > 1 && currentKind() != note_types::kNotePaper && last != hit)
    m_touch_action_array_.pop_back();
  setNeedsDisplay();
}

// ---------------------------------------------------------------- hit test

int64_t note_view::distanceFromPointToline(CGPoint p, CGPoint lineStart, CGPoint lineEnd, float zoomIn) {
  // The line ends come in base units and p in view points, so only the ends are scaled.
  const CGPoint a = CGPointMake(lineStart.x * zoomIn, lineStart.y * zoomIn);
  const CGPoint b = CGPointMake(lineEnd.x * zoomIn, lineEnd.y * zoomIn);
  const CGFloat dx = b.x - a.x, dy = b.y - a.y;
  const CGFloat length2 = dx * dx + dy * dy;
  // t is how far along the line the nearest point lies, 0 at the start and 1 at the end. A line of
  // zero length takes t = 0, which avoids dividing by zero and measures to its start.
  CGFloat t = length2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2 : 0;
  // Clamping measures to the segment, not the endless line. With ends (0,0) and (100,0), zoom 2
  // and p (250,5), t is 1.25 and becomes 1, so the distance is taken to (200,0) and comes out as
  // 50.
  t = std::clamp<CGFloat>(t, 0, 1);
  return static_cast<int64_t>(std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy)));
}

// Gives the number of sample points for a gap along one axis, at least 1: a gap of 30 gives 7,
// which stand 3.75 apart.
int32_t note_view::get_mid_points_between(int32_t a, int32_t b) { return std::abs(a - b) / 5 + 1; }

// Returns the index of the first stroke under m_start_touch_point_, or -1. Where strokes overlap,
// the lowest index wins. zoom_in_ must be current, so callers run get_zoom_type() first.
int32_t note_view::find_shape_in_view() {
  const CGPoint p = m_start_touch_point_;
  const float z = zoom_in_;
  for (size_t i = 0; i < m_touch_action_array_.size(); ++i) {
    const note_stroke& stroke = m_touch_action_array_[i];
    // Needs two records, so the one-record stroke that a touch has just begun can't be picked as
    // its own target.
    if (stroke.size() < 2 || !stroke.front() || !stroke.back() || !stroke.front()->m_types) continue;
    const CGPoint first = stroke.front()->m_point, last = stroke.back()->m_point;
    bool hit = false;
    switch (stroke.front()->m_types->m_note_type) {
      case note_types::kStraightLine:
        // The distance is cut to a whole number, so 10.9 still hits and 11.0 does not.
        hit = distanceFromPointToline(p, first, last, z) < kLineHitDistance;
        break;
      case note_types::kHighlightLine:
        hit = noteViewEditInBox(p, first.x * z - kHitMargin, first.y * z - kHitMargin, last.x * z + kHitMargin,
                                last.y * z + kHitMargin);
        break;
      case note_types::kRectangle:
        hit = noteViewEditInBox(p, first.x * z, first.y * z, last.x * z, last.y * z);
        break;
      case note_types::kFreeLine:
        for (size_t k = 1; k < stroke.size() && !hit; ++k) {
          if (!stroke[k - 1] || !stroke[k]) continue;
          const CGPoint a = stroke[k - 1]->m_point, b = stroke[k]->m_point;
          const auto dx = static_cast<int32_t>(b.x - a.x), dy = static_cast<int32_t>(b.y - a.y);
          // For a short step between records, testing its far end is enough. The continue goes
          // back to the loop condition, which stops at once on a hit.
          if (std::abs(dx) <= 10 && std::abs(dy) <= 10) {
            hit = noteViewEditNear(p, CGPointMake(b.x * z, b.y * z));
            continue;
          }
          // Longer steps are sampled along their larger axis, which keeps the samples less than 5
          // base units apart on it.
          const int32_t n = std::abs(dx) >= std::abs(dy)
                                ? get_mid_points_between(static_cast<int32_t>(b.x), static_cast<int32_t>(a.x))
                                : get_mid_points_between(static_cast<int32_t>(b.y), static_cast<int32_t>(a.y));
          for (int32_t step = 1; step <= n && !hit; ++step) {
            // Dividing by n + 1 spreads the samples strictly between the two records: with n = 7
            // they lie at 1/8 to 7/8 of the way.
            const CGFloat f = static_cast<CGFloat>(step) / (n + 1);
            hit = noteViewEditNear(p, CGPointMake((a.x + f * dx) * z, (a.y + f * dy) * z));
          }
        }
        break;
      default:
        break;
    }
    if (hit) return static_cast<int32_t>(i);
  }
  return -1;
}

// The edit mark of a whole stroke sits on its first record. The range check also matters after a
// delete: removing index 2 of 3 leaves 2 strokes, and redraw_action() then passes 2, which is
// ignored.
void note_view::set_shape_state_edit(int32_t index, bool state) {
  if (index < 0 || index >= static_cast<int32_t>(m_touch_action_array_.size())) return;
  note_stroke& stroke = m_touch_action_array_[static_cast<size_t>(index)];
  if (!stroke.empty() && stroke.front()) stroke.front()->setM_edit(state);
}

// ---------------------------------------------------------------- the select tool

void note_view::moveSelectedStroke(CGPoint previous, CGPoint finger) {
  if (m_edit_index_ < 0 || m_edit_index_ >= static_cast<int32_t>(m_touch_action_array_.size())) return;
  // The finger's move is cut to whole view points before it is scaled to base units: 3.7 points at
  // a zoom_out_ of 0.5 move the stroke by 1.5.
  const CGFloat dx = std::trunc(finger.x - previous.x) * zoom_out_;
  const CGFloat dy = std::trunc(finger.y - previous.y) * zoom_out_;
  // The records are changed in place through their shared pointers, so every holder of the same
  // records sees the move. Nothing is saved here.
  for (const auto& record : m_touch_action_array_[static_cast<size_t>(m_edit_index_)])
    if (record) record->setM_point(CGPointMake(record->m_point.x + dx, record->m_point.y + dy));
  setNeedsDisplay();
}

// ---------------------------------------------------------------- the popover

void note_view::create_edit_popover(int32_t index) {
  // The earlier popover is cut off from this view before it is replaced, so that it no longer has
  // this view as its delegate.
  if (action_list_controller_) {
    action_list_controller_->removeObserverForContentViewContrller();
    action_list_controller_->setDelegate({});
  }
  auto self = std::static_pointer_cast<note_view>(sharedView());
  m_edit_action_list_ = std::make_shared<NoteEditActionViewController>();
  m_edit_action_list_->setDelegate(std::static_pointer_cast<NoteEditActionViewControllerDelegate>(self));
  // `index` is not checked here, so it must be a valid stroke index.
  m_edit_action_list_->setM_action_array(m_touch_action_array_[static_cast<size_t>(index)]);
  action_list_controller_ = PopoverController::create(m_edit_action_list_);
  action_list_controller_->setTint(1);
  action_list_controller_->setDelegate(std::static_pointer_cast<PopoverControllerDelegate>(self));
  action_list_controller_->setNoBorder(true);
  action_list_controller_->setPopoverContentSize(m_edit_action_list_->view()->bounds().size);
}

void note_view::show_edit_action_button() {
  if (!action_list_controller_) return;
  // The popover's anchor and the overlay share this whole-number point. A press at (120.7, 80.2)
  // becomes (120, 80), and the popover points at the 10 by 10 square around it.
  const CGPoint at = CGPointMake(std::trunc(m_start_touch_point_.x), std::trunc(m_start_touch_point_.y));
  m_note_edit_view_->setM_touch_point(at);
  // Lets touches on the overlay through while the popover is up, so the lifted stroke can still be
  // worked with.
  action_list_controller_->setPassthroughViews({m_note_edit_view_});
  action_list_controller_->presentPopoverFromRect(CGRectMake(at.x - 5, at.y - 5, 10, 10), sharedView(),
                                                  PopoverArrowDirectionAny, true);
}

void note_view::hide_edit_action_button() {
  if (m_edit_action_list_ && m_edit_action_list_->isViewLoaded()) m_edit_action_list_->view()->removeFromSuperview();
}

// Ends an edit: clears the stroke's mark, takes the overlay away and frees m_edit_mode_, without
// which checkTouchTime() would end each new press at once. m_edit_index_ keeps its value.
void note_view::redraw_action() {
  set_shape_state_edit(m_edit_index_, false);
  m_note_edit_view_->removeFromSuperview();
  setNeedsDisplay();
  m_edit_mode_.store(false);
}

void note_view::delete_selected_note() {
  if (m_edit_index_ < 0 || m_edit_index_ >= static_cast<int32_t>(m_touch_action_array_.size())) return;
  m_touch_action_array_.erase(m_touch_action_array_.begin() + m_edit_index_);
}

void note_view::annotationDidChanged(int32_t action, int64_t editType) {
  const bool notePaper = editType == NoteEditActionViewController::kEditNotePaper;
  // `editType` tells the sticky-note popover from the stroke popover. Whichever it is gets
  // dismissed for every action, and only the clear action goes on.
  if (const auto& popover = notePaper ? annotationTagPopController_ : action_list_controller_)
    popover->dismissPopoverAnimated(true);
  if (action != NoteEditActionViewController::kClearAction) return;
  if (notePaper) {
    if (m_current_icon_view_)
      modify_exists_note(m_current_icon_view_->m_icon_id(), m_current_icon_view_->m_note_paper(), kDeleteNote);
    return;
  }
  // The stroke has to leave the list before save_notes(), which copies the list as it stands at
  // the call.
  delete_selected_note();
  save_notes();
  redraw_action();
}

// Takes the edited stroke from the popover, puts it in the list in place of the selected one, and
// shows it on the overlay. The edit stays open, so several changes can follow, each with its own
// save.
void note_view::change_shape_from_edit_list(const note_stroke& stroke) {
  if (m_edit_index_ < 0 || m_edit_index_ >= static_cast<int32_t>(m_touch_action_array_.size())) return;
  m_touch_action_array_[static_cast<size_t>(m_edit_index_)] = stroke;
  m_note_edit_view_->setM_shape_array(stroke);
  m_note_edit_view_->layoutShape();
  save_notes();
}

void note_view::change_color(const note_stroke& stroke) { change_shape_from_edit_list(stroke); }

void note_view::change_line_width(const note_stroke& stroke) { change_shape_from_edit_list(stroke); }

void note_view::resize_popover_view(CGSize size) {
  if (action_list_controller_) action_list_controller_->setPopoverContentSize(size);
}

void note_view::popoverControllerDidDismissPopover(PopoverController& popover) {
  // Only the stroke popover's dismissal ends a stroke edit; another popover reporting here leaves
  // it alone.
  if (&popover == action_list_controller_.get()) redraw_action();
}

// ---------------------------------------------------------------- the overlay's calls

void note_view::dismissPopover() {
  // This may run a second time when the popover reports its dismissal. The repeat sets the same
  // state again.
  redraw_action();
  if (action_list_controller_) action_list_controller_->dismissPopoverAnimated(true);
}

void note_view::didMoveToPoint(CGPoint point) {
  if (!action_list_controller_) return;
  action_list_controller_->presentPopoverFromRect(CGRectMake(point.x - 5, point.y - 5, 10, 10), sharedView(),
                                                  PopoverArrowDirectionAny, true);
}

// The new position becomes the point that show_edit_action_button() anchors to and the hit test
// reads.
void note_view::didMoveNewPos(CGPoint point) { m_start_touch_point_ = point; }

void note_view::did_save_new_position() { save_notes(); }

// Overwrites the stored start point, because the hit test takes its point from there. The
// selection in m_edit_index_ is left as it was, and -1 means no stroke lies at the point.
int32_t note_view::currentShapeIDWithPoint(CGPoint point) {
  m_start_touch_point_ = point;
  get_zoom_type();
  return find_shape_in_view();
}
