#pragma once

#include <memory>
#include <string>

#include "platform/core/CGGeometry.h"
#include "platform/ui/UIImage.h"

class UILabel;

// What the photo picker's screens share: its pictures in "AssetPicker.bundle/Images"
// of the application resources, and its localised texts (the default string table;
// the key itself when there is no entry).
namespace AssetPickerResources {

constexpr const char* kImageFolder = "AssetPicker.bundle/Images/";

UIImagePtr image(const std::string& name);
std::string text(const std::string& key);

// The round blue count of chosen pictures on a bottom bar `barWidth` wide, left of
// its done button; hidden until there is a count.
std::shared_ptr<UILabel> selectionBadge(CGFloat barWidth, long tag);

}  // namespace AssetPickerResources
