#pragma once

#include <memory>
#include <mutex>

class note_types;

// The note tool every page reader shares for the life of the process: made on first
// use as a free line of width 2 in the palette's default colour.
class AnnotationManager {
 public:
  static AnnotationManager& sharedAnnotationType();

  std::shared_ptr<note_types> AnnotationType();
  std::shared_ptr<note_types> defalutAnnotationType();
  // Copies width, colour and kind of the given tool into the held one.
  void changeAnnotationType(const note_types& tool);

 private:
  AnnotationManager() = default;
  std::shared_ptr<note_types> makeDefault();

  std::mutex mutex_;
  std::shared_ptr<note_types> tool_;
};
