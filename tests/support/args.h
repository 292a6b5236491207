// Command lines for the functions that take the program's (argc, argv): the
// program name, then the given arguments, alive as long as the list.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

class arg_list {
public:
    arg_list(std::initializer_list<std::string> args) : arg_list(std::vector<std::string>(args)) {}
    explicit arg_list(std::vector<std::string> args) : strings_(std::move(args))
    {
        strings_.insert(strings_.begin(), "skyhopper");
        for (std::string& s : strings_)
            pointers_.push_back(s.data());
        pointers_.push_back(nullptr);  // as in a real argv
    }
    // The pointers point into strings_, which must not move.
    arg_list(const arg_list&) = delete;
    arg_list& operator=(const arg_list&) = delete;

    int argc() const { return static_cast<int>(strings_.size()); }
    char** argv() { return pointers_.data(); }

private:
    std::vector<std::string> strings_;
    std::vector<char*> pointers_;
};
