#pragma once

#include <string>

namespace HttpStatus {

// The usual reason phrase of a status code ("Not Found" for 404), or "" for
// a code without one.
std::string reasonPhrase(int code);

}  // namespace HttpStatus
