#pragma once

#include <functional>
#include <string>
#include <string_view>

// The client's console log: plain lines on stderr ("W: message"). Every line is
// redacted before it is written: query strings of URLs and values of secret
// fields (passwords, tokens, keys, codes, cookies) never reach the log.
class Log {
 public:
  enum class Level { Debug, Info, Warning, Error };

  static void write(Level level, std::string_view message);
  static void debug(std::string_view message) { write(Level::Debug, message); }
  static void info(std::string_view message) { write(Level::Info, message); }
  static void warning(std::string_view message) { write(Level::Warning, message); }
  static void error(std::string_view message) { write(Level::Error, message); }

  // Lines below the level are dropped (default Info).
  static void setLevel(Level level);
  static Level level();

  // Tests catch the (redacted) lines; an empty sink writes to stderr again.
  using Sink = std::function<void(Level, const std::string&)>;
  static void setSink(Sink sink);

  // The text with "?<query>" of every URL replaced by "?***" and the value of
  // every secret field ("pwd=...", "\"token\":\"...\"", "DESKey: ...") by "***".
  static std::string redact(std::string_view text);
  // Whether a field of this name holds a secret (case-insensitive).
  static bool isSecretName(std::string_view name);

  static constexpr std::string_view kMask = "***";
};
