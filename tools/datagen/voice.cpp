#include "tools/datagen/voice.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

const char* espeak_path()
{
    static const char* const candidates[] = {"/usr/bin/espeak-ng", "/usr/local/bin/espeak-ng"};
    for (const char* p : candidates)
        if (access(p, X_OK) == 0) return p;
    return nullptr;
}

// The characters a line may hold: letters, digits, spaces and the
// punctuation the lines of the set use. The line goes to the speaker as one
// argument of its own (no shell), so nothing in it is ever interpreted; the
// check only keeps markup and option-like text away from the speaker.
bool speakable(const std::string& text)
{
    if (text.empty() || !std::isalnum(static_cast<unsigned char>(text[0]))) return false;
    for (char c : text)
        if (!std::isalnum(static_cast<unsigned char>(c)) && !std::strchr(" .,;:!?'-", c)) return false;
    return true;
}

// Runs the speaker and reads its 16-bit mono WAV from a pipe.
bool run_espeak(const std::string& text, std::vector<int16_t>* pcm, int* rate)
{
    const char* exe = espeak_path();
    if (!exe || !speakable(text)) return false;
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) return false;
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&fa, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::string line = text;
    const char* argv[] = {exe, "-v", "en-us+m3", "-s", "165", "-p", "62", "-a", "180", "--stdout", line.c_str(), nullptr};
    pid_t pid = 0;
    int err = posix_spawn(&pid, exe, &fa, nullptr, const_cast<char* const*>(argv), environ);
    posix_spawn_file_actions_destroy(&fa);
    close(out[1]);
    if (err != 0) {
        close(out[0]);
        return false;
    }
    std::vector<uint8_t> bytes;
    uint8_t buf[8192];
    ssize_t n;
    while ((n = read(out[0], buf, sizeof buf)) != 0) {
        if (n < 0) {
            if (errno == EINTR) continue;
            break;
        }
        bytes.insert(bytes.end(), buf, buf + n);
    }
    close(out[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return false;
    if (bytes.size() < 44 + 1000 || std::memcmp(bytes.data(), "RIFF", 4) != 0) return false;
    *rate = bytes[24] | (bytes[25] << 8) | (bytes[26] << 16) | (bytes[27] << 24);
    // The stream header carries no real length: the data runs to the end.
    size_t pos = 12;
    while (pos + 8 <= bytes.size() && std::memcmp(bytes.data() + pos, "data", 4) != 0) {
        uint32_t len = bytes[pos + 4] | (bytes[pos + 5] << 8) | (bytes[pos + 6] << 16) | (static_cast<uint32_t>(bytes[pos + 7]) << 24);
        pos += 8 + len;
    }
    pos += 8;
    if (pos >= bytes.size() || *rate <= 0) return false;
    for (size_t i = pos; i + 1 < bytes.size(); i += 2)
        pcm->push_back(static_cast<int16_t>(bytes[i] | (bytes[i + 1] << 8)));
    return true;
}

audio fallback(float pitch, int syllables)
{
    // A little sung phrase: one vowel-like note per syllable, falling at the end.
    float len = 0.16f * syllables + 0.25f;
    audio a = audio_new(44100, 1, len + 0.3f);
    for (int i = 0; i < syllables; ++i) {
        float f = 260.0f * pitch * (i == syllables - 1 ? 1.25f : 1.0f + 0.12f * (i % 2));
        voice_params v;
        v.w = wave::saw;
        v.f0 = f;
        v.f1 = i == syllables - 1 ? f * 0.75f : f * 1.05f;
        v.amp = 0.5f;
        v.attack = 0.02f;
        v.decay = 0.08f;
        v.sustain = 0.7f;
        v.release = 0.08f;
        v.vibrato_hz = 6;
        v.vibrato_depth = 0.3f;
        add_note(a, i * 0.16f, i == syllables - 1 ? 0.3f : 0.12f, v);
        voice_params formant = v;
        formant.w = wave::square;
        formant.f0 *= 2.0f;
        formant.f1 *= 2.0f;
        formant.amp = 0.2f;
        add_note(a, i * 0.16f, i == syllables - 1 ? 0.3f : 0.12f, formant);
    }
    lowpass(a, 2400);
    return a;
}

std::vector<std::string> stand_ins;

}  // namespace

bool voice_available()
{
    return espeak_path() != nullptr;
}

std::vector<std::string> take_stand_ins()
{
    std::vector<std::string> out;
    out.swap(stand_ins);
    return out;
}

audio speak(const std::string& text, float pitch, int syllables)
{
    std::vector<int16_t> pcm;
    int rate = 0;
    if (!run_espeak(text, &pcm, &rate)) {
        stand_ins.push_back(text);
        audio a = fallback(pitch, syllables);
        normalise(a, 0.8f);
        fade_edges(a, 0.005f, 0.03f);
        return a;
    }
    // Resample to 44100 Hz, reading faster by `pitch` (higher, quicker, cartoonish).
    const double step = static_cast<double>(rate) * pitch / 44100.0;
    int frames = static_cast<int>(pcm.size() / step);
    audio a = audio_frames(44100, 1, frames);
    for (int i = 0; i < frames; ++i) {
        double p = i * step;
        size_t k = static_cast<size_t>(p);
        double t = p - k;
        float x0 = pcm[k] / 32768.0f, x1 = k + 1 < pcm.size() ? pcm[k + 1] / 32768.0f : 0.0f;
        a.s[i] = static_cast<float>(x0 + (x1 - x0) * t);
    }
    // Thicken with a short doubled copy, then trim the silence the speaker leaves.
    std::vector<float> dry = a.s;
    const int d = 44100 * 11 / 1000;
    for (int i = d; i < frames; ++i) a.s[i] += 0.45f * dry[i - d];
    int first = 0, last = frames - 1;
    while (first < frames && std::fabs(a.s[first]) < 0.01f) ++first;
    while (last > first && std::fabs(a.s[last]) < 0.01f) --last;
    first = std::max(0, first - 200);
    last = std::min(frames - 1, last + 800);
    a.s = std::vector<float>(a.s.begin() + first, a.s.begin() + last + 1);
    highpass(a, 120);
    normalise(a, 0.85f);
    fade_edges(a, 0.004f, 0.03f);
    return a;
}
