#pragma once

#include <exception>
#include <string>
#include <utility>

namespace Vorn {

// Thrown by the resource manager's getters by id; carries the manager's
// error text at the time of the throw.
class ResourceManagerException : public std::exception
{
public:
    explicit ResourceManagerException(std::string text) : mText(std::move(text)) {}

    std::string mText;
};

} // namespace Vorn
