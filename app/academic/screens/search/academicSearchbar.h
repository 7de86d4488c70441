#pragma once

#include "app/widgets/VoiceSearchField.h"

// The academic search field: a voice button at its left dictates into it; the
// spoken text only fills the field, it never starts a search.
class academicSearchbar : public VoiceSearchField {
 public:
  static constexpr const char* kDefaultPlaceholder = "书名、作者、主题词";
  explicit academicSearchbar(CGRect frame);
};
