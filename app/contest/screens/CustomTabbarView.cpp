/*
 * Builds a row of tagged items and keeps one selection among them. Touches and selectedWithIndex
 * both go through itemSelectedWithIndex, which moves the selection and then tells the delegate,
 * while resetItemSelectedStatusWihtIndex moves it silently.
 */
#include "app/contest/screens/CustomTabbarView.h"

#include "app/contest/screens/CustomItem.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"

CustomTabbarView::CustomTabbarView(CGRect frame) : UIView(frame) {
  background_ = std::make_shared<UIImageView>(CGRectMake(0, 0, frame.size.width, 46));
  background_->setImage(UIImage::imageNamed(kBackgroundImageName));
  addSubview(background_);
}

void CustomTabbarView::setItems(const std::vector<std::vector<std::string>>& pairs) {
  for (auto& item : items_) item->removeFromSuperview();
  items_.clear();
  if (pairs.empty()) return;
  // The width counts skipped pairs too, so a skipped pair leaves a gap: four pairs on 320 points
  // give 80 each, and the third starts at 160.
  const CGFloat itemWidth = frame().size.width / static_cast<CGFloat>(pairs.size());
  for (size_t position = 0; position < pairs.size(); ++position) {
    const auto& pair = pairs[position];
    if (pair.size() < 2) continue;
    auto item = std::make_shared<CustomItem>(
        CGRectMake(itemWidth * static_cast<CGFloat>(position), 0, itemWidth, frame().size.height));
    item->setBackgroundColor(UIColor::clearColor());
    item->setTag(static_cast<long>(position));
    item->setCustomTitle(pair[1]);
    item->setCustomImage(pair[0]);
    // The handler is stored in the item itself, so a shared_ptr captured here would keep the item
    // alive for good.
    CustomItem* raw = item.get();
    item->addTarget([this, raw](UIControl&, UIEvent*) { itemSelectedWithIndex(*raw); }, UIControlEventTouchUpInside,
                    this);
    addSubview(item);
    items_.push_back(item);
  }
  // The first item is marked without a call to the delegate.
  if (!items_.empty()) items_.front()->setCustomItemSelected(true);
}

void CustomTabbarView::itemSelectedWithIndex(CustomItem& item) {
  if (item.isItemSelected()) return;
  // The marks change before the delegate hears of it, so the delegate can undo the choice with
  // resetItemSelectedStatusWihtIndex.
  for (auto& each : items_) each->setCustomItemSelected(each.get() == &item);
  if (auto delegate = delegate_.lock()) delegate->itemSelected(item, item.tag());
}

void CustomTabbarView::selectedWithIndex(int64_t index) {
  for (auto& item : items_)
    if (item->tag() == index) {
      itemSelectedWithIndex(*item);
      return;
    }
}

void CustomTabbarView::resetItemSelectedStatusWihtIndex(int64_t index) {
  // An index that no item carries leaves every item unselected.
  for (auto& item : items_) item->setCustomItemSelected(item->tag() == index);
}

int64_t CustomTabbarView::selectedIndex() const {
  for (const auto& item : items_)
    if (item->isItemSelected()) return item->tag();
  return -1;
}
