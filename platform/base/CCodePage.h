#pragma once
#include <string>
#include <vector>
#include <string_view>

// Text conversion between the programs' wide texts and the byte encodings of
// files, the registry store and the wire. A character the target encoding
// cannot hold, or bytes the source encoding does not allow, is an error the
// caller sees (false, with a message naming the character or byte offset);
// nothing is dropped silently.
class CCodePage
{
public:
    virtual ~CCodePage() = default;

    // Any encoding glibc's iconv knows ("GBK", "CP1252", "UTF-16LE", ...).
    static bool Encode(const std::wstring& text, const char* encoding, std::string& out,
                       std::wstring* error = nullptr);
    static bool Decode(std::string_view bytes, const char* encoding, std::wstring& out,
                       std::wstring* error = nullptr);
    static bool IsKnown(const char* encoding);

    static bool ToGbk(const std::wstring& text, std::string& out, std::wstring* error = nullptr);
    static bool FromGbk(const std::string& bytes, std::wstring& out, std::wstring* error = nullptr);
    static bool ToUtf16LE(const std::wstring& text, std::string& out, std::wstring* error = nullptr);
    static bool FromUtf16LE(const std::string& bytes, std::wstring& out, std::wstring* error = nullptr);

    // UTF-8 without iconv, on every hot path (registry store, wire, paths).
    // The strict forms fail on malformed input; the lenient ones put U+FFFD
    // in its place, for texts that are only shown (paths in messages).
    static bool ToUtf8(const std::wstring& text, std::string& out, std::wstring* error = nullptr);
    static bool FromUtf8(std::string_view bytes, std::wstring& out, std::wstring* error = nullptr);
    static std::string Utf8(const std::wstring& text);
    static std::wstring Wide(const std::string& utf8);
    // Whether bytes are UTF-8 as FromUtf8 takes them, without converting.
    static bool IsUtf8(const std::string& bytes);
    // How the lines of a text file that may be either GBK or UTF-8 read:
    // ReadsUtf8 with a byte order mark or bytes GBK does not allow, ReadsGbk
    // when they are no UTF-8 or plain ASCII, else ReadsEither: the bytes are
    // text in both, each reading other characters.
    enum TextReading
    {
        ReadsGbk,
        ReadsUtf8,
        ReadsEither
    };
    static TextReading ReadingOf(const std::vector<std::string>& lines);
    // Whether such lines are taken for UTF-8, either reading settled on
    // UTF-8 where a character of three bytes or more is in them.
    static bool ReadsAsUtf8(const std::vector<std::string>& lines);
};
