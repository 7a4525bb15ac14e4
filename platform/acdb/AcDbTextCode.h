#pragma once
#include <cstddef>
#include <string>

// Where a text's codes lie. Every kind knows %% with a letter or three
// digits. Multiline texts and dimension overrides also know \ with one of
// P N X ~ L l O o K k \ { } (two characters), \ with one of A C c F f H Q T
// W p S through the next ';', the braces that group, and ^ with the next
// character; overrides also <> (the measurement) and [] (the alternate
// measurement). What is not a code is one character of the text.
class AcDbTextCode
{
public:
    enum Kind
    {
        kText,       // single-line texts and attributes
        kMText,      // multiline texts' contents
        kOverride,   // dimensions' text overrides
    };

    // The length of the code that starts at i; 0 when none does.
    static size_t Length(const std::wstring& text, size_t i, Kind kind);
    // What the %% code starting at i shows (its length in length, 0 when
    // none starts there): %%d a degree sign, %%p a plus-minus sign, %%c a
    // diameter sign (Ø), %%nnn the character numbered nnn; %%u, %%o and %%k
    // (lines switched on and off, not drawn) and other letters nothing.
    static std::wstring PercentShown(const std::wstring& text, size_t i, size_t& length);
    // A single-line text with its %% codes as they show.
    static std::wstring Shown(const std::wstring& text);

private:
    static size_t PercentLength(const std::wstring& text, size_t i);
    static size_t BackslashLength(const std::wstring& text, size_t i);
};
