#pragma once
#include <autocad/AcadApplication.h>
#include <jobs/CCommandParam.h>
#include <jobs/CFileEntry.h>
#include <jobs/CFileStamp.h>
#include <jobs/CJobSheet.h>
#include <pages/CPlotNameSource.h>
#include <shared/CProfileSchema.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CAutoException;
class CJobProgress;
class CJobPrompter;
class CJobRowSink;

// What every job shares: its command profile, the host's documents, the list
// it works through, where it reports rows, and the run loop. A job lives for
// one menu command; the launcher sets the borrowed pointers, attaches the
// host, calls the job's Run and hands m_strSummary to the view.
class CBatchJob : public CCommandParam, public CPlotNameSource
{
public:
    CBatchJob() = default;
    ~CBatchJob() override;

    // Shows the parameter sheet and saves its values; FALSE for Cancel.
    virtual BOOL DoUI() = 0;
    // The whole job over m_pFiles: its sheet first, m_strSummary last;
    // FALSE when the user cancelled or nothing ran.
    virtual BOOL Run() = 0;

    void AttachAutoCAD(AcadApplication* app);
    // Opens path in the host into doc (null: left open, unheld); FALSE when
    // the host opened nothing.
    BOOL OpenDrawing(const std::wstring& path, BOOL readOnly, AcadDocument* doc);
    // Opens the drawing for writing and leaves it open in the host.
    BOOL OpenInAutoCAD(const std::wstring& path);

    // A name query waits this long for each call, a page setup drawing this
    // long to open: a host that stopped answering must not hold the page.
    static constexpr int kNameQueryTimeoutMs = 10 * 1000;
    static constexpr int kPageSetupOpenTimeoutMs = 60 * 1000;
    // The most a run that lost its host waits for the process to be gone.
    static constexpr int kHostGoneWaitMs = 3 * 1000;

    // Names the plot pages offer, asked of a blank drawing of the job's own,
    // made at the first query and kept until EndNameQueries: a drawing
    // someone has open is never asked, since choosing a device for it would
    // change it. FALSE, with GetNameQueryError, when the host failed.
    BOOL GetPlotDeviceNames(std::vector<std::wstring>& names) override;
    BOOL GetPlotStyleNames(std::vector<std::wstring>& names) override;
    // The device's paper sizes by their local names.
    BOOL GetMediaNames(std::vector<std::wstring>& names, const std::wstring& device) override;
    // The page setups of the drawing at path, opened read-only and closed;
    // a drawing the host already had open is read and left open.
    BOOL GetPageSetupNames(std::vector<std::wstring>& names, const std::wstring& path) override;
    // Why the last name query failed; empty after one that did not.
    const std::wstring& GetNameQueryError() const override { return m_strQueryError; }
    // The sheet that asked has ended: its blank drawing is closed unsaved.
    void EndNameQueries() override;

    // The private temporary folder, with or without a trailing separator;
    // FALSE (out untouched) when there is none.
    static BOOL GetTempFolder(std::wstring& folder, BOOL withSeparator);
    // Appends the texts of an array value; returns the new size.
    static int SafeArrayToStrings(std::vector<std::wstring>& strings, const CAutoValue& array);
    // TRUE when folder is a folder or could be made, with its parents, and
    // files may be written in it; otherwise why names the folder and the
    // reason.
    static BOOL EnsureFolder(const std::wstring& folder, std::wstring* why = nullptr);
    static BOOL FileExists(const std::wstring& path, BOOL assumeTrue = FALSE);
    // A regular file, also at the end of a symbolic link: what the host
    // opens as a drawing. A FIFO, a device or a folder is not.
    static BOOL IsDrawingFile(const std::wstring& path);

    // The plot job's handshake with the plug-in in the product key.
    static BOOL SetCommandWorking(int value);
    static int GetCommandWorking();
    // The MultThread values the plot job and its dialog leave.
    static std::wstring GetMultThreadKey();
    static BOOL WriteMultThreadValue(const std::wstring& name, int value);
    static BOOL WriteMultThreadFileIndex(int value);
    static BOOL WriteMultThreadDoStatic(int value);

    AcadApplication* m_pAcadApp = nullptr;
    AcadDocuments m_docs;
    const CFileEntryArray* m_pFiles = nullptr;
    CJobRowSink* m_pView = nullptr;       // null reports nothing
    CJobProgress* m_pProgress = nullptr;
    CJobPrompter* m_pPrompter = nullptr;
    CJobSheet* m_pSheet = nullptr;        // null takes the saved parameters as they are
    // Told the drawing a host whose call was given up may still be saving,
    // and the folder it may still be writing the run's files into, for
    // whoever ends that host to tidy after it; empty for nobody.
    std::function<void(const std::wstring& drawing, const std::wstring& outputFolder)> m_onHostGivenUp;
    std::wstring m_strSummary;

protected:
    // The rows the last RunLoop reached, a stop included.
    int m_nRowsReached = 0;

    // One drawing as the loop works on it.
    struct Row
    {
        int index = 0;
        std::wstring path;
        AcadDocument doc;
        CFileStamp opened;   // the file before the host opened it
        BOOL gone = FALSE;   // the command closed the drawing
        BOOL readOnly = FALSE;   // the host cannot write it back; asked after the command
        BOOL save = FALSE;
        int status = 0;
        std::wstring text;
        BOOL stop = FALSE;   // the run ends after this row
        BOOL closeOnly = FALSE;   // closed unsaved, no after-close hook
    };

    // What a job adds to the common loop.
    struct Rules
    {
        Rules() = default;
        // The command and results its profile declares.
        explicit Rules(const CProfileSchema& profile)
            : command(profile.CommandText()), results(profile.ResultNames())
        {
        }

        std::wstring title;                  // the progress dialog's caption; empty: the job's
        std::wstring command;                // sent once per drawing
        // Values only the command writes: removed before each send, so a
        // command that writes nothing is told from one that wrote last time.
        std::vector<std::wstring> results;
        BOOL saves = FALSE;                  // closes with saving unless read-only
        BOOL saveFirst = FALSE;              // and saves before that close
        // The judge works in the drawing: a drawing the command closed
        // cannot be judged.
        BOOL judgeInDrawing = FALSE;
        std::function<void(Row&)> beforeOpen;
        // May end the row before its drawing is opened: FALSE leaves the
        // status and text as it set them, and the drawing is never opened.
        std::function<BOOL(Row&)> mayOpen;
        // Presets the results, so a command that did not run leaves no
        // earlier run's values.
        std::function<void(Row&)> beforeSend;
        // May end the row before the send: FALSE closes the drawing unsaved
        // with the status and text as it set them.
        std::function<BOOL(Row&)> maySend;
        // A failure the command reported, read before anything else: TRUE
        // when it ends the row failed, its text set, the drawing unsaved.
        std::function<BOOL(Row&)> commandFailed;
        std::function<void(Row&)> judge;     // status, text and save after the command
        // Puts back what beforeSend changed in the host, whatever the row's
        // outcome, while the drawing is still open.
        std::function<void(Row&)> beforeClose;
        std::function<void(Row&)> afterDone; // a row closed as judged, done
        // After the drawing was closed past its send, unless the row set
        // closeOnly; it may still change the status and text.
        std::function<void(Row&)> afterClose;
    };

    // The job's name as its sheet and its progress dialog show it.
    void SetCaption(const std::wstring& caption) { m_strCaption = caption; }

    // Reads the values from the profile (what their members hold is the
    // default), shows the sheet under the job's caption and, on OK, writes
    // them back in the same order; FALSE for Cancel, with nothing written.
    BOOL ShowSheet(const std::vector<CJobSheet::Value>& values);
    // Reads the values from the profile; what their members hold is the
    // default.
    void ReadValues(const std::vector<CJobSheet::Value>& values);
    // ShowSheet for values the job read when it was made: the members as
    // they stand go to the sheet.
    BOOL RunSheet(const std::vector<CJobSheet::Value>& values);
    // The loop over m_pFiles; FALSE when there is nothing to run or the run
    // ended on an error of the connection.
    BOOL RunLoop(const Rules& rules);
    // The loop for a command whose effect cannot be seen from here: every
    // drawing it ran in is done with an unknown effect, and so is the run.
    BOOL RunUnknownEffect(const std::wstring& command, BOOL saves);

    // The folder the host writes the row's files into (plots, exports,
    // sheets), where a host lost in the middle leaves its unfinished file;
    // empty for a job that writes none.
    virtual std::wstring OutputFolder(const Row& row) const;

private:
    AcadDocument DrawingToAsk();
    // Runs ask with the name queries' timeouts; FALSE, with the reason kept,
    // when the host failed or ask found nothing.
    BOOL AskHost(int workTimeoutMs, const std::function<BOOL()>& ask);
    // Runs ask on layout 0 of the drawing to ask; FALSE without a drawing
    // or a layout.
    BOOL AskFirstLayout(const std::function<void(const AcadLayout&)>& ask);
    BOOL AppendLayoutNames(std::vector<std::wstring>& names, CAutoValue (AcadLayout::*query)() const);
    // The handles of the host's open drawings.
    std::vector<std::int64_t> OpenHandles() const;
    // Whether the host still has the drawing open, and then whether it is
    // read-only.
    BOOL IsOpen(const AcadDocument& doc, BOOL* pReadOnly = nullptr) const;
    void RunRow(const Rules& rules, Row& row);
    // Opens the row's drawing for the job; FALSE, with the row's text, when
    // it did not open or was open in the host already.
    BOOL OpenRowDrawing(Row& row);
    void JudgeRow(const Rules& rules, Row& row, const std::wstring& shown);
    // TRUE when the host's command line says it knew no command of the
    // name the text starts with.
    static BOOL CommandUnknown(const std::wstring& shown, const std::wstring& command);
    void ClearResults(const Rules& rules);
    BOOL ResultsMissing(const Rules& rules) const;
    void CloseRow(const Rules& rules, Row& row);
    void ReportStatus(int row, int status);
    void ReportRow(const Row& row);
    void EndOnError(Row& row, const CAutoException& error, const std::wstring& title);
    // After a lost host: what it left half written beside the row's drawing
    // and in the run's output folder goes; a host given up still alive may
    // write on, and its end tidies.
    void RemoveAbandonedSave(const Row& row, const CAutoException& error) const;
    static BOOL IsHostError(const CAutoException& error);

    std::wstring m_strCaption;
    AcadDocument m_askDoc;        // the name queries' blank drawing
    std::wstring m_strQueryError;
};
