/*
 * Shows a row of tab buttons and swaps the matching child screen into the space above it. Children
 * are parked by the constructor, attached by initWithControllers, and turned into buttons when the
 * view loads. A press goes through showController, which moves the selected state, to
 * showSubController, which exchanges the views and appearance calls. Child order is the shared
 * key: a button's tag, its title, its pictures and its child use the same index. Children reach
 * the navigation stack through the pop and push methods at the end.
 */
#include "app/openclass/screens/OpenClassRootController.h"

#include <algorithm>
#include <functional>

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"

namespace {

constexpr CGFloat kOpenClassTabWidth = 70;
constexpr CGFloat kOpenClassTabHeight = 40;

// The tab bar lays its buttons out evenly after every change of width.
class OpenClassTabBar : public ToolbarWithTitle {
 public:
  using ToolbarWithTitle::ToolbarWithTitle;
  std::function<void()> onLayout;
  void layoutSubviews() override {
    ToolbarWithTitle::layoutSubviews();
    // Runs after the base layout so that the frames set by the callback are the ones that remain.
    if (onLayout) onLayout();
  }
};

}  // namespace

OpenClassRootController::OpenClassRootController(std::vector<std::shared_ptr<UIViewController>> controllers,
                                                 std::vector<std::string> titles)
    : titles_(std::move(titles)) {
  for (auto& child : controllers) {
    // Null controllers are dropped but titles are not, so a null entry makes the two counts differ
    // and buildTabBar then builds no bar.
    if (!child) continue;
    // Children are added once the root exists as a shared object (initWithControllers).
    pendingChildren_.push_back(std::move(child));
  }
}

// A root made through the constructor alone has no children to show, because they stay in
// pendingChildren_ until this method attaches them.
std::shared_ptr<OpenClassRootController> OpenClassRootController::initWithControllers(
    std::vector<std::shared_ptr<UIViewController>> controllers, std::vector<std::string> titles) {
  auto root = std::make_shared<OpenClassRootController>(std::move(controllers), std::move(titles));
  for (auto& child : root->pendingChildren_) {
    root->addChildViewController(child);
    child->didMoveToParentViewController(root.get());
  }
  root->pendingChildren_.clear();
  return root;
}

void OpenClassRootController::viewDidLoad() {
  view()->setBackgroundColor(UIColor::colorWithRGB255(230, 233, 237));
  buildTabBar();
  if (!childViewControllers().empty()) showSubController(childViewControllers().front());
}

void OpenClassRootController::buildTabBar() {
  const auto& children = childViewControllers();
  // Index i picks the child, the title and the pictures alike, so unequal counts build no bar.
  // viewDidLoad still shows the first child in that case.
  if (children.empty() || children.size() != titles_.size()) return;
  const CGRect bounds = view()->bounds();
  auto bar = std::make_shared<OpenClassTabBar>(
      CGRectMake(0, bounds.size.height - kTabBarHeight, bounds.size.width, kTabBarHeight));
  bar->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleTopMargin);
  bar->setHaveBackground(false);
  bar->setBackgroundColor(UIColor::clearColor());
  auto background = std::make_shared<UIImageView>(CGRectMake(0, 0, bounds.size.width, kTabBarHeight));
  background->setImage(UIImage::imageNamed("bottom_toolbar_bg.png"));
  background->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  bar->addSubview(background);
  for (size_t i = 0; i < children.size(); ++i) {
    auto button = UIButton::buttonWithType(UIButtonTypeCustom);
    // The x position is provisional; layoutTabButtons spreads the buttons out at the end of this
    // method.
    button->setFrame(CGRectMake(0, 2, kOpenClassTabWidth, kOpenClassTabHeight));
    button->setTag(static_cast<long>(i));
    // Picture names are read here and nowhere later, which is why they must be set before the view
    // loads. A short name list leaves the remaining buttons with titles alone.
    UIImagePtr normal = i < imagesNormal_.size() ? UIImage::imageNamed(imagesNormal_[i]) : nullptr;
    UIImagePtr selected = i < imagesSelected_.size() ? UIImage::imageNamed(imagesSelected_[i]) : nullptr;
    if (normal) button->setImage(normal, UIControlStateNormal);
    if (selected) button->setImage(selected, UIControlStateSelected);
    button->setTitle(titles_[i], UIControlStateNormal);
    button->titleLabel()->setFont(getDefaultFontWithSize(12));
    button->setTitleColor(UIColor::colorWithRGB255(51, 51, 51), UIControlStateNormal);
    button->setTitleColor(UIColor::colorWithRGB255(14, 111, 231), UIControlStateSelected);
    // The image centred above the title.
    const CGSize titleSize = button->titleLabel()->sizeThatFits(CGSizeMake(kOpenClassTabWidth, kOpenClassTabHeight));
    const CGSize imageSize = normal ? normal->size() : CGSizeZero;
    // Each part is given back the room the other takes beside it. With a 24 by 15 title and a 20
    // by 20 image, the image insets are top -15 and right -24, and the title insets are left -20
    // and bottom -20.
    button->setImageEdgeInsets(UIEdgeInsetsMake(-titleSize.height, 0, 0, -titleSize.width));
    button->setTitleEdgeInsets(UIEdgeInsetsMake(0, -imageSize.width, -imageSize.height, 0));
    // The action holds a plain pointer because a shared one stored inside the button would make
    // the button own itself. tabButtons_ keeps it alive.
    UIButton* raw = button.get();
    button->addTarget([this, raw](UIControl&, UIEvent*) { showController(*raw); }, UIControlEventTouchUpInside);
    bar->addSubview(button);
    tabButtons_.push_back(button);
  }
  tabButtons_.front()->setSelected(true);
  currentButton_ = tabButtons_.front().get();
  bar->onLayout = [this] { layoutTabButtons(); };
  // Must be set before the layoutTabButtons call below, which returns at once while tabBar_ is
  // null.
  tabBar_ = bar;
  view()->addSubview(bar);
  layoutTabButtons();
}

// A flexible space before every button and one after the last.
void OpenClassRootController::layoutTabButtons() {
  if (!tabBar_ || tabButtons_.empty()) return;
  const CGFloat width = tabBar_->bounds().size.width;
  const CGFloat count = static_cast<CGFloat>(tabButtons_.size());
  // Four tabs in a width of 320 leave 40 points for five gaps, so the gap is 8 and the buttons
  // start at 8, 86, 164 and 242. When the tabs need more than the width, the gap stays at 0 and
  // they run past the right edge.
  const CGFloat gap = std::max<CGFloat>(0, (width - kOpenClassTabWidth * count) / (count + 1));
  for (size_t i = 0; i < tabButtons_.size(); ++i)
    tabButtons_[i]->setFrame(CGRectMake(gap + static_cast<CGFloat>(i) * (kOpenClassTabWidth + gap),
                                        (kTabBarHeight - kOpenClassTabHeight) / 2, kOpenClassTabWidth,
                                        kOpenClassTabHeight));
}

void OpenClassRootController::showController(UIButton& button) {
  // Pressing the tab already selected changes nothing.
  if (&button == currentButton_) return;
  if (currentButton_) currentButton_->setSelected(false);
  button.setSelected(true);
  currentButton_ = &button;
  const auto& children = childViewControllers();
  const long tag = button.tag();
  if (tag >= 0 && static_cast<size_t>(tag) < children.size()) showSubController(children[static_cast<size_t>(tag)]);
}

void OpenClassRootController::showSubController(const std::shared_ptr<UIViewController>& child) {
  if (!child || child.get() == currentController_) return;
  // Sampled once so that each begin call below has its matching end call. While the root is not
  // visible, the swap sends the children no appearance calls.
  const bool visible = isVisible();
  UIViewController* old = currentController_;
  if (old && visible) old->beginAppearanceTransition(false, false);
  if (visible) child->beginAppearanceTransition(true, false);
  const CGRect bounds = view()->bounds();
  child->view()->setFrame(CGRectMake(0, 0, bounds.size.width, bounds.size.height - kTabBarHeight));
  child->view()->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  if (old) old->view()->removeFromSuperview();
  view()->addSubview(child->sharedViewHandle());
  // Set after the views are exchanged and before the transitions end; appearanceChildren reads it
  // to name the child on show.
  currentController_ = child.get();
  if (old && visible) old->endAppearanceTransition();
  if (visible) child->endAppearanceTransition();
}

std::vector<std::shared_ptr<UIViewController>> OpenClassRootController::appearanceChildren() const {
  for (const auto& child : childViewControllers())
    if (child.get() == currentController_) return {child};
  return {};
}

void OpenClassRootController::popFromRootViewController() {
  if (auto* nav = navigationController()) nav->popViewControllerAnimated(true);
}

void OpenClassRootController::pushFromRootViewController(const std::shared_ptr<UIViewController>& screen) {
  if (!screen) return;
  if (auto* nav = navigationController()) nav->pushViewController(screen, true);
}
