#include "platform/ui/UIBarItem.h"

#include "platform/ui/UIView.h"

namespace {

const char* systemItemTitle(UIBarButtonSystemItem item) {
  switch (item) {
    case UIBarButtonSystemItemDone: return "完成";
    case UIBarButtonSystemItemCancel: return "取消";
    case UIBarButtonSystemItemEdit: return "编辑";
    case UIBarButtonSystemItemSave: return "存储";
    case UIBarButtonSystemItemAdd: return "+";
    default: return "";
  }
}

}  // namespace

std::shared_ptr<UIBarButtonItem> UIBarButtonItem::withTitle(std::string title, UIBarButtonItemStyle style,
                                                            Action action) {
  auto item = std::make_shared<UIBarButtonItem>();
  item->setTitle(std::move(title));
  item->style_ = style;
  item->action_ = std::move(action);
  return item;
}

std::shared_ptr<UIBarButtonItem> UIBarButtonItem::withImage(UIImagePtr image, UIBarButtonItemStyle style,
                                                            Action action) {
  auto item = std::make_shared<UIBarButtonItem>();
  item->setImage(std::move(image));
  item->style_ = style;
  item->action_ = std::move(action);
  return item;
}

std::shared_ptr<UIBarButtonItem> UIBarButtonItem::withSystemItem(UIBarButtonSystemItem systemItem, Action action) {
  auto item = withTitle(systemItemTitle(systemItem),
                        systemItem == UIBarButtonSystemItemDone ? UIBarButtonItemStyleDone : UIBarButtonItemStylePlain,
                        std::move(action));
  return item;
}

std::shared_ptr<UIBarButtonItem> UIBarButtonItem::withCustomView(std::shared_ptr<UIView> view) {
  auto item = std::make_shared<UIBarButtonItem>();
  item->customView_ = std::move(view);
  return item;
}

UITabBarItem::UITabBarItem(std::optional<std::string> title, UIImagePtr image, UIImagePtr selectedImage)
    : selectedImage_(std::move(selectedImage)) {
  setTitle(std::move(title));
  setImage(std::move(image));
}

void UINavigationItem::setLeftBarButtonItem(std::shared_ptr<UIBarButtonItem> item, bool) {
  left_ = std::move(item);
  changed();
}

void UINavigationItem::setRightBarButtonItem(std::shared_ptr<UIBarButtonItem> item, bool) {
  right_ = std::move(item);
  changed();
}

void UINavigationItem::setHidesBackButton(bool hides, bool) {
  hidesBack_ = hides;
  changed();
}
