/*
 * Declares the controller behind the note edit popover, which serves strokes and sticky notes
 * alike. Whoever opens it sets the delegate and either a stroke or a note, then lets the view
 * load; the rows are built once from that. It is itself the delegate of its colour and width rows,
 * so their changes pass through it to the outer delegate.
 */
#pragma once

#include <cstdint>
#include <memory>

#include "app/pagenotes/screens/NoteEditActions.h"
#include "app/pagenotes/screens/NoteEditChangeColorViewController.h"
#include "app/pagenotes/screens/NoteEditChangeWidthViewController.h"
#include "app/pagenotes/screens/note_type_info.h"
#include "platform/ui/UIViewController.h"

class UIButton;
class UITextView;
class note_notepaper;

// The edit popover's content: for a lifted stroke its colour row, width row (not for
// areas) and the clear button; for a sticky note its text and the clear button.
class NoteEditActionViewController : public UIViewController,
                                     public NoteEditActions,
                                     public NoteEditChangeColorViewControllerDelegate,
                                     public NoteEditChangeWidthViewControllerDelegate {
 public:
  static constexpr CGFloat kWidth = 280;
  static constexpr CGFloat kHeight = 216;
  // Lower than kHeight by 70 points, because an area has no width row and its cut line sits at 80
  // instead of 150.
  static constexpr CGFloat kAreaHeight = 146;
  static constexpr const char* kClearTitle = "清  除";

  void setDelegate(std::weak_ptr<NoteEditActionViewControllerDelegate> delegate) { m_delegate = std::move(delegate); }
  // An unset optional and an empty stroke are different here: the first selects the sticky note
  // layout, the second the line layout.
  void setM_action_array(std::optional<note_stroke> stroke) { m_action_array = std::move(stroke); }
  const std::optional<note_stroke>& actionArray() const { return m_action_array; }
  void setM_note_paper(std::shared_ptr<note_notepaper> note) { m_note_paper = std::move(note); }
  const std::shared_ptr<note_notepaper>& note() const { return m_note_paper; }

  int64_t editType() const;
  void loadView() override;
  void viewDidLoad() override;
  void delete_shape_pressed();
  void change_color(const note_stroke& stroke) override;
  void change_line_width(const note_stroke& stroke) override;

  // This and the next three getters lend plain pointers that the controller still owns. They are
  // null until the view has loaded.
  UIButton* clearButton() const { return m_delete_button.get(); }
  NoteEditChangeColorViewController* colorController() const { return m_color_controller.get(); }
  // Stays null for areas and sticky notes, which get no width row.
  NoteEditChangeWidthViewController* widthController() const { return m_line_controller.get(); }
  // Stays null for strokes; only a sticky note has the text view.
  UITextView* textView() const { return _textView.get(); }

 private:
  void createColorBar();
  void createCutLineBetweenColorAndWidth();
  void createLineWidthBar();
  void createCutLine(int64_t editType);
  void createClearButton(int64_t editType);
  void createNoteTextView();

  // Weak, so the popover's content does not keep alive the view that opened it.
  std::weak_ptr<NoteEditActionViewControllerDelegate> m_delegate;
  std::optional<note_stroke> m_action_array;  // nothing for a sticky note
  std::shared_ptr<note_notepaper> m_note_paper;
  std::shared_ptr<UIButton> m_delete_button;
  std::shared_ptr<NoteEditChangeColorViewController> m_color_controller;
  std::shared_ptr<NoteEditChangeWidthViewController> m_line_controller;
  std::shared_ptr<UITextView> _textView;
};
