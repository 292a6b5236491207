// Crash-during-save and full-disk checks of the game's save paths.
//
//   skyhop_save_crash --dir D --kills N [--max-delay-us U] [--seed S]
//     Runs the saves of the profile, "hopper.cfg", the last game's replay
//     and the settings file over and over in a child process, and kills it
//     with SIGKILL after a random delay, N times. After each kill every
//     file must load and hold either the generation it held before the
//     save that was cut off or the one that save was writing.
//
//   With --unsafe-replay the child writes the replay in place instead (a
//   check of the check: kills must then lose it).
//
//   skyhop_save_crash --dir D --full-disk
//     Makes every save fail as a full disk would (ENOSPC after each number
//     of bytes, and at the sync, close and rename) through the file layer's
//     seam: the save must report the failure and every file must stay as
//     it was, byte for byte, with no temporary left behind.
//
// The child reports through a pipe before and after each save, so the
// parent knows which save a kill cut off.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/atomic_file.h"
#include "tools/save_crash/save_set.h"

namespace {

enum msg_kind : int32_t { MSG_READY, MSG_START, MSG_DONE, MSG_FAILED };
struct msg {
    int32_t kind;
    int32_t file;
    int32_t gen;
};

const char* option(int argc, char** argv, const char* name)
{
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], name) == 0)
            return argv[i + 1];
    return nullptr;
}
bool flag(int argc, char** argv, const char* name)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], name) == 0)
            return true;
    return false;
}

void send(int fd, msg m)
{
    // Messages are far below the pipe's atomic write size.
    if (write(fd, &m, sizeof m) != static_cast<ssize_t>(sizeof m))
        std::_Exit(3);
}

// The child: saves generation after generation until it is killed.
int run_child(const std::string& dir, int fd, int32_t gen, bool unsafe_replay)
{
    if (!save_set_open(dir))
        return 2;
    save_set_unsafe_replay(unsafe_replay);
    send(fd, {MSG_READY, 0, 0});
    for (;; ++gen) {
        for (int k = 0; k < SAVE_KINDS; ++k) {
            send(fd, {MSG_START, k, gen});
            if (!save_set_save(k, gen)) {
                send(fd, {MSG_FAILED, k, gen});
                return 1;
            }
            send(fd, {MSG_DONE, k, gen});
        }
    }
}

struct file_state {
    int32_t gen = 0;        // what the file holds, checked
    int32_t stats_gen = 0;  // the profile's statistics text
    long cut_during = 0;    // kills that landed inside this file's save
};

int run_kills(const std::string& dir, const char* self, int kills, int max_delay_us, unsigned seed, bool unsafe)
{
    if (!save_set_open(dir)) {
        std::fprintf(stderr, "cannot start the platform on %s\n", dir.c_str());
        return 2;
    }
    file_state files[SAVE_KINDS];
    for (int k = 0; k < SAVE_KINDS; ++k) {
        if (!save_set_save(k, 0)) {
            std::fprintf(stderr, "the first save of the %s failed\n", save_kind_name(k));
            return 2;
        }
    }
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> delay(0, max_delay_us);
    long lost = 0, survived = 0, temporaries = 0, generations = 0;
    int32_t next_gen = 1;
    const auto started = std::chrono::steady_clock::now();

    for (int kill_no = 0; kill_no < kills; ++kill_no) {
        int fds[2];
        if (pipe(fds) != 0)
            return 2;
        const pid_t pid = fork();
        if (pid < 0)
            return 2;
        if (pid == 0) {
            close(fds[0]);
            const std::string fd_text = std::to_string(fds[1]), gen_text = std::to_string(next_gen);
            execl(self, self, "--child", "--dir", dir.c_str(), "--fd", fd_text.c_str(), "--gen", gen_text.c_str(),
                  unsafe ? "--unsafe-replay" : static_cast<char*>(nullptr), static_cast<char*>(nullptr));
            std::_Exit(4);
        }
        close(fds[1]);
        std::vector<msg> log;
        msg m{};
        bool ready = false;
        while (!ready && read(fds[0], &m, sizeof m) == static_cast<ssize_t>(sizeof m)) {
            log.push_back(m);
            ready = m.kind == MSG_READY;
        }
        if (ready)
            std::this_thread::sleep_for(std::chrono::microseconds(delay(rng)));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        while (read(fds[0], &m, sizeof m) == static_cast<ssize_t>(sizeof m))
            log.push_back(m);
        close(fds[0]);
        if (!ready || !WIFSIGNALED(status)) {
            std::fprintf(stderr, "kill %d: the child ended by itself (status %d)\n", kill_no, status);
            for (const msg& x : log)
                if (x.kind == MSG_FAILED)
                    std::fprintf(stderr, "  its save of the %s failed\n", save_kind_name(x.file));
            return 1;
        }

        // What each file may hold: after a finished save only its
        // generation; during one the old or the new.
        int32_t allowed[SAVE_KINDS][2];
        int n_allowed[SAVE_KINDS];
        for (int k = 0; k < SAVE_KINDS; ++k) {
            allowed[k][0] = files[k].gen;
            n_allowed[k] = 1;
        }
        for (const msg& x : log) {
            if (x.kind == MSG_START) {
                allowed[x.file][1] = x.gen;
                n_allowed[x.file] = 2;
            } else if (x.kind == MSG_DONE) {
                allowed[x.file][0] = x.gen;
                n_allowed[x.file] = 1;
                generations += x.file == SAVE_KINDS - 1;
                next_gen = x.gen + 1;
            }
        }
        bool all_ok = true;
        for (int k = 0; k < SAVE_KINDS; ++k) {
            if (n_allowed[k] == 2)
                ++files[k].cut_during;
            std::string why;
            const int32_t got = save_set_load(k, allowed[k], n_allowed[k], &files[k].stats_gen, &why);
            if (got < 0) {
                all_ok = false;
                ++lost;
                std::fprintf(stderr, "kill %d: the %s is lost: %s\n", kill_no, save_kind_name(k), why.c_str());
            } else {
                files[k].gen = got;
            }
        }
        survived += all_ok;
        temporaries += save_set_count_temporaries(true);
        // A kill before the first save finished repeats its generation.
        for (int k = 0; k < SAVE_KINDS; ++k)
            if (files[k].gen >= next_gen)
                next_gen = files[k].gen + 1;
    }
    const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("kills: %d, survived with every file whole: %ld, files lost: %ld\n", kills, survived, lost);
    std::printf("kills inside a save: profile %ld, hopper.cfg %ld, replay %ld, settings file %ld\n",
                files[SAVE_PROFILE].cut_during, files[SAVE_CONFIG].cut_during, files[SAVE_REPLAY].cut_during,
                files[SAVE_SETTINGS].cut_during);
    std::printf("complete save rounds between kills: %ld; temporaries left by kills (removed): %ld; %.1f s\n",
                generations, temporaries, secs);
    save_set_close();
    return lost == 0 && survived == kills ? 0 : 1;
}

int run_full_disk(const std::string& dir)
{
    if (!save_set_open(dir)) {
        std::fprintf(stderr, "cannot start the platform on %s\n", dir.c_str());
        return 2;
    }
    long attempts = 0, failures = 0;
    for (int k = 0; k < SAVE_KINDS; ++k) {
        // The size of the new content bounds the byte positions tried.
        if (!save_set_save(k, 2)) {
            std::fprintf(stderr, "the %s cannot be saved at all\n", save_kind_name(k));
            return 2;
        }
        const size_t new_size = save_set_largest_file(k);
        std::vector<atomic_fault> faults = {{ATOMIC_FAULT_BEGIN, 0}, {ATOMIC_FAULT_SYNC, 0},
                                            {ATOMIC_FAULT_CLOSE, 0}, {ATOMIC_FAULT_RENAME, 0}};
        const size_t step = new_size / 64 + 1;
        for (size_t b = 0; b < new_size; b += (b < 16 ? 1 : step))
            faults.push_back({ATOMIC_FAULT_WRITE, b});

        for (const atomic_fault& fault : faults) {
            ++attempts;
            if (!save_set_save(k, 1)) {
                std::fprintf(stderr, "the %s cannot be saved without a fault\n", save_kind_name(k));
                return 2;
            }
            const std::string before = save_set_snapshot(k);
            atomic_file_set_fault_for_test(&fault);
            const bool reported_ok = save_set_save(k, 2);
            atomic_file_set_fault_for_test(nullptr);
            const std::string after = save_set_snapshot(k);
            const int temps = save_set_count_temporaries(true);
            // The profile's statistics text is written after its record:
            // a failure there leaves the new record, still reported as a
            // failure; every other failure leaves everything as it was.
            const int32_t old_only[1] = {1}, either[2] = {1, 2};
            const bool profile_stats_only = k == SAVE_PROFILE && fault.point == ATOMIC_FAULT_WRITE &&
                                            after != before;
            std::string why;
            int32_t stats_gen = 1;
            const int32_t loaded = profile_stats_only ? save_set_load(k, either, 2, &stats_gen, &why)
                                                      : save_set_load(k, old_only, 1, &stats_gen, &why);
            bool ok = !reported_ok && temps == 0 && loaded >= 0;
            if (!profile_stats_only && after != before)
                ok = false, why = "the old file changed";
            if (!ok) {
                ++failures;
                std::fprintf(stderr, "%s, fault %d after %zu bytes: %s%s%s\n", save_kind_name(k), fault.point,
                             fault.after_bytes, reported_ok ? "reported success; " : "",
                             temps ? "temporary left; " : "", why.c_str());
            }
        }
    }
    std::printf("full-disk saves tried: %ld, failures reported and old files kept: %ld, wrong: %ld\n", attempts,
                attempts - failures, failures);
    save_set_close();
    return failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    const char* dir = option(argc, argv, "--dir");
    if (!dir) {
        std::fprintf(stderr, "usage: %s --dir D (--kills N [--max-delay-us U] [--seed S] [--unsafe-replay] | --full-disk)\n", argv[0]);
        return 2;
    }
    std::string d = dir;
    if (d.back() != '/')
        d += '/';
    if (flag(argc, argv, "--child")) {
        const char* fd = option(argc, argv, "--fd");
        const char* gen = option(argc, argv, "--gen");
        if (!fd || !gen)
            return 2;
        return run_child(d, std::atoi(fd), std::atoi(gen), flag(argc, argv, "--unsafe-replay"));
    }
    if (flag(argc, argv, "--full-disk"))
        return run_full_disk(d);
    const char* kills = option(argc, argv, "--kills");
    const char* delay = option(argc, argv, "--max-delay-us");
    const char* seed = option(argc, argv, "--seed");
    char self[4096];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0)
        return 2;
    self[n] = '\0';
    return run_kills(d, self, kills ? std::atoi(kills) : 50, delay ? std::atoi(delay) : 100000,
                     seed ? static_cast<unsigned>(std::strtoul(seed, nullptr, 10)) : 1u,
                     flag(argc, argv, "--unsafe-replay"));
}
