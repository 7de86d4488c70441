#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/widgets/AssetPicker/AssetGridSelection.h"
#include "platform/system/ALAsset.h"
#include "platform/system/detail/MediaLibraryFolder.h"

namespace {

// An asset of the library by its file's name; nothing is read from disk.
ALAssetPtr asset(const std::string& id) {
  auto record = std::make_shared<MediaAsset>();
  record->id = id;
  record->extension = "jpg";
  return std::make_shared<ALAsset>(record);
}

std::vector<std::string> urlsOf(const std::vector<AssetPickerEntry>& entries) {
  std::vector<std::string> urls;
  for (const auto& entry : entries) urls.push_back(entry.assetURL());
  return urls;
}

}  // namespace

// The caller preselected A and B of another album and C of this one; the grid meets C
// (and D, not preselected) in its album.
TEST(AssetGridSelection, PreselectedEntriesOfOtherAlbumsCountAgainstTheMaximumAndComeFirst) {
  const ALAssetPtr a = asset("A"), b = asset("B"), c = asset("C"), d = asset("D");
  AssetGridSelection selection({AssetPickerEntry::ofURL(a->assetURL()), AssetPickerEntry::ofURL(b->assetURL()),
                                AssetPickerEntry::ofURL(c->assetURL())});
  EXPECT_EQ(selection.room(5), 2) << "three preselected entries not met yet";
  for (const auto& met : {c, d}) {
    if (selection.addSelectedInThisGroupURL(met)) selection.add(met);
    selection.removeSelectedInThisGroupURL(met);
  }
  EXPECT_EQ(urlsOf(selection.otherSelectedArray()), (std::vector<std::string>{a->assetURL(), b->assetURL()}));
  EXPECT_EQ(selection.indexPaths4SelectedItems(), (std::vector<ALAssetPtr>{c}));
  EXPECT_EQ(selection.room(5), 3);
  EXPECT_EQ(selection.room(1), 0) << "never below nothing";

  // A, selected in an album visited before, comes back with the list of that album:
  // it no longer counts twice, and the result names it once, in the caller's form.
  selection.addSelectedWithLastArray({a, c});
  EXPECT_EQ(selection.indexPaths4SelectedItems(), (std::vector<ALAssetPtr>{c, a})) << "C is not added again";
  EXPECT_EQ(selection.othersOutsideSelection(), 1);
  const auto result = selection.result();
  EXPECT_EQ(urlsOf(result), (std::vector<std::string>{a->assetURL(), b->assetURL(), c->assetURL()}));
  EXPECT_EQ(result[0].asset, nullptr);
  EXPECT_EQ(result[2].asset, c);
}

TEST(AssetGridSelection, ACellShowsPreselectedAndSelectedAssetsCheckedAndADeselectionTakesOneOut) {
  const ALAssetPtr a = asset("A"), b = asset("B"), c = asset("C");
  AssetGridSelection selection({AssetPickerEntry::ofURL(a->assetURL())});
  selection.add(b);
  selection.add(asset("B"));  // the same file twice, by another object
  struct Case {
    ALAssetPtr asset;
    bool checked;
  };
  for (const Case& k : {Case{a, true}, Case{b, true}, Case{asset("B"), true}, Case{c, false}}) {
    SCOPED_TRACE(k.asset->assetURL());
    EXPECT_EQ(selection.itemSelectedStatusWithAsset(k.asset), k.checked);
  }
  EXPECT_FALSE(selection.selectedItemsContains(a)) << "preselected is not selected";
  selection.remove(asset("B"));
  ASSERT_EQ(selection.indexPaths4SelectedItems().size(), 1u) << "one of the two goes";
  EXPECT_TRUE(selection.selectedItemsContains(b));

  // A shot saved by the camera counts as preselected once its asset is met.
  const ALAssetPtr shot = asset("SHOT");
  EXPECT_FALSE(selection.addSelectedInThisGroupURL(shot));
  selection.addShotURL(shot->assetURL());
  EXPECT_TRUE(selection.addSelectedInThisGroupURL(shot));
  EXPECT_EQ(selection.otherSelectedArray().size(), 1u) << "a shot is of this album";
}
