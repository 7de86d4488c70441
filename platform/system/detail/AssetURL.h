#pragma once

#include <optional>
#include <string>
#include <string_view>

// The addresses of the photo library's assets:
//   assets-library://asset/asset.JPG?id=<id>&ext=JPG
// The id is the file's name without its extension, percent-encoded, so the text
// between "id=" and the next "&" is the same in every address of one asset and in
// its local identifier ("<encoded id>/L0/001").
class AssetURL {
 public:
  struct Parts {
    std::string id;         // decoded; a usable path component
    std::string extension;  // upper case, letters and digits only
  };

  static std::string make(std::string_view id, std::string_view extension);
  // Nothing for another scheme or path, a missing or unusable id ("", "..", "a/b"...)
  // or extension.
  static std::optional<Parts> parse(std::string_view url);

  static std::string localIdentifier(std::string_view id);
  // The decoded id of a local identifier; nothing when it is unusable.
  static std::optional<std::string> idOfLocalIdentifier(std::string_view localIdentifier);

  static constexpr std::string_view kPrefix = "assets-library://asset/asset.";
  static constexpr std::string_view kLocalIdentifierSuffix = "/L0/001";
};
