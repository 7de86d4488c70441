#pragma once

#include <memory>
#include <string>

class UIImage;

// The screen as the user sees it: every visible window of the application, lowest
// level first, each at its frame, at the screen's size and scale. Pending layout and
// drawing passes run first. Null when no picture can be made.
std::shared_ptr<UIImage> UIScreenSnapshot();

// The screen's picture (UIScreenSnapshot) written as a PNG file; false when it cannot be.
bool UIScreenWriteSnapshotPNG(const std::string& path);
// A picture made already, written as the snapshot writers write theirs.
bool UIWriteSnapshotPNG(const UIImage& image, const std::string& path);

// How the snapshot writers (this one and UIViewWriteSnapshotPNG) compress, for the
// whole program: Small by default (pictures that are kept), Fast for a program whose
// pictures are looked at once (ImageEncoder::PngCompression).
enum class SnapshotCompression { Small, Fast };
void UISetSnapshotCompression(SnapshotCompression compression);
