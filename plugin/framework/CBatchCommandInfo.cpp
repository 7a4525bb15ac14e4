/*
 * Keeps the record's fields in step. Construction clears everything and then marks the record set,
 * while clearing drops the mark to 0. Copying takes every field except the mark, so the copy
 * constructor gets its mark of 1 from the default constructor it delegates to.
 */
#include <framework/CBatchCommandInfo.h>

CBatchCommandInfo::CBatchCommandInfo()
{
    QEXClear();
    // Set after QEXClear, which would otherwise leave the mark at 0.
    m_nMark = 1;
}

CBatchCommandInfo::CBatchCommandInfo(const CBatchCommandInfo& other) : CBatchCommandInfo()
{
    QEXCopySet(other);
}

CBatchCommandInfo::~CBatchCommandInfo()
{
    QEXClear();
}

CBatchCommandInfo& CBatchCommandInfo::operator=(const CBatchCommandInfo& other)
{
    QEXCopySet(other);
    return *this;
}

void CBatchCommandInfo::QEXClear()
{
    m_nMark = 0;
    m_strDrawingFile.clear();
    m_nFileIndex = 0;
    m_nFileCount = 0;
    m_LowerCorners.clear();
    m_UpperCorners.clear();
    m_LayoutNames.clear();
    m_nFrameType = 0;
}

void CBatchCommandInfo::QEXCopySet(const CBatchCommandInfo& other)
{
    // Assigning a record to itself leaves it as it is.
    if (&other == this)
        return;
    m_strDrawingFile = other.m_strDrawingFile;
    m_nFileIndex = other.m_nFileIndex;
    m_nFileCount = other.m_nFileCount;
    m_LowerCorners = other.m_LowerCorners;
    m_UpperCorners = other.m_UpperCorners;
    m_LayoutNames = other.m_LayoutNames;
    m_nFrameType = other.m_nFrameType;
}
