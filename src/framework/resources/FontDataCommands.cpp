// The commands of font descriptor files.
#include "framework/resources/FontData.h"

#include "framework/app/util/PathUtils.h"
#include "framework/app/util/StringUtils.h"
#include "framework/graphics/AppImages.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/TruncToInt.h"
#include "framework/resources/SingleDataElementW.h"

#include <functional>
#include <optional>

namespace Vorn {

namespace {

// Problems noted while a command reads its parameters; reported after the
// command, the most important first.
enum Problem
{
    // The values are separate bits, so one command can note several problems in one integer.
    PROBLEM_PARAM_COUNT = 1,
    PROBLEM_PARAM_TYPE = 2,
    PROBLEM_SIZE_MISMATCH = 4,
};

// Stands for "no size demanded" in IntList.
constexpr size_t kAnySize = static_cast<size_t>(-1);

// One command's parameters, read by kind. Each reader notes its problem and
// answers false, so that the command stops at the first failing parameter.
class CommandArgs
{
public:
    CommandArgs(FontData& data, ListDataElement& command) : mData(data), mCommand(command) {}

    FontData& Data() { return mData; }

    bool Count(size_t count)
    {
        // The command word is element 0 and is counted too, so a command with two parameters asks
        // for 3.
        return mCommand.mElements.size() == count || Note(PROBLEM_PARAM_COUNT);
    }

    // False after noting the problem, for use in returns.
    bool Note(int problem)
    {
        mProblems |= problem;
        return false;
    }

    bool Name(size_t index, std::wstring& name)
    {
        const DataElement& element = At(index);
        if (element.IsList())
            return Note(PROBLEM_PARAM_TYPE);
        // Names are stored and looked up in upper case, which makes them independent of case. The
        // cast is valid only because lists were turned away above.
        name = ToUpperW(static_cast<const SingleDataElementW&>(element).mText);
        return true;
    }

    FontLayer* Layer(size_t index)
    {
        // For an unknown name GetLayerParam has already reported an error; the note added here
        // makes Finish fail the command as well.
        FontLayer* layer = mData.GetLayerParam(At(index));
        if (layer == nullptr)
            Note(PROBLEM_PARAM_TYPE);
        return layer;
    }

    bool Int(size_t index, int& value)
    {
        const DataElement& element = At(index);
        return (!element.IsList() && ParseIntW(static_cast<const SingleDataElementW&>(element).mText, value)) ||
               Note(PROBLEM_PARAM_TYPE);
    }

    bool Text(size_t index, std::wstring& text)
    {
        return mData.ResolveText(At(index), text) || Note(PROBLEM_PARAM_TYPE);
    }

    bool TextList(size_t index, std::vector<std::wstring>& texts)
    {
        return mData.ResolveTextList(At(index), texts) || Note(PROBLEM_PARAM_TYPE);
    }

    bool IntList(size_t index, std::vector<int>& values, size_t size = kAnySize)
    {
        // A list of the wrong length is noted as a type problem. PROBLEM_SIZE_MISMATCH is kept for
        // two lists that must match each other.
        return (mData.ResolveIntList(At(index), values) && (size == kAnySize || values.size() == size)) ||
               Note(PROBLEM_PARAM_TYPE);
    }

    bool DoubleList(size_t index, std::vector<double>& values, size_t size)
    {
        return (mData.ResolveDoubleList(At(index), values) && values.size() == size) || Note(PROBLEM_PARAM_TYPE);
    }

    bool List(size_t index, ListDataElement& list)
    {
        return mData.ResolveListValue(At(index), list) || Note(PROBLEM_PARAM_TYPE);
    }

    bool SameSize(size_t a, size_t b) { return a == b || Note(PROBLEM_SIZE_MISMATCH); }

    // There is no range check here, so a handler has to pass Count before it reads any parameter.
    const DataElement& At(size_t index) { return *mCommand.mElements[index]; }

    // Reports the most important noted problem; true when there was none.
    bool Finish()
    {
        // The order of these tests is the ranking: a wrong count hides a wrong type, which hides a
        // size mismatch. At most one message comes from here for each command.
        if (mProblems & PROBLEM_PARAM_COUNT)
            return mData.ReportError(L"Invalid Number of Parameters");
        if (mProblems & PROBLEM_PARAM_TYPE)
            return mData.ReportError(L"Invalid Paramater Type");
        if (mProblems & PROBLEM_SIZE_MISMATCH)
            return mData.ReportError(L"List Size Mismatch");
        return true;
    }

private:
    FontData& mData;
    ListDataElement& mCommand;
    int mProblems = 0;
};

// The code of a one-character text; none (noted) for any other text.
std::optional<uint16_t> SingleChar(CommandArgs& args, const std::wstring& text)
{
    // CharAt takes a 16-bit code, so where wchar_t is wider a larger value is refused instead of
    // being cut to another character.
    if (text.size() != 1 || static_cast<uint32_t>(text[0]) > 0xFFFF)
    {
        args.Note(PROBLEM_PARAM_TYPE);
        return std::nullopt;
    }
    return static_cast<uint16_t>(text[0]);
}

void Define(FontData& data, const std::wstring& name, std::unique_ptr<DataElement> value)
{
    data.mDefineMap[name] = std::move(value);
}

// Each handler reads its parameters through the arguments; false means the
// command failed at once and has reported its message.
using CommandHandler = std::function<bool(CommandArgs&)>;

bool DefineCommand(CommandArgs& args)
{
    std::wstring name;
    // Returning true after a noted problem is the pattern in all handlers: Finish then reports it.
    // Returning false here would end the command without any message.
    if (!args.Count(3) || !args.Name(1, name))
        return true;
    if (DescParserW::IsLiteralToken(name))
    {
        args.Note(PROBLEM_PARAM_TYPE);
        return true;
    }
    FontData& data = args.Data();
    // The old definition goes before the new value is resolved, so a value that mentions its own
    // name cannot pick up the former meaning. If resolving then fails, the name stays undefined.
    data.mDefineMap.erase(name);
    const DataElement& value = args.At(2);
    if (value.IsList())
    {
        auto resolved = std::make_unique<ListDataElement>();
        if (!data.ResolveList(static_cast<const ListDataElement&>(value), *resolved))
            return false;
        Define(data, name, std::move(resolved));
    }
    else if (const DataElement* defined = data.LookupDefine(static_cast<const SingleDataElementW&>(value).mText))
    {
        // CountCopy can refuse the copy, which ends the command at once. Otherwise the name gets
        // its own clone, so redefining the source later does not change it.
        if (!data.CountCopy(*defined))
            return false;
        Define(data, name, defined->Clone());
    }
    else
        Define(data, name, value.Clone());
    return true;
}

bool CreateHorzSpanRectList(CommandArgs& args)
{
    std::wstring name;
    std::vector<int> rect;
    std::vector<int> widths;
    if (!args.Count(4) || !args.Name(1, name) || !args.IntList(2, rect, 4) || !args.IntList(3, widths))
        return true;
    auto list = std::make_unique<ListDataElement>();
    // The sum is kept in a long long so that adding many widths does not overflow int. For a
    // rectangle (10, 0, 99, 20) and widths 5 and 7 the entries are (10, 0, 5, 20) and (15, 0, 7,
    // 20); the third number of the rectangle is not used.
    long long x = rect[0];
    for (int width : widths)
    {
        auto entry = std::make_unique<ListDataElement>();
        for (long long value : {x, static_cast<long long>(rect[1]), static_cast<long long>(width),
                                static_cast<long long>(rect[3])})
            entry->mElements.push_back(std::make_unique<SingleDataElementW>(std::to_wstring(value)));
        list->mElements.push_back(std::move(entry));
        x += width;
    }
    Define(args.Data(), name, std::move(list));
    return true;
}

bool SetDefaultPointSize(CommandArgs& args)
{
    int size = 0;
    if (args.Count(2) && args.Int(1, size))
        args.Data().mDefaultPointSize = size;
    return true;
}

bool SetCharMap(CommandArgs& args)
{
    std::vector<std::wstring> from;
    std::vector<std::wstring> to;
    if (!args.Count(3) || !args.TextList(1, from) || !args.TextList(2, to) || !args.SameSize(from.size(), to.size()))
        return true;
    for (size_t i = 0; i < from.size(); ++i)
    {
        const auto source = SingleChar(args, from[i]);
        // The target is examined only when the source is valid. A bad pair is noted and skipped,
        // while the remaining pairs still take effect.
        const auto target = source ? SingleChar(args, to[i]) : std::nullopt;
        // Only the low byte of each code is kept, so the index fits the 256 entries.
        if (source && target)
            args.Data().mCharMap[*source & 0xFF] = static_cast<uint8_t>(*target & 0xFF);
    }
    return true;
}

// Appends a new layer under the name, or keeps the existing one of that
// name (the file goes on).
void AddLayer(FontData& data, const std::wstring& name, std::unique_ptr<FontLayer> layer)
{
    if (data.mFontLayerMap.count(name) != 0)
    {
        data.ReportError(L"Layer Already Exists");
        return;
    }
    // The raw pointer must be taken before the move empties the unique_ptr. The list owns the
    // layer; the map only points at it, and the pointer stays valid when the list grows because
    // the layer itself does not move.
    data.mFontLayerMap[name] = layer.get();
    data.mFontLayerList.push_back(std::move(layer));
}

bool CreateLayer(CommandArgs& args)
{
    std::wstring name;
    if (args.Count(2) && args.Name(1, name))
        AddLayer(args.Data(), name, std::make_unique<FontLayer>(&args.Data()));
    return true;
}

bool CreateLayerFrom(CommandArgs& args)
{
    std::wstring name;
    FontLayer* source = nullptr;
    // The source has to exist already. The copy is made before the name is checked, so a name
    // already in use simply discards it.
    if (args.Count(3) && args.Name(1, name) && (source = args.Layer(2)) != nullptr)
        AddLayer(args.Data(), name, std::make_unique<FontLayer>(*source));
    return true;
}

CommandHandler TagsCommand(std::vector<std::wstring> FontLayer::*tags)
{
    // The member pointer is captured by value, so one body serves both required and excluded tags.
    // Tags are appended: a second command for the same layer adds to the first, and duplicates are
    // kept.
    return [tags](CommandArgs& args) {
        FontLayer* layer = nullptr;
        std::vector<std::wstring> texts;
        if (args.Count(3) && (layer = args.Layer(1)) != nullptr && args.TextList(2, texts))
            for (const std::wstring& tag : texts)
                (layer->*tags).push_back(ToUpperW(tag));
        return true;
    };
}

// A command that sets one integer field of a layer.
CommandHandler LayerIntCommand(int FontLayer::*field)
{
    // The value is stored as parsed, without a range check. The field changes only after every
    // parameter has been read.
    return [field](CommandArgs& args) {
        FontLayer* layer = nullptr;
        int value = 0;
        if (args.Count(3) && (layer = args.Layer(1)) != nullptr && args.Int(2, value))
            layer->*field = value;
        return true;
    };
}

bool LayerPointRange(CommandArgs& args)
{
    FontLayer* layer = nullptr;
    int minimum = 0;
    int maximum = 0;
    // Both bounds are read before either is stored, so a bad maximum leaves the old range whole.
    if (args.Count(4) && (layer = args.Layer(1)) != nullptr && args.Int(2, minimum) && args.Int(3, maximum))
    {
        layer->mMinPointSize = minimum;
        layer->mMaxPointSize = maximum;
    }
    return true;
}

bool LayerSetImage(CommandArgs& args)
{
    FontLayer* layer = nullptr;
    std::wstring fileName;
    if (!args.Count(3) || (layer = args.Layer(1)) == nullptr || !args.Text(2, fileName))
        return true;
    FontData& data = args.Data();
    // A relative file name is taken from the folder of the descriptor file, so mSourceFile must be
    // set before commands run. The resolved path is also the cache key, which lets layers naming
    // the same file share one image.
    const std::string path = ResolvePath(NarrowString(fileName), PathFolder(data.mSourceFile, false));
    const auto cached = data.mImageMap.find(path);
    if (cached != data.mImageMap.end())
    {
        layer->mImage = cached->second;
        return true;
    }
    bool loadedNow = false;
    SharedImageHandle image = data.ImageSet().AcquireSharedImage(path, "", &loadedNow);
    // The failed handle is not cached, so a later command with the same path tries again.
    if (image.GetMemoryImage() == nullptr)
        return data.ReportError(L"Failed to Load Image");
    // Only an image loaded by this very call is converted; one that was already shared is used as
    // it stands.
    if (loadedNow)
        image.GetMemoryImage()->Palletize();
    layer->mImage = image;
    data.mImageMap[path] = image;
    return true;
}

bool LayerSetDrawMode(CommandArgs& args)
{
    FontLayer* layer = nullptr;
    int mode = 0;
    if (!args.Count(3) || (layer = args.Layer(1)) == nullptr || !args.Int(2, mode))
        return true;
    // The default of -1 cannot be set from a descriptor: it lasts only until a valid mode is
    // given.
    if (mode == 0 || mode == 1)
        layer->mDrawMode = mode;
    else
        args.Note(PROBLEM_PARAM_TYPE);
    return true;
}

CommandHandler LayerColorCommand(Color FontLayer::*field)
{
    return [field](CommandArgs& args) {
        FontLayer* layer = nullptr;
        std::vector<double> v;
        // Components are fractions scaled to the 0 to 255 range, so 1.0 becomes 255. Exactly four
        // are needed, and they are not clamped here.
        if (args.Count(3) && (layer = args.Layer(1)) != nullptr && args.DoubleList(2, v, 4))
            layer->*field = Color(TruncToInt(v[0] * 255.0), TruncToInt(v[1] * 255.0), TruncToInt(v[2] * 255.0),
                                  TruncToInt(v[3] * 255.0));
        return true;
    };
}

bool LayerSetOffset(CommandArgs& args)
{
    FontLayer* layer = nullptr;
    std::vector<int> offset;
    if (args.Count(3) && (layer = args.Layer(1)) != nullptr && args.IntList(2, offset, 2))
    {
        layer->mOffsetX = offset[0];
        layer->mOffsetY = offset[1];
    }
    return true;
}

// A command of a layer, a list of one-character texts and a list of as many
// integers, setting one integer field of each character's data.
CommandHandler CharIntCommand(int CharData::*field)
{
    return [field](CommandArgs& args) {
        FontLayer* layer = nullptr;
        std::vector<std::wstring> chars;
        std::vector<int> values;
        if (!args.Count(4) || (layer = args.Layer(1)) == nullptr || !args.TextList(2, chars) ||
            !args.IntList(3, values) || !args.SameSize(chars.size(), values.size()))
            return true;
        for (size_t i = 0; i < chars.size(); ++i)
            if (const auto code = SingleChar(args, chars[i]))
                layer->CharAt(*code).*field = values[i];
        return true;
    };
}

bool LayerSetImageMap(CommandArgs& args)
{
    FontLayer* layer = nullptr;
    std::vector<std::wstring> chars;
    ListDataElement rects;
    if (!args.Count(4) || (layer = args.Layer(1)) == nullptr || !args.TextList(2, chars) || !args.List(3, rects) ||
        !args.SameSize(chars.size(), rects.mElements.size()))
        return true;
    // The rectangles are checked against the image size, so the layer's image must be set by an
    // earlier command.
    const MemoryImage* image = layer->mImage.GetMemoryImage();
    if (image == nullptr)
        return args.Data().ReportError(L"Layer image not set");
    for (size_t i = 0; i < chars.size(); ++i)
    {
        std::vector<int> r;
        const auto code = SingleChar(args, chars[i]);
        if (!code)
            continue;
        // Each element must itself resolve to a list of four integers: x, y, width and height.
        if (!args.Data().ResolveIntList(*rects.mElements[i], r) || r.size() != 4)
        {
            args.Note(PROBLEM_PARAM_TYPE);
            continue;
        }
        // The sums are made in long long so that large values cannot wrap past the test. In an
        // image 100 wide, x 90 with width 20 reaches 110 and is refused, while width 10 ends
        // exactly at the edge and passes.
        if (r[0] < 0 || r[1] < 0 || static_cast<long long>(r[0]) + r[2] > image->GetWidth() ||
            static_cast<long long>(r[1]) + r[3] > image->GetHeight())
            return args.Data().ReportError(L"Image rectangle out of bounds");
        layer->CharAt(*code).mImageRect = Rect(r[0], r[1], r[2], r[3]);
    }
    // Done once after the loop because it scans every character of the layer. It uses the
    // rectangles together with the y offsets stored by then.
    layer->RecomputeHeight();
    return true;
}

bool LayerSetCharOffsets(CommandArgs& args)
{
    FontLayer* layer = nullptr;
    std::vector<std::wstring> chars;
    ListDataElement offsets;
    if (!args.Count(4) || (layer = args.Layer(1)) == nullptr || !args.TextList(2, chars) ||
        !args.List(3, offsets) || !args.SameSize(chars.size(), offsets.mElements.size()))
        return true;
    for (size_t i = 0; i < chars.size(); ++i)
    {
        std::vector<int> offset;
        const auto code = SingleChar(args, chars[i]);
        if (!code)
            continue;
        // Each element must resolve to exactly two integers, x and y; a bad one is noted and
        // leaves that character's offsets unchanged.
        if (!args.Data().ResolveIntList(*offsets.mElements[i], offset) || offset.size() != 2)
        {
            args.Note(PROBLEM_PARAM_TYPE);
            continue;
        }
        CharData& data = layer->CharAt(*code);
        data.mOffsetX = offset[0];
        data.mOffsetY = offset[1];
    }
    return true;
}

// Every pair is stored: the first character's block is created when it has
// no data yet, as the other character commands do.
bool LayerSetKerningPairs(CommandArgs& args)
{
    FontLayer* layer = nullptr;
    std::vector<std::wstring> pairs;
    std::vector<int> offsets;
    if (!args.Count(4) || (layer = args.Layer(1)) == nullptr || !args.TextList(2, pairs) ||
        !args.IntList(3, offsets) || !args.SameSize(pairs.size(), offsets.size()))
        return true;
    for (size_t i = 0; i < pairs.size(); ++i)
    {
        const std::wstring& pair = pairs[i];
        if (pair.size() != 2 || static_cast<uint32_t>(pair[0]) > 0xFFFF || static_cast<uint32_t>(pair[1]) > 0xFFFF)
        {
            args.Note(PROBLEM_PARAM_TYPE);
            continue;
        }
        // The table belongs to the first character and is keyed by the second, so a repeated pair
        // overwrites the earlier offset. Only the low byte is kept, read as signed: -3 becomes
        // 0xFD and reads back as -3, while 200 reads back as -56.
        layer->CharAt(static_cast<uint16_t>(pair[0])).mKerningOffsets[static_cast<uint16_t>(pair[1])] =
            static_cast<int8_t>(static_cast<uint8_t>(offsets[i] & 0xFF));
    }
    return true;
}

const std::map<std::wstring, CommandHandler>& Commands()
{
    // Built on the first call and shared by every font afterwards. Keys must be in upper case,
    // since ExecuteCommand converts the word before searching.
    static const std::map<std::wstring, CommandHandler> commands = {
        {L"DEFINE", DefineCommand},
        {L"CREATEHORZSPANRECTLIST", CreateHorzSpanRectList},
        {L"SETDEFAULTPOINTSIZE", SetDefaultPointSize},
        {L"SETCHARMAP", SetCharMap},
        {L"CREATELAYER", CreateLayer},
        {L"CREATELAYERFROM", CreateLayerFrom},
        {L"LAYERREQUIRETAGS", TagsCommand(&FontLayer::mRequiredTags)},
        {L"LAYEREXCLUDETAGS", TagsCommand(&FontLayer::mExcludedTags)},
        {L"LAYERPOINTRANGE", LayerPointRange},
        {L"LAYERSETPOINTSIZE", LayerIntCommand(&FontLayer::mPointSize)},
        {L"LAYERSETIMAGE", LayerSetImage},
        {L"LAYERSETDRAWMODE", LayerSetDrawMode},
        {L"LAYERSETCOLORMULT", LayerColorCommand(&FontLayer::mColorMult)},
        {L"LAYERSETCOLORADD", LayerColorCommand(&FontLayer::mColorAdd)},
        {L"LAYERSETASCENT", LayerIntCommand(&FontLayer::mAscent)},
        {L"LAYERSETASCENTPADDING", LayerIntCommand(&FontLayer::mAscentPadding)},
        {L"LAYERSETLINESPACINGOFFSET", LayerIntCommand(&FontLayer::mLineSpacingOffset)},
        {L"LAYERSETOFFSET", LayerSetOffset},
        {L"LAYERSETCHARWIDTHS", CharIntCommand(&CharData::mWidth)},
        {L"LAYERSETSPACING", LayerIntCommand(&FontLayer::mSpacing)},
        {L"LAYERSETIMAGEMAP", LayerSetImageMap},
        {L"LAYERSETCHAROFFSETS", LayerSetCharOffsets},
        {L"LAYERSETKERNINGPAIRS", LayerSetKerningPairs},
        {L"LAYERSETBASEORDER", LayerIntCommand(&FontLayer::mBaseOrder)},
        {L"LAYERSETCHARORDERS", CharIntCommand(&CharData::mOrder)},
    };
    return commands;
}

} // namespace

bool FontData::ExecuteCommand(ListDataElement& command)
{
    // The command must hold at least one element, because its first one is taken as the command
    // word.
    const std::wstring word = ElementToText(*command.mElements.front());
    const auto it = Commands().find(ToUpperW(word));
    if (it == Commands().end())
        return ReportError(L"Unknown Command");
    CommandArgs args(*this, command);
    // A handler that answers false has already reported its message, so the short circuit skips
    // Finish and avoids a second one.
    return it->second(args) && args.Finish();
}

} // namespace Vorn
