#pragma once

#include "platform/core/Json.h"

// The notices service's sample data as JSON text (NoticeSampleData.cpp): the
// notices it starts with ("notices": sender, receivers with their read state,
// pictures, praise, replies) and each sender's permission password ("passwords").
// The demo account (80001) has received notice 70001 from 80002 (two pictures,
// 600 and 1200 pixels wide), sent notice 70002 to 80002 and 80003 (one has read
// it); 70003 goes from 80002 to 80003 only and is refused to the demo account.
const char* noticeSampleDataText();

// Further notices made for the lists: 23 older ones the demo account sent (so it
// sees 25 in all; the second has 40 receivers, 25 of whom have read it) and 45 of
// its course "c-901", tagged "courseIdc-901", which only the course's list shows.
Json noticeSampleListNotices();

// The course work library the homework composer opens: each course's works
// ("id", a number or a text as the service gave it, "title", "subTitle").
const Json& noticeWorkLibrarySamples();
