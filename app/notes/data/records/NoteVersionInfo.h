#pragma once

#include <string>

// One entry of the service's version list of notes.
class NoteVersionInfo {
 public:
  std::string noteId;
  std::string noteCid;
  std::string version;
};
