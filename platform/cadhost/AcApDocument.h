#pragma once
#include <base/AcGePoint3d.h>

#include <deque>
#include <memory>
#include <string>
#include <utility>

class AcDbDatabase;
class CHostFileLock;
class CHostLispScope;
class CHostPicker;

// One open drawing: its database, its file and the lock on it, whether it
// may be saved to that file, the input queued for it and its view. What the
// drawing itself keeps (header variables, the current layout) lives in its
// database, so that it is saved with it.
class AcApDocument
{
public:
    AcApDocument(std::wstring fileName, std::shared_ptr<AcDbDatabase> database);
    AcApDocument(const AcApDocument&) = delete;
    AcApDocument& operator=(const AcApDocument&) = delete;
    virtual ~AcApDocument();

    // Full path of the drawing's file.
    const std::wstring& fileName() const { return m_strFileName; }
    void setFileName(const std::wstring& fileName) { m_strFileName = fileName; }
    // The name alone, as titles and DWGNAME show it.
    std::wstring docTitle() const;
    AcDbDatabase* database() const { return m_database.get(); }
    const std::shared_ptr<AcDbDatabase>& GetDatabasePtr() const { return m_database; }

    // The file is not writable or another process holds it.
    bool isReadOnly() const { return m_bReadOnly; }
    void SetReadOnly(bool readOnly) { m_bReadOnly = readOnly; }
    CHostFileLock& GetLock() { return *m_lock; }

    // Whether anything may have changed the drawing since it was read or
    // last saved: set by every command run in it and every call that
    // changes it, cleared by a save. Saving an unchanged drawing to its own
    // file writes nothing, so its backup keeps what was there before.
    bool IsModified() const { return m_bModified; }
    void SetModified(bool modified) { m_bModified = modified; }

    // Input sent to the document to be run, as typed, once the running
    // command has ended.
    void QueueInput(const std::wstring& text, bool echo);
    bool TakeQueuedInput(std::wstring& text, bool& echo);
    bool HasQueuedInput() const { return !m_queue.empty(); }

    // The drawing's own AutoLISP functions and variables, made by the host's
    // Lisp when it first runs in the drawing.
    std::shared_ptr<CHostLispScope>& LispScope() { return m_lispScope; }

    // The database's current layout; "Model" without a database.
    std::wstring GetCurrentLayout() const;

    // The view: centre and height in drawing units. The view of model space
    // is kept in the drawing too, so that it opens as it was left.
    const AcGePoint3d& GetViewCenter() const { return m_viewCenter; }
    double GetViewHeight() const { return m_dViewHeight; }
    void SetView(const AcGePoint3d& center, double height);
    // Puts model space's view into the drawing when it moved since it was
    // last put there; before the drawing is saved.
    void WriteModelView();

    // The drawing's picker, which keeps the boxes of the current space
    // between selections; null without a database.
    const CHostPicker* GetPicker() const { return m_picker.get(); }

private:
    bool InModelSpace() const;

    std::wstring m_strFileName;
    std::shared_ptr<AcDbDatabase> m_database;
    bool m_bReadOnly = false;
    bool m_bModified = false;
    std::unique_ptr<CHostFileLock> m_lock;
    std::deque<std::pair<std::wstring, bool>> m_queue;
    std::shared_ptr<CHostLispScope> m_lispScope;
    AcGePoint3d m_viewCenter;
    double m_dViewHeight = 1.0;
    AcGePoint3d m_modelViewCenter;
    double m_dModelViewHeight = 1.0;
    bool m_bModelViewMoved = false;
    std::unique_ptr<CHostPicker> m_picker;
};
