#pragma once

#include <string>

namespace Vorn {

// Told by an edit widget about Enter, and asked to allow keys, characters
// and the text an edit would produce (false refuses or undoes it).
class EditListener
{
public:
    virtual void TextEntered(int /*id*/, const std::wstring& /*text*/) {}
    virtual bool AcceptKey(int /*id*/, int /*keyCode*/) { return true; }
    virtual bool AcceptChar(int /*id*/, char16_t /*character*/) { return true; }
    virtual bool AcceptText(int /*id*/, const std::wstring& /*newText*/) { return true; }

protected:
    ~EditListener() = default;
};

} // namespace Vorn
