#pragma once
// The article card: one article inserted (1), modified (2), viewed (3) or inserted from a copy
// (4). The upper part holds the article's identity, the tab pages below everything else; most
// pages edit the card's article in place, the others keep rows of their own. Saving checks the
// fields and the pages, then writes the article, its alternative units and every page's rows
// in one transaction on the card's database: all or nothing.
#include "framework/dialogs/CDorvoFormDialog.h"
#include "data/warehouse/CDomainArticolo.h"
#include "warehouse/combos/CBeanComboTipoArticolo.h"
#include "warehouse/combos/CBeanComboUnitaMisura.h"

class CChildArticoloDimensioni;
class CChildArticoloFornitori;
class CChildArticoloVarianti;
class CChildClassArticolo;
class CChildCodiciAlternativi;
class CChildDistintaArticolo;
class CChildFotoArticolo;
class CChildGiacenze;
class CChildGiacenzeModa;
class CDlgChVuotiArticolo;
class CChildInfoaggArticolo;
class CChildListini;
class CChildListinoUfficiale;
class CChildTaglieColori;
class CDecimalNumEdit;
class CDorvoChildDialog;
class CDorvoTabCtrl;
class CExtComboBox;
class QCheckBox;
class QLineEdit;
class QPushButton;

class CDlgArticolo : public CDorvoFormDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgArticolo)
public:
    enum { IDD = 8042 };

    CDlgArticolo(QWidget* parent, CDatabase* database, int idModulo = -1);
    ~CDlgArticolo() override;

    void SetCodiceArticolo(const QString& code) { m_articolo.Set_ID(code); }
    const QString& GetCodiceArticolo() const { return m_articolo.Get_ID(); }
    void SetCategoriaCodice(const QString& code) { m_articolo.Ref_ID_CATEGORIA() = code; }
    const QString& GetCategoriaCodice() const { return m_articolo.Get_ID_CATEGORIA(); }
    void SetFamigliaCodice(const QString& code) { m_articolo.Ref_ID_FAMIGLIA() = code; }
    void SetGruppoCodice(const QString& code) { m_articolo.Ref_ID_GRUPPO() = code; }
    void SetRepartoCodice(const QString& code) { m_articolo.Ref_ID_REPARTO() = code; }
    void SetTipoArticolo(long type);
    const CDomainArticolo& GetArticolo() const { return m_articolo; }

    bool OnEventPreLoad() override;
    bool OnEventLoad() override;
    bool OnEventPostLoad() override;
    bool OnEventNew() override;
    bool OnEventUpdate() override;

    bool CheckFields();
    // Decides on a non-empty EAN by its length (asking where the rules say so); a UPC-A the
    // user converts is written back into the edit and stops the save.
    bool CheckEAN(QString& code);
    bool UpdateChildsData(int bSaveAndValidate);
    bool StoreArticolo();

    void OnArticoloUnitaMisuraLista();
    void OnArtCreacodiceean();
    void OnKillfocusArtDescrizione();
    void OnKillfocusArtCodiceArticolo();
    void OnCbnSelchangeArtUnitaMisura();
    void OnBnClickedArtUnitaMisuraListaAltre();
    // The bill's cost into the purchase list price (the bill page's "Riporta in listino").
    int OnDorvoDistintaSetCosto();
    // The sale lists need a VAT rate: the official page's VAT list is opened.
    int OnDorvoListinoSelezionaIVA();

    // The page with the title, null when the card has none.
    CDorvoChildDialog* Pagina(const QString& title) const;

    QLineEdit* m_editCodice;
    QLineEdit* m_editDescrizione;
    CExtComboBox* m_comboTipo;
    QLineEdit* m_editDescrizioneRidotta;
    CDecimalNumEdit* m_editScortaMinima;
    QLineEdit* m_editEAN;
    QPushButton* m_btnEAN;
    QLineEdit* m_editCodiceInterno;
    CExtComboBox* m_comboUM;
    QPushButton* m_btnListaUM;
    QPushButton* m_btnAltreUM;
    QCheckBox* m_chkPubblica;
    QCheckBox* m_chkGiacenze;
    QCheckBox* m_chkLotti;
    QCheckBox* m_chkScontrino;
    CDorvoTabCtrl* m_tabCtrl;

    CChildListinoUfficiale* m_pListinoUfficiale = nullptr;
    CChildListini* m_pListini = nullptr;
    CChildClassArticolo* m_pClassificazione = nullptr;
    CChildDistintaArticolo* m_pDistinta = nullptr;
    CChildArticoloVarianti* m_pVarianti = nullptr;
    CChildArticoloDimensioni* m_pDimensioni = nullptr;
    CChildCodiciAlternativi* m_pCodiciAlternativi = nullptr;
    CChildArticoloFornitori* m_pFornitori = nullptr;
    CChildTaglieColori* m_pTaglieColori = nullptr;
    CChildGiacenze* m_pGiacenze = nullptr;
    CChildGiacenzeModa* m_pGiacenzeModa = nullptr;
    CChildFotoArticolo* m_pFoto = nullptr;
    CChildInfoaggArticolo* m_pInfoagg = nullptr;
    CDlgChVuotiArticolo* m_pVuoti = nullptr;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void done(int result) override;

private:
    bool Salva();
    void AttivaPagina(CDorvoChildDialog* page);
    void AbilitaUnitaMisura();
    // A copy keeps no barcode of its source: the EAN, the alternative codes of a barcode type
    // and the garments' EANs are emptied.
    void TogliCodiciABarre();
    // Whether another article already has the code (looked up on the card's database).
    bool CodiceEsistente(const QString& code);

    CDomainArticolo m_articolo;
    CBeanComboUnitaMisura m_beanUM;
    CBeanComboTipoArticolo m_beanTipo;
    int m_idModulo;
    int m_nCodiceEANUnico = 0;
    long m_lContatoreEAN = -1;
    bool m_bPagineCreate = false;
    bool m_bDistrutta = false;
    // The article to modify or show is not stored (deleted meanwhile from another workstation).
    bool m_bArticoloAssente = false;
};
