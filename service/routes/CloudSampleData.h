#pragma once

#include "platform/core/Json.h"

// The cloud disk's sample data (CloudSampleData.cpp): the disks, each with its
// owner, whether it is public, and its files.
Json cloudSampleData();
