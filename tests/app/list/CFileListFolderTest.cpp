/*
 * Tests how the file list gathers drawing files from folders, dropped items and list files, in a
 * tree under /tmp made of regular files, FIFOs, symbolic links (to a file, to nowhere, to itself,
 * back to a parent, and two to one folder) and, in some tests, folders of mode 0. CBoxes answers
 * the prompter's calls by recording each message and question and answering questions from a
 * queue. When run as root, tests of unreadable folders fork a child that drops to another user,
 * and the child's results come back over a pipe as UTF-8 text.
 */
#include <list/CFileList.h>

#include "CTestEnv.h"

#include <base/CCodePage.h>
#include <base/CFilePath.h>
#include <jobs/CJobPrompter.h>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <deque>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace
{
// Errors are noted as "caption|text": tests match the caption at the start of an entry and search
// the text for paths.
class CBoxes : public CJobPrompter
{
public:
    void ShowError(const std::wstring& text, const std::wstring& caption) override
    {
        m_boxes.push_back(caption + L"|" + text);
    }
    // Yes-or-no questions are answered Yes and are not noted.
    BOOL AskYesNo(const std::wstring&, const std::wstring&) override { return TRUE; }
    // Noted as "caption?"; answers the next of m_answers, Yes once they are used up.
    int AskYesNoCancel(const std::wstring&, const std::wstring& caption) override
    {
        m_boxes.push_back(caption + L"?");
        if (m_answers.empty())
            return IDYES;
        int answer = m_answers.front();
        m_answers.pop_front();
        return answer;
    }

    std::deque<int> m_answers;
    std::vector<std::wstring> m_boxes;
};

// A folder of its own under /tmp that any user may enter, so a search can
// also run under another user; removed at the end.
class CTree
{
public:
    CTree()
    {
        char pattern[] = "/tmp/rv-filelist-XXXXXX";
        // m_root copies the name mkdtemp wrote into pattern, so it outlives this buffer.
        m_root = ::mkdtemp(pattern);
        ::chmod(m_root.c_str(), 0755);
    }
    ~CTree()
    {
        // rm goes down a tree deeper than a path can name; the root is
        // mkdtemp's, so it needs no quoting.
        std::string command = "rm -rf " + m_root;
        // A failed removal is reported on stderr and does not fail the test.
        if (std::system(command.c_str()) != 0)
            std::fprintf(stderr, "could not remove %s\n", m_root.c_str());
    }

    std::string Path(const std::string& relative) const { return m_root + "/" + relative; }
    std::wstring WidePath(const std::string& relative) const { return CFilePath::FromNative(Path(relative)); }
    void Folder(const std::string& relative) const { ASSERT_EQ(0, ::mkdir(Path(relative).c_str(), 0755)); }
    // Every file gets the same short content; the list is tested only by name and file type.
    void File(const std::string& relative) const { CTestEnv::WriteFile(Path(relative), "0\nSECTION\n0\nEOF\n"); }
    void Link(const std::string& target, const std::string& relative) const
    {
        ASSERT_EQ(0, ::symlink(target.c_str(), Path(relative).c_str()));
    }
    // A FIFO with a drawing's or folder's name shows that only regular files are taken and that
    // such an item is refused without blocking.
    void Fifo(const std::string& relative) const { ASSERT_EQ(0, ::mkfifo(Path(relative).c_str(), 0644)); }

    std::string m_root;
};

// The drawings of a test tree's "top" folder, below the tree's root:
//   top/X.DWG  x.Dxf  x.dxf (a FIFO)  x.dwgx  a.dw  😀.dxf
//   top/lf.dxf -> sub/b.dxf   top/dangling.dxf -> nowhere   top/self.dxf -> self.dxf
//   top/sub/b.dxf  top/sub/loop -> ..  top/sub2/c.dwg  top/sub2/deeper/d.DWG
//   top/linkA -> ../other  top/linkB -> ../other   other/e.dxf
void MakeTree(const CTree& tree)
{
    tree.Folder("top");
    tree.Folder("top/sub");
    tree.Folder("top/sub2");
    tree.Folder("top/sub2/deeper");
    tree.Folder("other");
    for (const char* file : {"top/X.DWG", "top/x.Dxf", "top/x.dwgx", "top/a.dw", "top/😀.dxf", "top/sub/b.dxf",
                             "top/sub2/c.dwg", "top/sub2/deeper/d.DWG", "other/e.dxf"})
        tree.File(file);
    tree.Fifo("top/x.dxf");
    tree.Link("sub/b.dxf", "top/lf.dxf");
    tree.Link("nowhere.dxf", "top/dangling.dxf");
    tree.Link("self.dxf", "top/self.dxf");
    // loop leads back to top, so a recursive search meets top a second time.
    tree.Link("..", "top/sub/loop");
    // Both links lead to other: a recursive search lists e.dxf once, through linkA, which comes
    // first in name order.
    tree.Link("../other", "top/linkA");
    tree.Link("../other", "top/linkB");
}

std::vector<std::wstring> Relative(const CTree& tree, const std::vector<std::wstring>& paths)
{
    // Paths under the tree's root lose the root and its slash; any other path, such as /kept.dxf,
    // passes unchanged.
    std::wstring root = CFilePath::FromNative(tree.m_root) + L"/";
    std::vector<std::wstring> relative;
    for (const std::wstring& path : paths)
        relative.push_back(path.compare(0, root.size(), root) == 0 ? path.substr(root.size()) : path);
    return relative;
}

// Runs a search as an ordinary user: root reads every folder whatever its
// mode, so a test of unreadable folders needs someone else. The child's
// answer comes back through a pipe as UTF-8 lines.
std::string AsOrdinaryUser(const std::function<std::string()>& run)
{
    // Not running as root, folder modes already apply, so the search runs in this process.
    if (::geteuid() != 0)
        return run();
    int fds[2];
    if (::pipe(fds) != 0)
        return "pipe failed";
    pid_t pid = ::fork();
    if (pid == 0)
    {
        ::close(fds[0]);
        // The group is changed before the user, since once the process is no longer root setgid
        // would be refused.
        std::string answer = (::setgid(65534) == 0 && ::setuid(65534) == 0) ? run() : "setuid failed";
        // The answer is written in one call; _exit then leaves without running the forked copy's
        // exit handlers or destructors.
        ssize_t written = ::write(fds[1], answer.data(), answer.size());
        ::_exit(written == static_cast<ssize_t>(answer.size()) ? 0 : 1);
    }
    ::close(fds[1]);
    std::string answer;
    char buffer[4096];
    ssize_t got = 0;
    // Reads until end of file, which can only come because the parent closed its own write end
    // above; otherwise this loop would wait forever.
    while ((got = ::read(fds[0], buffer, sizeof buffer)) > 0)
        answer.append(buffer, static_cast<size_t>(got));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return answer;
}
} // namespace

TEST(CFileListFolderTest, TakesRegularDrawingsInNameOrder)
{
    CTree tree;
    MakeTree(tree);
    struct Case
    {
        const char* what;
        std::string folder;
        BOOL recursive;
        std::vector<std::wstring> expected;
    };
    // Name order ignores case: lf.dxf, linkA, sub and sub2 come before X.DWG, and X.DWG precedes
    // x.Dxf because w sorts before x; the FIFO, the dangling and self links, x.dwgx and a.dw are
    // left out, while lf.dxf, a link to a regular file, is taken.
    const std::vector<Case> cases = {
        {"this folder only", "top", FALSE, {L"top/lf.dxf", L"top/X.DWG", L"top/x.Dxf", L"top/😀.dxf"}},
        {"with a trailing separator", "top/", FALSE, {L"top/lf.dxf", L"top/X.DWG", L"top/x.Dxf", L"top/😀.dxf"}},
        // The loop ends at the folder already searched; other/ is reached
        // through linkA and counts once; a sub-folder's drawings come at its place.
        {"with sub-folders",
         "top",
         TRUE,
         {L"top/lf.dxf", L"top/linkA/e.dxf", L"top/sub/b.dxf", L"top/sub2/c.dwg", L"top/sub2/deeper/d.DWG",
          L"top/X.DWG", L"top/x.Dxf", L"top/😀.dxf"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CBoxes boxes;
        CFileList list(&boxes);
        // Found paths are appended after what the vector already holds, so /kept.dxf stays first.
        std::vector<std::wstring> paths = {L"/kept.dxf"};
        EXPECT_TRUE(list.AddFolderFiles(tree.WidePath(c.folder), c.recursive, paths));
        std::vector<std::wstring> expected = c.expected;
        expected.insert(expected.begin(), L"/kept.dxf");
        EXPECT_EQ(expected, Relative(tree, paths));
        EXPECT_TRUE(boxes.m_boxes.empty());
    }
    // The name the file system does not hold in GBK is found at its exact path.
    CFileList list;
    std::vector<std::wstring> paths;
    ASSERT_TRUE(list.AddFolderFiles(tree.WidePath("top"), FALSE, paths));
    ASSERT_EQ(4u, paths.size());
    EXPECT_TRUE(CFilePath::Exists(paths[3]));
    EXPECT_EQ(L"😀.dxf", CFilePath::GetFileName(paths[3]));
    std::string gbk;
    // ToGbk reports failure for this name, yet the returned path exists, so the search does not
    // depend on a GBK form of the name.
    EXPECT_FALSE(CCodePage::ToGbk(paths[3], gbk));
}

TEST(CFileListFolderTest, NamesDrawingsByTheirExtension)
{
    struct Case
    {
        const wchar_t* name;
        BOOL drawing;
    };
    // Only the extension decides, in any case: x.dwgx, x.dw, a name without a dot and an empty
    // name are not drawings, while a Chinese stem with .dwg is.
    const std::vector<Case> cases = {
        {L"x.DWG", TRUE}, {L"x.Dwg", TRUE},  {L"x.dxf", TRUE},  {L"X.DXF", TRUE}, {L"x.dwgx", FALSE},
        {L"x.dw", FALSE}, {L"x.mop", FALSE}, {L"xdwg", FALSE},  {L"", FALSE},     {L"图纸.dwg", TRUE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.drawing, CFileList::IsDrawingName(c.name)) << CCodePage::Utf8(c.name);
}

TEST(CFileListFolderTest, AFolderThatCannotBeSearchedIsNamed)
{
    CTree tree;
    MakeTree(tree);
    struct Case
    {
        const char* what;
        std::string folder;
    };
    // Each start that is not a readable folder yields false, leaves paths as they were, and gives
    // one message whose caption starts 无法读取目录 and whose text holds the path.
    const std::vector<Case> cases = {
        {"a file", "top/X.DWG"},
        {"a FIFO, refused at once", "top/x.dxf"},
        {"missing", "top/none"},
        {"a link leading nowhere", "top/dangling.dxf"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CBoxes boxes;
        CFileList list(&boxes);
        std::vector<std::wstring> paths = {L"/kept.dxf"};
        EXPECT_FALSE(list.AddFolderFiles(tree.WidePath(c.folder), TRUE, paths));
        EXPECT_EQ(std::vector<std::wstring>{L"/kept.dxf"}, paths);
        ASSERT_EQ(1u, boxes.m_boxes.size());
        EXPECT_EQ(0u, boxes.m_boxes[0].find(L"无法读取目录|"));
        EXPECT_NE(std::wstring::npos, boxes.m_boxes[0].find(tree.WidePath(c.folder)));
    }
}

TEST(CFileListFolderTest, UnreadableSubFoldersAreNamedInOneMessage)
{
    CTree tree;
    MakeTree(tree);
    // closed1 lies directly under top and closed2 two levels down; with mode 0 neither can be
    // entered by an ordinary user.
    tree.Folder("top/closed1");
    tree.File("top/closed1/hidden.dxf");
    tree.Folder("top/sub2/closed2");
    ASSERT_EQ(0, ::chmod(tree.Path("top/closed1").c_str(), 0));
    ASSERT_EQ(0, ::chmod(tree.Path("top/sub2/closed2").c_str(), 0));

    std::string answer = AsOrdinaryUser([&tree] {
        CBoxes boxes;
        CFileList list(&boxes);
        std::vector<std::wstring> paths;
        BOOL read = list.AddFolderFiles(tree.WidePath("top"), TRUE, paths);
        std::wstring text = read ? L"read\n" : L"not read\n";
        for (const std::wstring& path : Relative(tree, paths))
            text += path + L"\n";
        for (const std::wstring& box : boxes.m_boxes)
            text += L"box:" + box + L"\n";
        return CCodePage::Utf8(text);
    });
    std::wstring text = CCodePage::Wide(answer);
    // The readable drawings come in the usual order, and hidden.dxf inside closed1 never appears.
    EXPECT_EQ(0u, text.find(L"read\ntop/lf.dxf\ntop/linkA/e.dxf\ntop/sub/b.dxf\ntop/sub2/c.dwg\n")) << answer;
    EXPECT_EQ(std::wstring::npos, text.find(L"hidden.dxf")) << answer;
    size_t box = text.find(L"box:无法读取目录|");
    ASSERT_NE(std::wstring::npos, box) << answer;
    // No second box follows: both unreadable folders are named in the same message.
    EXPECT_EQ(std::wstring::npos, text.find(L"box:", box + 1)) << answer;
    EXPECT_NE(std::wstring::npos, text.find(tree.WidePath("top/closed1"), box)) << answer;
    EXPECT_NE(std::wstring::npos, text.find(tree.WidePath("top/sub2/closed2"), box)) << answer;
}

TEST(CFileListFolderTest, AMessageNamesAtMostTwentyFolders)
{
    CTree tree;
    tree.Folder("top");
    for (int i = 0; i < 25; ++i)
    {
        // Zero-padded as closed00 to closed24, so name order matches number order.
        std::string folder = "top/closed" + std::string(i < 10 ? "0" : "") + std::to_string(i);
        tree.Folder(folder);
        ASSERT_EQ(0, ::chmod(tree.Path(folder).c_str(), 0));
    }
    std::string answer = AsOrdinaryUser([&tree] {
        CBoxes boxes;
        CFileList list(&boxes);
        std::vector<std::wstring> paths;
        list.AddFolderFiles(tree.WidePath("top"), TRUE, paths);
        std::wstring text;
        for (const std::wstring& box : boxes.m_boxes)
            text += L"box:" + box + L"\n";
        return CCodePage::Utf8(text);
    });
    std::wstring text = CCodePage::Wide(answer);
    EXPECT_EQ(0u, text.find(L"box:无法读取目录|")) << answer;
    EXPECT_EQ(std::wstring::npos, text.find(L"box:", 1)) << answer;
    // The message names the first twenty, closed00 to closed19, leaves closed20 onwards out and
    // holds the total, 共25个.
    EXPECT_NE(std::wstring::npos, text.find(tree.WidePath("top/closed19"))) << answer;
    EXPECT_EQ(std::wstring::npos, text.find(tree.WidePath("top/closed20"))) << answer;
    EXPECT_NE(std::wstring::npos, text.find(L"共25个")) << answer;
}

TEST(CFileListFolderTest, DropsAndChosenFoldersAskOnceAndReadListsOnlyAlone)
{
    CTree tree;
    MakeTree(tree);
    // l1.mop names two drawings relative to its own folder, one with spaces around it, then a
    // blank line; the expected rows show the spaces dropped and the blank line skipped.
    CTestEnv::WriteFile(tree.Path("top/l1.mop"), "sub/b.dxf\r\n  sub2/c.dwg \r\n\r\n");
    CTestEnv::WriteFile(tree.Path("top/L2.MOP"), "X.DWG\r\n");
    // A FIFO with a list file's name, to be reported as unreadable together with a missing list.
    tree.Fifo("top/f.mop");
    const int Y = CJobPrompter::IDYES;
    const int N = CJobPrompter::IDNO;
    const int C = CJobPrompter::IDCANCEL;
    const std::wstring ask = L"是否需要包含子目录?";
    const std::wstring cannotRead = L"无法读取列表文件|";
    struct Case
    {
        const char* what;
        std::vector<std::string> items;
        std::deque<int> answers;
        BOOL result;
        std::vector<std::wstring> rows;
        std::vector<std::wstring> boxes;   // the start of each
        std::vector<std::wstring> listsRead;
    };
    const std::vector<Case> cases = {
        {"two folders ask once", {"top/sub", "top/sub2"}, {N}, TRUE, {L"top/sub/b.dxf", L"top/sub2/c.dwg"}, {ask}, {}},
        {"Yes goes into sub-folders", {"top/sub2"}, {Y}, TRUE, {L"top/sub2/c.dwg", L"top/sub2/deeper/d.DWG"}, {ask}, {}},
        {"Cancel drops everything, drawings before it too", {"top/X.DWG", "top/sub", "top/x.Dxf"}, {C}, FALSE, {},
         {ask}, {}},
        {"drawings with a list file: drawings only", {"top/l1.mop", "top/x.Dxf"}, {}, TRUE, {L"top/x.Dxf"}, {}, {}},
        {"list files alone are read", {"top/l1.mop", "top/L2.MOP"}, {}, TRUE,
         {L"top/sub/b.dxf", L"top/sub2/c.dwg", L"top/X.DWG"}, {}, {L"top/l1.mop", L"top/L2.MOP"}},
        {"unreadable lists are named in one message, the others read", {"top/none.mop", "top/f.mop", "top/L2.MOP"}, {},
         TRUE, {L"top/X.DWG"}, {cannotRead}, {L"top/L2.MOP"}},
        {"other items are passed over", {"top/x.dwgx", "top/a.dw", "top/missing.txt"}, {}, TRUE, {}, {}, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CBoxes boxes;
        boxes.m_answers = c.answers;
        CFileList list(&boxes);
        std::vector<std::wstring> items;
        for (const std::string& item : c.items)
            items.push_back(tree.WidePath(item));
        std::vector<std::wstring> listsRead;
        EXPECT_EQ(c.result, list.DropFiles(items, listsRead));
        EXPECT_EQ(c.rows, Relative(tree, list.CollectListedPaths()));
        EXPECT_EQ(c.listsRead, Relative(tree, listsRead));
        ASSERT_EQ(c.boxes.size(), boxes.m_boxes.size());
        for (size_t i = 0; i < c.boxes.size(); ++i)
            EXPECT_EQ(0u, boxes.m_boxes[i].find(c.boxes[i])) << CCodePage::Utf8(boxes.m_boxes[i]);
        // In the unreadable-list case, the missing list and the FIFO are both named in the one
        // message.
        if (c.boxes == std::vector<std::wstring>{cannotRead})
        {
            EXPECT_NE(std::wstring::npos, boxes.m_boxes[0].find(tree.WidePath("top/none.mop")));
            EXPECT_NE(std::wstring::npos, boxes.m_boxes[0].find(tree.WidePath("top/f.mop")));
        }
        // No queued answer is left over, so each drop asked as many questions as expected.
        EXPECT_TRUE(boxes.m_answers.empty());
    }

    // A chosen folder asks the same question.
    CBoxes boxes;
    // No adds top without its sub-folders; Cancel makes the second call add nothing and return
    // false; the file is asked about too, gets Yes from the empty queue, and then fails with the
    // cannot-read message.
    boxes.m_answers = {N, C};
    CFileList list(&boxes);
    EXPECT_TRUE(list.AddFolder(tree.WidePath("top")));
    EXPECT_EQ((std::vector<std::wstring>{L"top/lf.dxf", L"top/X.DWG", L"top/x.Dxf", L"top/😀.dxf"}),
              Relative(tree, list.CollectListedPaths()));
    EXPECT_FALSE(list.AddFolder(tree.WidePath("top/sub")));
    EXPECT_FALSE(list.AddFolder(tree.WidePath("top/X.DWG")));
    // Only top's four drawings were added.
    EXPECT_EQ(4, list.GetCount());
    EXPECT_EQ((std::vector<std::wstring>{ask, ask, ask}), std::vector<std::wstring>(boxes.m_boxes.begin(), boxes.m_boxes.begin() + 3));
    ASSERT_EQ(4u, boxes.m_boxes.size());
    EXPECT_EQ(0u, boxes.m_boxes[3].find(L"无法读取目录|"));
}

TEST(CFileListFolderTest, AFolderTooDeepToNameEndsTheSearchThere)
{
    CTree tree;
    tree.Folder("top");
    tree.File("top/a.dxf");
    // 500 levels of ten characters: past what a path can name.
    int fd = ::open(tree.Path("top").c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(fd, 0);
    for (int level = 0; level < 500; ++level)
    {
        ASSERT_EQ(0, ::mkdirat(fd, "deeper.dd", 0755));
        int next = ::openat(fd, "deeper.dd", O_RDONLY | O_DIRECTORY);
        ::close(fd);
        ASSERT_GE(next, 0);
        fd = next;
    }
    int file = ::openat(fd, "z.dxf", O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(file, 0);
    ::close(file);
    ::close(fd);

    CBoxes boxes;
    CFileList list(&boxes);
    std::vector<std::wstring> paths;
    // The search still succeeds, keeps what it found above the deep levels with a.dxf first,
    // leaves out z.dxf at the bottom, and shows one cannot-read message.
    EXPECT_TRUE(list.AddFolderFiles(tree.WidePath("top"), TRUE, paths));
    ASSERT_FALSE(paths.empty());
    EXPECT_EQ(L"top/a.dxf", Relative(tree, paths).front());
    EXPECT_EQ(std::wstring::npos, Relative(tree, paths).back().find(L"z.dxf"));
    ASSERT_EQ(1u, boxes.m_boxes.size());
    EXPECT_EQ(0u, boxes.m_boxes[0].find(L"无法读取目录|"));
}
