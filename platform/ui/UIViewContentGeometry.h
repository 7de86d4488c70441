#pragma once

#include "platform/core/CGGeometry.h"

enum UIViewContentMode : int;

// Where content of `contentSize` goes inside `bounds` for a content mode.
CGRect UIViewContentRect(CGSize contentSize, CGRect bounds, int contentMode);
