#include "src/app/memory_policy.h"

#include <cstdlib>  // defines __GLIBC__ on glibc systems

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace memory_policy {

void returnLargeBlocksToTheSystem()
{
#if defined(__GLIBC__)
    // glibc raises its mmap threshold each time a large mapped block is freed, up to 32 MB, after which big buffers
    // come from the heap and stay with the process once freed (a closed 100 MB response left 1.6x the memory the
    // window had before it). Fixing the threshold at glibc's own starting value keeps every block of 128 KB and
    // more in its own mapping, returned to the system on free (1 MB was not enough: responses and panels are read
    // in slices below that). Other C libraries (and Windows' heap) already return large blocks.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

}  // namespace memory_policy
