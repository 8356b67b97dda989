#pragma once

#include <cstdio>

// The file the log copies its printed lines to, owned by LogFile; nullptr: none.
namespace Log {
void SetFileSink(std::FILE* file);
}
