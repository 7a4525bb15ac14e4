/*
 * Tests the host automation wrappers against a fake host served over a test server thread, with no
 * real host running. CFakeAcad builds a graph of fake objects whose members either return values
 * or write a line into its log. The fixture connects a client to that graph and binds the
 * application wrapper to the handle the client reports. Each test calls wrappers, and the fake's
 * handlers run on the server side. The test then compares the returned values or the ordered log
 * lines with what the wrapper should have sent.
 */
#include <autocad/AcadApplication.h>
#include <automation/CAutoClient.h>
#include <automation/CAutoException.h>
#include <automation/CAutoObjectTable.h>
#include "CFakeObject.h"
#include <base/CFilePath.h>
#include "CServerThread.h"
#include "CTestEnv.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
using Args = std::vector<CAutoValue>;

// Renders an argument the way a log line shows it: null, true or false, an integer, text in double
// quotes, or a point as "(x,y)". std::to_wstring prints six decimals, so the point {420, 297}
// becomes "(420.000000,297.000000)".
std::wstring Show(const CAutoValue& value)
{
    switch (value.GetType())
    {
    case CAutoValue::kNull: return L"null";
    case CAutoValue::kBool: return value.AsBool() ? L"true" : L"false";
    case CAutoValue::kInt: return std::to_wstring(value.AsInt());
    case CAutoValue::kText: return L"\"" + value.AsText() + L"\"";
    case CAutoValue::kPoint:
        return L"(" + std::to_wstring(value.AsPoint()[0]) + L"," + std::to_wstring(value.AsPoint()[1]) + L")";
    // Any other type falls back to its type name, so a log line still records an argument that
    // Show does not spell out.
    default: return CAutoValue::TypeName(value.GetType());
    }
}

// A host as the program sees it over automation: drawings open when their
// file exists, each with two layouts, two page setups and a plot service.
// Every member that changes something writes a line into the log, which the
// tests read once the call has returned.
class CFakeAcad
{
public:
    // The application and the Documents collection are made once per fixture; each document is
    // made when Open or Add is called.
    CFakeAcad() : m_app(std::make_shared<CFakeObject>()), m_docs(std::make_shared<CFakeObject>())
    {
        // These members only log and return null. Application returns a reference to m_app itself,
        // which is why ApplicationMembers finds the same handle for both.
        m_app->On("Visible", [this](const Args& a, auto&) { return Log(L"Visible", a); })
            .On("Application", [this](const Args&, CAutoObjectTable& t) { return t.Reference(m_app); })
            .On("Version", [](const Args&, auto&) { return CAutoValue(L"17.0s (LMS Tech)"); })
            .On("LoadArx", [this](const Args& a, auto&) { return Log(L"LoadArx", a); })
            .On("UnloadArx", [this](const Args& a, auto&) { return Log(L"UnloadArx", a); })
            .On("Quit", [this](const Args& a, auto&) { return Log(L"Quit", a); })
            .On("Documents", [this](const Args&, CAutoObjectTable& t) { return t.Reference(m_docs); });
        // Count follows m_open, which Open and Add append to and Close erases from, so it tracks
        // open documents only.
        m_docs->On("Count", [this](const Args&, auto&) { return CAutoValue(static_cast<int>(m_open.size())); })
            .On("Item",
                [this](const Args& a, CAutoObjectTable& t) {
                    std::int64_t i = CFakeObject::Arg(a, 0).AsInt();
                    // An index outside m_open throws kBadArguments with this message. With nothing
                    // open, Item(3) in ErrorsOfCallsAreExceptions takes this path.
                    if (i < 0 || i >= static_cast<std::int64_t>(m_open.size()))
                        throw CAutoException(CAutoException::kBadArguments, L"索引超出范围");
                    return t.Reference(m_open[i]);
                })
            .On("Add", [this](const Args&, CAutoObjectTable& t) { return t.Reference(NewDocument(L"Drawing1.dxf", false)); })
            .On("Open", [this](const Args& a, CAutoObjectTable& t) {
                const std::wstring& path = CFakeObject::Arg(a, 0).AsText();
                // A path that does not exist yields a null value rather than an error, which the
                // wrapper turns into a null document.
                if (!CFilePath::Exists(path))
                    return CAutoValue();
                // The second argument is the read-only flag the document's ReadOnly member later
                // reports.
                return t.Reference(NewDocument(path, CFakeObject::Arg(a, 1).AsBool()));
            });
    }

    std::shared_ptr<CFakeObject> GetApplication() const { return m_app; }

    // Public so tests can read it and clear it before the calls they check.
    std::vector<std::wstring> m_log;

private:
    // Builds the line from the member name and each argument rendered by Show, separated by
    // spaces. Close with 1 and a path logs: Close 1 "path". It always returns null.
    CAutoValue Log(const std::wstring& member, const Args& args)
    {
        std::wstring line = member;
        for (const auto& arg : args)
            line += L" " + Show(arg);
        m_log.push_back(line);
        return CAutoValue();
    }

    // Every document gets its own two layouts, two page setups and plot object. It logs "Opened"
    // with the path and is appended to m_open before it is returned.
    std::shared_ptr<CFakeObject> NewDocument(const std::wstring& path, bool readOnly)
    {
        auto doc = std::make_shared<CFakeObject>();
        auto layouts = NewCollection({NewLayout(L"Model", 0), NewLayout(L"Layout1", 1)});
        auto setups = NewCollection({NewNamed(L"A3横向"), NewNamed(L"A4")});
        auto plot = std::make_shared<CFakeObject>();
        plot->On("QuietErrorMode", [this](const Args& a, auto&) { return Log(L"QuietErrorMode", a); });
        // A raw pointer is captured because a shared_ptr to doc inside doc's own handler would
        // keep it alive forever. Close matches documents by this address.
        CFakeObject* self = doc.get();
        doc->On("Layouts", [layouts](const Args&, CAutoObjectTable& t) { return t.Reference(layouts); })
            .On("PlotConfigurations", [setups](const Args&, CAutoObjectTable& t) { return t.Reference(setups); })
            .On("Plot", [plot](const Args&, CAutoObjectTable& t) { return t.Reference(plot); })
            .On("ReadOnly", [readOnly](const Args&, auto&) { return CAutoValue(readOnly); })
            .On("Save", [this](const Args& a, auto&) { return Log(L"Save", a); })
            .On("SetVariable", [this](const Args& a, auto&) { return Log(L"SetVariable", a); })
            .On("SendCommand", [this](const Args& a, auto&) { return Log(L"SendCommand", a); })
            .On("ActiveLayout",
                [this](const Args& a, CAutoObjectTable& t) {
                    // The layout argument is resolved back to its object, so the log records its
                    // Name ("Layout1") rather than a handle.
                    auto layout = t.Resolve(CFakeObject::Arg(a, 0));
                    return Log(L"ActiveLayout", {layout->Invoke("Name", {}, t)});
                })
            .On("Close", [this, self](const Args& a, CAutoObjectTable& t) {
                // Removing the document from both m_open and the object table makes Count drop and
                // makes any later call through its handle throw.
                std::erase_if(m_open, [self](const auto& d) { return d.get() == self; });
                t.Remove(self);
                return Log(L"Close", a);
            });
        m_log.push_back(L"Opened " + path);
        m_open.push_back(doc);
        return doc;
    }

    std::shared_ptr<CFakeObject> NewNamed(const std::wstring& name)
    {
        auto object = std::make_shared<CFakeObject>();
        object->On("Name", [name](const Args&, auto&) { return CAutoValue(name); });
        return object;
    }

    std::shared_ptr<CFakeObject> NewLayout(const std::wstring& name, int tabOrder)
    {
        auto layout = NewNamed(name);
        // Each setter handler logs under the layout's name, so SetCenterPlot(TRUE) on Layout1 logs
        // "Layout1.CenterPlot true".
        auto setter = [this, name](const wchar_t* member) {
            return [this, name, member](const Args& a, auto&) { return Log(name + L"." + member, a); };
        };
        layout->On("TabOrder", [tabOrder](const Args&, auto&) { return CAutoValue(tabOrder); })
            .On("ConfigName", setter(L"ConfigName"))
            .On("CenterPlot", setter(L"CenterPlot"))
            .On("UseStandardScale", setter(L"UseStandardScale"))
            .On("StandardScale", setter(L"StandardScale"))
            .On("SetWindowToPlot", setter(L"SetWindowToPlot"))
            .On("GetPlotDeviceNames",
                [](const Args&, auto&) { return CAutoValue(std::vector<std::wstring>{L"无", L"PDF.pc3"}); })
            .On("GetPlotStyleTableNames",
                [](const Args&, auto&) { return CAutoValue(std::vector<std::wstring>{L"acad.ctb"}); })
            .On("GetCanonicalMediaNames",
                [](const Args&, auto&) { return CAutoValue(std::vector<std::wstring>{L"ISO_A4", L"ISO_A3"}); })
            .On("GetLocaleMediaName",
                [](const Args& a, auto&) { return CAutoValue(L"本地 " + CFakeObject::Arg(a, 0).AsText()); });
        return layout;
    }

    // The items are copied into both handlers, which keeps the objects alive as long as the
    // collection. Item applies the same index check as Documents.Item.
    std::shared_ptr<CFakeObject> NewCollection(std::vector<std::shared_ptr<CFakeObject>> items)
    {
        auto collection = std::make_shared<CFakeObject>();
        collection->On("Count", [items](const Args&, auto&) { return CAutoValue(static_cast<int>(items.size())); })
            .On("Item", [items](const Args& a, CAutoObjectTable& t) {
                std::int64_t i = CFakeObject::Arg(a, 0).AsInt();
                if (i < 0 || i >= static_cast<std::int64_t>(items.size()))
                    throw CAutoException(CAutoException::kBadArguments, L"索引超出范围");
                return t.Reference(items[i]);
            });
        return collection;
    }

    std::shared_ptr<CFakeObject> m_app;
    std::shared_ptr<CFakeObject> m_docs;
    // Documents in the order they were opened; this order is the index Documents.Item uses.
    std::vector<std::shared_ptr<CFakeObject>> m_open;
};

class AcadAutomationTest : public testing::Test
{
protected:
    // m_server takes m_acad's application, so m_acad must be declared first: members are built in
    // declaration order.
    AcadAutomationTest() : m_server(m_acad.GetApplication())
    {
        auto client = m_server.Connect();
        // The wrapper is bound to the application handle the server hands the client.
        m_app.AttachDispatch(client, client->GetApplicationHandle());
        m_strFolder = CFilePath::FromNative(CTestEnv::NewFolder("drawings"));
    }

    std::wstring NewDrawing(const std::wstring& name)
    {
        std::wstring path = CFilePath::Join(m_strFolder, name);
        // The fake checks only that the file exists, so a minimal DXF ending is enough content.
        CTestEnv::WriteFile(CFilePath::Native(path), "0\nEOF\n");
        return path;
    }

    CFakeAcad m_acad;
    CServerThread m_server;
    AcadApplication m_app;
    std::wstring m_strFolder;
};
}

TEST_F(AcadAutomationTest, ApplicationMembers)
{
    m_app.SetVisible(TRUE);
    // Only the first four characters of the version are compared.
    EXPECT_EQ(m_app.GetVersion().substr(0, 4), L"17.0");
    EXPECT_EQ(m_app.GetApplication().GetHandle(), m_app.GetHandle());
    m_app.LoadArx(L"/opt/runvale/Runvale2007.arx");
    m_app.UnloadArx(L"/opt/runvale/Runvale2007.arx");
    m_app.Quit();
    EXPECT_EQ(m_acad.m_log, (std::vector<std::wstring>{L"Visible true", L"LoadArx \"/opt/runvale/Runvale2007.arx\"",
                                                       L"UnloadArx \"/opt/runvale/Runvale2007.arx\"", L"Quit"}));
}

TEST_F(AcadAutomationTest, OneDrawingOfABatchRun)
{
    AcadDocuments docs = m_app.GetDocuments();
    std::wstring path = NewDrawing(L"图纸 01.dwg");

    // CAutoValue(0) opens the drawing writable, and GetReadOnly on it returns FALSE.
    AcadDocument doc = docs.Open(path, CAutoValue(0));
    ASSERT_FALSE(doc.IsNull());
    EXPECT_EQ(docs.GetCount(), 1);
    doc.SendCommand(L"qut_plthtk ");
    EXPECT_EQ(doc.GetReadOnly(), FALSE);
    // Closing drops Count to 0, and the log shows the open, the command and the close in that
    // order.
    doc.Close(CAutoValue(1), CAutoValue(path));
    EXPECT_EQ(docs.GetCount(), 0);
    EXPECT_EQ(m_acad.m_log, (std::vector<std::wstring>{L"Opened " + path, L"SendCommand \"qut_plthtk \"",
                                                       L"Close 1 \"" + path + L"\""}));

    // Reopening with flag 1 gives a document whose ReadOnly reports TRUE.
    AcadDocument readOnly = docs.Open(path, CAutoValue(1));
    EXPECT_EQ(readOnly.GetReadOnly(), TRUE);
}

TEST_F(AcadAutomationTest, ADrawingThatDoesNotOpenIsNoDocumentAndNoError)
{
    AcadDocument doc = m_app.GetDocuments().Open(CFilePath::Join(m_strFolder, L"missing.dwg"), CAutoValue(0));
    EXPECT_TRUE(doc.IsNull());
    EXPECT_EQ(m_app.GetDocuments().GetCount(), 0);
}

TEST_F(AcadAutomationTest, PlotNameQueriesOnANewDrawing)
{
    AcadDocuments docs = m_app.GetDocuments();
    ASSERT_EQ(docs.GetCount(), 0);
    // Add makes a document named "Drawing1.dxf" with no file behind it, so the name queries run on
    // a document that is never opened from disk.
    AcadDocument doc = docs.Add(CAutoValue(L""));
    ASSERT_FALSE(doc.IsNull());
    // The added document is the first in the collection, so Item(0) must carry the same handle.
    EXPECT_EQ(docs.Item(CAutoValue(0)).GetHandle(), doc.GetHandle());

    AcadLayouts layouts = doc.GetLayouts();
    ASSERT_EQ(layouts.GetCount(), 2);
    AcadLayout layout = layouts.Item(CAutoValue(0));
    EXPECT_EQ(layout.GetName(), L"Model");
    EXPECT_EQ(layouts.Item(CAutoValue(1)).GetTabOrder(), 1);
    EXPECT_EQ(layout.GetPlotDeviceNames().AsTextArray(), (std::vector<std::wstring>{L"无", L"PDF.pc3"}));
    EXPECT_EQ(layout.GetPlotStyleTableNames().AsTextArray(), std::vector<std::wstring>{L"acad.ctb"});
    layout.SetConfigName(L"PDF.pc3");
    EXPECT_EQ(layout.GetCanonicalMediaNames().AsTextArray(), (std::vector<std::wstring>{L"ISO_A4", L"ISO_A3"}));
    EXPECT_EQ(layout.GetLocaleMediaName(L"ISO_A4"), L"本地 ISO_A4");

    AcadPlotConfigurations setups = doc.GetPlotConfigurations();
    std::vector<std::wstring> names;
    // The setup names are gathered through Count and Item by index, which must match the order in
    // which NewDocument built them.
    for (long i = 0; i < setups.GetCount(); ++i)
        names.push_back(setups.Item(CAutoValue(i)).GetName());
    EXPECT_EQ(names, (std::vector<std::wstring>{L"A3横向", L"A4"}));
}

TEST_F(AcadAutomationTest, PlotSettingsReachTheHost)
{
    AcadDocument doc = m_app.GetDocuments().Open(NewDrawing(L"a.dxf"), CAutoValue(0));
    AcadLayout layout = doc.GetLayouts().Item(CAutoValue(1));
    // Clearing the log drops the "Opened" line, so only the settings below are compared.
    m_acad.m_log.clear();
    doc.SetVariable(L"FILEDIA", CAutoValue(0));
    doc.SetActiveLayout(layout);
    layout.SetCenterPlot(TRUE);
    layout.SetUseStandardScale(FALSE);
    layout.SetStandardScale(16);
    layout.SetWindowToPlot(CAutoValue(CAutoValue::Point{0, 0}), CAutoValue(CAutoValue::Point{420, 297}));
    doc.GetPlot().SetQuietErrorMode(TRUE);
    doc.Save();
    EXPECT_EQ(m_acad.m_log, (std::vector<std::wstring>{
                                L"SetVariable \"FILEDIA\" 0",
                                L"ActiveLayout \"Layout1\"",
                                L"Layout1.CenterPlot true",
                                L"Layout1.UseStandardScale false",
                                L"Layout1.StandardScale 16",
                                L"Layout1.SetWindowToPlot (0.000000,0.000000) (420.000000,297.000000)",
                                L"QuietErrorMode true",
                                L"Save",
                            }));
}

// Three failures are checked: a bad index, a call through a closed document, and a member the
// object lacks.
TEST_F(AcadAutomationTest, ErrorsOfCallsAreExceptions)
{
    AcadDocuments docs = m_app.GetDocuments();
    try
    {
        docs.Item(CAutoValue(3));
        FAIL() << "no exception";
    }
    catch (const CAutoException& e)
    {
        EXPECT_EQ(e.GetCode(), CAutoException::kBadArguments);
        EXPECT_EQ(e.GetMessage(), L"索引超出范围");
    }
    // A closed drawing's object is gone from the host.
    AcadDocument doc = docs.Open(NewDrawing(L"b.dxf"), CAutoValue(0));
    doc.Close(CAutoValue(0), CAutoValue(L""));
    EXPECT_THROW(doc.SendCommand(L"qut_qltxwj "), CAutoException);
    // A wrapper on an object of another kind asks for members it lacks.
    AcadDocument notADocument(m_app.GetClient(), docs.GetHandle());
    try
    {
        notADocument.GetReadOnly();
        FAIL() << "no exception";
    }
    catch (const CAutoException& e)
    {
        EXPECT_EQ(e.GetCode(), CAutoException::kUnknownMethod);
    }
}

TEST_F(AcadAutomationTest, AWrapperHoldingNothingDoesNothing)
{
    // A default-built wrapper holds no object. Every call returns an empty value (empty text, 0,
    // FALSE or a null wrapper) without reaching the host, so the log stays empty.
    AcadApplication none;
    EXPECT_TRUE(none.IsNull());
    none.SetVisible(TRUE);
    none.Quit();
    EXPECT_EQ(none.GetVersion(), L"");
    AcadDocuments docs = none.GetDocuments();
    EXPECT_TRUE(docs.IsNull());
    EXPECT_EQ(docs.GetCount(), 0);
    AcadDocument doc = docs.Open(L"/tmp/a.dxf", CAutoValue(0));
    EXPECT_TRUE(doc.IsNull());
    doc.SendCommand(L"qut_plthtk ");
    doc.Close(CAutoValue(1), CAutoValue(L"/tmp/a.dxf"));
    EXPECT_EQ(doc.GetReadOnly(), FALSE);
    EXPECT_TRUE(doc.GetLayouts().Item(CAutoValue(0)).GetPlotDeviceNames().IsNull());
    EXPECT_TRUE(m_acad.m_log.empty());

    // After ReleaseDispatch the fixture's wrapper behaves like an empty one and returns an empty
    // version.
    m_app.ReleaseDispatch();
    EXPECT_TRUE(m_app.IsNull());
    EXPECT_EQ(m_app.GetVersion(), L"");
}
