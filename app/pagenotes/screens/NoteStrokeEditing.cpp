/*
 * Finds the stroke under a touch, lifts it onto an overlay with an edit popover and carries the
 * results back into the layer's stroke list. Everything about the layer is reached through the
 * host's callbacks, and the selection is held as an index into that list. A lift flags the stroke,
 * fills the overlay and presents the popover; ending the edit clears the flag, removes the overlay
 * and tells the host. The hit test reads the touch start and zoom from the host, so both must be
 * current before it runs.
 */
#include "app/pagenotes/screens/NoteStrokeEditing.h"

#include <algorithm>
#include <cmath>

#include "app/pagenotes/screens/note_types.h"

namespace {
bool noteStrokeInBox(CGPoint p, CGFloat left, CGFloat top, CGFloat right, CGFloat bottom) {
  return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom;
}

bool noteStrokeNear(CGPoint p, CGPoint q) {
  return std::abs(p.x - q.x) <= NoteStrokeEditing::kHitMargin && std::abs(p.y - q.y) <= NoteStrokeEditing::kHitMargin;
}
}  // namespace

// The overlay's delegate is a shared pointer to this object, which doesn't exist until
// construction has finished, so the overlay is made here and not in the constructor.
std::shared_ptr<NoteStrokeEditing> NoteStrokeEditing::make(Host host, CGRect bounds) {
  std::shared_ptr<NoteStrokeEditing> editing(new NoteStrokeEditing(std::move(host)));
  editing->m_note_edit_view_ = std::make_shared<note_edit_view>(bounds);
  editing->m_note_edit_view_->setDelegate(std::static_pointer_cast<note_edit_delegate>(editing));
  return editing;
}

NoteStrokeEditing::~NoteStrokeEditing() {
  if (action_list_controller_) action_list_controller_->removeObserverForContentViewContrller();
}

// The index is checked against the list on every call, since strokes can go while it stays set.
// The returned pointer points into the vector and must not be kept across an insertion or erasure.
note_stroke* NoteStrokeEditing::selectedStroke() const {
  std::vector<note_stroke>* strokes = host_.strokes();
  if (!strokes || m_edit_index_ < 0 || m_edit_index_ >= static_cast<int32_t>(strokes->size())) return nullptr;
  return &(*strokes)[static_cast<size_t>(m_edit_index_)];
}

// ---------------------------------------------------------------- hit test

int64_t NoteStrokeEditing::distanceFromPointToline(CGPoint p, CGPoint lineStart, CGPoint lineEnd, float zoomIn) {
  // The line comes in base units and is scaled here, while the point is already in view points, so
  // the result is a distance in view points.
  const CGPoint a = CGPointMake(lineStart.x * zoomIn, lineStart.y * zoomIn);
  const CGPoint b = CGPointMake(lineEnd.x * zoomIn, lineEnd.y * zoomIn);
  const CGFloat dx = b.x - a.x, dy = b.y - a.y;
  const CGFloat length2 = dx * dx + dy * dy;
  // t is the point's projection along the line, 0 at the start and 1 at the end. Clamping it
  // measures to the nearer end when the point lies beyond the segment: for a line from (0, 0) to
  // (100, 0), the point (120, 0) gives 1.2, clamped to 1, and a distance of 20. A line of no
  // length uses its start.
  CGFloat t = length2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2 : 0;
  t = std::clamp<CGFloat>(t, 0, 1);
  // Truncation lets a distance of 10.9 count as 10, which still passes the test against
  // kLineHitDistance.
  return static_cast<int64_t>(std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy)));
}

// A gap of 40 gives 9 points, which split it into 10 parts of 4 units; the parts always stay under
// 5 units along the measured axis.
int32_t NoteStrokeEditing::get_mid_points_between(int32_t a, int32_t b) { return std::abs(a - b) / 5 + 1; }

// Strokes are tried in list order and the first hit wins where several overlap. Strokes of fewer
// than two records can't be hit, just as they aren't painted.
int32_t NoteStrokeEditing::find_shape_in_view() {
  const std::vector<note_stroke>* strokes = host_.strokes();
  if (!strokes) return -1;
  const CGPoint p = host_.touchStart();
  const float z = host_.zoom().first;
  for (size_t i = 0; i < strokes->size(); ++i) {
    const note_stroke& stroke = (*strokes)[i];
    if (stroke.size() < 2 || !stroke.front() || !stroke.back() || !stroke.front()->m_types) continue;
    const CGPoint first = stroke.front()->m_point, last = stroke.back()->m_point;
    bool hit = false;
    switch (stroke.front()->m_types->m_note_type) {
      case note_types::kStraightLine:
        hit = distanceFromPointToline(p, first, last, z) < kLineHitDistance;
        break;
      case note_types::kHighlightLine:
        // The margin is added after scaling, so it stays 10 view points at every zoom.
        hit = noteStrokeInBox(p, first.x * z - kHitMargin, first.y * z - kHitMargin, last.x * z + kHitMargin,
                              last.y * z + kHitMargin);
        break;
      case note_types::kRectangle:
        hit = noteStrokeInBox(p, first.x * z, first.y * z, last.x * z, last.y * z);
        break;
      case note_types::kFreeLine:
        for (size_t k = 1; k < stroke.size() && !hit; ++k) {
          if (!stroke[k - 1] || !stroke[k]) continue;
          const CGPoint a = stroke[k - 1]->m_point, b = stroke[k]->m_point;
          const auto dx = static_cast<int32_t>(b.x - a.x), dy = static_cast<int32_t>(b.y - a.y);
          // A short piece is tested at its end point only; the next piece carries on from there.
          if (std::abs(dx) <= 10 && std::abs(dy) <= 10) {
            hit = noteStrokeNear(p, CGPointMake(b.x * z, b.y * z));
            continue;
          }
          // A longer piece is sampled at points between its ends, counted along its longer axis so
          // that steep and flat pieces are covered equally densely.
          const int32_t n = std::abs(dx) >= std::abs(dy)
                                ? get_mid_points_between(static_cast<int32_t>(b.x), static_cast<int32_t>(a.x))
                                : get_mid_points_between(static_cast<int32_t>(b.y), static_cast<int32_t>(a.y));
          for (int32_t step = 1; step <= n && !hit; ++step) {
            const CGFloat f = static_cast<CGFloat>(step) / (n + 1);
            hit = noteStrokeNear(p, CGPointMake((a.x + f * dx) * z, (a.y + f * dy) * z));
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

// Only the first record carries the flag, which is the one draw_shapes looks at. An index outside
// the list is ignored, such as -1 before any selection or the old index after the last stroke in
// the list was deleted.
void NoteStrokeEditing::set_shape_state_edit(int32_t index, bool state) {
  std::vector<note_stroke>* strokes = host_.strokes();
  if (!strokes || index < 0 || index >= static_cast<int32_t>(strokes->size())) return;
  note_stroke& stroke = (*strokes)[static_cast<size_t>(index)];
  if (!stroke.empty() && stroke.front()) stroke.front()->setM_edit(state);
}

// ---------------------------------------------------------------- the select tool and the lift

void NoteStrokeEditing::moveSelectedStroke(CGPoint previous, CGPoint finger) {
  note_stroke* stroke = selectedStroke();
  if (!stroke) return;
  const float zoomOut = host_.zoom().second;
  // Movement is cut to whole view points before it is turned into base units: 3.7 points at a
  // factor of 0.5 move the records by 1.5. Nothing is saved here.
  const CGFloat dx = std::trunc(finger.x - previous.x) * zoomOut;
  const CGFloat dy = std::trunc(finger.y - previous.y) * zoomOut;
  for (const auto& record : *stroke)
    if (record) record->setM_point(CGPointMake(record->m_point.x + dx, record->m_point.y + dy));
  if (auto view = host_.view.lock()) view->setNeedsDisplay();
}

// The index must lie within the strokes, because the list is indexed with it directly below.
void NoteStrokeEditing::liftStroke(int32_t index) {
  const auto view = host_.view.lock();
  std::vector<note_stroke>* strokes = host_.strokes();
  if (!view || !strokes) return;
  m_edit_index_ = index;
  // The flag is set first so that the layer's next drawing leaves the stroke to the overlay.
  set_shape_state_edit(index, true);
  m_note_edit_view_->setFrame(view->bounds());
  view->addSubview(m_note_edit_view_);
  m_note_edit_view_->setM_shape_array((*strokes)[static_cast<size_t>(index)]);
  m_note_edit_view_->layoutShape();
  create_edit_popover(index);
  show_edit_action_button();
}

// ---------------------------------------------------------------- the popover

void NoteStrokeEditing::create_edit_popover(int32_t index) {
  // The replaced controller loses its delegate, so a late dismissal of the old popover can't end
  // the new edit.
  if (action_list_controller_) {
    action_list_controller_->removeObserverForContentViewContrller();
    action_list_controller_->setDelegate({});
  }
  auto self = shared_from_this();
  m_edit_action_list_ = std::make_shared<NoteEditActionViewController>();
  m_edit_action_list_->setDelegate(std::static_pointer_cast<NoteEditActionViewControllerDelegate>(self));
  // The stroke is handed over before the view is asked for its size, so a view that loads at that
  // point already has it.
  m_edit_action_list_->setM_action_array((*host_.strokes())[static_cast<size_t>(index)]);
  action_list_controller_ = PopoverController::create(m_edit_action_list_);
  action_list_controller_->setTint(1);
  action_list_controller_->setDelegate(std::static_pointer_cast<PopoverControllerDelegate>(self));
  action_list_controller_->setNoBorder(true);
  action_list_controller_->setPopoverContentSize(m_edit_action_list_->view()->bounds().size);
}

void NoteStrokeEditing::show_edit_action_button() {
  const auto view = host_.view.lock();
  if (!action_list_controller_ || !view) return;
  const CGPoint start = host_.touchStart();
  const CGPoint at = CGPointMake(std::trunc(start.x), std::trunc(start.y));
  m_note_edit_view_->setM_touch_point(at);
  // Touches on the overlay go through to it while the popover is open, so the stroke can still be
  // handled there.
  action_list_controller_->setPassthroughViews({m_note_edit_view_});
  // The popover points at a 10 by 10 square centred on the touch: a touch at (100, 50) gives the
  // origin (95, 45).
  action_list_controller_->presentPopoverFromRect(CGRectMake(at.x - 5, at.y - 5, 10, 10), view,
                                                  PopoverArrowDirectionAny, true);
}

void NoteStrokeEditing::hide_edit_action_button() {
  if (m_edit_action_list_ && m_edit_action_list_->isViewLoaded()) m_edit_action_list_->view()->removeFromSuperview();
}

// The flag has to be cleared before the layer redraws, or the stroke would be missing from both
// the layer and the removed overlay. The index keeps its value afterwards.
void NoteStrokeEditing::redraw_action() {
  set_shape_state_edit(m_edit_index_, false);
  m_note_edit_view_->removeFromSuperview();
  if (auto view = host_.view.lock()) view->setNeedsDisplay();
  host_.editEnded();
}

void NoteStrokeEditing::delete_selected_note() {
  std::vector<note_stroke>* strokes = host_.strokes();
  // A selected stroke proves that the list exists and the index is in range, which the erase below
  // relies on. Later strokes move down by one.
  if (!selectedStroke()) return;
  strokes->erase(strokes->begin() + m_edit_index_);
}

void NoteStrokeEditing::annotationDidChanged(int32_t action, int64_t) {
  if (action_list_controller_) action_list_controller_->dismissPopoverAnimated(true);
  // Every action closes the popover, but only clear goes on: the stroke is erased before the save,
  // so that the saved notes no longer hold it.
  if (action != NoteEditActionViewController::kClearAction) return;
  delete_selected_note();
  host_.save();
  redraw_action();
}

void NoteStrokeEditing::change_shape_from_edit_list(const note_stroke& stroke) {
  // The edited stroke replaces the one in the layer's list and is shown again on the overlay
  // before the save; the edit itself goes on.
  note_stroke* selected = selectedStroke();
  if (!selected) return;
  *selected = stroke;
  m_note_edit_view_->setM_shape_array(stroke);
  m_note_edit_view_->layoutShape();
  host_.save();
}

void NoteStrokeEditing::change_color(const note_stroke& stroke) { change_shape_from_edit_list(stroke); }

void NoteStrokeEditing::change_line_width(const note_stroke& stroke) { change_shape_from_edit_list(stroke); }

void NoteStrokeEditing::resize_popover_view(CGSize size) {
  if (action_list_controller_) action_list_controller_->setPopoverContentSize(size);
}

void NoteStrokeEditing::popoverControllerDidDismissPopover(PopoverController& popover) {
  // Comparing addresses ignores a dismissal reported by a controller that has since been replaced.
  if (&popover == action_list_controller_.get()) redraw_action();
}

void NoteStrokeEditing::dismissVisiblePopover() {
  if (action_list_controller_ && action_list_controller_->isPopoverVisible()) action_list_controller_->dismissPopover();
}

// ---------------------------------------------------------------- the overlay's calls

void NoteStrokeEditing::dismissPopover() {
  redraw_action();
  if (action_list_controller_) action_list_controller_->dismissPopoverAnimated(true);
}

void NoteStrokeEditing::didMoveToPoint(CGPoint point) {
  const auto view = host_.view.lock();
  // Presenting again moves the existing popover to the stroke's new place; without a controller
  // there is nothing to move.
  if (!action_list_controller_ || !view) return;
  action_list_controller_->presentPopoverFromRect(CGRectMake(point.x - 5, point.y - 5, 10, 10), view,
                                                  PopoverArrowDirectionAny, true);
}

void NoteStrokeEditing::didMoveNewPos(CGPoint point) { host_.setTouchStart(point); }

void NoteStrokeEditing::did_save_new_position() { host_.save(); }

int32_t NoteStrokeEditing::currentShapeIDWithPoint(CGPoint point) {
  // find_shape_in_view takes the point and the zoom from the host, so both are brought up to date
  // first. The new touch start stays in place afterwards.
  host_.setTouchStart(point);
  host_.refreshZoom();
  return find_shape_in_view();
}
