#pragma once

#include <string>
#include <string_view>

// Builds "key=value&key=value" texts for queries and form bodies. Every key
// and value is percent-encoded as one component: ASCII letters, digits and
// "-._~" stay, every other byte becomes "%XX" (upper-case hex), a space "%20".
// So "C++ & co" arrives as one value. A value whose form a peer pins (already
// encoded, or deliberately raw) goes in through `addRaw`.
class QueryBuilder {
 public:
  QueryBuilder& add(std::string_view key, std::string_view value);
  // Appends key and value exactly as given; the caller vouches for them.
  QueryBuilder& addRaw(std::string_view key, std::string_view value);

  bool empty() const { return text_.empty(); }
  const std::string& text() const { return text_; }
  // `url` with this query appended after "?" (or "&" when it already has one).
  std::string appendedTo(std::string_view url) const;

  // The component encoding above (Strings::percentEncode with the URL reserved set).
  static std::string encodeComponent(std::string_view bytes);

 private:
  std::string text_;
};
