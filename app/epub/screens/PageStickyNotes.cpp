/*
 * Keeps the sticky-note icons of a page, the editor they share and the popover for a long press. A
 * touch runs through touchBegan(), touchMoved() and touchEnded(): it ends as a tap that opens the
 * editor, as a drag that moves the note, or as a long press that opens the popover. Icon ids are
 * places in icons_ counted from 1, and noteAtIcon() uses the same count on the page's paper notes.
 * Icons and page notes therefore have to be added and deleted together and in the same order.
 */
#include "app/epub/screens/PageStickyNotes.h"

#include <algorithm>

#include "app/foundation/state/VAVirOdezEd.h"
#include "app/pagenotes/screens/NoteLayer.h"
#include "app/pagenotes/screens/base_note_object.h"
#include "app/pagenotes/screens/note_paper_icon_view.h"
#include "app/pagenotes/screens/note_view.h"
#include "app/pagenotes/data/records/note_page.h"
#include "app/widgets/PopoverController.h"
#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/UIWindow.h"

namespace {
CGRect pageStickyEditorFrame(CGRect bounds) {
  return CGRectMake((bounds.size.width - note_paper_content_view::kWidth) / 2,
                    (bounds.size.height - note_paper_content_view::kHeight) / 2, note_paper_content_view::kWidth,
                    note_paper_content_view::kHeight);
}
}  // namespace

// The delegate needs a shared_ptr to this object, which does not exist inside the constructor, so
// the editor is set up here. If the view is gone the frame is worked out from an empty rectangle;
// note_paper_content_show() sets it again before each showing.
std::shared_ptr<PageStickyNotes> PageStickyNotes::make(Host host) {
  std::shared_ptr<PageStickyNotes> notes(new PageStickyNotes(std::move(host)));
  const auto view = notes->host_.view.lock();
  notes->editor_ = std::make_shared<note_paper_content_view>(pageStickyEditorFrame(view ? view->bounds() : CGRectZero));
  notes->editor_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleRightMargin |
                                      UIViewAutoresizingFlexibleTopMargin | UIViewAutoresizingFlexibleBottomMargin);
  notes->editor_->setDelegate(std::static_pointer_cast<note_content_delegate>(notes));
  return notes;
}

// Stops the long-press timer and takes the popover's observer off before the members go.
PageStickyNotes::~PageStickyNotes() {
  longPress_.cancel();
  if (popover_) popover_->removeObserverForContentViewContrller();
}

// ---------------------------------------------------------------- icons and editor

void PageStickyNotes::new_note_paper_icon(const std::shared_ptr<note_notepaper>& note) {
  const float zoomIn = host_.zoom().first;
  auto icon = note_paper_icon_view::initWithCustomFrame();
  // The icon holds its own copy of the note, so a later change of place has to be written both to
  // this copy and to the page's note. Without a note, the copy keeps the default title and shape.
  auto copy = std::make_shared<note_notepaper>();
  copy->m_note_shape_id = base_note_object::kNotePaper;
  copy->m_text = note_paper_icon_view::kNoTextTitle;
  if (note) {
    copy->m_text = note->m_text;
    copy->m_note_shape_id = note->m_note_shape_id;
    copy->m_start_point = note->m_start_point;
    copy->m_shape_size = note->m_shape_size;
  }
  icon->setM_note_paper(copy);
  icon->chage_note_icon_title();
  const auto view = host_.view.lock();
  // Note places are stored unzoomed in the layer's coordinates. At a zoom of 1.5, a start of (100,
  // 40) becomes (150, 60) in the layer and is then converted to the view that holds the icon.
  const CGPoint scaled = CGPointMake(copy->m_start_point.x * zoomIn, copy->m_start_point.y * zoomIn);
  icon->setCenter(host_.layer->m_note_view()->convertPointToView(scaled, view.get()));
  if (view) view->addSubview(icon);
  icon->setM_icon_id(static_cast<int32_t>(icons_.size()) + 1);
  icons_.push_back(icon);
}

void PageStickyNotes::note_view_new_note_paper(CGPoint point) {
  // A tap that closes an open editor does nothing more, so it does not also create a note.
  if (closeEditor()) return;
  host_.zoom();
  auto note = std::make_shared<note_notepaper>();
  note->m_note_shape_id = base_note_object::kNotePaper;
  note->m_start_point = point;
  // Has to run before the icon is added: with two icons present, the editor and the new icon both
  // get 3. After the push the same sum would give 4.
  editor_->setM_icon_id(static_cast<int32_t>(icons_.size()) + 1);
  editor_->setM_note_paper(note);
  new_note_paper_icon(note);
  host_.layer->add_note_paper(note);
  note_paper_content_show(true, "");
}

void PageStickyNotes::note_paper_content_show(bool show, const std::string& text) {
  const auto view = host_.view.lock();
  if (!show || !view) {
    editor_->removeFromSuperview();
    return;
  }
  editor_->setFrame(pageStickyEditorFrame(view->bounds()));
  view->addSubview(editor_);
  editor_->layoutIfNeeded();
  editor_->set_text(text);
  editor_->edit_mode_swich(noteEnabled_.load());
}

// Tells whether an editor was showing; touchBegan() passes this on to its caller.
bool PageStickyNotes::closeEditor() {
  if (!editor_->superview()) return false;
  editor_->close();
  return true;
}

// Clears only what is on screen; the notes of the page stay as they are.
void PageStickyNotes::clearIcons() {
  for (const auto& icon : icons_) icon->removeFromSuperview();
  icons_.clear();
  editor_->removeFromSuperview();
}

void PageStickyNotes::new_notepaper(const std::shared_ptr<note_notepaper>& note) {
  new_note_paper_icon(note);
  host_.layer->add_note_paper(note);
}

void PageStickyNotes::modify_exists_note(int32_t id, const std::shared_ptr<note_notepaper>& note, int32_t action) {
  // The note may be the icon's own, which a deletion lets go of.
  const auto kept = note;
  modify_note_paper_icon(id, kept, action);
  host_.layer->modify_note_paper(id, kept, action);
}

void PageStickyNotes::modify_note_paper_icon(int32_t id, const std::shared_ptr<note_notepaper>& note,
                                             int32_t action) {
  if (id < 1 || id > static_cast<int32_t>(icons_.size())) return;
  VAVirOdezEd().logEventWithAppid("", kNoteEvent, kNoteEventText);
  // This reference points into icons_, so it must not be used after the erase below.
  const auto& icon = icons_[static_cast<size_t>(id - 1)];
  if (action == kChangeNote) {
    icon->setM_note_paper(note);
    icon->chage_note_icon_title();
  } else if (action == kDeleteNote) {
    icon->removeFromSuperview();
    icons_.erase(icons_.begin() + (id - 1));
    editor_->removeFromSuperview();
    // The ids must stay without gaps: when icon 2 of 3 is deleted, the old icon 3 becomes 2, as
    // its note does in noteAtIcon().
    for (size_t i = 0; i < icons_.size(); ++i) icons_[i]->setM_icon_id(static_cast<int32_t>(i) + 1);
  }
}

// Counts only paper notes, skipping empty slots and other shapes. In a page holding a shape, a
// note, an empty slot and a note, id 2 finds the last one. An id with no such note gives nullptr.
std::shared_ptr<note_notepaper> PageStickyNotes::noteAtIcon(int32_t id) const {
  const auto page = host_.notePage();
  if (!page) return nullptr;
  int32_t seen = 0;
  for (const auto& shape : page->m_notes_array) {
    if (shape && shape->m_note_shape_id == base_note_object::kNotePaper && ++seen == id)
      return std::dynamic_pointer_cast<note_notepaper>(shape);
  }
  return nullptr;
}

// ---------------------------------------------------------------- edit popover

void PageStickyNotes::create_edit_popover() {
  const auto view = host_.view.lock();
  if (!currentIcon_ || !view) return;
  auto actions = NoteEditActions::make(currentIcon_->m_note_paper(),
                                       std::static_pointer_cast<NoteEditActionViewControllerDelegate>(shared_from_this()));
  popover_ = PopoverController::create(actions);
  popover_->setNoBorder(true);
  popover_->setTint(1);
  popover_->setPopoverContentSize(actions->view()->bounds().size);
  popover_->presentPopoverFromRect(currentIcon_->frame(), view, PopoverArrowDirectionAny, true);
}

// Any action closes the popover, but only kClearAction deletes the note of the icon last touched.
void PageStickyNotes::annotationDidChanged(int32_t action, int64_t) {
  if (popover_) popover_->dismissPopoverAnimated(true);
  if (action == NoteEditActions::kClearAction && currentIcon_)
    modify_exists_note(currentIcon_->m_icon_id(), currentIcon_->m_note_paper(), kDeleteNote);
}

void PageStickyNotes::resize_popover_view(CGSize size) {
  if (popover_) popover_->setPopoverContentSize(size);
}

// ---------------------------------------------------------------- touches

// A tick of the check's timer: it only decides; the popover opens after it.
void PageStickyNotes::longPressCheck() {
  if (!iconTouched_.load()) return;
  // A drag, or notes being switched off, ends the check for this touch, so holding still
  // afterwards cannot open the popover.
  if (iconMoved_.load() || !noteEnabled_.load()) {
    longPress_.cancel();
    return;
  }
  if (Clock::nowSeconds() - touchStartTime_.load() <= kLongPressDelay) return;
  // Set before the popover is scheduled, so that touchMoved() stops dragging the icon and
  // touchEnded() does not open the editor as well.
  editNotePaper_.store(true);
  longPress_.endWith(shared_from_this(), [](PageStickyNotes& self) { self.create_edit_popover(); });
}

bool PageStickyNotes::touchBegan(std::optional<CGPoint> p) {
  const bool closed = closeEditor();
  editNotePaper_.store(false);
  currentIcon_ = nullptr;
  iconTouched_.store(false);
  if (!p) return closed;
  // Searched from the newest icon back, because later icons were added above earlier ones; where
  // two overlap, the upper one takes the touch.
  for (auto it = icons_.rbegin(); it != icons_.rend(); ++it) {
    if (!CGRectContainsPoint((*it)->frame(), *p)) continue;
    currentIcon_ = *it;
    break;
  }
  if (!currentIcon_) return closed;
  currentIcon_->setM_if_moved(false);
  iconMoved_.store(false);
  auto icon = currentIcon_;
  UIView::animateWithDuration(kIconGrowDuration,
                              [icon] { icon->setTransform(CGAffineTransformMakeScale(kIconGrowth, kIconGrowth)); });
  // The start time is stored before iconTouched_, as the check reads the time once that flag is
  // set; an old time would count as a long press at once.
  touchStartTime_.store(Clock::nowSeconds());
  iconTouched_.store(true);
  longPress_.start(weak_from_this(), kLongPressInterval, [](PageStickyNotes& self) { self.longPressCheck(); });
  return closed;
}

void PageStickyNotes::touchMoved(CGPoint p) {
  const auto view = host_.view.lock();
  if (!noteEnabled_.load() || !currentIcon_ || editNotePaper_.load() || !view) return;
  const CGRect layer = host_.layer->m_note_view()->frame();
  const bool insideLayer = p.x >= CGRectGetMinX(layer) && p.x <= CGRectGetMaxX(layer) && p.y >= CGRectGetMinY(layer) &&
                           p.y <= CGRectGetMaxY(layer);
  UIWindow* window = view->window();
  const CGPoint inWindow = view->convertPointToView(p, nullptr);
  const bool aboveWindowBottom = !window || inWindow.y + kDragBottomLimit < window->bounds().size.height - kDragWindowLimit;
  const auto contentHeight = static_cast<int64_t>(host_.contentHeight());
  // A point outside the limits is skipped, not clamped, so the icon waits at its last allowed
  // place. A touch that never reaches an allowed point still counts as a tap.
  if (p.y > kDragTopLimit && p.y < contentHeight - kDragBottomLimit && insideLayer && aboveWindowBottom) {
    currentIcon_->setCenter(p);
    currentIcon_->setM_if_moved(true);
    iconMoved_.store(true);
  }
}

bool PageStickyNotes::touchEnded() {
  longPress_.cancel();
  iconTouched_.store(false);
  // currentIcon_ stays set after the touch, because the popover's answer still needs it. The
  // result is false when no icon was touched or the long press has taken over, and true for a drag
  // or a tap.
  if (!currentIcon_) return false;
  auto icon = currentIcon_;
  UIView::animateWithDuration(kIconGrowDuration, [icon] { icon->setTransform(CGAffineTransformIdentity); });
  if (editNotePaper_.load()) return false;
  if (icon->m_if_moved()) {
    moveNoteOfIcon(*icon);
    host_.noteMoved();
  } else {
    editor_->setM_icon_id(icon->m_icon_id());
    editor_->setM_note_paper(icon->m_note_paper());
    note_paper_content_show(true, icon->m_note_paper() ? icon->m_note_paper()->m_text : "");
  }
  return true;
}

// The page's note of the icon is replaced by a copy at the icon's new place.
void PageStickyNotes::moveNoteOfIcon(note_paper_icon_view& icon) {
  // Reverses the placing of an icon: with a factor of 0.5, a layer point of (150, 60) is stored as
  // (75, 30).
  const float zoomOut = host_.zoom().second;
  const CGPoint inLayer = host_.view.lock()->convertPointToView(icon.center(), host_.layer->m_note_view());
  const CGPoint start = CGPointMake(inLayer.x * zoomOut, inLayer.y * zoomOut);
  const auto old = noteAtIcon(icon.m_icon_id());
  if (!old) return;
  // A copy goes into the page, so anyone still holding the old note keeps its old place. The
  // replacement compares pointers, so another note with equal contents is not touched.
  auto moved = std::make_shared<note_notepaper>(*old);
  moved->m_start_point = start;
  auto& shapes = host_.notePage()->m_notes_array;
  std::replace(shapes.begin(), shapes.end(), std::static_pointer_cast<base_note_object>(old),
               std::static_pointer_cast<base_note_object>(moved));
  if (icon.m_note_paper()) icon.m_note_paper()->m_start_point = start;
}
