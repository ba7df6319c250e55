#pragma once
#include "dblib/CProcessClass.h"

#include <QList>

// Prints a list of schedules (the schedule form or the instalment receipts), to the preview
// or straight to the chosen printer.
class CProcessStampaListaScadenzari : public CProcessClass {
public:
    CProcessStampaListaScadenzari(QWidget* parent, CDatabase* database);
    bool Run() override;
    // 1 the schedule form, 2 the instalment receipts.
    void SetTipoStampa(int tipo) { m_nTipoStampa = tipo; }
    void SetPreview(bool preview) { m_bPreview = preview; }
    int AddScadenzario(long id) {
        m_ids.append(id);
        return int(m_ids.size()) - 1;
    }

private:
    int m_nTipoStampa = 0;
    bool m_bPreview = false;
    QList<long> m_ids;
};
