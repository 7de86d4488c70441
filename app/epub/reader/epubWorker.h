#pragma once

#include <functional>
#include <memory>

class DispatchQueue;

// Runs the work on a worker of the queue (a global one when none is given); the
// work, with every screen and page it holds, is let go on the main thread, since
// view controllers end there.
void epubRunOffMain(std::function<void()> work, DispatchQueue* queue = nullptr);
