#pragma once

#include "logic/LogicStreamKit.h"
#include "core/ProfileProperty.h"
#include "support/TempDir.h"

#include <filesystem>
#include <string>

namespace core_test {

using logic_test::fixture;

// A profile property of the tests: one number.
class Badge : public vantr::game::core::ProfileProperty
{
public:
    Badge() = default;
    explicit Badge(int value) : value(value) {}
    void write(vantr::io::OStream& stream) const override;
    void read(vantr::io::IStream& stream) override;
    int value = 0;
};

// Makes the temporary file of `path` a folder, so that no save can write it.
inline void block_saves(const std::string& path)
{
    std::filesystem::create_directories(path + ".tmp");
}

// The first `size` bytes of `bytes`.
inline std::string cut(const std::string& bytes, std::size_t size)
{
    return bytes.substr(0, size);
}

} // namespace core_test
