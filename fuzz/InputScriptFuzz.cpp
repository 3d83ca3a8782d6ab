// The input script's reader on any bytes: a script or an error that names what is wrong.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    auto script = InputScript::Parse(std::string(reinterpret_cast<const char*>(data), size),
                                     "fuzz.txt", error);
    if (!script && error.find("fuzz.txt") == std::string::npos) std::abort();
    return 0;
}
