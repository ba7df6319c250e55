#pragma once
// "Personalizzazione campi tabelle": one tab for each table that has additional fields
// (upper-case captions, in the order of the keys). Nothing is written here: each change is
// written by the edit dialog at once.
#include "framework/dialogs/CDorvoDialog.h"
#include <QList>

class CDlgChildAggiornaParametri;
class CDorvoTabCtrl;

class CDlgAggiornaParametriTabelle : public CDorvoDialog {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgAggiornaParametriTabelle)
public:
    enum { IDD = 10181 };

    explicit CDlgAggiornaParametriTabelle(QWidget* parent = nullptr, CDatabase* database = nullptr);
    ~CDlgAggiornaParametriTabelle() override;

    bool OnEventPreLoad() override;
    bool OnEventLoad() override;
    bool OnEventOK() override { return true; }

    CDorvoTabCtrl* m_tabCtrl;
    QList<CDlgChildAggiornaParametri*> m_pages;

private:
    void RemovePages();
};
