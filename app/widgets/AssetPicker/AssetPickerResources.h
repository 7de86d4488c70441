#pragma once

#include <string>

#include "platform/ui/UIImage.h"

// What the photo picker's screens share: its pictures in "AssetPicker.bundle/Images"
// of the application resources, and its localised texts (the default string table;
// the key itself when there is no entry).
namespace AssetPickerResources {

constexpr const char* kImageFolder = "AssetPicker.bundle/Images/";

UIImagePtr image(const std::string& name);
std::string text(const std::string& key);

}  // namespace AssetPickerResources
