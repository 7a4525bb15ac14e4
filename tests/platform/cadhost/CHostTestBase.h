#pragma once
#include <cadhost/AcApDocManager.h>
#include <acdb/AcDbDatabase.h>
#include "CAcDbFixture.h"
#include <cadhost/CHostApp.h>
#include <cadhost/CHostCommandProcessor.h>
#include <cadhost/CHostEditor.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

// The host driven in-process: one host for the test process (its parts are
// process-wide, as in cadhost), a clean log and responder for every test,
// and no drawing left open afterwards.
class CHostTestBase : public ::testing::Test
{
protected:
    void SetUp() override
    {
        static CHostApp app;
        static bool started = false;
        if (!started)
            app.Start(L"/nonexistent-cadhost-folder");
        started = true;
        CHostEditor::instance()->ClearLog();
        CHostEditor::instance()->GetResponder().Clear();
        CHostEditor::instance()->SetConsole(nullptr, false);
    }

    void TearDown() override
    {
        while (acDocManager->documentCount() > 0)
            acDocManager->CloseDocument(acDocManager->document(0));
        CHostEditor::instance()->SetConsole(nullptr, false);
    }

    // Runs text as a command line, and answers what it printed.
    static std::wstring Run(const std::wstring& text)
    {
        size_t from = CHostEditor::instance()->GetLog().size();
        CHostCommandProcessor::instance()->Execute(text, false);
        return CHostEditor::instance()->GetLog().substr(from);
    }

    // A drawing made in memory (model space and "Layout1" unless drawing
    // says otherwise), named path but not read from it.
    static AcApDocument* OpenBlank(const std::wstring& path, const CAcDbFixture::Drawing& drawing = {})
    {
        auto database = std::make_shared<AcDbDatabase>();
        EXPECT_EQ(database->readDxfBytes(CAcDbFixture::R2000(drawing), path), Acad::eOk);
        return acDocManager->AddDocument(std::make_unique<AcApDocument>(path, std::move(database)));
    }
};
