#pragma once

#include "platform/core/Json.h"

// The notes service's sample data as JSON text (NoteSampleData.cpp): the
// notebooks ("notebooks": owner, client id, scope, order) and notes ("notes":
// owner, notebook, pictures, readers, praise, replies) it starts with. The demo
// account (80001) owns three notebooks and five notes, one at the root; 80002's
// notebook "私人日记" is private, its note refused to everyone else.
const char* noteSampleDataText();

// Adds to the notes service's data the notebooks and notes the focus feeds show of
// the people whose notebooks it does not hold yet (the demo account's friends), so
// a note opened from a feed is the one the feed shows; nothing that is there already.
void addFocusFeedNotes(Json& data);
