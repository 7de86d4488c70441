/*
 * Turns touches into strokes of note records, draws them and hands the page's notes to the host.
 * Points are stored in base coordinates: get_zoom_type sets the scales, toBase brings a finger
 * position in, and drawing multiplies back. A stroke starts in touchesBegan, grows in touchesMoved
 * and is normalised and saved in touchesEnded. The live strokes have no lock, so a save works on a
 * copy in a serial queue; the page record, which both sides replace, sits in a slot with its own
 * mutex.
 */
#include "app/pagenotes/note_view.h"

#include <algorithm>
#include <cmath>

#include "app/foundation/state/VAVirOdezEd.h"
#include "app/pagenotes/NoteShapePaths.h"
#include "app/pagenotes/base_note_object.h"
#include "app/pagenotes/records/note_page.h"
#include "app/pagenotes/note_paper_icon_view.h"
#include "app/pagenotes/note_types.h"
#include "app/pagenotes/note_xml_controller.h"
#include "platform/core/Clock.h"
#include "platform/core/DeviceProfile.h"
#include "platform/core/DispatchQueue.h"
#include "platform/ui/CGContext.h"
#include "platform/ui/UIGraphics.h"
#include "platform/ui/UITouch.h"

namespace {

int64_t noteViewWhole(CGFloat value) { return static_cast<int64_t>(value); }

// Whether two points lie more than the touch slop apart on either axis (whole units).
bool noteViewBeyondSlop(CGPoint a, CGPoint b) {
  // The fraction is cut off before the comparison, so a distance of the slop plus 0.9 still counts
  // as within it.
  return std::abs(noteViewWhole(a.x - b.x)) > note_view::kTouchSlop ||
         std::abs(noteViewWhole(a.y - b.y)) > note_view::kTouchSlop;
}

int32_t noteViewKindOf(const note_stroke& stroke) {
  return !stroke.empty() && stroke.front() && stroke.front()->m_types ? stroke.front()->m_types->m_note_type
                                                                       : note_types::kNone;
}

UIColor noteViewColorOf(const note_type_info& record) {
  return record.m_types && record.m_types->m_note_color ? *record.m_types->m_note_color : UIColor::clearColor();
}

int32_t noteViewWidthOf(const note_type_info& record) { return record.m_types ? record.m_types->m_line_width : 0; }

// A copy of the strokes that later changes on the main thread do not reach: new
// records with tools of their own.
std::vector<note_stroke> noteViewSnapshot(const std::vector<note_stroke>& strokes) {
  std::vector<note_stroke> copy;
  copy.reserve(strokes.size());
  for (const note_stroke& stroke : strokes) {
    note_stroke& out = copy.emplace_back();
    out.reserve(stroke.size());
    for (const auto& record : stroke) {
      if (!record) continue;
      auto clone = std::make_shared<note_type_info>(*record);
      // Copying a record copies only its pointer to the tool; without this line the save queue
      // would share a tool with the live strokes.
      if (record->m_types) clone->m_types = record->m_types->copy();
      out.push_back(std::move(clone));
    }
  }
  return copy;
}

struct NoteViewEvent {
  int32_t kind;
  const char* name;
  const char* detail;
};
// Kinds without a row here, such as select and sticky note, log nothing.
constexpr NoteViewEvent kNoteViewEvents[] = {
    {note_types::kFreeLine, "annoliberalline", "自由线"},
    {note_types::kStraightLine, "annoline", "直线"},
    {note_types::kRectangle, "annohighlight", "高亮区域"},
    {note_types::kHighlightLine, "annobrush", "高亮"},
};

}  // namespace

// Needed instead of the constructor alone: setUpParts asks for the view's shared pointer, which
// does not exist until make_shared has returned. The book and page must be set before the first
// layout, because the strokes are converted then and only once.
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

note_view::~note_view() {
  m_touch_check_.cancel();
  if (action_list_controller_) action_list_controller_->removeObserverForContentViewContrller();
  if (annotationTagPopController_) annotationTagPopController_->removeObserverForContentViewContrller();
}

void note_view::setUpParts() {
  auto self = std::static_pointer_cast<note_view>(sharedView());
  m_note_edit_view_ = std::make_shared<note_edit_view>(bounds());
  m_note_edit_view_->setDelegate(std::static_pointer_cast<note_edit_delegate>(self));
  m_note_edit_view_->setM_screen_mode(m_screen_mode_ != 0);
  const CGSize size = bounds().size;
  m_note_paper_content_view_ = std::make_shared<note_paper_content_view>(
      CGRectMake((size.width - note_paper_content_view::kWidth) / 2, (size.height - note_paper_content_view::kHeight) / 2,
                 note_paper_content_view::kWidth, note_paper_content_view::kHeight));
  m_note_paper_content_view_->setDelegate(std::static_pointer_cast<note_content_delegate>(self));
}

DispatchQueue& note_view::saveQueue() {
  // One queue serves all note views, so saves of different pages run one at a time in the order
  // they were queued.
  static const std::shared_ptr<DispatchQueue> queue = DispatchQueue::serial("page-note-saves");
  return *queue;
}

void note_view::setM_note_page(std::shared_ptr<note_page> page) {
  // The slot is shared with queued saves, which replace the page from the save queue. The mutex
  // guards the pointer, not the contents of the record.
  std::lock_guard lock(pageSlot_->mutex);
  pageSlot_->page = std::move(page);
}

std::shared_ptr<note_page> note_view::m_note_page() const {
  std::lock_guard lock(pageSlot_->mutex);
  return pageSlot_->page;
}

void note_view::set_note_view_screen_mode(int32_t mode) {
  m_screen_mode_ = mode;
  if (m_note_edit_view_) m_note_edit_view_->setM_screen_mode(mode != 0);
}

bool note_view::isPad() const { return DeviceProfile::current().isPad(); }

int32_t note_view::currentKind() const { return m_note_type_ ? m_note_type_->m_note_type : note_types::kNone; }

int32_t note_view::screenModeForAnnotationContent() {
  auto host = delegate();
  return host ? host->screenModeForAnnotationContent() : 0;
}

// ---------------------------------------------------------------- layout and scale

void note_view::layoutSubviews() {
  if (m_note_edit_view_) m_note_edit_view_->setFrame(bounds());
  if (loaded_) return;
  // Set before the conversion, so that a layout pass started while the tags are being shown does
  // not load a second time.
  loaded_ = true;
  note_xml_controller converter;
  converter.setM_book_info(m_book_info_);
  if (auto strokes = converter.transfer_pageinfo_to_memshapes(m_note_page())) {
    m_touch_action_array_ = std::move(*strokes);
    showLocalAnnotationTag(m_touch_action_array_);
  }
}

void note_view::didMoveToWindow() {
  UIView::didMoveToWindow();
  // Past this line the view has left its window, so the long-press check and open popovers are
  // ended.
  if (window()) return;
  stopTouchTimer();
  for (const auto& popover : {action_list_controller_, annotationTagPopController_})
    if (popover && popover->isPopoverVisible()) popover->dismissPopover();
}

CGSize note_view::get_zoom_type() {
  const CGSize size = bounds().size;
  // The returns that come before a scale is worked out leave both at 1, so view and base
  // coordinates are then the same.
  zoom_in_ = zoom_out_ = 1;
  baseSize_ = size;
  if (size.width <= 0 || size.height <= 0) return baseSize_;
  if (isPad()) {
    if (m_screen_mode_ == 1) return baseSize_;
    zoom_in_ = static_cast<float>(size.height / kTabletBaseHeight);
    zoom_out_ = static_cast<float>(kTabletBaseHeight / size.height);
    // The height is fixed and the width follows the view's proportions, so one scale serves both
    // axes.
    baseSize_ = CGSizeMake(size.width * kTabletBaseHeight / size.height, kTabletBaseHeight);
    return baseSize_;
  }
  auto host = delegate();
  if (!host || host->screenModeForAnnotationContent() == 0) return baseSize_;
  const CGSize base = host->baseSizeForAnnotationContent();
  if (base.width <= 0 || base.height <= 0) return baseSize_;
  // baseDisplayMode 0 keeps the base width, 1 the base height.
  const bool keepWidth = size.width / size.height >= base.width / base.height;
  // Both cases keep the view's proportions. A 640 × 480 view on a 320 × 480 base has the wider
  // ratio, 1.33 against 0.67, so it keeps the width 320, gets the height 240, and the scales are
  // 480 / 240 = 2 in and 0.5 out.
  baseSize_ = keepWidth ? CGSizeMake(base.width, base.width * size.height / size.width)
                        : CGSizeMake(base.height * size.width / size.height, base.height);
  zoom_in_ = static_cast<float>(size.height / baseSize_.height);
  zoom_out_ = static_cast<float>(baseSize_.height / size.height);
  return baseSize_;
}

// Uses the scale of the last get_zoom_type call, so that must come first; with zoom_out_ at 0.5, a
// finger at (100, 60) is stored as (50, 30).
CGPoint note_view::toBase(CGPoint p) const { return CGPointMake(p.x * zoom_out_, p.y * zoom_out_); }

// Each record gets its own copy of the tool, so a tool changed later does not alter strokes
// already made. The new-shape mark is what lets can_undo accept the stroke.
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
  // Asked first, even when notes are not enabled; a true answer ends the handling here and no
  // stroke begins.
  if (annotationTapAction(touches)) return;
  if (!m_bNote_enabled()) {
    UIView::touchesBegan(touches, event);
    return;
  }
  // The first layout may replace the whole stroke array, so it has to run before a new stroke is
  // added, or that stroke would be lost.
  if (!loaded_) layoutIfNeeded();
  get_zoom_type();
  m_edit_mode_.store(false);
  m_touch_move_.store(true);
  m_start_touch_point_ = m_current_touch_point_ = touches.front()->locationInView(this);
  m_start_with_rotation_ = m_screen_mode_;
  const int32_t kind = currentKind();
  if (kind == note_types::kSelect) {
    m_edit_index_ = find_shape_in_view();
    return;
  }
  // A sticky note needs no stroke. The drawing kinds begin with one record, and since draw_shapes
  // wants two, nothing shows before the first accepted move.
  if (kind != note_types::kNotePaper) {
    note_stroke stroke;
    stroke.reserve(4);
    stroke.push_back(makeRecord(toBase(m_start_touch_point_)));
    m_touch_action_array_.push_back(std::move(stroke));
  }
  m_touch_start_time_.store(Clock::nowSeconds());
  startTouchTimer(false);
}

// Gives the point that a move adds to the last stroke, or nothing when it adds none. `p` must
// already be in base coordinates, like the stored points it is compared with.
std::optional<CGPoint> note_view::movePoint(CGPoint p, int32_t kind) const {
  if (m_touch_action_array_.empty() || m_touch_action_array_.back().empty()) return std::nullopt;
  const note_stroke& stroke = m_touch_action_array_.back();
  const CGPoint start = stroke.front()->m_point;
  switch (kind) {
    case note_types::kFreeLine:
      // Drops points too close to the last stored one, which keeps a slow free line from filling
      // with nearly equal records.
      if (!noteViewBeyondSlop(p, stroke.back()->m_point)) return std::nullopt;
      return p;
    case note_types::kStraightLine: {
      const int64_t h = std::abs(noteViewWhole(p.x - start.x)), v = std::abs(noteViewWhole(p.y - start.y));
      // Snaps to the axis with the longer travel: from (10, 10), a finger at (60, 25) gives 50
      // against 15 and the point (60, 10). Equal distances give a vertical line.
      return h > v ? CGPointMake(p.x, start.y) : CGPointMake(start.x, p.y);
    }
    case note_types::kHighlightLine:
    case note_types::kRectangle:
      return p;
    default:
      return std::nullopt;
  }
}

// Marks only the area around this move for redrawing. It must run before the new point is pushed,
// since it takes stroke.back() as the previous point. Stored points are scaled up here; `finger`
// is already in view coordinates.
void note_view::redrawBoxForMove(const note_stroke& stroke, CGPoint finger, int32_t kind) {
  const CGPoint prev = stroke.back()->m_point;
  m_prev_touch_point_ = prev;
  std::vector<CGPoint> points{CGPointMake(prev.x * zoom_in_, prev.y * zoom_in_), finger};
  // A free line grows at its end, so its last two stored points are enough; the other shapes span
  // from their start, so that point joins the box.
  if (kind == note_types::kFreeLine) {
    if (stroke.size() >= 2) {
      const CGPoint before = stroke[stroke.size() - 2]->m_point;
      points.push_back(CGPointMake(before.x * zoom_in_, before.y * zoom_in_));
    }
  } else {
    points.push_back(m_start_touch_point_);
  }
  CGFloat minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
  for (const CGPoint& p : points) {
    minX = std::min(minX, p.x);
    minY = std::min(minY, p.y);
    maxX = std::max(maxX, p.x);
    maxY = std::max(maxY, p.y);
  }
  // The margin on all sides leaves room for the line's width and for the fraction cut off the box
  // size.
  setNeedsDisplayInRect(CGRectMake(minX - kRedrawMargin, minY - kRedrawMargin,
                                   static_cast<CGFloat>(noteViewWhole(maxX - minX)) + 2 * kRedrawMargin,
                                   static_cast<CGFloat>(noteViewWhole(maxY - minY)) + 2 * kRedrawMargin));
}

void note_view::touchesMoved(const UITouchSet& touches, UIEvent* event) {
  if (touches.empty()) return;
  if (annotationMoveAction(touches)) return;
  if (!m_bNote_enabled()) {
    UIView::touchesMoved(touches, event);
    return;
  }
  if (!m_touch_move_.load() || quitNoteContent_) return;
  const CGPoint finger = touches.front()->locationInView(this);
  const CGPoint previous = m_current_touch_point_;
  m_current_touch_point_ = finger;
  get_zoom_type();
  const int32_t kind = currentKind();
  if (kind == note_types::kSelect) {
    moveSelectedStroke(previous, finger);
    return;
  }
  // Stays set when the finger comes back, so a drag with the sticky-note tool places no note on
  // release.
  if (noteViewBeyondSlop(finger, m_start_touch_point_)) m_edit_mode_.store(true);
  if (kind == note_types::kNotePaper) return;
  const std::optional<CGPoint> point = movePoint(toBase(finger), kind);
  if (!point) return;
  // movePoint gives a point only when there is a last stroke with a record in it, so back() is
  // valid here.
  note_stroke& stroke = m_touch_action_array_.back();
  redrawBoxForMove(stroke, finger, kind);
  // Straight lines, highlights and rectangles collect their moves too; drawing uses only the first
  // and last record, and exchange_action_sequence drops the rest at the end.
  stroke.push_back(makeRecord(*point));
}

void note_view::touchesEnded(const UITouchSet& touches, UIEvent* event) {
  // Done before any return, so that no path leaves the long-press check running after the finger
  // is lifted.
  stopTouchTimer();
  if (touches.empty()) return;
  if (quitNoteContent_) return;
  if (annotationEndTapAction(touches)) return;
  if (!m_bNote_enabled()) {
    UIView::touchesEnded(touches, event);
    return;
  }
  const int32_t kind = currentKind();
  if (kind == note_types::kSelect) {
    save_notes();
    return;
  }
  get_zoom_type();
  const CGPoint finger = touches.front()->locationInView(this);
  if (kind == note_types::kNotePaper) {
    if (!m_edit_mode_.load()) newAnnotationTag(toBase(finger));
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
  // The end point depends on the kind: a straight line snaps as during the drag, a highlight takes
  // the start's y, so that (10, 20) to (90, 26) ends at (90, 20), and the other two end at the
  // finger.
  if (kind == note_types::kStraightLine) last = movePoint(p, kind);
  else if (kind == note_types::kHighlightLine) last = CGPointMake(p.x, start.y);
  else if (kind == note_types::kFreeLine || kind == note_types::kRectangle) last = p;
  if (last) stroke.push_back(makeRecord(*last));
  // Has to come before save_notes, which copies the strokes at once; otherwise the saved shape
  // would still hold its intermediate points.
  exchange_action_sequence();
  logEventInNoteViewWithKind(kind);
  save_notes();
  setNeedsDisplay();
}

void note_view::touchesCancelled(const UITouchSet& touches, UIEvent* event) {
  stopTouchTimer();
  iconTouched_.store(false);
  m_current_icon_view_ = nullptr;
  UIView::touchesCancelled(touches, event);
}

// Reduces the last stroke to its two defining points and puts them in a fixed order. Free lines
// are left alone, as their shape needs the points in between.
void note_view::exchange_action_sequence() {
  if (m_touch_action_array_.empty()) return;
  note_stroke& stroke = m_touch_action_array_.back();
  if (stroke.size() < 2) return;
  const int32_t kind = noteViewKindOf(stroke);
  if (kind != note_types::kStraightLine && kind != note_types::kHighlightLine && kind != note_types::kRectangle) return;
  stroke = note_stroke{stroke.front(), stroke.back()};
  note_type_info& a = *stroke.front();
  note_type_info& b = *stroke.back();
  if (kind == note_types::kRectangle) {
    if (a.m_point.x == b.m_point.x || a.m_point.y == b.m_point.y) return;
    // Whichever way the finger went, the corners become top left and bottom right: (80, 10) and
    // (20, 60) turn into (20, 10) and (80, 60).
    const CGPoint topLeft = CGPointMake(std::min(a.m_point.x, b.m_point.x), std::min(a.m_point.y, b.m_point.y));
    const CGPoint bottomRight = CGPointMake(std::max(a.m_point.x, b.m_point.x), std::max(a.m_point.y, b.m_point.y));
    a.setM_point(topLeft);
    b.setM_point(bottomRight);
    return;
  }
  // Straight lines and highlights run from left to right. The records are swapped whole, each with
  // its tool; with equal x they keep their order.
  if (a.m_point.x > b.m_point.x) std::swap(stroke.front(), stroke.back());
}

void note_view::logEventInNoteViewWithKind(int32_t kind) const {
  for (const auto& event : kNoteViewEvents) {
    if (event.kind == kind) VAVirOdezEd().logEventWithAppid("", event.name, event.detail);
  }
}

// ---------------------------------------------------------------- drawing

void note_view::drawRect(CGRect rect) {
  // The rectangle is recorded but does not select strokes: draw_shapes goes through the whole
  // array.
  lastDrawnRect_ = rect;
  if (m_touch_action_array_.empty()) return;
  if (CGContext* context = UIGraphicsGetCurrentContext()) draw_shapes(*context);
}

void note_view::draw_shapes(CGContext& c) {
  get_zoom_type();
  auto scaled = [this](const note_type_info& r) { return CGPointMake(r.m_point.x * zoom_in_, r.m_point.y * zoom_in_); };
  for (const note_stroke& stroke : m_touch_action_array_) {
    if (stroke.size() < 2 || !stroke.front() || !stroke.back() || stroke.front()->m_edit) continue;
    const note_type_info& last = *stroke.back();
    const CGPoint a = scaled(*stroke.front()), b = scaled(last);
    // Colour and width come from the last record, while the kind comes from the first.
    const UIColor color = noteViewColorOf(last);
    // Saved and restored around each stroke, so that the width, colour and line cap of one do not
    // carry over to the next.
    c.saveGState();
    c.beginPath();
    switch (noteViewKindOf(stroke)) {
      case note_types::kStraightLine:
        // The scaled width is cut to a whole number: 3 at a zoom of 1.5 gives 4.5 and is drawn as
        // 4.
        c.setLineWidth(static_cast<int>(static_cast<float>(noteViewWidthOf(last)) * zoom_in_));
        c.setStrokeColor(color);
        c.setFillColor(UIColor::clearColor());
        c.setLineCap(kCGLineCapRound);
        c.moveToPoint(a.x, a.y);
        c.addLineToPoint(b.x, b.y);
        c.drawPath(kCGPathFillStroke);
        break;
      case note_types::kFreeLine: {
        std::vector<CGPoint> points;
        points.reserve(stroke.size());
        for (const auto& record : stroke)
          if (record) points.push_back(scaled(*record));
        c.setLineWidth(static_cast<int>(static_cast<float>(noteViewWidthOf(last)) * zoom_in_));
        c.setStrokeColor(color);
        c.setFillColor(UIColor::clearColor());
        c.setLineCap(kCGLineCapRound);
        c.setLineJoin(kCGLineJoinRound);
        NoteShapePaths::addFreeLine(c, points, false);
        c.drawPath(kCGPathFillStroke);
        break;
      }
      case note_types::kRectangle:
        c.setLineWidth(0);
        c.setStrokeColor(color);
        c.setFillColor(color);
        c.moveToPoint(a.x, a.y);
        c.addLineToPoint(a.x, b.y);
        c.addLineToPoint(b.x, b.y);
        c.addLineToPoint(b.x, a.y);
        c.closePath();
        c.drawPath(kCGPathFillStroke);
        break;
      case note_types::kHighlightLine:
        c.setFillColor(color);
        NoteShapePaths::addBand(c, a, b, NoteShapePaths::bandHeight(noteViewWidthOf(last), zoom_in_), false);
        c.fillPath();
        break;
      default:
        break;
    }
    c.restoreGState();
  }
}

// ---------------------------------------------------------------- saves and undo

void note_view::save_notes() {
  // What the job needs is gathered here, on the calling thread. The block does not refer to the
  // view, which may have changed or gone by the time it runs.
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
      std::lock_guard lock(slot->mutex);
      // The slot gets the new record before the host is told, and also when the host no longer
      // exists.
      slot->page = record;
    }
    auto delegate = host.lock();
    if (!delegate) return;
    // Both calls reach the host on the save queue, not on the main thread.
    delegate->note_undobutton_state_changed(undoable);
    delegate->note_page_change(page, record);
    // Hosts are screens: they go on the main thread.
    DispatchQueue::main().async([kept = std::move(delegate)] {});
  });
}

bool note_view::can_undo() const {
  // Only the last stroke counts, judged by the mark on its first record; an unmarked last stroke
  // stops undo even if earlier ones carry the mark.
  return !m_touch_action_array_.empty() && !m_touch_action_array_.back().empty() &&
         m_touch_action_array_.back().front() && m_touch_action_array_.back().front()->m_new_shape;
}

bool note_view::undo() {
  if (!can_undo()) return false;
  // Takes away a whole stroke, not just its last point.
  m_touch_action_array_.pop_back();
  save_new_note();
  setNeedsDisplay();
  return true;
}

void note_view::clearAllNote() {
  m_touch_action_array_.clear();
  // The icons are detached one by one, because emptying the array alone would leave them in the
  // view.
  for (const auto& icon : m_icon_view_array_) icon->removeFromSuperview();
  m_icon_view_array_.clear();
  setM_note_page(nullptr);
  m_note_paper_content_view_->removeFromSuperview();
  setNeedsDisplay();
}

void note_view::rotate_note_view() {
  // With the action popover open, the turn only closes it and redraws the action; the width below
  // is then not updated.
  if (action_list_controller_ && action_list_controller_->isPopoverVisible()) {
    action_list_controller_->dismissPopoverAnimated(true);
    redraw_action();
    return;
  }
  // In mode 0 the present height is kept as the landscape width: a 320 × 480 view gives 480.
  if (m_screen_mode_ == 0) contentWidthLandscape_ = bounds().size.height;
  setNeedsDisplay();
  m_note_edit_view_->setNeedsDisplay();
}
