#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/CGGeometry.h"

class UILabel;
class UIView;

// The band under the title bar of a person's shared notes that tells how many of
// them are private to the user looking, the count in its own colour; it fades out
// five seconds after it shows.
namespace ShareNotePrivateHint {

inline constexpr const char* kFormat = "    其中有%ld条为%@的私有笔记，您不能看到哦";

// Adds the band to `root` at `top` for `count` notes of a man (`male`) or a woman.
std::shared_ptr<UILabel> show(UIView& root, CGFloat top, int64_t count, bool male);

}  // namespace ShareNotePrivateHint
