#pragma once

// The messages tab's sample data as JSON text (MessageCentreSampleData.cpp), by the
// uid of the user asked about: the pending join requests of the groups the user
// manages ("joinChecks": count and the newest request's time), the friend requests
// received ("friendAsks") and the server message categories ("species", types 1 to
// 8 as the service lists them). The demo account (80001) has all three.
const char* messageCentreSampleDataText();
