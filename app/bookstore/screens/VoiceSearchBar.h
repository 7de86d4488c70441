#pragma once

#include "app/widgets/VoiceSearchField.h"

// The search field of the catalogue search.
class VoiceSearchBar : public VoiceSearchField {
 public:
  static constexpr const char* kPlaceholder = "书名、作者、主题词";
  static constexpr CGFloat kTextInset = 50;

  explicit VoiceSearchBar(CGRect frame) : VoiceSearchField(frame, {kPlaceholder, kTextInset, 3}) {}
};
