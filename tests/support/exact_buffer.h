// Buffers of exactly the size a helper is told, for helpers that write a
// terminator. A buffer larger than the text hides a terminator written one
// byte past the given size; these do not.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>

// Runs fill(buffer, size) twice and returns the text it left. First on a
// heap block of exactly `size` bytes, where the sanitizer build stops at a
// write one byte past the end; then on a block with a guard byte behind the
// `size` bytes, which catches the same write in any build. `size` >= 1.
inline std::string fill_exact(int size, const std::function<void(char*, int)>& fill)
{
    const auto n = static_cast<size_t>(size);
    std::unique_ptr<char[]> exact(new char[n]);
    std::memset(exact.get(), '#', n);
    fill(exact.get(), size);
    const std::string text(exact.get(), strnlen(exact.get(), n));
    EXPECT_LT(text.size(), n) << "no terminator within " << size << " bytes";

    std::unique_ptr<char[]> guarded(new char[n + 1]);
    std::memset(guarded.get(), '#', n + 1);
    fill(guarded.get(), size);
    EXPECT_EQ(guarded[n], '#') << "written past the end of " << size << " bytes";
    EXPECT_EQ(std::string(guarded.get(), strnlen(guarded.get(), n)), text);
    return text;
}
