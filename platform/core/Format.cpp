#include "platform/core/Format.h"

#include "platform/core/JsonValues.h"
#include "platform/core/Strings.h"

#include <cstdio>

namespace {

template <class... Ts>
struct Overloaded : Ts... { using Ts::operator()...; };
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

// One parsed conversion: "%-08.3lld" gives flags "-0", width "8", precision ".3",
// long count 2, conversion 'd'.
struct Conversion {
  std::string flags;
  std::string width;
  std::string precision;  // with its dot, or empty
  int longs = 0;          // 'l' count, 'q', 'z', 't', 'j' and 'L' count as two
  char type = 0;
};

constexpr std::string_view kFlags = "-+ 0#";
constexpr std::string_view kLengths = "hlqztjL";
constexpr std::string_view kTypes = "@diuxXocsfFeEgGaAC%p";

bool isFormatDigit(char c) { return c >= '0' && c <= '9'; }

// Parses the conversion after a '%' at `pos`; returns false when it is incomplete
// or unknown (the caller then writes it as it stands).
bool parseConversion(std::string_view f, size_t& pos, Conversion& c) {
  while (pos < f.size() && kFlags.find(f[pos]) != std::string_view::npos) c.flags += f[pos++];
  while (pos < f.size() && isFormatDigit(f[pos])) c.width += f[pos++];
  if (pos < f.size() && f[pos] == '.') {
    c.precision += f[pos++];
    while (pos < f.size() && isFormatDigit(f[pos])) c.precision += f[pos++];
  }
  while (pos < f.size() && kLengths.find(f[pos]) != std::string_view::npos) {
    const char l = f[pos++];
    if (l == 'l') c.longs += 1;
    else if (l != 'h') c.longs += 2;
  }
  if (pos >= f.size() || kTypes.find(f[pos]) == std::string_view::npos) return false;
  // Widths and precisions beyond any real use are refused rather than allocated.
  if (c.width.size() > 4 || c.precision.size() > 5) return false;
  c.type = f[pos++];
  return true;
}

size_t number(const std::string& digits) {
  size_t v = 0;
  for (const char d : digits) {
    if (isFormatDigit(d)) v = v * 10 + static_cast<size_t>(d - '0');
  }
  return v;
}

std::string printed(const std::string& conversion, auto value) {
  char small[128];
  const int n = std::snprintf(small, sizeof small, conversion.c_str(), value);
  if (n < 0) return {};
  if (static_cast<size_t>(n) < sizeof small) return std::string(small, static_cast<size_t>(n));
  std::string big(static_cast<size_t>(n) + 1, '\0');
  std::snprintf(big.data(), big.size(), conversion.c_str(), value);
  big.resize(static_cast<size_t>(n));
  return big;
}

// Pads a text to the conversion's width ("%10@", "%-6s"); the precision of %s and
// %@ cuts the text at a code point boundary.
std::string padded(const Conversion& c, std::string text) {
  if (!c.precision.empty()) {
    text = Strings::prefixBytes(text, number(c.precision));
  }
  const size_t width = number(c.width);
  const size_t length = Strings::utf16Length(text);
  if (length >= width) return text;
  const std::string pad(width - length, ' ');
  return c.flags.find('-') != std::string::npos ? text + pad : pad + text;
}

std::string convert(const Conversion& c, const FormatArg* arg) {
  static const FormatArg kMissing;
  const FormatArg& a = arg ? *arg : kMissing;
  const std::string base = "%" + c.flags + c.width + c.precision;
  switch (c.type) {
    case '@':
    case 's':
    case 'S':
      return padded(c, a.description());
    case 'd':
    case 'i':
      return printed(base + "lld", static_cast<long long>(a.asInteger()));
    case 'u':
    case 'x':
    case 'X':
    case 'o': {
      uint64_t v = a.asUnsigned();
      if (c.longs == 0) v &= 0xFFFFFFFFu;
      return printed(base + "ll" + c.type, static_cast<unsigned long long>(v));
    }
    case 'p':
      return printed(base + "llx", static_cast<unsigned long long>(a.asUnsigned()));
    case 'c':
    case 'C': {
      if (const auto* text = std::get_if<std::string>(&a.value())) {
        return padded(c, Strings::substringWithRange(*text, {0, 1}));
      }
      return padded(c, Strings::fromCodePoint(static_cast<char32_t>(a.asUnsigned() & 0x1FFFFF)));
    }
    default:  // f F e E g G a A
      return printed(base + c.type, a.asDouble());
  }
}

}  // namespace

FormatArg::FormatArg(const Json& value) {
  switch (value.type()) {
    case Json::value_t::string: value_ = value.get<std::string>(); break;
    case Json::value_t::boolean: value_ = value.get<bool>(); break;
    case Json::value_t::number_integer: value_ = value.get<int64_t>(); break;
    case Json::value_t::number_unsigned: value_ = value.get<uint64_t>(); break;
    case Json::value_t::number_float: value_ = value.get<double>(); break;
    case Json::value_t::object:
    case Json::value_t::array: value_ = jsonCompact(value); break;
    default: break;  // null, discarded, binary
  }
}

std::string FormatArg::description() const {
  return std::visit(
      Overloaded{[](std::monostate) { return std::string("(null)"); },
                 [](const std::string& s) { return s; },
                 [](int64_t v) { return std::to_string(v); },
                 [](uint64_t v) { return std::to_string(v); },
                 [](double v) { return Strings::numberDescription(v); },
                 [](bool v) { return std::string(v ? "1" : "0"); }},
      value_);
}

int64_t FormatArg::asInteger() const {
  return std::visit(
      Overloaded{[](std::monostate) -> int64_t { return 0; },
                 [](const std::string& s) { return Strings::integerValue(s); },
                 [](int64_t v) { return v; },
                 [](uint64_t v) { return static_cast<int64_t>(v); },
                 [](double v) { return JsonValues::saturatingInteger(v); },
                 [](bool v) -> int64_t { return v ? 1 : 0; }},
      value_);
}

uint64_t FormatArg::asUnsigned() const {
  if (const auto* u = std::get_if<uint64_t>(&value_)) return *u;
  return static_cast<uint64_t>(asInteger());
}

double FormatArg::asDouble() const {
  return std::visit(
      Overloaded{[](std::monostate) { return 0.0; },
                 [](const std::string& s) { return Strings::doubleValue(s); },
                 [](int64_t v) { return static_cast<double>(v); },
                 [](uint64_t v) { return static_cast<double>(v); },
                 [](double v) { return v; },
                 [](bool v) { return v ? 1.0 : 0.0; }},
      value_);
}

std::string formatWithArguments(std::string_view format, std::span<const FormatArg> arguments) {
  std::string out;
  out.reserve(format.size() + 16 * arguments.size());
  size_t next = 0;
  for (size_t pos = 0; pos < format.size();) {
    const size_t percent = format.find('%', pos);
    if (percent == std::string_view::npos) {
      out.append(format.substr(pos));
      break;
    }
    out.append(format.substr(pos, percent - pos));
    size_t end = percent + 1;
    Conversion c;
    if (!parseConversion(format, end, c)) {
      out.append(format.substr(percent, end - percent));
      pos = end;
      continue;
    }
    pos = end;
    if (c.type == '%') {
      out += '%';
      continue;
    }
    const FormatArg* arg = next < arguments.size() ? &arguments[next] : nullptr;
    ++next;
    out += convert(c, arg);
  }
  return out;
}
