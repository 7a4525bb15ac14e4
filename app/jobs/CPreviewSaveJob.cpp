/*
 * Runs the plug-in's qut_wjylbc command over the listed drawings with saving turned on, marks
 * every judged row done, and counts completed rows for the summary.
 */
#include <jobs/CPreviewSaveJob.h>

#include <jobs/CJobRowSink.h>
#include <base/CStrUtil.h>

CPreviewSaveJob::CPreviewSaveJob()
{
    SetCommandName(L"QUT_WJYLBC");
    SetCaption(L"文件预览保存");
}

BOOL CPreviewSaveJob::Run()
{
    if (!DoUI())
        return FALSE;
    // Reset here so that a second Run does not add to the first run's count.
    m_nSaved = 0;
    Rules rules;
    rules.command = L"qut_wjylbc ";
    rules.saves = TRUE;
    rules.saveFirst = TRUE;
    rules.judge = [](Row& row) {
        row.status = JOB_ROW_DONE;
        row.text = L"文件成功处理";
    };
    rules.afterDone = [this](Row&) { ++m_nSaved; };
    if (!RunLoop(rules))
        return FALSE;
    m_strSummary = CStrUtil::Format(L"成功执行的文件有%d个", m_nSaved);
    return TRUE;
}
