/*
 * Exercises a command host through the base fixture's Run, which feeds typed text and returns the
 * printed log. The areas covered are command name lookup, prompt answers, nested synchronous
 * calls, queued strings, recovery from exceptions, the in-command state, message-box defaults,
 * ZOOM and point text parsing. SetUp registers the same test commands before every test. Prompts
 * take their answers from the typed input, from scripted responder lines or from a console
 * callback, and a prompt that none of these answers is cancelled.
 */
#include <cadhost/AcEdApi.h>
#include <cadhost/AcEdCommandStack.h>
#include <cadhost/CHostPointText.h>
#include "CHostTestBase.h"

#include <stdexcept>
#include <vector>

namespace
{
// Each command prints a "RAN" line, and the tests find that line in the log to show which command
// ran.
void Mark(const wchar_t* text)
{
    acutPrintf(L"RAN %s\n", text);
}

// Test commands of the host's own kind, as a plug-in registers them.
void RegisterCommands()
{
    // The second name is the one a leading "_" looks up, and the third is the plain name. HELLO
    // gives them different values so that the name test can tell them apart.
    acedRegCmds->addCommand(L"T", L"T_HELLO", L"HELLO", 0, [] { Mark(L"HELLO"); });
    acedRegCmds->addCommand(L"T", L"T_DASH", L"T_DASH", 0, [] { Mark(L"DASH"); });
    // -T_DASH is a separate command from T_DASH. A dash before a name with no dashed command, such
    // as -HELLO, still runs the plain command.
    acedRegCmds->addCommand(L"T", L"-T_DASH", L"-T_DASH", 0, [] { Mark(L"-DASH"); });
    acedRegCmds->addCommand(L"T", L"T_ECHO", L"T_ECHO", 0, [] {
        std::wstring word;
        std::wstring line;
        AcGePoint3d point;
        // With 0, a blank ends the answer. With 1, only a line end does, so the line prompt reads
        // "two three" whole.
        int w = acedGetString(0, L"词: ", word);
        int l = acedGetString(1, L"行: ", line);
        int p = acedGetPoint(L"点: ", point);
        // Tests expect 5100 for an answered prompt. For an empty point answer they expect 5000,
        // and the point stays at the origin.
        acutPrintf(L"ECHO %d[%s] %d[%s] %d[%s]\n", w, word, l, line, p, CHostPointText::Format(point));
    });
    acedRegCmds->addCommand(L"T", L"T_OUTER", L"T_OUTER", 0, [] {
        // Each item answers one prompt in order, and "" answers the line prompt with an empty
        // string.
        int ran = acedCommand({L"T_ECHO", L"a b", L"", AcGePoint3d(1, 2, 3)});
        int unknown = acedCommand({L"NOSUCH"});
        // This call has no items left for its point prompt and is cancelled there; it does not
        // read the outer input.
        int shortOf = acedCommand({L"T_ECHO", L"x"});
        acutPrintf(L"CALL %d %d %d\n", ran, unknown, shortOf);
    });
    acedRegCmds->addCommand(L"T", L"T_QUEUE", L"T_QUEUE", 0, [] {
        // The queue test expects this text to run after T_QUEUE returns and before the remaining
        // typed input.
        acDocManager->sendStringToExecute(acDocManager->curDocument(), L"HELLO\n", false, false, true);
        Mark(L"QUEUE");
    });
    // The exception leaves the lambda. The host prints "T_THROW 出错中断：boom", leaves the command and
    // runs the next one.
    acedRegCmds->addCommand(L"T", L"T_THROW", L"T_THROW", 0, [] { throw std::runtime_error("boom"); });
}

class HostCommandTest : public CHostTestBase
{
protected:
    void SetUp() override
    {
        CHostTestBase::SetUp();
        RegisterCommands();
    }
};

TEST_F(HostCommandTest, NamesIgnoreCaseAndTakeTheUnderscoreAndDashPrefixes)
{
    struct Case
    {
        const wchar_t* input;
        const wchar_t* ran;
    };
    // Names match in any case, and a blank, a line end or the end of input ends them. "_" and "-"
    // combine as "_-".
    const Case cases[] = {
        {L"hello\n", L"RAN HELLO"},     {L"t_HeLLo ", L"RAN HELLO"},   {L"_T_HELLO ", L"RAN HELLO"},
        {L"-T_DASH\n", L"RAN -DASH"},   {L"t_dash\n", L"RAN DASH"},    {L"_-t_dash ", L"RAN -DASH"},
        {L"-HELLO\n", L"RAN HELLO"},    {L"HELLO", L"RAN HELLO"},
    };
    for (const Case& c : cases)
        EXPECT_NE(Run(c.input).find(c.ran), std::wstring::npos) << c.input;
    // "_" asks for the global name: the local name alone is not found.
    EXPECT_NE(Run(L"_HELLO\n").find(L"未知命令“_HELLO”"), std::wstring::npos);
}

TEST_F(HostCommandTest, ABlankOrALineEndEndsAnAnswerAndAloneStandsForEnter)
{
    // "one" ends at the blank, the line prompt takes "two three" up to the line end, and "4,5"
    // becomes a point with z 0.
    EXPECT_NE(Run(L"T_ECHO one two three\n4,5\n").find(L"ECHO 5100[one] 5100[two three] 5100[4,5,0]"),
              std::wstring::npos);
    // The first blank ends the name and the second gives an empty word. Each of the two empty
    // lines then answers one more prompt.
    EXPECT_NE(Run(L"T_ECHO  \n\n").find(L"ECHO 5100[] 5100[] 5000[0,0,0]"), std::wstring::npos);
    // Several commands on one line, and blanks between them, run in order.
    std::wstring log = Run(L"HELLO  T_DASH \n");
    EXPECT_LT(log.find(L"RAN HELLO"), log.find(L"RAN DASH"));
}

TEST_F(HostCommandTest, SynchronousCallsReadOnlyTheirOwnItems)
{
    // The "\n" after "rest" ends that word, so it runs as a command once T_OUTER finishes.
    std::wstring log = Run(L"T_OUTER rest\n");
    EXPECT_NE(log.find(L"ECHO 5100[a b] 5100[] 5100[1,2,3]"), std::wstring::npos) << log;
    // The short call is cancelled at its second prompt instead of taking
    // "rest" from the outer command's input; "rest" then runs as a command.
    EXPECT_NE(log.find(L"CALL 5100 -5001 -5002"), std::wstring::npos) << log;
    EXPECT_NE(log.find(L"未知命令“REST”"), std::wstring::npos) << log;
}

TEST_F(HostCommandTest, QueuedInputRunsAfterTheCommandAndBeforeTheRest)
{
    OpenBlank(L"/tmp/queue.dxf");
    std::wstring log = Run(L"T_QUEUE T_DASH\n");
    size_t queue = log.find(L"RAN QUEUE");
    size_t queued = log.find(L"RAN HELLO");
    size_t rest = log.find(L"RAN DASH");
    ASSERT_NE(rest, std::wstring::npos) << log;
    EXPECT_LT(queue, queued);
    EXPECT_LT(queued, rest);
}

TEST_F(HostCommandTest, AnExceptionEndsTheCommandAndTheHostGoesOn)
{
    std::wstring log = Run(L"T_THROW HELLO\n");
    EXPECT_NE(log.find(L"T_THROW 出错中断：boom"), std::wstring::npos) << log;
    EXPECT_NE(log.find(L"RAN HELLO"), std::wstring::npos);
    EXPECT_FALSE(Host().GetProcessor().IsInCommand());
}

TEST_F(HostCommandTest, TheHostIsInACommandFromItsStartToItsEndOnce)
{
    std::vector<bool> states;
    // The listener records each change of state. The nested calls inside T_OUTER must add no
    // transitions of their own.
    Host().GetProcessor().SetStateListener([&](bool in) { states.push_back(in); });
    Run(L"T_OUTER\n");
    Host().GetProcessor().SetStateListener(nullptr);
    EXPECT_EQ(states, (std::vector<bool>{true, false}));
}

TEST_F(HostCommandTest, APromptWithNobodyToAnswerIsCancelled)
{
    EXPECT_NE(Run(L"T_ECHO\n").find(L"*取消*"), std::wstring::npos);
    // Scripted lines answer prompts one each, in the order they were added.
    Editor().GetResponder().Add(L"w");
    Editor().GetResponder().Add(L"a line");
    Editor().GetResponder().Add(L"7,8,9");
    EXPECT_NE(Run(L"T_ECHO\n").find(L"ECHO 5100[w] 5100[a line] 5100[7,8,9]"), std::wstring::npos);
}

TEST_F(HostCommandTest, APersonAtTheConsoleAnswersPrompts)
{
    std::vector<std::wstring> lines = {L"typed", L"the line", L"x", L"1,1"};
    size_t next = 0;
    Editor().SetConsole([&](std::wstring& line) {
        if (next == lines.size())
            return false;
        line = lines[next++];
        return true;
    }, true);
    // "x" is no point, so the point is asked for again.
    std::wstring log = Run(L"T_ECHO\n");
    // "x" is rejected with "需要点。" and the point prompt repeats, taking "1,1" with z 0.
    EXPECT_NE(log.find(L"需要点。"), std::wstring::npos);
    EXPECT_NE(log.find(L"ECHO 5100[typed] 5100[the line] 5100[1,1,0]"), std::wstring::npos) << log;
}

TEST_F(HostCommandTest, MessageBoxesAnswerWithoutWaiting)
{
    struct Case
    {
        UINT type;
        const wchar_t* scripted;   // null: nobody answers
        int answer;
    };
    // With no answer, the default button wins: MB_DEFBUTTON2 picks No and MB_DEFBUTTON3 picks
    // Cancel. A scripted "maybe" that fits no button also falls back to the default, without a
    // second asking.
    const Case cases[] = {
        {MB_OK, nullptr, IDOK},
        {MB_YESNO, nullptr, IDYES},
        {MB_YESNO | MB_DEFBUTTON2, nullptr, IDNO},
        {MB_YESNOCANCEL | MB_DEFBUTTON3, nullptr, IDCANCEL},
        {MB_OKCANCEL | MB_DEFBUTTON2, nullptr, IDCANCEL},
        {MB_YESNO, L"n", IDNO},
        {MB_YESNO | MB_DEFBUTTON2, L"是", IDYES},
        {MB_YESNO | MB_DEFBUTTON2, L"maybe", IDNO},
        {MB_OKCANCEL, L"cancel", IDCANCEL},
    };
    for (const Case& c : cases)
    {
        if (c.scripted)
            Editor().GetResponder().Add(c.scripted);
        EXPECT_EQ(acedMessageBox(L"文本", L"标题", c.type), c.answer) << c.type;
    }
    EXPECT_NE(Editor().GetLog().find(L"[标题] 文本"), std::wstring::npos);
    // The log names the default that was taken, here No from the MB_DEFBUTTON2 case.
    EXPECT_NE(Editor().GetLog().find(L"没有人回答，取默认按钮：否"), std::wstring::npos);
}

TEST_F(HostCommandTest, APersonIsAskedAgainUntilTheAnswerFitsAButton)
{
    std::vector<std::wstring> lines = {L"what", L"y"};
    size_t next = 0;
    Editor().SetConsole([&](std::wstring& line) {
        if (next == lines.size())
            return false;
        line = lines[next++];
        return true;
    }, false);
    // "what" fits no button, so the console is read again, and "y" gives IDYES after both lines.
    EXPECT_EQ(acedMessageBox(L"继续？", L"问题", MB_YESNO | MB_DEFBUTTON2), IDYES);
    EXPECT_EQ(next, 2u);
}

TEST_F(HostCommandTest, ZoomFitsTheViewToAWindow)
{
    AcApDocument* document = OpenBlank(L"/tmp/zoom.dxf");
    // The window (0,0)–(8,3) gives center (4,1.5), and the test expects height 6.
    Run(L"ZOOM 0,0 8,3\n");
    EXPECT_EQ(document->GetViewCenter(), AcGePoint3d(4, 1.5, 0));
    EXPECT_DOUBLE_EQ(document->GetViewHeight(), 6.0);
    // The corners may come in any order: (3,4) and (0,10) give center (1.5,7).
    Run(L"_zoom W 3,4 0,10\n");
    EXPECT_EQ(document->GetViewCenter(), AcGePoint3d(1.5, 7, 0));
    EXPECT_DOUBLE_EQ(document->GetViewHeight(), 6.0);
    // After CLOSE no document is left, so ZOOM reports that no drawing is open.
    Run(L"CLOSE\n");
    EXPECT_EQ(acDocManager->documentCount(), 0);
    EXPECT_NE(Run(L"ZOOM\n").find(L"没有打开的图形"), std::wstring::npos);
}

TEST(HostPointTextTest, PointsAreTwoOrThreeNumbersAndNothingElse)
{
    AcGePoint3d p;
    EXPECT_TRUE(CHostPointText::Parse(L"1,2", p));
    EXPECT_EQ(p, AcGePoint3d(1, 2, 0));
    EXPECT_TRUE(CHostPointText::Parse(L"-1.5,2e1,3", p));
    EXPECT_EQ(p, AcGePoint3d(-1.5, 20, 3));
    // The parser rejects empty parts, too few or too many numbers, blanks, letters, trailing text
    // and inf.
    for (const wchar_t* bad : {L"", L"1", L"1,", L",1", L"1,2,3,4", L"1, 2", L"a,b", L"1,2x", L"inf,1"})
        EXPECT_FALSE(CHostPointText::Parse(bad, p)) << bad;
}
}
