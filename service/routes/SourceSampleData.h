#pragma once

// The source service's sample sources as JSON text (SourceSampleData.cpp).
const char* sourceSampleDataText();
// Every source the service knows ("sources", each with its kind word "st": "np",
// "video", "audio" or "rss"; web reading sources go by "uuid", the others by
// "rzid"), the sources each user has subscribed, in their order ("subscribed"),
// and the latest cover of each web reading source ("covers"). The demo account
// (80001) has two newspapers, a video, two audio books and two web reading
// sources; 80002 has a newspaper of its own. Kept apart from the home tab's
// subscriptions (subscriptions.json): these are the media shelves' sources.
// "markets" holds what the source markets list: the web reading categories, the
// newspapers' areas ("area" of a newspaper), the video and audio-book categories
// ("cata" of a source), the recommended sources, and a run of generated newspapers
// of one area ("%d" their number), so that area's list takes two pages of 24.
