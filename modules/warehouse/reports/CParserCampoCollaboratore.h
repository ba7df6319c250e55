#pragma once
// The collaborator field of the report-parameter dialogs (agent, operator): the collaborators
// of a company with the dialog's "all" element, and, where the dialog wants them, "..." (the
// company's collaborator list) and "X".
#include "warehouse/reports/CParserCampoCombo.h"

class CParserCampoCollaboratore : public CParserCampoCombo {
    Q_OBJECT
public:
    CParserCampoCollaboratore(QWidget* parent, CDatabase* database, const QString& testoTutti, bool pulsanti);
    ~CParserCampoCollaboratore() override;

protected:
    void FiltraSocieta(long idSocieta) override;
    std::optional<long> ScegliInLista(long idSocieta) override;
};
