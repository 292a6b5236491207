// Runs a fuzz target's entry point over every file of the given folders
// (or over the given files), so the seed corpus is replayed by the tests.
// It also names the slowest input and its processor time (wall time
// depends on whatever else runs on the machine), which shows at a glance
// whether a corpus holds an input that is expensive to load.
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <string>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

static double slowest_ms = 0;
static std::string slowest_name;

static int run_file(const std::filesystem::path& p)
{
    std::ifstream in(p, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "cannot read %s\n", p.c_str());
        return 1;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::clock_t start = std::clock();
    LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
    double ms = 1000.0 * static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
    if (ms >= slowest_ms) {
        slowest_ms = ms;
        slowest_name = p.string();
    }
    return 0;
}

int main(int argc, char** argv)
{
    int files = 0, failures = 0;
    for (int i = 1; i < argc; ++i) {
        std::filesystem::path arg(argv[i]);
        std::error_code ec;
        if (std::filesystem::is_directory(arg, ec)) {
            for (const auto& e : std::filesystem::directory_iterator(arg, ec)) {
                if (e.is_regular_file()) {
                    failures += run_file(e.path());
                    ++files;
                }
            }
        } else {
            failures += run_file(arg);
            ++files;
        }
    }
    std::printf("replayed %d input(s)\n", files);
    if (files) std::printf("slowest: %.2f ms of processor time (%s)\n", slowest_ms, slowest_name.c_str());
    return failures ? 1 : 0;
}
