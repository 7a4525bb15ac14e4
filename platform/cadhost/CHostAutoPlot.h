#pragma once
#include <cadhost/CHostAutoObject.h>

#include <memory>

class CHostAutoDocument;

// A drawing's plot service; its quiet error mode is the setting a batch
// makes before it plots (plot errors reported without a dialog).
class CHostAutoPlot : public CHostAutoObject
{
public:
    explicit CHostAutoPlot(std::weak_ptr<CHostAutoDocument> document);

protected:
    void CheckAlive() const override;

private:
    std::weak_ptr<CHostAutoDocument> m_document;
    bool m_bQuiet = false;
};
