#pragma once

#include <nlohmann/json.hpp>

// JSON values and dictionaries of the whole client. Keys keep the order in which
// they were inserted, which is the order a dictionary's members are read in.
using Json = nlohmann::ordered_json;
