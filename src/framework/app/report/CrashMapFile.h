#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>

namespace Vorn {

// The symbols and source lines of a linker map file, by logical address
// (section number, offset), for annotating a crash report. Symbol lines
// have the section in characters 1 to 4, ':' at 5, the offset in 6 to 13
// (hexadecimal), a blank at 20 and the name from 21 to the next blank; a
// symbol line that ends in " size " and a hexadecimal number gives the
// symbol's length in bytes (0: it holds only its own address). A
// line "Line numbers ... (source file) ..." starts a file's line numbers:
// lines of exactly 80 characters with four entries of 20 (line number in
// 6 characters, a blank, section, ':', offset).
class CrashMapFile
{
public:
    // The first "*.map" file of the folder (in name order); empty when none.
    static std::string FindInFolder(const std::string& folder);

    // Reads the map; false when it cannot be opened. Reading stops at the
    // end of the file or at a line too long to be read whole.
    bool Read(const std::string& path);

    // Replaces every "SSSS:OOOOOOOO" of the text that lies within a known
    // symbol's section, and within the symbol where its length is known (an
    // address of another module, which the program's map does not cover,
    // keeps its module and offset), by the symbol's readable name, "+0x%X" with the
    // displacement when there is one, and "\r\n    <file> line <n> +0x%X"
    // when a source line of that section is known. A replacement is left
    // as it stands, whatever addresses its names hold.
    void Annotate(std::string& text) const;

private:
    using Address = std::pair<uint32_t, uint32_t>;
    struct SourceLine
    {
        std::string file;
        int line = 0;
    };

    struct Symbol
    {
        std::string name;
        std::optional<uint32_t> length;
    };

    void ReadLineNumbers(const std::string& line, const std::string& file);

    std::map<Address, Symbol> mSymbols;
    std::map<Address, SourceLine> mLines;
};

} // namespace Vorn
