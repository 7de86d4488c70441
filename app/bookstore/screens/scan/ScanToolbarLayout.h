#pragma once

#include <vector>

#include "platform/core/CGGeometry.h"

// The scanner's toolbar buttons and where they stand on a bar of a given width.
struct ScanToolbarButton {
  enum Tag : long { kInput = 1, kTorch = 2, kCancel = 3, kAlbum = 4 };
  long tag = 0;
  CGFloat x = 0;
  CGFloat width = 0;
  bool operator==(const ScanToolbarButton&) const = default;
};

struct ScanToolbarOptions {
  bool isbnButtonHidden = false;  // the setting: no manual input at all
  bool inputUnable = false;
  bool lightUnable = false;
  bool albumUnable = false;
  bool cancleUnable = false;
  bool signInMode = false;        // leaves out the input and the album
};

// The buttons that remain, in the order input, torch, album, cancel. Four keep
// their fixed places; two or three are spaced evenly; one is centred.
std::vector<ScanToolbarButton> scanToolbarButtons(CGFloat barWidth, const ScanToolbarOptions& options);
