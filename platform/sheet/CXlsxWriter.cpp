/*
 * Saves a CWorkbook as .xlsx through the loaded libxlsxwriter. Save loads the library, creates a
 * unique work file in the private temporary folder, and has WriteWorkFile build the workbook
 * there. WriteWorkFile adds the sheets in order, with WriteSheet writing sizes, merges and then
 * cells. CFormats is shared across the sheets so an identical look gets one library format. The
 * work file is read back, removed, and its bytes are written to the target through CSafeFile.
 */
#include <sheet/CXlsxWriter.h>

#include <base/CCodePage.h>
#include <base/CFilePath.h>
#include <base/CSafeFile.h>
#include <base/CTempFolder.h>
#include <sheet/CSheetText.h>
#include <sheet/CWorkbook.h>
#include <sheet/CXlsxLibrary.h>

#include <cerrno>
#include <map>
#include <memory>
#include <tuple>
#include <unistd.h>

namespace
{
// The library's reasons are English; the program says its own.
std::wstring ReasonOf(lxw_error result)
{
    // Maps the library's error codes to the program's own reasons; an unlisted code is reported
    // with its number.
    switch (result)
    {
    case LXW_ERROR_MEMORY_MALLOC_FAILED: return L"内存不足";
    case LXW_ERROR_CREATING_XLSX_FILE: return L"无法创建文件";
    case LXW_ERROR_CREATING_TMPFILE: return L"无法创建临时文件";
    case LXW_ERROR_READING_TMPFILE: return L"无法读取临时文件";
    case LXW_ERROR_ZIP_FILE_OPERATION:
    case LXW_ERROR_ZIP_PARAMETER_ERROR:
    case LXW_ERROR_ZIP_BAD_ZIP_FILE:
    case LXW_ERROR_ZIP_INTERNAL_ERROR:
    case LXW_ERROR_ZIP_FILE_ADD:
    case LXW_ERROR_ZIP_CLOSE: return L"无法写入压缩的表格文件";
    case LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED: return L"文字超过单元格能容纳的32767个字符";
    default: return L"表格库错误（代码" + std::to_wstring(static_cast<int>(result)) + L"）";
    }
}

// The largest workbook read back from the work file: far above any catalog.
const long long kMaxBytes = 256LL << 20;
// Excel's limit on a cell's text, in UTF-16 units.
const size_t kMaxCellUnits = 32767;

using FormatKey = std::tuple<int, int, int, int, int, int>;

uint8_t BorderOf(int weight)
{
    // Maps Excel weight codes to library border styles; any other code, 0 included, means no
    // border.
    switch (weight)
    {
    case 1:
        return LXW_BORDER_HAIR;
    case 2:
        return LXW_BORDER_THIN;
    case -4138:
        return LXW_BORDER_MEDIUM;
    case 4:
        return LXW_BORDER_THICK;
    default:
        return LXW_BORDER_NONE;
    }
}

// One libxlsxwriter format per distinct look; the library owns them.
class CFormats
{
public:
    CFormats(const CXlsxLibrary& lib, lxw_workbook* book) : m_lib(lib), m_pBook(book) {}

    lxw_format* Of(const CWorksheet::Cell& cell)
    {
        const auto& b = cell.borders;
        const FormatKey key{cell.alignment, cell.orientation, b[0], b[1], b[2], b[3]};
        // A cell with general alignment, no rotation and no borders takes the library's default
        // format, passed as null.
        if (key == FormatKey{0, 0, 0, 0, 0, 0})
            return nullptr;
        // operator[] inserts a null entry on first sight of a key, and Make then fills it, so each
        // look is made once per workbook.
        lxw_format*& format = m_formats[key];
        if (!format)
            format = Make(cell);
        return format;
    }

private:
    lxw_format* Make(const CWorksheet::Cell& cell)
    {
        lxw_format* format = m_lib.m_pfnAddFormat(m_pBook);
        // Code 2 gives left; any other nonzero code gives centre, since CSheetRange refuses codes
        // other than 2 and 3.
        if (cell.alignment)
            m_lib.m_pfnSetAlign(format, cell.alignment == 2 ? LXW_ALIGN_LEFT : LXW_ALIGN_CENTER);
        if (cell.orientation)
            m_lib.m_pfnSetRotation(format, static_cast<int16_t>(cell.orientation));
        // All four edges are set, LXW_BORDER_NONE included, so a key differing only in one border
        // still makes its own format.
        m_lib.m_pfnSetLeft(format, BorderOf(cell.borders[CWorksheet::kLeft]));
        m_lib.m_pfnSetTop(format, BorderOf(cell.borders[CWorksheet::kTop]));
        m_lib.m_pfnSetBottom(format, BorderOf(cell.borders[CWorksheet::kBottom]));
        m_lib.m_pfnSetRight(format, BorderOf(cell.borders[CWorksheet::kRight]));
        return format;
    }

    const CXlsxLibrary& m_lib;
    lxw_workbook* m_pBook;
    std::map<FormatKey, lxw_format*> m_formats;
};

// FALSE, with the reason, when the library refuses a cell's text (one
// longer than a cell holds): no cell may come out empty unsaid.
bool WriteSheet(const CXlsxLibrary& lib, lxw_worksheet* sheet, const CWorksheet& model, CFormats& formats,
                std::wstring& error)
{
    // The model counts from 1 and the library from 0, so every row and column here is lowered by
    // one.
    for (const auto& [column, width] : model.GetColumnWidths())
        lib.m_pfnSetColumn(sheet, static_cast<lxw_col_t>(column - 1), static_cast<lxw_col_t>(column - 1), width,
                             nullptr);
    for (const auto& [row, height] : model.GetRowHeights())
        lib.m_pfnSetRow(sheet, static_cast<lxw_row_t>(row - 1), height, nullptr);
    // Each merge is written with empty text. The first cell's text reaches the sheet through the
    // cell loop below.
    for (const CWorksheet::Area& m : model.GetMerges())
        lib.m_pfnMergeRange(sheet, m.firstRow - 1, static_cast<lxw_col_t>(m.firstColumn - 1), m.lastRow - 1,
                              static_cast<lxw_col_t>(m.lastColumn - 1), "", nullptr);
    // Cells after the merges, so that each keeps its own borders.
    for (const auto& [at, cell] : model.GetCells())
    {
        const lxw_row_t row = static_cast<lxw_row_t>(at.first - 1);
        const lxw_col_t column = static_cast<lxw_col_t>(at.second - 1);
        lxw_format* format = formats.Of(cell);
        lxw_error result = LXW_NO_ERROR;
        // Excel counts a cell's text in UTF-16 units, the library in
        // characters: a longer text is refused as the library refuses one.
        if (cell.hasValue && CSheetText::Units(cell.value) > kMaxCellUnits)
            result = LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED;
        else if (cell.hasValue && !cell.value.empty())
            result = lib.m_pfnWriteString(sheet, row, column, CSheetText::ForCell(cell.value).c_str(), format);
        else if (format)
            lib.m_pfnWriteBlank(sheet, row, column, format);
        // The first refused cell ends the sheet, so later cells are not written.
        if (result != LXW_NO_ERROR)
        {
            error = L"工作表“" + model.GetName() + L"”第" + std::to_wstring(at.first) + L"行第" +
                    std::to_wstring(at.second) + L"列的单元格无法写入：" + ReasonOf(result);
            return false;
        }
    }
    return true;
}

// libxlsxwriter takes a file name: a new file of ours in the private folder.
bool MakeWorkFile(std::string& path, std::string& folder, std::wstring& error)
{
    std::wstring wide;
    if (!CTempFolder::Get(wide, error))
        return false;
    // The folder is kept in native form because it also becomes the library's own temporary
    // folder.
    folder = CFilePath::Native(wide);
    path = folder + "/workbook-XXXXXX";
    // mkstemp replaces the XXXXXX in place, which path.data() allows, and creates the file so no
    // other name is taken.
    const int fd = ::mkstemp(path.data());
    if (fd < 0)
    {
        error = CFilePath::ErrnoText(errno);
        return false;
    }
    ::close(fd);
    return true;
}

bool WriteWorkFile(const CXlsxLibrary& lib, const CWorkbook& workbook, const std::string& path, std::string folder,
                   std::wstring& error)
{
    lxw_workbook_options options = {};
    // folder is taken by value so that its buffer can be handed to tmpdir, which takes a non-const
    // char pointer.
    options.tmpdir = folder.data();
    lxw_workbook* book = lib.m_pfnWorkbookNew(path.c_str(), &options);
    if (!book)
    {
        error = L"无法开始生成表格";
        return false;
    }
    CFormats formats(lib, book);
    for (int k = 1; k <= workbook.Count(); ++k)
    {
        lxw_worksheet* sheet = lib.m_pfnAddWorksheet(book, CCodePage::Utf8(workbook.Item(k)->GetName()).c_str());
        if (!sheet)
        {
            // Closing releases the book the library allocated before returning the error.
            lib.m_pfnWorkbookClose(book);
            error = L"无法添加工作表“" + workbook.Item(k)->GetName() + L"”";
            return false;
        }
        if (!WriteSheet(lib, sheet, *workbook.Item(k), formats, error))
        {
            lib.m_pfnWorkbookClose(book);
            return false;
        }
        // The sheet the model marks active becomes the one the file opens on.
        if (k == workbook.GetActive())
            lib.m_pfnActivate(sheet);
    }
    // The library writes the file only on close, so errors from zipping and file creation surface
    // here.
    const lxw_error result = lib.m_pfnWorkbookClose(book);
    if (result != LXW_NO_ERROR)
        error = ReasonOf(result);
    return result == LXW_NO_ERROR;
}
}

bool CXlsxWriter::Save(const CWorkbook& workbook, const std::wstring& target, std::wstring& error)
{
    CXlsxLibrary lib;
    if (!lib.Load(error))
        return false;
    std::string work, folder, bytes;
    if (!MakeWorkFile(work, folder, error))
        return false;
    // The work file is read back with a size cap of kMaxBytes before the target is touched.
    bool done = WriteWorkFile(lib, workbook, work, folder, error) &&
                CFilePath::ReadRegular(CFilePath::FromNative(work), kMaxBytes, bytes, error);
    ::unlink(work.c_str());
    if (!done)
        return false;
    CSafeFile file;
    // Open, Write and Commit run in order, and the first failure stops the rest. Its reason comes
    // from GetError.
    done = file.Open(target) && file.Write(bytes) && file.Commit(true);
    if (!done)
        error = file.GetError();
    return done;
}
