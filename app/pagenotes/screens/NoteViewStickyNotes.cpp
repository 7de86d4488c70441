/*
 * Keeps the icons of a layer's sticky notes in step with the strokes the layer owns. A touch runs
 * from annotationTapAction, which picks the icon, through annotationMoveAction to
 * annotationEndTapAction, which opens the editor after a tap or reports the new start point after
 * a drag. Meanwhile a repeating check on its own thread watches for a long press and hands over to
 * the edit popover; the atomic flags are what the two threads share. Icons hold copies of the
 * notes, so a change reaches the strokes through the host's callbacks, addressed by icon id.
 */
#include "app/pagenotes/screens/NoteViewStickyNotes.h"

#include "app/pagenotes/screens/NoteEditActionViewController.h"
#include "app/pagenotes/screens/base_note_object.h"
#include "app/pagenotes/screens/note_paper_icon_view.h"
#include "app/pagenotes/screens/note_types.h"
#include "app/widgets/PopoverController.h"
#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/UIWindow.h"

namespace {
std::string noteViewStickyText(const base_note_object& note) {
  // The base class has no text, so the concrete type decides; a note of neither type gives an
  // empty text.
  if (const auto* paper = dynamic_cast<const note_notepaper*>(&note)) return paper->m_text;
  if (const auto* record = dynamic_cast<const note_type_info*>(&note)) return record->m_text;
  return "";
}
}  // namespace

std::shared_ptr<NoteViewStickyNotes> NoteViewStickyNotes::make(Host host) {
  std::shared_ptr<NoteViewStickyNotes> notes(new NoteViewStickyNotes(std::move(host)));
  const auto view = notes->host_.view.lock();
  const CGSize size = view ? view->bounds().size : CGSizeZero;
  notes->editor_ = std::make_shared<note_paper_content_view>(
      CGRectMake((size.width - note_paper_content_view::kWidth) / 2, (size.height - note_paper_content_view::kHeight) / 2,
                 note_paper_content_view::kWidth, note_paper_content_view::kHeight));
  // Needs a shared pointer to this object, which does not exist while the constructor runs, so
  // this step cannot move there.
  notes->editor_->setDelegate(std::static_pointer_cast<note_content_delegate>(notes));
  return notes;
}

NoteViewStickyNotes::~NoteViewStickyNotes() {
  longPress_.cancel();
  if (popover_) popover_->removeObserverForContentViewContrller();
}

// ---------------------------------------------------------------- icons and editor

void NoteViewStickyNotes::showLocalAnnotationTag(const std::vector<note_stroke>& strokes) {
  for (const note_stroke& stroke : strokes) {
    // The first object speaks for its stroke; empty strokes and null first objects get no icon,
    // and neither do other shape kinds.
    if (!stroke.empty() && stroke.front() && stroke.front()->m_note_shape_id == base_note_object::kNotePaper)
      new_note_paper_icon(stroke.front());
  }
}

void NoteViewStickyNotes::new_note_paper_icon(const std::shared_ptr<base_note_object>& note) {
  const float zoomIn = host_.zoom().first;
  auto icon = note_paper_icon_view::initWithCustomFrame();
  // The icon gets a note of its own with just these four fields. Changing it leaves the layer's
  // stroke as it was until the host is told.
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
  // Base units to view points: a start point at (100, 40) with a zoom of 1.5 puts the centre at
  // (150, 60).
  icon->setCenter(CGPointMake(copy->m_start_point.x * zoomIn, copy->m_start_point.y * zoomIn));
  // Read before the push_back below: with two icons present the new one gets id 3 and lands at
  // index 2.
  icon->setM_icon_id(static_cast<int32_t>(icons_.size()) + 1);
  if (auto view = host_.view.lock()) view->addSubview(icon);
  icons_.push_back(std::move(icon));
}

void NoteViewStickyNotes::new_notepaper(const std::shared_ptr<note_notepaper>& note) {
  new_note_paper_icon(note);
  host_.addNote(note);
}

void NoteViewStickyNotes::newAnnotationTag(CGPoint basePoint) {
  auto note = std::make_shared<note_notepaper>();
  note->m_note_shape_id = base_note_object::kNotePaper;
  note->m_start_point = basePoint;
  // Must come before new_note_paper_icon, which lengthens icons_. Taken here, the id equals the
  // one the new icon is about to get; taken later it would be one too high.
  editor_->setM_icon_id(static_cast<int32_t>(icons_.size()) + 1);
  editor_->setM_note_paper(note);
  new_note_paper_icon(note);
  host_.addNote(note);
  note_paper_content_show(true, "");
}

bool NoteViewStickyNotes::annotationTagShow() const {
  const auto view = host_.view.lock();
  // The editor counts as open exactly while it is a subview of the layer; no separate flag is
  // kept.
  return view && editor_->superview() == view.get();
}

void NoteViewStickyNotes::note_paper_content_show(bool show, const std::string& text) {
  const auto view = host_.view.lock();
  if (!show || !view) {
    editor_->removeFromSuperview();
    return;
  }
  const CGSize size = view->bounds().size;
  // Centred again at each showing, because the layer's bounds may have changed since make() placed
  // the editor.
  editor_->setFrame(CGRectMake((size.width - note_paper_content_view::kWidth) / 2,
                               (size.height - note_paper_content_view::kHeight) / 2, note_paper_content_view::kWidth,
                               note_paper_content_view::kHeight));
  view->addSubview(editor_);
  editor_->set_text(text);
  editor_->edit_mode_swich(true);
}

void NoteViewStickyNotes::disappear_notepaper_content_view() {
  if (annotationTagShow()) editor_->close();
}

void NoteViewStickyNotes::modify_exists_note(int32_t iconId, const std::shared_ptr<note_notepaper>& note,
                                             int32_t action) {
  // The note may be the icon's own, which a deletion lets go of.
  const auto kept = note;
  modify_note_paper_icon(iconId, kept, action);
  // The host gets the id as it was before the icons were renumbered, which matches its strokes as
  // long as they still contain the deleted note.
  host_.modifyNote(iconId, kept, action);
}

void NoteViewStickyNotes::modify_note_paper_icon(int32_t iconId, const std::shared_ptr<note_notepaper>& note,
                                                 int32_t action) {
  // Ids outside 1 to the number of icons are ignored, so an outdated id changes nothing here.
  if (iconId < 1 || iconId > static_cast<int32_t>(icons_.size())) return;
  // A shared pointer of its own, not a reference into icons_: it is still compared with
  // currentIcon_ after the erase.
  const auto icon = icons_[static_cast<size_t>(iconId - 1)];
  if (action == kChangeNote) {
    icon->setM_note_paper(note);
    icon->chage_note_icon_title();
  } else if (action == kDeleteNote) {
    icon->removeFromSuperview();
    icons_.erase(icons_.begin() + (iconId - 1));
    editor_->removeFromSuperview();
    // Closes the gap so that id and place agree again: after deleting 2 of 3 icons, the former
    // icon 3 becomes 2.
    for (size_t i = 0; i < icons_.size(); ++i) icons_[i]->setM_icon_id(static_cast<int32_t>(i) + 1);
    if (currentIcon_ == icon) currentIcon_ = nullptr;
  }
}

void NoteViewStickyNotes::clearIcons() {
  for (const auto& icon : icons_) icon->removeFromSuperview();
  icons_.clear();
  editor_->removeFromSuperview();
}

// ---------------------------------------------------------------- the edit popover

void NoteViewStickyNotes::createAnnotationTagPopover() {
  const auto view = host_.view.lock();
  if (!currentIcon_ || !view) return;
  // The popover about to be replaced has to drop its observer first, as in the destructor.
  if (popover_) popover_->removeObserverForContentViewContrller();
  actions_ = std::make_shared<NoteEditActionViewController>();
  actions_->setDelegate(std::static_pointer_cast<NoteEditActionViewControllerDelegate>(shared_from_this()));
  actions_->setM_note_paper(currentIcon_->m_note_paper());
  popover_ = PopoverController::create(actions_);
  popover_->setNoBorder(true);
  popover_->setTint(1);
  popover_->setPopoverContentSize(actions_->view()->bounds().size);
  popover_->presentPopoverFromRect(currentIcon_->frame(), view, PopoverArrowDirectionAny, true);
}

void NoteViewStickyNotes::annotationDidChanged(int32_t action, int64_t) {
  if (popover_) popover_->dismissPopoverAnimated(true);
  // currentIcon_ outlives the end of the touch, so it still names the icon whose long press opened
  // the popover.
  if (action != NoteEditActionViewController::kClearAction || !currentIcon_) return;
  modify_exists_note(currentIcon_->m_icon_id(), currentIcon_->m_note_paper(), kDeleteNote);
}

void NoteViewStickyNotes::resize_popover_view(CGSize size) {
  if (popover_) popover_->setPopoverContentSize(size);
}

void NoteViewStickyNotes::dismissPopover() {
  if (popover_ && popover_->isPopoverVisible()) popover_->dismissPopover();
}

// ---------------------------------------------------------------- touches on icons

bool NoteViewStickyNotes::annotationTapAction(CGPoint p) {
  quitNoteContent_ = false;
  if (annotationTagShow()) {
    // With the editor open, a touch anywhere on the layer closes it and does nothing else, even if
    // it lies on an icon.
    disappear_notepaper_content_view();
    quitNoteContent_ = true;
    return true;
  }
  editNotePaper_.store(false);
  currentIcon_ = nullptr;
  // Searched from the newest icon back: later subviews lie on top, so where icons overlap the
  // visible one is found.
  for (auto it = icons_.rbegin(); it != icons_.rend(); ++it) {
    if (CGRectContainsPoint((*it)->frame(), p)) {
      currentIcon_ = *it;
      break;
    }
  }
  if (!currentIcon_) return false;
  auto icon = currentIcon_;
  icon->setM_if_moved(false);
  iconMoved_.store(false);
  UIView::animateWithDuration(
      kIconGrowDuration, [icon] { icon->setTransform(CGAffineTransformMakeScale(kIconGrowth, kIconGrowth)); },
      [icon](bool) {
        UIView::animateWithDuration(kIconGrowDuration, [icon] { icon->setTransform(CGAffineTransformIdentity); });
      });
  // Start time and touched flag are set before the check starts, since its first tick reads both.
  touchStartTime_.store(Clock::nowSeconds());
  iconTouched_.store(true);
  longPress_.start(weak_from_this(), kLongPressInterval,
                   [](NoteViewStickyNotes& self) { self.anntationTagCheckTouchTime(); });
  return true;
}

// A tick of the check's timer: it only decides; the popover opens after it.
void NoteViewStickyNotes::anntationTagCheckTouchTime() {
  if (!iconTouched_.load()) {
    longPress_.cancel();
    return;
  }
  // A drag, or note editing being switched off, ends the wait for good; the touch can then no
  // longer open the popover.
  const bool waiting = !iconMoved_.load() && noteEnabled_.load();
  if (waiting && Clock::nowSeconds() - touchStartTime_.load() < kLongPressDelay) return;
  if (!waiting) {
    longPress_.cancel();
    return;
  }
  // Set before the popover opens, so that moves from now on leave the icon in place and the
  // touch's end does not open the editor as well.
  editNotePaper_.store(true);
  longPress_.endWith(shared_from_this(), [](NoteViewStickyNotes& self) { self.createAnnotationTagPopover(); });
}

bool NoteViewStickyNotes::canMovedDown(CGPoint p) const {
  const auto view = host_.view.lock();
  if (!view) return false;
  // Both limits are exclusive and the height loses its fraction: on a layer 600.7 points high, y
  // must lie between 35 and 585.
  if (p.y <= kIconDragTop || p.y >= static_cast<int64_t>(view->bounds().size.height) - kIconDragBottom) return false;
  UIWindow* window = view->window();
  if (!window) return true;
  const CGPoint inWindow = view->convertPointToView(p, nullptr);
  // In a window 667 points high the point must stay above 564, which is 667 − 88 − 15.
  return inWindow.y + kIconDragBottom < window->bounds().size.height - kIconDragWindowBottom;
}

bool NoteViewStickyNotes::annotationMoveAction(CGPoint p) {
  if (!currentIcon_ || !iconTouched_.load() || !noteEnabled_.load()) return false;
  if (editNotePaper_.load()) return true;
  // Outside the limits the icon stays at its last allowed place, yet the touch still belongs to
  // the sticky notes.
  if (canMovedDown(p)) {
    currentIcon_->setCenter(p);
    currentIcon_->setM_if_moved(true);
    iconMoved_.store(true);
  }
  return true;
}

bool NoteViewStickyNotes::annotationEndTapAction() {
  if (!currentIcon_ || !iconTouched_.load()) return false;
  // The check's next tick sees this and stops itself.
  iconTouched_.store(false);
  auto icon = currentIcon_;
  UIView::animateWithDuration(kIconGrowDuration, [icon] { icon->setTransform(CGAffineTransformIdentity); });
  if (editNotePaper_.load()) return true;
  const auto& note = icon->m_note_paper();
  // No accepted move means a tap, which opens the editor on the icon's note.
  if (!icon->m_if_moved()) {
    editor_->setM_icon_id(icon->m_icon_id());
    editor_->setM_note_paper(note);
    note_paper_content_show(true, note ? note->m_text : "");
    return true;
  }
  const float zoomOut = host_.zoom().second;
  // Back to base units, the reverse of new_note_paper_icon: a centre at x 300 with a factor of 0.5
  // gives 150.
  const CGPoint start = CGPointMake(icon->center().x * zoomOut, icon->center().y * zoomOut);
  if (note) note->m_start_point = start;
  host_.moveNote(icon->m_icon_id(), start);
  return true;
}

void NoteViewStickyNotes::touchCancelled() {
  iconTouched_.store(false);
  // A popover still waiting to open finds no current icon and does not appear.
  currentIcon_ = nullptr;
}
