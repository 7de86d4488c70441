#pragma once

#include "platform/ui/UIView.h"

// The view extension Frame: one part of a view's frame, read or changed; each
// setter keeps the other parts.
namespace Frame {
inline CGFloat x(const UIView& view) { return view.frame().origin.x; }
inline CGFloat y(const UIView& view) { return view.frame().origin.y; }
inline CGFloat width(const UIView& view) { return view.frame().size.width; }
inline CGFloat height(const UIView& view) { return view.frame().size.height; }
inline CGSize size(const UIView& view) { return view.frame().size; }

inline void setX(UIView& view, CGFloat x) {
  CGRect f = view.frame();
  f.origin.x = x;
  view.setFrame(f);
}
inline void setY(UIView& view, CGFloat y) {
  CGRect f = view.frame();
  f.origin.y = y;
  view.setFrame(f);
}
inline void setWidth(UIView& view, CGFloat width) {
  CGRect f = view.frame();
  f.size.width = width;
  view.setFrame(f);
}
inline void setHeight(UIView& view, CGFloat height) {
  CGRect f = view.frame();
  f.size.height = height;
  view.setFrame(f);
}
inline void setSize(UIView& view, CGSize size) {
  CGRect f = view.frame();
  f.size = size;
  view.setFrame(f);
}
}  // namespace Frame
