/*
 * Backs CINMatchingCode with two fixed tables of rule codes and labels, one for numeric rules and
 * one for text rules, picked by the textRules flag through GetRules. Every public call indexes the
 * table only after IsPosition has checked the position. ConvertMatchCode turns positions into
 * codes through GetCode and codes into positions through FindCode.
 */
#include <shared/CINMatchingCode.h>

#include <span>

namespace
{
struct MatchCodeRow
{
    int m_nCode;
    const wchar_t* m_szLabel;
};

// The codes are not contiguous: 7 to 9 are absent, so position 6 holds code 10 and a position
// cannot be computed from a code.
const MatchCodeRow kNumberRules[] = {
    {1, L"等于"},       {2, L"不等于"},     {3, L"大于"},       {4, L"大于等于"},
    {5, L"小于"},       {6, L"小于等于"},   {10, L"绝对值等于"}, {11, L"闭闭区间"},
    {12, L"闭闭区间外"}, {13, L"闭开区间"},  {14, L"闭开区间外"}, {15, L"开闭区间"},
    {16, L"开闭区间外"}, {17, L"开开区间"},  {18, L"开开区间外"},
};

// The codes are not in ascending order (27 and 28 sit at positions 6 and 7, before 21), which is
// why FindCode searches the rows in turn.
const MatchCodeRow kTextRules[] = {
    {1, L"等于"},      {2, L"不等于"},     {3, L"大于"},     {4, L"大于等于"},
    {5, L"小于"},      {6, L"小于等于"},   {27, L"包含"},     {28, L"不包含"},
    {21, L"左边等于"},  {22, L"左边不等于"}, {23, L"右边等于"}, {24, L"右边不等于"},
    {25, L"通配符"},    {26, L"排除通配符"},
};

std::span<const MatchCodeRow> GetRules(BOOL textRules)
{
    if (textRules)
        return kTextRules;
    return kNumberRules;
}

bool IsPosition(int position, BOOL textRules)
{
    return position >= 0 && position < static_cast<int>(GetRules(textRules).size());
}
}

int CINMatchingCode::GetCount(BOOL textRules)
{
    return static_cast<int>(GetRules(textRules).size());
}

int CINMatchingCode::GetCode(int position, BOOL textRules)
{
    // A position outside the list falls back to row 0, which holds code 1 in both tables; position
    // 20 in the 14-row text list gives 1.
    return GetRules(textRules)[IsPosition(position, textRules) ? position : 0].m_nCode;
}

std::wstring CINMatchingCode::GetLabel(int position, BOOL textRules)
{
    return IsPosition(position, textRules) ? GetRules(textRules)[position].m_szLabel : L"";
}

int CINMatchingCode::FindCode(int code, BOOL textRules)
{
    std::span<const MatchCodeRow> rules = GetRules(textRules);
    for (size_t i = 0; i < rules.size(); ++i)
        if (rules[i].m_nCode == code)
            return static_cast<int>(i);
    return -1;
}

void CINMatchingCode::ConvertMatchCode(int& value, BOOL textRules, BOOL toIndex)
{
    if (!toIndex)
    {
        value = GetCode(value, textRules);
        return;
    }
    int position = FindCode(value, textRules);
    // For the text list, code 21 becomes position 8, while code 7, which the text list lacks,
    // becomes position 0.
    value = position < 0 ? 0 : position;
}
