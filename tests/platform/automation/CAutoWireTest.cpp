/*
 * Tests the automation wire layer: CAutoValue conversion to and from JSON, CAutoFrame
 * length-prefixed framing, request and reply encoding, and command-line splitting. Value tests
 * send data through ThroughWire, which serializes to JSON text and parses it back, so only what
 * survives real text counts. Failure cases are kept in tables and checked through CCallCode::Of.
 * It turns a thrown CAutoException into its code, so a case that throws nothing reads as 0 and
 * fails the expectation.
 */
#include <automation/CAutoCommandLine.h>
#include <automation/CAutoException.h>
#include <automation/CAutoFrame.h>
#include <automation/CAutoReply.h>
#include <automation/CAutoRequest.h>
#include <automation/CAutoValue.h>
#include "CCallCode.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace
{
// Dumping to text and parsing again, rather than passing the json object along, catches any type
// distinction that lives only in the in-memory json and would be lost in bytes.
CAutoValue ThroughWire(const CAutoValue& value)
{
    return CAutoValue::FromJson(nlohmann::json::parse(value.ToJson().dump()));
}
}

TEST(CAutoValueTest, EveryTypeSurvivesTheWire)
{
    // Covers each type at its edges: null, both booleans, zero, a negative, the largest long long,
    // reals with and without a fraction, a tiny negative real, empty and non-ASCII text with
    // quotes and a newline, empty and non-empty text arrays, a point and a handle.
    const CAutoValue values[] = {
        CAutoValue(),
        CAutoValue(true),
        CAutoValue(false),
        CAutoValue(0),
        CAutoValue(-7),
        CAutoValue(std::numeric_limits<long long>::max()),
        CAutoValue(0.5),
        CAutoValue(3.0),
        CAutoValue(-1e-300),
        CAutoValue(L""),
        CAutoValue(L"qut_plthtk "),
        CAutoValue(L"批量替换图块\n第二行 \"引号\""),
        CAutoValue(std::vector<std::wstring>{}),
        CAutoValue(std::vector<std::wstring>{L"DWF6 ePlot.pc3", L"无", L""}),
        CAutoValue(CAutoValue::Point{-12.5, 1e6}),
        CAutoValue::FromHandle(42),
    };
    for (const auto& value : values)
    {
        CAutoValue back = ThroughWire(value);
        // Type is checked apart from equality, so that 3.0 coming back as integer 3 would fail
        // even if == compared numerically.
        EXPECT_EQ(back.GetType(), value.GetType()) << value.ToJson().dump();
        EXPECT_TRUE(back == value) << value.ToJson().dump();
    }
}

TEST(CAutoValueTest, IntegersRealsAndObjectsKeepDistinctWireForms)
{
    // An integer dumps without a decimal point and a real with one, so 3 and 3.0 stay distinct on
    // the wire; a handle is wrapped in an object with the single key object, so it is not read as
    // a plain integer.
    EXPECT_EQ(CAutoValue(3).ToJson().dump(), "3");
    EXPECT_EQ(CAutoValue(3.0).ToJson().dump(), "3.0");
    EXPECT_EQ(CAutoValue::FromHandle(3).ToJson().dump(), R"({"object":3})");
    // Text travels as a UTF-8 JSON string.
    EXPECT_EQ(CAutoValue(L"图").ToJson().get<std::string>(), "\xE5\x9B\xBE");
}

TEST(CAutoValueTest, JsonOfNoValueTypeIsRefused)
{
    // An array is accepted only when all its items are text, so mixed, all-number and nested
    // arrays fail. The object form needs exactly the key object with a nonzero integer, so handle
    // 0, a string handle, another key or an extra key fail. 18446744073709551615 is above the
    // largest long long.
    for (const char* text : {R"([1,"a"])", "[1,2,3]", R"(["a",1])", "[[1]]", R"({"object":0})",
                             R"({"object":"1"})", R"({"x":1})", R"({"object":1,"x":2})", "18446744073709551615"})
        EXPECT_EQ(CCallCode::Of([&] { CAutoValue::FromJson(nlohmann::json::parse(text)); }), CAutoException::kProtocol)
            << text;
}

TEST(CAutoValueTest, ValuesThatCannotTravelAreRefused)
{
    // NaN and infinity have no JSON number form, and a lone surrogate like 0xD800 has no UTF-8
    // form, so ToJson refuses each of them rather than write bad text.
    double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(CCallCode::Of([] { CAutoValue(std::nan("")).ToJson(); }), CAutoException::kProtocol);
    EXPECT_EQ(CCallCode::Of([&] { CAutoValue(CAutoValue::Point{0, inf}).ToJson(); }), CAutoException::kProtocol);
    EXPECT_EQ(CCallCode::Of([] { CAutoValue(std::wstring(1, wchar_t(0xD800))).ToJson(); }), CAutoException::kProtocol);
}

TEST(CAutoValueTest, ReadsCoerceAsArgumentsNeedAndRefuseTheRest)
{
    // Reads coerce only where nothing is lost: integer to bool and back, integer to real, and null
    // to handle 0. Real 1.5 to int, a plain integer to handle, integer to text, text to bool and
    // null to a text array are refused.
    EXPECT_TRUE(CAutoValue(1).AsBool());
    EXPECT_FALSE(CAutoValue(0).AsBool());
    EXPECT_EQ(CAutoValue(true).AsInt(), 1);
    EXPECT_EQ(CAutoValue(2).AsDouble(), 2.0);
    EXPECT_EQ(CAutoValue().AsHandle(), 0);
    EXPECT_EQ(CAutoValue::FromHandle(9).AsHandle(), 9);
    EXPECT_EQ(CCallCode::Of([] { CAutoValue(1).AsText(); }), CAutoException::kTypeMismatch);
    EXPECT_EQ(CCallCode::Of([] { CAutoValue(1.5).AsInt(); }), CAutoException::kTypeMismatch);
    EXPECT_EQ(CCallCode::Of([] { CAutoValue(7).AsHandle(); }), CAutoException::kTypeMismatch);
    EXPECT_EQ(CCallCode::Of([] { CAutoValue(L"x").AsBool(); }), CAutoException::kTypeMismatch);
    EXPECT_EQ(CCallCode::Of([] { CAutoValue().AsTextArray(); }), CAutoException::kTypeMismatch);
}

TEST(CAutoFrameTest, LengthIsFourBytesLittleEndian)
{
    // 0x0102 is 258, so the header must read 02 01 00 00, low byte first, followed by 258 body
    // bytes.
    std::string frame = CAutoFrame::Encode(std::string(0x0102, 'x'));
    ASSERT_EQ(frame.size(), 4u + 0x0102);
    EXPECT_EQ(frame.substr(0, 4), std::string("\x02\x01\x00\x00", 4));
}

TEST(CAutoFrameTest, MessagesComeWholeHoweverTheBytesArrive)
{
    // The empty message in the middle checks that a zero-length header still yields a message
    // rather than being taken as no data.
    std::string stream = CAutoFrame::Encode("{\"a\":1}") + CAutoFrame::Encode("") + CAutoFrame::Encode("[2]");
    CAutoFrame byByte;
    std::vector<std::string> got;
    for (char c : stream)
    {
        byByte.Append(&c, 1);
        std::string message;
        // Next is drained in a loop after each byte because one Append can complete more than one
        // message.
        while (byByte.Next(message) == CAutoFrame::kMessage)
            got.push_back(message);
    }
    EXPECT_EQ(got, (std::vector<std::string>{"{\"a\":1}", "", "[2]"}));
    // After the last message, no partial header or body may remain buffered.
    EXPECT_TRUE(byByte.IsEmpty());
}

TEST(CAutoFrameTest, AnOversizeLengthIsRefusedBeforeItsBody)
{
    CAutoFrame frame;
    std::uint32_t size = CAutoFrame::kMaxMessage + 1;
    // The length is written little-endian by hand as one more than the limit, with no body, so the
    // refusal must come from the header alone.
    std::string header{char(size & 0xFF), char((size >> 8) & 0xFF), char((size >> 16) & 0xFF), char(size >> 24)};
    frame.Append(header.data(), header.size());
    std::string message;
    EXPECT_EQ(frame.Next(message), CAutoFrame::kOversize);
    // GetAnnounced reports the length the header claimed, so the caller can name it.
    EXPECT_EQ(frame.GetAnnounced(), size);

    CAutoFrame atBound;
    // A body of exactly kMaxMessage is still accepted, so the limit is inclusive.
    std::string exact = CAutoFrame::Encode(std::string(CAutoFrame::kMaxMessage, ' '));
    atBound.Append(exact.data(), exact.size());
    EXPECT_EQ(atBound.Next(message), CAutoFrame::kMessage);
}

TEST(CAutoMessageTest, RequestRoundTrip)
{
    CAutoRequest request;
    request.m_nId = 12;
    request.m_nObject = 3;
    request.m_strMethod = "Open";
    request.m_args = {CAutoValue(L"/tmp/a.dxf"), CAutoValue(0)};
    CAutoRequest back;
    CAutoRequest::Decode(request.Encode(), back);
    EXPECT_EQ(back.m_nId, 12);
    EXPECT_EQ(back.m_nObject, 3);
    EXPECT_EQ(back.m_strMethod, "Open");
    ASSERT_EQ(back.m_args.size(), 2u);
    EXPECT_TRUE(back.m_args[0] == request.m_args[0]);
    EXPECT_TRUE(back.m_args[1] == request.m_args[1]);
}

TEST(CAutoMessageTest, MalformedRequestsAreProtocolErrorsThatKeepAReadableId)
{
    struct Case
    {
        const char* text;
        std::int64_t id;
    };
    // Decode stores the id as soon as it reads an integer one, before checking the other fields,
    // so a failed request can still be answered by id. A missing or string id, or text that is not
    // a JSON object, leaves the caller's -1.
    const Case cases[] = {
        {"not json", -1},
        {"[1,2]", -1},
        {R"({"object":1,"method":"X","args":[]})", -1},
        {R"({"id":"1","object":1,"method":"X","args":[]})", -1},
        {R"({"id":4,"method":"X","args":[]})", 4},
        {R"({"id":5,"object":1,"method":"","args":[]})", 5},
        {R"({"id":6,"object":1,"method":"X"})", 6},
        {R"({"id":7,"object":1,"method":"X","args":{}})", 7},
        {R"({"id":8,"object":1,"method":"X","args":[[1,"a"]]})", 8},
    };
    for (const auto& c : cases)
    {
        CAutoRequest request;
        // Preset to -1 to tell whether Decode wrote an id.
        request.m_nId = -1;
        EXPECT_EQ(CCallCode::Of([&] { CAutoRequest::Decode(c.text, request); }), CAutoException::kProtocol) << c.text;
        EXPECT_EQ(request.m_nId, c.id) << c.text;
    }
}

TEST(CAutoMessageTest, RepliesCarryAResultOrAnError)
{
    // A result reply keeps its id and value; an error reply can carry kNoId when no request id is
    // known.
    CAutoReply result = CAutoReply::Decode(CAutoReply::Result(3, CAutoValue(L"17.0")).Encode());
    EXPECT_FALSE(result.m_bError);
    EXPECT_EQ(result.m_nId, 3);
    EXPECT_EQ(result.m_result.AsText(), L"17.0");

    CAutoReply error = CAutoReply::Decode(CAutoReply::Error(CAutoReply::kNoId, 2, L"忙").Encode());
    EXPECT_TRUE(error.m_bError);
    EXPECT_EQ(error.m_nId, CAutoReply::kNoId);
    EXPECT_EQ(error.m_nCode, 2);
    EXPECT_EQ(error.m_strMessage, L"忙");

    // A reply needs an id and either a result or an error, an error code must be a number, and -2
    // is not accepted as an id.
    for (const char* text : {R"({"id":1})", R"({"result":1})", R"({"id":1,"error":{"code":"x","message":""}})",
                             R"({"id":-2,"result":1})"})
        EXPECT_EQ(CCallCode::Of([&] { CAutoReply::Decode(text); }), CAutoException::kProtocol) << text;
}

TEST(CAutoCommandLineTest, SplitsAsTheRegisteredCommandLineMeansIt)
{
    struct Case
    {
        const wchar_t* line;
        std::vector<std::wstring> argv;
    };
    // Quotes group text with spaces and may open and close mid-argument, so /a/"b c"d gives /a/b
    // cd. A backslash is literal unless it precedes a quote, and a doubled backslash before a
    // quote becomes one. Shell characters such as $( and backticks are plain text, split only on
    // whitespace.
    const Case cases[] = {
        {L"/opt/runvale/cadhost /Automation", {L"/opt/runvale/cadhost", L"/Automation"}},
        {L"  /a/b\t/Automation  ", {L"/a/b", L"/Automation"}},
        {L"\"/opt/run vale/cadhost\" /Automation", {L"/opt/run vale/cadhost", L"/Automation"}},
        {L"/a/\"b c\"d", {L"/a/b cd"}},
        {L"/a \"\"", {L"/a", L""}},
        {L"/a b\\c", {L"/a", L"b\\c"}},
        {L"/a \\\"x\\\"", {L"/a", L"\"x\""}},
        {L"/a \"c:\\\\\" d", {L"/a", L"c:\\", L"d"}},
        {L"/a $(rm -rf ~);`x`|y", {L"/a", L"$(rm", L"-rf", L"~);`x`|y"}},
    };
    for (const auto& c : cases)
    {
        std::vector<std::wstring> argv;
        std::wstring error;
        ASSERT_TRUE(CAutoCommandLine::Split(c.line, argv, error)) << error;
        EXPECT_EQ(argv, c.argv);
    }
}

TEST(CAutoCommandLineTest, EmptyLinesAndOpenQuotesAreRefused)
{
    for (const wchar_t* line : {L"", L"   ", L"\"/opt/cadhost /Automation"})
    {
        // argv starts non-empty to prove that a refused line leaves it untouched rather than half
        // filled.
        std::vector<std::wstring> argv{L"kept"};
        std::wstring error;
        EXPECT_FALSE(CAutoCommandLine::Split(line, argv, error));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(argv, std::vector<std::wstring>{L"kept"});
    }
}
