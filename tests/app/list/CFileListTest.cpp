/*
 * Checks CFileList, a list of drawing files, through its public methods; its questions go to a
 * scripted CListPrompter that records every box it is shown. Each test builds a list with Fill or
 * ListOfResults, marks rows with Select or SetSelected, runs one operation and then compares the
 * row text from Rows or Names, the captions recorded, and IsModified. Most tests are tables of
 * cases run under SCOPED_TRACE, with a fresh list and prompter per case so no state carries over.
 * The sections cover inserting, deleting and moving rows, selecting, job status reports, sorting,
 * hint texts and command enabling.
 */
#include <list/CFileList.h>

#include "CTestEnv.h"

#include <base/CFilePath.h>
#include <jobs/CJobPrompter.h>
#include <jobs/CJobRowSink.h>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

namespace
{
// A user who answers the list's questions from a script and notes every box
// as "caption|text".
class CListPrompter : public CJobPrompter
{
public:
    // Error boxes are recorded in the same vector as questions, so the tests can check every box
    // shown and its order.
    void ShowError(const std::wstring& text, const std::wstring& caption) override
    {
        m_boxes.push_back(caption + L"|" + text);
    }
    BOOL AskYesNo(const std::wstring& text, const std::wstring& caption) override
    {
        m_boxes.push_back(caption + L"|" + text);
        // Every yes/no question gets the same fixed answer, so a test can script only one answer
        // for AskYesNo.
        return m_bYes;
    }
    int AskYesNoCancel(const std::wstring& text, const std::wstring& caption) override
    {
        m_boxes.push_back(caption + L"|" + text);
        // With no scripted answer left, the reply is Yes. The tests also check that the queue ends
        // empty, so any scripted answer that was never asked for shows up as a failure.
        if (m_answers.empty())
            return IDYES;
        // Answers are taken from the front, so the queue is written in the order the questions are
        // expected.
        int answer = m_answers.front();
        m_answers.pop_front();
        return answer;
    }

    // The captions of the boxes shown, in order.
    std::vector<std::wstring> Captions() const
    {
        // The caption is the text before the first '|'. The caption is stored first, so a '|'
        // inside the box text does not shorten it.
        std::vector<std::wstring> captions;
        for (const std::wstring& box : m_boxes)
            captions.push_back(box.substr(0, box.find(L'|')));
        return captions;
    }

    // The answer to every AskYesNo call; defaults to Yes.
    BOOL m_bYes = TRUE;
    // Answers to AskYesNoCancel, used front first.
    std::deque<int> m_answers;
    // Every box shown, as "caption|text", in the order shown.
    std::vector<std::wstring> m_boxes;
};

// Short names so the case tables stay on one line each.
const int Y = CJobPrompter::IDYES;
const int N = CJobPrompter::IDNO;
const int C = CJobPrompter::IDCANCEL;

// The exact captions expected for the duplicate question, the position question and the
// no-selection error.
const std::wstring kDuplicate = L"确认重复添加";
const std::wstring kPosition = L"选择插入位置";
const std::wstring kNoSelection = L"没有选择文件";

// A list of the rows named, each "/d/<name>.dxf".
void Fill(CFileList& list, const std::vector<std::wstring>& names)
{
    // Every row gets the folder "/d" and the name plus ".dxf", so "a" becomes "/d/a.dxf".
    CFileEntryArray entries;
    for (const std::wstring& name : names)
        entries.emplace_back(L"/d", name + L".dxf");
    // SetFiles replaces all rows and leaves the list unmodified, as the last test checks.
    list.SetFiles(entries);
}

// The rows' names without the extension, blank-separated; a selected row
// is marked with '*'.
std::wstring Rows(const CFileList& list)
{
    std::wstring text;
    for (int row = 0; row < list.GetCount(); ++row)
    {
        std::wstring name = list.GetEntry(row).m_strName;
        // Only a ".dxf" ending is removed, and only from names longer than four characters. A name
        // such as "r s.dwg" is printed whole.
        if (name.size() > 4 && name.substr(name.size() - 4) == L".dxf")
            name.resize(name.size() - 4);
        // Rows are joined by single blanks and a selected row gets a '*'. For example, rows a and
        // b with b selected give "a b*", and an empty list gives "".
        text += (text.empty() ? L"" : L" ") + name + (list.IsSelected(row) ? L"*" : L"");
    }
    return text;
}

void Select(CFileList& list, const std::vector<int>& rows)
{
    // Only adds to the selection; rows already selected stay selected.
    for (int row : rows)
        list.SetSelected(row, TRUE);
}
} // namespace

// ---------------------------------------------------------------- inserting

TEST(CFileListTest, InsertFilesFollowsSelectionAnswersAndDuplicates)
{
    // One InsertFiles scenario: the starting rows and selection, the paths given, the scripted
    // answers, and the expected return, rows, captions and modified flag.
    struct Case
    {
        const char* what;
        std::vector<std::wstring> rows;
        std::vector<int> selected;
        std::vector<std::wstring> paths;
        std::deque<int> answers;
        BOOL result;
        std::wstring expected;
        std::vector<std::wstring> captions;
        BOOL modified;
    };
    // Where rows go: with nothing selected or several selected, the new rows go before the last
    // row, so a..e plus x and y gives "a b c d x y e". With one selected row that is not last,
    // they go before it. A selected last row raises the position question: Yes appends, No inserts
    // before it, and Cancel returns FALSE with nothing changed. A path already listed, compared
    // with case, asks the duplicate question first; Cancel there ends everything before the
    // position question. If every path is refused as a duplicate, the call still returns TRUE but
    // the list stays unmodified.
    const std::vector<Case> cases = {
        {"empty list: row 0, no question", {}, {}, {L"/n/x.dxf"}, {}, TRUE, L"x", {}, TRUE},
        {"nothing selected: before the last row", {L"a", L"b", L"c", L"d", L"e"}, {}, {L"/n/x.dxf", L"/n/y.dxf"}, {},
         TRUE, L"a b c d x y e", {}, TRUE},
        {"two selected: before the last row", {L"a", L"b", L"c"}, {0, 1}, {L"/n/x.dxf"}, {}, TRUE, L"a* b* x c", {},
         TRUE},
        {"one selected, not last: before it", {L"a", L"b", L"c"}, {1}, {L"/n/x.dxf"}, {}, TRUE, L"a x b* c", {}, TRUE},
        {"last selected, Yes: appended", {L"a", L"b"}, {1}, {L"/n/x.dxf"}, {Y}, TRUE, L"a b* x", {kPosition}, TRUE},
        {"last selected, No: before it", {L"a", L"b"}, {1}, {L"/n/x.dxf"}, {N}, TRUE, L"a x b*", {kPosition}, TRUE},
        {"last selected, Cancel: nothing", {L"a", L"b"}, {1}, {L"/n/x.dxf"}, {C}, FALSE, L"a b*", {kPosition}, FALSE},
        {"only row selected counts as last", {L"a"}, {0}, {L"/n/x.dxf"}, {N}, TRUE, L"x a*", {kPosition}, TRUE},
        {"duplicate, Yes: both", {L"a", L"b"}, {}, {L"/d/a.dxf", L"/n/x.dxf"}, {Y}, TRUE, L"a a x b", {kDuplicate},
         TRUE},
        {"duplicate, No: dropped", {L"a", L"b"}, {}, {L"/d/a.dxf", L"/n/x.dxf"}, {N}, TRUE, L"a x b", {kDuplicate},
         TRUE},
        {"duplicate, Cancel: nothing and no position question", {L"a", L"b"}, {1}, {L"/d/a.dxf"}, {C}, FALSE, L"a b*",
         {kDuplicate}, FALSE},
        {"duplicate, No, then the position question", {L"a", L"b"}, {1}, {L"/d/a.dxf", L"/n/x.dxf"}, {N, Y}, TRUE,
         L"a b* x", {kDuplicate, kPosition}, TRUE},
        {"every path a refused duplicate: asked, nothing inserted", {L"a", L"b"}, {1}, {L"/d/b.dxf"}, {N, N}, TRUE,
         L"a b*", {kDuplicate, kPosition}, FALSE},
        {"other letter case is another drawing", {L"a", L"b"}, {}, {L"/d/A.dxf", L"/D/a.dxf"}, {}, TRUE,
         L"a A a b", {}, TRUE},
        {"a new path twice, not listed: both, no question", {L"a"}, {}, {L"/n/x.dxf", L"/n/x.dxf"}, {}, TRUE,
         L"x x a", {}, TRUE},
        {"a path without a separator is skipped", {L"a"}, {}, {L"x.dxf"}, {}, TRUE, L"a", {}, FALSE},
        {"nothing given", {L"a"}, {}, {}, {}, TRUE, L"a", {}, FALSE},
    };
    for (const Case& c : cases)
    {
        // Names the failing case in any assertion message from this iteration.
        SCOPED_TRACE(c.what);
        CListPrompter prompter;
        prompter.m_answers = c.answers;
        CFileList list(&prompter);
        Fill(list, c.rows);
        Select(list, c.selected);
        // The list is built fresh with the scripted prompter each time, so the answers queue
        // starts from the case's own answers.
        EXPECT_EQ(c.result, list.InsertFiles(c.paths));
        EXPECT_EQ(c.expected, Rows(list));
        EXPECT_EQ(c.captions, prompter.Captions());
        EXPECT_EQ(c.modified, list.IsModified());
        // Confirms that no scripted answer was left over, meaning no expected question was
        // skipped.
        EXPECT_TRUE(prompter.m_answers.empty());
    }
}

TEST(CFileListTest, InsertedRowsAreNewAndSplitAtTheLastSeparator)
{
    // Built without a prompter. Nothing is selected here, so InsertFiles asks no question.
    CFileList list;
    Fill(list, {L"a"});
    list.SetRowStatus(0, JOB_ROW_DONE);
    list.SetRowResult(0, L"ok");
    // With nothing selected, the two paths go before the only row, so they become rows 0 and 1 and
    // the old row moves to 2.
    ASSERT_TRUE(list.InsertFiles({L"/a.dxf", L"/p/q/r s.dwg"}));
    ASSERT_EQ(3, list.GetCount());
    // The path is split at its last '/', so "/a.dxf" has an empty folder. GetFullPath still
    // rebuilds the path with the leading separator.
    EXPECT_EQ(L"", list.GetEntry(0).m_strFolder);
    EXPECT_EQ(L"a.dxf", list.GetEntry(0).m_strName);
    EXPECT_EQ(L"/a.dxf", list.GetEntry(0).GetFullPath());
    EXPECT_EQ(L"/p/q", list.GetEntry(1).m_strFolder);
    EXPECT_EQ(L"r s.dwg", list.GetEntry(1).m_strName);
    // Inserted rows start with the new image and an empty result.
    EXPECT_EQ(CFileList::IMAGE_NEW, list.GetImage(0));
    EXPECT_EQ(L"", list.GetResult(1));
    // The old row keeps what the job showed on it.
    EXPECT_EQ(CFileList::IMAGE_DONE, list.GetImage(2));
    EXPECT_EQ(L"ok", list.GetResult(2));
}

TEST(CFileListTest, PathsWithControlCharactersAreLeftOutAndNamedOnce)
{
    CListPrompter prompter;
    CFileList list(&prompter);
    // Three of the four paths hold a control character: a line feed, DEL and a tab. Only
    // "/d/good.dxf" is listed.
    ASSERT_TRUE(list.InsertFiles({L"/d/a\nb.dxf", L"/d/good.dxf", L"/d/c\x7f.dxf", L"/d/t\tab.dxf"}));
    EXPECT_EQ(L"good", Rows(list));
    // All rejected paths are named in a single box rather than one box each.
    ASSERT_EQ(1u, prompter.m_boxes.size());
    const std::wstring& box = prompter.m_boxes[0];
    // Each control character is written as <U+XXXX> with four hex digits, so the path can be read
    // without the character acting on the text.
    EXPECT_NE(std::wstring::npos, box.find(L"/d/a<U+000A>b.dxf"));
    EXPECT_NE(std::wstring::npos, box.find(L"/d/c<U+007F>.dxf"));
    EXPECT_NE(std::wstring::npos, box.find(L"/d/t<U+0009>ab.dxf"));
    // The box stays one line per path.
    EXPECT_EQ(std::wstring::npos, box.find(L'\t'));
    // With three rejected paths the box holds exactly three line breaks, so none of them comes
    // from the escaped characters.
    EXPECT_EQ(3, std::count(box.begin(), box.end(), L'\n'));
}

// ---------------------------------------------------------------- deleting and moving

TEST(CFileListTest, DeleteRemovesTheSelectedRowsAfterAsking)
{
    // One DeleteSelected scenario: the rows selected, the answer to the confirmation, the expected
    // return, the remaining rows and the captions.
    struct Case
    {
        const char* what;
        std::vector<int> selected;
        BOOL yes;
        BOOL result;
        std::wstring expected;
        std::vector<std::wstring> captions;
    };
    // Deleting b, d and e from a..f leaves "a c f". Answering No keeps every row and the
    // selection. With nothing selected only the error box appears and no question is asked.
    const std::vector<Case> cases = {
        {"rows 1, 3 and 4 of six", {1, 3, 4}, TRUE, TRUE, L"a c f", {L"确认删除"}},
        {"every row", {0, 1, 2, 3, 4, 5}, TRUE, TRUE, L"", {L"确认删除"}},
        {"the answer No", {1}, FALSE, FALSE, L"a b* c d e f", {L"确认删除"}},
        {"nothing selected", {}, TRUE, FALSE, L"a b c d e f", {kNoSelection}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CListPrompter prompter;
        prompter.m_bYes = c.yes;
        CFileList list(&prompter);
        Fill(list, {L"a", L"b", L"c", L"d", L"e", L"f"});
        // Row c gets a result and row f a failed status, so the later loop can check that both
        // follow their own file after rows are removed.
        list.SetRowResult(2, L"c's");
        list.SetRowStatus(5, JOB_ROW_FAILED);
        Select(list, c.selected);
        EXPECT_EQ(c.result, list.DeleteSelected());
        EXPECT_EQ(c.expected, Rows(list));
        EXPECT_EQ(c.captions, prompter.Captions());
        // The list is modified exactly when the delete went ahead.
        EXPECT_EQ(c.result, list.IsModified());
        // What a row showed stays with it.
        for (int row = 0; row < list.GetCount(); ++row)
        {
            const std::wstring& name = list.GetEntry(row).m_strName;
            // The result and image are looked up by file name, not by index, so after a delete
            // they must have moved with their row.
            EXPECT_EQ(name == L"c.dxf" ? L"c's" : L"", list.GetResult(row));
            EXPECT_EQ(name == L"f.dxf" ? CFileList::IMAGE_FAILED : CFileList::IMAGE_NEW, list.GetImage(row));
        }
    }
}

TEST(CFileListTest, MovesCarryTheNeighbourRowPastTheSelectedBlock)
{
    // One MoveUp or MoveDown scenario, with the expected return, rows and captions.
    struct Case
    {
        const char* what;
        bool up;
        std::vector<int> selected;
        BOOL result;
        std::wstring expected;
        std::vector<std::wstring> captions;
    };
    // A move shifts the whole selected block by one and carries the neighbour row to its other
    // side. Up with c..e selected moves b below the block, giving "a c d e b f". Down moves f
    // above the block, giving "a b f c d e". A block already at the top or bottom returns FALSE
    // with no box. A selection with gaps shows an error box and changes nothing.
    const std::vector<Case> cases = {
        {"up, rows 2 to 4", true, {2, 3, 4}, TRUE, L"a c* d* e* b f", {}},
        {"down, rows 2 to 4", false, {2, 3, 4}, TRUE, L"a b f c* d* e*", {}},
        {"up, one row", true, {5}, TRUE, L"a b c d f* e", {}},
        {"up from the first row: nothing", true, {0, 1}, FALSE, L"a* b* c d e f", {}},
        {"down from the last row: nothing", false, {5}, FALSE, L"a b c d e f*", {}},
        {"not consecutive", true, {1, 3}, FALSE, L"a b* c d* e f", {L"文件选择不连续"}},
        {"nothing selected", false, {}, FALSE, L"a b c d e f", {kNoSelection}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CListPrompter prompter;
        CFileList list(&prompter);
        Fill(list, {L"a", L"b", L"c", L"d", L"e", L"f"});
        // Row b carries a done status and a result, so each case can check that both travel with
        // b.
        list.SetRowStatus(1, JOB_ROW_DONE);
        list.SetRowResult(1, L"b's");
        Select(list, c.selected);
        EXPECT_EQ(c.result, c.up ? list.MoveUp() : list.MoveDown());
        EXPECT_EQ(c.expected, Rows(list));
        EXPECT_EQ(c.captions, prompter.Captions());
        // Only a move that happened marks the list modified.
        EXPECT_EQ(c.result, list.IsModified());
        for (int row = 0; row < list.GetCount(); ++row)
        {
            bool b = list.GetEntry(row).m_strName == L"b.dxf";
            EXPECT_EQ(b ? L"b's" : L"", list.GetResult(row));
            EXPECT_EQ(b ? CFileList::IMAGE_DONE : CFileList::IMAGE_NEW, list.GetImage(row));
        }
    }
}

// ---------------------------------------------------------------- selecting

TEST(CFileListTest, SelectCommandsOnlyAddToTheSelection)
{
    CListPrompter prompter;
    CFileList list(&prompter);
    // Three names are the same word with different letter case or extension, spread over different
    // folders. This shows which of those differences SelectSameName ignores.
    CFileEntryArray entries = {{L"/a", L"Plan.dxf"}, {L"/b", L"PLAN.DXF"}, {L"/a", L"other.dxf"}, {L"/c", L"plan.dwg"}};
    list.SetFiles(entries);

    // With nothing selected, both commands show an error box and return FALSE, giving two boxes in
    // total and no selection.
    EXPECT_FALSE(list.SelectSameName());
    EXPECT_FALSE(list.SelectSameStatus());
    ASSERT_EQ(2u, prompter.m_boxes.size());
    EXPECT_EQ(0, list.GetSelectedCount());

    list.SetSelected(0, TRUE);
    // The name match ignores case and folder but not the extension. "Plan.dxf" selects "PLAN.DXF"
    // in "/b", but not "plan.dwg".
    ASSERT_TRUE(list.SelectSameName());
    EXPECT_EQ((std::vector<int>{0, 1}), list.GetSelectedRows());

    // Inverting the selection {0,1} gives {2,3}, and SelectAll then selects all four rows.
    list.InvertSelection();
    EXPECT_EQ((std::vector<int>{2, 3}), list.GetSelectedRows());
    list.SelectAll();
    EXPECT_EQ(4, list.GetSelectedCount());

    list.ClearSelection();
    // After this, rows 1 and 3 have failed, row 2 is done and row 0 keeps the new status. Rows 0
    // and 1 are then selected.
    list.SetRowStatus(1, JOB_ROW_FAILED);
    list.SetRowStatus(3, JOB_ROW_FAILED);
    list.SetRowStatus(2, JOB_ROW_DONE);
    list.SetSelected(1, TRUE);
    list.SetSelected(0, TRUE);
    ASSERT_TRUE(list.SelectSameStatus());
    // Row 0 is unprocessed like no other; rows 1 and 3 failed alike.
    EXPECT_EQ((std::vector<int>{0, 1, 3}), list.GetSelectedRows());
}

TEST(CFileListTest, SelectFilesMatchesEveryEnabledCondition)
{
    using F = CFileList::FindParam;
    struct Case
    {
        const char* what;
        F param;
        std::vector<int> expected;
    };
    // Builds a FindParam with only the name condition enabled, using the given text and kind of
    // match.
    auto name = [](const std::wstring& text, int type) {
        F f;
        f.m_bFindHasFileName = TRUE;
        f.m_strFindFileName = text;
        f.m_nFindNameType = type;
        return f;
    };
    // The folder must begin with "/WORK", which matches "/work/a" and "/Work/b" because case is
    // ignored. The result must contain the given character, which matches rows 1 and 2. Only row 1
    // meets both conditions.
    F pathAndResult;
    pathAndResult.m_bFindHasFilePath = TRUE;
    pathAndResult.m_strFindFilePath = L"/WORK";
    pathAndResult.m_nFindPathType = CFileList::MATCH_BEGINS;
    pathAndResult.m_bFindHasInfoText = TRUE;
    pathAndResult.m_strFindInfoText = L"个";
    // The text is set but the name condition is turned off, so it must have no effect.
    F disabledText = name(L"nothing like it", CFileList::MATCH_EQUALS);
    disabledText.m_bFindHasFileName = FALSE;
    // The name compared includes the extension, so "a1" equals no row and "a1.dwg" equals row 0.
    // ".DWG" ends every name because case is ignored. An empty text and the unknown kind 9 both
    // match every row.
    const std::vector<Case> cases = {
        {"*N with .DWG: every name carries its extension", name(L".DWG", CFileList::MATCH_ENDS), {0, 1, 2}},
        {"N with a name without extension: none", name(L"a1", CFileList::MATCH_EQUALS), {}},
        {"N with the whole name, any case", name(L"a1.dwg", CFileList::MATCH_EQUALS), {0}},
        {"N* begins", name(L"b", CFileList::MATCH_BEGINS), {1, 2}},
        {"*N* contains", name(L"2", CFileList::MATCH_CONTAINS), {1}},
        {"an empty text matches every row", name(L"", CFileList::MATCH_CONTAINS), {0, 1, 2}},
        {"an unknown kind matches always", name(L"zzz", 9), {0, 1, 2}},
        {"path and result together", pathAndResult, {1}},
        {"no condition enabled: every row", disabledText, {0, 1, 2}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CFileList list;
        list.SetFiles({{L"/work/a", L"a1.dwg"}, {L"/Work/b", L"b2.DWG"}, {L"/home", L"b3.dwg"}});
        list.SetRowResult(1, L"处理3个");
        list.SetRowResult(2, L"处理4个");
        list.SelectFiles(c.param);
        EXPECT_EQ(c.expected, list.GetSelectedRows());
    }
    // A selection already there stays.
    CFileList list;
    list.SetFiles({{L"/x", L"a.dwg"}, {L"/x", L"b.dwg"}});
    list.SetSelected(0, TRUE);
    // Row 1 matches and is added, while row 0 stays selected, so two rows end up selected.
    list.SelectFiles(name(L"B.DWG", CFileList::MATCH_EQUALS));
    EXPECT_EQ(2, list.GetSelectedCount());
}

// ---------------------------------------------------------------- job rows

TEST(CFileListTest, JobReportsSetImagesAndResults)
{
    CFileList list;
    Fill(list, {L"a", L"b", L"c"});
    // Statuses beyond the rows, below zero or unknown (17) are ignored, as is the result for row
    // 5. So each row shows only the first valid status set on it.
    list.SetRowStatus(0, JOB_ROW_WORKING);
    list.SetRowStatus(1, JOB_ROW_FAILED);
    list.SetRowStatus(2, JOB_ROW_DONE);
    list.SetRowStatus(3, JOB_ROW_DONE);    // past the end: nothing
    list.SetRowStatus(-1, JOB_ROW_DONE);
    list.SetRowStatus(0, 17);              // no such status: nothing
    list.SetRowResult(2, L"done");
    list.SetRowResult(5, L"lost");
    EXPECT_EQ(CFileList::IMAGE_WORKING, list.GetImage(0));
    EXPECT_EQ(CFileList::IMAGE_FAILED, list.GetImage(1));
    EXPECT_EQ(CFileList::IMAGE_DONE, list.GetImage(2));
    EXPECT_EQ(L"done", list.GetResult(2));
    // Rows 0 and 1 have no result yet, so this is FALSE until both get one.
    EXPECT_FALSE(list.AllFilesHaveResult());
    list.SetRowResult(0, L"x");
    list.SetRowResult(1, L"y");
    EXPECT_TRUE(list.AllFilesHaveResult());

    // A reset clears every row, whichever row it names.
    list.SetRowStatus(1, JOB_ROW_RESET);
    for (int row = 0; row < 3; ++row)
    {
        EXPECT_EQ(CFileList::IMAGE_NEW, list.GetImage(row));
        EXPECT_EQ(L"", list.GetResult(row));
    }
    // Status and result reports never mark the list modified, even a reset that clears every row.
    EXPECT_FALSE(list.IsModified());
    CFileList empty;
    // An empty list counts as having every result.
    EXPECT_TRUE(empty.AllFilesHaveResult());
}

TEST(CFileListTest, WorkingAndFailedRowsShowUpToThreeRowsAhead)
{
    struct Case
    {
        // The row count, the reported row and status, and the row the list should scroll to (-1
        // for none).
        int count;
        int row;
        int status;
        int expected;
    };
    // For working or failed rows, the row to show is the reported row plus 3, capped at the last
    // row. For example, with 10 rows, row 7 gives min(10, 9) = 9. Done and reset statuses, and
    // rows outside the list, give -1.
    const std::vector<Case> cases = {
        {10, 0, JOB_ROW_WORKING, 3}, {10, 0, JOB_ROW_FAILED, 3}, {10, 7, JOB_ROW_WORKING, 9},
        {10, 9, JOB_ROW_WORKING, 9}, {10, 8, JOB_ROW_FAILED, 9},  {10, 4, JOB_ROW_DONE, -1},
        {10, 4, JOB_ROW_RESET, -1},  {1, 0, JOB_ROW_WORKING, 0},  {10, 10, JOB_ROW_WORKING, -1},
        {10, -1, JOB_ROW_WORKING, -1},
    };
    for (const Case& c : cases)
    {
        CFileList list;
        Fill(list, std::vector<std::wstring>(c.count, L"x"));
        EXPECT_EQ(c.expected, list.GetRowToShow(c.row, c.status)) << c.count << " rows, row " << c.row;
    }
}

// ---------------------------------------------------------------- sorting

namespace
{
// A list of rows with these results, named r0, r1, ... in their first order.
CFileList ListOfResults(const std::vector<std::wstring>& results)
{
    // The names have no extension, so Names prints r0, r1, ... exactly as given, showing where
    // each first row ended up.
    CFileList list;
    CFileEntryArray entries;
    for (size_t i = 0; i < results.size(); ++i)
        entries.emplace_back(L"/d", L"r" + std::to_wstring(i));
    list.SetFiles(entries);
    for (size_t i = 0; i < results.size(); ++i)
        list.SetRowResult(static_cast<int>(i), results[i]);
    return list;
}

std::wstring Names(const CFileList& list)
{
    // Prints the raw names, extension included, joined by blanks.
    std::wstring text;
    for (int row = 0; row < list.GetCount(); ++row)
        text += (text.empty() ? L"" : L" ") + list.GetEntry(row).m_strName;
    return text;
}
} // namespace

TEST(CFileListTest, SortByResultsKeepsTiesInBothDirections)
{
    // Forty-digit numbers are too large for any built-in integer. The expected order shows that
    // number keys are compared as digit strings: the 20-digit value sorts before both 40-digit
    // ones.
    const std::wstring big = L"1234567890123456789012345678901234567890";       // 40 digits
    const std::wstring bigger = L"1234567890123456789012345678901234567891";
    struct Case
    {
        const char* what;
        std::vector<std::wstring> results;
        int mode;
        BOOL descending;
        std::wstring expected;
    };
    // In number mode, only the ASCII digits of a result are joined and leading zeros dropped, so
    // "1.5" and "15" both have the key "15" and tie. Ties keep their first order in both
    // directions, so descending gives r0 r1 r2, not a reversal. In "007, abc, 7, 0, -8" the keys
    // are "7", "", "7", "", "8". Ascending gives the empty keys first (r1 r3), then the 7s (r0
    // r2), then r4.
    const std::vector<Case> cases = {
        {"numbers: 9 before 10", {L"处理10个", L"处理9个"}, CFileList::SORT_RESULT_NUMBER, FALSE, L"r1 r0"},
        {"text: 10 before 9", {L"处理9个", L"处理10个"}, CFileList::SORT_RESULT_TEXT, FALSE, L"r1 r0"},
        {"1.5 and 15 tie, ascending", {L"共15张", L"共1.5张", L"共2张"}, CFileList::SORT_RESULT_NUMBER, FALSE,
         L"r2 r0 r1"},
        {"1.5 and 15 tie, descending", {L"共15张", L"共1.5张", L"共2张"}, CFileList::SORT_RESULT_NUMBER, TRUE,
         L"r0 r1 r2"},
        {"digits joined: 3 and 12 make 312", {L"处理3个（块引用12个）", L"313", L"311"}, CFileList::SORT_RESULT_NUMBER,
         FALSE, L"r2 r0 r1"},
        {"40 digits, no overflow", {bigger, big, L"99999999999999999999"}, CFileList::SORT_RESULT_NUMBER, FALSE,
         L"r2 r1 r0"},
        {"leading zeros and no digits", {L"007", L"abc", L"7", L"0", L"-8"}, CFileList::SORT_RESULT_NUMBER, FALSE,
         L"r1 r3 r0 r2 r4"},
        {"leading zeros, descending", {L"007", L"abc", L"7", L"0", L"-8"}, CFileList::SORT_RESULT_NUMBER, TRUE,
         L"r4 r0 r2 r1 r3"},
        {"text ignores Latin case, ties stay", {L"b", L"A", L"a", L"B"}, CFileList::SORT_RESULT_TEXT, FALSE,
         L"r1 r2 r0 r3"},
        {"text descending, ties stay", {L"b", L"A", L"a", L"B"}, CFileList::SORT_RESULT_TEXT, TRUE, L"r0 r3 r1 r2"},
        {"GBK order of Chinese", {L"上海", L"北京", L"安徽"}, CFileList::SORT_RESULT_TEXT, FALSE, L"r2 r1 r0"},
        {"ASCII before Chinese, GBK before other characters", {L"😀", L"安", L"z", L"Ω", L"\u20a9"},
         CFileList::SORT_RESULT_TEXT, FALSE, L"r2 r3 r1 r4 r0"},
        {"an unknown mode keeps the order", {L"b", L"a"}, 9, FALSE, L"r0 r1"},
    };
    // Each case starts from a fresh list in the r0, r1, ... order.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CFileList list = ListOfResults(c.results);
        list.SortList(c.mode, c.descending);
        EXPECT_EQ(c.expected, Names(list));
    }
}

TEST(CFileListTest, SortByNameFolderAndStatus)
{
    CFileList list;
    // The two rows "/b/x.dxf" are identical, so only a stable sort can keep them in order. Each
    // row's result is set to its first index so the final order can be read back.
    list.SetFiles({{L"/b", L"x.dxf"}, {L"/A", L"y.dxf"}, {L"/a", L"X.dxf"}, {L"/b", L"x.dxf"}, {L"/北京", L"a.dxf"},
                   {L"/安徽", L"b.dxf"}});
    for (int row = 0; row < list.GetCount(); ++row)
        list.SetRowResult(row, std::to_wstring(row));

    // Ascending folder then name gives /a X, /A y, /b x, /b x, and then the two Chinese folders in
    // the order shown.
    list.SortList(CFileList::SORT_FOLDER_NAME, FALSE);
    // /A and /a tie on the folder and go by name; the drawing listed twice keeps its order.
    EXPECT_EQ(L"2 1 0 3 5 4", [&] {
        std::wstring order;
        for (int row = 0; row < list.GetCount(); ++row)
            order += (order.empty() ? L"" : L" ") + list.GetResult(row);
        return order;
    }());
    // Sorting descending by name then folder, x.dxf and X.dxf tie on the name and go by folder,
    // with /b before /a. The two identical rows keep their order, 0 then 3, which the next two
    // checks confirm.
    list.SortList(CFileList::SORT_NAME_FOLDER, TRUE);
    EXPECT_EQ(L"y.dxf x.dxf x.dxf X.dxf b.dxf a.dxf", Names(list));
    EXPECT_EQ(L"0", list.GetResult(1));
    EXPECT_EQ(L"3", list.GetResult(2));

    CFileList status;
    // Statuses: a is working, b keeps new, c and e are done, and d has failed.
    Fill(status, {L"a", L"b", L"c", L"d", L"e"});
    status.SetRowStatus(0, JOB_ROW_WORKING);
    status.SetRowStatus(2, JOB_ROW_DONE);
    status.SetRowStatus(3, JOB_ROW_FAILED);
    status.SetRowStatus(4, JOB_ROW_DONE);
    status.SortList(CFileList::SORT_STATUS, FALSE);
    // Ascending status order is done, failed, working, new. Descending reverses the groups, but c
    // and e still keep their order.
    EXPECT_EQ(L"c e d a b", Rows(status));
    status.SortList(CFileList::SORT_STATUS, TRUE);
    EXPECT_EQ(L"b a d c e", Rows(status));
    // Images move with their rows: b, with the new image, is now first and e, done, is last.
    EXPECT_EQ(CFileList::IMAGE_NEW, status.GetImage(0));
    EXPECT_EQ(CFileList::IMAGE_DONE, status.GetImage(4));
}

TEST(CFileListTest, CompareItemsGivesTheKeyOrder)
{
    // CompareItems returns -1, 0 or 1 for two row indices under a sort mode.
    CFileList list = ListOfResults({L"共1.5张", L"共15张", L"共16张", L"安徽", L"北京"});
    EXPECT_EQ(0, list.CompareItems(CFileList::SORT_RESULT_NUMBER, 0, 1));
    EXPECT_EQ(-1, list.CompareItems(CFileList::SORT_RESULT_NUMBER, 1, 2));
    EXPECT_EQ(1, list.CompareItems(CFileList::SORT_RESULT_NUMBER, 2, 0));
    EXPECT_EQ(-1, list.CompareItems(CFileList::SORT_RESULT_TEXT, 3, 4));
    EXPECT_EQ(1, list.CompareItems(CFileList::SORT_RESULT_TEXT, 4, 3));
    EXPECT_EQ(0, list.CompareItems(CFileList::SORT_FOLDER_NAME, 0, 0));
    EXPECT_EQ(-1, list.CompareItems(CFileList::SORT_NAME_FOLDER, 0, 1));
    // Rows 0 and 4 both keep the new status, so they compare equal.
    EXPECT_EQ(0, list.CompareItems(CFileList::SORT_STATUS, 0, 4));
}

TEST(CFileListTest, SortingRebuildsRowsAndMovesTheArrow)
{
    CFileList list;
    // Row b has result "2" and row a has "10", so the number and text orders of the results
    // differ.
    Fill(list, {L"b", L"a"});
    list.SetSelected(0, TRUE);
    list.SetRowResult(0, L"2");
    list.SetRowResult(1, L"10");
    // No sort has been done yet, so no column shows an arrow.
    EXPECT_EQ(-1, list.GetSortColumn());

    // One header click, or one direct SortList call when column is -1, and the arrow and row order
    // expected after it.
    struct Step
    {
        const char* what;
        int column;    // a header click, or -1 for the mode below
        int mode;
        BOOL descending;
        int arrowColumn;
        BOOL arrowDescending;
        std::wstring rows;
    };
    // Clicking the header of the column already sorted turns the direction around, and a new
    // header starts ascending. The arrow columns are 0 for name, 1 for folder and 2 for result.
    // Result-text and status modes show no arrow, but IsSortDescending still reports the direction
    // asked for.
    const std::vector<Step> steps = {
        {"result header: numbers ascending", CFileList::COLUMN_RESULT, 0, FALSE, 2, FALSE, L"b a"},
        {"again: descending", CFileList::COLUMN_RESULT, 0, FALSE, 2, TRUE, L"a b"},
        {"name header: ascending", CFileList::COLUMN_NAME, 0, FALSE, 0, FALSE, L"a b"},
        {"name header again", CFileList::COLUMN_NAME, 0, FALSE, 0, TRUE, L"b a"},
        {"folder header", CFileList::COLUMN_FOLDER, 0, FALSE, 1, FALSE, L"a b"},
        {"result text: no arrow", -1, CFileList::SORT_RESULT_TEXT, FALSE, -1, FALSE, L"a b"},
        {"status descending: no arrow", -1, CFileList::SORT_STATUS, TRUE, -1, TRUE, L"a b"},
        {"folder mode, descending", -1, CFileList::SORT_FOLDER_NAME, TRUE, 1, TRUE, L"b a"},
    };
    for (const Step& s : steps)
    {
        SCOPED_TRACE(s.what);
        if (s.column >= 0)
            EXPECT_TRUE(list.SortByColumn(s.column));
        else
            list.SortList(s.mode, s.descending);
        EXPECT_EQ(s.arrowColumn, list.GetSortColumn());
        EXPECT_EQ(s.arrowDescending, list.IsSortDescending());
        EXPECT_EQ(s.rows, Rows(list));
        // Every sort of a non-empty list marks it modified, even when the row order does not
        // change.
        EXPECT_TRUE(list.IsModified());
    }
    // Column 3 is not a sortable header, so the call returns FALSE.
    EXPECT_FALSE(list.SortByColumn(3));
    // Row 0 is now b, whose result "2" has stayed with it through every sort.
    EXPECT_EQ(L"2", list.GetResult(0));

    CFileList one;
    Fill(one, {L"a"});
    // A single row still counts as sorted and modified. An empty list does not.
    one.SortList(CFileList::SORT_NAME_FOLDER, FALSE);
    EXPECT_TRUE(one.IsModified());
    CFileList none;
    none.SortList(CFileList::SORT_NAME_FOLDER, FALSE);
    EXPECT_FALSE(none.IsModified());
}

TEST(CFileListTest, TextSortKeysOrderAsciiThenGbkThenTheRest)
{
    // Each key must be strictly below the next. The empty string sorts first, ASCII with case
    // folded comes next, then characters that GBK can encode, and then all other characters.
    const std::vector<std::wstring> ordered = {L"", L"A", L"ab", L"B", L"Z", L"\u20ac", L"Ω", L"安徽", L"北京", L"上海", L"\u20a9",
                                               L"😀"};
    for (size_t i = 0; i + 1 < ordered.size(); ++i)
        EXPECT_LT(CFileList::TextSortKey(ordered[i]), CFileList::TextSortKey(ordered[i + 1])) << i;
    // Latin case folding still applies when the text also holds Chinese characters.
    EXPECT_EQ(CFileList::TextSortKey(L"abc安"), CFileList::TextSortKey(L"ABC安"));
    // A GBK trail byte in the range of Latin letters is not folded: 癮 is
    // B0 61 and 癆 is B0 41.
    EXPECT_LT(CFileList::TextSortKey(L"癆"), CFileList::TextSortKey(L"癮"));
    // NumberSortKey keeps only ASCII digits and drops leading zeros. For example, "a0b01c002"
    // gives the digits "001002" and the key "1002", and "000" gives an empty key.
    EXPECT_EQ(std::string("15"), CFileList::NumberSortKey(L"共1.5张"));
    EXPECT_EQ(std::string(""), CFileList::NumberSortKey(L"000"));
    EXPECT_EQ(std::string("1002"), CFileList::NumberSortKey(L"a0b01c002"));
    EXPECT_EQ(std::string(""), CFileList::NumberSortKey(L"１２"));   // full-width digits are no digits
}

// ---------------------------------------------------------------- texts and enabling

TEST(CFileListTest, StepHintsAndPanes)
{
    CFileList list;
    // The hint depends only on the row count and on whether the text passed is empty. An empty
    // list with an empty text gives the first step.
    EXPECT_EQ(L"第一步：请先添加图形文件，或打开以前保存的文件名称列表", list.GetStepHint(L""));
    // A non-empty text gives the third-step hint with the text appended, even on an empty list.
    EXPECT_EQ(L"第三步：批处理完成，共3个", list.GetStepHint(L"共3个"));
    Fill(list, {L"a", L"b", L"c"});
    list.SetSelected(2, TRUE);
    EXPECT_EQ(L"第二步：图形文件已经添加，可以执行操作菜单下的批处理命令", list.GetStepHint(L""));
    // The pane texts report the total row count and the number of rows selected.
    EXPECT_EQ(L"文件个数：3", list.GetFileCountText());
    EXPECT_EQ(L"当前选择：1", list.GetSelectionText());
}

TEST(CFileListTest, CommandsAreEnabledByTheirRuleOrMenuEnable)
{
    // The row count, the number of rows selected from the top, the menu flag, and whether each of
    // three groups of command ids is expected to be enabled.
    struct Case
    {
        int rows;
        int selected;
        BOOL menuEnable;
        BOOL needSelection;
        BOOL needFiles;
        BOOL needTwo;
    };
    // One group needs a selection, one needs at least one row, and one needs at least two rows.
    // With MenuEnable set, every group is enabled whatever the rows.
    const std::vector<Case> cases = {
        {0, 0, FALSE, FALSE, FALSE, FALSE}, {1, 0, FALSE, FALSE, TRUE, FALSE}, {1, 1, FALSE, TRUE, TRUE, FALSE},
        {2, 0, FALSE, FALSE, TRUE, TRUE},   {0, 0, TRUE, TRUE, TRUE, TRUE},    {2, 1, TRUE, TRUE, TRUE, TRUE},
    };
    // The command ids are grouped by the rule that enables them; their meaning is not needed by
    // the test.
    const std::vector<UINT> selection = {32778, 32779, 32780, 32844, 32856};
    const std::vector<UINT> files = {32821, 32776, 32781, 32839, 32813};
    const std::vector<UINT> two = {32811, 32831, 32832, 32833, 32834, 32835, 32836, 32837, 32838, 32857, 32858};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.rows << " rows, " << c.selected << " selected, MenuEnable "
                                        << c.menuEnable);
        CFileList list;
        list.SetMenuEnable(c.menuEnable);
        Fill(list, std::vector<std::wstring>(c.rows, L"x"));
        for (int row = 0; row < c.selected; ++row)
            list.SetSelected(row, TRUE);
        for (UINT id : selection)
            EXPECT_EQ(c.needSelection, list.IsCommandEnabled(id)) << id;
        for (UINT id : files)
            EXPECT_EQ(c.needFiles, list.IsCommandEnabled(id)) << id;
        for (UINT id : two)
            EXPECT_EQ(c.needTwo, list.IsCommandEnabled(id)) << id;
        // This id is enabled in every case, with or without rows.
        EXPECT_TRUE(list.IsCommandEnabled(32777));
    }
}

TEST(CFileListTest, NewAndOpenedListsStartUnmodified)
{
    CFileList list;
    list.SetListPath(L"/l/a.mop");
    // Inserting marks the list modified.
    ASSERT_TRUE(list.InsertFiles({L"/d/a.dxf"}));
    EXPECT_TRUE(list.IsModified());
    // SetFiles makes the list unmodified again and keeps the list path.
    list.SetFiles({{L"/d", L"b.dxf"}, {L"/d", L"c.dxf"}});
    EXPECT_FALSE(list.IsModified());
    // The listed paths join each folder and name with '/'.
    EXPECT_EQ((std::vector<std::wstring>{L"/d/b.dxf", L"/d/c.dxf"}), list.CollectListedPaths());
    EXPECT_EQ(L"/l/a.mop", list.GetListPath());
    list.SetModified();
    // NewList drops the rows and the path and clears the modified flag, even one that was just
    // set.
    list.NewList();
    EXPECT_EQ(0, list.GetCount());
    EXPECT_EQ(L"", list.GetListPath());
    EXPECT_FALSE(list.IsModified());
    // The jobs' array is the list's own.
    EXPECT_EQ(&list.GetFileArray(), list.GetFiles());
}
