#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

class NewpetalConfigModel;
class NewPetalVersionModel;

// The two keyed-archive files in which the client keeps the course score
// configuration between runs, in Library/private_document/fvRes:
// "NewPetalConfig.data" holds the rules of petals 1 to 4 (a list of four rule
// lists, each in the service's order), "NewPetalVerSion.data" their version.
// Each file is replaced whole and atomically, so a reader finds the old file or
// the new one. A missing or unreadable file reads as no configuration.
class NewPetalArchives {
 public:
  static constexpr const char* kConfigFileName = "NewPetalConfig.data";
  static constexpr const char* kVersionFileName = "NewPetalVerSion.data";
  static constexpr size_t kPetalCount = 4;

  using Rules = std::vector<std::vector<std::shared_ptr<NewpetalConfigModel>>>;

  static std::string configPath();
  static std::string versionPath();

  // False (nothing written) unless there are exactly four rule lists.
  static bool saveConfig(const Rules& rules);
  static std::optional<Rules> loadConfig();
  static bool saveVersion(const NewPetalVersionModel& version);
  static std::shared_ptr<NewPetalVersionModel> loadVersion();

  // Registers the archived classes (done by the operations above).
  static void registerClasses();
};
