#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

// An ordered list of header fields. Names compare without regard to case; a
// field may occur more than once (Set-Cookie), and `set` replaces every
// occurrence while `add` appends one.
class HttpHeaders {
 public:
  using Field = std::pair<std::string, std::string>;

  void set(std::string_view name, std::string_view value);
  void add(std::string_view name, std::string_view value);
  void remove(std::string_view name);

  bool contains(std::string_view name) const;
  // The first value of `name`, or "" when absent.
  std::string value(std::string_view name) const;
  std::vector<std::string> values(std::string_view name) const;

  const std::vector<Field>& fields() const { return fields_; }
  bool empty() const { return fields_.empty(); }

  static bool namesEqual(std::string_view a, std::string_view b);

 private:
  std::vector<Field> fields_;
};
