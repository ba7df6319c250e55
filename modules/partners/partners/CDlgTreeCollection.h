#pragma once
// The explorer trees in one tabbed window: "Soggetti", "Geografia", "Geografia/Settore",
// "Persone" and "Contatti". The main window makes it once and shows it on demand; closing it
// (Esc or the close button) only hides it, so that it shows again as it was left.
#include "framework/dialogs/CDorvoDialog.h"

#include <QList>

class CDorvoChildDialog;
class CDorvoTabCtrl;

class CDlgTreeCollection : public CDorvoDialog {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgTreeCollection)
public:
    explicit CDlgTreeCollection(QWidget* parent = nullptr, CDatabase* database = nullptr);
    ~CDlgTreeCollection() override;

    // Given to each page when it is made: nonzero opens a partner only on a double click.
    void SetSelectOnDblClick(int flag) { m_nSelectOnDblClick = flag; }

    // "SelectOnDblClick" (bool): SetSelectOnDblClick, for a window that makes the panel by its
    // class name.
    void SetVirtualProperty(const QString& name, void* value) override;

    bool OnEventLoad() override;
    void OnCancel() override;

    CDorvoTabCtrl* GetTabCtrl() const { return m_pTab; }
    const QList<CDorvoChildDialog*>& GetPages() const { return m_pagine; }

protected:
    // The page of that position (0 to 4), created inside this window; throws CDBException
    // when its database work fails.
    virtual CDorvoChildDialog* CreaPagina(int pagina);
    void closeEvent(QCloseEvent* event) override;

private:
    CDorvoTabCtrl* m_pTab;
    QList<CDorvoChildDialog*> m_pagine;
    int m_nSelectOnDblClick = 0;
};
