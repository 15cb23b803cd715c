#include "vantr/InternedString.h"

#include "vantr/IStream.h"
#include "vantr/OStream.h"

#include <unordered_map>

namespace vantr {

namespace {

// Made on first use so that interned globals may be built during static
// initialisation in any order; never cleared, so stored texts keep their address.
std::unordered_map<std::string, const char*>& string_set()
{
    static std::unordered_map<std::string, const char*> set;
    return set;
}

} // namespace

InternedString& InternedString::assign(const char* characters, std::size_t length)
{
    auto& set = string_set();
    auto [it, inserted] = set.try_emplace(std::string(characters, length), nullptr);
    if (inserted)
        it->second = it->first.c_str();
    m_text = it->second;
    return *this;
}

} // namespace vantr

namespace vantr::io {

IStream& read_interned(IStream& stream, InternedString& text)
{
    std::string read;
    read_string(stream, read);
    if (stream)
        text.assign(read.data(), read.size());
    return stream;
}

OStream& write_interned(OStream& stream, const InternedString& text)
{
    const char* characters = text.c_str();
    write_string(stream, characters ? std::string_view(characters) : std::string_view());
    return stream;
}

} // namespace vantr::io
