#pragma once

#include <string>

// The steps of the start-up sequence that need no window and no delegate, in the
// order AppDelegate::didFinishLaunchingWithOptions calls them (makeUserAgent comes
// first, from AppDelegate::initialize). Main thread.
class StartupSteps {
 public:
  static constexpr const char* kDefaultProductId = "3";
  // The settings group of the product's order.
  static constexpr const char* kOrderFacilityInfo = "orderFacilityInfo";

  // "<bundle name>/QuillmarStudy_<product>_<version>_ios_phone_<build> (<model>;
  // <system> <system version>; <locale>)"
  static std::string makeUserAgent();
  // The product's id from the order settings; kDefaultProductId when none is set.
  static std::string configuredProductId();
  // The six skin colours, and skin 1 when none is chosen.
  static void storeSkinColors();
  // Feature databases, created or upgraded in order.
  static void createFeatureDatabases();
  static void clearCaches();
  // True when the first launch of the installation or of a new version.
  static bool checkFirstLaunch();
  // The audio category becomes playback.
  static void setAudioSession();
  // The built-in books, on a first launch of the installation or of a version.
  static void importDefaultBooks();
  static void startAnalytics();
  static void startShareKits();
};
