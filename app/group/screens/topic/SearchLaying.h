#pragma once

#include <memory>

class UIView;

// A search laid over a list screen's whole view and taken away again, as the group
// area's list screens show theirs: laid over, resizing with the view, the list under
// it taking no touches; faded in or out over 0.25 seconds; once faded out it is taken
// off, and the list, while it is still there, takes touches again. A search shown
// again while it fades out stays.
namespace SearchLaying {

inline constexpr double kFadeSeconds = 0.25;

void layOver(UIView& screen, const std::shared_ptr<UIView>& search, UIView* list);
void fadeIn(const std::shared_ptr<UIView>& search);
void takeAway(const std::shared_ptr<UIView>& search, std::weak_ptr<UIView> list);

}  // namespace SearchLaying
