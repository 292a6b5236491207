// The replay browser's list from a folder of files from anywhere: the
// header of each ".qzr" is read for its version and, to sort, its score,
// combo or floor. Reading a header must stay inside the bytes read, the
// list must hold exactly the files of this version or of the two older
// ones, and sorting must keep folders first whatever the files claim.
//
// The first byte chooses the sort (its low two bits: name, score, combo,
// floor); the rest is cut into files at every "\n--\n".
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_scratch.h"
#include "game/records/replay.h"
#include "game/records/replay_list.h"

namespace {

constexpr size_t MAX_FILES = 8;

bool known_version(std::string_view file)
{
    if (file.size() < 6 || file.substr(0, 3) != "QZR")
        return false;
    return file.substr(3, 3) == "140" || file.substr(3, 3) == "001" || file.substr(3, 3) == "130";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    namespace fs = std::filesystem;
    const fs::path folder = fuzz_scratch("replay_list_fuzz") / "user" / "replays";
    std::error_code ec;
    fs::remove_all(folder, ec);
    fs::create_directories(folder / "sub");

    std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::vector<std::string_view> files;
    while (files.size() < MAX_FILES) {
        const size_t cut = rest.find("\n--\n");
        files.push_back(rest.substr(0, cut));
        if (cut == std::string_view::npos)
            break;
        rest.remove_prefix(cut + 4);
    }
    int expected = 0;
    for (size_t i = 0; i < files.size(); ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "r%zu.qzr", i);
        const fs::path p = folder / name;
        fuzz_write_file(p, files[i].data(), files[i].size());
        for (int which = 0; which <= 4; ++which) (void)get_replay_property(p.c_str(), which);
        // A header cut short is refused whatever its version says.
        if (known_version(files[i]) && (files[i].substr(3, 3) != "140" || files[i].size() >= 154)) {
            // Only a count no record could hold is refused among full headers.
            if (files[i].substr(3, 3) == "140") {
                int32_t n;
                std::memcpy(&n, files[i].data() + 6, 4);
                if (n < 0 || n > REPLAY_MAX_RUNS)
                    continue;
            }
            ++expected;
        }
    }

    set_sort_method(1 + (data[0] & 3));
    update_file_list(folder.c_str());
    int dirs = 0, replays = 0;
    bool seen_file = false;
    for (int i = 0; i < num_qzr_files; ++i) {
        const QZR_FILE_ENTRY& e = qzr_file_list[i];
        if (!e.path)
            std::abort();
        if (e.is_dir) {
            if (seen_file)
                std::abort();
            ++dirs;
        } else {
            seen_file = true;
            ++replays;
            if (e.version_marker != 0 && e.version_marker != 1 && e.version_marker != 130)
                std::abort();
        }
    }
    if (replays != expected)
        std::abort();
    free_file_list();
    set_sort_method(1);
    return 0;
}
