#include <jobs/CXrefJob.h>

#include <jobs/CJobRowSink.h>
#include <base/CStrUtil.h>

#include <climits>

CXrefJob::CXrefJob()
{
    SetCommandName(L"QUT_WBCZGL");
}

BOOL CXrefJob::DoUI()
{
    return ShowSheet(L"外部参照管理", {
                                          {L"XrefType", &m_nXrefType},
                                          {L"XrefDo", &m_nXrefDo},
                                          {L"XrefName", nullptr, &m_strXrefName},
                                          {L"XrefFile", nullptr, &m_strXrefFile},
                                          {L"NewFile", nullptr, &m_strNewFile},
                                          {L"RefNameOperator", &m_nRefNameOperator},
                                          {L"RefFileOperator", &m_nRefFileOperator},
                                          {L"MoveXref", &m_nMoveXref},
                                          {L"RoateXref", &m_nRoateXref},
                                          {L"ScaleXref", &m_nScaleXref},
                                          {L"MoveType", &m_nMoveType},
                                          {L"RoateType", &m_nRoateType},
                                          {L"ScaleType", &m_nScaleType},
                                          {L"MoveX", nullptr, &m_strMoveX},
                                          {L"MoveY", nullptr, &m_strMoveY},
                                          {L"MoveZ", nullptr, &m_strMoveZ},
                                          {L"ScaleX", nullptr, &m_strScaleX},
                                          {L"ScaleY", nullptr, &m_strScaleY},
                                          {L"ScaleZ", nullptr, &m_strScaleZ},
                                          {L"RoateDirect", &m_nRoateDirect},
                                          {L"RoateValue", nullptr, &m_strRoateValue},
                                      });
}

// A drawing where nothing changed is saved all the same; its row says
// failed, as the counters tell.
BOOL CXrefJob::Run()
{
    if (!DoUI())
        return FALSE;
    m_nFiles = 0;
    m_nChanged = 0;
    int count = 0;
    Rules rules;
    rules.title = L"批量管理参照";
    rules.command = L"qut_wbczgl ";
    rules.results = {L"Count", L"Total", L"ReferenceCount"};
    rules.saves = TRUE;
    rules.judge = [&](Row& row) {
        int total = 0;
        int references = 0;
        ReadInt(L"Count", count, 0);
        ReadInt(L"Total", total, 0);
        ReadInt(L"ReferenceCount", references, 0);
        row.text = CStrUtil::Format(L"找到参照%d个，修改参照%d个；修改参照引用%d个", total, count, references);
        row.status = count != 0 ? JOB_ROW_DONE : JOB_ROW_FAILED;
    };
    rules.afterDone = [&](Row&) {
        ++m_nFiles;
        m_nChanged = count > INT_MAX - m_nChanged ? INT_MAX : m_nChanged + count;
    };
    if (!RunLoop(rules))
        return FALSE;
    m_strSummary = CStrUtil::Format(L"执行外部参照操作的文件有%d个，共完成%d次操作", m_nFiles, m_nChanged);
    return TRUE;
}
