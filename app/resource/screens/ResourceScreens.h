#pragma once

// Registers the resource screens with the registry of screen makers, so that
// other subsystems open them by their typed requests: the folder picker
// (`MoveToFolderRequest`), the new-folder screen (`CreateFolderRequest`) and the media shelf (`MediaShelfRequest`), and gives
// the launcher home its binding sync. Called by the client's start (once; again
// is harmless) and by tests.
class ResourceScreens {
 public:
  static void install();
};
