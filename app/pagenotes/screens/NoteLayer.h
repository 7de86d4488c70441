#pragma once

#include <cstdint>
#include <memory>

#include "app/pagenotes/screens/note_view.h"

class UIView;
class book_info;
class note_notepaper;
class note_page;
class note_types;

// What the owner of a note layer hears: the note layer's calls.
class note_control_delegate : public note_delegate {};

// One page's note layer as a page view of another subsystem holds it (the page
// notes' note_controller): the page view lays the layer's view over its page image,
// hands it the page record again after a page change and passes on its sticky-note
// changes and rotations.
class NoteLayer {
 public:
  static std::shared_ptr<NoteLayer> make(std::shared_ptr<book_info> book, std::shared_ptr<note_page> page,
                                         std::shared_ptr<note_types> tool,
                                         std::weak_ptr<note_control_delegate> delegate);
  virtual ~NoteLayer() = default;

  // The layer's view (the note view), made on first access.
  virtual std::shared_ptr<UIView> layerView() = 0;
  virtual note_view* m_note_view() = 0;
  virtual void setM_note_page(std::shared_ptr<note_page> page) = 0;
  // Gives the note view the current page record and lays it out at once.
  virtual void reLayoutNoteView() = 0;
  virtual void add_note_paper(const std::shared_ptr<note_notepaper>& note) = 0;
  virtual void modify_note_paper(int32_t iconId, const std::shared_ptr<note_notepaper>& note, int32_t action) = 0;
  // The page view turned: the note view lays its notes out for the new size.
  virtual bool shouldAutorotateToInterfaceOrientation(UIInterfaceOrientation orientation) const = 0;
};
