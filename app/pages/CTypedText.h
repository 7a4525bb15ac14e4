#pragma once
#include <string>

// What a page refuses in a text the user typed or pasted: a single-line
// control keeps a pasted line feed, and a control character would reach
// the command's profile and the drawing's names.
class CTypedText
{
public:
    static bool HasNoControl(const std::wstring& text);
    // The refusal, naming the field by its label.
    static std::wstring ControlMessage(const std::wstring& label);
};
