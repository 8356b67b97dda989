#pragma once

#include <string>

// A land's running operation as the region panels show it.
struct OvelaOperation {
    std::string name;       // display name, already localised
    int operationTime = 0;  // full duration in seconds
};
