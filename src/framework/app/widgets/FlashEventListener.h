#pragma once

#include <string>

namespace Vorn {

// Told by a flash widget when its movie ends by itself and of every command
// the movie sends.
class FlashEventListener
{
public:
    virtual void MovieFinished(int id) = 0;
    virtual void MovieCommand(int id, const std::string& command, const std::string& arguments) = 0;

protected:
    ~FlashEventListener() = default;
};

} // namespace Vorn
