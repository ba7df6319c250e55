#pragma once
// "parsercampagna": the campaign and, within it, the zones of the campaign prints (every zone
// when the print offers no campaign). Parameters "id_campagna" and "id_zone".
#include "advertising/reports/CDlgParserCampagnaBase.h"

class CDlgParserCampagna : public CDlgParserCampagnaBase {
    Q_OBJECT
public:
    explicit CDlgParserCampagna(QWidget* parent = nullptr, CDatabase* database = nullptr);
    ~CDlgParserCampagna() override;

protected:
    void LoadLista() override;

private:
    // The campaign's zones, by description.
    void LoadZone();
    // Every zone, by description.
    void LoadZoneTutte();
};
