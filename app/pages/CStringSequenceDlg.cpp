/*
 * Supplies the base list dialog's title, radio labels and empty caption.
 */
#include <pages/CStringSequenceDlg.h>

CStringSequenceDlg::CStringSequenceDlg(wxWindow* parent)
    : CStringListDlg(parent, {L"查看字符串序列", L"字符串来源于剪贴板", L"字符串来源于文本文件", L""})
{
}
