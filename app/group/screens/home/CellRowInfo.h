#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/CGGeometry.h"
#include "platform/ui/UIColor.h"

class MemberInfo;

// One row of a group information table: what GroupInfoTableCell draws. The owner
// builds the descriptors from its group and rebuilds them after every change; the
// cell only clears the one-shot keyboard commands and keeps the text typed into an
// address row.
class CellRowInfo {
 public:
  // The row kinds (`subTitleType`).
  enum Kind : int64_t {
    kTitleAndValue = 1,
    kGroupLogo = 2,
    kQRCodeIcon = 3,
    kSwitch = 4,
    kMemberStrip = 5,
    kAddButton = 6,
    kAddressEntry = 7,
    kTitleWithCount = 8,
    kQRCodeBlock = 9,
    kCopyableCode = 10,
  };

  CellRowInfo();

  void setCellInfo(int64_t tag, const std::string& title, const std::string& subTitle, int64_t subTitleType = kTitleAndValue,
                   bool arrowHidden = true, bool canClick = false);

  int64_t tag = 0;
  std::string title;
  std::string secondTitle;
  std::string subTitle;
  int64_t subTitleType = kTitleAndValue;
  std::vector<std::string> photoList;                 // kind 2: the collage's photos
  std::vector<std::shared_ptr<MemberInfo>> members;  // kind 5
  bool arrowHidden = true;
  bool canClick = false;
  bool canClickAddBtn = false;
  bool switchOn = true;
  bool topLineHidden = true;
  CGFloat topLineMarginX = 0;
  bool bottomLineHidden = false;
  CGFloat bottomLineMarginX = 10;
  bool canAddManager = false;
  bool clearTextField = false;
  bool resignFirstResponder = false;
  bool nameBecomeFirstResponder = false;
  bool mailphoneBecomeFirstResponder = false;
  CGFloat maxTitleWidth;
  bool canCopyText = false;
  std::string toCopyText;
  CGFloat toCopyTextFontSize;
  std::string highlightSubTitle;
  CGFloat highlightSubTitleFontSize;
  bool canClickSubTitle = false;
  CGFloat subTitleFontSize;
  std::string textName;
  std::string textMailPhone;
  CGFloat titleFontSize;
  CGFloat titleMarginLeft = -1;
  CGFloat titleMarginTop = -1;
  CGFloat titleMarginBottom = -1;
  std::string QRCodeUrl;
  bool arrowCanRotate = false;
  UIColor subTitleHighlightColor;

  // The standard font size: 17 on the 5.5-inch phone, else 16.
  static CGFloat standardFontSize();
};
