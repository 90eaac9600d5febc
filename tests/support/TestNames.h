#pragma once

#include <cctype>
#include <string>

namespace testing_helpers
{
/** A case's name as a test name: everything but letters and digits becomes "_". */
inline std::string testNameOf (const std::string& caseName)
{
    std::string name (caseName);
    for (auto& ch : name)
        if (! std::isalnum ((unsigned char) ch))
            ch = '_';
    return name;
}
} // namespace testing_helpers
