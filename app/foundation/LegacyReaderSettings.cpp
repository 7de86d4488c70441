#include "app/foundation/LegacyReaderSettings.h"

std::string LegacyReaderSettings::fullTextDomain() { return {}; }

std::string LegacyReaderSettings::newspaperCoverHost() { return {}; }
