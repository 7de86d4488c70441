#pragma once

#include <string>
#include <vector>

#include "app/widgets/ScreenMakers.h"

// The stub screens made since the records were last cleared, of one name.
inline std::vector<RecordingScreenStub::Record> screenStubsNamed(const std::string& name) {
  std::vector<RecordingScreenStub::Record> found;
  for (const auto& record : RecordingScreenStub::madeStubs())
    if (record.screenName == name) found.push_back(record);
  return found;
}
