#pragma once

#include <cstdint>

class MultiColorProgress;

// The downloads screen's storage bar from the file system of the private documents:
// used, taken by the listed downloads (`takenBytes`, their total sizes) and left, in
// GiB. A device of less than 1 GiB leaves the bar as it is.
namespace VideoDownloadStorage {
void fill(MultiColorProgress& bar, int64_t takenBytes);
}
