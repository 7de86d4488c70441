#include "app/contacts/screens/ContactsRowTexts.h"

#include <cmath>

#include "app/foundation/BaseApi.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "platform/core/Json.h"
#include "platform/core/Strings.h"
#include "platform/ui/NSAttributedString.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/UIColor.h"

std::string ContactsRowTexts::getTimeByGroupTimeForm(const std::string& milliseconds) {
  return BaseApi::getTimeRecnetTimeForm(Json(static_cast<double>(Strings::integerValue(milliseconds))));
}

std::string ContactsRowTexts::getTimeByGroupTimeFormTimestmp(double milliseconds) {
  return BaseApi::getTimeRecnetTimeForm(Json(milliseconds));
}

double ContactsRowTexts::getStringWidth(const std::string& text, double fontSize, bool, double viewHeight) {
  return std::ceil(TextMetrics::width(text, getDefaultFontWithSize(fontSize), viewHeight));
}

std::shared_ptr<NSAttributedString> ContactsRowTexts::getAttributedString(const std::string& text,
                                                                          const std::string& key) {
  if (key.empty()) return nullptr;
  const size_t found = text.find(key);
  if (found == std::string::npos) return nullptr;
  auto styled = std::make_shared<NSMutableAttributedString>(text);
  styled->addAttribute(NSForegroundColorAttributeName, UIColor::colorWithRed(0, 0.6, 1),
                       NSMakeRange(Strings::byteOffsetToUtf16Index(text, found), Strings::utf16Length(key)));
  return styled;
}
