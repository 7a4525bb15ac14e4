/*
 * Exposes the host to automation clients: properties and methods built as lambdas over the
 * application and its context, plus test helpers for the command log and scripted responses. The
 * documents object is created once and handed out by reference at each call. LoadArx and UnloadArx
 * mark where the editor log ends before the attempt, so that Fail can turn what the failed step
 * printed into the call's error.
 */
#include <cadhost/CHostAutoApplication.h>

#include <automation/CAutoException.h>
#include <automation/CAutoMember.h>
#include <cadhost/CHostApp.h>
#include <cadhost/CHostAutoDocuments.h>
#include <base/CStrUtil.h>

CHostAutoApplication::CHostAutoApplication(CHostApp& app) : m_app(app), m_host(app.GetContext())
{
    m_documents = std::make_shared<CHostAutoDocuments>(m_host, m_host.GetPlotCatalog());
    AddHostMembers();
    AddTestMembers();
}

void CHostAutoApplication::Sweep(CAutoObjectTable& objects)
{
    m_documents->Sweep(objects);
}

void CHostAutoApplication::AddHostMembers()
{
    Property(
        CAutoMember::kVisible, [this] { return CAutoValue(m_bVisible); },
        [this](const CAutoValue& value) { m_bVisible = value.AsBool(); });
    // Its first four characters name the release, as the program reads them.
    Property(CAutoMember::kVersion,
             [this] { return CAutoValue(m_host.GetMainFrame().GetRelease().GetVersion() + L"s (cadhost)"); });
    Property(CAutoMember::kCaption, [this] { return CAutoValue(m_host.GetMainFrame().GetTitle()); });
    // shared_from_this requires that this object is owned by a shared_ptr when a client calls
    // this.
    Method(CAutoMember::kApplication,
           [this](const Args&, CAutoObjectTable& objects) { return objects.Reference(shared_from_this()); });
    Method(CAutoMember::kDocuments,
           [this](const Args&, CAutoObjectTable& objects) { return objects.Reference(m_documents); });
    // A missing or non-text argument is left to Arg and AsText to reject.
    Method(CAutoMember::kLoadArx, [this](const Args& args, CAutoObjectTable&) {
        LoadArx(Arg(args, 0).AsText());
        return CAutoValue();
    });
    Method(CAutoMember::kUnloadArx, [this](const Args& args, CAutoObjectTable&) {
        UnloadArx(Arg(args, 0).AsText());
        return CAutoValue();
    });
    // The host ends once the answer is sent; open drawings are not saved.
    Method(CAutoMember::kQuit, [this](const Args&, CAutoObjectTable&) {
        m_app.RequestQuit();
        return CAutoValue();
    });
}

void CHostAutoApplication::AddTestMembers()
{
    Property(CAutoMember::kCommandLog, [this] { return CAutoValue(m_host.GetEditor().GetLog()); });
    Method(CAutoMember::kClearCommandLog, [this](const Args&, CAutoObjectTable&) {
        m_host.GetEditor().ClearLog();
        return CAutoValue();
    });
    // One answer, or a list of answers in the order they are to be given.
    Method(CAutoMember::kAddResponses, [this](const Args& args, CAutoObjectTable&) {
        const CAutoValue& answers = Arg(args, 0);
        CHostResponder& responder = m_host.GetEditor().GetResponder();
        if (answers.GetType() == CAutoValue::kText)
            responder.Add(answers.AsText());
        else
            for (const std::wstring& answer : answers.AsTextArray())
                responder.Add(answer);
        return CAutoValue();
    });
    Method(CAutoMember::kClearResponses, [this](const Args&, CAutoObjectTable&) {
        m_host.GetEditor().GetResponder().Clear();
        return CAutoValue();
    });
}

void CHostAutoApplication::LoadArx(const std::wstring& path)
{
    // The log end is taken before the attempt, so only lines printed by this load reach the error.
    std::size_t from = m_host.GetEditor().GetLogEnd();
    if (!m_host.GetModules().loadModule(path))
        Fail(L"无法加载", path, from);
}

void CHostAutoApplication::UnloadArx(const std::wstring& path)
{
    std::size_t from = m_host.GetEditor().GetLogEnd();
    if (!m_host.GetModules().unloadModule(path))
        Fail(L"无法卸载", path, from);
}

// The log text printed since logFrom is trimmed. When it already starts with act and an opening
// quote, it is thrown alone. Otherwise the error is act with the path in quotes, followed by the
// printed text after a colon when there is any. For example, act "无法加载", path "a.arx" and nothing
// printed give 无法加载“a.arx”.
void CHostAutoApplication::Fail(const std::wstring& act, const std::wstring& path, std::size_t logFrom)
{
    std::wstring printed = m_host.GetEditor().GetLogSince(logFrom);
    CStrUtil::Trim(printed);
    // The loader's own line already says what failed, naming the file as
    // it resolved it; saying it again would name it twice.
    if (printed.rfind(act + L"“", 0) == 0)
        throw CAutoException(CAutoException::kFailed, printed);
    const std::wstring what = act + L"“" + path + L"”";
    throw CAutoException(CAutoException::kFailed, printed.empty() ? what : what + L"：" + printed);
}
