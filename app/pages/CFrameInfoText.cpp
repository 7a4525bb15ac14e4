#include <pages/CFrameInfoText.h>

#include <pages/CTypedText.h>
#include <base/CNumText.h>
#include <ui/CDataExchange.h>

namespace
{
const std::wstring kPrefix = L"QEXBatch:";
const wchar_t* const kCaption = L"信息错误";

// One field of the record: its message when it is missing and the name a
// too long text is refused by.
struct FieldText
{
    const wchar_t* missing;
    const wchar_t* label;
};

const FieldText kType = {L"信息错误，没有图框类型！", L"图框类型"};
const FieldText kWidth = {L"信息错误，没有图框宽度！", L"图框宽度"};
const FieldText kHeight = {L"信息错误，没有图框高度！", L"图框高度"};
const FieldText kColor = {L"信息错误，没有图框颜色！", L"图框颜色"};
const FieldText kLayer = {L"信息错误，没有图框层名称！", L"图框层名称"};
const FieldText kBlock = {L"信息错误，没有图框块名！", L"图框块名"};
const FieldText kFile = {L"信息错误，图框文件名含有控制字符！", L"图框文件名"};

// The copy's one line end is not part of the last field.
void DropLineEnd(std::wstring& text)
{
    if (text.size() >= 2 && text.compare(text.size() - 2, 2, L"\r\n") == 0)
        text.resize(text.size() - 2);
    else if (!text.empty() && (text.back() == L'\n' || text.back() == L'\r'))
        text.pop_back();
}

// The checks every field passes; false with the field's message.
bool Check(const std::wstring& value, const FieldText& field, std::wstring& message)
{
    if (!CTypedText::HasNoControl(value))
    {
        message = field.missing;
        return false;
    }
    if (value.size() > CDataExchange::MaxText)
    {
        message = std::wstring(L"信息错误，") + field.label + L"超过259个字符！";
        return false;
    }
    return true;
}

// The text before the next comma, taken off rest with its comma; an
// empty field counts as missing.
bool Take(std::wstring& rest, const FieldText& field, std::wstring& value, std::wstring& message)
{
    const size_t comma = rest.find(L',');
    if (comma == std::wstring::npos || comma == 0)
    {
        message = field.missing;
        return false;
    }
    value = rest.substr(0, comma);
    rest.erase(0, comma + 1);
    return Check(value, field, message);
}

bool TakeInt(std::wstring& rest, const FieldText& field, int high, int& value, std::wstring& message)
{
    std::wstring text;
    if (!Take(rest, field, text, message))
        return false;
    value = CNumText::ParseInt(text);
    // A value no control can show would be lost or changed at OK.
    if (value < 0 || value > high)
    {
        message = field.missing;
        return false;
    }
    return true;
}
}

bool CFrameInfoText::Parse(const std::wstring& clipboard, std::wstring& message, std::wstring& caption)
{
    if (clipboard.compare(0, kPrefix.size(), kPrefix) != 0)
    {
        message = L"请先在紫檀木批量处理系统启动的AutoCAD中运行cxtk命令，系统提示是否复制图框信息时选择是！";
        caption = L"没有信息";
        return false;
    }
    std::wstring rest = clipboard.substr(kPrefix.size());
    DropLineEnd(rest);
    CFrameInfoText read;
    caption = kCaption;
    if (!TakeInt(rest, kType, kLastType, read.m_nType, message) ||
        !Take(rest, kWidth, read.m_strWidth, message) || !Take(rest, kHeight, read.m_strHeight, message) ||
        !TakeInt(rest, kColor, kMaxColor, read.m_nColor, message) || !Take(rest, kLayer, read.m_strLayer, message))
        return false;
    if ((read.m_nType == kBlockFrame || read.m_nType == kXrefFrame) && !Take(rest, kBlock, read.m_strBlock, message))
        return false;
    if (read.m_nType == kXrefFrame)
    {
        if (!Check(rest, kFile, message))
            return false;
        read.m_strFile = rest;
    }
    *this = std::move(read);
    return true;
}
