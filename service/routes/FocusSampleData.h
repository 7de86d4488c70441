#pragma once

// The focus feeds' sample data as JSON text (FocusSampleData.cpp): for each viewer
// the shared resources ("sharedResources") and the friends' group actions
// ("groupActivity") by uid; each person's own activity ("personalActivity");
// who follows whom ("friends", starred ones in "starred"); the notebooks with their
// owner and scope (0 private, anything else shared); the notes and the group topics
// with their counters, pictures, forwarded items and last replies, and the praise
// of each ("praisedBy"). The demo account (80001) follows 周以宁 (80003) and
// 王雨桐 (810017); 80002's notebook "私人日记" is private.
const char* focusSampleDataText();
