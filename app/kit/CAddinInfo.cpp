/*
 * Keeps and frees an add-in's library handle, derives its file and display names, and fills its
 * version texts from the file's note. It also turns texts an add-in hands back into wide strings a
 * menu can show. TakeText decodes UTF-8 through DecodeOne, CutText bounds a length, and MenuText
 * combines cutting, blanking of control characters and a fallback name.
 */
#include <kit/CAddinInfo.h>

#include <kit/CFileVersionInfo.h>

#include <dlfcn.h>

// Assigns a default-built record, so a loaded handle is lost unless Unload ran first.
void CAddinInfo::Reset()
{
    *this = CAddinInfo();
}

void CAddinInfo::Unload()
{
    // Only a record marked loaded closes its handle; both are cleared either way, so a second call
    // does nothing.
    if (m_bLoaded && m_hModule)
        dlclose(m_hModule);
    m_hModule = nullptr;
    m_bLoaded = FALSE;
}

std::wstring CAddinInfo::GetFileName() const
{
    // With no '/' the whole path comes back; "/a/b/x.so" gives "x.so", and a path ending in '/'
    // gives an empty name.
    const size_t slash = m_strPath.rfind(L'/');
    return slash == std::wstring::npos ? m_strPath : m_strPath.substr(slash + 1);
}

std::wstring CAddinInfo::GetDisplayName() const
{
    if (!m_strName.empty())
        return m_strName;
    if (!m_strProductName.empty())
        return m_strProductName;
    return GetFileName();
}

void CAddinInfo::ReadVersionTexts()
{
    CFileVersionInfo info;
    info.Load(m_strPath);
    m_strSpecialBuild = info.GetSpecialBuild();
    m_strPrivateBuild = info.GetPrivateBuild();
    m_strLegalTrademarks = info.GetLegalTrademarks();
    m_strInternalName = info.GetInternalName();
    m_strFileVersion = info.GetFileVersion();
    m_strFileDescription = info.GetFileDescription();
    m_strComments = info.GetComments();
    m_strLegalCopyright = info.GetLegalCopyright();
    m_strCompanyName = info.GetCompanyName();
    m_strProductVersion = info.GetProductVersion();
    m_strProductName = info.GetProductName();
}

namespace
{
// The length of the UTF-8 sequence at bytes[i] and its code point; 0 when
// the bytes there are no well-formed sequence (overlong forms, surrogates
// and values past U+10FFFF included).
size_t DecodeOne(const unsigned char* bytes, size_t size, size_t i, char32_t& code)
{
    const unsigned char lead = bytes[i];
    // The lead byte sets the length: 0xxxxxxx gives 1, 110xxxxx 2, 1110xxxx 3, 11110xxx 4; a
    // continuation byte or 0xF8 and above as a lead gives 0.
    size_t length = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : (lead & 0xF8) == 0xF0 ? 4 : 0;
    if (length == 0 || i + length > size)
        return 0;
    // 0x7F >> length keeps the payload bits of a lead: 5 for length 2, 4 for 3, 3 for 4. For
    // example, 0xC3 0xA9 gives 0xC3 & 0x1F = 3, then (3 << 6) | 0x29 = 0xE9.
    code = length == 1 ? lead : lead & (0x7F >> length);
    for (size_t k = 1; k < length; ++k)
    {
        if ((bytes[i + k] & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (bytes[i + k] & 0x3F);
    }
    static constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    // smallest[length] rejects overlong forms, such as 0xC0 0x80, which decodes to 0 with length
    // 2.
    if (code < smallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return length;
}
}

std::wstring CAddinInfo::TakeText(char*& text)
{
    std::wstring out;
    if (!text)
        return out;
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    const size_t size = std::char_traits<char>::length(text);
    // A malformed sequence gives one U+FFFD and moves on by one byte, so decoding resumes at the
    // very next byte.
    for (size_t i = 0; i < size;)
    {
        char32_t code = 0;
        const size_t length = DecodeOne(bytes, size, i, code);
        out += length ? static_cast<wchar_t>(code) : L'\xFFFD';
        i += length ? length : 1;
    }
    // The caller's buffer is owned from here; the pointer is nulled so the caller cannot free it
    // again.
    delete[] text;
    text = nullptr;
    return out;
}

std::wstring CAddinInfo::CutText(const std::wstring& text, size_t max)
{
    // max 0 means no limit.
    if (max == 0 || text.size() <= max)
        return text;
    // Keeps max - 1 characters and adds the ellipsis, so the result is exactly max long: max 5 on
    // "abcdefg" gives "abcd…".
    return text.substr(0, max - 1) + L"…";
}

std::wstring CAddinInfo::MenuText(const std::wstring& text, const std::wstring& addinName, int index)
{
    std::wstring out = CutText(text, MaxMenuText);
    for (wchar_t& c : out)
        if (c < L' ' || c == 0x7F)
            c = L' ';
    if (out.find_first_not_of(L' ') == std::wstring::npos)
        out = CutText(addinName, MaxMenuText - 12) + L" " + std::to_wstring(index);
    return out;
}
