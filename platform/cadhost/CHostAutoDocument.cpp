/*
 * Wraps one open host drawing for automation: it runs commands, reads and sets system variables,
 * saves, closes, and gets or sets the active layout. It also hands out the layouts, the page
 * setups and the plot service. Create builds the two collections and the plot service, each
 * holding a weak pointer back to this object. Every member call reaches the drawing through
 * GetDocument, which checks IsOpen first. Layout and page-setup objects are cached by object id in
 * m_items, and Detach takes all of them, and this object, off the handle table.
 */
#include <cadhost/CHostAutoDocument.h>

#include <acdb/AcDbDatabase.h>
#include <acdb/AcDbDictionary.h>
#include <acdb/AcDbLayout.h>
#include <automation/CAutoException.h>
#include <automation/CAutoMember.h>
#include <base/CFilePath.h>
#include <cadhost/CHostAutoCollection.h>
#include <cadhost/CHostAutoLayout.h>
#include <cadhost/CHostAutoPlot.h>
#include <cadhost/CHostContext.h>
#include <cadhost/CHostDrawingFile.h>

#include <limits>

namespace
{
// type is a variant index (SetVariable passes the current value's index), so the new value keeps
// the kind the variable already has.
CHostSysVarValue ToSysVar(std::size_t type, const CAutoValue& value)
{
    switch (type)
    {
    case CHostSysVarTable::kShort:
    {
        std::int64_t number = value.AsInt();
        // A value outside the short range, such as 40000 against a maximum of 32767, is refused
        // rather than wrapped to a negative short.
        if (number < std::numeric_limits<short>::min() || number > std::numeric_limits<short>::max())
            throw CAutoException(CAutoException::kBadArguments, L"数值超出系统变量的范围");
        return static_cast<short>(number);
    }
    case CHostSysVarTable::kReal: return value.AsDouble();
    // Only X and Y travel over automation, so Z is set to 0.
    case CHostSysVarTable::kPoint: return AcGePoint3d(value.AsPoint()[0], value.AsPoint()[1], 0.0);
    default: return value.AsText();
    }
}

// Converts the other way: a short widens to int, a point loses its Z, and whatever is left is read
// as text.
CAutoValue FromSysVar(const CHostSysVarValue& value)
{
    if (const short* number = std::get_if<short>(&value))
        return CAutoValue(static_cast<int>(*number));
    if (const double* real = std::get_if<double>(&value))
        return CAutoValue(*real);
    if (const AcGePoint3d* point = std::get_if<AcGePoint3d>(&value))
        return CAutoValue(CAutoValue::Point{point->x, point->y});
    return CAutoValue(std::get<std::wstring>(value));
}

// A missing, null or false argument all read as false, so a call with no arguments leaves the flag
// off.
bool OptionalFlag(const std::vector<CAutoValue>& args, std::size_t index)
{
    return index < args.size() && !args[index].IsNull() && args[index].AsBool();
}

// A missing or null argument gives an empty string, which Save takes as "keep the drawing's
// current file name".
std::wstring OptionalText(const std::vector<CAutoValue>& args, std::size_t index)
{
    return index < args.size() && !args[index].IsNull() ? args[index].AsText() : L"";
}
}

// m_database is taken now, so IsOpen can later tell this drawing from any drawing created after
// it.
CHostAutoDocument::CHostAutoDocument(CHostContext& host, AcApDocument* document, const CHostPlotCatalog& catalog)
    : m_host(host), m_pDocument(document), m_database(document->GetDatabasePtr()), m_catalog(catalog)
{
    AddMembers();
    AddObjectMembers();
}

std::shared_ptr<CHostAutoDocument> CHostAutoDocument::Create(CHostContext& host, AcApDocument* document,
                                                             const CHostPlotCatalog& catalog)
{
    // The object must already be owned by a shared_ptr before weak_from_this is used; inside the
    // constructor it would return an empty weak pointer.
    auto created = std::make_shared<CHostAutoDocument>(host, document, catalog);
    created->m_layouts = created->Collection(&CHostAutoDocument::ListLayouts);
    created->m_setups = created->Collection(&CHostAutoDocument::ListPlotConfigurations);
    created->m_plot = std::make_shared<CHostAutoPlot>(created->weak_from_this());
    return created;
}

// Locking fails once the document object itself is gone; if the object still exists but its
// drawing is closed, GetDocument throws the same kBadHandle error.
void CHostAutoDocument::Require(const std::weak_ptr<CHostAutoDocument>& document)
{
    std::shared_ptr<CHostAutoDocument> locked = document.lock();
    if (!locked)
        throw CAutoException(CAutoException::kBadHandle, L"图形已关闭");
    locked->GetDocument();
}

// Contains is checked first, so m_pDocument is dereferenced only while the manager still lists it.
// The two owner_before tests are both false only when the pointers share one owner, and that
// comparison still works after the database has been freed.
bool CHostAutoDocument::IsOpen() const
{
    // The database tells this drawing from a later one at the same address.
    return m_host.GetDocuments().Contains(m_pDocument) && !m_database.owner_before(m_pDocument->GetDatabasePtr()) &&
           !m_pDocument->GetDatabasePtr().owner_before(m_database);
}

AcApDocument& CHostAutoDocument::GetDocument() const
{
    if (!IsOpen())
        throw CAutoException(CAutoException::kBadHandle, L"图形已关闭");
    return *m_pDocument;
}

void CHostAutoDocument::CheckAlive() const
{
    GetDocument();
}

// A drawing that is open but has no database is a plain failure, not a bad handle.
AcDbDatabase& CHostAutoDocument::GetDatabase() const
{
    AcDbDatabase* database = GetDocument().database();
    if (!database)
        throw CAutoException(CAutoException::kFailed, L"图形没有数据库");
    return *database;
}

void CHostAutoDocument::Detach(CAutoObjectTable& objects)
{
    // The cached layouts and page setups go first, then the collections and the plot service.
    for (const auto& item : m_items)
        objects.Remove(item.second.get());
    objects.Remove(m_layouts.get());
    objects.Remove(m_setups.get());
    objects.Remove(m_plot.get());
    // Last: the table may hold the only reference to this object.
    objects.Remove(this);
}

void CHostAutoDocument::AddMembers()
{
    // The handlers capture this as a raw pointer; Invoke runs CheckAlive before each one, so a
    // handler only runs while the drawing is open.
    Method(CAutoMember::kSendCommand, [this](const Args& args, CAutoObjectTable&) {
        return CAutoValue(SendCommand(Arg(args, 0).AsText()));
    });
    // A getter only, so writing ReadOnly is refused by the property code.
    Property(CAutoMember::kReadOnly, [this] { return CAutoValue(GetDocument().isReadOnly()); });
    Method(CAutoMember::kGetVariable,
           [this](const Args& args, CAutoObjectTable&) { return GetVariable(Arg(args, 0).AsText()); });
    Method(CAutoMember::kSetVariable, [this](const Args& args, CAutoObjectTable&) {
        SetVariable(Arg(args, 0).AsText(), Arg(args, 1));
        return CAutoValue();
    });
    // Save with no name saves under the drawing's own file. For a new drawing, Save throws because
    // there is no folder yet.
    Method(CAutoMember::kSave, [this](const Args&, CAutoObjectTable&) {
        Save(L"");
        return CAutoValue();
    });
    Method(CAutoMember::kClose, [this](const Args& args, CAutoObjectTable& objects) {
        Close(args, objects);
        return CAutoValue();
    });
}

void CHostAutoDocument::AddObjectMembers()
{
    // The same shared objects are referenced on every call, so repeated calls give the same
    // handle.
    Method(CAutoMember::kLayouts,
           [this](const Args&, CAutoObjectTable& objects) { return objects.Reference(m_layouts); });
    Method(CAutoMember::kPlotConfigurations,
           [this](const Args&, CAutoObjectTable& objects) { return objects.Reference(m_setups); });
    Method(CAutoMember::kPlot, [this](const Args&, CAutoObjectTable& objects) { return objects.Reference(m_plot); });
    // With no arguments this reads the active layout; with one argument it resolves that handle to
    // an object and makes it active.
    Method(CAutoMember::kActiveLayout, [this](const Args& args, CAutoObjectTable& objects) {
        if (args.empty())
            return GetActiveLayout(objects);
        SetActiveLayout(objects.Resolve(args[0]));
        return CAutoValue();
    });
}

std::wstring CHostAutoDocument::SendCommand(const std::wstring& text)
{
    // The drawing is made current first, so the command acts on it rather than on whichever
    // drawing was current.
    m_host.GetDocuments().setCurDocument(&GetDocument());
    // Runs the text with all the input its commands queue before it returns.
    const std::size_t from = m_host.GetEditor().GetLogEnd();
    m_host.GetProcessor().Execute(text, false);
    // What the command line showed meanwhile: the caller's only word of a
    // command that was unknown or of work a command refused. Of a command
    // that talks without end the log keeps the last words, where the
    // outcome is, and so does the answer, which always fits in a message.
    return m_host.GetEditor().GetLogSince(from);
}

void CHostAutoDocument::InDocument(const std::function<void()>& work)
{
    AcApDocument& document = GetDocument();
    AcApDocManager& documents = m_host.GetDocuments();
    // The table keeps a drawing's variables in the current drawing; the
    // drawing that was current is current again afterwards.
    AcApDocument* active = documents.curDocument();
    // active can be null when no drawing was current; in that case this drawing stays current
    // afterwards.
    if (active != &document)
        documents.setCurDocument(&document);
    work();
    if (active && active != &document)
        documents.setCurDocument(active);
}

CAutoValue CHostAutoDocument::GetVariable(const std::wstring& name)
{
    CHostSysVarValue value;
    bool found = false;
    // found stays false if the table has no such name, and that becomes the error below.
    InDocument([&] { found = m_host.GetSysVars().Get(name, value); });
    if (!found)
        throw CAutoException(CAutoException::kBadArguments, L"没有名为“" + name + L"”的系统变量");
    return FromSysVar(value);
}

void CHostAutoDocument::SetVariable(const std::wstring& name, const CAutoValue& value)
{
    CHostSysVarTable& variables = m_host.GetSysVars();
    CHostSysVarValue current;
    // The current value is read only for its kind, which decides the conversion; the actual set
    // happens with this drawing current.
    if (!variables.Get(name, current))
        throw CAutoException(CAutoException::kBadArguments, L"没有名为“" + name + L"”的系统变量");
    // For example, a variable that holds a short takes the argument through AsInt and the range
    // check, and 70000 is refused before anything is set.
    CHostSysVarValue wanted = ToSysVar(current.index(), value);
    bool set = false;
    InDocument([&] { set = variables.Set(name, wanted); });
    if (!set)
        throw CAutoException(CAutoException::kBadArguments, L"系统变量“" + name + L"”拒绝了这个值");
}

void CHostAutoDocument::Save(const std::wstring& path)
{
    AcApDocument& document = GetDocument();
    // A new drawing's name has no folder: saving it needs a file name.
    if (path.empty() && CFilePath::GetFolder(document.fileName()).empty())
        throw CAutoException(CAutoException::kFailed, L"新图形“" + document.fileName() + L"”还没有文件，保存需要文件名");
    std::wstring error;
    // On failure the error text filled in by CHostDrawingFile becomes the message of the call.
    if (!CHostDrawingFile::Save(m_host, document, path, error))
        throw CAutoException(CAutoException::kFailed, error);
}

void CHostAutoDocument::Close(const Args& args, CAutoObjectTable& objects)
{
    // The handle is checked first, so closing an already closed drawing is a bad-handle error.
    AcApDocument& document = GetDocument();
    // A failed save leaves the drawing open, so no change is lost unasked.
    if (OptionalFlag(args, 0))
        Save(OptionalText(args, 1));
    // The drawing is closed before its handles leave the table; if the save above throws, neither
    // step runs.
    m_host.GetDocuments().CloseDocument(&document);
    Detach(objects);
}

CAutoValue CHostAutoDocument::GetActiveLayout(CAutoObjectTable& objects)
{
    const AcDbLayoutManager& layouts = GetDatabase().layoutManager();
    // The active layout is found by name; if the name matches no layout, the result is a null
    // value.
    AcDbObjectId id = layouts.findLayoutNamed(layouts.getActiveLayoutName());
    // Going through Item returns the same object the Layouts collection gives for this id.
    return id.isNull() ? CAutoValue() : objects.Reference(Item(id, true));
}

void CHostAutoDocument::SetActiveLayout(const std::shared_ptr<CAutoObject>& layout)
{
    AcDbDatabase& database = GetDatabase();
    // Matching by identity in m_items accepts only objects this drawing handed out; a page setup
    // fails the dynamic_cast.
    for (const auto& [id, item] : m_items)
        if (item == layout && dynamic_cast<CHostAutoLayout*>(item.get()))
        {
            AcDbLayout* opened = nullptr;
            // If the layout cannot be opened, the loop stops and the call ends in the error below.
            if (acdbOpenObject(opened, id, AcDb::kForRead) != Acad::eOk)
                break;
            std::wstring name = opened->getLayoutName();
            opened->close();
            if (database.layoutManager().setCurrentLayout(name) == Acad::eOk)
            {
                // The layout change is recorded as a modification of the drawing.
                GetDocument().SetModified(true);
                return;
            }
        }
    throw CAutoException(CAutoException::kBadArguments, L"不是这个图形的布局");
}

std::shared_ptr<CAutoObject> CHostAutoDocument::Item(AcDbObjectId id, bool layout)
{
    // operator[] inserts an empty slot on the first request for an id. The layout flag only
    // matters when the object is created: a later call with the other flag returns the object made
    // first.
    std::shared_ptr<CAutoObject>& item = m_items[id];
    if (!item && layout)
        item = std::make_shared<CHostAutoLayout>(weak_from_this(), id, m_catalog, m_host.GetPlotSettingsValidator());
    else if (!item)
        item = std::make_shared<CHostAutoPlotSettings>(weak_from_this(), id);
    return item;
}

std::shared_ptr<CHostAutoCollection> CHostAutoDocument::Collection(std::vector<Entry> (CHostAutoDocument::*member)())
{
    // The lambda captures a weak pointer, so the collection does not keep the document alive.
    // Require throws before the member is called on a closed drawing.
    return std::make_shared<CHostAutoCollection>([self = weak_from_this(), member] {
        Require(self);
        return (self.lock().get()->*member)();
    });
}

std::vector<CHostAutoDocument::Entry> CHostAutoDocument::ListLayouts()
{
    std::vector<Entry> entries;
    for (AcDbObjectId id : GetDatabase().layoutManager().getLayoutIds())
    {
        AcDbLayout* layout = nullptr;
        // A layout that cannot be opened is left out of the list rather than failing the whole
        // listing.
        if (acdbOpenObject(layout, id, AcDb::kForRead) != Acad::eOk)
            continue;
        std::wstring name = layout->getLayoutName();
        // The layout is closed before Item runs; only its name is kept.
        layout->close();
        entries.emplace_back(name, Item(id, true));
    }
    return entries;
}

std::vector<CHostAutoDocument::Entry> CHostAutoDocument::ListPlotConfigurations()
{
    std::vector<Entry> entries;
    AcDbDictionary* dictionary = nullptr;
    // If the page-setup dictionary cannot be opened, the result is an empty list rather than an
    // error.
    if (acdbOpenObject(dictionary, GetDatabase().plotSettingsDictionaryId(), AcDb::kForRead) != Acad::eOk)
        return entries;
    for (auto it = dictionary->newIterator(); !it->done(); it->step())
        entries.emplace_back(it->name(), Item(it->objectId(), false));
    dictionary->close();
    return entries;
}
