// A screen that names three pictures: one in resources/images/, one in a widget's
// bundle, and one nowhere.
const char* kLogo = "home_logo.png";
const char* kMark = "kit_mark.png";
const char* kBadge = "home_badge.png";
const char* kSuffix = "_night.png";
