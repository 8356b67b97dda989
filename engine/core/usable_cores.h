#pragma once

// How many processors this process may run on: its affinity mask, which a
// pinned run (taskset, a container's cpuset) sets below the machine's count.
// At least 1.
int UsableCores();
