#pragma once

#include <functional>
#include <memory>

#include "platform/core/CGGeometry.h"

class PetalStarView;
class UIColor;
class UIImageView;
class UILabel;

// What the friend rows (a friend, a friend request) build the same way.
namespace FriendRowParts {

// A label in `frame` with the default font of `fontSize` in `color`, on clear.
std::shared_ptr<UILabel> label(CGRect frame, double fontSize, const UIColor& color);
// The 40-point avatar at (10, 10): rounded by 6, an edge of `borderWidth` in light
// grey, the placeholder picture until the person's own arrives.
std::shared_ptr<UIImageView> avatar(CGFloat borderWidth);
// The hidden petal badge, running `tapped`.
std::shared_ptr<PetalStarView> badge(std::function<void()> tapped);

}  // namespace FriendRowParts
