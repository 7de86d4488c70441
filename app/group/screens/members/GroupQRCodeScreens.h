#pragma once

#include "app/group/data/records/GroupQRCodeRequests.h"

// The QR code screens' places in the screen makers: the group and personal code
// (`GroupQRCodeRequest`), the card of a scanned group (`GroupQRCodeJoinRequest`)
// and the instruction picture (by name).
class GroupQRCodeScreens {
 public:
  static void install();
};
