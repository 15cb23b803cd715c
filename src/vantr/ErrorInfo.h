#pragma once

#include <iosfwd>
#include <string_view>

namespace vantr {

// One link of a chain that explains a failure in text. Records are built on
// the stack at the failing spot and chained by pointer; nothing is owned.
class ErrorInfo
{
public:
    explicit ErrorInfo(const char* context = nullptr, const ErrorInfo* inner = nullptr) noexcept
        : context(context), inner(inner)
    {
    }
    virtual ~ErrorInfo() = default;

    // Writes the explanation into `buffer`, always terminated inside it, cut
    // to size - 1 characters; returns the number of characters written. A
    // null buffer or a size of 0 writes nothing and returns 0.
    virtual int format(char* buffer, int size) const;

    const char* context;      // e.g. a file or stream name; may be null
    const ErrorInfo* inner;   // the cause; may be null

protected:
    // Appends `text` at `used`, cut to what fits; returns the new length.
    static int append(char* buffer, int size, int used, std::string_view text) noexcept;
    // Appends this record's base part (the inner record, then the context) at `used`.
    int append_base(char* buffer, int size, int used) const;
    // Starts a format: false for a null buffer or size 0, else empties it.
    static bool begin(char* buffer, int size) noexcept;
};

// Inserts the record's text (formatted into 4096 characters).
std::ostream& operator<<(std::ostream& out, const ErrorInfo& info);

} // namespace vantr
