#pragma once

#include <string>

// The screen as the user sees it: every visible window of the application, lowest
// level first, each at its frame, at the screen's size and scale. Pending layout and
// drawing passes run first. False when the picture cannot be written.
bool UIScreenWriteSnapshotPNG(const std::string& path);

// How the snapshot writers (this one and UIViewWriteSnapshotPNG) compress, for the
// whole program: Small by default (pictures that are kept), Fast for a program whose
// pictures are looked at once (ImageEncoder::PngCompression).
enum class SnapshotCompression { Small, Fast };
void UISetSnapshotCompression(SnapshotCompression compression);
