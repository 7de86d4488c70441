#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/pagenotes/screens/base_note_object.h"
#include "platform/core/CGGeometry.h"

class note_types;

// One point of a stroke in a note view's stroke list, in page base units, with its
// own copy of the tool it was drawn with. The record of a sticky note also carries
// the note itself in the inherited fields (shape id 1, start point, size, colour,
// pen width, relative text) and `m_text`; its `m_point` is the start point.
class note_type_info : public base_note_object {
 public:
  std::shared_ptr<note_types> m_types;
  CGPoint m_point;
  std::string m_text;
  bool m_edit = false;       // first record of the selected stroke
  bool m_new_shape = false;  // drawn in this view (the undo test reads the first record)

  void setM_types(std::shared_ptr<note_types> types) { m_types = std::move(types); }
  void setM_point(CGPoint point) { m_point = point; }
  void setM_text(std::string text) { m_text = std::move(text); }
  void setM_edit(bool edit) { m_edit = edit; }
  void setM_new_shape(bool isNew) { m_new_shape = isNew; }
};

// A stroke, or shape entry: its point records in order; the first stands for the
// shape. A note view keeps its page as a list of them.
using note_stroke = std::vector<std::shared_ptr<note_type_info>>;
