// The tooltip kit's mark-up, read into rows of coloured text and rules.
#include <ui/CTipMarkup.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace
{
// A row as "c:" (centred) + "#BBGGRR:text" per span, "hrN%@BBGGRR" for a
// rule, "-" for an empty row; rows joined by " | ".
std::wstring Describe(const std::vector<CTipMarkup::Row>& rows)
{
    std::wstring text;
    for (const CTipMarkup::Row& row : rows)
    {
        if (!text.empty())
            text += L" | ";
        if (row.centred)
            text += L"c:";
        wchar_t color[16];
        if (row.IsRule())
        {
            std::swprintf(color, 16, L"%06X", row.ruleColor);
            text += L"hr" + std::to_wstring(row.rulePercent) + L"%@" + color;
            continue;
        }
        if (row.spans.empty())
            text += L"-";
        for (const CTipMarkup::Span& span : row.spans)
        {
            std::swprintf(color, 16, L"#%06X:", span.color);
            text += color + span.text;
        }
    }
    return text;
}

struct MarkupCase
{
    const wchar_t* markup;
    const wchar_t* rows;
};

TEST(CTipMarkupTest, RowsAsTheTagsSay)
{
    const MarkupCase cases[] = {
        {L"", L""},
        {L"plain", L"#000000:plain"},
        // The dialogs' title-and-explanation form.
        {L"<ct=0xFF00FF><al_c>新块名称<br><ct=0xFF0000><hr=100%><br><ct=0x008000>注：文件中新块的名称",
            L"c:#FF00FF:新块名称 | hr100%@FF0000 | #008000:注：文件中新块的名称"},
        // The notices' footer.
        {L"正在加载<br><ct=0x00FF00><hr=100%><ct=0x0000FF><br><al_c>----紫檀木工作室----</FONT>",
            L"#000000:正在加载 | hr100%@00FF00 | c:#0000FF:----紫檀木工作室----"},
        // The menu tip's text colour comes in decimal.
        {L"<ct=16711680>a", L"#FF0000:a"},
        {L"<ct=0Xff>a", L"#0000FF:a"},
        // A colour lasts over line ends to the next <ct>; centring ends with its line.
        {L"<ct=0xFF>a<br>b", L"#0000FF:a | #0000FF:b"},
        {L"<al_c>a<br>b", L"c:#000000:a | #000000:b"},
        {L"a<al_c>", L"c:#000000:a"},
        {L"<ct=1>a<ct=1>b", L"#000001:ab"},
        // Empty lines are blank rows, but not the last.
        {L"a<br><br>b", L"#000000:a | - | #000000:b"},
        {L"a<br>", L"#000000:a"},
        {L"<BR>a<AL_C>", L"- | c:#000000:a"},
        // A rule stands on a row of its own.
        {L"ab<hr=50%>cd", L"#000000:ab | hr50%@000000 | #000000:cd"},
        {L"<al_c><hr=0%>", L"c:hr0%@000000"},
        {L"</font></FONT>a", L"#000000:a"},
    };
    for (const MarkupCase& c : cases)
        EXPECT_EQ(Describe(CTipMarkup::Parse(c.markup, 0)), c.rows) << c.markup;
}

// A bad colour is dropped and the colour stays; what is not our tag, or not
// a tag at all, shows as it was written.
TEST(CTipMarkupTest, BadMarkupNeverLosesText)
{
    const MarkupCase cases[] = {
        {L"<ct=0x0000FF>a<ct=zz>b<ct=>c<ct=0x1000000>d<ct=-5>e<ct=0x>f<ct=16777216>g", L"#0000FF:abcdefg"},
        {L"<b>x</b>", L"#000000:<b>x</b>"},
        {L"a<ct=0xFF", L"#000000:a<ct=0xFF"},
        {L"a<<br>b", L"#000000:a< | #000000:b"},
        {L"<hr=150%>x<hr=5><hr=%><hr=-1%>", L"#000000:<hr=150%>x<hr=5><hr=%><hr=-1%>"},
        {L"<ct = 5>a>", L"#000000:<ct = 5>a>"},
        {L"<>", L"#000000:<>"},
        {L"<", L"#000000:<"},
    };
    for (const MarkupCase& c : cases)
        EXPECT_EQ(Describe(CTipMarkup::Parse(c.markup, 0)), c.rows) << c.markup;
}

struct ShorthandCase
{
    const wchar_t* text;
    const wchar_t* markup;
};

TEST(CTipMarkupTest, TheShorthandBecomesTitleRuleAndNote)
{
    const ShorthandCase cases[] = {
        {L"$1新块名称$2文件中新块的名称，必须在指定文件中存在",
            L"<ct=0xFF00FF><al_c>新块名称<br><ct=0xFF0000><hr=100%><br><ct=0x008000>注：文件中新块的名称，必须在指定文件中存在"},
        {L"没有标记的提示", L"没有标记的提示"},
        {L"", L""},
        {L"$1甲$1乙", L"<ct=0xFF00FF><al_c>甲<ct=0xFF00FF><al_c>乙"},
        {L"$2只有说明", L"<br><ct=0xFF0000><hr=100%><br><ct=0x008000>注：只有说明"},
        {L"$$12$3", L"$<ct=0xFF00FF><al_c>2$3"},
    };
    for (const ShorthandCase& c : cases)
        EXPECT_EQ(CTipMarkup::ExpandShorthand(c.text), c.markup) << c.text;
    EXPECT_EQ(Describe(CTipMarkup::Parse(CTipMarkup::ExpandShorthand(L"$1标题$2说明"), 0)),
        L"c:#FF00FF:标题 | hr100%@FF0000 | #008000:注：说明");
}

TEST(CTipMarkupTest, TheTextColourIsWhereColourStarts)
{
    EXPECT_EQ(Describe(CTipMarkup::Parse(L"a<ct=0x10>b", 0x123456)), L"#123456:a#000010:b");
}
}
