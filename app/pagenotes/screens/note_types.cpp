/*
 * Copies a tool field by field, so a point's tool stays unchanged when the shared one changes, and
 * gives each kind's alpha.
 */
#include "app/pagenotes/screens/note_types.h"

std::shared_ptr<note_types> note_types::copy() const {
  auto tool = std::make_shared<note_types>();
  tool->setM_line_width(m_line_width);
  tool->setM_note_color(m_note_color);
  tool->setM_note_type(m_note_type);
  return tool;
}

float note_types::alphaForKind(int32_t kind) {
  return kind == kHighlightLine || kind == kRectangle ? 0.5f : 0.8f;
}
