/*
 * Gives the shared voice search field its academic look and adds no behaviour of its own.
 */
#include "app/academic/screens/search/academicSearchbar.h"

#include "platform/ui/UIScreen.h"

namespace {
// A screen scale of 2 gives corners of 3 pixels.
VoiceSearchField::Look academicSearchbarLook() {
  // Corners of 1.5 points, in pixels.
  return {academicSearchbar::kDefaultPlaceholder, 50, 1.5 * UIScreen::mainScreen().scale()};
}
}  // namespace

academicSearchbar::academicSearchbar(CGRect frame) : VoiceSearchField(frame, academicSearchbarLook()) {}
