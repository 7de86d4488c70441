#pragma once

#include <optional>
#include <string>

// The application's private folder, laid out like the phone's private area:
//   <home>/Documents  <home>/Library  <home>/Library/Caches
//   <home>/Library/Preferences  <home>/tmp
// Chosen once at start-up: the command-line option "--home DIR" (or
// "--home=DIR"), else the environment variable QM_HOME, else
// $XDG_DATA_HOME/learning-client, else ~/.local/share/learning-client. Folders it
// creates get mode 0700. Until start-up (or a test) chooses, the first use picks
// the folder from the environment as above.
class AppHome {
 public:
  // Chooses the folder from the command line and the environment and creates its
  // layout. False when the folders cannot be made.
  static bool setUp(int argc, const char* const* argv);
  // Uses `folder` as the home (tests: a fresh temporary folder). False when the
  // folders cannot be made.
  static bool use(const std::string& folder);

  // The folder the rules above choose, without creating anything.
  static std::string chooseFolder(const std::optional<std::string>& commandLineFolder);
  static std::optional<std::string> folderFromArguments(int argc, const char* const* argv);

  static std::string path();
  static std::string documentsPath();
  static std::string libraryPath();
  static std::string cachesPath();
  static std::string preferencesPath();
  static std::string tmpPath();

  static constexpr const char* kOption = "--home";
  static constexpr const char* kEnvironmentVariable = "QM_HOME";
  static constexpr const char* kFolderName = "learning-client";
};
