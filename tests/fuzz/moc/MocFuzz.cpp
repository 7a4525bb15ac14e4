// Any bytes: the configuration file reader refuses them as a whole, giving
// nothing, or reads values in their ranges that, written again, read back
// the same.
#include <archive/CParamConfig.h>

#include <cstdint>
#include <cstdlib>
#include <string>

namespace
{
void Check(const std::string& bytes, int kind)
{
    CParamConfig::Values values;
    CParamConfig::Message why;
    if (!CParamConfig::Parse(bytes, kind, values, why))
    {
        if (!values.ints.empty() || !values.texts.empty() || why.text.empty())
            std::abort();
        return;
    }
    for (const CParamConfig::Field& field : CParamConfig::Fields(kind))
    {
        if (field.text)
        {
            if (values.texts.at(field.name).size() > CParamConfig::kMaxText)
                std::abort();
            continue;
        }
        const int value = values.ints.at(field.name);
        if (value < field.low || value > field.high)
            std::abort();
    }
    std::string again;
    CParamConfig::Values reread;
    // A wide text may hold a character GBK has not: saving it is refused
    // with a message; anything saved reads back the same.
    if (!CParamConfig::Format(kind, values, again, why))
    {
        if (why.text.find(L"U+") == std::wstring::npos)
            std::abort();
        return;
    }
    if (!CParamConfig::Parse(again, kind, reread, why) || reread.ints != values.ints || reread.texts != values.texts)
        std::abort();
}
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    Check(bytes, CParamConfig::FrameKind);
    Check(bytes, CParamConfig::SheetKind);
    return 0;
}
