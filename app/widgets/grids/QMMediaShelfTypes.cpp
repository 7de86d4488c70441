/*
 * Keeps recycled views in lists keyed by the reuse identifier each view carries, so that views
 * already built can be handed out again. Adding and removing both ask the view for its identifier
 * at that moment, so the identifier must not change while the view is pooled.
 */
#include "app/widgets/grids/QMMediaShelfTypes.h"

#include <algorithm>

QMMediaItemView::QMMediaItemView(CGRect frame) : UIView(frame) { setBackgroundColor(UIColor::clearColor()); }

QMMediaShelfCell::QMMediaShelfCell(CGRect frame) : UIView(frame) { setBackgroundColor(UIColor::clearColor()); }

std::string QMMediaReusePool::reuseIdentifierOf(const UIView& view) {
  if (auto* item = dynamic_cast<const QMMediaItemView*>(&view)) return item->reuseIdentifier();
  if (auto* cell = dynamic_cast<const QMMediaShelfCell*>(&view)) return cell->reuseIdentifier();
  return "";
}

void QMMediaReusePool::add(const std::shared_ptr<UIView>& view) {
  if (!view) return;
  const std::string identifier = reuseIdentifierOf(*view);
  if (identifier.empty()) return;
  auto& pool = pools_[identifier];
  // The search keeps a view from entering its pool twice, which would make count report one view
  // as two.
  if (std::find(pool.begin(), pool.end(), view) == pool.end()) pool.push_back(view);
}

void QMMediaReusePool::remove(const std::shared_ptr<UIView>& view) {
  if (!view) return;
  auto it = pools_.find(reuseIdentifierOf(*view));
  if (it == pools_.end()) return;
  auto& pool = it->second;
  pool.erase(std::remove(pool.begin(), pool.end(), view), pool.end());
}

std::shared_ptr<UIView> QMMediaReusePool::dequeue(const std::string& identifier) const {
  auto it = pools_.find(identifier);
  // A pool emptied by remove keeps its key, so an entry that is found may still have no front.
  if (it == pools_.end() || it->second.empty()) return nullptr;
  // Until remove is called, a second request with the same identifier gets this same view.
  return it->second.front();
}

std::vector<std::shared_ptr<UIView>> QMMediaReusePool::all() const {
  std::vector<std::shared_ptr<UIView>> views;
  for (const auto& [identifier, pool] : pools_) views.insert(views.end(), pool.begin(), pool.end());
  return views;
}

size_t QMMediaReusePool::count(const std::string& identifier) const {
  auto it = pools_.find(identifier);
  return it == pools_.end() ? 0 : it->second.size();
}
