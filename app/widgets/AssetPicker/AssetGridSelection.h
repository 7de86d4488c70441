#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/widgets/AssetPicker/AssetPickerController.h"

// What the photo picker's grid holds as selected, each asset known by the URL of its
// stored file: the caller's preselected entries (`selectedArray`, with the shots taken
// in the grid), those of them not met yet in the albums visited (`otherSelectedArray`:
// they count against the maximum and come first in the result), and the assets
// selected (`indexPaths4SelectedItems`, which the preview shares).
class AssetGridSelection {
 public:
  explicit AssetGridSelection(std::vector<AssetPickerEntry> selectedEntries)
      : selectedArray_(selectedEntries), otherSelectedArray_(std::move(selectedEntries)) {}

  // The same asset, by the URL of its stored file.
  static bool sameAssetURL(const ALAssetPtr& a, const ALAssetPtr& b);

  const std::vector<ALAssetPtr>& indexPaths4SelectedItems() const { return *selection_; }
  // The selection itself, for the preview to change.
  const std::shared_ptr<std::vector<ALAssetPtr>>& shared() const { return selection_; }
  const std::vector<AssetPickerEntry>& selectedArray() const { return selectedArray_; }
  const std::vector<AssetPickerEntry>& otherSelectedArray() const { return otherSelectedArray_; }

  // A shot saved by the camera item: selected like a preselected entry.
  void addShotURL(const std::string& url) { selectedArray_.push_back(AssetPickerEntry::ofURL(url)); }
  // An asset of the album: true when the caller preselected it (the grid then selects it).
  bool addSelectedInThisGroupURL(const ALAssetPtr& asset) const;
  // An asset of the album: a preselected entry of its URL is no longer one of another album.
  void removeSelectedInThisGroupURL(const ALAssetPtr& asset);
  bool selectedItemsContains(const ALAssetPtr& asset) const;
  // Selects the assets of the list not selected yet.
  void addSelectedWithLastArray(const std::vector<ALAssetPtr>& list);
  // Whether a cell shows the asset checked: preselected, or selected.
  bool itemSelectedStatusWithAsset(const ALAssetPtr& asset) const;
  void add(const ALAssetPtr& asset) { selection_->push_back(asset); }
  // Takes the first selected asset of the same URL out.
  void remove(const ALAssetPtr& asset);

  // Preselected entries of other albums that the selection does not hold already.
  long othersOutsideSelection() const;
  // How many more entries the selection may hold under this maximum.
  long room(long maximum) const;
  // The finishing result: preselected entries outside the album, then the selection
  // without those among them.
  std::vector<AssetPickerEntry> result() const;

 private:
  void removeSelectedInIndexPath4SelectedItems(std::vector<ALAssetPtr>& selection) const;

  std::shared_ptr<std::vector<ALAssetPtr>> selection_ = std::make_shared<std::vector<ALAssetPtr>>();
  std::vector<AssetPickerEntry> selectedArray_;
  std::vector<AssetPickerEntry> otherSelectedArray_;
};
