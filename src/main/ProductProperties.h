#pragma once

#include <string>

// The game's product name and version from its properties file
// ("app/@ProdName", "app/@ProductVersion"), as windows-1251 text.
class ProductProperties
{
public:
    static constexpr const char* kFileName = "data/properties.xml";

    // Reads the file through the data-file layer (the archive first).
    // Throws std::runtime_error "Cannot open " and the file name when it is
    // missing, the parser's text when it is not well formed, and what is
    // missing when it is empty. A missing name or version is logged as a
    // soft check and read as empty.
    static ProductProperties Read(const std::string& fileName = kFileName);

    std::string mProductName;
    std::string mProductVersion;
};
