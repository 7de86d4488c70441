#pragma once

#include <string>

// The app's private documents folder ("private_document" in the library folder,
// made when missing): recordings, offline pages and the resources' files, kept out
// of the documents the user sees.
namespace PrivateDocuments {

inline constexpr const char* kFolderName = "private_document";

std::string folder();

}  // namespace PrivateDocuments
