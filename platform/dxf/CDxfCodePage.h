#pragma once
#include <string>
#include <string_view>
#include <vector>

// The text encoding of one drawing. Up to AC1018 texts are in the code page
// that $DWGCODEPAGE names (ANSI_1252 when the header has none; ANSI_936 is
// GBK), and a character the code page cannot hold is written as \U+XXXX; from
// AC1021 on texts are UTF-8. Reading turns \U+XXXX (and the old double-byte
// escape \M+nXXXX) back into characters in every version, because AutoCAD
// writes them in every version.
class CDxfCodePage
{
public:
    // The encoding for a drawing of that version (1009 for AC1009 ...).
    // False when the code page matters for the version and is unknown.
    bool Select(std::string_view dwgCodePage, int version);

    // glibc iconv name of a $DWGCODEPAGE value (case-insensitive), or
    // nullptr when unknown. "" counts as ANSI_1252.
    static const char* IconvName(std::string_view dwgCodePage);

    // ASCII without a backslash: the same text in every code page, with no
    // escape to read.
    static bool IsPlainAscii(std::string_view bytes);
    // Characters that encode as themselves, one byte each, in every code page.
    static bool IsAscii(const std::wstring& text);

    bool IsUtf8() const { return m_bUtf8; }
    const char* GetEncoding() const { return m_pszEncoding; }

    // False when some bytes are not valid in the encoding; out then holds
    // U+FFFD in their place, so a text can still be shown. A byte that one
    // of Windows' single-byte code pages leaves unassigned between 0x80 and
    // 0x9F is read as Windows reads it, as U+0080 to U+009F, and written back
    // as itself.
    bool Decode(std::string_view bytes, std::wstring& out) const;
    // Never fails: what the encoding cannot hold becomes \U+XXXX (a character
    // above U+FFFF as the escapes of its UTF-16 surrogate pair).
    std::string Encode(const std::wstring& text) const;

private:
    // Texts converted lately through iconv, whose every call costs far more
    // than the text: a drawing names the same layers, styles and attribute
    // tags over and over. Kept per code page, so per drawing, which one
    // thread uses at a time.
    struct Converted
    {
        std::string bytes;
        std::wstring text;
        bool clean = true;
    };
    static constexpr size_t kRecent = 16;
    static void Remember(std::vector<Converted>& recent, size_t& next, std::string_view bytes,
                         const std::wstring& text, bool clean);

    bool DecodeBytes(std::string_view bytes, std::wstring& out) const;
    bool DecodeLenient(std::string_view bytes, std::wstring& out) const;
    // Character by character, each the encoding cannot hold as its escape.
    std::string EncodeEach(const std::wstring& text) const;
    void EncodeChar(wchar_t c, std::string& out) const;
    bool IsUnassignedControl(unsigned long c) const;

    bool m_bUtf8 = false;
    bool m_bWindowsSingleByte = true;    // CP874 and CP1250 to CP1258
    const char* m_pszEncoding = "CP1252";
    mutable std::vector<Converted> m_decoded, m_encoded;
    mutable size_t m_nNextDecoded = 0, m_nNextEncoded = 0;
};
