/*
 * Dispatches automation calls through a map from member name to handler. Method stores a handler
 * as given; Property wraps a getter and an optional setter into one handler that chooses read or
 * write by the argument count. Invoke looks up the name before CheckAlive, so an unknown name is
 * reported even for an object whose target is gone. Registered handlers run only after CheckAlive
 * returns.
 */
#include <cadhost/CHostAutoObject.h>

#include <automation/CAutoException.h>
#include <base/CCodePage.h>

CAutoValue CHostAutoObject::Invoke(const std::string& method, const std::vector<CAutoValue>& args,
                                   CAutoObjectTable& objects)
{
    auto it = m_members.find(method);
    if (it == m_members.end())
        UnknownMethod(method);
    CheckAlive();
    return it->second(args, objects);
}

void CHostAutoObject::Method(const std::string& name, Member member)
{
    // Assignment replaces any earlier entry of the same name, so a derived constructor can
    // override a base member by registering it again.
    m_members[name] = std::move(member);
}

void CHostAutoObject::Property(const std::string& name, Getter get, Setter set)
{
    m_members[name] = [name, get = std::move(get), set = std::move(set)](const Args& args, CAutoObjectTable&) {
        return Access(name, get, set, args);
    };
}

CAutoValue CHostAutoObject::Access(const std::string& name, const Getter& get, const Setter& set,
                                   const Args& args)
{
    // No arguments with a getter means a read, and one argument with a setter means a write. Every
    // other case is an error: more than one argument, a read without a getter, or a write without
    // a setter.
    if (args.empty() && get)
        return get();
    if (args.size() == 1 && set)
    {
        set(args[0]);
        return CAutoValue();
    }
    std::wstring what = args.size() > 1 ? L"最多只能取一个值"
                        : args.empty()  ? L"不可读取"
                                        : L"是只读的";
    throw CAutoException(CAutoException::kBadArguments, L"属性“" + CCodePage::Wide(name) + L"”" + what);
}
