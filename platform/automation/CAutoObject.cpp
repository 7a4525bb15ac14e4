#include <automation/CAutoObject.h>

#include <automation/CAutoException.h>
#include <base/CCodePage.h>

const CAutoValue& CAutoObject::Arg(const std::vector<CAutoValue>& args, std::size_t index)
{
    if (index >= args.size())
        throw CAutoException(CAutoException::kBadArguments,
                             L"Argument " + std::to_wstring(index + 1) + L" is missing");
    return args[index];
}

void CAutoObject::UnknownMethod(const std::string& method)
{
    throw CAutoException(CAutoException::kUnknownMethod,
                         L"The object has no member \"" + CCodePage::Wide(method) + L"\"");
}
