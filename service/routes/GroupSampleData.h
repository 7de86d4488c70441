#pragma once

// The group service's sample data as JSON text (GroupSampleData.cpp).
const char* groupSampleDataText();
