/*
 * Helpers for server objects: Arg returns an argument or throws kBadArguments naming its 1-based
 * position, and UnknownMethod throws kUnknownMethod with the member's name converted to wide text.
 */
#include <automation/CAutoObject.h>

#include <automation/CAutoException.h>
#include <base/CCodePage.h>

const CAutoValue& CAutoObject::Arg(const std::vector<CAutoValue>& args, std::size_t index)
{
    if (index >= args.size())
        throw CAutoException(CAutoException::kBadArguments,
                             L"缺少第" + std::to_wstring(index + 1) + L"个参数");
    return args[index];
}

void CAutoObject::UnknownMethod(const std::string& method)
{
    throw CAutoException(CAutoException::kUnknownMethod,
                         L"对象没有成员“" + CCodePage::Wide(method) + L"”");
}
