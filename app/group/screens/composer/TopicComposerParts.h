#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/UIImage.h"

class AssetPickerController;
class AssetPickerControllerDelegate;
class LinkedTextView;
class UIView;
struct NSNotification;
class TopicPublisher;
struct AssetPickerEntry;

// What both group composers do the same way with their fields and pictures.
namespace TopicComposerParts {

// Links every mention (an at sign, word characters and the blanks and commas after
// them) in (0,153,255); the rest of the text keeps the common look unless
// `keepCommon`. A tap on a link does nothing; the text sent stays plain. The
// field's text size is `fontSize`.
void applyMentionLinks(LinkedTextView& field, bool keepCommon = false, double fontSize = 16);

// The album over a composer's or a reply input's new pictures: `selected` ticked, at
// most `maximum` pictures, photos, no empty albums, videos only from 5 seconds on.
std::shared_ptr<AssetPickerController> albumPicker(const std::vector<std::string>& selected, long maximum,
                                                   std::weak_ptr<AssetPickerControllerDelegate> delegate);
// What the album handed back as new pictures: at most the first `limit` (9 unless
// told) library addresses, in order.
std::vector<std::string> pickedAssetURLs(const std::vector<AssetPickerEntry>& result, size_t limit = 9);

// The camera's permission decides: `open` runs on the main thread once it is
// granted (asked first when nobody asked yet), `denied` when it was refused; a
// restricted camera does nothing.
void withCameraPermission(std::function<void()> open, std::function<void()> denied);
// A shot goes to the saved-photos album on a thread of its own; `done` gets its
// album address on the main thread, or, when the album cannot keep it, an address
// that holds the shot for the run, so the photo is never lost.
void keepCameraShot(UIImagePtr photo, std::function<void(const std::string& address)> done);

// The keyboard's height a will-show notice gives, in `view`'s space (0 for a
// will-hide one), and the time its slide takes (the keyboard's own when the notice
// does not say).
double keyboardHeight(const NSNotification& note, bool showing, UIView& view);
double keyboardDuration(const NSNotification& note);

}  // namespace TopicComposerParts
