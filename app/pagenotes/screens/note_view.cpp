/*
 * Turns touches on a page into strokes, draws them and saves them. A touch adds a stroke to
 * m_touch_action_array_, moves append point records in base units, and the end of the touch tidies
 * the stroke and queues a save. Sticky notes see a touch first, and selected strokes are handled
 * by editing_; both reach back into the view through host callbacks. Base units depend on zoom_in_
 * and zoom_out_, so get_zoom_type has to run before points are converted. Saves work on a snapshot
 * on a serial queue and share just the locked page slot with the view.
 */
#include "app/pagenotes/screens/note_view.h"

#include <algorithm>
#include <cmath>

#include "app/foundation/state/VAVirOdezEd.h"
#include "app/pagenotes/screens/NoteShapePaths.h"
#include "app/pagenotes/screens/base_note_object.h"
#include "app/pagenotes/data/records/note_page.h"
#include "app/pagenotes/screens/note_types.h"
#include "app/pagenotes/screens/note_xml_controller.h"
#include "platform/core/Clock.h"
#include "platform/core/DeviceProfile.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/CGContext.h"
#include "platform/ui/UIGraphics.h"
#include "platform/ui/UITouch.h"

namespace {

// Cuts toward zero: 3.9 becomes 3 and -3.9 becomes -3.
int64_t noteViewWhole(CGFloat value) { return static_cast<int64_t>(value); }

// Whether two points lie more than the touch slop apart on either axis (whole units).
bool noteViewBeyondSlop(CGPoint a, CGPoint b) {
  // The difference is cut to whole units before the test, so with a slop of 3 a distance of 3.9 is
  // still within it.
  return std::abs(noteViewWhole(a.x - b.x)) > note_view::kTouchSlop ||
         std::abs(noteViewWhole(a.y - b.y)) > note_view::kTouchSlop;
}

// A copy of the strokes that later changes on the main thread do not reach: new
// records with tools of their own.
std::vector<note_stroke> noteViewSnapshot(const std::vector<note_stroke>& strokes) {
  std::vector<note_stroke> copy;
  copy.reserve(strokes.size());
  for (const note_stroke& stroke : strokes) {
    note_stroke& out = copy.emplace_back();
    out.reserve(stroke.size());
    for (const auto& record : stroke) {
      // Null records are dropped, but their stroke stays in the list even if it ends up empty, so
      // stroke positions do not shift.
      if (!record) continue;
      auto clone = std::make_shared<note_type_info>(*record);
      // Copying the record copies just the pointer to its tool; without this step the snapshot
      // would share the tool with the live stroke.
      if (record->m_types) clone->m_types = record->m_types->copy();
      out.push_back(std::move(clone));
    }
  }
  return copy;
}

// Ties a drawing kind to the event logged when such a stroke is finished; kinds without an entry,
// such as sticky notes, log nothing here.
struct NoteViewEvent {
  int32_t kind;
  const char* name;
  const char* detail;
};
constexpr NoteViewEvent kNoteViewEvents[] = {
    {note_types::kFreeLine, "annoliberalline", "自由线"},
    {note_types::kStraightLine, "annoline", "直线"},
    {note_types::kRectangle, "annohighlight", "高亮区域"},
    {note_types::kHighlightLine, "annobrush", "高亮"},
};

}  // namespace

// The parts are set up after make_shared because their hosts take a weak pointer to the view.
// Layout and touch handling use both parts without a null check, so new views should come from
// here.
std::shared_ptr<note_view> note_view::create(CGRect frame, std::weak_ptr<note_delegate> delegate,
                                             std::shared_ptr<book_info> book, std::shared_ptr<note_page> page,
                                             std::shared_ptr<note_types> tool, int64_t index) {
  auto view = std::make_shared<note_view>(frame);
  view->setUpParts();
  view->setDelegate(std::move(delegate));
  view->setM_book_info(std::move(book));
  view->setM_note_page(std::move(page));
  view->setM_note_type(std::move(tool));
  view->setIndex(index);
  return view;
}

note_view::note_view(CGRect frame) : UIView(frame) {
  setBackgroundColor(UIColor::clearColor());
  setOpaque(false);
}

// Ends the long-press check together with the view.
note_view::~note_view() { m_touch_check_.cancel(); }

void note_view::setUpParts() {
  editing_ = NoteStrokeEditing::make(editingHost(), bounds());
  editing_->m_note_edit_view()->setM_screen_mode(m_screen_mode_ != 0);
  stickyNotes_ = NoteViewStickyNotes::make(stickyHost());
  stickyNotes_->setNoteEnabled(m_bNote_enabled());
}

// The view owns editing_, so the callbacks hold the view weakly; a strong pointer would form a
// cycle and keep both alive. Once the view is gone they answer with neutral values or do nothing.
NoteStrokeEditing::Host note_view::editingHost() {
  std::weak_ptr<note_view> weak = std::static_pointer_cast<note_view>(sharedView());
  NoteStrokeEditing::Host host;
  host.view = weak;
  // Hands out the live list, not a copy, so edits show up in the next draw and save. The pointer
  // is valid only while the view exists and should not be kept.
  host.strokes = [weak]() -> std::vector<note_stroke>* {
    auto self = weak.lock();
    return self ? &self->m_touch_action_array_ : nullptr;
  };
  host.save = [weak] {
    if (auto self = weak.lock()) self->save_notes();
  };
  host.refreshZoom = [weak] {
    if (auto self = weak.lock()) self->get_zoom_type();
  };
  // Returns the factors as last computed; refreshZoom has to be called first if the bounds or mode
  // may have changed.
  host.zoom = [weak] {
    auto self = weak.lock();
    return self ? std::make_pair(self->zoom_in_, self->zoom_out_) : std::make_pair(1.0f, 1.0f);
  };
  host.baseSize = [weak] {
    auto self = weak.lock();
    return self ? self->baseSize_ : CGSizeZero;
  };
  host.touchStart = [weak] {
    auto self = weak.lock();
    return self ? self->m_start_touch_point_ : CGPointZero;
  };
  host.setTouchStart = [weak](CGPoint point) {
    if (auto self = weak.lock()) self->m_start_touch_point_ = point;
  };
  host.screenMode = [weak] {
    auto self = weak.lock();
    auto delegate = self ? self->delegate() : nullptr;
    return delegate ? delegate->screenModeForAnnotationContent() : 0;
  };
  host.editEnded = [weak] {
    if (auto self = weak.lock()) self->m_edit_mode_.store(false);
  };
  return host;
}

// The same weak capture as in editingHost, but here the zoom callback recomputes the factors
// itself before returning them.
NoteViewStickyNotes::Host note_view::stickyHost() {
  std::weak_ptr<note_view> weak = std::static_pointer_cast<note_view>(sharedView());
  NoteViewStickyNotes::Host host;
  host.view = weak;
  host.zoom = [weak] {
    auto self = weak.lock();
    if (!self) return std::make_pair(1.0f, 1.0f);
    self->get_zoom_type();
    return std::make_pair(self->zoom_in_, self->zoom_out_);
  };
  host.addNote = [weak](const std::shared_ptr<note_notepaper>& note) {
    if (auto self = weak.lock()) self->add_note_paper(note);
  };
  host.modifyNote = [weak](int32_t iconId, const std::shared_ptr<note_notepaper>& note, int32_t action) {
    if (auto self = weak.lock()) self->modify_note_paper(iconId, note, action);
  };
  host.moveNote = [weak](int32_t iconId, CGPoint start) {
    if (auto self = weak.lock()) self->moveNotePaper(iconId, start);
  };
  return host;
}

void note_view::setM_bNote_enabled(bool enabled) {
  m_bNote_enabled_.store(enabled);
  if (stickyNotes_) stickyNotes_->setNoteEnabled(enabled);
}

// One serial queue shared by all note views, so saves run in the order they were queued and an
// older snapshot cannot finish after a newer one.
DispatchQueue& note_view::saveQueue() {
  static const std::shared_ptr<DispatchQueue> queue = DispatchQueue::serial("page-note-saves");
  return *queue;
}

// The slot is locked because save blocks write the page from the save queue.
void note_view::setM_note_page(std::shared_ptr<note_page> page) {
  std::lock_guard lock(pageSlot_->mutex);
  pageSlot_->page = std::move(page);
}

std::shared_ptr<note_page> note_view::m_note_page() const {
  std::lock_guard lock(pageSlot_->mutex);
  return pageSlot_->page;
}

void note_view::set_note_view_screen_mode(int32_t mode) {
  m_screen_mode_ = mode;
  if (editing_) editing_->m_note_edit_view()->setM_screen_mode(mode != 0);
}

bool note_view::isPad() const { return DeviceProfile::current().isPad(); }

// With no tool set this is kNone, for which movePoint yields no points.
int32_t note_view::currentKind() const { return m_note_type_ ? m_note_type_->m_note_type : note_types::kNone; }

// ---------------------------------------------------------------- layout and scale

void note_view::layoutSubviews() {
  if (editing_) editing_->m_note_edit_view()->setFrame(bounds());
  // The stored page is read into strokes once; a later layout, after a resize for instance, must
  // not replace what has been drawn since.
  if (loaded_) return;
  loaded_ = true;
  note_xml_controller converter;
  converter.setM_book_info(m_book_info_);
  if (auto strokes = converter.transfer_pageinfo_to_memshapes(m_note_page())) {
    m_touch_action_array_ = std::move(*strokes);
    stickyNotes_->showLocalAnnotationTag(m_touch_action_array_);
  }
}

void note_view::didMoveToWindow() {
  UIView::didMoveToWindow();
  // The call comes both on entering and on leaving a window. Just the second case, with no window,
  // has timers to stop and popovers to close.
  if (window()) return;
  stopTouchTimer();
  editing_->dismissVisiblePopover();
  stickyNotes_->dismissPopover();
}

// Sets zoom_in_ (base to view), its inverse zoom_out_ (view to base) and baseSize_. They are reset
// to an unscaled state first, so each early return leaves a valid 1:1 mapping, also for an empty
// view.
CGSize note_view::get_zoom_type() {
  const CGSize size = bounds().size;
  zoom_in_ = zoom_out_ = 1;
  baseSize_ = size;
  if (size.width <= 0 || size.height <= 0) return baseSize_;
  if (isPad()) {
    if (m_screen_mode_ == 1) return baseSize_;
    // On a tablet the base height is fixed and the width follows the view's shape: a view half as
    // high as kTabletBaseHeight gets zoom_in_ 0.5 and zoom_out_ 2.
    zoom_in_ = static_cast<float>(size.height / kTabletBaseHeight);
    zoom_out_ = static_cast<float>(kTabletBaseHeight / size.height);
    baseSize_ = CGSizeMake(size.width * kTabletBaseHeight / size.height, kTabletBaseHeight);
    return baseSize_;
  }
  auto host = delegate();
  if (!host || host->screenModeForAnnotationContent() == 0) return baseSize_;
  const CGSize base = host->baseSizeForAnnotationContent();
  if (base.width <= 0 || base.height <= 0) return baseSize_;
  // baseDisplayMode 0 keeps the base width, 1 the base height.
  const bool keepWidth = size.width / size.height >= base.width / base.height;
  // The base size takes the view's proportions, so one factor serves both axes. A 600 × 300 view
  // on a 300 × 200 base has ratio 2 against 1.5, keeps the width and gets 300 × 150, zoom_in_ 2. A
  // 300 × 300 view keeps the height instead: 200 × 200, zoom_in_ 1.5.
  baseSize_ = keepWidth ? CGSizeMake(base.width, base.width * size.height / size.width)
                        : CGSizeMake(base.height * size.width / size.height, base.height);
  zoom_in_ = static_cast<float>(size.height / baseSize_.height);
  zoom_out_ = static_cast<float>(baseSize_.height / size.height);
  return baseSize_;
}

// Uses the stored factor, so get_zoom_type must have run for the current bounds.
CGPoint note_view::toBase(CGPoint p) const { return CGPointMake(p.x * zoom_out_, p.y * zoom_out_); }

// Each record gets its own copy of the tool, so picking another colour or width later leaves drawn
// points as they are. The new-shape mark is what can_undo looks for.
std::shared_ptr<note_type_info> note_view::makeRecord(CGPoint basePoint) const {
  auto record = std::make_shared<note_type_info>();
  record->setM_types(m_note_type_ ? m_note_type_->copy() : std::make_shared<note_types>());
  record->setM_new_shape(true);
  record->setM_point(basePoint);
  return record;
}

// ---------------------------------------------------------------- touches

void note_view::touchesBegan(const UITouchSet& touches, UIEvent* event) {
  if (touches.empty()) return;
  // Sticky notes are asked before the enabled test, so their icons can take a touch even while
  // drawing is off.
  if (stickyNotes_->annotationTapAction(touches.front()->locationInView(this))) return;
  if (!m_bNote_enabled()) {
    UIView::touchesBegan(touches, event);
    return;
  }
  // The stored strokes must be in the list before one is added; a first layout after that would
  // overwrite the new stroke.
  if (!loaded_) layoutIfNeeded();
  get_zoom_type();
  m_edit_mode_.store(false);
  m_touch_move_.store(true);
  m_start_touch_point_ = m_current_touch_point_ = touches.front()->locationInView(this);
  m_start_with_rotation_ = m_screen_mode_;
  const int32_t kind = currentKind();
  if (kind == note_types::kSelect) {
    editing_->selectShapeAtTouchStart();
    return;
  }
  // The sticky note tool starts no stroke, since its note is placed when the finger lifts.
  if (kind != note_types::kNotePaper) {
    note_stroke stroke;
    stroke.reserve(4);
    stroke.push_back(makeRecord(toBase(m_start_touch_point_)));
    m_touch_action_array_.push_back(std::move(stroke));
  }
  // Set before the timer starts, because checkTouchTime measures the press from this time.
  m_touch_start_time_.store(Clock::nowSeconds());
  startTouchTimer();
}

// Gives the point a move should add to the last stroke, in base units, or nothing if the move adds
// none.
std::optional<CGPoint> note_view::movePoint(CGPoint p, int32_t kind) const {
  if (m_touch_action_array_.empty() || m_touch_action_array_.back().empty()) return std::nullopt;
  const note_stroke& stroke = m_touch_action_array_.back();
  const CGPoint start = stroke.front()->m_point;
  switch (kind) {
    case note_types::kFreeLine:
      // Measured from the last stored point, not the start, which thins out the points of a slow
      // free line.
      if (!noteViewBeyondSlop(p, stroke.back()->m_point)) return std::nullopt;
      return p;
    case note_types::kStraightLine: {
      // Snaps the line to its longer axis: from (10, 10) a finger at (50, 18) gives h = 40, v = 8
      // and the point (50, 10). Equal distances give a vertical line.
      const int64_t h = std::abs(noteViewWhole(p.x - start.x)), v = std::abs(noteViewWhole(p.y - start.y));
      return h > v ? CGPointMake(p.x, start.y) : CGPointMake(start.x, p.y);
    }
    case note_types::kHighlightLine:
    case note_types::kRectangle:
      return p;
    default:
      return std::nullopt;
  }
}

// Marks for redrawing just the area a move changes. It must run before the new point is appended,
// as it takes the stroke's last record as the previous position. Stored points are scaled up to
// view units to match the finger.
void note_view::redrawBoxForMove(const note_stroke& stroke, CGPoint finger, int32_t kind) {
  const CGPoint prev = stroke.back()->m_point;
  m_prev_touch_point_ = prev;
  std::vector<CGPoint> points{CGPointMake(prev.x * zoom_in_, prev.y * zoom_in_), finger};
  if (kind == note_types::kFreeLine) {
    // A free line changes near its end, so the last two stored points and the finger bound the
    // area.
    if (stroke.size() >= 2) {
      const CGPoint before = stroke[stroke.size() - 2]->m_point;
      points.push_back(CGPointMake(before.x * zoom_in_, before.y * zoom_in_));
    }
  } else {
    // The other kinds are stretched from their start, so the box has to reach back to where the
    // touch began.
    points.push_back(m_start_touch_point_);
  }
  CGFloat minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
  for (const CGPoint& p : points) {
    minX = std::min(minX, p.x);
    minY = std::min(minY, p.y);
    maxX = std::max(maxX, p.x);
    maxY = std::max(maxY, p.y);
  }
  setNeedsDisplayInRect(CGRectMake(minX - kRedrawMargin, minY - kRedrawMargin,
                                   static_cast<CGFloat>(noteViewWhole(maxX - minX)) + 2 * kRedrawMargin,
                                   static_cast<CGFloat>(noteViewWhole(maxY - minY)) + 2 * kRedrawMargin));
}

void note_view::touchesMoved(const UITouchSet& touches, UIEvent* event) {
  if (touches.empty()) return;
  if (stickyNotes_->annotationMoveAction(touches.front()->locationInView(this))) return;
  if (!m_bNote_enabled()) {
    UIView::touchesMoved(touches, event);
    return;
  }
  // A long press clears m_touch_move_, after which the rest of the touch draws nothing.
  if (!m_touch_move_.load() || stickyNotes_->closedEditor()) return;
  const CGPoint finger = touches.front()->locationInView(this);
  // Kept before it is overwritten, since moving a selected stroke needs both ends of this step.
  const CGPoint previous = m_current_touch_point_;
  m_current_touch_point_ = finger;
  get_zoom_type();
  const int32_t kind = currentKind();
  if (kind == note_types::kSelect) {
    editing_->moveSelectedStroke(previous, finger);
    return;
  }
  // Leaving the slop makes the touch a drag: checkTouchTime then gives up, and the sticky note
  // tool places no note at the end.
  if (noteViewBeyondSlop(finger, m_start_touch_point_)) m_edit_mode_.store(true);
  if (kind == note_types::kNotePaper) return;
  const std::optional<CGPoint> point = movePoint(toBase(finger), kind);
  if (!point) return;
  // movePoint returned a point, so the list and its last stroke are not empty here.
  note_stroke& stroke = m_touch_action_array_.back();
  redrawBoxForMove(stroke, finger, kind);
  stroke.push_back(makeRecord(*point));
}

void note_view::touchesEnded(const UITouchSet& touches, UIEvent* event) {
  // Stopped ahead of the early returns, so no long press can fire after the finger has lifted.
  stopTouchTimer();
  if (touches.empty()) return;
  if (stickyNotes_->closedEditor()) return;
  if (stickyNotes_->annotationEndTapAction()) return;
  if (!m_bNote_enabled()) {
    UIView::touchesEnded(touches, event);
    return;
  }
  const int32_t kind = currentKind();
  // The moves have already changed the selected stroke, so it just needs saving.
  if (kind == note_types::kSelect) {
    save_notes();
    return;
  }
  get_zoom_type();
  const CGPoint finger = touches.front()->locationInView(this);
  if (kind == note_types::kNotePaper) {
    // A note is placed for a tap; a drag or a completed long press has set m_edit_mode_ and places
    // none.
    if (!m_edit_mode_.load()) stickyNotes_->newAnnotationTag(toBase(finger));
    return;
  }
  if (!m_touch_move_.load()) return;
  m_edit_mode_.store(true);
  if (!noteViewBeyondSlop(finger, m_start_touch_point_)) return;
  if (m_touch_action_array_.empty() || m_touch_action_array_.back().empty()) return;
  const CGPoint p = toBase(finger);
  note_stroke& stroke = m_touch_action_array_.back();
  const CGPoint start = stroke.front()->m_point;
  std::optional<CGPoint> last;
  // The closing point follows the kind: a straight line is snapped again, a highlight band takes
  // the start's y and so ends level, and the other two end at the finger.
  if (kind == note_types::kStraightLine) last = movePoint(p, kind);
  else if (kind == note_types::kHighlightLine) last = CGPointMake(p.x, start.y);
  else if (kind == note_types::kFreeLine || kind == note_types::kRectangle) last = p;
  if (last) stroke.push_back(makeRecord(*last));
  // Has to come before save_notes, so that the reduced and ordered stroke is the one saved.
  exchange_action_sequence();
  logEventInNoteViewWithKind(kind);
  save_notes();
  setNeedsDisplay();
}

void note_view::touchesCancelled(const UITouchSet& touches, UIEvent* event) {
  stopTouchTimer();
  stickyNotes_->touchCancelled();
  UIView::touchesCancelled(touches, event);
}

// Brings the last stroke into its final form. Straight lines, bands and rectangles keep their
// first and last records, in a fixed order; free lines keep all their points.
void note_view::exchange_action_sequence() {
  if (m_touch_action_array_.empty()) return;
  note_stroke& stroke = m_touch_action_array_.back();
  if (stroke.size() < 2) return;
  const int32_t kind = NoteShapePaths::kindOf(stroke);
  if (kind != note_types::kStraightLine && kind != note_types::kHighlightLine && kind != note_types::kRectangle) return;
  stroke = note_stroke{stroke.front(), stroke.back()};
  // These refer to the records, not to the places in the stroke.
  note_type_info& a = *stroke.front();
  note_type_info& b = *stroke.back();
  if (kind == note_types::kRectangle) {
    // A rectangle without width or height is left in the order it was drawn.
    if (a.m_point.x == b.m_point.x || a.m_point.y == b.m_point.y) return;
    // Dragged from (80, 20) to (30, 60), the corners become (30, 20) and (80, 60), so the first
    // record is the top left whichever way the finger went.
    const CGPoint topLeft = CGPointMake(std::min(a.m_point.x, b.m_point.x), std::min(a.m_point.y, b.m_point.y));
    const CGPoint bottomRight = CGPointMake(std::max(a.m_point.x, b.m_point.x), std::max(a.m_point.y, b.m_point.y));
    a.setM_point(topLeft);
    b.setM_point(bottomRight);
    return;
  }
  // Puts the left end first by swapping whole records; a vertical line has equal x values and
  // keeps its order.
  if (a.m_point.x > b.m_point.x) std::swap(stroke.front(), stroke.back());
}

void note_view::logEventInNoteViewWithKind(int32_t kind) const {
  for (const auto& event : kNoteViewEvents) {
    if (event.kind == kind) VAVirOdezEd().logEventWithAppid("", event.name, event.detail);
  }
}

// ---------------------------------------------------------------- drawing

void note_view::drawRect(CGRect rect) {
  lastDrawnRect_ = rect;
  if (m_touch_action_array_.empty()) return;
  CGContext* context = UIGraphicsGetCurrentContext();
  if (!context) return;
  // The bounds may have changed since the last touch, so the scale is computed afresh before
  // drawing.
  get_zoom_type();
  NoteShapePaths::draw_shapes(*context, m_touch_action_array_, zoom_in_);
}

// ---------------------------------------------------------------- saves and undo

void note_view::save_notes() {
  // The save block reads this copy while touches go on changing the live records. The other values
  // are also taken now, so the block needs no pointer to the view and can run after it is gone.
  auto strokes = noteViewSnapshot(m_touch_action_array_);
  const bool undoable = can_undo();
  const CGSize base = frame().size;
  const int64_t page = index_;
  auto book = m_book_info_;
  auto slot = pageSlot_;
  std::weak_ptr<note_delegate> host = m_delegate_;
  saveQueue().async([strokes = std::move(strokes), undoable, base, page, book = std::move(book),
                     slot = std::move(slot), host] {
    note_xml_controller converter;
    converter.setM_book_info(book);
    auto record = converter.transfer_memshapes_to_noteinfo(strokes, base, static_cast<int>(page));
    {
      // Held just for the assignment, so a reader of the page does not wait for the conversion or
      // the host calls.
      std::lock_guard lock(slot->mutex);
      slot->page = record;
    }
    auto delegate = host.lock();
    if (!delegate) return;
    // Both host calls are made on the save queue, not the main thread.
    delegate->note_undobutton_state_changed(undoable);
    delegate->note_page_change(page, record);
    // Hosts are screens: they go on the main thread.
    DispatchQueue::main().async([kept = std::move(delegate)] {});
  });
}

// Looks at the last stroke alone. stickyRecord leaves m_new_shape false, so a sticky note at the
// end of the list makes undo unavailable until a drawn stroke follows it.
bool note_view::can_undo() const {
  return !m_touch_action_array_.empty() && !m_touch_action_array_.back().empty() &&
         m_touch_action_array_.back().front() && m_touch_action_array_.back().front()->m_new_shape;
}

bool note_view::undo() {
  if (!can_undo()) return false;
  m_touch_action_array_.pop_back();
  save_new_note();
  setNeedsDisplay();
  return true;
}

void note_view::clearAllNote() {
  m_touch_action_array_.clear();
  stickyNotes_->clearIcons();
  setM_note_page(nullptr);
  setNeedsDisplay();
}

void note_view::rotate_note_view() {
  // While the action popover is open, rotation closes it and leaves the redrawing to editing_.
  if (const auto& popover = editing_->action_list_controller(); popover && popover->isPopoverVisible()) {
    popover->dismissPopoverAnimated(true);
    editing_->redraw_action();
    return;
  }
  if (m_screen_mode_ == 0) contentWidthLandscape_ = bounds().size.height;
  setNeedsDisplay();
  editing_->m_note_edit_view()->setNeedsDisplay();
}

// ---------------------------------------------------------------- the long press on strokes

void note_view::startTouchTimer() {
  std::weak_ptr<note_view> weak = std::static_pointer_cast<note_view>(sharedView());
  // The timer is given a weak pointer, so a running check does not keep the view alive.
  m_touch_check_.start(weak, kLongPressInterval, [](note_view& self) { self.checkTouchTime(); });
}

bool note_view::isCheckingTouchTime() const {
  return m_touch_check_.isRunning() || (stickyNotes_ && stickyNotes_->isCheckingTouchTime());
}

void note_view::stopTouchTimer() {
  m_touch_check_.cancel();
  if (stickyNotes_) stickyNotes_->stopTouchTimer();
}

// A tick of the check's timer: it only decides; the stroke is lifted after it.
void note_view::checkTouchTime() {
  // The finger has left the slop, so this is a drag and the check is over.
  if (m_edit_mode_.load()) {
    m_touch_check_.cancel();
    return;
  }
  if (Clock::nowSeconds() - m_touch_start_time_.load() < kLongPressDelay) return;
  // Marks the press as used up: touchesMoved adds no more points and touchesEnded finishes no
  // stroke or note.
  m_edit_mode_.store(true);
  m_touch_move_.store(false);
  m_touch_check_.endWith(std::static_pointer_cast<note_view>(sharedView()),
                         [](note_view& self) { self.liftStrokeAtStart(); });
}

// Runs when a press has been held long enough, and hands the stroke found to editing_. With none
// found, the list is left alone.
void note_view::liftStrokeAtStart() {
  get_zoom_type();
  const int32_t hit = editing_->find_shape_in_view();
  if (hit < 0) return;
  editing_->liftStroke(hit);
  // The one-record stroke this touch began goes again.
  const auto last = static_cast<int32_t>(m_touch_action_array_.size()) - 1;
  // With three strokes on the page the touch added index 3; if index 1 is hit, 3 is removed and 1
  // keeps its place. The sticky note tool added nothing, so nothing is removed for it.
  if (m_touch_action_array_.size() > 1 && currentKind() != note_types::kNotePaper && last != hit)
    m_touch_action_array_.pop_back();
  setNeedsDisplay();
}

// ---------------------------------------------------------------- the sticky notes' strokes

std::shared_ptr<note_type_info> note_view::stickyRecord(const note_notepaper& note, int32_t kind) const {
  auto record = std::make_shared<note_type_info>();
  auto tool = std::make_shared<note_types>();
  // Width and colour come from the current tool, while the kind is the caller's, as the tool in
  // use need not be the sticky note one.
  if (m_note_type_) {
    tool->setM_line_width(m_note_type_->m_line_width);
    tool->setM_note_color(m_note_type_->m_note_color);
  }
  tool->setM_note_type(kind);
  record->setM_types(tool);
  record->setM_point(note.m_start_point);
  record->m_start_point = note.m_start_point;
  record->m_shape_size = note.m_shape_size;
  record->setM_text(note.m_text);
  record->m_color = note.m_color;
  record->m_note_shape_id = note.m_note_shape_id;
  record->m_pen_width = note.m_pen_width;
  record->m_relative = note.m_relative;
  return record;
}

void note_view::add_note_paper(const std::shared_ptr<note_notepaper>& note) {
  if (!note) return;
  loaded_ = true;
  m_touch_action_array_.push_back(note_stroke{stickyRecord(*note, note_types::kNotePaper)});
  save_new_note();
}

// Icon ids count the sticky notes from 1 in list order. For line, note, free line, note, id 2
// gives index 3; an id beyond the last note gives -1.
int32_t note_view::stickyStrokeIndex(int32_t iconId) const {
  int32_t seen = 0;
  for (size_t i = 0; i < m_touch_action_array_.size(); ++i) {
    const note_stroke& stroke = m_touch_action_array_[i];
    if (stroke.empty() || !stroke.front() || !stroke.front()->m_types) continue;
    if (stroke.front()->m_types->m_note_type == note_types::kNotePaper && ++seen == iconId) return static_cast<int32_t>(i);
  }
  return -1;
}

// Finds the note by the same count from 1 as stickyStrokeIndex, but over strokes of the note's own
// shape id. After a delete, the notes behind it count one lower.
void note_view::modify_note_paper(int32_t iconId, const std::shared_ptr<note_notepaper>& note, int32_t action) {
  const int32_t shapeId = note ? note->m_note_shape_id : base_note_object::kNotePaper;
  int32_t seen = 0;
  for (auto it = m_touch_action_array_.begin(); it != m_touch_action_array_.end(); ++it) {
    if (it->empty() || !it->front() || !it->front()->m_types || it->front()->m_types->m_note_type != shapeId) continue;
    if (++seen != iconId) continue;
    if (action == kDeleteNote) {
      // Erasing invalidates the iterator, which is not used again because the method returns after
      // the save.
      m_touch_action_array_.erase(it);
    } else if (action == kChangeNote && note) {
      // The whole record is rebuilt from the note, with the current tool's width and colour.
      it->front() = stickyRecord(*note, shapeId);
    } else {
      // An unknown action, or a change without a note, alters nothing and saves nothing.
      return;
    }
    save_new_note();
    return;
  }
}

void note_view::moveNotePaper(int32_t iconId, CGPoint start) {
  const int32_t at = stickyStrokeIndex(iconId);
  if (at >= 0) {
    note_type_info& record = *m_touch_action_array_[static_cast<size_t>(at)].front();
    // The position is held twice in a sticky note's record, and both copies have to move together.
    record.setM_point(start);
    record.m_start_point = start;
  }
  save_new_note();
}
