#pragma once
// Names of the engine's fixed arrays, for the message of an internal fault.
#include <string>

namespace pile {

// The name of the program-wide array at that address, for such a message.
std::string describe_array(const void* address);

}  // namespace pile
