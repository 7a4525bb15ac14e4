/*
 * Describes the external reference page's fields, enable rules and OK checks, independent of any
 * widgets. Bind ties each control id to its profile field, and AddRules registers which controls
 * are enabled and which values OK refuses, both keyed on the stored type radio and operation
 * index. TextInUse, NewFileInUse and ChoosesNewFile hold the conditions that these rules and other
 * callers share. ConvertMatchMethods maps the two match rules between their stored codes and list
 * positions.
 */
#include <pages/CXrefPageRules.h>

#include <pages/CTypedText.h>
#include <shared/CINMatchingCode.h>
#include <ui/CDataExchange.h>
#include <ui/CPageRules.h>
#include <ui/CPageValues.h>

// Texts for the three scope choices, in the same order as the radio group's indexes 0, 1 and 2.
const std::array<const wchar_t*, 3> CXrefPageRules::kTypes = {
    L"文件中所有外部参照（请严格确认）",
    L"按参照名称查找外部参照",
    L"按文件名称查找外部参照",
};

// Operation texts, indexed by the Do* values: entry 4 is DoNewFileTyped.
const std::array<const wchar_t*, 9> CXrefPageRules::kOperations = {
    L"直接去除文件路径",
    L"智能处理为相对路径",
    L"更改外部引用文件（绝对路径）",
    L"更改外部引用文件（相对路径）",
    L"更改外部引用文件（用户输入）",
    L"绑定外部参照（绑定）",
    L"绑定外部参照（插入）",
    L"拆离外部参照",
    L"不作任何处理",
};

// Pairs each control id with its tooltip text.
const std::array<CXrefPageRules::Tip, 10> CXrefPageRules::kTips = {{
    {IDC_ALL, L"$1管理全部外部参照$2将外部参照操作应用于文档中所有外部参照"},
    {IDC_BY_NAME, L"$1按参照名称选定外部参照$2将外部参照操作应用于符合参照名称条件的外部参照"},
    {IDC_NAME_RULE, L"$1匹配方法$2以字符串方式进行匹配，不区分大小写"},
    {IDC_FILE_RULE, L"$1匹配方法$2以字符串方式进行匹配，不区分大小写"},
    {IDC_NAME, L"$1外部参照名称$2必须符合名称规则，不区分大小写"},
    {IDC_BY_FILE, L"$1按文件名称选定外部参照$2将外部参照操作应用于符合文件名称条件的外部参照"},
    {IDC_FILE, L"$1外部参照文件$2不带路径和后缀，不区分大小写"},
    {IDC_DO, L"$1外部参照修改方法$2外部参照的修改方法，包括绑定，修改路径等"},
    {IDC_CHOOSE, L"$1选择外部参照文件$2在新界面中选择外部参照文件"},
    {IDC_NEW_FILE, L"$1参照文件名称$2通过“选择文件”按钮指定文件名称"},
}};

// The three free-text fields; AddRules checks each one only while TextInUse says it is in use.
const std::array<CXrefPageRules::TextField, 3> CXrefPageRules::kTexts = {{
    {IDC_NAME, L"外部参照名称", &kName},
    {IDC_FILE, L"外部参照文件", &kFile},
    {IDC_NEW_FILE, L"文件名称", &kNewFile},
}};

void CXrefPageRules::Bind(CDataExchange& dx)
{
    // The radio's stored value is the position of the checked id, so IDC_BY_NAME stores 1 and
    // IDC_BY_FILE stores 2, which are the values the rules test.
    dx.AddRadio({IDC_ALL, IDC_BY_NAME, IDC_BY_FILE}, 0, kType);
    dx.AddListIndex(IDC_NAME_RULE, kNameRule);
    dx.AddComboText(IDC_NAME, kName);
    dx.AddListIndex(IDC_FILE_RULE, kFileRule);
    dx.AddComboText(IDC_FILE, kFile);
    dx.AddListIndex(IDC_DO, kDo);
    dx.AddText(IDC_NEW_FILE, kNewFile);
}

// True for operations 2, 3 and 4, which point the references at another file.
bool CXrefPageRules::NewFileInUse(int operation)
{
    return operation == DoNewFileAbsolute || operation == DoNewFileRelative || operation == DoNewFileTyped;
}

// Excludes DoNewFileTyped (4), so the choose button and the non-empty check apply only to
// operations 2 and 3.
bool CXrefPageRules::ChoosesNewFile(int operation)
{
    return operation == DoNewFileAbsolute || operation == DoNewFileRelative;
}

// Matches fields by address, not by name. For example, with type 2, kName gives false and kFile
// gives true; any other field, such as kNewFile, follows the operation.
bool CXrefPageRules::TextInUse(const CPageValues& values, const CProfileField& field)
{
    if (&field == &kName)
        return values.GetInt(kType.Name()) == 1;
    if (&field == &kFile)
        return values.GetInt(kType.Name()) == 2;
    return NewFileInUse(values.GetInt(kDo.Name()));
}

void CXrefPageRules::AddRules(CPageRules& rules)
{
    const std::wstring type = kType.Name();
    const std::wstring operation = kDo.Name();
    // The name rule and name box are enabled only while "by reference name" (1) is picked.
    rules.AddEnable({CPageRules::IsValue(type, 1), {IDC_NAME_RULE, IDC_NAME}});
    rules.AddEnable({CPageRules::IsValue(type, 2), {IDC_FILE_RULE, IDC_FILE}});
    // The lambdas capture the field name by value because the local string dies when AddRules
    // returns.
    rules.AddEnable({[operation](const CPageValues& values) { return NewFileInUse(values.GetInt(operation)); },
                     {IDC_NEW_FILE_LABEL, IDC_NEW_FILE}});
    rules.AddEnable({[operation](const CPageValues& values) { return ChoosesNewFile(values.GetInt(operation)); },
                     {IDC_CHOOSE}});
    // The chosen file is not typed over; only the typed form is written.
    rules.AddEnable({CPageRules::IsValue(operation, DoNewFileTyped), {IDC_NEW_FILE}, CPageRules::Writable});

    // When scope is by name, an empty name is refused with this message and the focus moves to
    // IDC_NAME.
    rules.AddApply({CPageRules::IsValue(type, 1), kName.Name(), true, CPageRules::NotEmpty(),
                    L"外部引用名称不能为空，请输入外部引用名称！", L"引用名称错误", IDC_NAME});
    rules.AddApply({CPageRules::IsValue(type, 2), kFile.Name(), true, CPageRules::NotEmpty(),
                    L"外部引用文件名称不能为空，请输入文件名称！", L"文件名称错误", IDC_FILE});
    // A typed file may be left empty.
    rules.AddApply({[operation](const CPageValues& values) { return ChoosesNewFile(values.GetInt(operation)); },
                    kNewFile.Name(), true, CPageRules::NotEmpty(), L"目标外部引用文件名称不能为空，请输入文件名称！",
                    L"文件名称错误", IDC_NEW_FILE});
    // Adds one CTypedText::HasNoControl check per text field, active only while that field is in
    // use, with the refusal built from its label.
    for (const TextField& text : kTexts)
    {
        const CProfileField* field = text.field;
        // Captures a pointer into the static kTexts entries, which stay valid for the program's
        // life.
        rules.AddApply({[field](const CPageValues& values) { return TextInUse(values, *field); }, field->Name(),
                        false, &CTypedText::HasNoControl, CTypedText::ControlMessage(text.label), L"外部参照",
                        text.id});
    }
}

// Converts both rules in the same direction; toIndex picks whether codes become list positions or
// the reverse.
void CXrefPageRules::ConvertMatchMethods(int& nameRule, int& fileRule, bool toIndex)
{
    CINMatchingCode::ConvertMatchCode(nameRule, TRUE, toIndex ? TRUE : FALSE);
    CINMatchingCode::ConvertMatchCode(fileRule, TRUE, toIndex ? TRUE : FALSE);
}
