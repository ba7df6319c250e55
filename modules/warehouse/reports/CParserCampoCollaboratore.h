#pragma once
// The collaborator field of the report-parameter dialogs (agent, operator): the collaborators
// of a company with the dialog's "all" element, and, where the dialog wants them, "..." (the
// company's collaborator list) and "X". A site above 0 lists the site's collaborators only.
#include "warehouse/reports/CParserCampoCombo.h"

class CParserCampoCollaboratore : public CParserCampoCombo {
    Q_OBJECT
public:
    CParserCampoCollaboratore(QWidget* parent, CDatabase* database, const QString& testoTutti, bool pulsanti);
    CParserCampoCollaboratore(QWidget* parent, CDatabase* database, const QString& testoTutti, bool scegli,
                              bool pulisci);
    ~CParserCampoCollaboratore() override;

    // The site whose collaborators are listed from the next SetSocieta (-1: the company's).
    void SetSede(long idSede) { m_lIdSede = idSede; }

protected:
    void FiltraSocieta(long idSocieta) override;
    std::optional<long> ScegliInLista(long idSocieta) override;

private:
    long m_lIdSede = -1;
};
