#include "app/shelf/ShelfStore.h"
#include "platform/core/Clock.h"
