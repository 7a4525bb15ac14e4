#pragma once
#include <cadhost/AcApDocManager.h>
#include <acdb/AcDbDatabase.h>
#include "CAcDbFixture.h"
#include <cadhost/CHostApp.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

// The host driven in-process: a fresh host for every test, its context the
// current one until the test ends, so nothing one test leaves (a log, an
// answer, a variable, a drawing, a plug-in) reaches the next.
class CHostTestBase : public ::testing::Test
{
protected:
    void SetUp() override { Restart(); }
    void TearDown() override { m_app.reset(); }

    // Ends the test's host and starts a new one; folder, with its
    // "support", is where it finds its release and plot catalogue.
    void Restart(const std::wstring& folder = L"/nonexistent-cadhost-folder")
    {
        m_app.reset();
        m_app = std::make_unique<CHostApp>();
        m_app->Start(folder);
    }

    CHostContext& Host() { return m_app->GetContext(); }
    CHostEditor& Editor() { return Host().GetEditor(); }

    // Runs text as a command line, and answers what it printed.
    std::wstring Run(const std::wstring& text)
    {
        size_t from = Editor().GetLogEnd();
        Host().GetProcessor().Execute(text, false);
        return Editor().GetLogSince(from);
    }

    // A drawing made in memory (model space and "Layout1" unless drawing
    // says otherwise), named path but not read from it.
    AcApDocument* OpenBlank(const std::wstring& path, const CAcDbFixture::Drawing& drawing = {})
    {
        auto database = std::make_shared<AcDbDatabase>();
        EXPECT_EQ(database->readDxfBytes(CAcDbFixture::R2000(drawing), path), Acad::eOk);
        return Host().GetDocuments().AddDocument(std::make_unique<AcApDocument>(path, std::move(database)));
    }

    std::unique_ptr<CHostApp> m_app;
};
