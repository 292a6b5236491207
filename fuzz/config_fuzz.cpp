// Configuration text parsing and lookups on arbitrary bytes.
#include <cstdint>
#include <string>

#include "a4/a4_config.h"
#include "a4/a4_wildcard.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const char* text = reinterpret_cast<const char*>(data);
    auto entries = a4_config_parse(text, size);
    // Names from the file double as wildcard patterns against each other.
    std::string prev = "*.*";
    for (size_t i = 0; i < entries.size() && i < 64; ++i) {
        a4_wildcard_match(prev.c_str(), entries[i].name.c_str());
        a4_wildcard_match(entries[i].data.c_str(), prev.c_str());
        prev = entries[i].data;
    }
    return 0;
}
