#pragma once

// The downloads' mobile-network question as an alert ("否" leaves the download
// stopped, "是" goes on): handed to Download as its prompt. ShelfScreens::install
// installs it with the shelf's screens. Main thread.
class DownloadMobilePrompt {
 public:
  static void install();
};
