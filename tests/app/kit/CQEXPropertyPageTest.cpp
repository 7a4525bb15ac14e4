#include <kit/CQEXPropertyPage.h>

#include <gtest/gtest.h>

// The pages' combos hold a match rule's index, the profile its code; what
// neither table holds falls to the first rule.
TEST(QEXPropertyPageTest, MatchRulesConvertBetweenIndexAndCode)
{
    struct Case
    {
        int value;
        BOOL text;
        BOOL toIndex;
        int converted;
    };
    const Case cases[] = {
        {10, TRUE, TRUE, 0},   {27, FALSE, TRUE, 0},  {26, TRUE, TRUE, 13},  {18, FALSE, TRUE, 14},
        {27, TRUE, TRUE, 6},   {1, TRUE, TRUE, 0},    {10, FALSE, TRUE, 6},  {-1, TRUE, TRUE, 0},
        {13, TRUE, FALSE, 26}, {14, TRUE, FALSE, 1},  {14, FALSE, FALSE, 18}, {-1, TRUE, FALSE, 1},
        {-1, FALSE, FALSE, 1}, {15, FALSE, FALSE, 1}, {6, TRUE, FALSE, 27},  {7, FALSE, FALSE, 11},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.value << " text " << c.text << " to index " << c.toIndex);
        int value = c.value;
        CQEXPropertyPage::ConvertMatchCode(value, c.text, c.toIndex);
        EXPECT_EQ(value, c.converted);
    }
}
