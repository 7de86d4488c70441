#pragma once

#include <memory>
#include <string>

#include "platform/core/CGGeometry.h"
#include "platform/ui/UIFont.h"

class UIView;

// The footer a list shows once it is scrolled past its last page: "亲，已经到底啦~(>_<)~~"
// centred in grey, 40 high.
namespace EndOfListFooter {

inline constexpr const char* kText = "亲，已经到底啦~(>_<)~~";

std::shared_ptr<UIView> make(CGFloat width);
// The same footer with another line in `font`.
std::shared_ptr<UIView> make(CGFloat width, const std::string& text, const UIFontPtr& font);

}  // namespace EndOfListFooter
