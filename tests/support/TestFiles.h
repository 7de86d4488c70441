#pragma once

#include <cstddef>
#include <string>

// Small file helpers shared by the test programs.
namespace test_files {

// The whole file as bytes; empty when it cannot be read.
std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& content);
// `size` bytes of a repeating lower-case pattern, so cut or shifted copies show.
std::string pattern(size_t size);

}  // namespace test_files
