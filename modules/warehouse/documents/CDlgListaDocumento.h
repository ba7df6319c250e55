#pragma once
// The search and list window of the warehouse and sales documents: the user narrows the search
// by module, causal, company, subject, agent, workstation, year, series, number, dates,
// association with other documents and open orders, starts it with "AVVIA RICERCA", then
// inserts, modifies, shows, deletes or prints documents through the document processes. In
// operations 6 and 7 it chooses one or several documents (GetId, GetSelectedIds).
// The list stays empty until the first search; every value of the filter is bound.
#include "framework/lists/CDorvoListDialog.h"
#include "platform/COleDateTime.h"
#include <QList>
#include <QVariant>
#include <memory>

class CBeanComboCausaleMagazzino;
class CBeanComboCollaboratore;
class CBeanComboModuloMagazzino;
class CBeanComboPostazione;
class CDateTimeCtrlVuoto;
class CExtComboBox;
class CODBCRecordset;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class CDlgListaDocumento : public CDorvoListDialog {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgListaDocumento)
public:
    enum { IDD = 8230 };
    // The list's columns.
    enum EColonna {
        eSocieta,
        eNumero,
        eCausale,
        eDataDocumento,
        eDataMovimento,
        eTotale,
        eTotaleIva,
        eColli,
        eCliente,
        eFornitore,
        eDeposito,
        eSedeSocieta,
        ePostazione,
    };

    explicit CDlgListaDocumento(QWidget* parent = nullptr, CDatabase* database = nullptr);
    ~CDlgListaDocumento() override;

    // Set by the opener before the window is shown.
    void SetIdAzienda(long id) { m_lIdAzienda = id; }
    void SetSocietaID(long id) { m_lSocietaID = id; }
    void SetIdModulo(long idModulo);
    void SetPostazione(const QString& postazione);
    void SetDataDal(const COleDateTime& data) { m_dataDal = data; }
    void SetDataAl(const COleDateTime& data) { m_dataAl = data; }
    void SetFiltroAssociazione(int filtro) { m_nFiltroAssociazione = filtro; }
    void EnableButtons(bool enable) { m_bButtonsEditable = enable; }
    // The modules the installation runs; the application's by default.
    void ImpostaModuli(const QList<int>& moduli) { m_moduli = moduli; }

    // The first chosen document, -1 when none; all of them, in the list's order.
    long GetId() const { return m_arrSelectedIds.isEmpty() ? -1 : long(m_arrSelectedIds.first()); }
    const QList<quint32>& GetSelectedIds() const { return m_arrSelectedIds; }
    long GetIdModulo() const;
    void* GetVirtualProperty(const QString& name) override;

    CDorvoListCtrl& List() { return m_List; }

    void OnEventInsertColumns() override;
    void OnEventPreLoad() override;
    // The search ("AVVIA RICERCA" and "Aggiorna [F5]").
    void OnEventLoad() override;
    void OnEventNew() override;
    void OnEventUpdate() override;
    void OnEventView() override;
    void OnEventDelete() override;
    void OnEventPrint() override;
    void OnEventSelect() override;
    void OnEventMultiSelect() override;
    // A row becoming selected: the buttons by its document's causal.
    void OnSelezioneRiga();

    void OnAvviaRicerca();
    void OnSelchangeModulo();
    void OnSelchangeCausale();
    void OnSelchangePostazione();
    void OnSelchangeAgente();
    void OnSelezionaSoggetto();
    void OnCancellaSoggetto();
    void OnSelezionaSocieta();

    // The search's WHERE (without the word) and its bound values; false after telling the user
    // that the number or the year is not a whole number.
    bool CostruisciFiltro(QString& where, QVariantList& valori);
    // The columns the list shows, in the order GestisciElementoLista reads them.
    static QString ColonneLista();
    // Reads the document's row from the list view and writes it into the list row (inserted
    // there when `insert`); false when the document is not in the view.
    bool LeggiRiga(int row, long idDocumento, bool insert);

    // Registers the document chooser of the document panes and the list request of the counter
    // sale (14/86); Rimuovi takes them back.
    static void Registra();
    static void Rimuovi();

    CExtComboBox* m_comboModulo;
    CExtComboBox* m_comboCausale;
    CExtComboBox* m_comboPostazione;
    CExtComboBox* m_comboAgente;
    QComboBox* m_comboAssociazione;
    QLabel* m_labelPostazione;
    QLineEdit* m_editAnno;
    QLineEdit* m_editSerie;
    QLineEdit* m_editNumero;
    QLineEdit* m_editSoggetto;
    QLineEdit* m_editSocieta;
    QPushButton* m_btnSoggetto;
    QPushButton* m_btnCancellaSoggetto;
    QPushButton* m_btnSocieta;
    QPushButton* m_btnRicerca;
    CDateTimeCtrlVuoto* m_ctrlDataDal;
    CDateTimeCtrlVuoto* m_ctrlDataAl;
    QCheckBox* m_checkOrdini;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    bool IsModuleActive(int code) const { return m_moduli.contains(code); }
    bool AnyModuleActive(std::initializer_list<int> codes) const;
    void RiempiComboCausale();
    void LeggiNomeSocieta();
    void LeggiNomeSoggetto();
    void GestisciElementoLista(int row, CODBCRecordset& rs, bool insert);
    // The buttons by the flags of the causal or the selected row's document.
    void AbilitaPulsanti(bool nuovo, bool modifica, bool visualizza, bool elimina);
    long IdRiga(int row) const;

    std::unique_ptr<CBeanComboCausaleMagazzino> m_beanCausale;
    std::unique_ptr<CBeanComboModuloMagazzino> m_beanModulo;
    std::unique_ptr<CBeanComboPostazione> m_beanPostazione;
    std::unique_ptr<CBeanComboCollaboratore> m_beanAgente;
    QList<int> m_moduli;
    QList<quint32> m_arrSelectedIds;
    COleDateTime m_dataDal;
    COleDateTime m_dataAl;
    long m_lIdDocumento = -1;
    long m_lIdAzienda = -1;
    long m_lSocietaID = -1;
    int m_nFiltroAssociazione = 0;
    int m_nPrecisioneTotali = 2;
    bool m_bButtonsEditable = true;
    bool m_bCaricato = false;
};
