/*
 * Picks the buttons the options allow, then places them by how many are left: the preset places
 * stand only for four, and the result is empty when all are ruled out.
 */
#include "app/bookstore/screens/scan/ScanToolbarLayout.h"

#include <cmath>

std::vector<ScanToolbarButton> scanToolbarButtons(CGFloat barWidth, const ScanToolbarOptions& options) {
  using B = ScanToolbarButton;
  const CGFloat w = barWidth;
  const bool withInput = !options.isbnButtonHidden;
  // The fixed places: with the input button the torch and the album share the
  // room between it and the cancel button.
  B input{B::kInput, -10, 100};
  B torch{B::kTorch, 0, 80};
  B album{B::kAlbum, (w - 100) / 2, 100};
  B cancel{B::kCancel, w - 80, 80};
  if (withInput) {
    // 320 is four widths of 80, and a third of the rest goes between neighbours: on a bar of 380
    // the torch starts at 100, the album at 200 and the cancel button at 300.
    torch.x = (w - 320) / 3 + 80;
    album = B{B::kAlbum, 2 * (w - 320) / 3 + 160, 80};
  }
  const bool inputUnable = options.inputUnable || options.signInMode;
  const bool albumUnable = options.albumUnable || options.signInMode;
  std::vector<B> buttons;
  if (withInput && !inputUnable) buttons.push_back(input);
  if (!options.lightUnable) buttons.push_back(torch);
  if (!albumUnable) buttons.push_back(album);
  if (!options.cancleUnable) buttons.push_back(cancel);

  if (buttons.size() == 2 || buttons.size() == 3) {
    CGFloat widths = 0;
    for (const B& button : buttons) widths += button.width;
    // Torch and cancel alone on a bar of 320: ceil((320 - 160) / 3) = 54, so they start at 54 and
    // 188.
    const CGFloat gap = std::ceil((w - widths) / static_cast<CGFloat>(buttons.size() + 1));
    CGFloat x = gap;
    for (B& button : buttons) {
      button.x = x;
      x += button.width + gap;
    }
  } else if (buttons.size() == 1) {
    buttons[0].x = std::ceil((w - buttons[0].width) / 2);
  }
  return buttons;
}
