#pragma once

#include "framework/resources/MarkedConstant.h"

#include <cstdint>
#include <deque>
#include <map>
#include <span>
#include <string>

namespace Vorn {

// Keeps the marked constants of a program in step with their source files:
// finds the marker statics in the program's marker area, registers marked
// uses, and on a reload re-reads every source file with a registered use and
// stores the values written there. Errors and the no-change warning are
// shown in message boxes. Main thread only.
class MarkedConstantReloader
{
public:
    // `markerArea` holds the program's marker statics (it is written when a
    // use is registered); `programPath` is the program file, whose last-write
    // time the first reload compares the sources with.
    MarkedConstantReloader(std::span<unsigned char> markerArea, std::string programPath);
    MarkedConstantReloader(const MarkedConstantReloader&) = delete;
    MarkedConstantReloader& operator=(const MarkedConstantReloader&) = delete;

    // The one of the running program: its marker section and its own file.
    static MarkedConstantReloader& Process();

    // Registers the marked use of a marker static: marks its source file as
    // in use, makes its record (not valid yet) and writes the record's
    // address into the static, clearing its flag.
    MarkedConstant& Register(unsigned char* marker);
    // The record of a marked use, registering it when it is not yet.
    MarkedConstant& RecordOf(unsigned char* marker);
    // Re-reads the source files in use. True when one of them is newer than
    // the newest seen before; false after an error or when none changed.
    bool Reload();
    // A name that marked values may use in place of an integer.
    void AddName(const std::string& name, int value);

private:
    struct Use
    {
        unsigned char* mMarker;
        int mLine;
    };
    struct SourceFile
    {
        bool mInUse = false;
        std::map<int, Use> mUses; // by counter
    };

    // Adds every marker static of the area to its file's table.
    void ScanForConstantMarkers();
    // Re-reads one file; false (after showing why) on an error.
    bool ReparseFile(const std::string& name, SourceFile& file);

    std::span<unsigned char> mMarkerArea;
    std::string mProgramPath;
    bool mScanned = false;
    int64_t mNewestTime = 0; // of the newest file seen
    std::map<std::string, SourceFile> mFiles; // by name
    std::map<std::string, int> mNames;
    std::deque<MarkedConstant> mRecords; // stable addresses, never freed
};

// The process-wide reloader's operations, for the marked uses and the
// developer's reload key.
MarkedConstant& RegisterMarkedConstant(unsigned char* marker);
bool ReloadMarkedConstants();

} // namespace Vorn
