/*
 * Tests CCodePage conversions between wide text and GBK, UTF-8, UTF-16LE and other iconv
 * encodings. It covers round trips, refusal of characters or bytes a form cannot hold, and error
 * messages with 1-based positions. It also covers lenient variants that substitute U+FFFD, and use
 * from several threads at once.
 */
#include <base/CCodePage.h>

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace
{
// "紫檀木批量处理系统" and "命令:" as GBK bytes (checked against iconv(1)).
const std::string kSystemNameGbk = "\xD7\xCF\xCC\xB4\xC4\xBE\xC5\xFA\xC1\xBF\xB4\xA6\xC0\xED\xCF\xB5\xCD\xB3";
const std::string kPromptGbk = "\xC3\xFC\xC1\xEE:";
}

TEST(CCodePageTest, GbkRoundTripOfChineseTexts)
{
    struct Case
    {
        std::wstring text;
        std::string gbk;
    } cases[] = {
        {L"紫檀木批量处理系统", kSystemNameGbk},
        {L"命令:", kPromptGbk},
        {L"", ""},
        {L"A-1 图框 €", "A-1 \xCD\xBC\xBF\xF2 \x80"},   // the euro sign is 0x80 in code page 936
    };
    for (const Case& c : cases)
    {
        std::string bytes;
        std::wstring error;
        // The empty case checks that empty text converts to empty bytes and still succeeds.
        ASSERT_TRUE(CCodePage::ToGbk(c.text, bytes, &error)) << error;
        EXPECT_EQ(bytes, c.gbk);
        std::wstring back;
        ASSERT_TRUE(CCodePage::FromGbk(bytes, back, &error)) << error;
        EXPECT_EQ(back, c.text);
    }
}

TEST(CCodePageTest, CharacterGbkCannotHoldIsAnErrorNamingIt)
{
    std::string bytes = "old";
    std::wstring error;
    EXPECT_FALSE(CCodePage::ToGbk(L"图框😀尾", bytes, &error));
    // A failed conversion clears the output instead of leaving old or partial bytes.
    EXPECT_TRUE(bytes.empty());
    // Said as a person counts, in the program's language.
    EXPECT_EQ(error, L"第3个字符U+1F600“😀”无法用GBK编码写出");
    // The error pointer is optional, so the call works without one.
    EXPECT_FALSE(CCodePage::ToGbk(L"\u0E01", bytes));   // Thai: not in GBK, and no error text wanted
}

TEST(CCodePageTest, InvalidGbkBytesAreAnErrorNamingTheOffset)
{
    std::wstring text = L"old", error;
    // 0xFF is never a GBK byte; a lead byte at the very end is an incomplete character.
    EXPECT_FALSE(CCodePage::FromGbk("ab\xC3\xFC\xFF", text, &error));
    EXPECT_TRUE(text.empty());
    // The bad byte is at index 4, reported as the 5th; the valid two-byte character before it is
    // passed over whole.
    EXPECT_EQ(error, L"第5个字节不是有效的GBK编码（0xFF）");
    EXPECT_FALSE(CCodePage::FromGbk("ab\xC3", text, &error));
    // The lone lead byte at index 2 is reported by its 1-based position, 3.
    EXPECT_EQ(error, L"文字末尾的GBK编码不完整（第3个字节）");
}

TEST(CCodePageTest, OtherEncodingsThroughIconv)
{
    std::string bytes;
    ASSERT_TRUE(CCodePage::ToUtf16LE(L"A图😀", bytes));
    EXPECT_EQ(bytes, std::string("A\0\xFE\x56\x3D\xD8\x00\xDE", 8));
    std::wstring back;
    ASSERT_TRUE(CCodePage::FromUtf16LE(bytes, back));
    EXPECT_EQ(back, L"A图😀");
    ASSERT_TRUE(CCodePage::Encode(L"café", "CP1252", bytes));
    EXPECT_EQ(bytes, "caf\xE9");
    EXPECT_FALSE(CCodePage::Encode(L"图", "CP1252", bytes));
    // 3000 characters at 4 bytes each in UTF-32BE give 12000 bytes. The last 4 start at 11996, so
    // the check reaches the end of an output larger than the first buffer.
    std::wstring longText(3000, L'图');   // wider than the first output buffer
    ASSERT_TRUE(CCodePage::Encode(longText, "UTF-32BE", bytes));
    ASSERT_EQ(bytes.size(), 12000u);
    EXPECT_EQ(bytes.substr(11996), std::string("\0\0\x56\xFE", 4));
    EXPECT_TRUE(CCodePage::IsKnown("GBK"));
    EXPECT_FALSE(CCodePage::IsKnown("NO-SUCH-ENCODING"));
    std::wstring error;
    EXPECT_FALSE(CCodePage::Decode("x", "NO-SUCH-ENCODING", back, &error));
    EXPECT_NE(error.find(L"NO-SUCH-ENCODING"), std::wstring::npos);
}

TEST(CCodePageTest, Utf8StrictAndLenient)
{
    std::string bytes;
    ASSERT_TRUE(CCodePage::ToUtf8(L"Aé图😀", bytes));
    EXPECT_EQ(bytes, "A\xC3\xA9\xE5\x9B\xBE\xF0\x9F\x98\x80");
    std::wstring text;
    ASSERT_TRUE(CCodePage::FromUtf8(bytes, text));
    EXPECT_EQ(text, L"Aé图😀");
    EXPECT_TRUE(CCodePage::IsUtf8(bytes));
    EXPECT_TRUE(CCodePage::IsUtf8(""));

    struct Bad
    {
        std::string bytes;
        size_t offset;
        std::wstring lenient;
    } bad[] = {
        {"a\x80z", 1, L"a\uFFFDz"},                  // stray continuation byte
        {"a\xC0\xAFz", 1, L"a\uFFFD\uFFFDz"},        // overlong '/'
        {"a\xED\xA0\x80z", 1, L"a\uFFFD\uFFFD\uFFFDz"},   // encoded surrogate
        {"a\xF4\x90\x80\x80", 1, L"a\uFFFD\uFFFD\uFFFD\uFFFD"},   // above U+10FFFF
        {"ab\xE5\x9Bz", 2, L"ab\uFFFDz"},            // character cut short
        {"ab\xE5\x9B", 2, L"ab\uFFFD"},              // text ends inside a character
    };
    for (const Bad& b : bad)
    {
        std::wstring error;
        EXPECT_FALSE(CCodePage::FromUtf8(b.bytes, text, &error));
        // Strict errors name the first bad byte counted from 1, hence offset + 1.
        EXPECT_NE(error.find(L"第" + std::to_wstring(b.offset + 1) + L"个字节"), std::wstring::npos) << error;
        // The lenient Wide gives one U+FFFD per byte of an invalid sequence (two for the overlong
        // pair, four for the out-of-range one), but only one for a valid prefix cut short.
        EXPECT_EQ(CCodePage::Wide(b.bytes), b.lenient);
        EXPECT_FALSE(CCodePage::IsUtf8(b.bytes)) << b.offset;
    }

    std::wstring surrogate(1, static_cast<wchar_t>(0xD800));
    EXPECT_FALSE(CCodePage::ToUtf8(L"x" + surrogate, bytes));
    // The lenient Utf8 writes the replacement character for the lone surrogate, where ToUtf8
    // refuses.
    EXPECT_EQ(CCodePage::Utf8(L"x" + surrogate), "x\xEF\xBF\xBD");
}

TEST(CCodePageTest, ConversionsInParallelThreadsDoNotDisturbEachOther)
{
    std::vector<std::thread> threads;
    // Each thread counts into its own slot, so the counters need no lock.
    std::vector<int> failures(4, 0);
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([t, &failures] {
            for (int i = 0; i < 2000; ++i)
            {
                std::string bytes;
                std::wstring text;
                if (!CCodePage::ToGbk(L"紫檀木批量处理系统", bytes) || bytes != kSystemNameGbk ||
                    !CCodePage::FromGbk(kPromptGbk, text) || text != L"命令:")
                    ++failures[t];
            }
        });
    for (auto& th : threads)
        th.join();
    EXPECT_EQ(failures, std::vector<int>(4, 0));
}
