#include "platform/system/FrameSymbols.h"

#include "platform/system/TypeName.h"

#include <dwarf.h>
#include <elfutils/libdwfl.h>
#include <unistd.h>

#include <cstdlib>
#include <map>
#include <optional>

namespace platform {

namespace {

const Dwfl_Callbacks kCallbacks = {
    dwfl_linux_proc_find_elf,
    dwfl_standard_find_debuginfo,
    nullptr,
    nullptr,
};

// Short names of the types a report shows often.
const std::map<std::string, std::string> kTypeAliases = {
    {"std::__cxx11::basic_string<char, std::char_traits<char>, std::allocator<char> >", "string"},
    {"vantr::math::Vector3<float>", "Vector3F"},
    {"vantr::math::Vector3<int>", "Vector3I"},
    {"vantr::math::Point3<float>", "Point3F"},
    {"vantr::math::Point3<int>", "Point3I"},
};

// The name of a type with the namespaces and classes around it.
std::string qualified_name(Dwarf_Die* die)
{
    const char* own = dwarf_diename(die);
    std::string name = own != nullptr ? own : "";
    Dwarf_Die* scopes = nullptr;
    const int count = dwarf_getscopes_die(die, &scopes);
    // The scopes run from the DIE itself outwards to its unit.
    for (int i = 1; i < count; ++i) {
        const int tag = dwarf_tag(&scopes[i]);
        if (tag != DW_TAG_namespace && tag != DW_TAG_class_type && tag != DW_TAG_structure_type)
            continue;
        const char* scope = dwarf_diename(&scopes[i]);
        name = std::string(scope != nullptr ? scope : "(anonymous namespace)") + "::" + name;
    }
    std::free(scopes);
    return name;
}

// One parameter as the debugging information describes it, and its offset
// from its function's frame base where it has one.
struct Parameter
{
    FrameParameter described;
    std::optional<int64_t> offset;
};

// The type, pointer levels and place of one parameter.
Parameter describe_parameter(Dwarf_Die* die, Dwarf_Addr pc)
{
    FrameParameter parameter;
    const char* name = dwarf_diename(die);
    parameter.name = name != nullptr ? name : "";

    Dwarf_Attribute attribute;
    Dwarf_Die type;
    bool typed = dwarf_attr_integrate(die, DW_AT_type, &attribute) != nullptr &&
                 dwarf_formref_die(&attribute, &type) != nullptr;
    while (typed && dwarf_peel_type(&type, &type) == 0) {
        const int tag = dwarf_tag(&type);
        if (tag != DW_TAG_pointer_type && tag != DW_TAG_reference_type && tag != DW_TAG_rvalue_reference_type)
            break;
        ++parameter.depth;
        typed = dwarf_attr_integrate(&type, DW_AT_type, &attribute) != nullptr &&
                dwarf_formref_die(&attribute, &type) != nullptr;
    }
    if (typed) {
        const int tag = dwarf_tag(&type);
        if (tag == DW_TAG_base_type) {
            parameter.kind = FrameParameter::kBase;
            Dwarf_Word encoding = 0;
            if (dwarf_attr_integrate(&type, DW_AT_encoding, &attribute) != nullptr)
                dwarf_formudata(&attribute, &encoding);
            parameter.encoding = static_cast<int>(encoding);
            parameter.byte_size = dwarf_bytesize(&type);
            const char* type_name = dwarf_diename(&type);
            parameter.full_type = type_name != nullptr ? type_name : "";
        } else if (tag == DW_TAG_class_type || tag == DW_TAG_structure_type) {
            parameter.kind = FrameParameter::kClass;
            parameter.full_type = qualified_name(&type);
        }
    }
    if (parameter.kind != FrameParameter::kUnknown) {
        const auto alias = kTypeAliases.find(parameter.full_type);
        parameter.text = (alias != kTypeAliases.end() ? alias->second : parameter.full_type) +
                         std::string(static_cast<std::size_t>(parameter.depth), '*') + " " + parameter.name;
    }

    // Addresses relative to the frame base are the ones an unoptimised build
    // gives; a parameter kept in a register has none the report can use.
    Parameter described{parameter, std::nullopt};
    Dwarf_Op* operations = nullptr;
    size_t count = 0;
    if (dwarf_attr_integrate(die, DW_AT_location, &attribute) != nullptr &&
        dwarf_getlocation_addr(&attribute, pc, &operations, &count, 1) == 1 && count == 1 &&
        operations[0].atom == DW_OP_fbreg)
        described.offset = static_cast<int64_t>(operations[0].number);
    return described;
}

// The function's frame base from its canonical frame address: that address
// itself as g++ gives it, or the frame pointer as clang gives it, which in a
// frame the standard way (the return address, then the caller's frame
// pointer, pushed below the canonical frame address) lies 16 bytes lower.
// None when the frame base is neither.
std::optional<int64_t> frame_base_from_cfa(Dwarf_Die* function, Dwarf_Addr pc)
{
    Dwarf_Attribute attribute;
    Dwarf_Op* operations = nullptr;
    size_t count = 0;
    if (dwarf_attr_integrate(function, DW_AT_frame_base, &attribute) == nullptr ||
        dwarf_getlocation_addr(&attribute, pc, &operations, &count, 1) != 1 || count != 1)
        return std::nullopt;
    if (operations[0].atom == DW_OP_call_frame_cfa)
        return 0;
#if defined(__x86_64__)
    if (operations[0].atom == DW_OP_reg6)  // rbp
        return -16;
#endif
    return std::nullopt;
}

// The scopes around `pc` below `root`, innermost first, as dwarf_getscopes
// gives them, or none when no function holds `pc`; the array is the
// caller's to free. dwarf_getscopes looks into no namespace: g++ writes a
// namespace's functions at the unit's level, clang inside the namespace's
// entry, where they are looked for in turn.
int function_scopes(Dwarf_Die* root, Dwarf_Addr pc, Dwarf_Die** scopes)
{
    const int count = dwarf_getscopes(root, pc, scopes);
    for (int i = 0; i < count; ++i) {
        const int tag = dwarf_tag(&(*scopes)[i]);
        if (tag == DW_TAG_subprogram || tag == DW_TAG_inlined_subroutine)
            return count;
    }
    std::free(*scopes);
    *scopes = nullptr;
    Dwarf_Die child;
    if (dwarf_child(root, &child) != 0)
        return 0;
    do {
        if (dwarf_tag(&child) == DW_TAG_namespace) {
            const int found = function_scopes(&child, pc, scopes);
            if (found > 0)
                return found;
        }
    } while (dwarf_siblingof(&child, &child) == 0);
    return 0;
}

// The parameters of the function running `pc`, and its frame base from the
// canonical frame address.
void add_parameters(Dwfl_Module* module, Dwarf_Addr pc, std::vector<Parameter>& parameters,
                    std::optional<int64_t>& base_from_cfa)
{
    Dwarf_Addr bias = 0;
    Dwarf_Die* unit = dwfl_module_addrdie(module, pc, &bias);
    if (unit == nullptr)
        return;
    Dwarf_Die* scopes = nullptr;
    const int count = function_scopes(unit, pc - bias, &scopes);
    Dwarf_Die* function = nullptr;
    for (int i = 0; i < count; ++i) {
        const int tag = dwarf_tag(&scopes[i]);
        if (function == nullptr && (tag == DW_TAG_subprogram || tag == DW_TAG_inlined_subroutine))
            function = &scopes[i];
        if (tag == DW_TAG_subprogram) {
            base_from_cfa = frame_base_from_cfa(&scopes[i], pc - bias);
            break;
        }
    }
    Dwarf_Die child;
    if (function != nullptr && dwarf_child(function, &child) == 0) {
        do {
            if (dwarf_tag(&child) == DW_TAG_formal_parameter)
                parameters.push_back(describe_parameter(&child, pc - bias));
        } while (dwarf_siblingof(&child, &child) == 0);
    }
    std::free(scopes);
}

} // namespace

struct FrameSymbols::Place
{
    Frame frame;  // its parameters without addresses
    std::vector<std::optional<int64_t>> offsets;  // of the parameters from the frame base
    std::optional<int64_t> base_from_cfa;
};

FrameSymbols::FrameSymbols() : m_dwfl(dwfl_begin(&kCallbacks))
{
    if (m_dwfl == nullptr)
        return;
    dwfl_report_begin(m_dwfl);
    dwfl_linux_proc_report(m_dwfl, ::getpid());
    dwfl_report_end(m_dwfl, nullptr, nullptr);
}

FrameSymbols::~FrameSymbols()
{
    if (m_dwfl != nullptr)
        dwfl_end(m_dwfl);
}

const FrameSymbols::Place& FrameSymbols::place_of(uintptr_t pc) const
{
    std::unique_ptr<Place>& known = m_places[pc];
    if (known)
        return *known;
    known = std::make_unique<Place>();
    Place& place = *known;
    Dwfl_Module* module = m_dwfl != nullptr ? dwfl_addrmodule(m_dwfl, pc) : nullptr;
    if (module == nullptr)
        return place;
    if (const char* symbol = dwfl_module_addrname(module, pc))
        place.frame.name = function_name(symbol);
    if (Dwfl_Line* line = dwfl_module_getsrc(module, pc)) {
        int number = 0;
        if (const char* file = dwfl_lineinfo(line, nullptr, &number, nullptr, nullptr, nullptr)) {
            place.frame.file = file;
            place.frame.line = number;
        }
    }
    std::vector<Parameter> parameters;
    add_parameters(module, pc, parameters, place.base_from_cfa);
    for (Parameter& parameter : parameters) {
        place.frame.parameters.push_back(std::move(parameter.described));
        place.offsets.push_back(parameter.offset);
    }
    return place;
}

FrameSymbols::Frame FrameSymbols::describe(uintptr_t pc, uintptr_t cfa) const
{
    const Place& place = place_of(pc);
    Frame frame = place.frame;
    if (cfa == 0 || !place.base_from_cfa)
        return frame;
    const uintptr_t base = cfa + static_cast<uintptr_t>(*place.base_from_cfa);
    for (std::size_t i = 0; i < frame.parameters.size(); ++i) {
        if (place.offsets[i]) {
            frame.parameters[i].located = true;
            frame.parameters[i].address = base + static_cast<uintptr_t>(*place.offsets[i]);
        }
    }
    return frame;
}

std::string FrameSymbols::function_name(const char* symbol)
{
    std::string name = demangled_name(symbol);
    // The parameter list is the bracket pair that closes the name, after
    // which only qualifiers such as " const" follow.
    const std::size_t close = name.rfind(')');
    if (close == std::string::npos || name.find_first_of("<>", close) != std::string::npos)
        return name;
    int depth = 0;
    for (std::size_t at = close + 1; at-- > 0;) {
        if (name[at] == ')')
            ++depth;
        else if (name[at] == '(' && --depth == 0)
            return name.substr(0, at);
    }
    return name;
}

} // namespace platform
