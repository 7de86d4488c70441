#pragma once

#include <string>

// The folder of the files the service's own pages load from their host: the page
// bridge's script ("bridge.js"), their style sheets and pictures.
inline constexpr const char* kPageAssetFolder = "/assets/";

// "/assets/<name>", the address of one of them on the page's own host.
std::string pageAssetPath(const std::string& name);
