// Writes the linker map of a linked program in the layout its crash reports
// are annotated from: per function symbol, " SSSS:OOOOOOOO" (the number, from
// 1, of the loaded segment that holds it and the offset within it), blanks
// to column 21, the symbol's name, a blank, its address, " f size " and its
// length in bytes (hexadecimal), so that an address past a symbol's end, as
// one of another module at the same offset is, is not taken for its.
//
//   mapfile <program> <map file>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <elf.h>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {

template <class T>
bool read_at(const std::string& bytes, uint64_t offset, T& value)
{
    if (offset > bytes.size() || bytes.size() - offset < sizeof value)
        return false;
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return true;
}

struct Segment
{
    uint64_t start;
    uint64_t size;
};

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: mapfile <program> <map file>\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Elf64_Ehdr header;
    if (!read_at(bytes, 0, header) || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 ||
        header.e_ident[EI_CLASS] != ELFCLASS64) {
        std::cerr << "mapfile: " << argv[1] << " is no 64-bit ELF program\n";
        return 1;
    }
    std::vector<Segment> segments;
    for (unsigned i = 0; i < header.e_phnum; ++i) {
        Elf64_Phdr segment;
        if (read_at(bytes, header.e_phoff + uint64_t{i} * header.e_phentsize, segment) && segment.p_type == PT_LOAD)
            segments.push_back({segment.p_vaddr, segment.p_memsz});
    }
    struct Symbol
    {
        std::string name;
        uint64_t address;
        uint64_t size;
    };
    std::map<std::pair<unsigned, uint64_t>, Symbol> symbols;
    for (unsigned i = 0; i < header.e_shnum; ++i) {
        Elf64_Shdr table;
        if (!read_at(bytes, header.e_shoff + uint64_t{i} * header.e_shentsize, table) || table.sh_type != SHT_SYMTAB ||
            table.sh_entsize != sizeof(Elf64_Sym))
            continue;
        Elf64_Shdr names;
        if (!read_at(bytes, header.e_shoff + uint64_t{table.sh_link} * header.e_shentsize, names))
            continue;
        for (uint64_t at = 0; at + sizeof(Elf64_Sym) <= table.sh_size; at += sizeof(Elf64_Sym)) {
            Elf64_Sym symbol;
            if (!read_at(bytes, table.sh_offset + at, symbol) || ELF64_ST_TYPE(symbol.st_info) != STT_FUNC ||
                symbol.st_shndx == SHN_UNDEF || symbol.st_name >= names.sh_size)
                continue;
            const char* name = bytes.data() + names.sh_offset + symbol.st_name;
            const std::size_t length = strnlen(name, names.sh_size - symbol.st_name);
            for (unsigned s = 0; s < segments.size(); ++s) {
                if (symbol.st_value >= segments[s].start && symbol.st_value < segments[s].start + segments[s].size) {
                    symbols.emplace(std::pair{s + 1, symbol.st_value - segments[s].start},
                                    Symbol{std::string(name, length), symbol.st_value, symbol.st_size});
                    break;
                }
            }
        }
    }
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << " Address         Publics by Value\n\n";
    for (const auto& [address, symbol] : symbols) {
        char place[32];
        std::snprintf(place, sizeof place, " %04X:%08llX       ", address.first,
                      static_cast<unsigned long long>(address.second & 0xFFFFFFFF));
        char value[48];
        std::snprintf(value, sizeof value, " %016llX f size %llX", static_cast<unsigned long long>(symbol.address),
                      static_cast<unsigned long long>(symbol.size & 0xFFFFFFFF));
        out << place << symbol.name << value << "\n";
    }
    out.close();
    if (!out) {
        std::cerr << "mapfile: cannot write " << argv[2] << "\n";
        return 1;
    }
    return 0;
}
