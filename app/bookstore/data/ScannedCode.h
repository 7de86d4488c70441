#pragma once

#include <optional>
#include <string>

// Where a scanned code goes: the scanner's dispatch reads the kind of a code
// from fixed texts and hands each road the part of the code it works on.
enum class ScannedCodeRoad {
  BorrowingMachine,    // argument: the kiosk code for DudaBookScanHelper
  WebLink,             // argument: the whole code
  GroupCode,           // argument: the text after "GROUP:"
  GroupChat,           // argument: the group id
  Person,              // argument: the uid
  InviteCode,          // argument: the invitation code
  Isbn,                // argument: the ISBN run (QR) or the whole barcode
  UnsupportedQRCode,   // refused with kUnsupportedQRCodeLine
  UnsupportedBarcode,  // refused with kUnsupportedBarcodeLine
};

struct ScannedCodeRoute {
  ScannedCodeRoad road = ScannedCodeRoad::UnsupportedQRCode;
  std::string argument;
  bool operator==(const ScannedCodeRoute&) const = default;
};

class ScannedCode {
 public:
  static constexpr const char* kUnsupportedQRCodeLine = "抱歉，暂不支持扫到的二维码！";
  static constexpr const char* kUnsupportedBarcodeLine = "抱歉，暂不支持扫描条型码！";

  // A QR text takes the road of the first of these texts found anywhere in it:
  // "BORROWMACHINE:", "DUDA:" (its rest percent-decoded behind "http://"),
  // "http://", "GROUP:", "dazidovuro://imGroup/", "userInfoQR:",
  // "userInviteCodeQR:", then an ISBN run. A plain barcode is an ISBN unless the
  // ISBN input is hidden (setting ISBNButtonHidden of scanViewOption).
  static ScannedCodeRoute routeFor(const std::string& code, bool isQRCode, bool isbnButtonHidden);
  // The first run shaped like an ISBN (hyphens kept); "" when there is none.
  static std::string getIsbnFromSymbolStr(const std::string& text);
  // The value of the first query pair named exactly `name` (the query is what
  // follows the first "?"; pairs without "=" are skipped, a value ends at a
  // further "="); nothing without one.
  static std::optional<std::string> parseUrl(const std::string& link, const std::string& name);
};
