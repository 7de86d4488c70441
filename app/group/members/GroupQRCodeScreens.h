#pragma once

// The QR code screens' places in the screen makers: the group and personal code
// (`GroupQRCodeRequest`), the card of a scanned group (`GroupQRCodeJoinRequest`)
// and the instruction picture (by name).
class GroupQRCodeScreens {
 public:
  static void install();
};
