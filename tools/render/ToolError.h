#pragma once

#include <stdexcept>
#include <string>

/** A failure the user caused or must fix (bad argument, unreadable file): the command stops and
    prints the message as its one error line. */
class ToolError : public std::runtime_error
{
public:
    explicit ToolError (const std::string& message) : std::runtime_error (message) {}
};
