/*
 * Implements the view tree on top of a matching tree of layers: geometry, visibility and
 * background live in the layer, while the order of children is kept in both and changed together.
 * Requests for layout or display set flags and schedule one run-loop pass, which lays out each
 * window and then draws the marked views into kept bitmaps. Geometry setters take a snapshot,
 * change the layer, let the children resize and then tell observers. Conversions between views go
 * by way of the root, and animation calls push a context, run the caller's block and pop the
 * context to commit it.
 */
#include "platform/ui/UIView.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdio>
#include <cxxabi.h>
#include <mutex>
#include <typeindex>
#include <typeinfo>
#include <unordered_set>

#include "platform/core/RunLoop.h"
#include "platform/ui/CATransaction.h"
#include "platform/ui/CATransition.h"
#include "platform/ui/CGContext.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UIGraphics.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/internal/AnimationContext.h"
#include "platform/ui/internal/CairoContext.h"
#include "platform/ui/internal/KeptDrawings.h"
#include "platform/ui/internal/ScreenDamage.h"

namespace {

// View classes found to draw nothing of their own (they reach the base drawRect and
// draw nothing): their instances get no backing bitmap.
std::unordered_set<std::type_index>& classesWithoutDrawing() {
  // Filled by drawBacking and read by displayIfNeeded. An entry stays for the life of the process
  // and applies to all instances of exactly that class; a subclass has its own type and is judged
  // separately.
  static std::unordered_set<std::type_index> classes;
  return classes;
}

PerformToken& pendingPass() {
  // Stands for the one scheduled pass. While it is pending, further requests join that pass
  // instead of adding another.
  static PerformToken token;
  return token;
}

// The views holding a kept drawing (releaseDrawingsOutsideWindows). A view may end on
// another thread than the one that drew it, hence the lock.
std::mutex& drawnViewsMutex() {
  static std::mutex mutex;
  return mutex;
}
// The pointers do not own their views. The destructor takes its view out under the lock, so a walk
// over the set under the same lock meets no destroyed view.
std::unordered_set<UIView*>& drawnViews() {
  static std::unordered_set<UIView*> views;
  return views;
}

}  // namespace

void UIViewScheduleDisplayPass() {
  if (pendingPass().isPending()) return;
  // Deferred to the run loop, so ten changes made in a row are laid out and drawn once, after the
  // calling code has finished.
  pendingPass() = RunLoop::main().performAfter(0, [] { UIViewRunDisplayPass(); });
}

struct ViewTreePass {
  static void display(UIView& view) {
    view.displayIfNeeded();
    // Taken after the view has drawn and walked as a copy, since drawing code may add or remove
    // subviews.
    auto children = view.subviews_;
    for (auto& c : children) display(*c);
  }
  static void releaseDrawingsOutsideWindows() {
    std::lock_guard lock(drawnViewsMutex());
    auto& views = drawnViews();
    for (auto it = views.begin(); it != views.end();) {
      UIView& view = **it;
      // A drawing stays only while its view is in a window. An entry whose drawing is already gone
      // is simply dropped from the set.
      if (view.backing_ && view.window()) {
        ++it;
        continue;
      }
      if (view.backing_) {
        view.backing_.reset();
        view.needsDisplay_ = true;  // the whole view, by the display pass once it shows
        view.dirtyRect_.reset();
      }
      it = views.erase(it);
    }
  }
};

void ui_internal::releaseDrawingsOutsideWindows() { ViewTreePass::releaseDrawingsOutsideWindows(); }

void UIViewRunDisplayPass() {
  // A layout can show or hide a window (the keyboard's): each window of the list, as
  // it stands at that moment, is laid out and drawn once, those shown during the pass
  // among them, and each is held while it is.
  std::vector<const UIWindow*> visited;
  for (;;) {
    std::shared_ptr<UIWindow> next;
    // The search starts from the front for every window, because the last one may have changed the
    // list. If laying out B shows C, the order is A, B, C, and the loop ends once no unvisited
    // window is left.
    for (const auto& window : UIApplication::sharedApplication().windows()) {
      if (std::find(visited.begin(), visited.end(), window.get()) == visited.end()) {
        next = window;
        break;
      }
    }
    if (!next) return;
    visited.push_back(next.get());
    // Layout comes first because a new size can mark views for drawing; the display step right
    // after then picks them up.
    next->layoutIfNeeded();
    ViewTreePass::display(*next);
  }
}

UIView::UIView() : UIView(CGRectZero) {}

UIView::UIView(CGRect frame) : UIView(frame, nullptr) {}

UIView::UIView(CGRect frame, LayerFactory layerClass)
    : layer_(layerClass ? layerClass(this) : std::make_shared<CALayer>(this)) {
  // A factory that returns nothing still leads to a plain layer. The rest of the class uses layer_
  // without a null check and depends on this.
  if (!layer_) layer_ = std::make_shared<CALayer>(this);
  layer_->setFrame(frame);
}

// The view leaves the shared set first, before any of its state goes. Children, layer and
// recognizers may have other owners and live on, so their pointers back to this view are cleared.
UIView::~UIView() {
  {
    std::lock_guard lock(drawnViewsMutex());
    drawnViews().erase(this);
  }
  for (auto& s : subviews_) s->superview_ = nullptr;
  layer_->clearDelegate();
  for (auto& r : recognizers_) r->setView(nullptr);
}

CGRect UIView::frame() const { return layer_->frame(); }

// Taken before a change and handed to tellFrameObservers, which compares it with the geometry
// afterwards.
UIView::Geometry UIView::geometry() const { return {frame(), bounds(), center()}; }

uint64_t UIView::addFrameObserver(UIViewFrameObserver observer) {
  // An empty observer is not stored and gets 0 in place of an id.
  if (!observer) return 0;
  const uint64_t id = nextFrameObserver_++;
  frameObservers_.emplace_back(id, std::make_shared<UIViewFrameObserver>(std::move(observer)));
  return id;
}

void UIView::removeFrameObserver(uint64_t id) {
  auto it = std::find_if(frameObservers_.begin(), frameObservers_.end(), [&](auto& o) { return o.first == id; });
  if (it != frameObservers_.end()) frameObservers_.erase(it);
}

void UIView::tellFrameObservers(const char* key, const Geometry& old) {
  if (frameObservers_.empty()) return;
  const Geometry now = geometry();
  // A setter that ends with the same geometry tells nobody, for example setCenter with the current
  // centre.
  if (now.frame == old.frame && now.bounds == old.bounds && now.center == old.center) return;
  UIViewFrameChange change{key, old.frame, now.frame, old.bounds, now.bounds, old.center, now.center};
  // An observer may drop the last outside reference to this view, so it is held until the round is
  // over.
  auto keep = sharedView();
  // The copy keeps the loop valid and the running callable alive when observers are added or
  // removed meanwhile. One added during the round does not hear of this change.
  auto observers = frameObservers_;
  for (auto& [id, observer] : observers) {
    // One removed by an earlier observer is not told.
    const bool still = std::any_of(frameObservers_.begin(), frameObservers_.end(), [&](auto& o) { return o.first == id; });
    if (still) (*observer)(*this, change);
  }
}

void UIView::setFrame(CGRect frame) {
  const Geometry before = geometry();
  CGSize old = bounds().size;
  // Turns negative sizes around: x 10 with width -4 becomes x 6 with width 4.
  frame = CGRectStandardize(frame);
  // In the transformed case, x 20 and width 100 with an anchor of 0.5 put the position at 70.
  if (CGAffineTransformIsIdentity(transform())) {
    layer_->setFrame(frame);
  } else {
    // With a transform the frame is the box around it: keep the size, move the centre.
    layer_->setPosition({frame.origin.x + layer_->anchorPoint().x * frame.size.width,
                         frame.origin.y + layer_->anchorPoint().y * frame.size.height});
  }
  // Children are resized before the observers run, so an observer that looks at subviews finds
  // them already fitted to the new size.
  sizeChanged(old);
  tellFrameObservers("frame", before);
}

CGRect UIView::bounds() const { return layer_->bounds(); }

void UIView::setBounds(CGRect b) {
  const Geometry before = geometry();
  CGSize old = bounds().size;
  layer_->setBounds(CGRectStandardize(b));
  sizeChanged(old);
  tellFrameObservers("bounds", before);
}

CGPoint UIView::center() const { return layer_->position(); }
void UIView::setCenter(CGPoint c) {
  const Geometry before = geometry();
  layer_->setPosition(c);
  tellFrameObservers("center", before);
}
CGAffineTransform UIView::transform() const { return layer_->affineTransform(); }
void UIView::setTransform(const CGAffineTransform& t) { layer_->setAffineTransform(t); }

CGFloat UIView::alpha() const { return layer_->opacity(); }
void UIView::setAlpha(CGFloat a) { layer_->setOpacity(a); }
bool UIView::isHidden() const { return layer_->isHidden(); }
void UIView::setHidden(bool h) { layer_->setHidden(h); }
std::optional<UIColor> UIView::backgroundColor() const { return layer_->backgroundColor(); }
void UIView::setBackgroundColor(std::optional<UIColor> c) { layer_->setBackgroundColor(std::move(c)); }
bool UIView::clipsToBounds() const { return layer_->masksToBounds(); }
void UIView::setClipsToBounds(bool c) { layer_->setMasksToBounds(c); }
void UIView::setContentMode(UIViewContentMode m) { contentMode_ = m; }

// The nearest view with a colour of its own wins, starting with this one; without any up to the
// root there is no tint.
std::optional<UIColor> UIView::tintColor() const {
  for (const UIView* v = this; v; v = v->superview()) {
    if (v->tintColor_) return v->tintColor_;
  }
  return std::nullopt;
}

void UIView::setTintColor(std::optional<UIColor> color) {
  tintColor_ = std::move(color);
  // The whole subtree is told, parents first, including views that have their own colour and whose
  // result is therefore unchanged.
  std::function<void(UIView&)> notify = [&](UIView& v) {
    v.tintColorDidChange();
    for (auto& s : v.subviews_) notify(*s);
  };
  notify(*this);
}

// Searches depth first: the view itself, then the full subtree of each child in order. With
// duplicate tags, a deep view under the first child is found before the second child.
UIView* UIView::viewWithTag(long tag) {
  if (tag_ == tag) return this;
  for (auto& s : subviews_) {
    if (UIView* v = s->viewWithTag(tag)) return v;
  }
  return nullptr;
}

// Climbs to the root and returns it only if it is a window, so a detached tree gives nullptr and a
// window gives itself.
UIWindow* UIView::window() const {
  const UIView* root = this;
  while (UIView* s = root->superview()) root = s;
  return dynamic_cast<UIWindow*>(const_cast<UIView*>(root));
}

// True as soon as there is a superview; it does not say that the tree reaches a window.
bool UIView::isInViewTree() const { return superview() != nullptr || dynamic_cast<const UIWindow*>(this) != nullptr; }

void UIView::notifyWillMoveToWindow(UIWindow* newWindow) {
  willMoveToWindow(newWindow);
  for (auto& s : subviews_) s->notifyWillMoveToWindow(newWindow);
}

void UIView::moveToWindow(UIWindow* newWindow) {
  // A view leaving its window gives up first responder status before the hook below runs.
  if (!newWindow && isFirstResponder()) resignFirstResponder();
  didMoveToWindow();
  // Copied after the hook, so subviews it adds are included, while changes made by the children's
  // hooks do not disturb the loop.
  auto children = subviews_;
  for (auto& s : children) s->moveToWindow(newWindow);
}

// The common path behind the add and insert methods. It keeps subviews_, the layer order and
// superview_ in step and runs the move hooks in order. An index past the end means last.
void UIView::attachSubview(const std::shared_ptr<UIView>& view, size_t index, const CALayer* aboveLayer) {
  assert(RunLoop::isMainThread());
  // The last test refuses an ancestor of this view, which would close the tree into a loop and
  // make walks up the superviews endless.
  if (!view || view.get() == this || isDescendantOfView(view.get())) return;
  // Both windows are read before anything moves, since the comparison decides whether the window
  // hooks run at all.
  UIWindow* oldWindow = view->window();
  UIWindow* newWindow = window();
  UIView* oldSuper = view->superview();
  if (oldSuper == this) {
    // Only the order changes: no move, and nothing to lay out again (a layout pass
    // that adds its own subviews again would otherwise ask for itself for ever).
    detachSubview(view.get());
    // Limited after the detach, when the list is one shorter: with three children, index 3 becomes
    // 2.
    index = std::min(index, subviews_.size());
    subviews_.insert(subviews_.begin() + static_cast<long>(index), view);
    insertLayerAt(*view, index, aboveLayer);
    view->superview_ = this;
    return;
  }
  // The "will" hooks run while the old parent is still in place, the "did" hooks once superview_
  // is set. A move within one window runs only the superview hooks.
  view->willMoveToSuperview(this);
  if (oldWindow != newWindow) view->notifyWillMoveToWindow(newWindow);
  auto keep = view;
  if (oldSuper) oldSuper->detachSubview(view.get());
  index = std::min(index, subviews_.size());
  subviews_.insert(subviews_.begin() + static_cast<long>(index), view);
  insertLayerAt(*view, index, aboveLayer);
  view->superview_ = this;
  view->didMoveToSuperview();
  if (oldWindow != newWindow) view->moveToWindow(newWindow);
  didAddSubview(view.get());
  view->setNeedsLayout();
  setNeedsLayout();
}

// Expects the view to be in subviews_ at index already, so the neighbour above it is at index + 1.
// The layer is placed next to a neighbour's layer rather than by number, because a layer can also
// hold sublayers that belong to no view.
void UIView::insertLayerAt(const UIView& view, size_t index, const CALayer* aboveLayer) {
  if (aboveLayer) layer_->insertSublayerAbove(view.layer_, aboveLayer);
  else if (index + 1 < subviews_.size()) layer_->insertSublayerBelow(view.layer_, subviews_[index + 1]->layer_.get());
  else layer_->addSublayer(view.layer_);
}

// Leaves superview_ as it was, for the caller to set. The local copy keeps the view alive after
// the erase, and a layer that already has another parent is left there.
void UIView::detachSubview(const UIView* view) {
  auto it = std::find_if(subviews_.begin(), subviews_.end(), [&](auto& s) { return s.get() == view; });
  if (it == subviews_.end()) return;
  auto keep = *it;
  subviews_.erase(it);
  if (keep->layer_->superlayer() == layer_.get()) keep->layer_->removeFromSuperlayer();
}

void UIView::addSubview(const std::shared_ptr<UIView>& view) {
  // Taken out first, so that size() below counts only the other children. superview_ still points
  // here, so attachSubview treats this as a reorder and runs no hooks.
  if (view && view->superview() == this) detachSubview(view.get());
  attachSubview(view, subviews_.size());
}

// The index counts the children without the moved one: with A, B, C, inserting A at 2 gives B, C,
// A.
void UIView::insertSubview(const std::shared_ptr<UIView>& view, size_t index) {
  if (view && view->superview() == this) detachSubview(view.get());
  attachSubview(view, index);
}

void UIView::insertSubviewAbove(const std::shared_ptr<UIView>& view, const UIView* sibling) {
  if (view && view->superview() == this) detachSubview(view.get());
  auto it = std::find_if(subviews_.begin(), subviews_.end(), [&](auto& s) { return s.get() == sibling; });
  // An unknown sibling puts the view on top. Otherwise the sibling's layer is passed along, so
  // that the new layer lands directly above it.
  if (it == subviews_.end()) attachSubview(view, subviews_.size());
  else attachSubview(view, static_cast<size_t>(it - subviews_.begin()) + 1, (*it)->layer_.get());
}

void UIView::insertSubviewBelow(const std::shared_ptr<UIView>& view, const UIView* sibling) {
  if (view && view->superview() == this) detachSubview(view.get());
  auto it = std::find_if(subviews_.begin(), subviews_.end(), [&](auto& s) { return s.get() == sibling; });
  // An unknown sibling sends the view to the back, the opposite of insertSubviewAbove.
  attachSubview(view, it == subviews_.end() ? 0 : static_cast<size_t>(it - subviews_.begin()));
}

void UIView::bringSubviewToFront(const UIView* view) {
  auto it = std::find_if(subviews_.begin(), subviews_.end(), [&](auto& s) { return s.get() == view; });
  if (it == subviews_.end()) return;
  auto keep = *it;
  subviews_.erase(it);
  subviews_.push_back(keep);
  // Adding the layer again to the same parent moves it to the end, matching the view's new place
  // in the list.
  layer_->addSublayer(keep->layer_);
  setNeedsDisplay();
}

void UIView::sendSubviewToBack(const UIView* view) {
  auto it = std::find_if(subviews_.begin(), subviews_.end(), [&](auto& s) { return s.get() == view; });
  if (it == subviews_.end()) return;
  auto keep = *it;
  subviews_.erase(it);
  subviews_.insert(subviews_.begin(), keep);
  // Position 0 is below all other sublayers, also those that belong to no view.
  layer_->insertSublayer(keep->layer_, 0);
  setNeedsDisplay();
}

void UIView::exchangeSubviewAtIndex(size_t a, size_t b) {
  if (a >= subviews_.size() || b >= subviews_.size() || a == b) return;
  std::swap(subviews_[a], subviews_[b]);
  // The two layers change places among the sublayers too.
  const auto& list = layer_->sublayers();
  // Finds a layer's position among the sublayers, which need not equal the view's index. A layer
  // that is missing gives list.size(), and the check below then leaves the layers as they are.
  auto place = [&](const CALayer* l) {
    return static_cast<size_t>(std::find_if(list.begin(), list.end(), [&](auto& x) { return x.get() == l; }) - list.begin());
  };
  std::shared_ptr<CALayer> first = subviews_[a]->layer_, second = subviews_[b]->layer_;
  size_t i = place(first.get()), j = place(second.get());
  if (i >= list.size() || j >= list.size()) return;
  // The lower position is filled first. With layers A, B, C, D and positions 1 and 3, inserting D
  // at 1 gives A, D, B, C, and inserting B at 3 gives A, D, C, B. This relies on an insert taking
  // the layer out of its old place first.
  if (i > j) {
    std::swap(i, j);
    std::swap(first, second);
  }
  layer_->insertSublayer(second, i);
  layer_->insertSublayer(first, j);
}

void UIView::removeFromSuperview() {
  assert(RunLoop::isMainThread());
  UIView* parent = superview_;
  if (!parent) return;
  // The parent's list may hold the last reference, and hooks can release either view, so both are
  // held to the end.
  auto keep = sharedView();
  auto keepParent = parent->sharedView();
  // Must be read before the detach; afterwards the way up to the window is gone and the window
  // hooks would be skipped.
  UIWindow* oldWindow = window();
  parent->willRemoveSubview(this);
  willMoveToSuperview(nullptr);
  if (oldWindow) notifyWillMoveToWindow(nullptr);
  parent->detachSubview(this);
  superview_ = nullptr;
  didMoveToSuperview();
  if (oldWindow) moveToWindow(nullptr);
  parent->setNeedsLayout();
}

// A view counts as its own descendant, which attachSubview uses to refuse cycles.
bool UIView::isDescendantOfView(const UIView* view) const {
  for (const UIView* v = this; v; v = v->superview()) {
    if (v == view) return true;
  }
  return false;
}

// Autoresizing: the change of the superview's size is shared among the flexible
// parts of each axis (margins and size) in proportion to their current lengths.
void UIView::applyAutoresizing(CGSize oldSize) {
  CGSize newSize = bounds().size;
  auto distribute = [](CGFloat delta, CGFloat& a, bool fa, CGFloat& b, bool fb, CGFloat& c, bool fc) {
    // Example: the width goes from 100 to 140 with left 20, width 60 and right 20, and only left
    // and width are flexible. The total is 80, so left gains 40 * 20 / 80 = 10 and width gains 30,
    // giving 30, 90 and 20.
    CGFloat total = (fa ? a : 0) + (fb ? b : 0) + (fc ? c : 0);
    int count = fa + fb + fc;
    if (count == 0) return;
    if (total > 0) {
      CGFloat da = fa ? delta * a / total : 0, db = fb ? delta * b / total : 0, dc = fc ? delta * c / total : 0;
      a += da;
      b += db;
      c += dc;
    } else {
      // With no positive length to share by, the flexible parts get equal shares: a change of 40
      // over two parts is 20 each. This also avoids a division by zero.
      if (fa) a += delta / count;
      if (fb) b += delta / count;
      if (fc) c += delta / count;
    }
  };
  for (auto& sub : subviews_) {
    int m = sub->autoresizingMask_;
    if (m == UIViewAutoresizingNone) continue;
    CGRect f = sub->frame();
    // The far margins come from the old size, because bounds() already returns the new one.
    CGFloat left = f.origin.x, width = f.size.width, right = oldSize.width - f.origin.x - f.size.width;
    CGFloat top = f.origin.y, height = f.size.height, bottom = oldSize.height - f.origin.y - f.size.height;
    distribute(newSize.width - oldSize.width, left, m & UIViewAutoresizingFlexibleLeftMargin, width,
               m & UIViewAutoresizingFlexibleWidth, right, m & UIViewAutoresizingFlexibleRightMargin);
    distribute(newSize.height - oldSize.height, top, m & UIViewAutoresizingFlexibleTopMargin, height,
               m & UIViewAutoresizingFlexibleHeight, bottom, m & UIViewAutoresizingFlexibleBottomMargin);
    // Going through setFrame passes the resize on to the child's own subviews. Shrinking stops at
    // zero, as a negative size would be turned around there.
    sub->setFrame({{left, top}, {std::max(0.0, width), std::max(0.0, height)}});
  }
}

void UIView::sizeChanged(CGSize oldSize) {
  // A change of the bounds origin alone ends here and causes no layout or redraw.
  if (bounds().size == oldSize) return;
  if (autoresizesSubviews_) applyAutoresizing(oldSize);
  setNeedsLayout();
  if (contentMode_ == UIViewContentModeRedraw) setNeedsDisplay();
}

void UIView::setNeedsLayout() {
  needsLayout_ = true;
  UIViewScheduleDisplayPass();
}

void UIView::layoutIfNeeded() {
  if (needsLayout_) {
    // Cleared before the hooks, so a setNeedsLayout made during layout is kept and served by
    // another pass.
    needsLayout_ = false;
    auto* owner = dynamic_cast<UIViewLayoutOwner*>(owningResponder());
    if (owner) owner->ownedViewWillLayoutSubviews();
    layoutSubviews();
    if (owner) owner->ownedViewDidLayoutSubviews();
  }
  // Children are visited even when this view needed nothing, since a view deep in the tree may be
  // the one that was marked. The copy allows layout code to change the list.
  auto children = subviews_;
  for (auto& c : children) c->layoutIfNeeded();
}

CGSize UIView::sizeThatFits(CGSize) const { return bounds().size; }

void UIView::sizeToFit() {
  CGSize s = sizeThatFits(bounds().size);
  CGRect f = frame();
  f.size = s;
  setFrame(f);
}

void UIView::drawRect(CGRect) {
  // Reached only when a subclass has no drawing of its own (or calls this one).
  if (inDrawRect_) drawsContent_ = false;
}

void UIView::setNeedsDisplay() {
  ui_internal::ScreenDamage::shared().addLayer(*layer_);
  needsDisplay_ = true;
  // No rectangle together with needsDisplay_ means the whole view, which also overrides a partial
  // request made earlier.
  dirtyRect_.reset();
  UIViewScheduleDisplayPass();
}

void UIView::setNeedsDisplayInRect(CGRect rect) {
  rect = CGRectIntersection(CGRectStandardize(rect), bounds());
  if (CGRectIsNull(rect) || CGRectIsEmpty(rect)) return;
  ui_internal::ScreenDamage::shared().addLayerRect(*layer_, rect);
  if (needsDisplay_) {
    // Partial requests grow into one enclosing box: (0, 0, 10, 10) and (20, 0, 10, 10) become (0,
    // 0, 30, 10), with the gap redrawn too.
    if (dirtyRect_) dirtyRect_ = CGRectUnion(*dirtyRect_, rect);
    return;  // else the whole view is drawn anyway
  }
  needsDisplay_ = true;
  dirtyRect_ = rect;
  UIViewScheduleDisplayPass();
}

// Redraws one area of the existing picture and leaves the rest alone. The caller must make sure
// that backing_ is set and matches the bounds' size.
void UIView::redrawPart(CGRect dirty) {
  const CGRect b = bounds();
  const CGFloat scale = backing_->scale();
  // Whole pixels of the kept drawing.
  CGFloat x0 = std::floor((dirty.origin.x - b.origin.x) * scale) / scale + b.origin.x;
  // Near edges round down and far edges up: at scale 2, the span 10.3 to 20.3 becomes 10 to 20.5.
  // A partly covered pixel is thus redrawn as a whole.
  CGFloat y0 = std::floor((dirty.origin.y - b.origin.y) * scale) / scale + b.origin.y;
  CGFloat x1 = std::ceil((CGRectGetMaxX(dirty) - b.origin.x) * scale) / scale + b.origin.x;
  CGFloat y1 = std::ceil((CGRectGetMaxY(dirty) - b.origin.y) * scale) / scale + b.origin.y;
  const CGRect part = CGRectIntersection({{x0, y0}, {x1 - x0, y1 - y0}}, b);
  if (CGRectIsNull(part) || CGRectIsEmpty(part)) return;
  if (backing_.use_count() > 1) {
    // Someone holds the picture: they keep it as it was, the view draws on a copy.
    auto copy = UIImage::imageWithPixelSize(backing_->pixelWidth(), backing_->pixelHeight(), scale);
    if (!copy) return;
    cairo_t* cr = cairo_create(copy->impl().surface);
    cairo_set_source_surface(cr, backing_->impl().surface, 0, 0);
    // Replaces the target's pixels, transparency included, instead of blending over them, so the
    // copy is exact.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    backing_ = copy;
  }
  auto context = ui_internal::makeContext(backing_->impl().surface, scale);
  // Puts the bounds origin at the bitmap's corner: with bounds starting at y 50, content at y 50
  // lands in the top row.
  context->translateCTM(-b.origin.x, -b.origin.y);
  context->clipToRect(part);
  // The picture can be transparent, so without clearing, new drawing would blend with the old
  // content. The clip set before it keeps drawRect from touching anything outside the part.
  context->clearRect(part);
  UIGraphicsPushContext(*context);
  inDrawRect_ = true;
  drawRect(part);
  inDrawRect_ = false;
  UIGraphicsPopContext();
  context.reset();
  cairo_surface_flush(backing_->impl().surface);
}

void UIView::displayIfNeeded() {
  if (!needsDisplay_) return;
  // Cleared before drawing, so a request made inside drawRect survives for a later pass.
  needsDisplay_ = false;
  const std::optional<CGRect> dirty = std::move(dirtyRect_);
  // Moving from an optional leaves it engaged, so it has to be emptied explicitly.
  dirtyRect_.reset();
  if (!drawsContent_) return;
  if (classesWithoutDrawing().count(typeid(*this))) {
    drawsContent_ = false;
    return;
  }
  CGRect b = bounds();
  if (b.size.width <= 0 || b.size.height <= 0 || drawsIntoTarget()) {
    backing_.reset();  // one drawing into the target is drawn when the view is shown
    return;
  }
  // A partial redraw needs a picture of the current size to build on; after a resize the whole
  // view is drawn.
  if (dirty && backing_ && backing_->size() == b.size) {
    redrawPart(*dirty);
    return;
  }
  if (dirty && !backing_ && blankSize_ == b.size) {
    // The last drawing drew nothing: outside the changed part there is still nothing, so
    // only that part is drawn, on a clear picture.
    const CGFloat scale = UIScreen::mainScreen().scale();
    backing_ = UIImage::imageWithPixelSize(static_cast<int>(std::ceil(b.size.width * scale)),
                                           static_cast<int>(std::ceil(b.size.height * scale)), scale);
    if (backing_) {
      // The view has a picture from here on, so the note that its last drawing was blank no longer
      // holds.
      blankSize_ = CGSizeZero;
      redrawPart(*dirty);
      std::lock_guard lock(drawnViewsMutex());
      drawnViews().insert(this);
      return;
    }
  }
  drawBacking();
}

// Draws straight into the caller's context without keeping a bitmap. The origin is not shifted
// here, so the context must already be in the view's bounds coordinates; the saved state gives it
// back without the added clip.
void UIView::drawIntoTarget(CGContext& context) {
  const CGRect b = bounds();
  context.saveGState();
  context.clipToRect(b);
  UIGraphicsPushContext(context);
  inDrawRect_ = true;
  drawRect(b);
  inDrawRect_ = false;
  UIGraphicsPopContext();
  context.restoreGState();
}

const std::shared_ptr<UIImage>& UIView::keptDrawing() {
  const CGRect b = bounds();
  // Draws on demand, without waiting for the display pass. The result can still be null, for empty
  // bounds or for a drawing that produced nothing.
  if (!backing_ && b.size.width > 0 && b.size.height > 0) drawBacking();
  return backing_;
}

void UIView::drawBacking() {
  const CGRect b = bounds();
  UIGraphicsBeginImageContextWithOptions(b.size, false, UIScreen::mainScreen().scale());
  CGContext* context = UIGraphicsGetCurrentContext();
  context->translateCTM(-b.origin.x, -b.origin.y);
  inDrawRect_ = true;
  drawRect(b);
  inDrawRect_ = false;
  // A drawing that drew nothing this time (a canvas with nothing on it yet) keeps no
  // picture: the view shows nothing over what lies under it until it draws again.
  const bool drewNothing = context->impl().operations == 0;
  // Both facts are needed. A drawRect of its own that happened to draw nothing may draw later, and
  // one that calls the base and then draws has operations; only reaching the base and drawing
  // nothing marks the class.
  const bool neverDraws = !drawsContent_ && drewNothing;
  std::shared_ptr<UIImage> image;
  if (drewNothing) UIGraphicsEndImageContext();
  else image = ui_internal::takeImageAndEndImageContext();
  if (neverDraws) classesWithoutDrawing().insert(typeid(*this));
  drawsContent_ = !neverDraws;
  // Remembers the size at which the view came out blank, which lets displayIfNeeded answer a later
  // partial request by drawing just that part.
  blankSize_ = drewNothing && !neverDraws ? b.size : CGSizeZero;
  backing_ = image;
  if (backing_) {
    std::lock_guard lock(drawnViewsMutex());
    drawnViews().insert(this);
  }
}

// Moves the anchor point to the origin, applies the transform there, then moves it to the
// position. With bounds 100 by 40, anchor 0.5, position (70, 50) and no transform, (0, 0) goes to
// (-50, -20) and then to (20, 30).
CGAffineTransform UIView::transformToSuperview() const {
  const auto& v = layer_->model();
  CGAffineTransform t = CGAffineTransformMakeTranslation(-v.bounds.origin.x - v.anchorPoint.x * v.bounds.size.width,
                                                         -v.bounds.origin.y - v.anchorPoint.y * v.bounds.size.height);
  t = CGAffineTransformConcat(t, v.transform);
  return CGAffineTransformConcat(t, CGAffineTransformMakeTranslation(v.position.x, v.position.y));
}

CGAffineTransform UIView::transformToRoot() const {
  CGAffineTransform t = CGAffineTransformIdentity;
  // Stops before the root's own transform, so results are in the root's coordinates and a window's
  // place on the screen does not enter.
  for (const UIView* v = this; v->superview(); v = v->superview()) t = CGAffineTransformConcat(t, v->transformToSuperview());
  return t;
}

// Goes up to the root and down again, which is meaningful only if both views share a root. For
// views at (20, 30) and (10, 10) directly under it, (5, 5) becomes (25, 35) and then (15, 25).
CGPoint UIView::convertPointToView(CGPoint p, const UIView* view) const {
  CGPoint root = CGPointApplyAffineTransform(p, transformToRoot());
  if (!view) return root;
  return CGPointApplyAffineTransform(root, CGAffineTransformInvert(view->transformToRoot()));
}

CGPoint UIView::convertPointFromView(CGPoint p, const UIView* view) const {
  CGPoint root = view ? CGPointApplyAffineTransform(p, view->transformToRoot()) : p;
  return CGPointApplyAffineTransform(root, CGAffineTransformInvert(transformToRoot()));
}

CGRect UIView::convertRectToView(CGRect r, const UIView* view) const {
  CGAffineTransform t = transformToRoot();
  // The transforms are joined first and applied once. Converting by way of a root rectangle would
  // box a rotated shape twice and make it larger.
  if (view) t = CGAffineTransformConcat(t, CGAffineTransformInvert(view->transformToRoot()));
  return CGRectApplyAffineTransform(r, t);
}

CGRect UIView::convertRectFromView(CGRect r, const UIView* view) const {
  CGAffineTransform t = view ? view->transformToRoot() : CGAffineTransformIdentity;
  t = CGAffineTransformConcat(t, CGAffineTransformInvert(transformToRoot()));
  return CGRectApplyAffineTransform(r, t);
}

// Failing either of the first two checks rules out the whole subtree, so a child that sticks out
// of its parent is not hit there.
UIView* UIView::hitTest(CGPoint point, UIEvent* event) {
  if (!userInteractionEnabled_ || isHidden() || alpha() < 0.01 || layer_->blocksUserInteraction()) return nullptr;
  if (!pointInside(point, event)) return nullptr;
  auto children = subviews_;
  // Later subviews lie in front, so the search runs backwards and the topmost hit wins.
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    CGPoint p = (*it)->convertPointFromView(point, this);
    if (UIView* hit = (*it)->hitTest(p, event)) return hit;
  }
  return this;
}

bool UIView::pointInside(CGPoint point, UIEvent*) const { return CGRectContainsPoint(bounds(), point); }

void UIView::addGestureRecognizer(const std::shared_ptr<UIGestureRecognizer>& r) {
  if (!r) return;
  // A recognizer belongs to one view at a time, so the former view lets go of it first. Adding it
  // twice to the same view keeps a single entry.
  if (UIView* old = r->view(); old && old != this) old->removeGestureRecognizer(r.get());
  if (std::find(recognizers_.begin(), recognizers_.end(), r) == recognizers_.end()) recognizers_.push_back(r);
  r->setView(this);
}

void UIView::removeGestureRecognizer(const UIGestureRecognizer* r) {
  auto it = std::find_if(recognizers_.begin(), recognizers_.end(), [&](auto& g) { return g.get() == r; });
  if (it == recognizers_.end()) return;
  (*it)->setView(nullptr);
  // Comes last, since erasing may destroy the recognizer.
  recognizers_.erase(it);
}

UIResponder* UIView::nextResponder() const {
  // The owning responder stands between the view and its superview in the chain; without a living
  // one the superview is next.
  if (auto owner = owner_.lock()) return owner.get();
  return superview();
}

bool UIView::becomeFirstResponder() {
  // A view outside a window cannot take the status, matching moveToWindow, which gives it up on
  // leaving.
  if (!window()) return false;
  return UIResponder::becomeFirstResponder();
}

void UIView::setAssociatedValue(const std::string& key, std::any value) {
  // An empty value removes the key, so a stored entry has a value when it is set.
  if (value.has_value()) associated_[key] = std::move(value);
  else associated_.erase(key);
}

const std::any* UIView::associatedValue(const std::string& key) const {
  auto it = associated_.find(key);
  // Points into the map, so it is good only until the key is removed or the view ends; setting the
  // key again changes what it points to.
  return it == associated_.end() ? nullptr : &it->second;
}

std::string UIView::className() const {
  const char* mangled = typeid(*this).name();
  int status = 0;
  // The returned buffer comes from malloc and is released with free below. If demangling fails,
  // the raw type name is used.
  char* name = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string out = status == 0 && name ? name : mangled;
  std::free(name);
  return out;
}

std::string UIView::description() const {
  CGRect f = frame();
  char buf[160];
  // The class name goes in front, as in "<UIView; frame = (0 0; 80 30)>".
  std::snprintf(buf, sizeof buf, "; frame = (%g %g; %g %g)>", f.origin.x, f.origin.y, f.size.width, f.size.height);
  return "<" + className() + buf;
}

// Animation blocks.

namespace {

CAMediaTimingFunction curveFromOptions(int options) {
  // The curve sits in bits 16 and 17, so 2 << 16 selects ease-out, and 0 falls to
  // ease-in-ease-out.
  switch ((options >> 16) & 3) {
    case 1: return CAMediaTimingFunction::functionWithName(CAMediaTimingFunction::kEaseIn);
    case 2: return CAMediaTimingFunction::functionWithName(CAMediaTimingFunction::kEaseOut);
    case 3: return CAMediaTimingFunction::functionWithName(CAMediaTimingFunction::kLinear);
    default: return CAMediaTimingFunction::functionWithName(CAMediaTimingFunction::kEaseInEaseOut);
  }
}

std::unique_ptr<ui_internal::AnimationContext> makeAnimationContext(double duration, double delay, int options,
                                                           std::function<void(bool)> completion) {
  auto ctx = std::make_unique<ui_internal::AnimationContext>();
  ctx->duration = duration;
  ctx->delay = delay;
  ctx->timing = curveFromOptions(options);
  ctx->beginFromCurrentState = options & UIViewAnimationOptionBeginFromCurrentState;
  ctx->allowsUserInteraction = options & UIViewAnimationOptionAllowUserInteraction;
  if (options & UIViewAnimationOptionRepeat) ctx->repeatCount = INFINITY;
  ctx->autoreverses = options & UIViewAnimationOptionAutoreverse;
  ctx->completion = std::move(completion);
  return ctx;
}

// Changes made in the block find their settings in the context on top of the stack. It is popped
// again before the outcome is decided, so nested calls each handle their own context.
void run(std::unique_ptr<ui_internal::AnimationContext> ctx, const std::function<void()>& animations) {
  ui_internal::pushAnimationContext(std::move(ctx));
  if (animations) animations();
  auto done = ui_internal::popAnimationContext();
  if (done->duration <= 0 || !ui_internal::animationsEnabled()) {
    // Not animated: the changes are made; the completion still comes later.
    if (done->completion) {
      RunLoop::main().performAfter(std::max(0.0, done->delay), [c = std::move(done->completion)] { c(true); });
    }
    return;
  }
  done->commit();
}

}  // namespace

void UIView::animateWithDuration(double duration, const std::function<void()>& animations) {
  animateWithDuration(duration, 0, 0, animations, nullptr);
}

void UIView::animateWithDuration(double duration, const std::function<void()>& animations,
                                 std::function<void(bool)> completion) {
  animateWithDuration(duration, 0, 0, animations, std::move(completion));
}

void UIView::animateWithDuration(double duration, double delay, int options, const std::function<void()>& animations,
                                 std::function<void(bool)> completion) {
  run(makeAnimationContext(duration, delay, options, std::move(completion)), animations);
}

void UIView::animateWithDuration(double duration, double delay, CGFloat dampingRatio, CGFloat velocity, int options,
                                 const std::function<void()>& animations, std::function<void(bool)> completion) {
  auto ctx = makeAnimationContext(duration, delay, options, std::move(completion));
  // Replaces the curve picked from the options, whose curve bits have no effect here.
  ctx->timing = CAMediaTimingFunction::spring(dampingRatio, velocity);
  run(std::move(ctx), animations);
}

void UIView::animateKeyframesWithDuration(double duration, double delay, int options,
                                          const std::function<void()>& animations,
                                          std::function<void(bool)> completion) {
  auto ctx = makeAnimationContext(duration, delay, options, std::move(completion));
  ctx->keyframes = true;
  ctx->timing = CAMediaTimingFunction();
  run(std::move(ctx), animations);
}

void UIView::addKeyframeWithRelativeStartTime(double start, double relativeDuration,
                                              const std::function<void()>& animations) {
  auto* ctx = ui_internal::topAnimationContext();
  // Outside a keyframe animation the changes are simply made at once.
  if (!ctx || !ctx->keyframes) {
    if (animations) animations();
    return;
  }
  double oldStart = ctx->frameStart, oldDuration = ctx->frameDuration;
  ctx->frameStart = std::clamp(start, 0.0, 1.0);
  // Start and length are fractions of the whole animation, and the frame may not run past its end:
  // start 0.75 with length 0.5 is cut to 0.25.
  ctx->frameDuration = std::clamp(relativeDuration, 0.0, 1.0 - ctx->frameStart);
  if (animations) animations();
  // Puts the enclosing frame's values back, so nested frames and changes after this one keep their
  // own timing.
  ctx->frameStart = oldStart;
  ctx->frameDuration = oldDuration;
}

void UIView::setAnimationsEnabled(bool enabled) { ui_internal::setAnimationsEnabled(enabled); }
bool UIView::areAnimationsEnabled() { return ui_internal::animationsEnabled(); }

void UIView::performWithoutAnimation(const std::function<void()>& actions) {
  // The former state is restored rather than set to true, so an inner call does not switch
  // animations on for an outer one.
  bool was = ui_internal::animationsEnabled();
  ui_internal::setAnimationsEnabled(false);
  if (actions) actions();
  ui_internal::setAnimationsEnabled(was);
}

// Opens a context that stays on the stack until commitAnimations takes it off, so the two must be
// paired. The setters below change the topmost context and do nothing when there is none.
void UIView::beginAnimations(const std::string& name) {
  auto ctx = makeAnimationContext(0.2, 0, 0, nullptr);
  ctx->name = name;
  ui_internal::pushAnimationContext(std::move(ctx));
}

void UIView::setAnimationDuration(double seconds) {
  if (auto* c = ui_internal::topAnimationContext()) c->duration = seconds;
}
void UIView::setAnimationDelay(double seconds) {
  if (auto* c = ui_internal::topAnimationContext()) c->delay = seconds;
}
void UIView::setAnimationCurve(UIViewAnimationCurve curve) {
  // Shifted to the place where curveFromOptions reads the curve bits.
  if (auto* c = ui_internal::topAnimationContext()) c->timing = curveFromOptions(static_cast<int>(curve) << 16);
}
void UIView::setAnimationBeginsFromCurrentState(bool on) {
  if (auto* c = ui_internal::topAnimationContext()) c->beginFromCurrentState = on;
}
void UIView::setAnimationRepeatCount(float count) {
  if (auto* c = ui_internal::topAnimationContext()) c->repeatCount = count;
}
void UIView::setAnimationRepeatAutoreverses(bool on) {
  if (auto* c = ui_internal::topAnimationContext()) c->autoreverses = on;
}
void UIView::setAnimationDidStopBlock(std::function<void(bool)> block) {
  if (auto* c = ui_internal::topAnimationContext()) c->completion = std::move(block);
}
void UIView::setAnimationDidStopBlock(std::function<void(const std::string&, bool)> block) {
  auto* c = ui_internal::topAnimationContext();
  if (!c) return;
  if (!block) {
    c->completion = nullptr;
    return;
  }
  // Takes its own copy of the name, so the completion does not depend on the context when it runs.
  c->completion = [name = c->name, block = std::move(block)](bool finished) { block(name, finished); };
}

void UIView::commitAnimations() {
  auto ctx = ui_internal::popAnimationContext();
  if (!ctx) return;
  if (ctx->duration <= 0 || !ui_internal::animationsEnabled()) {
    // Posted rather than called, so the completion runs after commitAnimations has returned, as it
    // would for a real animation.
    if (ctx->completion) RunLoop::main().post([c = std::move(ctx->completion)] { c(true); });
    return;
  }
  ctx->commit();
}

// Transitions.

namespace uiview_transition_detail {

std::shared_ptr<CATransition> transitionFor(int options) {
  auto t = CATransition::animation();
  // The kind sits in bits 20 to 22: 5 << 20 gives a fade, and 0 gives nullptr, meaning no
  // transition was asked for.
  switch ((options >> 20) & 7) {
    case 1: t->type = kCATransitionFlip; t->subtype = kCATransitionFromLeft; break;
    case 2: t->type = kCATransitionFlip; t->subtype = kCATransitionFromRight; break;
    case 3: t->type = kCATransitionReveal; t->subtype = kCATransitionFromBottom; break;
    case 4: t->type = kCATransitionMoveIn; t->subtype = kCATransitionFromTop; break;
    case 5: t->type = kCATransitionFade; break;
    case 6: t->type = kCATransitionFlip; t->subtype = kCATransitionFromTop; break;
    case 7: t->type = kCATransitionFlip; t->subtype = kCATransitionFromBottom; break;
    default: return nullptr;
  }
  return t;
}

}  // namespace uiview_transition_detail

void UIView::transitionWithView(UIView& view, double duration, int options, const std::function<void()>& animations,
                                std::function<void(bool)> completion) {
  auto transition = uiview_transition_detail::transitionFor(options);
  if (!transition || duration <= 0 || !ui_internal::animationsEnabled() || CATransaction::disableActions()) {
    // Without a transition kind the changes still animate over the duration. With one that cannot
    // run, the duration becomes 0: the changes are made at once and the completion follows later.
    animateWithDuration(transition ? 0 : duration, 0, options, animations, std::move(completion));
    return;
  }
  transition->duration = duration;
  transition->timingFunction = curveFromOptions(options);
  if (completion) {
    // Told once, when the transition ends or is cut short.
    auto once = std::make_shared<std::function<void(bool)>>(std::move(completion));
    transition->didStop = [once](bool finished) {
      // Moved out and cleared before the call, so a stop reported while it runs finds nothing left
      // to call.
      if (auto done = std::move(*once)) {
        *once = nullptr;
        done(finished);
      }
    };
  }
  view.layer().addAnimation(transition, kCATransition);
  // The nested animation gets no completion, because the transition already reports through
  // didStop. Without the option the changes are made unanimated and only the transition moves.
  if (options & UIViewAnimationOptionAllowAnimatedContent) animateWithDuration(duration, 0, options, animations, nullptr);
  else performWithoutAnimation(animations);
}

void UIView::transitionFromView(UIView& from, const std::shared_ptr<UIView>& to, double duration, int options,
                                std::function<void(bool)> completion) {
  UIView* container = from.superview();
  // Removing the view may release its last owner while it is still in use here.
  auto keepFrom = from.sharedView();
  const bool showHide = options & UIViewAnimationOptionShowHideTransitionViews;
  // Captures by reference, which works because every path below runs it before this function
  // returns.
  auto swap = [&] {
    if (showHide) {
      from.setHidden(true);
      if (to) to->setHidden(false);
      return;
    }
    // The new view goes in first, because the old one marks its place among the siblings.
    if (container && to) container->insertSubviewAbove(to, &from);
    from.removeFromSuperview();
  };
  if (!container) {
    swap();
    if (completion) RunLoop::main().post([done = std::move(completion)] { done(true); });
    return;
  }
  // The option is masked out so that, when a transition runs, the swap itself is made without
  // animation.
  transitionWithView(*container, duration, options & ~UIViewAnimationOptionAllowAnimatedContent, swap,
                     std::move(completion));
}

namespace {
// Set only while endEditing asks the responder to resign, so that code running inside that call
// can learn whether the request is forced.
bool forcingEndEditing = false;
}  // namespace

bool UIView::isForcingEndEditing() { return forcingEndEditing; }

bool UIView::endEditing(bool force) {
  auto* view = dynamic_cast<UIView*>(UIResponder::currentFirstResponder());
  // With no editing view at or below this one there is nothing to end, which counts as success.
  if (!view || (view != this && !view->isDescendantOfView(this))) return true;
  auto keep = view->sharedView();
  forcingEndEditing = force;
  // The answer is the responder's own; force is only announced through the flag.
  const bool resigned = view->resignFirstResponder();
  forcingEndEditing = false;
  return resigned;
}
