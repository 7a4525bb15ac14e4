/*
 * Maps configuration files to and from Values, with one field table per kind that is read and
 * written in table order. Parse checks the head in a fixed order, magic and then version and kind,
 * and only then reads the fields through ParseFields. Format writes the same head and fields from
 * Values. Read and Save wrap Parse and Format with a size-limited file read and a replacing write.
 * Every refusal comes back as a Message built by Refusal, with its text and caption.
 */
#include <archive/CParamConfig.h>

#include <archive/CArchive.h>
#include <base/CCodePage.h>
#include <base/CFilePath.h>
#include <base/CSafeFile.h>

#include <array>
#include <climits>
#include <cwchar>

namespace
{
using Field = CParamConfig::Field;

constexpr Field Int(const wchar_t* name, const wchar_t* label, int low, int high)
{
    return {name, label, false, low, high};
}

constexpr Field Text(const wchar_t* name, const wchar_t* label)
{
    return {name, label, true, 0, 0};
}

// The order here is the file order of FrameKind files; moving, adding or removing an entry changes
// which bytes each field is read from.
constexpr std::array<Field, 15> kFrameFields = {
    Int(L"FrameType", L"图框类型", 0, 3),
    Int(L"FrameSize", L"图框大小", 0, 1),
    Int(L"FrameLC", L"颜色图层", 0, 1),
    Int(L"FrameProp", L"图块特性", 0, 1),
    Int(L"FrameSortType", L"图框排序", 0, 7),
    Text(L"TKWidth", L"宽度"),
    Text(L"TKHeigh", L"高度"),
    Text(L"Layer", L"图层"),
    Int(L"FrameColor", L"颜色", 0, 256),
    Text(L"Block", L"块名"),
    Text(L"File", L"文件"),
    Text(L"Left", L"左"),
    Text(L"Right", L"右"),
    Text(L"Top", L"上"),
    Text(L"Bottom", L"下"),
};

constexpr std::array<Field, 9> kSheetFields = {
    Text(L"XS", L"起点X"),
    Text(L"YS", L"起点Y"),
    Text(L"XE", L"终点X"),
    Text(L"YE", L"终点Y"),
    Text(L"FrameInfo", L"信息格式"),
    Int(L"NumLen", L"整数补齐位数", 0, 7),
    Int(L"NumShow", L"整数表示方式", 0, 6),
    Int(L"OrginPoint", L"坐标原点", 0, 3),
    Int(L"TextType", L"信息处理方式", 0, 3),
};

const wchar_t* const kFileError = L"文件错误";

CParamConfig::Message Refusal(const wchar_t* text, const wchar_t* caption)
{
    return {text, caption};
}

// The first character of text that GBK cannot hold, as "U+XXXX"; empty when
// there is none.
std::wstring FirstUnholdable(const std::wstring& text)
{
    std::string bytes;
    for (wchar_t c : text)
    {
        if (CCodePage::ToGbk(std::wstring(1, c), bytes))
            continue;
        wchar_t code[16];
        // %04X pads to at least four hex digits, so the character 0x3A9 shows as U+03A9.
        std::swprintf(code, 16, L"U+%04X", static_cast<unsigned>(c));
        return code;
    }
    return {};
}
}

std::span<const CParamConfig::Field> CParamConfig::Fields(int kind)
{
    if (kind == FrameKind)
        return kFrameFields;
    if (kind == SheetKind)
        return kSheetFields;
    return {};
}

bool CParamConfig::Damaged(Message& why)
{
    why = Refusal(L"所选配置文件不完整或已损坏，没有读入任何参数！", kFileError);
    return false;
}

bool CParamConfig::Parse(const std::string& bytes, int kind, Values& values, Message& why)
{
    CArchive archive(bytes);
    std::int32_t magic = 0;
    std::int32_t version = 0;
    std::int32_t fileKind = 0;
    if (!archive.ReadInt(magic))
        return Damaged(why);
    // A wrong magic is reported before version and kind are read, so a foreign file of four bytes
    // or more gets this message rather than the damage one.
    if (magic != kMagic)
    {
        why = Refusal(L"所选文件不是紫檀木批量处理系统配置文件！", kFileError);
        return false;
    }
    if (!archive.ReadInt(version) || !archive.ReadInt(fileKind))
        return Damaged(why);
    // Only a newer version is refused; kVersion and any lower number are read with the current
    // field table.
    if (version > kVersion)
    {
        why = Refusal(L"配置文件版本太高，必须升级紫檀木批量处理系统才能读取！", L"版本太高");
        return false;
    }
    // A kind with no field table is refused here too, with the frame message, so ParseFields never
    // runs on an empty table.
    if (fileKind != kind || Fields(kind).empty())
    {
        why = Refusal(kind == SheetKind ? L"本配置文件是紫檀木标准配置文件，但不是图幅配置文件！"
                                        : L"本配置文件是紫檀木标准配置文件，但不是图框配置文件！",
                      L"文件不匹配");
        return false;
    }
    // Fields go into read first, so values stays untouched on any failure.
    Values read;
    if (!ParseFields(archive, kind, read))
        return Damaged(why);
    values = std::move(read);
    return true;
}

bool CParamConfig::ParseFields(CArchive& archive, int kind, Values& values)
{
    for (const Field& field : Fields(kind))
    {
        if (field.text)
        {
            std::wstring text;
            if (!archive.ReadString(text) || text.size() > kMaxText)
                return false;
            values.texts[field.name] = text;
            continue;
        }
        std::int32_t value = 0;
        // An integer outside its field's bounds is damage: FrameColor 257 fails against 0 to 256.
        if (!archive.ReadInt(value) || value < field.low || value > field.high)
            return false;
        values.ints[field.name] = value;
    }
    return true;
}

bool CParamConfig::SaveRefused(const std::wstring& reason, Message& why)
{
    why = Refusal(L"所选文件无法保存，请确认文件名称正确且可写入！", kFileError);
    why.text += L"\n" + reason;
    return false;
}

bool CParamConfig::Format(int kind, const Values& values, std::string& bytes, Message& why)
{
    CArchive archive;
    archive.WriteInt(kMagic);
    archive.WriteInt(kVersion);
    archive.WriteInt(kind);
    for (const Field& field : Fields(kind))
    {
        if (!field.text)
        {
            // A field missing from values is written as 0 or as an empty text, so a formatted file
            // holds every field of its kind.
            const auto it = values.ints.find(field.name);
            archive.WriteInt(it == values.ints.end() ? 0 : it->second);
            continue;
        }
        const auto it = values.texts.find(field.name);
        const std::wstring text = it == values.texts.end() ? std::wstring() : it->second;
        // Length is tested before encoding, so a text that is too long is reported as such even if
        // it also holds a character GBK lacks.
        if (text.size() > kMaxText)
            return SaveRefused(std::wstring(L"“") + field.label + L"”超过259个字符。", why);
        // A failed WriteString leaves the archive unfinished, but bytes is set only after the
        // loop, so the caller gets nothing partial.
        if (!archive.WriteString(text, false))
            return SaveRefused(std::wstring(L"“") + field.label + L"”中的字符 " + FirstUnholdable(text) +
                                   L" 不能以GBK编码保存。",
                               why);
    }
    bytes = archive.GetBytes();
    return true;
}

bool CParamConfig::Read(const std::wstring& path, int kind, Values& values, Message& why)
{
    std::string bytes;
    std::wstring error;
    if (!CFilePath::ReadRegular(path, static_cast<long long>(kMaxFileSize), bytes, error))
    {
        // A file too large to be one is no configuration file of ours.
        why = Refusal(L"所选文件无法打开，请确认文件名称正确且文件存在！", kFileError);
        why.text += L"\n“" + CFilePath::Readable(path) + L"”：" + error;
        return false;
    }
    return Parse(bytes, kind, values, why);
}

bool CParamConfig::Save(const std::wstring& path, int kind, const Values& values, Message& why)
{
    std::string bytes;
    // Formatting comes first, so a value that cannot be written refuses the save before the path
    // is touched.
    if (!Format(kind, values, bytes, why))
        return false;
    // The safe write replaces the file a link names and keeps the link: a
    // configuration saved under a link's name would overwrite whatever file
    // the link points to, which the person never named.
    if (CFilePath::IsLink(path))
        return SaveRefused(L"“" + CFilePath::Readable(path) + L"”是符号链接，不能写入", why);
    std::wstring error;
    if (!CSafeFile::WriteAll(path, bytes, error))
        return SaveRefused(error, why);
    return true;
}
