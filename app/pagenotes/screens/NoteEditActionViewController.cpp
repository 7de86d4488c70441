/*
 * Lays out the edit popover from top to bottom according to what is being edited: choosers for a
 * stroke or read-only text for a sticky note, then a cut line and the clear button. The stroke or
 * note has to be set before the view loads, since loadView() and viewDidLoad() pick the size and
 * rows from editType(). Choices made in the child rows come back through this controller, which
 * passes them and the clear button's touch on to its delegate.
 */
#include "app/pagenotes/screens/NoteEditActionViewController.h"

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/pagenotes/screens/NoteStrokeStyle.h"
#include "app/pagenotes/screens/base_note_object.h"
#include "app/pagenotes/screens/note_types.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UITextView.h"

namespace {
// The cut line is 6 points high and the button below it 60. Lines: 150 + 6 + 60 = 216, which is
// kHeight; areas: 80 + 6 + 60 = 146, which is kAreaHeight. A change to one of these has to be
// carried through the others.
constexpr CGFloat kNoteEditActionCutLineY = 150;
constexpr CGFloat kNoteEditActionAreaCutLineY = 80;
}  // namespace

std::shared_ptr<UIViewController> NoteEditActions::make(std::shared_ptr<note_notepaper> note,
                                                       std::weak_ptr<NoteEditActionViewControllerDelegate> delegate) {
  auto actions = std::make_shared<NoteEditActionViewController>();
  actions->setDelegate(std::move(delegate));
  actions->setM_note_paper(std::move(note));
  return actions;
}

// No stroke at all means a sticky note, whereas a stroke that is set but empty counts as a line.
// Otherwise the stroke's kind decides, and a kind that is neither sticky note nor rectangle is
// edited as a line.
int64_t NoteEditActionViewController::editType() const {
  if (!m_action_array) return kEditNotePaper;
  if (m_action_array->empty()) return kEditLine;
  const int32_t kind = NoteStrokeStyle::kindOf(*m_action_array);
  if (kind == note_types::kNotePaper) return kEditNotePaper;
  if (kind == note_types::kRectangle) return kEditArea;
  return kEditLine;
}

void NoteEditActionViewController::loadView() {
  auto root = std::make_shared<UIView>(
      CGRectMake(0, 0, kWidth, editType() == kEditArea ? kAreaHeight : kHeight));
  root->setBackgroundColor(UIColor::whiteColor());
  root->setClipsToBounds(true);
  setView(root);
}

void NoteEditActionViewController::viewDidLoad() {
  const int64_t type = editType();
  if (type == kEditNotePaper) {
    createNoteTextView();
  } else {
    createColorBar();
    if (type == kEditLine) {
      createCutLineBetweenColorAndWidth();
      createLineWidthBar();
    }
  }
  createCutLine(type);
  createClearButton(type);
}

void NoteEditActionViewController::createColorBar() {
  m_color_controller = std::make_shared<NoteEditChangeColorViewController>();
  // The row gets its own copy of the stroke, and gets it before view() is first used, because its
  // viewDidLoad() marks the present colour from it.
  m_color_controller->setM_action_array(m_action_array.value_or(note_stroke{}));
  // The row holds its delegate weakly, so parent and child do not keep each other alive.
  m_color_controller->setDelegate(std::static_pointer_cast<NoteEditChangeColorViewControllerDelegate>(
      std::static_pointer_cast<NoteEditActionViewController>(sharedController())));
  addChildViewController(m_color_controller);
  m_color_controller->view()->setFrame(CGRectMake(0, 0, NoteEditChangeColorViewController::kRowSize.width,
                                                  NoteEditChangeColorViewController::kRowSize.height));
  view()->addSubview(m_color_controller->view()->sharedView());
}

void NoteEditActionViewController::createCutLineBetweenColorAndWidth() {
  auto line = std::make_shared<UIView>(CGRectMake(2, 80, 276, 1));
  line->setBackgroundColor(UIColor::colorWithRGB255(212, 212, 212));
  view()->addSubview(line);
}

void NoteEditActionViewController::createLineWidthBar() {
  m_line_controller = std::make_shared<NoteEditChangeWidthViewController>();
  m_line_controller->setM_action_array(m_action_array.value_or(note_stroke{}));
  m_line_controller->setDelegate(std::static_pointer_cast<NoteEditChangeWidthViewControllerDelegate>(
      std::static_pointer_cast<NoteEditActionViewController>(sharedController())));
  addChildViewController(m_line_controller);
  // Starts at 80, right where the colour row ends; the thin line drawn earlier at the same height
  // lies under this row's view.
  m_line_controller->view()->setFrame(CGRectMake(0, 80, NoteEditChangeWidthViewController::kRowSize.width,
                                                 NoteEditChangeWidthViewController::kRowSize.height));
  view()->addSubview(m_line_controller->view()->sharedView());
}

void NoteEditActionViewController::createCutLine(int64_t type) {
  const CGFloat y = type == kEditArea ? kNoteEditActionAreaCutLineY : kNoteEditActionCutLineY;
  auto image = UIImage::imageNamed("Folivant.bundle/note_edit_cutline.png");
  // Only the part beyond the 4-point left and 2-point top caps stretches, so the ends keep their
  // shape across 276 points. Without the picture the view is simply empty.
  auto line = std::make_shared<UIImageView>(image ? image->stretchableImageWithLeftCapWidth(4, 2) : nullptr);
  line->setFrame(CGRectMake(2, y, 276, 6));
  view()->addSubview(line);
}

void NoteEditActionViewController::createClearButton(int64_t type) {
  // Directly under the 6-point cut line: 80 + 6 = 86 for an area, 150 + 6 = 156 otherwise.
  const CGFloat y = type == kEditArea ? 86 : 156;
  m_delete_button = UIButton::buttonWithType(UIButtonTypeCustom);
  m_delete_button->setFrame(CGRectMake(0, y, kWidth, 60));
  m_delete_button->setTitle(kClearTitle, UIControlStateNormal);
  m_delete_button->setTitleColor(UIColor::colorWithRGB255(13, 128, 253), UIControlStateNormal);
  m_delete_button->titleLabel()->setFont(getDefaultFontWithSize(20));
  m_delete_button->addTarget(std::static_pointer_cast<NoteEditActionViewController>(sharedController()),
                             &NoteEditActionViewController::delete_shape_pressed, UIControlEventTouchUpInside);
  view()->addSubview(m_delete_button);
}

void NoteEditActionViewController::createNoteTextView() {
  _textView = std::make_shared<UITextView>();
  _textView->setFrame(CGRectMake(2, 2, 274, 150));
  _textView->setTextColor(UIColor::colorWithWhite(0.2, 1));
  _textView->setFont(getDefaultFontWithSize(14));
  _textView->setEditable(false);
  _textView->setBackgroundColor(UIColor::clearColor());
  // The text is read once, here; a note set after the view has loaded does not appear.
  _textView->setText(m_note_paper ? m_note_paper->m_text : "");
  view()->addSubview(_textView);
}

// The edit type goes along so the delegate can tell what is to be cleared. If the delegate is
// gone, the touch does nothing.
void NoteEditActionViewController::delete_shape_pressed() {
  if (auto delegate = m_delegate.lock()) delegate->annotationDidChanged(kClearAction, editType());
}

void NoteEditActionViewController::change_color(const note_stroke& stroke) {
  if (auto delegate = m_delegate.lock()) delegate->change_color(stroke);
}

void NoteEditActionViewController::change_line_width(const note_stroke& stroke) {
  if (auto delegate = m_delegate.lock()) delegate->change_line_width(stroke);
}
