#pragma once
// What the article, fashion-article and lot histories share: the movements of one article (or
// of one lot) newest first, narrowed by company, partner, kind of movement, year and number of
// rows, read with one FIRST n statement whose conditions are all bound; a row's document opens
// for viewing (F4) or editing (F3) through the registered document actions.
#include "framework/dialogs/CDorvoDialog.h"
#include <QString>
#include <QVariantList>
#include <memory>

class CBeanComboSocieta;
class CDorvoListCtrl;
class CExtComboBox;
class QLineEdit;
class QPushButton;

class CDlgStoriaMovimenti : public CDorvoDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgStoriaMovimenti)
public:
    // Control ids of one history's template.
    struct SControlli {
        UINT societa, idCliFor, ragioneSociale, scegli, togli, lotto, codice, descrizione, tipo, righe, anno,
            aggiorna, visualizza, modifica, stampa, lista;
    };
    enum EVariante { eArticolo, eArticoloModa, eLotto };
    // Kinds of movement, the item data of the movement combo.
    enum ETipoMovimento {
        eNessuno = -1,
        eCQ = 0,
        eCV,
        eOF,
        eRF,
        eSQ,
        eSV,
        eOC,
        eRC,
        eCII,
    };

    CDlgStoriaMovimenti(EVariante variante, UINT idd, const SControlli& ids, QWidget* parent,
                        CDatabase* database);
    ~CDlgStoriaMovimenti() override;

    // The statement and its bound values that the current filters give.
    struct SQuery {
        QString sql;
        QVariantList binds;
    };
    SQuery Query() const;
    // The kind of the movement combo's selection; eNessuno without one.
    int TipoSelezionato() const;

    virtual void InserisciColonne();
    bool OnEventPreLoad() override;
    bool OnEventLoad() override;
    bool OnEventOK() override { return true; }
    BOOL OnCommand(UINT nID) override;

    // Reads the id edit (digits only) and looks the partner up, then reloads.
    void CercaCliFor();
    void OnScegliCliFor();
    void OnTogliCliFor();
    void OnAggiorna();
    void OnVisualizzaDocumento() { ApriDocumento(false); }
    void OnModificaDocumento() { ApriDocumento(true); }

    // Filled by the caller before the dialog runs.
    QString m_strIdCliFor;
    QString m_strRagioneSociale;
    QString m_strCodiceArticolo;
    QString m_strDescrizioneArticolo;
    QString m_strCodiceLotto;
    int m_nMovimenti = 0;
    int m_idModulo = 4;
    int m_bCarico = 1;
    QString m_strAnno;

    CDorvoListCtrl* m_List;
    CExtComboBox* m_comboSocieta;
    CExtComboBox* m_comboTipo;
    CExtComboBox* m_comboRighe;
    QLineEdit* m_editIdCliFor;
    QLineEdit* m_editRagioneSociale;
    QLineEdit* m_editAnno;
    std::unique_ptr<CBeanComboSocieta> m_beanSocieta;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    // The column of each kind's partner: "Fornitore" for kinds 0-3, "Cliente" for 4-7.
    static QString TitoloCliFor(int tipo);

private:
    void ApriDocumento(bool modifica);
    void OnTipoCambiato();
    void OnRigheCambiate();
    void OnSocietaCambiata();
    // The first condition: the company and the article, or the lot's year and number.
    void CondizioneOggetto(QString& where, QVariantList& binds) const;

    EVariante m_variante;
    SControlli m_ids;
    int m_nPrecisioneSconti = 2;
    int m_nPrecisionePrezzi = 2;
    int m_nPrecisioneQuantita = 3;
    int m_nNumeroSconti = 0;
    long m_lSocietaCaricata = -1;
    QLineEdit* m_editCodice;
    QLineEdit* m_editDescrizione;
    QLineEdit* m_editLotto = nullptr;
};
