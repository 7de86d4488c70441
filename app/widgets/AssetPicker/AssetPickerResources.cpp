#include "app/widgets/AssetPicker/AssetPickerResources.h"

#include "platform/core/NSBundle.h"

namespace AssetPickerResources {

UIImagePtr image(const std::string& name) { return UIImage::imageNamed(kImageFolder + name); }

std::string text(const std::string& key) { return NSBundle::mainBundle().localizedStringForKey(key); }

}  // namespace AssetPickerResources
