/*
 * Reads and writes a command's registry values under HKEY_LOCAL_MACHINE, at the key CProductKey
 * builds from the command key or a per-call override, and queues Lisp text into the current
 * drawing. Failed reads leave defaults in place. A stored value that fails to read is noted in
 * m_defaultsUsed and told on the command line by TellDefaultsUsed or the destructor, unless
 * IsUnreadable takes it over first. ReadingProfile lets a batch of reads share one opened key
 * through m_pProfileReader.
 */
#include <framework/CMOTCmdBase.h>

#include <cadhost/AcApDocManager.h>
#include <acdb/AcDbText.h>
#include <cadhost/AcEdApi.h>
#include <registry/CRegReadBatch.h>
#include <shared/CProductKey.h>
#include <shared/CQEXRegeditKeyReader.h>
#include <base/CNumText.h>
#include <base/CStrUtil.h>

#include <cstdint>

CMOTCmdBase::CMOTCmdBase() : m_pDb(acdbCurDwg())
{
}

CMOTCmdBase::~CMOTCmdBase()
{
    // Tells any default still untold, so a command that never called TellDefaultsUsed still
    // reports it.
    TellDefaultsUsed();
}

void CMOTCmdBase::NoteDefaultUsed(const std::wstring& name, const std::wstring& keyOverride,
                                  const std::wstring& defaultText)
{
    // A missing value taking its default is normal and goes untold; only a stored value that
    // failed to read is noted.
    if (!HasProfileValue(name, keyOverride))
        return;
    m_defaultsUsed.emplace_back(name, defaultText);
    // Once the parameters have been told, a later failed read is told at once rather than waiting
    // for the destructor.
    if (m_bDefaultsTold)
        TellDefaultsUsed();
}

void CMOTCmdBase::TellDefaultsUsed()
{
    // Setting the flag first makes each later NoteDefaultUsed report at once, and clearing the
    // list keeps the destructor from repeating these lines.
    m_bDefaultsTold = true;
    for (const auto& [name, defaultText] : m_defaultsUsed)
        acutPrintf(L"\n%s无法读取（超过%d个字符），用默认值“%s”\n", name.c_str(),
                   static_cast<int>(CQEXRegeditBase::MaxReadChars), defaultText.c_str());
    m_defaultsUsed.clear();
}

std::wstring CMOTCmdBase::ProfileKey(const std::wstring& keyOverride) const
{
    return CProductKey::ProfileKey(keyOverride.empty() ? m_strCommandKey : keyOverride);
}

void CMOTCmdBase::ReadingProfile(const std::wstring& keyOverride, const std::function<void()>& reads)
{
    // On a nested call the outer reader stays in place. Reads for another key miss it in
    // ReadProfile and go to the registry one by one.
    if (m_pProfileReader)
    {
        reads();   // inside another profile read, whose key and transaction serve
        return;
    }
    CRegReadBatch batch;
    CQEXRegeditKeyReader reader(HKEY_LOCAL_MACHINE, ProfileKey(keyOverride));
    m_pProfileReader = &reader;
    try
    {
        reads();
    }
    catch (...)
    {
        // The reader is a local about to be destroyed, so the pointer is cleared before the
        // exception leaves; otherwise later reads would use a dead object.
        m_pProfileReader = nullptr;
        throw;
    }
    m_pProfileReader = nullptr;
}

BOOL CMOTCmdBase::ReadProfile(const std::wstring& name, int type, void* value, const std::wstring& keyOverride)
{
    const std::wstring key = ProfileKey(keyOverride);
    // The open reader serves only reads of the same key path. Any other key, or a read outside
    // ReadingProfile, goes through m_Regedit.
    if (m_pProfileReader && m_pProfileReader->KeyPath() == key)
        return m_pProfileReader->Read(name, type, value);
    return m_Regedit.ReadKeyVal(HKEY_LOCAL_MACHINE, key, name, type, value);
}

BOOL CMOTCmdBase::WriteProfile(const std::wstring& name, int type, const void* value,
                               const std::wstring& keyOverride)
{
    return m_Regedit.WriteKeyVal(HKEY_LOCAL_MACHINE, ProfileKey(keyOverride), name, type, value, TRUE);
}

BOOL CMOTCmdBase::ReadProfileString(const std::wstring& name, std::wstring& value,
                                    const std::wstring& defaultValue, const std::wstring& keyOverride)
{
    BOOL read = ReadProfile(name, CQEXRegeditBase::TypeString, &value, keyOverride);
    if (!read)
    {
        value = defaultValue;
        NoteDefaultUsed(name, keyOverride, defaultValue);
    }
    return read;
}

BOOL CMOTCmdBase::HasProfileValue(const std::wstring& name, const std::wstring& keyOverride) const
{
    return CQEXRegeditBase::ValueExists(HKEY_LOCAL_MACHINE, ProfileKey(keyOverride), name);
}

BOOL CMOTCmdBase::ReadProfileInt(const std::wstring& name, int& value, int defaultValue,
                                 const std::wstring& keyOverride)
{
    // Reads through a fixed 32-bit copy; value takes stored only on success. Unlike text and real
    // reads, a failed int read is not noted for telling.
    std::int32_t stored = value;
    BOOL read = ReadProfile(name, CQEXRegeditBase::TypeInt, &stored, keyOverride);
    value = read ? stored : defaultValue;
    return read;
}

BOOL CMOTCmdBase::ReadProfileDouble(const std::wstring& name, double& value, double defaultValue,
                                    const std::wstring& keyOverride)
{
    BOOL read = ReadProfile(name, CQEXRegeditBase::TypeReal, &value, keyOverride);
    if (!read)
    {
        value = defaultValue;
        NoteDefaultUsed(name, keyOverride, CNumText::FormatReal(defaultValue));
    }
    return read;
}

BOOL CMOTCmdBase::WriteProfileString(const std::wstring& name, const std::wstring& value,
                                     const std::wstring& keyOverride)
{
    return WriteProfile(name, CQEXRegeditBase::TypeString, &value, keyOverride);
}

BOOL CMOTCmdBase::WriteProfileInt(const std::wstring& name, int value, const std::wstring& keyOverride)
{
    std::int32_t stored = value;
    return WriteProfile(name, CQEXRegeditBase::TypeInt, &stored, keyOverride);
}

BOOL CMOTCmdBase::WriteProfileDouble(const std::wstring& name, double value, const std::wstring& keyOverride)
{
    return WriteProfile(name, CQEXRegeditBase::TypeReal, &value, keyOverride);
}

BOOL CMOTCmdBase::SetCommandWorking(int value)
{
    std::int32_t stored = value;
    // Written under the product key, not the command's profile key, and the key is created when
    // missing.
    return CQEXRegeditBase::WriteKeyVal(HKEY_LOCAL_MACHINE, CProductKey::ProductKey(), L"CommandWorking",
                                        CQEXRegeditBase::TypeInt, &stored, TRUE);
}

std::wstring CMOTCmdBase::GetLocation()
{
    std::wstring location;
    if (!CQEXRegeditBase::ReadKeyVal(HKEY_LOCAL_MACHINE, CProductKey::ProductKey(), L"Location",
                                     CQEXRegeditBase::TypeString, &location))
        location.clear();
    return location;
}

std::wstring CMOTCmdBase::SupportFileCommand(const std::wstring& path)
{
    // The extension is the last three characters, upper-cased. For example, C:/x/init.lsp gives
    // LSP and the text (load "C:/x/init.lsp") with a trailing space.
    std::wstring extension = CStrUtil::Upper(CStrUtil::Right(path, 3));
    std::wstring slashed = path;
    // LoadSupportFile refuses backslashes, so this replacement matters only to direct callers.
    CStrUtil::Replace(slashed, L'\\', L'/');
    if (extension == L"LSP" || extension == L"VLX" || extension == L"FAS")
        return CStrUtil::Format(L"(load \"%s\") ", slashed);
    if (extension == L"ARX" || extension == L"DBX")
        return CStrUtil::Format(L"(ARXLOAD \"%s\") ", slashed);
    return {};
}

void CMOTCmdBase::LoadSupportFile(const std::wstring& path)
{
    std::wstring shown = path;
    bool unsafe = false;
    // Covers the C0 controls, DEL and the C1 range, marking each bad character with a question
    // mark in the copy so the message can show the path.
    for (wchar_t& c : shown)
        if (c == L'"' || c == L'\\' || c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0))
        {
            unsafe = true;
            c = L'?';
        }
    if (unsafe)
    {
        acutPrintf(L"\n拒绝加载“%s”：路径含有双引号、反斜杠或控制字符。\n", shown);
        return;
    }
    std::wstring command = SupportFileCommand(path);
    if (command.empty())
    {
        // VBA projects and anything else have nothing here to run them.
        acutPrintf(L"\n不能加载“%s”：只能加载 LSP、ARX、DBX 文件。\n", path);
        return;
    }
    QueueText(command);
}

void CMOTCmdBase::QueueText(const std::wstring& text)
{
    // With no current document nothing is queued.
    if (AcApDocument* document = acDocManager->curDocument())
        acDocManager->sendStringToExecute(document, text.c_str(), false, false, true);
}

std::wstring CMOTCmdBase::GetEntityLayer(const AcDbEntity* entity, bool upper)
{
    if (!entity)
        return {};
    std::wstring layer = entity->layer();
    return upper ? CStrUtil::Upper(layer) : layer;
}

std::wstring CMOTCmdBase::GetTextString(const AcDbText* text)
{
    return text ? text->textString() : std::wstring();
}

BOOL CMOTCmdBase::IsUnreadable(const std::wstring& name, const std::wstring& leftOut)
{
    std::wstring text;
    // A readable value or a missing one is not unreadable. The read ignores any override, so only
    // the command's own key is checked.
    if (ReadProfile(name, CQEXRegeditBase::TypeString, &text, L"") || !HasProfileValue(name))
        return FALSE;
    // Drops the pending default notice for this name, so the command line tells only what is left
    // out.
    std::erase_if(m_defaultsUsed, [&name](const auto& used) { return used.first == name; });
    acutPrintf(L"\n%s无法读取（超过%d个字符），%s\n", name.c_str(), static_cast<int>(CQEXRegeditBase::MaxReadChars),
               leftOut.c_str());
    return TRUE;
}
