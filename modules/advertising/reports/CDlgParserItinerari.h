#pragma once
// "parseritinerari": the campaign and, within it, the itineraries of the itinerary prints (none
// until a campaign is chosen). Parameters "id_campagna" and "id_itinerari".
#include "advertising/reports/CDlgParserCampagnaBase.h"

class CDlgParserItinerari : public CDlgParserCampagnaBase {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgParserItinerari)
public:
    explicit CDlgParserItinerari(QWidget* parent = nullptr, CDatabase* database = nullptr);
    ~CDlgParserItinerari() override;

protected:
    void LoadLista() override;
};
