/*
 * Re-reads constants from source files while the program runs. Evaluating a marked use registers
 * it, which writes a record's address into its marker static. The first Reload also scans the
 * marker area to build a table of uses for each source file. Each Reload then parses the files
 * with registered uses and fills the records, which the uses read at their next evaluation.
 */
#include "framework/resources/MarkedConstantReloader.h"

#include "framework/app/util/PathUtils.h"
#include "framework/resources/MarkedSourceScanner.h"
#include "framework/resources/MarkedValueReader.h"
#include "framework/resources/MarkerText.h"

#include "platform/files/FileHandle.h"
#include "platform/files/Folders.h"
#include "platform/system/MarkerSection.h"
#include "platform/window/MessageBox.h"

#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

namespace Vorn {

namespace {

// The whole file, read in text mode; false when it cannot be opened.
bool ReadTextFile(const std::string& name, std::string& text)
{
    platform::FileHandle file;
    if (!file.open(name, platform::open_mode::kIn))
        return false;
    char chunk[65536];
    size_t done = 0;
    while (file.read(chunk, sizeof(chunk), done) && done > 0)
        text.append(chunk, done);
    return true;
}

} // namespace

MarkedConstantReloader::MarkedConstantReloader(std::span<unsigned char> markerArea, std::string programPath)
    : mMarkerArea(markerArea), mProgramPath(std::move(programPath))
{
}

MarkedConstantReloader& MarkedConstantReloader::Process()
{
    // Never destroyed: marked uses may still be evaluated while the program
    // ends.
    static auto* reloader = new MarkedConstantReloader(platform::marker_section(), platform::program_path());
    return *reloader;
}

MarkedConstant& MarkedConstantReloader::Register(unsigned char* marker)
{
    // The file name comes from the static's own text, so registering works before any scan; a
    // later scan adds its uses to the same mFiles entry.
    MarkerText text;
    if (SplitMarkerText(reinterpret_cast<const char*>(marker + MarkedConstant::kTextOffset), text))
        mFiles[text.mFile].mInUse = true;
    MarkedConstant* record = &mRecords.emplace_back();
    marker[0] = 0;
    // Copied as bytes because the address field starts at offset 1 and is not aligned for a
    // pointer.
    std::memcpy(marker + MarkedConstant::kRecordOffset, &record, sizeof(record));
    return *record;
}

MarkedConstant& MarkedConstantReloader::RecordOf(unsigned char* marker)
{
    if (marker[0] != 0)
        return Register(marker);
    MarkedConstant* record = nullptr;
    std::memcpy(&record, marker + MarkedConstant::kRecordOffset, sizeof(record));
    return *record;
}

void MarkedConstantReloader::AddName(const std::string& name, int value)
{
    mNames[name] = value;
}

void MarkedConstantReloader::ScanForConstantMarkers()
{
    const std::string_view marker(MarkedConstant::kMarker, MarkedConstant::kMarkerLength);
    const std::string_view area(reinterpret_cast<const char*>(mMarkerArea.data()), mMarkerArea.size());
    // Starting at the marker offset guarantees that the flag and address bytes before a hit lie
    // inside the area: a hit at 9 belongs to a static that begins at 0.
    size_t found = area.find(marker, MarkedConstant::kMarkerOffset);
    while (found != std::string_view::npos)
    {
        const size_t textStart = found + marker.size();
        const size_t textEnd = area.find('\0', textStart);
        if (textEnd == std::string_view::npos)
            return; // cut off by the end of the area
        MarkerText text;
        // Text that does not split into file, counter and line is passed over. The stored pointer
        // is stepped back from the marker text to the flag byte, the form Register and RecordOf
        // expect.
        if (SplitMarkerText(area.substr(textStart, textEnd - textStart), text))
            mFiles[text.mFile].mUses[text.mCounter] =
                Use{mMarkerArea.data() + (found - MarkedConstant::kMarkerOffset), text.mLine};
        found = area.find(marker, textEnd);
    }
}

bool MarkedConstantReloader::Reload()
{
    if (!mScanned)
    {
        mScanned = true;
        // The program file's time is the starting mark, so sources not saved since the program was
        // written do not count as changed.
        mNewestTime = FileModifiedTime(mProgramPath);
        ScanForConstantMarkers();
    }
    bool changed = false;
    std::string parsed;
    for (auto& [name, file] : mFiles)
    {
        if (!file.mInUse)
            continue;
        const int64_t time = FileModifiedTime(name);
        // The times decide only the result and the warning; each file in use is parsed again
        // either way. Once one newer file has set the flag, it stays set for this reload.
        if (time > mNewestTime)
        {
            mNewestTime = time;
            changed = true;
        }
        if (!parsed.empty())
            parsed += "\r\n  ";
        parsed += name;
        // An error ends the reload at once: files later in name order keep their earlier values,
        // while values already stored stay.
        if (!ReparseFile(name, file))
            return false;
    }
    if (changed)
        return true;
    platform::message_box(nullptr,
                          "WARNING: No file changes detected.  Files parsed: \r\n  " +
                              (parsed.empty() ? std::string("none") : parsed),
                          std::string_view("MODVAL WARNING!"), platform::MB_OK | platform::MB_ICONWARNING);
    return false;
}

bool MarkedConstantReloader::ReparseFile(const std::string& name, SourceFile& file)
{
    std::string source;
    if (!ReadTextFile(name, source))
    {
        platform::message_box(nullptr, "ERROR: Unable to open " + name + " for reparsing.",
                              std::string_view("MODVAL ERROR!"), platform::MB_OK | platform::MB_ICONERROR);
        return false;
    }
    // The file's uses in counter order, which is source order: each marked
    // use found on a line takes the next entry of that line.
    std::vector<Use> uses;
    for (const auto& entry : file.mUses)
        uses.push_back(entry.second);
    size_t next = 0;
    const std::string error = MarkedSourceScanner::Scan(name, source, [&](int line, std::string_view rest) {
        while (next < uses.size() && uses[next].mLine < line)
            ++next;
        unsigned char* marker = next < uses.size() && uses[next].mLine == line ? uses[next++].mMarker : nullptr;
        MarkedConstant value;
        // Read even when there is no marker for it, so a malformed value stops the scan in either
        // case.
        if (!ReadMarkedValue(rest, mNames, value))
            return false;
        if (marker != nullptr)
        {
            // RecordOf registers a use that has not been evaluated yet, so its very first
            // evaluation already returns the value from the source.
            MarkedConstant& record = RecordOf(marker);
            record.mInt = value.mInt;
            record.mDouble = value.mDouble;
            record.mText = std::move(value.mText);
            record.mValid = true;
        }
        return true;
    });
    if (error.empty())
        return true;
    platform::message_box(nullptr, error, std::string_view("MODVAL ERROR"), platform::MB_OK | platform::MB_ICONERROR);
    return false;
}

MarkedConstant& RegisterMarkedConstant(unsigned char* marker)
{
    return MarkedConstantReloader::Process().Register(marker);
}

bool ReloadMarkedConstants()
{
    return MarkedConstantReloader::Process().Reload();
}

} // namespace Vorn
