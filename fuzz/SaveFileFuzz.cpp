// The save file's reader on any bytes: it reports what is wrong and never crashes, and what it
// kept saves to a text that reads back whole and the same.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/store/KeyValueStore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    KeyValueStore store;
    std::vector<std::string> problems;
    store.ReadText(std::string(reinterpret_cast<const char*>(data), size), problems);
    KeyValueStore again;
    std::vector<std::string> second;
    again.ReadText(store.FileText(), second);
    if (!second.empty() || again.ToJson() != store.ToJson()) std::abort();
    return 0;
}
