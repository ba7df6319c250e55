#pragma once
// The restaurant order dialogs: an order added, modified or shown (its lines in the order
// cart, the catalogue beside them when there is one), and an order reversed (its cart alone).
// Both keep the whole document header of the base and refuse to save an order without lines;
// the reversal also refuses to save when no quantity to reverse was typed.
#include "warehouse/documents/CDlgDocumentoBase.h"

class CDorvoTabCtrl;
class IChildListaArticoli;

class CDlgDocumentoComanda : public CDlgDocumentoBase {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgDocumentoComanda)
public:
    enum { IDD = 8026 };
    static const QString kDocumentoVuoto;

    CDlgDocumentoComanda(QWidget* parent, CDatabase* database, CDomainDocumento& documento);
    ~CDlgDocumentoComanda() override;

    int AllocaCarrello() override;
    bool OnEventPreLoad() override;
    bool OnEventPostLoad() override;
    bool OnEventNew() override;
    bool OnEventUpdate() override;
    // True when the cart has rows; otherwise the user is told.
    bool ControllaCarrello();

    CDorvoTabCtrl* m_tabCtrl; // 8519

private:
    IChildListaArticoli* m_pListaArticoli = nullptr;
};

class CDlgDocumentoStornoComanda : public CDlgDocumentoBase {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgDocumentoStornoComanda)
public:
    enum { IDD = 8051 };
    // Told when OK is pressed with no quantity typed in the "Storno" column.
    static const QString kNessunoStorno;

    CDlgDocumentoStornoComanda(QWidget* parent, CDatabase* database, CDomainDocumento& documento);
    ~CDlgDocumentoStornoComanda() override;

    int AllocaCarrello() override;
    bool OnEventPostLoad() override;
    bool OnEventNew() override;
    bool OnEventUpdate() override;
    bool ControllaCarrello();
};
