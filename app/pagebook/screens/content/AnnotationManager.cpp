/*
 * Keeps one note tool behind a mutex and hands out the held object itself, not a copy. Changes are
 * written into that object, so those who hold it see them.
 */
#include "app/pagebook/screens/content/AnnotationManager.h"

#include "app/pagenotes/screens/color_palette.h"
#include "app/pagenotes/screens/note_types.h"

namespace {
constexpr int32_t kAnnotationManagerFreeLine = 3;
constexpr int32_t kAnnotationManagerLineWidth = 2;
}  // namespace

AnnotationManager& AnnotationManager::sharedAnnotationType() {
  // Created once, thread-safely, and never deleted, so it stays usable during process exit.
  static AnnotationManager* manager = new AnnotationManager();
  return *manager;
}

// Call with mutex_ held: std::mutex is not recursive, so locking here would deadlock the callers.
std::shared_ptr<note_types> AnnotationManager::makeDefault() {
  tool_ = std::make_shared<note_types>();
  tool_->m_line_width = kAnnotationManagerLineWidth;
  tool_->m_note_color = color_palette::default_color();
  tool_->m_note_type = kAnnotationManagerFreeLine;
  return tool_;
}

std::shared_ptr<note_types> AnnotationManager::AnnotationType() {
  std::lock_guard lock(mutex_);
  return tool_ ? tool_ : makeDefault();
}

std::shared_ptr<note_types> AnnotationManager::defalutAnnotationType() {
  std::lock_guard lock(mutex_);
  // Installs a new object; pointers handed out earlier keep the former tool.
  return makeDefault();
}

void AnnotationManager::changeAnnotationType(const note_types& tool) {
  std::lock_guard lock(mutex_);
  if (!tool_) makeDefault();
  tool_->m_line_width = tool.m_line_width;
  tool_->m_note_color = tool.m_note_color;
  tool_->m_note_type = tool.m_note_type;
}
