#pragma once
// The form that edits an existing partner (dialog 874): its own fields and the pages, saved
// together in one transaction.
#include "partners/editor/CDlgAziendaBase.h"

class CDlgAzienda : public CDlgAziendaBase {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgAzienda)
public:
    CDlgAzienda(QWidget* parent, CDatabase* database);
    ~CDlgAzienda() override;

    void SetId(int id) { m_lIdAzienda = id; }

    bool OnEventPreLoad() override;
    bool OnEventLoad() override;
    bool OnEventPostLoad() override;
    bool OnEventUpdate() override;
};
