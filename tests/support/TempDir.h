#pragma once

#include <filesystem>
#include <string>

namespace testsupport {

// A fresh folder under the temporary folder (in a test process, one of the
// process's own: see ProcessHome.h), removed with its contents when the
// object goes out of scope.
class TempDir
{
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    // The path of `name` inside the folder, as a string.
    std::string file(const std::string& name) const { return (m_path / name).string(); }

private:
    std::filesystem::path m_path;
};

// Writes `bytes` to `path`, creating its folders.
void write_file(const std::filesystem::path& path, const std::string& bytes);
// Reads the whole file; empty when it cannot be read.
std::string read_file(const std::filesystem::path& path);

} // namespace testsupport
