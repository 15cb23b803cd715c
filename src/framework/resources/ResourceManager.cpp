/*
 * Reads an XML resource manifest into tables of image, sound and font entries, and into groups
 * that list those entries in file order. Control runs from the root element to the group sections,
 * then to one reader per kind of entry; those for images, sounds and fonts first go through a
 * common step that names and stores the entry. The current group and the default path and id
 * prefix are members, so they carry over from one element to the next. The first failure is kept
 * as the error text. Entries are only described here, not loaded.
 */
#include "framework/resources/ResourceManager.h"

#include "framework/app/util/PathUtils.h"
#include "framework/app/util/StringUtils.h"
#include "framework/app/xml/XMLParser.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/resources/ResourceAppHooks.h"

#include "platform/system/NumberText.h"

#include <algorithm>
#include <cwctype>
#include <limits>
#include <optional>
#include <string_view>
#include <utility>

namespace Vorn {

namespace {

// Null means the attribute is absent, which an empty value is not. The pointer leads into the
// element, so it must not outlive it or its reuse for the next parse.
const std::wstring* Attribute(const XmlElement& element, const wchar_t* name)
{
    const auto it = element.attributes.find(name);
    return it == element.attributes.end() ? nullptr : &it->second;
}

// Presence alone counts: nopal="0" switches a flag just as nopal="" does.
bool Has(const XmlElement& element, const wchar_t* name)
{
    return Attribute(element, name) != nullptr;
}

std::string NarrowAttribute(const XmlElement& element, const wchar_t* name)
{
    const std::wstring* value = Attribute(element, name);
    return value ? NarrowString(*value) : std::string();
}

// The start of a scanned number: blanks skipped, then an optional sign.
std::wstring_view AfterSign(std::wstring_view text, bool& negative)
{
    while (!text.empty() && std::iswspace(text.front()))
        text.remove_prefix(1);
    negative = !text.empty() && text.front() == L'-';
    if (!text.empty() && (text.front() == L'-' || text.front() == L'+'))
        text.remove_prefix(1);
    return text;
}

int HexDigit(wchar_t c)
{
    if (c >= L'0' && c <= L'9')
        return c - L'0';
    if (c >= L'a' && c <= L'f')
        return c - L'a' + 10;
    if (c >= L'A' && c <= L'F')
        return c - L'A' + 10;
    return -1;
}

// A hexadecimal number as "%x" scans it (blanks, sign, optional "0x");
// none without digits. Values beyond 32 bits saturate.
std::optional<uint32_t> ScanHex(std::wstring_view text)
{
    bool negative = false;
    text = AfterSign(text, negative);
    // The "0x" is dropped only when a digit follows it; a bare "0x" is read as the digit 0, ending
    // at the x.
    if (text.size() >= 3 && text[0] == L'0' && (text[1] == L'x' || text[1] == L'X') && HexDigit(text[2]) >= 0)
        text.remove_prefix(2);
    if (text.empty() || HexDigit(text.front()) < 0)
        return std::nullopt;
    uint64_t value = 0;
    // The value is capped before each further multiplication, so 64 bits cannot overflow. The
    // first character that is no hex digit ends the number: "FF80z" gives 0xFF80.
    for (; !text.empty() && HexDigit(text.front()) >= 0; text.remove_prefix(1))
        value = std::min<uint64_t>(value * 16 + static_cast<uint64_t>(HexDigit(text.front())),
                                   std::numeric_limits<uint32_t>::max());
    const auto result = static_cast<uint32_t>(value);
    // The negation wraps in 32 bits, so "-1" gives 0xFFFFFFFF.
    return negative ? 0u - result : result;
}

// Whether "%d" or "%lf" would find a number at the start of the text.
bool StartsWithNumber(std::wstring_view text, bool allowPoint)
{
    bool negative = false;
    text = AfterSign(text, negative);
    // With allowPoint, "-.5" counts as a number; without it, ".5" does not. A lone "." is refused
    // either way, as a digit has to follow.
    if (allowPoint && !text.empty() && text.front() == L'.')
        text.remove_prefix(1);
    return !text.empty() && std::iswdigit(text.front());
}

// Decimal numbers at the start and after every comma; "" gives {0}.
std::vector<int> DecimalList(std::wstring_view text)
{
    // The list is never empty, and a trailing comma adds one more number: "100,50" gives {100, 50}
    // and "100," gives {100, 0}.
    std::vector<int> numbers;
    for (;;) {
        numbers.push_back(platform::atoi_classic(text));
        const size_t comma = text.find(L',');
        if (comma == std::wstring_view::npos)
            return numbers;
        text.remove_prefix(comma + 1);
    }
}

// The fallback stands in for a missing attribute only; one that is present but empty is still
// converted.
int Decimal(const XmlElement& element, const wchar_t* name, int fallback)
{
    const std::wstring* value = Attribute(element, name);
    return value ? platform::atoi_classic(*value) : fallback;
}

// The animation names, compared without regard to case.
std::optional<uint32_t> AnimationKind(const std::wstring& name)
{
    // The position in this list is the returned kind, so the order has to match the kind values of
    // ImageAnimation: "PingPong" gives 2.
    static const wchar_t* const kNames[] = {L"NONE", L"ONCE", L"PINGPONG", L"LOOP"};
    const std::wstring upper = ToUpperW(name);
    for (uint32_t kind = 0; kind < 4; ++kind)
        if (upper == kNames[kind])
            return kind;
    return std::nullopt;
}

constexpr std::string_view kProgramPath = "!program";
constexpr std::string_view kSysFontPrefix = "!sys:";

} // namespace

ResourceManager::BaseRes::~BaseRes() = default;

void ResourceManager::BaseRes::ReleaseResource() {}

ResourceManager::FontRes::FontRes() : BaseRes(ResType_Font) {}

ResourceManager::FontRes::~FontRes() = default;

// Keeps the address of the application object, which therefore has to outlive the manager's use of
// it.
ResourceManager::ResourceManager(ResourceAppHooks& app) : mApp(&app) {}

ResourceManager::~ResourceManager()
{
    // Entries are released while the tables are still whole; their memory goes afterwards with the
    // tables that own them.
    for (ResMap* table : {&mImageMap, &mSoundMap, &mFontMap}) {
        for (auto& [id, entry] : *table)
            entry->ReleaseResource();
    }
}

// Returns false in every case, so that a reader can fail with a single return statement. Later
// failures do not replace the first text, which is usually the cause of the others.
bool ResourceManager::RecordFailure(const std::string& text)
{
    if (mHasFailed)
        return false;
    mHasFailed = true;
    mErrorText = text;
    if (mParser) {
        if (mParser->LineNumber() > 0)
            mErrorText += " on Line " + platform::format_int(mParser->LineNumber());
        if (!mParser->FileName().empty())
            mErrorText += " in File '" + mParser->FileName() + "'";
    }
    return false;
}

bool ResourceManager::ReadManifest(const std::string& fileName)
{
    mParser = std::make_unique<XMLParser>();
    // Reading goes on after a failed open, but this message stands, since the failures recorded
    // further on are ignored.
    if (!mParser->OpenFile(fileName))
        RecordFailure("Resource file not found: " + fileName);

    bool foundRoot = false;
    XmlElement element;
    // Skips whatever comes before the first start tag; that tag alone decides whether the root is
    // right.
    while (!mParser->Failed()) {
        if (!mParser->ParseXml(element)) {
            RecordFailure(NarrowString(mParser->ErrorText()));
            break;
        }
        if (element.type == XmlElement::Start) {
            foundRoot = element.value == L"ResourceManifest";
            break;
        }
    }
    if (!foundRoot)
        RecordFailure("Expecting ResourceManifest tag");
    // A wrong root still has its groups read, so that the tables hold what
    // the file declares; the answer stays false.
    return ReadManifestSections();
}

bool ResourceManager::ReadManifestSections()
{
    XmlElement element;
    if (!mParser->Failed()) {
        // End tags at this level, such as that of the root, are passed over. The loop also ends
        // when the parser has nothing more to give, and the check of Failed() below tells an error
        // from a normal end.
        while (mParser->ParseXml(element)) {
            if (element.type == XmlElement::Start) {
                if (element.value != L"Resources") {
                    RecordFailure("Invalid Section '" + NarrowString(element.value) + "'");
                    break;
                }
                mCurResGroup = NarrowAttribute(element, L"id");
                // A group id that occurs again continues the existing group, and a group without
                // entries is still known.
                mGroups.try_emplace(mCurResGroup);
                if (mCurResGroup.empty()) {
                    RecordFailure("No id specified.");
                    break;
                }
                if (!ReadGroupSection())
                    break;
            } else if (element.type == XmlElement::Text) {
                RecordFailure("Element Not Expected '" + NarrowString(element.value) + "'");
                break;
            }
        }
    }
    if (mParser->Failed())
        RecordFailure(NarrowString(mParser->ErrorText()));
    // Dropped only after the last failure could be recorded, because the message takes its line
    // and file name from the parser.
    mParser.reset();
    return !mHasFailed;
}

bool ResourceManager::ReadGroupSection()
{
    XmlElement element;
    for (;;) {
        // No failure is recorded here; the caller does so from the parser's own error text.
        if (!mParser->ParseXml(element))
            return false;
        if (element.type == XmlElement::Start) {
            bool read = false;
            if (element.value == L"Image")
                read = ReadImageEntry(element);
            else if (element.value == L"Sound")
                read = ReadSoundEntry(element);
            else if (element.value == L"Font")
                read = ReadFontEntry(element);
            else if (element.value == L"SetDefaults")
                read = ReadDefaultsEntry(element);
            else
                return RecordFailure("Invalid Section '" + NarrowString(element.value) + "'");
            // The same element object now receives the next item, which has to be the entry's end
            // tag: an entry may hold neither text nor child elements.
            if (!read || !mParser->ParseXml(element))
                return false;
            if (element.type != XmlElement::End)
                return RecordFailure("Unexpected element found.");
        } else if (element.type == XmlElement::Text) {
            return RecordFailure("Element Not Expected '" + NarrowString(element.value) + "'");
        } else if (element.type == XmlElement::End) {
            return true;
        }
    }
}

// Takes ownership of the entry. After true the table owns it and the caller's reference stays
// good; after false the entry is destroyed, so the caller must not touch it again.
bool ResourceManager::ReadResourceCommon(const XmlElement& element, std::unique_ptr<BaseRes> entry,
                                         ResMap& table)
{
    const std::string path = NarrowAttribute(element, L"path");
    if (path.empty())
        return RecordFailure("No path specified.");

    entry->mAttributes = element.attributes;
    entry->mFromProgram = false;
    // A path starting with "!" is no file path and gets no default directory. Others do: "images/"
    // and "title" give "images/title".
    if (path[0] == '!') {
        entry->mPath = path;
        entry->mFromProgram = path == kProgramPath;
    } else {
        entry->mPath = mDefaultPath + path;
    }

    // The prefix applies to given and derived ids alike: "IMG_" and "TITLE" give "IMG_TITLE".
    if (Has(element, L"id"))
        entry->mId = mDefaultIdPrefix + NarrowAttribute(element, L"id");
    else
        entry->mId = mDefaultIdPrefix + PathFileName(entry->mPath, true);
    entry->mResGroup = mCurResGroup;

    BaseRes* const kept = entry.get();
    // Ids have to be unique within one table only, so an image and a sound may share one.
    if (!table.try_emplace(kept->mId, std::move(entry)).second)
        return RecordFailure("Resource already defined.");
    // The group holds plain pointers, valid as long as the table keeps the entry.
    mGroups[mCurResGroup].push_back(kept);
    return true;
}

bool ResourceManager::ReadSoundEntry(const XmlElement& element)
{
    auto made = std::make_unique<SoundRes>(*mApp);
    SoundRes& entry = *made;
    if (!ReadResourceCommon(element, std::move(made), mSoundMap))
        return false;

    const std::wstring* volume = Attribute(element, L"volume");
    // Text that does not start with a number leaves the default volume in place instead of turning
    // it into 0; the pan below works the same way.
    if (volume && StartsWithNumber(*volume, true))
        entry.mVolume = platform::atof_classic(*volume);
    const std::wstring* pan = Attribute(element, L"pan");
    if (pan && StartsWithNumber(*pan, false))
        entry.mPan = platform::atoi_classic(*pan);
    return true;
}

bool ResourceManager::ReadImageEntry(const XmlElement& element)
{
    auto made = std::make_unique<ImageRes>();
    ImageRes& entry = *made;
    if (!ReadResourceCommon(element, std::move(made), mImageMap))
        return false;

    entry.mPalettize = !Has(element, L"nopal");
    entry.mTexture4444 = Has(element, L"a4r4g4b4");
    entry.mTexture8888 = Has(element, L"a8r8g8b8");
    entry.mDisplaySurface = Has(element, L"ddsurface");
    const bool accelerated = mApp->Is3DAccelerated();
    // The display mode is asked once, while reading, so a later change of mode does not alter this
    // flag.
    entry.mDropPixels = Has(element, L"nobits") || (accelerated && Has(element, L"nobits3d")) ||
                        (!accelerated && Has(element, L"nobits2d"));
    entry.mMinSubdivide = Has(element, L"minsubdivide");
    if (Has(element, L"alphaimage"))
        entry.mAlphaImagePath = mDefaultPath + NarrowAttribute(element, L"alphaimage");
    if (Has(element, L"alphagrid"))
        entry.mAlphaGridPath = mDefaultPath + NarrowAttribute(element, L"alphagrid");
    // A colour without hex digits keeps the entry's default.
    if (const std::wstring* color = Attribute(element, L"alphacolor"))
        entry.mAlphaColor = ScanHex(*color).value_or(entry.mAlphaColor);
    entry.mVariant = NarrowAttribute(element, L"variant");

    // The image and its alpha grid are divided into cels by these.
    entry.mRows = Decimal(element, L"rows", 1);
    entry.mCols = Decimal(element, L"cols", 1);
    // The entry is already in its table and group by now, and it stays there when this check or a
    // later one fails.
    if (entry.mRows < 1 || entry.mCols < 1 || entry.mRows > kMaxCels || entry.mCols > kMaxCels)
        return RecordFailure("Invalid rows or cols.");

    const std::wstring* anim = Attribute(element, L"anim");
    if (!anim)
        return true;
    const std::optional<uint32_t> kind = AnimationKind(*anim);
    if (!kind)
        return RecordFailure("Invalid animation type.");
    if (*kind == ImageAnimation::KIND_NONE)
        return true;

    ImageAnimation& animation = entry.mAnimation;
    animation.mKind = *kind;
    animation.mFrameDelay = Decimal(element, L"framedelay", animation.mFrameDelay);
    if (const std::wstring* delays = Attribute(element, L"perframedelay"))
        animation.mPerFrameDelays = DecimalList(*delays);
    if (const std::wstring* frames = Attribute(element, L"framemap"))
        animation.mFrameMap = DecimalList(*frames);
    // The cel count is the larger of the two numbers, not their product: 1 row of 8 columns gives
    // 8, while 2 rows of 4 give 4.
    animation.Compute(std::max(entry.mRows, entry.mCols), Decimal(element, L"begindelay", 0),
                      Decimal(element, L"enddelay", 0));
    return true;
}

bool ResourceManager::ReadFontEntry(const XmlElement& element)
{
    auto made = std::make_unique<FontRes>();
    FontRes& entry = *made;
    if (!ReadResourceCommon(element, std::move(made), mFontMap))
        return false;

    entry.mImagePath = NarrowAttribute(element, L"image");
    entry.mTags = NarrowAttribute(element, L"tags");
    // The common step has already formed the id, so cutting the prefix off here changes the path
    // alone: "!sys:Mono" becomes "Mono".
    if (entry.mPath.starts_with(kSysFontPrefix)) {
        entry.mSysFont = true;
        entry.mPath.erase(0, kSysFontPrefix.size());
        // The fallback of -1 makes a missing size fail the same check as a size of 0.
        entry.mSize = Decimal(element, L"size", -1);
        if (entry.mSize < 1)
            return RecordFailure("SysFont needs point size");
        entry.mBold = Has(element, L"bold");
        entry.mItalic = Has(element, L"italic");
        entry.mUnderline = Has(element, L"underline");
    }
    return true;
}

// Changes what later entries get, in the following groups too; entries already read keep the path
// and id they were given.
bool ResourceManager::ReadDefaultsEntry(const XmlElement& element)
{
    if (Has(element, L"path"))
        mDefaultPath = StripTrailingSlash(NarrowAttribute(element, L"path")) + "/";
    if (Has(element, L"idprefix"))
        mDefaultIdPrefix = StripTrailingSlash(NarrowAttribute(element, L"idprefix"));
    return true;
}

} // namespace Vorn
