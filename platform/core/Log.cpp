/*
 * Writes log lines that pass a level test and are then redacted, either to an installed sink or to
 * stderr. Redaction makes two passes over the text: the first cuts the queries of URLs, the second
 * walks the result name by name and masks the values of secret fields. The level is an atomic,
 * while the sink is shared under a mutex.
 */
#include "platform/core/Log.h"

#include <atomic>
#include <cstdio>
#include <mutex>

namespace {

// Guards gSink; the level needs no lock.
std::mutex gLogMutex;
Log::Sink gSink;
std::atomic<Log::Level> gLevel{Log::Level::Info};

char tag(Log::Level level) {
  switch (level) {
    case Log::Level::Debug: return 'D';
    case Log::Level::Info: return 'I';
    case Log::Level::Warning: return 'W';
    case Log::Level::Error: return 'E';
  }
  return '?';
}

char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool isNameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '-';
}

bool isSchemeChar(char c) { return isNameChar(c) || c == '+' || c == '.'; }

bool endsUrl(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '"' || c == '\'' || c == '<' ||
         c == '>' || c == '#';
}

// Ends an unquoted field value: besides what ends a URL, the separators and closing brackets that
// may follow it in a query, a header or a JSON text.
bool endsValue(char c) {
  return endsUrl(c) || c == '&' || c == ';' || c == ',' || c == '}' || c == ']' || c == ')';
}

// Replaces the query of every "scheme://..." URL with "?***".
std::string maskQueries(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  size_t pos = 0;
  for (size_t at; (at = text.find("://", pos)) != std::string_view::npos;) {
    // Walks back over the scheme, but not before pos, so text already copied is not copied twice.
    size_t start = at;
    while (start > pos && isSchemeChar(text[start - 1])) --start;
    size_t end = at + 3;
    while (end < text.size() && !endsUrl(text[end])) ++end;
    const std::string_view url = text.substr(start, end - start);
    out.append(text.substr(pos, start - pos));
    const size_t query = url.find('?');
    if (query == std::string_view::npos) {
      out.append(url);
    } else {
      // Keeps the '?' itself: a URL ending in "/p?x=1" comes out ending in "/p?***".
      out.append(url.substr(0, query + 1));
      out.append(Log::kMask);
    }
    pos = end;
  }
  out.append(text.substr(pos));
  return out;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The "Code=<number>" of an error description ("Error Domain=mail Code=5 ..."):
// the number of an error, no secret. The name runs from `start` to `end`.
bool isErrorCode(std::string_view text, size_t start, size_t end) {
  if (end >= text.size() || text[end] != '=' || start < 1 || text[start - 1] != ' ') return false;
  size_t digits = end + 1;
  if (digits < text.size() && text[digits] == '-') ++digits;
  size_t last = digits;
  while (last < text.size() && isDigit(text[last])) ++last;
  // The number needs at least one digit and must end the text or stand before a value end, so
  // "Code=5a" is not taken for an error code.
  if (last == digits || (last < text.size() && !endsValue(text[last]))) return false;
  // The field before it is the error's domain.
  size_t word = start - 1;
  while (word > 0 && text[word - 1] != ' ') --word;
  // rfind from position 0 tests the start alone. In "Domain=mail Code=5" the walk back from "Code"
  // stops at "Domain=mail".
  return text.substr(word).rfind("Domain=", 0) == 0;
}

// Replaces the values of secret fields written as name=value, name: value,
// "name":"value" or name="value".
std::string maskFields(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    if (!isNameChar(text[i]) || (i > 0 && isNameChar(text[i - 1]))) {
      out += text[i++];
      continue;
    }
    // Takes the longest run of name characters, so "refresh_token" is judged whole and "tokenizer"
    // is not mistaken for "token".
    size_t j = i;
    while (j < text.size() && isNameChar(text[j])) ++j;
    const std::string_view name = text.substr(i, j - i);
    out.append(name);
    const size_t nameStart = i;
    i = j;
    // The name is already copied; what follows it is handled as ordinary text by the next turns.
    if (!Log::isSecretName(name) || isErrorCode(text, nameStart, j)) continue;
    size_t k = i;
    // The closing quote of a quoted name, as in "pwd":"x".
    if (k < text.size() && (text[k] == '"' || text[k] == '\'')) ++k;
    while (k < text.size() && text[k] == ' ') ++k;
    // No separator, so no field. i has not moved, and the characters k passed are copied later.
    if (k >= text.size() || (text[k] != '=' && text[k] != ':')) continue;
    ++k;
    while (k < text.size() && text[k] == ' ') ++k;
    out.append(text.substr(i, k - i));
    i = k;
    const std::string lowered = [&] {
      std::string s;
      for (char c : name) s += lower(c);
      return s;
    }();
    // These values contain blanks, ';' and ',', which would end an ordinary value too early, so
    // everything up to the line break is masked.
    if (lowered == "cookie" || lowered == "set-cookie" || lowered == "authorization") {
      while (i < text.size() && text[i] != '\n') ++i;  // the whole header value
      out.append(Log::kMask);
    } else if (i < text.size() && (text[i] == '"' || text[i] == '\'')) {
      const char quote = text[i];
      // A backslash takes the next character with it, so an escaped quote does not end the value.
      // A backslash at the very end carries `end` one past the text, hence the bounds below.
      size_t end = i + 1;
      while (end < text.size() && text[end] != quote) end += (text[end] == '\\') ? 2 : 1;
      out += quote;
      out.append(Log::kMask);
      // A value without its closing quote is masked to the end of the text and gets no quote
      // added.
      if (end < text.size()) out += quote;
      i = std::min(end + 1, text.size());
    } else {
      size_t end = i;
      while (end < text.size() && !endsValue(text[end])) ++end;
      // An empty value stays empty: "pwd=&x=1" is unchanged, while "pwd=abc&x=1" gives
      // "pwd=***&x=1".
      if (end > i) out.append(Log::kMask);
      i = end;
    }
  }
  return out;
}

}  // namespace

bool Log::isSecretName(std::string_view name) {
  std::string n;
  for (char c : name) {
    if (c != '_' && c != '-') n += lower(c);
  }
  // Compared whole, because as endings they would hit ordinary names: "design" ends in "sign".
  // This also has to run before the plural cut, which would make "pas" of "pass".
  for (std::string_view exact : {"pwd", "passwd", "pass", "sn", "enc", "infenc", "code", "pcode",
                                 "cookie", "setcookie", "authorization", "session", "sessionid",
                                 "sign", "signature"}) {
    if (n == exact) return true;
  }
  // Every password, token, secret and key field, whatever it is prefixed with ("opacUserPswd",
  // "newPwd", "im_password", "refresh_token", "appSecret", "urlCipherKey"), also as a plural.
  if (n.size() > 1 && n.back() == 's') n.pop_back();
  for (std::string_view suffix : {"password", "passwd", "pswd", "pwd", "token", "tokenstr", "secret",
                                  "key"}) {
    // The size test keeps the subtraction from wrapping; equal sizes pass, so a bare "key" counts
    // too.
    if (n.size() >= suffix.size() && n.compare(n.size() - suffix.size(), suffix.size(), suffix) == 0) {
      return true;
    }
  }
  return false;
}

std::string Log::redact(std::string_view text) { return maskFields(maskQueries(text)); }

void Log::setLevel(Level level) { gLevel.store(level); }
Log::Level Log::level() { return gLevel.load(); }

void Log::setSink(Sink sink) {
  std::lock_guard lock(gLogMutex);
  gSink = std::move(sink);
}

void Log::write(Level level, std::string_view message) {
  // Tested first, so a dropped line costs no redaction.
  if (level < gLevel.load()) return;
  const std::string line = redact(message);
  Sink sink;
  {
    std::lock_guard lock(gLogMutex);
    // Copied under the lock and called outside it, so a sink may itself log or call setSink
    // without a deadlock. A replaced sink can therefore still be running, and several threads may
    // be in a sink at once.
    sink = gSink;
  }
  if (sink) {
    sink(level, line);
    return;
  }
  std::fprintf(stderr, "%c: %s\n", tag(level), line.c_str());
}
