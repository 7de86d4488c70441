#pragma once

#include <string>
#include <vector>

class UIView;

// Writes the screen's picture for a road under `name` (screenshotPath(name,
// "main-road")), once the pictures the screen fetches have come and its spinners
// stopped (at most 10 s), after looking at what the screen shows: a road's picture is of
// content, so a visible reload placeholder (LoadView, the page reader's refresh
// view), a stand-in screen (RecordingScreenStub), a toast or progress overlay
// caught mid-fade, a label that shows raw JSON, or a picture of one colour only is
// a failure of the running test that names the picture. Answers whether the picture was
// written and none of those was seen.
bool writeRoadPicture(const std::string& name);

// What writeRoadPicture waits for before it writes: the pictures the screen fetches
// come, its spinners stopped, its overlays faded (at most 10 s).
void awaitRoadPictureContent();

// Whether what writeRoadPicture waits for is still coming now (the screens laid out
// first, so that a list's rows have asked for their pictures): a picture the screen
// fetches, a spinner turning.
bool roadPictureContentComing();

// The same look with the screen's picture written to `path` as it shows now (the road
// has waited for what it needs): a failure of the running test for each fault seen.
bool writeScreenPicture(const std::string& path);

// The same look for a picture written elsewhere (the desktop window's own pixels at
// `path`): what the screen's windows show now (or, for a picture of one view, what
// `shown` and its subviews show), and the picture's colours.
bool checkRoadPicture(const std::string& name, const std::string& path, const UIView* shown = nullptr);

// What writeRoadPicture looks at, with the picture written to `path`: the faults
// seen, none for a picture of content.
std::vector<std::string> roadPictureFaults(const std::string& path);
