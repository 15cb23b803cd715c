// Descriptor files as the parser reads them: commands split into tokens
// and lists, and every parameter resolved through the defined names.
#include "framework/app/util/StringUtils.h"
#include "framework/resources/DescParserW.h"
#include "framework/resources/SingleDataElementW.h"

#include "support/FuzzInput.h"

#include <vector>

namespace {

// "Define NAME VALUE" fills the table; every other command has each of its
// parameters resolved in every way a command may ask for it.
class ResolvingParser : public Vorn::DescParserW
{
public:
    bool ExecuteCommand(Vorn::ListDataElement& command) override
    {
        const auto& elements = command.mElements;
        std::wstring word;
        ResolveText(*elements[0], word);
        if (word == L"Define" && elements.size() == 3) {
            if (elements[2]->IsList()) {
                auto resolved = std::make_unique<Vorn::ListDataElement>();
                if (!ResolveList(static_cast<const Vorn::ListDataElement&>(*elements[2]), *resolved))
                    return false;
                mDefineMap[Vorn::ToUpperW(ElementToText(*elements[1]))] = std::move(resolved);
            } else if (CountCopy(*elements[2])) {
                mDefineMap[Vorn::ToUpperW(ElementToText(*elements[1]))] = elements[2]->Clone();
            }
            return true;
        }
        for (size_t i = 1; i < elements.size(); ++i) {
            std::wstring text;
            std::vector<std::wstring> texts;
            std::vector<int> numbers;
            std::vector<double> reals;
            Vorn::ListDataElement list;
            ResolveText(*elements[i], text);
            ResolveTextList(*elements[i], texts);
            ResolveIntList(*elements[i], numbers);
            ResolveDoubleList(*elements[i], reals);
            ResolveListValue(*elements[i], list);
        }
        return true;
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ResolvingParser parser;
    parser.LoadDescFile(fuzzsupport::InputFile(data, size, "input.txt"));
    return 0;
}
