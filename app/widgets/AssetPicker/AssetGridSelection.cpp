/*
 * Answers what counts as selected, and how much room is left, by comparing asset URLs. Preselected
 * entries start out in two lists: removeSelectedInThisGroupURL thins out the one that counts
 * against the maximum, while the other keeps telling which cells are checked. The selection itself
 * is a shared vector, so a change made through shared() is seen here at once.
 */
#include "app/widgets/AssetPicker/AssetGridSelection.h"

#include <algorithm>

bool AssetGridSelection::sameAssetURL(const ALAssetPtr& a, const ALAssetPtr& b) {
  return a && b && a->assetURL() == b->assetURL();
}

// A query that changes nothing; the asset must not be null, whereas selectedItemsContains answers
// false for null.
bool AssetGridSelection::addSelectedInThisGroupURL(const ALAssetPtr& asset) const {
  const std::string url = asset->assetURL();
  return std::any_of(selectedArray_.begin(), selectedArray_.end(),
                     [&](const AssetPickerEntry& entry) { return entry.assetURL() == url; });
}

void AssetGridSelection::removeSelectedInThisGroupURL(const ALAssetPtr& asset) {
  const std::string url = asset->assetURL();
  for (auto it = otherSelectedArray_.begin(); it != otherSelectedArray_.end(); ++it)
    if (it->assetURL() == url) {
      otherSelectedArray_.erase(it);
      return;
    }
}

bool AssetGridSelection::selectedItemsContains(const ALAssetPtr& asset) const {
  return std::any_of(selection_->begin(), selection_->end(),
                     [&](const ALAssetPtr& entry) { return sameAssetURL(entry, asset); });
}

void AssetGridSelection::addSelectedWithLastArray(const std::vector<ALAssetPtr>& list) {
  // The test runs against the growing selection, so repeats within the list are dropped too: A, B,
  // A added to an empty selection gives A, B.
  for (const auto& entry : list)
    if (!selectedItemsContains(entry)) selection_->push_back(entry);
}

bool AssetGridSelection::itemSelectedStatusWithAsset(const ALAssetPtr& asset) const {
  return addSelectedInThisGroupURL(asset) || selectedItemsContains(asset);
}

void AssetGridSelection::remove(const ALAssetPtr& asset) {
  for (auto it = selection_->begin(); it != selection_->end(); ++it)
    if (sameAssetURL(*it, asset)) {
      selection_->erase(it);
      return;
    }
}

void AssetGridSelection::removeSelectedInIndexPath4SelectedItems(std::vector<ALAssetPtr>& selection) const {
  for (const auto& entry : otherSelectedArray_) {
    const std::string url = entry.assetURL();
    // Each entry takes out one match at most, the last one; testing before the decrement keeps the
    // unsigned index from wrapping at zero.
    for (size_t i = selection.size(); i-- > 0;)
      if (selection[i] && selection[i]->assetURL() == url) {
        selection.erase(selection.begin() + static_cast<std::ptrdiff_t>(i));
        break;
      }
  }
}

long AssetGridSelection::othersOutsideSelection() const {
  long count = 0;
  for (const auto& entry : otherSelectedArray_) {
    const std::string url = entry.assetURL();
    if (std::none_of(selection_->begin(), selection_->end(),
                     [&](const ALAssetPtr& a) { return a && a->assetURL() == url; }))
      ++count;
  }
  return count;
}

// The selection's own size is not subtracted: with a maximum of 9 and two other entries, one of
// them also selected, the result is 9 - 1 = 8. Too many others give 0, not a negative number.
long AssetGridSelection::room(long maximum) const { return std::max<long>(0, maximum - othersOutsideSelection()); }

std::vector<AssetPickerEntry> AssetGridSelection::result() const {
  std::vector<AssetPickerEntry> entries = otherSelectedArray_;
  if (!selection_->empty()) {
    // Works on a copy, since thinning out the shared vector would deselect assets for its other
    // holders.
    std::vector<ALAssetPtr> rest = *selection_;
    removeSelectedInIndexPath4SelectedItems(rest);
    for (auto& asset : rest) entries.push_back(AssetPickerEntry::ofAsset(asset));
  }
  return entries;
}
