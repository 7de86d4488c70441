#pragma once

#include <string>

// Writes a cache file whole or not at all: false when it could not be written (a
// file of that name that stood before stays as it was).
bool WriteRecordFile(const std::string& name, const std::string& text);
