// Captures what the code under test prints to standard output or standard
// error, into a file in the test's scratch folder. gtest's own capture puts
// its file in /tmp, outside the folder the test owns.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "tests/support/files.h"
#include "tests/support/scratch.h"

class captured_output {
public:
    // fd: 1 for standard output, 2 for standard error.
    explicit captured_output(int fd)
        : fd_(fd), path_(scratch_path(fd == 1 ? "captured/stdout.txt" : "captured/stderr.txt"))
    {
        std::fflush(nullptr);
        saved_ = dup(fd_);
        const int file = open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        EXPECT_GE(file, 0) << "cannot capture into " << path_;
        if (file >= 0) {
            dup2(file, fd_);
            close(file);
        }
    }
    ~captured_output() { restore(); }
    captured_output(const captured_output&) = delete;
    captured_output& operator=(const captured_output&) = delete;

    // Ends the capture and returns what was printed.
    std::string finish()
    {
        restore();
        return read_text(path_);
    }

private:
    void restore()
    {
        if (saved_ < 0)
            return;
        std::fflush(nullptr);
        dup2(saved_, fd_);
        close(saved_);
        saved_ = -1;
    }

    int fd_;
    std::string path_;
    int saved_ = -1;
};
