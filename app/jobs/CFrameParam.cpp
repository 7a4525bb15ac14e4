/*
 * Exposes the frame parameter members to the sheet by profile name, with integers in the int
 * pointer slot and texts in the text slot.
 */
#include <jobs/CFrameParam.h>

std::vector<CJobSheet::Value> CFrameParam::Values()
{
    // The entries keep the order the block is written in, which the command reads in a fixed
    // order, so reordering them changes what it reads.
    return {
        {L"HasMode", &HasMode},
        {L"HasPaper", &HasPaper},
        {L"PaperPart", &PaperPart},
        {L"FrameType", &FrameType},
        {L"FrameSize", &FrameSize},
        {L"FrameLC", &FrameLC},
        {L"FrameProp", &FrameProp},
        {L"FrameSortType", &FrameSortType},
        {L"TKWidth", nullptr, &TKWidth},
        {L"TKHeigh", nullptr, &TKHeigh},
        {L"Layer", nullptr, &Layer},
        {L"Block", nullptr, &Block},
        {L"File", nullptr, &File},
        {L"Left", nullptr, &Left},
        {L"Right", nullptr, &Right},
        {L"Top", nullptr, &Top},
        {L"Bottom", nullptr, &Bottom},
        {L"FrameColor", &FrameColor},
        {L"LayoutType", &LayoutType},
        {L"LayoutName", nullptr, &LayoutName},
        {L"LayoutNameEuqal", &LayoutNameEuqal},
        {L"LayoutNameAlpha", &LayoutNameAlpha},
    };
}
