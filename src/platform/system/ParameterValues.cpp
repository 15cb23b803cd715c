/*
 * Turns a located parameter into the texts that describe it, following pointers level by level.
 * add prints a pointer and descends with depth reduced by one until it reaches the value itself,
 * where base_value or class_value takes over; a pointer to characters goes to add_text instead.
 * Memory of the described parameter is read through read_memory, so a wild address yields a marker
 * text, not a crash. An empty string from the value functions means there is nothing to show, and
 * add leaves it out.
 */
#include "platform/system/ParameterValues.h"

#include <dwarf.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cstring>
#include <sstream>

namespace platform {

namespace {

constexpr char kBadPointer[] = "<bad ptr>";
constexpr char kBadString[] = "<bad string>";
constexpr std::size_t kMaxText = 1024;

// Copies memory that may not be mapped; false instead of a fault.
bool read_memory(void* to, uintptr_t from, std::size_t length)
{
    // The kernel does the copy, so an unmapped address gives an error or a short count rather than
    // a signal. A partial copy counts as a failure too.
    iovec local{to, length};
    iovec remote{reinterpret_cast<void*>(from), length};
    return ::process_vm_readv(::getpid(), &local, 1, &remote, 1, 0) == static_cast<ssize_t>(length);
}

bool is_character(const FrameParameter& parameter)
{
    // wchar_t is matched by name because its encoding can be that of a plain integer.
    return parameter.kind == FrameParameter::kBase &&
           (parameter.encoding == DW_ATE_signed_char || parameter.encoding == DW_ATE_unsigned_char ||
            parameter.encoding == DW_ATE_UTF || parameter.full_type == "wchar_t");
}

// A character as the report shows it: ASCII as it is, anything else as '?'.
char shown(uint32_t code)
{
    return code >= 0x20 && code < 0x7F ? static_cast<char>(code) : '?';
}

template <class Number>
std::string number_at(uintptr_t address)
{
    Number value{};
    if (!read_memory(&value, address, sizeof value))
        return kBadPointer;
    std::ostringstream text;
    // The unary plus promotes the one-byte types to int; without it the stream would write them as
    // characters.
    text << +value;
    return text.str();
}

template <class Signed, class Unsigned>
std::string integer_of_size(bool is_signed, uintptr_t address)
{
    return is_signed ? number_at<Signed>(address) : number_at<Unsigned>(address);
}

// An integer of 1, 2, 4 or 8 bytes; no text for another size.
std::string integer_at(int byte_size, bool is_signed, uintptr_t address)
{
    switch (byte_size) {
    case 1: return integer_of_size<int8_t, uint8_t>(is_signed, address);
    case 2: return integer_of_size<int16_t, uint16_t>(is_signed, address);
    case 4: return integer_of_size<int32_t, uint32_t>(is_signed, address);
    case 8: return integer_of_size<int64_t, uint64_t>(is_signed, address);
    default: return {};
    }
}

} // namespace

std::vector<std::string> ParameterValues::of(const FrameParameter& parameter)
{
    std::vector<std::string> values;
    if (parameter.located && parameter.kind != FrameParameter::kUnknown)
        add(parameter, parameter.depth, parameter.address, values);
    return values;
}

// Here address is where the value or pointer is stored, not what it points to. For an int** (depth
// 2) the list gets the outer pointer, the inner pointer and the int. For a char** it gets the
// outer pointer and then the quoted text, since depth 1 of a character type is handled by
// add_text.
void ParameterValues::add(const FrameParameter& parameter, int depth, uintptr_t address,
                          std::vector<std::string>& values)
{
    if (depth == 1 && is_character(parameter)) {
        add_text(parameter, address, values);
        return;
    }
    if (depth == 0) {
        std::string value = parameter.kind == FrameParameter::kBase ? base_value(parameter, address)
                                                                    : class_value(parameter, address);
        if (!value.empty())
            values.push_back(std::move(value));
        return;
    }
    uintptr_t pointer = 0;
    if (!read_memory(&pointer, address, sizeof pointer)) {
        values.push_back(kBadPointer);
        return;
    }
    // Null gets a fixed text, as the stream's form for it depends on the library. The descent
    // below still goes on, so a null int* normally adds "<bad ptr>" after it, from the failed read
    // at address 0.
    if (pointer == 0) {
        values.push_back("0x00000000");
    } else {
        std::ostringstream text;
        text << reinterpret_cast<const void*>(pointer);
        values.push_back(text.str());
    }
    add(parameter, depth - 1, pointer, values);
}

void ParameterValues::add_text(const FrameParameter& parameter, uintptr_t address, std::vector<std::string>& values)
{
    uintptr_t pointer = 0;
    // An unknown size is treated as one byte. The test against sizeof code must come before the
    // second read, or a larger unit would write past code.
    const std::size_t unit = parameter.byte_size > 0 ? static_cast<std::size_t>(parameter.byte_size) : 1;
    uint32_t code = 0;
    // Reading the first character here separates the two markers: a pointer that leads nowhere is
    // "<bad ptr>", while a text that breaks off later is "<bad string>".
    if (!read_memory(&pointer, address, sizeof pointer) || unit > sizeof code ||
        !read_memory(&code, pointer, unit)) {
        values.push_back(kBadPointer);
        return;
    }
    std::string text = "\"";
    for (std::size_t i = 0; i < kMaxText; ++i) {
        // A one- or two-byte unit fills only part of code; the rest must be zero for the end test
        // below.
        code = 0;
        if (!read_memory(&code, pointer + i * unit, unit)) {
            values.push_back(kBadString);
            return;
        }
        if (code == 0) {
            values.push_back(text + "\"");
            return;
        }
        text += shown(code);
    }
    // No terminator within kMaxText units. The longest text shown has 1023 characters, with its
    // terminator as unit 1024.
    values.push_back(kBadString);
}

std::string ParameterValues::base_value(const FrameParameter& parameter, uintptr_t address)
{
    // Wider characters go on to the switch and come out as numbers.
    if (is_character(parameter) && parameter.byte_size == 1) {
        char value = 0;
        if (!read_memory(&value, address, 1))
            return kBadPointer;
        return std::string("'") + value + "'";
    }
    switch (parameter.encoding) {
    case DW_ATE_boolean: {
        bool value = false;
        if (!read_memory(&value, address, 1))
            return kBadPointer;
        return value ? "true" : "false";
    }
    case DW_ATE_float:
        // Other sizes, such as long double, give no text.
        return parameter.byte_size == 4 ? number_at<float>(address)
             : parameter.byte_size == 8 ? number_at<double>(address)
                                        : std::string();
    case DW_ATE_signed:
    case DW_ATE_signed_char:
    case DW_ATE_UTF:
        return integer_at(parameter.byte_size, true, address);
    case DW_ATE_unsigned:
    case DW_ATE_unsigned_char:
        return integer_at(parameter.byte_size, false, address);
    default:
        return {};
    }
}

std::string ParameterValues::class_value(const FrameParameter& parameter, uintptr_t address)
{
    const std::string& type = parameter.full_type;
    // The full name must match to the letter, including the blank in "> >".
    if (type == "std::__cxx11::basic_string<char, std::char_traits<char>, std::allocator<char> >") {
        // The library's layout: the character pointer, then the length.
        uintptr_t fields[2] = {};
        if (!read_memory(fields, address, sizeof fields))
            return kBadPointer;
        // The length may be garbage, so it is capped before the allocation; a longer string is
        // shown cut to 1024 characters. With length 0 the pointer is not read at all.
        const std::size_t length = fields[1] < kMaxText ? fields[1] : kMaxText;
        std::string text(length, '\0');
        if (length > 0 && !read_memory(text.data(), fields[0], length))
            return kBadString;
        for (char& c : text)
            c = shown(static_cast<unsigned char>(c));
        return "\"" + text + "\"";
    }
    const bool floats = type == "vantr::math::Vector3<float>" || type == "vantr::math::Point3<float>";
    const bool ints = type == "vantr::math::Vector3<int>" || type == "vantr::math::Point3<int>";
    if (!floats && !ints)
        return {};
    // Three coordinates of four bytes each, read in one go and shown like "{1, 2.5, 0}". memcpy
    // takes them out because the byte array need not be aligned for them.
    char bytes[3 * 4];
    if (!read_memory(bytes, address, sizeof bytes))
        return kBadPointer;
    std::ostringstream text;
    text << "{";
    for (int i = 0; i < 3; ++i) {
        if (i > 0)
            text << ", ";
        if (floats) {
            float value = 0;
            std::memcpy(&value, bytes + 4 * i, 4);
            text << value;
        } else {
            int32_t value = 0;
            std::memcpy(&value, bytes + 4 * i, 4);
            text << value;
        }
    }
    text << "}";
    return text.str();
}

} // namespace platform
