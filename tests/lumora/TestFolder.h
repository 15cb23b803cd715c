#pragma once

#include "support/TempDir.h"

#include <string>

namespace lumoratest {

// A fresh folder made the current one, with its own decoded-sound cache;
// the previous current folder comes back afterwards.
class TestFolder
{
public:
    TestFolder();
    ~TestFolder();
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;

    testsupport::TempDir dir;

private:
    std::string m_previous;
};

} // namespace lumoratest
