// The sticky notes of the note layer: icons, the editor, the long-press popover and
// dragging icons.
#include "app/pagenotes/base_note_object.h"
#include "app/pagenotes/note_paper_icon_view.h"
#include "app/pagenotes/note_types.h"
#include "app/pagenotes/note_view.h"
#include "platform/core/Clock.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/UITouch.h"
#include "platform/ui/UIWindow.h"

namespace {
// Sticky text can sit in a note_notepaper or in a note_type_info record, so the dynamic type
// decides which m_text is read. Any other kind of note object gives an empty string.
std::string noteViewStickyText(const base_note_object& note) {
  if (const auto* paper = dynamic_cast<const note_notepaper*>(&note)) return paper->m_text;
  if (const auto* record = dynamic_cast<const note_type_info*>(&note)) return record->m_text;
  return "";
}
}  // namespace

// Makes icons in stroke order, because an icon's id is later matched to a sticky stroke by
// counting. Only the first record of a stroke is looked at; empty strokes and null records are
// passed over. The new icons join those already in the array, and m_touch_action_array_ is left as
// it is.
void note_view::showLocalAnnotationTag(const std::vector<note_stroke>& strokes) {
  for (const note_stroke& stroke : strokes) {
    if (!stroke.empty() && stroke.front() && stroke.front()->m_note_shape_id == base_note_object::kNotePaper)
      new_note_paper_icon(stroke.front());
  }
}

// The icon gets its own copy of the text, shape id, place and size, so a later edit of the passed
// note does not show on the icon until modify_note_paper_icon hands it over. A null note still
// gives an icon, with the placeholder title and the default start point.
void note_view::new_note_paper_icon(const std::shared_ptr<base_note_object>& note) {
  get_zoom_type();
  auto icon = note_paper_icon_view::initWithCustomFrame();
  auto copy = std::make_shared<note_notepaper>();
  if (note) {
    copy->m_text = noteViewStickyText(*note);
    copy->m_note_shape_id = note->m_note_shape_id;
    copy->m_start_point = note->m_start_point;
    copy->m_shape_size = note->m_shape_size;
  } else {
    copy->m_text = note_paper_icon_view::kNoTextTitle;
  }
  icon->setM_note_paper(copy);
  icon->chage_note_icon_title();
  // Notes keep unzoomed points while icons sit in view points: with zoom_in_ at 2, a note starting
  // at (50, 80) has its icon centred on (100, 160).
  icon->setCenter(CGPointMake(copy->m_start_point.x * zoom_in_, copy->m_start_point.y * zoom_in_));
  // Ids are positions counted from 1, so the id has to be taken before the push: with two icons
  // present the new one gets 3 and lands at index 2.
  icon->setM_icon_id(static_cast<int32_t>(m_icon_view_array_.size()) + 1);
  addSubview(icon);
  m_icon_view_array_.push_back(std::move(icon));
}

// Builds the stroke record that stands for a sticky note. The tool's width and colour come from
// the view's current m_note_type_, or stay at their defaults without one, while the record's own
// colour and pen width come from the note. The start point goes into both m_point and
// m_start_point, which a drag later updates together.
std::shared_ptr<note_type_info> note_view::stickyRecord(const note_notepaper& note, int32_t kind) const {
  auto record = std::make_shared<note_type_info>();
  auto tool = std::make_shared<note_types>();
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

// Appends the note as a stroke with a single record and saves. Adding at the end matches the icon
// added at the end of its array, so the nth sticky stroke stays the partner of icon n. A null note
// changes nothing.
void note_view::add_note_paper(const std::shared_ptr<note_notepaper>& note) {
  if (!note) return;
  loaded_ = true;
  m_touch_action_array_.push_back(note_stroke{stickyRecord(*note, note_types::kNotePaper)});
  save_new_note();
}

void note_view::new_notepaper(const std::shared_ptr<note_notepaper>& note) {
  new_note_paper_icon(note);
  add_note_paper(note);
}

void note_view::newAnnotationTag(CGPoint basePoint) {
  auto note = std::make_shared<note_notepaper>();
  note->m_note_shape_id = base_note_object::kNotePaper;
  note->m_start_point = basePoint;
  // The editor must get its id before the icon is added: with two icons both compute 3, whereas
  // after the push the editor would get 4 and its changes would miss the new note.
  m_note_paper_content_view_->setM_icon_id(static_cast<int32_t>(m_icon_view_array_.size()) + 1);
  m_note_paper_content_view_->setM_note_paper(note);
  new_note_paper_icon(note);
  add_note_paper(note);
  note_paper_content_show(true, "");
}

// No flag is kept for the open editor; its superview is the state, so taking it out of the view
// anywhere counts as closing it.
bool note_view::annotationTagShow() const { return m_note_paper_content_view_->superview() == this; }

void note_view::note_paper_content_show(bool show, const std::string& text) {
  if (!show) {
    m_note_paper_content_view_->removeFromSuperview();
    return;
  }
  const CGSize size = bounds().size;
  m_note_paper_content_view_->setFrame(CGRectMake((size.width - note_paper_content_view::kWidth) / 2,
                                                  (size.height - note_paper_content_view::kHeight) / 2,
                                                  note_paper_content_view::kWidth, note_paper_content_view::kHeight));
  addSubview(m_note_paper_content_view_);
  m_note_paper_content_view_->set_text(text);
  m_note_paper_content_view_->edit_mode_swich(true);
}

void note_view::disappear_notepaper_content_view() {
  if (annotationTagShow()) m_note_paper_content_view_->close();
}

// The icon and the stroke are found separately by the same id, one by position and the other by
// counting, so both calls need the id as it was before a deletion renumbers the icons.
void note_view::modify_exists_note(int32_t iconId, const std::shared_ptr<note_notepaper>& note, int32_t action) {
  // The note may be the icon's own, which a deletion lets go of.
  const auto kept = note;
  modify_note_paper_icon(iconId, kept, action);
  modify_note_paper(iconId, kept, action);
}

void note_view::modify_note_paper_icon(int32_t iconId, const std::shared_ptr<note_notepaper>& note, int32_t action) {
  if (iconId < 1 || iconId > static_cast<int32_t>(m_icon_view_array_.size())) return;
  // This copy of the pointer keeps the icon alive after the erase, so it can still be compared
  // with m_current_icon_view_ below.
  const auto icon = m_icon_view_array_[static_cast<size_t>(iconId - 1)];
  if (action == kChangeNote) {
    icon->setM_note_paper(note);
    icon->chage_note_icon_title();
  } else if (action == kDeleteNote) {
    icon->removeFromSuperview();
    m_icon_view_array_.erase(m_icon_view_array_.begin() + (iconId - 1));
    m_note_paper_content_view_->removeFromSuperview();
    // Closes the gap in the ids: when icon 2 of three goes, the former icon 3 is at index 1 and
    // becomes 2, just as its stroke becomes the second sticky one.
    for (size_t i = 0; i < m_icon_view_array_.size(); ++i)
      m_icon_view_array_[i]->setM_icon_id(static_cast<int32_t>(i) + 1);
    if (m_current_icon_view_ == icon) m_current_icon_view_ = nullptr;
  }
}

// Turns an icon id into an index in m_touch_action_array_ by counting sticky strokes. With pen,
// sticky, pen, sticky, id 2 gives index 3. Strokes without a first record or tool are not counted,
// and an id beyond the last sticky stroke gives -1.
int32_t note_view::stickyStrokeIndex(int32_t iconId) const {
  int32_t seen = 0;
  for (size_t i = 0; i < m_touch_action_array_.size(); ++i) {
    const note_stroke& stroke = m_touch_action_array_[i];
    if (stroke.empty() || !stroke.front() || !stroke.front()->m_types) continue;
    if (stroke.front()->m_types->m_note_type == note_types::kNotePaper && ++seen == iconId) return static_cast<int32_t>(i);
  }
  return -1;
}

// Finds the iconId-th stroke whose tool kind equals the note's shape id, then erases it or
// replaces its first record with a fresh one. A change without a note, or an unknown action,
// returns without saving. The loop ends right after the erase, as the iterator is no longer valid
// then.
void note_view::modify_note_paper(int32_t iconId, const std::shared_ptr<note_notepaper>& note, int32_t action) {
  const int32_t shapeId = note ? note->m_note_shape_id : base_note_object::kNotePaper;
  int32_t seen = 0;
  for (auto it = m_touch_action_array_.begin(); it != m_touch_action_array_.end(); ++it) {
    if (it->empty() || !it->front() || !it->front()->m_types || it->front()->m_types->m_note_type != shapeId) continue;
    if (++seen != iconId) continue;
    if (action == kDeleteNote) {
      m_touch_action_array_.erase(it);
    } else if (action == kChangeNote && note) {
      it->front() = stickyRecord(*note, shapeId);
    } else {
      return;
    }
    save_new_note();
    return;
  }
}

// ---------------------------------------------------------------- touches on icons

bool note_view::annotationTapAction(const UITouchSet& touches) {
  quitNoteContent_ = false;
  // A touch while the editor is open only closes it and is used up, so it cannot also pick up an
  // icon.
  if (annotationTagShow()) {
    disappear_notepaper_content_view();
    quitNoteContent_ = true;
    return true;
  }
  m_edit_note_paper_.store(false);
  m_current_icon_view_ = nullptr;
  const CGPoint p = touches.front()->locationInView(this);
  // Searched from the newest icon back, since later subviews lie on top: where two icons overlap,
  // the upper one is taken.
  for (auto it = m_icon_view_array_.rbegin(); it != m_icon_view_array_.rend(); ++it) {
    if (CGRectContainsPoint((*it)->frame(), p)) {
      m_current_icon_view_ = *it;
      break;
    }
  }
  if (!m_current_icon_view_) return false;
  auto icon = m_current_icon_view_;
  icon->setM_if_moved(false);
  iconMoved_.store(false);
  UIView::animateWithDuration(
      kIconGrowDuration, [icon] { icon->setTransform(CGAffineTransformMakeScale(kIconGrowth, kIconGrowth)); },
      [icon](bool) {
        UIView::animateWithDuration(kIconGrowDuration, [icon] { icon->setTransform(CGAffineTransformIdentity); });
      });
  // The start time and the cleared move flag must be in place before iconTouched_ is set and the
  // timer starts. With an old start time the first check could already count as a long press.
  m_touch_start_time_.store(Clock::nowSeconds());
  iconTouched_.store(true);
  startTouchTimer(true);
  return true;
}

// On the timer's thread: it only decides; the popover opens on the main thread.
void note_view::anntationTagCheckTouchTime() {
  // The finger has been lifted, so there is nothing left to time and the thread's run loop can
  // end.
  if (!iconTouched_.load()) {
    RunLoop::current().stop();
    return;
  }
  const bool waiting = !iconMoved_.load() && m_bNote_enabled();
  // Too early to decide: returning without stopping the loop leaves the next tick to check again.
  if (waiting && Clock::nowSeconds() - m_touch_start_time_.load() < kLongPressDelay) return;
  if (!waiting) {
    RunLoop::current().stop();
    return;
  }
  // Set before the popover is requested, so that moves and the lift arriving from now on neither
  // drag the icon nor open the editor.
  m_edit_note_paper_.store(true);
  LongPressCheck::endWith(std::static_pointer_cast<note_view>(sharedView()),
                          [](note_view& self) { self.createAnnotationTagPopover(); });
}

void note_view::createAnnotationTagPopover() {
  // Runs later than the timer's decision, and the icon may have been deleted or let go of in
  // between.
  if (!m_current_icon_view_) return;
  if (annotationTagPopController_) annotationTagPopController_->removeObserverForContentViewContrller();
  auto self = std::static_pointer_cast<note_view>(sharedView());
  tagActionController_ = std::make_shared<NoteEditActionViewController>();
  tagActionController_->setDelegate(std::static_pointer_cast<NoteEditActionViewControllerDelegate>(self));
  // The note is set but no stroke is, which makes editType() choose the sticky note layout. It has
  // to be there before view() is asked for its size, as building the view reads the text.
  tagActionController_->setM_note_paper(m_current_icon_view_->m_note_paper());
  annotationTagPopController_ = PopoverController::create(tagActionController_);
  annotationTagPopController_->setNoBorder(true);
  annotationTagPopController_->setTint(1);
  annotationTagPopController_->setPopoverContentSize(tagActionController_->view()->bounds().size);
  annotationTagPopController_->presentPopoverFromRect(m_current_icon_view_->frame(), sharedView(),
                                                      PopoverArrowDirectionAny, true);
}

// Keeps a dragged icon off the top and bottom edges of the view and, when the view is in a window,
// clear of the window's bottom too. The height is cut to whole points, so 480.5 counts as 480; a
// point exactly on a view margin is refused.
bool note_view::canMovedDown(CGPoint p) const {
  if (p.y <= kIconDragTop || p.y >= static_cast<int64_t>(bounds().size.height) - kIconDragBottom) return false;
  UIWindow* window = this->window();
  if (!window) return true;
  const CGPoint inWindow = convertPointToView(p, nullptr);
  return inWindow.y + kIconDragBottom < window->bounds().size.height - kIconDragWindowBottom;
}

// Once the long press has fired, moves are used up without dragging. A refused point leaves the
// icon at its last allowed place, and if no point was allowed the touch still counts as a tap.
bool note_view::annotationMoveAction(const UITouchSet& touches) {
  if (!m_current_icon_view_ || !iconTouched_.load() || !m_bNote_enabled()) return false;
  if (m_edit_note_paper_.load()) return true;
  const CGPoint p = touches.front()->locationInView(this);
  if (canMovedDown(p)) {
    m_current_icon_view_->setCenter(p);
    m_current_icon_view_->setM_if_moved(true);
    iconMoved_.store(true);
  }
  return true;
}

bool note_view::annotationEndTapAction(const UITouchSet&) {
  if (!m_current_icon_view_ || !iconTouched_.load()) return false;
  iconTouched_.store(false);
  auto icon = m_current_icon_view_;
  UIView::animateWithDuration(kIconGrowDuration, [icon] { icon->setTransform(CGAffineTransformIdentity); });
  if (m_edit_note_paper_.load()) return true;
  const auto& note = icon->m_note_paper();
  // An icon that never moved was tapped: the editor opens with its id and note, so that an edit
  // can find the same icon and stroke again.
  if (!icon->m_if_moved()) {
    m_note_paper_content_view_->setM_icon_id(icon->m_icon_id());
    m_note_paper_content_view_->setM_note_paper(note);
    note_paper_content_show(true, note ? note->m_text : "");
    return true;
  }
  get_zoom_type();
  // Back from view points to the note's own: with zoom_out_ at 0.5, a centre of (100, 160) is
  // stored as (50, 80).
  const CGPoint start = CGPointMake(icon->center().x * zoom_out_, icon->center().y * zoom_out_);
  if (note) note->m_start_point = start;
  // The icon's note and the stroke's record are separate objects, so the new place is written to
  // both before saving.
  const int32_t at = stickyStrokeIndex(icon->m_icon_id());
  if (at >= 0) {
    note_type_info& record = *m_touch_action_array_[static_cast<size_t>(at)].front();
    record.setM_point(start);
    record.m_start_point = start;
  }
  save_new_note();
  return true;
}
