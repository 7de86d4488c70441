#pragma once

#include "platform/ui/UIColor.h"

// The EPUB/TXT reader's colours by day and by night: its pages, its popover and
// its list rows.
namespace EpubReaderColors {

struct Rgb {
  int red, green, blue;
};

// The engine's page colours; the night background is darker for two facing pages.
Rgb pageText(bool night);
Rgb pageBackground(bool night, bool facingPages);
// The page views' background (the engine's page colour) and their spinner's line.
UIColor pageViewBackground(bool night, bool facingPages);
UIColor spinnerLine(bool night);

UIColor tableBackground(bool night);
UIColor border(bool night);
UIColor title(bool night);
UIColor cellBackground(bool night);
UIColor cellSelectedBackground(bool night);
UIColor switchOn(bool night);
UIColor switchTint(bool night);
UIColor switchThumb(bool night);

}  // namespace EpubReaderColors
