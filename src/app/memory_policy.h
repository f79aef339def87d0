#pragma once

// How the program asks the C library for memory. A response or a sample of hundreds of megabytes is held in a few
// large buffers; they must go back to the system when the tab or text that held them goes away.
namespace memory_policy {

// Call once at start, before the first large allocation.
void returnLargeBlocksToTheSystem();

}  // namespace memory_policy
