#pragma once

#include <memory>
#include <string>

class NSAttributedString;

// What the rows of the contacts, friends, mail and messages lists draw their texts
// with: a time as a list shows it, the width of a text on one line, and a search key
// highlighted in the text. Class-level, main thread.
class ContactsRowTexts {
 public:
  // "刚刚", "%d分钟前", "%d小时前", then "MM-dd" this year or "yyyy-MM-dd"; "" for 0.
  static std::string getTimeByGroupTimeForm(const std::string& milliseconds);
  static std::string getTimeByGroupTimeFormTimestmp(double milliseconds);
  // The width of the text on one line in the app font of the size, rounded up; 0
  // for an empty text (the bold flag changes nothing).
  static double getStringWidth(const std::string& text, double fontSize, bool fontBold, double viewHeight);
  // The text with the first occurrence of the key in blue (0, 0.6, 1); nothing when
  // the key is empty or does not occur.
  static std::shared_ptr<NSAttributedString> getAttributedString(const std::string& text, const std::string& key);
};
